#include "platform/office/PlanilhaTCE.h"

#include "platform/processos/ProcessoFilho.h"
#include "platform/ui/Mensagens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace office {

namespace {

QString& conversor() {
    static QString c;
    return c;
}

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

void defineConversorXls(const QString& executavel) { conversor() = executavel; }

QString conversorXls() {
    if (!conversor().isEmpty()) return QFileInfo(conversor()).isExecutable() ? conversor() : QString();
    QString p = QStandardPaths::findExecutable("soffice");
    if (p.isEmpty()) p = QStandardPaths::findExecutable("libreoffice");
    return p;
}

bool PlanilhaTCE::abre(const QString& origem, const QString& planilha, const QString& pastaDestino) {
    erro_.clear();
    aberta_ = false;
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
            // A profile of its own lets the conversion run while LibreOffice is
            // open on the desktop (it would otherwise hand the job to that
            // instance and return without converting).
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            processo::semDescritoresHerdados(p);
            p.start(programa,
                    {"-env:UserInstallation=" + QUrl::fromLocalFile(temp.path() + "/perfil").toString(), "--headless",
                     "--convert-to", "xlsx", "--outdir", temp.path() + "/saida", info.absoluteFilePath()});
            const bool terminou = p.waitForFinished(180000);
            if (!terminou) p.kill();
            fonte = temp.path() + "/saida/" + info.completeBaseName() + ".xlsx";
            if (!terminou || p.exitCode() != 0 || !QFileInfo(fonte).isFile()) {
                erro_ =
                    u"Não foi possível converter a planilha \"%1\" para o formato .xlsx "
                    "com o LibreOffice."_s.arg(info.fileName());
                return false;
            }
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
