// Print services: the PDF without a dialog (the report's own settings back
// afterwards), the preview whose close writes the PDF and offers it for
// publication, against a real database and real PDF files.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/comum/ServicosImpressao.h"
#include "platform/db/Auxiliares.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Mensagens.h"
#include "tests/apoio/PreviaTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/core/dados/AmbienteBaseDados.h"

namespace {

// The layout option keeps a row's columns on one line, which lets the tests match a name and its
// value together. If pdftotext cannot run, the result is empty and the text checks fail.
QString textoPdf(const QString& arquivo) {
    QProcess p;
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", arquivo, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A small annex-like report: a header with the client's name and page
// number, one line per row.
struct RelatorioTeste {
    // Declared before the report, which keeps a pointer to it, so it is destroyed after the
    // report. That pointer leads into this same object, so a copy of the struct would still read
    // the original's rows.
    rpt::RowsPipeline dados{"ppDBPipeline1", {"NOME", "VALOR"}};
    rpt::Report rel{"Relatorio"};
    RelatorioTeste() {
        dados.append(QVariantList{"RECEITAS CORRENTES", 1234.5});
        dados.append(QVariantList{"RECEITA TRIBUTÁRIA", -10.0});
        rel.pipeline = &dados;
        rel.pageHeader().height = 10;
        rel.pageHeader().addLabel("ppcli", QRectF(0, 0, 150, 5), "PREFEITURA MUNICIPAL");
        rel.pageHeader().addSystemVariable("ppPag", QRectF(150, 0, 40, 5), rpt::SystemVariable::PageNOfM);
        rel.detail().height = 5;
        rel.detail().addDBText("ppNome", QRectF(0, 0, 100, 5), "NOME");
        // The part after the semicolon formats negatives: 1234.5 prints as 1.234,50 and -10.0 as
        // -10,00.
        rel.detail().addDBText("ppValor", QRectF(100, 0, 40, 5), "VALOR", "#,0.00;-#,0.00").alignment =
            Qt::AlignRight | Qt::AlignVCenter;
    }
};

// The preview runner is global and the one set below captures locals of its test; the destructor
// removes it even when an assertion returns early.
struct SemRunner {
    ~SemRunner() { rpt::setPreviewRunner({}); }
};

}  // namespace

TEST(ImprimePDF, GravaSemDialogoEDevolveAsConfiguracoesDoRelatorio) {
    QTemporaryDir pasta;
    RelatorioTeste t;
    const QString arquivo = pasta.filePath("STN_RREO_ANX012.PDF");
    ImprimePDF(t.rel, "PDF", arquivo);
    const QString texto = textoPdf(arquivo);
    EXPECT_TRUE(texto.contains("PREFEITURA MUNICIPAL"));
    EXPECT_TRUE(texto.contains(QRegularExpression("RECEITAS CORRENTES\\s+1\\.234,50")));
    EXPECT_TRUE(texto.contains(QRegularExpression("RECEITA TRIBUTÁRIA\\s+-10,00")));
    EXPECT_TRUE(texto.contains("Página 1 de 1"));
    // These three are the values the report had before the call. Writing without a dialog needs
    // other ones, so they must be put back or the next preview would print straight to the file.
    EXPECT_TRUE(t.rel.showPrintDialog);
    EXPECT_EQ(t.rel.deviceType, "Screen");
    EXPECT_TRUE(t.rel.textFileName.isEmpty());
}

TEST(ImprimePDF, ArquivoQueNaoPodeSerGravadoLevantaErroEMantemAsConfiguracoes) {
    QTemporaryDir pasta;
    RelatorioTeste t;
    // The folders do not exist and ImprimePDF does not create them, so the write fails; the
    // settings must come back on this path too.
    EXPECT_THROW(ImprimePDF(t.rel, "PDF", pasta.filePath("nao/existe/x.PDF")), rpt::ReportError);
    EXPECT_TRUE(t.rel.showPrintDialog);
    EXPECT_EQ(t.rel.deviceType, "Screen");
}

TEST(PastaPaginasPDF, CriaAPastaDoAnoComOsPais) {
    QTemporaryDir raiz;
    const QString pasta = PastaPaginasPDF(raiz.path() + "/", "2012");
    // The result ends in a slash, so callers append the file name directly.
    EXPECT_EQ(pasta, raiz.path() + "/PAGINA/2012/");
    EXPECT_TRUE(QDir(pasta).exists());
    // An existing folder in another letter case is used as it is.
    QDir().mkpath(raiz.path() + "/outra/Pagina/2012");
    // Where letter case matters on the file system, creating PAGINA beside Pagina would split the
    // PDFs between two folders.
    EXPECT_EQ(PastaPaginasPDF(raiz.path() + "/outra/", "2012"), raiz.path() + "/outra/Pagina/2012/");
}

// One call to RelPrint covers the whole path: the preview is created, its closing runs the
// handler, which writes the PDF, asks about publication and, on Yes, stores the file in the table.
TEST(RelPrint, FecharAVisualizacaoGravaOPdfEOfereceAPublicacao) {
    teste::AmbienteBaseDados amb;
    ui::ScriptedResponder r;
    Tdm modulo;
    modulo.Conexao.abre();
    RelatorioTeste t;
    const QString arquivo = PastaPaginasPDF(amb.raiz.path() + "/", "2012") + "STN_RREO_ANX012.PDF";
    bool abriu = false;
    t.rel.onPreviewFormCreate = [&](rpt::PreviewWindow&) { abriu = true; };
    t.rel.onPreviewFormClose = [&](rpt::Report& rel) {
        GravaPDFPublica(rel, arquivo, "RREO", "RREO_ANX1", "Anexo 01 - Balanço Orçamentário", "2 - Março - Abril");
    };
    // Counts the rows of this report's code, so that a second publication can be told apart from a
    // replacement of the first.
    const auto linhas = [&] {
        return db::valorUnico(modulo.Conexao, "SELECT COUNT(*) FROM TAB_TRANSP_WEB WHERE CODIGOREL = ?", {"RREO_ANX1"})
            .toInt();
    };

    // The answer is queued beforehand because the question comes up while RelPrint is still
    // running.
    r.responde(ui::Botao::Sim);
    RelPrint(t.rel);
    EXPECT_TRUE(abriu);
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_EQ(r.caixas()[0].titulo, "PUBLICAR WEB ?");
    // No is the default button, so publishing takes a deliberate choice.
    EXPECT_EQ(r.caixas()[0].padrao, ui::Botao::Nao);
    EXPECT_TRUE(textoPdf(arquivo).contains("RECEITAS CORRENTES"));
    EXPECT_EQ(linhas(), 1);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The stored PDF must match the file on disk byte for byte, not just in its text.
    EXPECT_EQ(db::valorUnico(modulo.Conexao, "SELECT PDF FROM TAB_TRANSP_WEB").toByteArray(), f.readAll());
    // The print dialog of the preview is back on after the PDF step.
    EXPECT_TRUE(t.rel.showPrintDialog);

    // Printing again replaces the PDF and the one row; answering No stores nothing new.
    r.responde(ui::Botao::Sim);
    RelPrint(t.rel);
    EXPECT_EQ(linhas(), 1);
    r.responde(ui::Botao::Nao);
    // With different rows, the new text in the file proves that the PDF is written again even when
    // the answer is No; only the table is left alone.
    t.dados.clear();
    t.dados.append(QVariantList{"OUTRA RECEITA", 1234.5});
    RelPrint(t.rel);
    EXPECT_TRUE(textoPdf(arquivo).contains("OUTRA RECEITA"));
    EXPECT_EQ(linhas(), 1);
    // Three printings, one question each.
    EXPECT_EQ(r.caixas().size(), 3);
}

TEST(RelPrint, PortalDesligadoGravaOPdfSemPerguntar) {
    teste::AmbienteBaseDados amb;
    ui::ScriptedResponder r;
    Tdm modulo;
    modulo.Conexao.abre();
    // With this switch at N no question is asked, so no answer is queued. The client record is
    // changed after the connection is open and before the report is printed.
    db::executaSql(modulo.Conexao, "UPDATE CADCLI SET TRANSP_WEB = 'N'");
    RelatorioTeste t;
    const QString arquivo = amb.raiz.path() + "/nova/PAGINA/2012/STN_RGF_ANX03_1QUAD.PDF";
    t.rel.onPreviewFormClose = [&](rpt::Report& rel) {
        GravaPDFPublica(rel, arquivo, "RGF", "RGF_ANX3", "Anexo 03", "1º Quadrimestre");
    };
    RelPrint(t.rel);
    EXPECT_TRUE(QFile::exists(arquivo));  // the missing folders were created
    EXPECT_TRUE(r.caixas().isEmpty());
    EXPECT_EQ(db::valorUnico(modulo.Conexao, "SELECT COUNT(*) FROM TAB_TRANSP_WEB").toInt(), 0);
}

// The suggested file is passed to the preview by way of its create handler, which the report may
// already use. So the test checks both that the report's own handler still runs and that it is put
// back afterwards.
TEST(RelPrint, AExportacaoDaVisualizacaoComecaNoPdfDoAnexo) {
    SemRunner semRunner;
    RelatorioTeste t;
    int criacoes = 0;
    t.rel.onPreviewFormCreate = [&](rpt::PreviewWindow&) { ++criacoes; };
    QString sugestao;
    // The runner takes the place of showing the window, and only reads the file name its export
    // would start from.
    rpt::setPreviewRunner([&](rpt::PreviewWindow& w) { sugestao = w.exportSuggestion(); });
    RelPrint(t.rel, "/dados/GORV_8/PAGINA/2012/STN_RREO_ANX012.PDF");
    EXPECT_EQ(sugestao, "/dados/GORV_8/PAGINA/2012/STN_RREO_ANX012.PDF");
    EXPECT_EQ(criacoes, 1) << "the report's own create handler still runs";
    // The report's handler is back: the next preview knows no file.
    RelPrint(t.rel);
    // One run for each preview. The suggestion is overwritten by the second one, so its being
    // empty shows that the first file name did not stay behind.
    EXPECT_EQ(criacoes, 2);
    EXPECT_TRUE(sugestao.isEmpty());
}

TEST(SugestaoPdf, OPdfNaPastaDoAnoOuNadaQuandoAPastaNaoPodeSerCriada) {
    teste::AmbienteBaseDados amb(false, false);
    // The year is a global that the folder's path depends on; it is kept here and restored at the
    // end for the tests that follow.
    const QString antes = AnoExercicio;
    AnoExercicio = "2012";
    const QString dados = amb.raiz.filePath("GORV_8") + "/";
    EXPECT_EQ(SugestaoPdf("STN_RREO_ANX012.PDF"), dados + "PAGINA/2012/STN_RREO_ANX012.PDF");
    // Asking for the suggestion already creates the year's folder, although no PDF is written yet.
    EXPECT_TRUE(QDir(dados + "PAGINA/2012").exists());
    // A file where the folder should be: no suggestion, and no failure
    // before the preview (the PDF step tells it afterwards).
    QDir(dados + "PAGINA/2012").removeRecursively();
    // The file takes the folder's own name, so the folder cannot be created; closing it leaves it
    // on disk for the call below.
    QFile bloqueio(dados + "PAGINA/2012");
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    EXPECT_TRUE(SugestaoPdf("STN_RREO_ANX012.PDF").isEmpty());
    AnoExercicio = antes;
}
