// A desktop logout (SIGTERM) while a print's preview is on the screen: the
// preview closes as cancelled, and nothing the user did not confirm follows
// it: no PDF, no data file, no text export, and no work file when the
// window goes with the program. It used to close the preview and then write
// all three on the way out, and annex VII its work table as the window
// closed.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <unistd.h>

#include "core/dados/EstadoExecucao.h"
#include "core/inicio/TerminoDoPrograma.h"
#include "core/rotinas/Caminhos.h"
#include "platform/db/TerminoPorSinal.h"
#include "platform/report/ReportPreview.h"
#include "platform/text/ArquivoIni.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo01/UnitRel01.h"
#include "rreo/anexo07/UnitRel07.h"
#include "tests/apoio/PreviaTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/apoio/Termino.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/ImprimeQString.h"

using namespace Qt::StringLiterals;

namespace {

// Every file under `raiz` but the databases, by path, with its size and
// time of change.
QMap<QString, QString> arquivosDaPasta(const QString& raiz) {
    QMap<QString, QString> m;
    QDirIterator it(raiz, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (f.endsWith(u".FDB"_s, Qt::CaseInsensitive)) continue;
        m.insert(f, u"%1 %2"_s.arg(it.fileInfo().size()).arg(it.fileInfo().lastModified().toMSecsSinceEpoch()));
    }
    return m;
}

// One annex window of the table: how it is made, and the bimester printed
// (the item of its list).
struct Caso {
    const char* nome;
    std::function<std::unique_ptr<JanelaAnexoBimestre>()> cria;
    int bimestre;
};

const Caso kCasos[] = {
    {"Anexo1", [] { return std::make_unique<TForm01>(); }, 5},
    {"Anexo7", [] { return std::make_unique<TForm07>(); }, 5},
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

// Each case in a process of its own: the request to end lasts for the rest
// of the process.
struct TerminoNaPrevia : ::testing::TestWithParam<Caso> {};

}  // namespace

TEST_P(TerminoNaPrevia, SinalComAPreviaNaTelaFechaSemGravarPdfDadosNemExportacao) {
    // As the program sets it up, before its first connection.
    instalaTerminoPorSinal(QCoreApplication::instance());
    teste::janelas::AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    // The text export on, into a folder of the copy.
    const QString exporta = amb.demo.pasta + u"/exporta"_s;
    ASSERT_TRUE(QDir().mkpath(exporta));
    ArquivoIni(PastaExecutavel(), u"gorv.ini"_s).grava(u"EXPORTACAO"_s, u"PUBLICA"_s, exporta);
    amb.sql(u"UPDATE PARAMORC SET EXPORTLRF = 'S'"_s);
    std::unique_ptr<JanelaAnexoBimestre> w = GetParam().cria();
    w->show();
    teste::janelas::escolheBimestre(*w, GetParam().bimestre);
    w->grunid->setItemIndex(0);
    const QString dados = amb.dados(w->familia().arquivoXML);
    const QString texto = exporta + u"/"_s + w->familia().arquivoTexto;
    QStringList escritos;  // what a print closed by the user writes

    // Closed by the user, the preview is followed by the three files.
    {
        // Every file dated back, so that one written again shows a change.
        for (const QString& f : arquivosDaPasta(amb.demo.pasta).keys()) {
            QFile arquivo(f);
            ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite)) << f.toStdString();
            arquivo.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime);
        }
        const QMap<QString, QString> antes = arquivosDaPasta(amb.demo.pasta);
        ui::ScriptedResponder r;
        w->BtnImprimirClick();
        ASSERT_TRUE(w->UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
        const QMap<QString, QString> depois = arquivosDaPasta(amb.demo.pasta);
        for (auto it = depois.cbegin(); it != depois.cend(); ++it)
            if (antes.value(it.key()) != it.value()) escritos << it.key();
        ASSERT_TRUE(escritos.contains(dados)) << escritos.join(u" "_s).toStdString();
        ASSERT_TRUE(escritos.contains(texto))
            << escritos.join(u" "_s).toStdString() << " | " << r.textos().join(u" | "_s).toStdString();
        ASSERT_TRUE(std::ranges::any_of(escritos, [](const QString& f) { return f.endsWith(u".PDF"_s); }))
            << escritos.join(u" "_s).toStdString();
        // Those three are what the preview's close is followed by.
        escritos = {dados, texto, *std::ranges::find_if(escritos, [](const QString& f) { return f.endsWith(u".PDF"_s); })};
        for (const QString& f : std::as_const(escritos)) QFile::remove(f);
    }

    // The request arrives while the preview is shown; the preview then
    // closes as the program's end closes it.
    bool mostrada = false;
    QMap<QString, QString> naPrevia;  // the installation while the preview is shown
    rpt::setPreviewRunner([&](rpt::PreviewWindow& previa) {
        previa.show();
        mostrada = previa.isVisible();
        naPrevia = arquivosDaPasta(amb.demo.pasta);
        ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
        // The Firebird client, attached, takes the signal on a thread of its
        // own and hands it on: wait for it, then for the program's handler.
        const QDeadlineTimer prazo(60000);
        while (!db::terminoSolicitado() && !prazo.hasExpired()) QThread::msleep(10);
        while (!TerminacaoSolicitada() && !prazo.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    });
    ui::ScriptedResponder r;
    w->BtnImprimirClick();
    EXPECT_TRUE(mostrada);
    EXPECT_TRUE(ui::caixasCanceladas());
    EXPECT_TRUE(TerminacaoSolicitada());
    EXPECT_FALSE(w->UltimaImpressaoCompleta());
    // The window goes with the program.
    w.reset();
    for (const QString& f : std::as_const(escritos)) EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
    EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(u" | "_s).toStdString();
    const QMap<QString, QString> depois = arquivosDaPasta(amb.demo.pasta);
    QStringList mudados;
    for (const QString& f : depois.keys() + naPrevia.keys())
        if (depois.value(f) != naPrevia.value(f) && !mudados.contains(f)) mudados << f;
    EXPECT_TRUE(mudados.isEmpty()) << "the print wrote files after the preview: " << mudados.join(u" "_s).toStdString();
    ui::retomaCaixas();
    LimpaTerminacao();
}

INSTANTIATE_TEST_SUITE_P(Anexos, TerminoNaPrevia, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });
