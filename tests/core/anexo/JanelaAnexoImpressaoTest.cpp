// The print sequence of the annex window frame on a real database, with a
// tiny annex window: period and unit, the report's common parts, the PDF in
// the year's page folder and its publication offer, the TCE-MA staging file
// and workbook, the text export, the TCE-MS flag, the presets of the export
// screens and what a failed computation leaves.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QLabel>
#include <QPushButton>

#include <functional>
#include <memory>

#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include "core/comum/AguardeVista.h"
#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/EstadoExecucao.h"
#include "core/dados/TextosErro.h"
#include "core/anexo/ExportacaoTexto.h"
#include "core/anexo/JanelaAnexo.h"
#include "core/anexo/PipelineDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/office/PastaTrabalhoXlsx.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportPreview.h"
#include "platform/text/ArquivoIni.h"
#include "platform/text/Arquivos.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/ui/Mensagens.h"
#include "tests/apoio/ConsultasPagina.h"
#include "tests/apoio/ConversorXlsTeste.h"
#include "tests/apoio/GrupoRadioTeste.h"
#include "tests/apoio/PastaTrabalhoTeste.h"
#include "tests/apoio/PreviaTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/apoio/Termino.h"
#include "tests/core/dados/AmbienteBaseDados.h"

namespace {

// Every AnexoTeste hands this one variable to the frame through FlagMS(), so it outlives the
// windows. SetUp puts it back to false, and a test that prints more than once resets it by hand
// where a later check depends on it.
bool flagTeste = false;

// The values tie in with what the tests read back: the workbook needs a sheet called "Anexo
// Teste", J10 and A40 are checked in the filled copy, and arquivoXML is the name staging() builds.
// With temChValor the frame creates the chValor check box; without it the pointer stays null.
JanelaAnexo::Familia familiaTeste(bool temChValor = false) {
    JanelaAnexo::Familia f;
    f.temChValor = temChValor;
    f.nomeForm = "Form09";
    f.numero = 9;
    f.legenda = "Anexo Teste";
    f.titulo = "Demonstrativo de Teste";
    // The second item is the TCE-PI layout; LayoutTcePINoPiaui selects it by index 1.
    f.itensRG = {"ANEXO 9 STN", "ANEXO 99 TCE-PI"};
    f.topicoAjuda = "::/RREO_TESTE.htm";
    f.planilha = "Anexo Teste";
    f.celulaUnidade = "J10";
    f.celulaFonte = "A40";
    f.codigoPublicacao = "RREO_ANX9";
    f.tituloPublicacao = "Anexo 09 - Teste";
    f.arquivoTexto = "AN09-560.TXT";
    f.arquivoXML = "QM58AX09MA.XML";
    return f;
}

// Three rows: spreadsheet lines 12, 0 (no cell) and 13.
class AnexoTeste : public JanelaAnexoBimestre {
public:
    // Makes GeraQuadros query a table that does not exist, so the failure is a real database error
    // and not an invented exception.
    bool falhar = false;
    bool recusar = false;  // a refusal told inside the computation, as RGF III's without RREO III
    // Counted on entry to GeraQuadros, so a computation that then fails or is refused counts too.
    int calculos = 0;
    // Counts calls of combomesChange. The tests use it to tell a choice by the user from a preset
    // made in code.
    int mudancas = 0;
    ClientDataSet cdsTabela{"cdsTabela"};
    QProgressBar* barra = nullptr;
    // The gauge's value as the computation found it. It starts at -1 so that a computation that
    // never ran cannot pass for a gauge at 0.
    int barraNoCalculo = -1;

    std::function<void()> aoEstagiar;  // after the staging rows, before the frame saves them

    // Builds the smallest report that still has each part the frame adjusts. The component names
    // given here are the ones the overrides below and the tests look up, so a renamed label must
    // be changed in all three places.
    explicit AnexoTeste(bool temChValor = false) : JanelaAnexoBimestre(familiaTeste(temChValor)) {
        barra = adicionaBarra("progresso");
        // Gives the table its working file. GeraQuadros closes and reopens the table and counts on
        // finding its rows again.
        VinculaArquivoTrabalho(cdsTabela, "RREO_ANX9_TESTE.XML");
        rel.page.setMargins(6.35, 6.35, 6.35, 6.35);
        rpt::Band& cab = rel.pageHeader();
        cab.addLabel("ppcli", QRectF(0, 0, 120, 5), "");
        cab.addLabel("PERI", QRectF(0, 5, 150, 5), "");
        cab.addLabel("ppunid", QRectF(150, 5, 40, 5), "");
        cab.addLabel("ppAcum", QRectF(120, 10, 60, 5), "ATÉ BIMESTRE");
        rpt::Region& pi = cab.addRegion("ppRegPI", QRectF(0, 15, 190, 10));
        pi.addLabel("ppResoPI", QRectF(0, 15, 90, 5), "");
        pi.addLabel("ppPeriPI", QRectF(100, 15, 90, 5), "");
        // The region above ends at 15 + 10 = 25, so 26 holds the whole header.
        cab.height = 26;
        // The constructor body runs once all members are built, so dados exists here although it
        // is declared after rel.
        rel.pipeline = &dados;
        rel.detail().height = 5;
        rel.detail().addDBText("ppValor", QRectF(100, 0, 40, 5), "VALOR");
        AdicionaRodape(rel.pageFooter(), "pplblPortaria", 190);
        AdicionaAssinaturas(rel.summary(), "ppRegAss", 190);
        // Names the amount fields whose decimals follow the unit: the first row prints as
        // "1.234.567,50" in R$ 1 and as "1.235" in R$ 1000.
        FormatoMonetario(rel, {"ppValor"});
        RotulosAcumulado(rel, {"ppAcum"});
    }
    rpt::Report& relatorio() override { return rel; }
    bool& FlagMS() override { return flagTeste; }

protected:
    void combomesChange() override { ++mudancas; }
    void RotulosCliente(const Periodo& p, const QString& cliente) override {
        rel.setCaption("ppcli", cliente);
        rel.setCaption("PERI", p.texto);
    }
    // Takes the place of an annex's computation. The order matters: the call is counted and the
    // gauge read before anything can throw, so the tests can check both even when the print fails.
    void GeraQuadros(const Periodo&) override {
        ++calculos;
        // Must be read before the gauge moves to 70 below; otherwise it would say nothing about
        // the frame having set it to 0.
        barraNoCalculo = barra->value();
        barra->setValue(70);  // as a builder advances it
        // Throws out of the computation, before the table is touched. The frame is expected to
        // tell the error in one box and to end the print as incomplete.
        if (falhar) db::executaSql(dm->Conexao, "SELECT * FROM TABELA_QUE_NAO_EXISTE");
        if (recusar) {
            ui::mensagem("Atenção",
                         "Atenção: Favor Calcular o Anexo III da Portaria 249 para o Quadrimestre Desejado!!!",
                         ui::Icone::Aviso);
            // The user has already been told by the box above, so this exception ends the print
            // without a second box; the tests expect exactly one.
            throw OperacaoCancelada();
        }
        // The same window may print twice. The definitions are added the first time and kept for
        // the next computation.
        if (!cdsTabela.HasFieldDefs()) {
            cdsTabela.AddFieldDef("LINHAMA", FieldType::Integer);
            cdsTabela.AddFieldDef("VALOR", FieldType::Currency);
        }
        // On a second print the table is still open and is emptied; without this the three rows
        // would become six.
        if (cdsTabela.Active())
            cdsTabela.EmptyDataSet();
        else
            cdsTabela.CreateDataSet();
        for (auto [linha, valor] : {std::pair{12, 1234567.5}, {0, 99.0}, {13, -10.0}}) {
            cdsTabela.Append();
            cdsTabela.FieldByName("LINHAMA").SetValue(linha);
            // In R$ 1000 the first amount becomes 1234567.5 / 1000 = 1234.5675, which still fits
            // the four decimals of a currency field, and the last becomes -0.01.
            cdsTabela.FieldByName("VALOR").SetValue(valor / Divisor());
            cdsTabela.Post();
        }
        // The builders close and reopen their dataset: the working file keeps it.
        cdsTabela.Close();
        cdsTabela.Open();
        cdsTabela.SaveToFile(arquivos::localiza(BuscaCaminho("D"), "RREO_ANX09_TESTE.XML"));
    }
    // Runs for both layouts: the TCE-PI region is shown or hidden according to the one chosen in
    // RG, and the unit and ordinance captions are filled in.
    void AjustaRelatorio(const Periodo& p) override {
        AjustaRegioesTcePI(rel, {"ppRegPI"}, {"ppPeriPI"}, p.referencia);
        AjustaUnidadePortaria(rel, {"ppunid"}, {"pplblPortaria"});
    }
    // Fills the staging table in memory; the frame saves it after this returns. CRIA_XML comes
    // first so that each print begins with an empty table, which is why a second print still
    // leaves three rows.
    void GravaPlanilhaIntermediaria(const Periodo&) override {
        planilhaXML.CRIA_XML();
        for (cdsTabela.First(); !cdsTabela.Eof(); cdsTabela.Next()) {
            const double v = cdsTabela.FieldByName("VALOR").AsFloat();
            planilhaXML.AdicionaLinhaXML(cdsTabela.FieldByName("LINHAMA").AsInteger(), "R", {{"B", v}, {"C", v * 2}});
        }
        // A test can look at the disk or limit it at this point, when the rows are complete but
        // the file has not been saved.
        if (aoEstagiar) aoEstagiar();
    }
    void PreenchePlanilha(office::PlanilhaTCE& pl, const Periodo&) override {
        // The first two entries have an empty type and apply to the staged rows as they are. The
        // third asks for TIPO D, which no row here has, so D12 must stay empty.
        planilhaXML.TransfereXML(pl, {{"B", "B", ""}, {"C", "C", ""}, {"D", "C", "D"}});
    }
    // One line that carries the year and month of the period's end: bimester 2 of 2012 ends on 30
    // April and gives "01Tes201204".
    QStringList LinhasExportacao(const Periodo& p) override { return {"01Tes" + p.fim.toString("yyyyMM")}; }
    // Read back from the report's label, so it holds the client's name only after RotulosCliente
    // has run.
    QString NomeClienteRelatorio() const override { return rel.label("ppcli").caption; }

private:
    rpt::Report rel{"Relatorio"};
    PipelineDataSet dados{"ppDados", cdsTabela};
};

// The RREO list as the annex windows see it: a window "FrmImprime" with its
// path box "Edit1".
struct ListaFalsa {
    QWidget janela;
    QLineEdit* Edit1;
    // The window is not handed to the annex; it is known by these object names alone. A test must
    // therefore keep the object alive until the print ends. Edit1 belongs to janela as its Qt
    // parent and goes with it.
    explicit ListaFalsa(const QString& caminho) {
        janela.setObjectName("FrmImprime");
        Edit1 = new QLineEdit(caminho, &janela);
        Edit1->setObjectName("Edit1");
    }
};

// Needs pdftotext on the path. If the program does not start, the result is an empty string, so
// the test fails at its search for text and not here.
QString textoPdf(const QString& arquivo) {
    QProcess p;
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", arquivo, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Leaves out the other kinds of box, such as the request to open the filled workbook, so that the
// indexes in the tests count messages alone.
QList<ui::Caixa> mensagens(const ui::ScriptedResponder& r) { return r.caixas(ui::TipoCaixa::Mensagem); }

// Prepares a fresh database, the program's globals and a preview that shows nothing. A test sets
// up the client's state and parameters with sql(), prints through BtnImprimirClick, and then looks
// at doc, at the files and at the boxes the responder recorded.
class ImpressaoAnexo : public ::testing::Test {
protected:
    void SetUp() override {
        // Made here and not as a plain member because the database comes from amb, which is built
        // first. Being declared after amb, the module is also destroyed before it.
        modulo = std::make_unique<Tdm>();
        modulo->Conexao.abre();
        // These are globals of the program that an earlier test may have changed. The year is part
        // of the PDF's folder and the ordinance part of the window's title.
        AnoExercicio = "2012";
        DescPortaria = "Portaria Nº 249 de 2010";
        EntidadeCamara.clear();
        flagTeste = false;
        // Runs in place of the preview on screen, which would wait for a user. It keeps the
        // document, the zoom and the suggested export path for the checks, and counts the
        // previews.
        rpt::setPreviewRunner([this](rpt::PreviewWindow& w) {
            doc = rpt::documentoMostrado(w);
            zoom = w.zoom();
            exportacao = w.exportSuggestion();
            ++previas;
        });
    }
    // The runner holds this fixture's address, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { rpt::setPreviewRunner({}); }
    void sql(const QString& s, const QVariantList& p = {}) { db::executaSql(modulo->Conexao, s, p); }
    // The bimester follows the annex number with nothing between them: bimester 2 gives
    // STN_RREO_ANX092.PDF.
    QString pdf(int bimestre) { return BuscaCaminho("AP") + QString("PAGINA/2012/STN_RREO_ANX09%1.PDF").arg(bimestre); }
    QString staging() { return BuscaCaminho("D") + "QM58AX09MA.XML"; }

    teste::AmbienteBaseDados amb{true, false};
    std::unique_ptr<Tdm> modulo;
    rpt::Document doc;
    double zoom = 0;
    int previas = 0;
    QString exportacao;  // where the preview's "Exportar PDF" starts
};

}  // namespace

// A new window has no bimester chosen (index -1). The check comes before everything else in the
// print, so neither the computation nor the preview is reached.
TEST_F(ImpressaoAnexo, SemBimestreAvisaENaoCalcula) {
    AnexoTeste w;
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_EQ(r.caixas()[0].texto, "Especifique o Bimestre!");
    EXPECT_EQ(r.caixas()[0].titulo, ui::tituloAplicacao());
    EXPECT_EQ(w.calculos, 0);
    EXPECT_EQ(previas, 0);
    EXPECT_FALSE(w.UltimaImpressaoCompleta());
}

// Goes through the whole sequence with every optional step switched on: state MA with a workbook,
// the text export, the TCE-MS flag and the unit R$ 1000.
TEST_F(ImpressaoAnexo, ImpressaoCompletaNoMaranhaoComExportacaoEModoMS) {
    QTemporaryDir pastas;
    const QString livro = pastas.filePath("RREO TCE-MA 2012.xlsx");
    // The workbook holds just the sheet named in familiaTeste, and it is empty, so any cell found
    // later was written by the print.
    ASSERT_TRUE(office::PastaTrabalhoLida::criaVazia(livro, {"Anexo Teste"}));
    const QString exporta = pastas.filePath("exporta");
    QDir().mkpath(exporta);
    ArquivoIni(amb.pastaExe, "gorv.ini").grava("EXPORTACAO", "PUBLICA", exporta);
    // The state decides on the workbook step: MA brings up the question about the court's
    // spreadsheet.
    sql("UPDATE CADCLI SET EST = 'MA'");
    sql("INSERT INTO PARAMORC (EXPORTLRF) VALUES ('S')");
    ListaFalsa lista(livro);

    AnexoTeste w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "Anexo Teste - Portaria Nº 249 de 2010");
    EXPECT_EQ(w.planilhaXML.arquivo(), staging());
    // The index counts from 0, so 1 is the second bimester, March and April. The preset also ticks
    // ckms, which is what lets a complete print set the flag.
    w.PreparaExportacaoMS(1);
    // The preset has disabled the unit group for the user, but code can still select an item;
    // index 1 is R$ 1000.
    w.grunid->setItemIndex(1);
    ui::ScriptedResponder r;
    // Answers are used up in the order the questions come: first the publication, then the
    // workbook. Swapping the two lines would refuse the workbook and accept the publication.
    r.responde(ui::Botao::Nao);  // publication
    r.responde(ui::Botao::Sim);  // workbook
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    EXPECT_EQ(exportacao, pdf(2)) << "the export starts at the annex's PDF in the year's page folder";

    // The report: period, unit, accumulated caption, ordinance, amounts in
    // thousands without decimals, no signatures (ASSINAR577 not "S").
    ASSERT_EQ(previas, 1);
    EXPECT_DOUBLE_EQ(zoom, 95);
    const rpt::Page& pg = doc.pages[0];
    EXPECT_NE(findText(pg, "PERIODO: Janeiro a Abril 2012/BIMESTRE Março - Abril"), nullptr);
    EXPECT_NE(findText(pg, "R$ Milhares"), nullptr);
    EXPECT_NE(findText(pg, "JAN A ABR 2012"), nullptr);
    EXPECT_NE(findText(pg, "Portaria Nº 249 de 2010"), nullptr);
    // 1,234,567.50 reais is 1,234.5675 thousands, printed without decimals.
    EXPECT_NE(findText(pg, "1.235"), nullptr) << texts(pg).join(" | ").toStdString();
    EXPECT_EQ(findComponent(pg, "ppRegAssNome1"), nullptr);
    EXPECT_EQ(findComponent(pg, "ppResoPI"), nullptr) << "TCE-PI region hidden";

    // The PDF in the year's page folder, offered for publication.
    EXPECT_TRUE(textoPdf(pdf(2)).contains("PREFEITURA MUNICIPAL"));
    const QList<ui::Caixa> m = mensagens(r);
    // The two questions and the notice of the text export. A further box, such as an error, would
    // change the count.
    ASSERT_EQ(m.size(), 3) << r.textos().join(" | ").toStdString();
    EXPECT_EQ(m[0].titulo, "PUBLICAR WEB ?");
    EXPECT_EQ(m[1].titulo, "Atenção");
    EXPECT_EQ(m[1].texto,
              "Deseja Exportar os Dados para a Planilha do TCE ?\r\n\r\nObs: Antes de Exportar Verifique se a Planilha "
              "esta Fechada");
    EXPECT_EQ(m[1].botoes, ui::Botao::Sim | ui::Botao::Nao);
    EXPECT_EQ(m[2].titulo, "Exportação de Arquivos");

    // The staging file: every row, LINHA 0 included.
    ClientDataSet xml;
    xml.LoadFromFile(staging());
    ASSERT_EQ(xml.RecordCount(), 3);
    xml.First();
    EXPECT_EQ(xml.FieldByName("LINHA").AsInteger(), 12);
    EXPECT_EQ(xml.FieldByName("TIPO").AsString(), "R");
    // The staging file holds the amount in the chosen unit with its decimals, not the rounded
    // figure of the report.
    EXPECT_DOUBLE_EQ(xml.FieldByName("B").AsFloat(), 1234.5675);
    EXPECT_TRUE(xml.FieldByName("D").IsNull());

    // The filled copy of the court's workbook; the court's own stays as it was.
    const auto abertos = r.caixas(ui::TipoCaixa::AbrirExterno);
    ASSERT_EQ(abertos.size(), 1);
    office::PastaTrabalhoLida copia;
    ASSERT_TRUE(copia.abre(abertos[0].valor)) << copia.erro().toStdString();
    ASSERT_TRUE(copia.selecionaPlanilha("Anexo Teste"));
    EXPECT_EQ(copia.celula("A4").toString(), "PREFEITURA MUNICIPAL");
    EXPECT_EQ(copia.celula("A8").toString(), "PERIODO: Janeiro a Abril 2012/BIMESTRE Março - Abril");
    EXPECT_EQ(copia.celula("J10").toString(), "R$ 1.000,00");
    EXPECT_DOUBLE_EQ(copia.celula("B12").toDouble(), 1234.5675);
    EXPECT_DOUBLE_EQ(copia.celula("C13").toDouble(), -0.02);
    EXPECT_FALSE(copia.celula("D12").isValid()) << "D only for rows of TIPO D";
    EXPECT_FALSE(copia.celula("B0").isValid());
    EXPECT_EQ(copia.celula("A40").toString(), "FONTE: PREFEITURA MUNICIPAL");
    // The court's file is opened again from its own path to show that the values went to a copy.
    office::PastaTrabalhoLida original;
    ASSERT_TRUE(original.abre(livro));
    original.selecionaPlanilha("Anexo Teste");
    EXPECT_FALSE(original.celula("A4").isValid());

    // The text export, its header first; and the TCE-MS flag.
    QFile txt(exporta + "/AN09-560.TXT");
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = txt.readAll().split('\n');
    ASSERT_GE(linhas.size(), 2);
    // The header is built for the last day of the period, 30 April 2012. Both sides are trimmed
    // because the line read from the file still has its line ending.
    EXPECT_EQ(QString::fromLatin1(linhas[0]).trimmed(),
              modulo->CABECALHO_PUBLICA_RREO("", QDate(2012, 4, 30)).trimmed());
    // The file was split at the line feed, so the carriage return left here shows that lines end
    // in CR LF.
    EXPECT_EQ(linhas[1], "01Tes201204\r");
    EXPECT_EQ(m[2].texto, "Arquivo Gerado Com Sucesso!\r" + exporta + "/AN09-560.TXT");
    EXPECT_TRUE(flagTeste);
    EXPECT_EQ(w.mudancas, 0) << "the preset is not a change of bimester";
    EXPECT_EQ(w.barra->value(), 0) << "gauges back to 0 after the print";

    // A second print rewrites the same files: one PDF, three staging rows.
    r.responde(ui::Botao::Nao).responde(ui::Botao::Nao);
    // A value left on the gauge on purpose: the computation must find 0, not 40.
    w.barra->setValue(40);
    w.BtnImprimirClick();
    EXPECT_EQ(w.barraNoCalculo, 0) << "gauges start at 0";
    EXPECT_TRUE(w.UltimaImpressaoCompleta());
    EXPECT_EQ(QDir(BuscaCaminho("AP") + "PAGINA/2012").entryList(QDir::Files), QStringList{"STN_RREO_ANX092.PDF"});
    ClientDataSet xml2;
    xml2.LoadFromFile(staging());
    EXPECT_EQ(xml2.RecordCount(), 3);
}

// Three ways for the workbook step to do nothing. In each of them the text export and the TCE-MS
// flag must still follow.
TEST_F(ImpressaoAnexo, PlanilhaRecusadaOuInexistenteNaoImpedeOResto) {
    QTemporaryDir pastas;
    const QString exporta = pastas.filePath("exporta");
    QDir().mkpath(exporta);
    ArquivoIni(amb.pastaExe, "gorv.ini").grava("EXPORTACAO", "PUBLICA", exporta);
    sql("UPDATE CADCLI SET EST = 'MA'");
    // Switches off the publication question, so the boxes listed in each case are the workbook's
    // and the export's alone.
    sql("UPDATE CADCLI SET TRANSP_WEB = 'N'");
    sql("INSERT INTO PARAMORC (EXPORTLRF) VALUES ('S')");
    struct Caso {
        const char* nome;
        QString caminho;
        ui::Botao resposta;
        QStringList textos;
    };
    const QString pergunta =
        "Deseja Exportar os Dados para a Planilha do TCE ?\r\n\r\nObs: Antes de Exportar Verifique se a Planilha esta "
        "Fechada";
    const QString gerado = "Arquivo Gerado Com Sucesso!\r" + exporta + "/AN09-560.TXT";
    const Caso casos[] = {
        {"caminho inexistente",
         pastas.filePath("nao existe.xlsx"),
         ui::Botao::Sim,
         {pergunta, "O Caminho da Planilha informado não existe !", gerado}},
        {"resposta Não", pastas.filePath("nao existe.xlsx"), ui::Botao::Nao, {pergunta, gerado}},
        {"caixa vazia", "", ui::Botao::Sim, {gerado}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Reset for each case, since a true left by the one before would satisfy the check below.
        flagTeste = false;
        ListaFalsa lista(c.caminho);
        AnexoTeste w;
        w.combomes->setCurrentIndex(5);
        w.ckms->setChecked(true);
        ui::ScriptedResponder r;
        // With an empty path box the question is not asked, and this answer stays unused.
        r.responde(c.resposta);
        w.BtnImprimirClick();
        EXPECT_EQ(r.textos(), c.textos);
        // Three texts occur in the case of the missing path alone, where the box after the
        // question is the error.
        if (c.textos.size() == 3) EXPECT_EQ(r.caixas()[1].icone, ui::Icone::Erro);
        EXPECT_TRUE(r.caixas(ui::TipoCaixa::AbrirExterno).isEmpty());
        EXPECT_TRUE(flagTeste);
        EXPECT_TRUE(QFile::exists(exporta + "/AN09-560.TXT"));
        // Removed so that the next case has to write its own file to pass.
        QFile::remove(exporta + "/AN09-560.TXT");
    }
}

// A court's .xls while LibreOffice takes its time (a stand-in that never
// ends): the wait window is up with its Cancelar and the events flow; the
// user's Cancelar ends the conversion and its process, tells nothing more,
// and the rest of the print (the text export) goes on.
TEST_F(ImpressaoAnexo, PlanilhaXlsCanceladaNaEsperaSegueComOResto) {
    QTemporaryDir pastas;
    const QString marca = pastas.filePath("soffice.pid");
    const QString conversor = pastas.filePath("soffice");
    {
        QFile s(conversor);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        // The process number is written to a temporary name and then renamed, so the timer below
        // cannot read a half-written file. With exec, sleep takes over the shell's process and its
        // number, so that number is the one to check after the cancel.
        s.write(QString("#!/bin/sh\necho $$ > '%1.tmp' && mv '%1.tmp' '%1'\nexec sleep 100000\n").arg(marca).toUtf8());
        s.close();
        s.setPermissions(s.permissions() | QFileDevice::ExeOwner);
    }
    office::defineConversorXls(conversor);
    const QString xls = pastas.filePath("RREO TCE-MA 2012.xls");
    {
        QFile x(xls);
        ASSERT_TRUE(x.open(QIODevice::WriteOnly));
        // 8 bytes and 504 zeros make a file of 512 bytes. It holds no sheet, which does not matter
        // because the script never reads it.
        x.write(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0'));
    }
    const QString exporta = pastas.filePath("exporta");
    QDir().mkpath(exporta);
    ArquivoIni(amb.pastaExe, "gorv.ini").grava("EXPORTACAO", "PUBLICA", exporta);
    sql("UPDATE CADCLI SET EST = 'MA'");
    sql("UPDATE CADCLI SET TRANSP_WEB = 'N'");
    sql("INSERT INTO PARAMORC (EXPORTLRF) VALUES ('S')");
    ListaFalsa lista(xls);
    AnexoTeste w;
    w.combomes->setCurrentIndex(5);

    // Once the converter runs, the wait window is looked at and its
    // Cancelar pressed.
    qint64 pid = 0;
    bool modal = false;
    QString legenda;
    QTimer usuario;
    // Plays the user. BtnImprimirClick below does not return until the wait is over, so this can
    // run only if the wait lets events through.
    QObject::connect(&usuario, &QTimer::timeout, [&] {
        QFile f(marca);
        // Does nothing until the script has left its number and the wait window is visible. Once
        // pid is filled in it does nothing more, so the button is pressed a single time.
        if (pid || !f.open(QIODevice::ReadOnly) || !frmAguardeVista || !frmAguardeVista->isVisible()) return;
        pid = f.readAll().trimmed().toLongLong();
        modal = frmAguardeVista->isModal() || frmAguardeVista->windowModality() != Qt::NonModal;
        legenda = frmAguardeVista->lblCaption->text();
        ASSERT_TRUE(frmAguardeVista->btnCancelar->isVisible());
        frmAguardeVista->btnCancelar->click();
    });
    usuario.start(10);
    ui::ScriptedResponder r;
    r.responde(ui::Botao::Sim);  // the workbook
    w.BtnImprimirClick();
    usuario.stop();
    // The converter's path is a setting of the whole program; left in place, later tests would run
    // this script.
    office::defineConversorXls(QString());
    EXPECT_TRUE(w.UltimaImpressaoCompleta());
    ASSERT_GT(pid, 0) << "the converter never ran with the wait window up";
    EXPECT_TRUE(modal);
    EXPECT_EQ(legenda, "Aguarde...\nPreparando a Planilha do TCE-MA");
    // Signal 0 sends nothing and just asks whether the process exists. A finished process that
    // nobody had waited for would still answer 0, so this also shows that it was collected.
    EXPECT_NE(::kill(static_cast<pid_t>(pid), 0), 0) << "the converter is still running";
    EXPECT_EQ(r.textos(),
              QStringList({"Deseja Exportar os Dados para a Planilha do TCE ?\r\n\r\nObs: Antes de Exportar Verifique "
                           "se a Planilha esta Fechada",
                           "Arquivo Gerado Com Sucesso!\r" + exporta + "/AN09-560.TXT"}));
    EXPECT_TRUE(r.caixas(ui::TipoCaixa::AbrirExterno).isEmpty());
    EXPECT_EQ(frmAguardeVista, nullptr);
}

// A workbook path is filled in, yet no question may come up outside the state MA. The staging file
// does not depend on the state and must replace the old one.
TEST_F(ImpressaoAnexo, ForaDoMaranhaoGravaOArquivoIntermediarioSemPlanilha) {
    sql("UPDATE CADCLI SET TRANSP_WEB = 'N'");
    ListaFalsa lista("/qualquer/planilha.xlsx");
    AnexoTeste w;
    w.show();
    QFile velho(staging());
    // Leaves text that is not a table under the staging file's name, so loading three rows
    // afterwards proves that the file was replaced.
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("antigo");
    velho.close();
    w.combomes->setCurrentIndex(0);
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(" | ").toStdString();
    ClientDataSet xml;
    xml.LoadFromFile(staging());
    EXPECT_EQ(xml.RecordCount(), 3);
    EXPECT_TRUE(QFile::exists(pdf(1)));
    EXPECT_FALSE(flagTeste) << "ckms not ticked outside the TCE-MS export";
    EXPECT_TRUE(w.UltimaImpressaoCompleta());
}

// The TCE-MS preset is on, so a complete print would set the flag. After the failure the flag, the
// preview and the PDF must all be as if nothing had been printed.
TEST_F(ImpressaoAnexo, FalhaNoCalculoAvisaEDeixaOFlagComoEstava) {
    sql("UPDATE CADCLI SET TRANSP_WEB = 'N'");
    AnexoTeste w;
    w.show();
    w.PreparaExportacaoMS(2);
    w.falhar = true;
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_TRUE(r.caixas()[0].texto.contains("TABELA_QUE_NAO_EXISTE")) << r.caixas()[0].texto.toStdString();
    EXPECT_FALSE(w.UltimaImpressaoCompleta());
    EXPECT_FALSE(flagTeste);
    EXPECT_EQ(previas, 0);
    // Preset index 2 is bimester 3.
    EXPECT_FALSE(QFile::exists(pdf(3)));
    EXPECT_EQ(frmAguardeVista, nullptr) << "the wait window is freed on failure too";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A box raised inside the computation (a refusal, a database error) never
// comes up over the "Calculando Relatório" wait window.
TEST_F(ImpressaoAnexo, CaixaDentroDoCalculoNaoApareceSobreAEspera) {
    // Notes, at the moment each box comes up, whether the wait window can be seen, and then
    // answers as the base class does. Looking after the print would be too late, since the window
    // is gone by then.
    struct Registra : ui::ScriptedResponder {
        QList<bool> esperaVisivel;
        ui::Resposta responde(const ui::Caixa& caixa, QWidget* dono) override {
            esperaVisivel << (frmAguardeVista && frmAguardeVista->isVisible());
            return ui::ScriptedResponder::responde(caixa, dono);
        }
    };
    sql("UPDATE CADCLI SET TRANSP_WEB = 'N'");
    // The two ways out of a computation: a refusal that shows its own box before it throws, and a
    // database error that the frame reports.
    for (const bool recusa : {true, false}) {
        AnexoTeste w;
        w.show();
        w.combomes->setCurrentIndex(1);
        (recusa ? w.recusar : w.falhar) = true;
        Registra r;
        w.BtnImprimirClick();
        ASSERT_EQ(r.caixas().size(), 1) << recusa;
        EXPECT_TRUE(r.caixas()[0].texto.contains(recusa ? "Favor Calcular o Anexo III" : "TABELA_QUE_NAO_EXISTE"))
            << r.caixas()[0].texto.toStdString();
        // One entry for the one box. False means that the wait window was hidden or already freed
        // when the box appeared.
        EXPECT_EQ(r.esperaVisivel, QList<bool>{false}) << recusa;
        EXPECT_EQ(frmAguardeVista, nullptr) << recusa;
        EXPECT_FALSE(w.UltimaImpressaoCompleta()) << recusa;
        EXPECT_EQ(previas, 0) << recusa;
    }
}

TEST_F(ImpressaoAnexo, AssinaturasSoComAssinar577) {
    sql("UPDATE CADCLI SET TRANSP_WEB = 'N'");
    sql("INSERT INTO PARAMRELATORIO (ID, ASSINAR577, NOME1, CARGO1) VALUES (1, 'S', 'MARIA DA SILVA', 'PREFEITA')");
    AnexoTeste w;
    w.combomes->setCurrentIndex(0);
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    ASSERT_EQ(previas, 1);
    // The signatures are in the report's summary, which comes after the last row, so they are
    // looked for on the last page.
    const QStringList textos = texts(doc.pages.last());
    EXPECT_TRUE(textos.contains("MARIA DA SILVA"));
    EXPECT_TRUE(textos.contains("PREFEITA"));
    EXPECT_NE(findText(doc.pages[0], "R$ 1"), nullptr);
    EXPECT_NE(findText(doc.pages[0], "1.234.567,50"), nullptr) << "unit R$ 1: two decimals";
}

TEST_F(ImpressaoAnexo, LayoutTcePINoPiaui) {
    sql("UPDATE CADCLI SET EST = 'PI', TRANSP_WEB = 'N'");
    AnexoTeste w;
    EXPECT_FALSE(w.RG->isHidden());
    EXPECT_EQ(itensDoGrupo(*w.RG), (QStringList{"ANEXO 9 STN", "ANEXO 99 TCE-PI"}));
    EXPECT_EQ(w.RG->ItemIndex(), 0);
    // The layout depends on this choice as well as on the state; at index 0 the report would keep
    // the STN layout and hide the region.
    w.RG->setItemIndex(1);
    w.relatorio().setCaption("ppResoPI", "Resolução 905/2009");
    w.combomes->setCurrentIndex(3);
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    ASSERT_EQ(previas, 1);
    EXPECT_NE(findText(doc.pages[0], "Resolução 905/2009"), nullptr);
    // Index 3 is bimester 4, July and August. The period's reference fills ppPeriPI.
    EXPECT_NE(findText(doc.pages[0], "Referência: Julho -  Agosto"), nullptr);

    sql("UPDATE CADCLI SET EST = 'MS'");
    // A new window, because the layout group is shown or hidden when the window is built.
    AnexoTeste fora;
    EXPECT_TRUE(fora.RG->isHidden());
    EXPECT_FALSE(fora.LayoutTcePI());
}

// The TCE-MS screen fixes bimester, unit and flag. The SIGAP one fixes the bimester alone, leaves
// the unit to the user and keeps ckms hidden.
TEST_F(ImpressaoAnexo, PresetsDasTelasDeExportacao) {
    AnexoTeste ms;
    ms.PreparaExportacaoMS(4);
    EXPECT_EQ(ms.combomes->currentIndex(), 4);
    EXPECT_FALSE(ms.combomes->isEnabled());
    EXPECT_FALSE(ms.grunid->isEnabled());
    EXPECT_FALSE(ms.ckms->isHidden());
    EXPECT_TRUE(ms.ckms->isChecked());
    EXPECT_FALSE(ms.ckms->isEnabled());
    EXPECT_EQ(ms.mudancas, 0);
    // Qt emits activated when the user picks an item and not on setCurrentIndex, which is why the
    // preset above counted no change. The tests emit it themselves to play the user.
    emit ms.combomes->activated(3);
    EXPECT_EQ(ms.mudancas, 1) << "a choice by the user is a change";

    AnexoTeste sigap;
    sigap.PreparaSigap(5);
    EXPECT_EQ(sigap.combomes->currentIndex(), 5);
    EXPECT_FALSE(sigap.combomes->isEnabled());
    EXPECT_TRUE(sigap.grunid->isEnabled());
    EXPECT_TRUE(sigap.ckms->isHidden());
}

// The administrator shuts the database down between the window's opening and
// the choice of the sixth bimester, whose year-end option reads the budget
// parameters: the choice shows the print's Portuguese maintenance message
// (nothing reaches the program's own handler) and the program goes on. Once
// the database is back the same window shows the option and prints.
TEST_F(ImpressaoAnexo, BancoFechadoAoEscolherOPeriodoMensagemDaImpressaoEJanelaContinua) {
    sql("UPDATE CADCLI SET TRANSP_WEB = 'N'");
    sql("INSERT INTO PARAMORC (EMPENHADOSTN) VALUES ('S')");
    // Built with chValor, since the choice of bimester 6 reads the database because of that
    // option.
    AnexoTeste w(true);
    w.show();
    // Clears a request to end the program that may be left from before, so that the check on
    // TerminacaoSolicitada speaks of this test alone.
    LimpaTerminacao();
    // An empty string means that the change worked; otherwise the text tells the error and appears
    // in the test's output.
    ASSERT_EQ(teste::manutencaoBanco(amb.bancoAtual, true), QString());
    {
        ui::ScriptedResponder r;
        w.combomes->setCurrentIndex(5);
        EXPECT_NO_THROW(emit w.combomes->activated(5));
        ASSERT_EQ(r.caixas().size(), 1);
        EXPECT_TRUE(r.caixas()[0].texto.startsWith(textos::kBancoEmManutencao)) << r.caixas()[0].texto.toStdString();
        EXPECT_FALSE(TerminacaoSolicitada());
        EXPECT_TRUE(w.isVisible());
    }

    ASSERT_EQ(teste::manutencaoBanco(amb.bancoAtual, false), QString());
    // A new responder, so the box about the maintenance is not mixed with what the print tells
    // afterwards.
    ui::ScriptedResponder r;
    // The same choice again, on the same window: the option is read anew and does not stay as the
    // failed attempt left it.
    emit w.combomes->activated(5);
    EXPECT_FALSE(w.chValor->isHidden());
    EXPECT_TRUE(w.chValor->isChecked()) << "EMPENHADOSTN is S";
    w.BtnImprimirClick();
    EXPECT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    EXPECT_EQ(previas, 1);
}

TEST_F(ImpressaoAnexo, ControlesDaJanela) {
    AnexoTeste w;
    EXPECT_EQ(w.objectName(), "Form09");
    EXPECT_EQ(ControleBimestre::itens().size(), 6);
    EXPECT_EQ(w.combomes->count(), 6);
    EXPECT_EQ(w.combomes->currentIndex(), -1);
    EXPECT_FALSE(w.combomes->isEditable());
    EXPECT_EQ(w.grunid->title(), "Unidade");
    EXPECT_EQ(itensDoGrupo(*w.grunid), (QStringList{"R$1", "R$1000"}));
    EXPECT_EQ(w.grunid->ItemIndex(), 0);
    EXPECT_EQ(w.ckms->text(), "Exportar arquivo LRF MS");
    EXPECT_TRUE(w.ckms->isHidden());
    EXPECT_EQ(w.BtnImprimir->text(), "&Imprimir");
    EXPECT_EQ(w.btncancel->text(), "Fechar");
    EXPECT_EQ(w.PnTitulo->text(), "Demonstrativo de Teste");
    EXPECT_EQ(w.findChild<QGroupBox*>("PnBimestre")->title(), "Bimestre de Referência");
    w.show();
    w.btncancel->click();
    // The close button ends the dialog as rejected, the same result as dismissing it.
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(JanelaAnexo::PastaTrabalho(), BuscaCaminho("TPD"));
    EXPECT_TRUE(w.cdsTabela.FileName().startsWith(BuscaCaminho("TPD")));
}

// ---- the staging file, written once; failures told once -----------------------

namespace {

// A missing file and an empty one both give an empty array, so a test that compares contents
// before and after first makes sure that there is something to compare.
QByteArray conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The disk refuses to grow any file past `limite` bytes (a full disk) while
// it lives.
struct DiscoCheio {
    // The limit holds for the whole process, not for one file, so the object should live just as
    // long as the write under test.
    struct rlimit antigo {};
    void (*sinal)(int) = nullptr;
    explicit DiscoCheio(rlim_t limite) {
        getrlimit(RLIMIT_FSIZE, &antigo);
        // Without this, the first write past the limit would end the test program by signal;
        // ignored, the write fails with an error that the code can report.
        sinal = signal(SIGXFSZ, SIG_IGN);
        struct rlimit curto = antigo;
        // Only the soft limit goes down. The hard one stays, which lets the destructor raise the
        // soft limit again without privileges.
        curto.rlim_cur = limite;
        setrlimit(RLIMIT_FSIZE, &curto);
    }
    ~DiscoCheio() {
        setrlimit(RLIMIT_FSIZE, &antigo);
        signal(SIGXFSZ, sinal);
    }
};

}  // namespace

TEST_F(ImpressaoAnexo, ArquivoIntermediarioMontadoInteiroEGravadoUmaVez) {
    sql("UPDATE CADCLI SET TRANSP_WEB = 'N'");
    QFile velho(staging());
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("antigo");
    velho.close();
    AnexoTeste w;
    w.show();
    QByteArray enquantoMonta;
    // Reads the disk when all the rows have been added but the frame has not yet saved them.
    w.aoEstagiar = [&] { enquantoMonta = conteudo(staging()); };
    w.combomes->setCurrentIndex(1);
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    EXPECT_EQ(enquantoMonta, "antigo") << "nothing is written while the rows are added";
    ClientDataSet xml;
    xml.LoadFromFile(staging());
    EXPECT_EQ(xml.RecordCount(), 3);
    // Temporary files begin with a dot, so the filter has to ask for hidden ones. None may be left
    // behind after the save.
    EXPECT_EQ(QDir(BuscaCaminho("D")).entryList({".QM58AX09MA*"}, QDir::Files | QDir::Hidden), QStringList{});
}

TEST_F(ImpressaoAnexo, FalhaAoGravarOArquivoIntermediarioUmaMensagemEArquivoAnteriorIntacto) {
    sql("UPDATE CADCLI SET TRANSP_WEB = 'N'");
    AnexoTeste w;
    w.show();
    // The preset ticks ckms, so the first print sets the flag and the failing one would set it too
    // if it went on to the end.
    w.PreparaExportacaoMS(1);
    {
        ui::ScriptedResponder r;
        w.BtnImprimirClick();
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    }
    // What the first print saved, kept byte for byte to compare after the failure.
    const QByteArray anterior = conteudo(staging());
    ASSERT_FALSE(anterior.isEmpty());
    flagTeste = false;

    // The second print's staging file cannot be written: the disk is full.
    std::unique_ptr<DiscoCheio> cheio;
    // The limit begins after the rows are staged, so the computation can still write its own files
    // and the first write to fail is the staging file's.
    w.aoEstagiar = [&] { cheio = std::make_unique<DiscoCheio>(rlim_t(16)); };
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    // Lifted before the checks, because the limit would also stop the test program from writing
    // its own files.
    cheio.reset();
    EXPECT_FALSE(w.UltimaImpressaoCompleta());
    ASSERT_EQ(r.caixas().size(), 1) << r.textos().join(" | ").toStdString();
    // The one message must name the file and say that it could not be written; a box that said
    // just one of these would not be enough.
    EXPECT_TRUE(r.caixas()[0].texto.contains(staging())) << r.caixas()[0].texto.toStdString();
    EXPECT_TRUE(r.caixas()[0].texto.contains("Não foi possível gravar o arquivo")) << r.caixas()[0].texto.toStdString();
    EXPECT_EQ(conteudo(staging()), anterior) << "the previous print's file stays whole";
    EXPECT_EQ(QDir(BuscaCaminho("D")).entryList({".QM58AX09MA*"}, QDir::Files | QDir::Hidden), QStringList{});
    EXPECT_FALSE(flagTeste) << "a failed print leaves the TCE-MS flag as it was";
}

TEST_F(ImpressaoAnexo, ExportacaoParaPastaInexistenteAvisaQueNadaFoiGravado) {
    QTemporaryDir pastas;
    const QString inexistente = pastas.filePath("sem pasta/publica");
    ArquivoIni(amb.pastaExe, "gorv.ini").grava("EXPORTACAO", "PUBLICA", inexistente);
    sql("UPDATE CADCLI SET TRANSP_WEB = 'N'");
    sql("INSERT INTO PARAMORC (EXPORTLRF) VALUES ('S')");
    AnexoTeste w;
    w.PreparaExportacaoMS(1);
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    ASSERT_EQ(r.caixas().size(), 1) << r.textos().join(" | ").toStdString();
    EXPECT_EQ(r.caixas()[0].titulo, "Exportação de Arquivos");
    EXPECT_EQ(r.caixas()[0].icone, ui::Icone::Aviso);
    EXPECT_EQ(r.caixas()[0].texto, ExportacaoTexto::MensagemPastaInexistente("AN09-560.TXT", inexistente));
    EXPECT_TRUE(r.caixas()[0].texto.contains("não foi gerado")) << r.caixas()[0].texto.toStdString();
    EXPECT_TRUE(r.caixas()[0].texto.contains(inexistente));
    EXPECT_FALSE(QFileInfo::exists(inexistente));
    EXPECT_TRUE(flagTeste) << "the rest of the print goes on";

    // No folder filled in, or the export switched off: nothing said.
    for (const char* pasta : {"", "   "}) {
        // An empty path and one made of blanks count alike as no folder, unlike the path above,
        // which is filled in but does not exist.
        ArquivoIni(amb.pastaExe, "gorv.ini").grava("EXPORTACAO", "PUBLICA", pasta);
        ui::ScriptedResponder vazio;
        w.BtnImprimirClick();
        EXPECT_TRUE(vazio.caixas().isEmpty()) << vazio.textos().join(" | ").toStdString();
    }
}

// Calls the writer directly, with no window or database. The failure must reach the caller as an
// exception, and the file that was there must keep its text.
TEST(ExportacaoTexto, GravacaoQueFalhaMantemOArquivoAnterior) {
    QTemporaryDir d;
    const QString arquivo = d.filePath("AN01-560.TXT");
    QFile antigo(arquivo);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("00 anterior\r\n");
    antigo.close();
    ui::ScriptedResponder r;
    {
        // The line of 200 characters cannot fit in 4 bytes. The inner block ends the limit before
        // the file is read back.
        DiscoCheio cheio(4);
        EXPECT_THROW(ExportacaoTexto::GravaArquivoTexto(d.path(), "AN01-560.TXT", {QString(200, 'x')}),
                     arquivos::ErroGravacao);
    }
    EXPECT_EQ(conteudo(arquivo), "00 anterior\r\n");
    EXPECT_TRUE(r.caixas().isEmpty()) << "no success message for a file not written";
}

// ---- the dialog: caption, centre, chValor ----------------------------------------

TEST_F(ImpressaoAnexo, JanelaDoTamanhoDoTituloCentradaENaoCresceNoBimestre6) {
    sql("INSERT INTO PARAMORC (EMPENHADOSTN) VALUES ('S')");
    AnexoTeste w(true);
    w.show();
    ASSERT_EQ(w.windowTitle(), "Anexo Teste - Portaria Nº 249 de 2010");
    EXPECT_GT(w.width(), QFontMetrics(QApplication::font()).horizontalAdvance(w.windowTitle()))
        << "the caption is not cut";
    const QRect tela = w.screen()->availableGeometry();
    // A few pixels are allowed for the rounding of the centre and for the window's frame.
    EXPECT_LE((w.geometry().center() - tela.center()).manhattanLength(), 8);
    const QSize antes = w.size();

    ASSERT_NE(w.chValor, nullptr);
    EXPECT_TRUE(w.chValor->isHidden());
    EXPECT_FALSE(w.chValor->isEnabled());
    // The index is set first because the handler reads the box's current choice; the signal below
    // then runs it.
    w.combomes->setCurrentIndex(5);
    emit w.combomes->activated(5);
    EXPECT_FALSE(w.chValor->isHidden());
    EXPECT_TRUE(w.chValor->isChecked()) << "EMPENHADOSTN is S";
    EXPECT_EQ(w.mudancas, 1) << "the window's own handler runs after the frame's";
    // Lets a layout request still in the queue run; a dialog that grew for chValor would show its
    // new size only after this.
    QApplication::processEvents();
    EXPECT_EQ(w.size(), antes) << "the dialog keeps its size and centre";
    w.combomes->setCurrentIndex(1);
    emit w.combomes->activated(1);
    EXPECT_TRUE(w.chValor->isHidden());
    // Hiding the option also clears it, so a tick given in bimester 6 does not carry over to a
    // period where the user cannot see it.
    EXPECT_FALSE(w.chValor->isChecked());

    // In a family without the option the box is not created at all, so code that uses chValor must
    // check the pointer first.
    AnexoTeste sem;
    EXPECT_EQ(sem.chValor, nullptr);
    EXPECT_EQ(sem.findChild<QCheckBox*>("chValor"), nullptr);
}
