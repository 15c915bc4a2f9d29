#include "platform/office/PlanilhaTCE.h"

#include "platform/processos/ProcessoFilho.h"
#include "platform/ui/Mensagens.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace office {

namespace {

enum class Formato { Xlsx, Xls, Outro };

Formato formatoDe(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return Formato::Outro;
    const QByteArray inicio = f.read(8);
    if (inicio.startsWith("PK\x03\x04")) return Formato::Xlsx;
    if (inicio == QByteArray::fromHex("D0CF11E0A1B11AE1")) return Formato::Xls;  // compound file
    return Formato::Outro;
}

// File names may not carry the characters the sheet names allow.
QString nomeSeguro(QString s) {
    for (QChar& c : s)
        if (u"\\/:*?\"<>|"_s.contains(c)) c = '_';
    return s.trimmed();
}

}  // namespace

QString conversorXls() {
    if (!conversorXlsDefinido.isEmpty())
        return QFileInfo(conversorXlsDefinido).isExecutable() ? conversorXlsDefinido : QString();
    QString p = QStandardPaths::findExecutable("soffice");
    if (p.isEmpty()) p = QStandardPaths::findExecutable("libreoffice");
    return p;
}

void PlanilhaTCE::cancela() {
    cancelada_ = true;
    if (espera_) espera_->quit();
}

bool PlanilhaTCE::converte(const QString& programa, const QString& xls, const QString& pastaSaida,
                           std::chrono::milliseconds limite) {
    const QFileInfo info(xls);
    const QString perfil = QFileInfo(pastaSaida).absolutePath() + "/perfil";
    // A profile of its own lets the conversion run while LibreOffice is
    // open on the desktop (it would otherwise hand the job to that instance
    // and return without converting). A process group of its own lets a
    // conversion given up take LibreOffice's own processes with it.
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    processo::semDescritoresHerdados(p, processo::Grupo::Proprio);
    QEventLoop espera;
    QTimer prazo;
    prazo.setSingleShot(true);
    QObject::connect(&prazo, &QTimer::timeout, &espera, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::finished, &espera, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &espera, &QEventLoop::quit);
    // The files by their paths, the profile by its address, every character
    // beyond ASCII in it escaped (a blank left as it is stalls LibreOffice),
    // and a locale in which the escapes name the same folder (see
    // ambienteComNomesUtf8).
    p.setProcessEnvironment(processo::ambienteComNomesUtf8());
    p.start(programa, {"-env:UserInstallation=" + QUrl::fromLocalFile(perfil).toString(QUrl::FullyEncoded),
                       "--headless", "--convert-to", "xlsx", "--outdir", pastaSaida, xls});
    prazo.start(limite);
    // The window's events flow meanwhile: it repaints, and its Cancelar (or
    // the program's end, which ends every event loop) ends the wait.
    espera_ = &espera;
    if (!cancelada_ && p.state() != QProcess::NotRunning) espera.exec();
    espera_ = nullptr;
    const bool esgotado = !prazo.isActive() && p.state() != QProcess::NotRunning;
    if (p.state() != QProcess::NotRunning) {
        processo::encerraGrupo(p);
        p.waitForFinished(30000);
        if (!esgotado) cancelada_ = true;
    }
    if (cancelada_) {
        erro_ = u"A conversão da planilha \"%1\" foi cancelada."_s.arg(info.fileName());
        return false;
    }
    if (esgotado) {
        const qint64 segundos = std::chrono::duration_cast<std::chrono::seconds>(limite).count();
        const QString tempo = segundos >= 60 && segundos % 60 == 0 ? u"%1 minutos"_s.arg(segundos / 60)
                                                                    : u"%1 segundos"_s.arg(segundos);
        erro_ = u"A conversão da planilha \"%1\" para o formato .xlsx com o LibreOffice demorou mais de %2 e "
                "foi interrompida.\n\nTente de novo com o computador menos ocupado, ou abra a planilha no "
                "programa de planilhas, salve-a como \"Pasta de Trabalho do Excel (.xlsx)\" e informe o novo "
                "arquivo na lista de anexos."_s.arg(info.fileName(), tempo);
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 ||
        !QFileInfo(pastaSaida + "/" + info.completeBaseName() + ".xlsx").isFile()) {
        erro_ = u"Não foi possível converter a planilha \"%1\" para o formato .xlsx "
                "com o LibreOffice."_s.arg(info.fileName());
        return false;
    }
    return true;
}

bool PlanilhaTCE::abre(const QString& origem, const QString& planilha, const QString& pastaDestino,
                       std::chrono::milliseconds limiteConversao) {
    erro_.clear();
    aberta_ = false;
    cancelada_ = false;
    const QFileInfo info(origem);
    if (!info.isFile()) {
        erro_ = u"O Caminho da Planilha informado não existe !"_s;
        return false;
    }
    QString fonte = origem;
    QTemporaryDir temp;
    switch (formatoDe(origem)) {
        case Formato::Xlsx:
            break;
        case Formato::Xls: {
            const QString programa = conversorXls();
            if (programa.isEmpty()) {
                erro_ =
                    u"A planilha do TCE-MA \"%1\" está no formato antigo do Excel (.xls) e o "
                    "LibreOffice não está instalado para convertê-la.\n\n"
                    "Abra a planilha no programa de planilhas, salve-a como \"Pasta de Trabalho do "
                    "Excel (.xlsx)\" e informe o novo arquivo na lista de anexos."_s.arg(info.fileName());
                return false;
            }
            const QString saida = temp.path() + "/saida";
            if (!converte(programa, info.absoluteFilePath(), saida, limiteConversao)) return false;
            fonte = saida + "/" + info.completeBaseName() + ".xlsx";
            break;
        }
        case Formato::Outro:
            erro_ = u"O arquivo \"%1\" não é uma planilha do Excel (.xlsx ou .xls)."_s.arg(info.fileName());
            return false;
    }

    if (!pasta_.abre(fonte)) {
        erro_ = pasta_.erro();
        return false;
    }
    if (!pasta_.selecionaPlanilha(planilha)) {
        erro_ = u"A planilha \"%1\" não foi encontrada no arquivo do TCE-MA \"%2\"."_s.arg(planilha, info.fileName());
        return false;
    }
    copia_ = QDir(pastaDestino)
                 .filePath(nomeSeguro(info.completeBaseName() + " - " + pasta_.planilhaSelecionada()) + ".xlsx");
    if (QFileInfo(copia_).absoluteFilePath() == info.absoluteFilePath()) {
        // never the court's own file, whatever the folders
        copia_ = QDir(pastaDestino)
                     .filePath(nomeSeguro(info.completeBaseName() + " - preenchida - " + pasta_.planilhaSelecionada()) +
                               ".xlsx");
    }
    return true;
}

bool PlanilhaTCE::conclui() {
    aberta_ = false;
    if (copia_.isEmpty()) {
        erro_ = u"Nenhuma planilha do TCE-MA foi preparada."_s;
        return false;
    }
    if (!pasta_.salvaComo(copia_)) {
        erro_ = pasta_.erro();
        return false;
    }
    aberta_ = ui::abreExterno(copia_);
    return true;
}

}  // namespace office
