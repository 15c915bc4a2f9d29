// The simplified-summary window end to end on a copy of the demo
// installation whose data folder holds the other annexes' files: the
// report with its seven parts and the payables' group sums, the refusal
// without annex X's education summary, the Mato Grosso do Sul file and the
// Maranhão workbook filled from the summary.
#include <QFile>
#include <gtest/gtest.h>

#include "core/rotinas/Caminhos.h"
#include "core/dados/EstadoExecucao.h"
#include "core/dados/UDmMs.h"
#include "platform/office/PastaTrabalhoXlsx.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo18/UnitRel18.h"
#include "tests/apoio/PastaTrabalhoTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/rreo/anexo18/FontesAnexo18.h"

using teste::janelas::AmbienteJanela;
using teste::janelas::textoPdf;

namespace {

// Each test gets its own environment, with the sources already written for bimester 3; a test that
// needs one missing removes it afterwards.
struct JanelaAnexo18 : ::testing::Test {
    AmbienteJanela amb;
    void SetUp() override {
        // A fatal failure here leaves SetUp before any file is written, and the test body does not
        // run.
        ASSERT_TRUE(amb.pronto());
        anexo18::gravaFontes(BuscaCaminho("D"), 3);
    }
};

}  // namespace

TEST_F(JanelaAnexo18, PrintsEveryPartOfTheSummary) {
    TForm17 w;
    w.show();
    // The summary comes in reais only, so the unit choice is closed.
    EXPECT_FALSE(w.grunid->isEnabled());
    // Positions count from 0, so 2 is the third bimester, the one the fixture's files are stamped
    // with.
    w.PreparaExportacaoMS(2);
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    // Fatal, because the PDF read below exists only after a complete print.
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    EXPECT_TRUE(DMMS->ANX18);
    EXPECT_FALSE(QFile::exists(amb.dados("ANX11_RESUMOMS.XML")));  // not a client of Mato Grosso do Sul

    // Runs of spaces and line breaks become one space, so a title broken over two lines is still
    // found.
    const QString texto = textoPdf(amb.pdf("STN_RREO_ANX173.PDF")).simplified();
    // Each text is looked for anywhere in the report, not in its part. The payables' sums over
    // both powers are 13 + 130 = 143 and 26 + 200 = 226 inscribed, 8 + 80 = 88 and 16 + 100 = 116
    // to pay.
    for (const char* t :
         {"DEMONSTRATIVO SIMPLIFICADO DO RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA", "(LRF, Artigo 48, Anexo XVIII)",
          "BALANÇO ORÇAMENTÁRIO - RECEITAS", "BALANÇO ORÇAMENTÁRIO - DESPESAS", "DESPESAS POR FUNÇÃO / SUBFUNÇÃO",
          "RECEITA CORRENTE LÍQUIDA - RCL", "RECEITAS/DESPESAS DOS REGIMES DE PREVIDÊNCIA",
          "RESULTADO NOMINAL E PRIMÁRIO", "MOVIMENTAÇÃO DOS RESTOS A PAGAR", "RESTOS A PAGAR PROCESSADOS",
          "RESTOS A PAGAR NÃO PROCESSADOS", "DESPESAS COM MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO - MDE",
          "RECEITAS DE OPERAÇÕES DE CRÉDITO E DESPESAS DE CAPITAL", "PROJEÇÃO ATUARIAL DOS REGIMES DE PREVIDÊNCIA",
          "RECEITA DA ALIENAÇÃO DE ATIVOS E APLICAÇÃO DOS RECURSOS", "DESPESAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE",
          // the figures: RCL, results, payables of both powers and their sums
          "5.003,00", "-250,00", "25,00", "PODER LEGISLATIVO", "PODER EXECUTIVO", "143,00", "226,00", "88,00", "116,00",
          "26,50", "25%"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
}

TEST_F(JanelaAnexo18, WithoutTheEducationSummaryNothingPrints) {
    QFile::remove(amb.dados("ANX10_MDE.XML"));
    // Set beforehand, so that a refused print that cleared the flag would show below.
    DMMS->ANX18 = true;
    TForm17 w;
    w.show();
    w.combomes->setCurrentIndex(2);
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    EXPECT_FALSE(w.UltimaImpressaoCompleta());
    // The whole list is compared: these two messages, in this order, and no other box.
    EXPECT_EQ(r.textos(), (QStringList{"Atenção : Calcule o Anexo 10 da Portaria " + NumPortaria + " para Esse Periodo",
                                       "Calculo cancelado"}));
    EXPECT_TRUE(DMMS->ANX18) << "the flag keeps its value";
    EXPECT_FALSE(QFile::exists(amb.pdf("STN_RREO_ANX173.PDF")));
}

TEST_F(JanelaAnexo18, MatoGrossoDoSulFileAndMaranhaoWorkbook) {
    // The client's state decides which extra output the print makes, so it is changed before the
    // window opens.
    amb.sql("UPDATE CADCLI SET EST = 'MS'");
    {
        // The block closes the first window before the state changes again for the second half.
        TForm17 w;
        w.show();
        w.combomes->setCurrentIndex(2);
        ui::ScriptedResponder r;
        w.BtnImprimirClick();
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
        // Unlike the first test, a complete print for this state leaves the flag false.
        EXPECT_FALSE(DMMS->ANX18);
        ClientDataSet ms;
        ms.LoadFromFile(amb.dados("ANX11_RESUMOMS.XML"));
        EXPECT_EQ(ms.RecordCount(), 2);
    }

    amb.sql("UPDATE CADCLI SET EST = 'MA'");
    teste::janelas::ListaRREO lista(amb.livroTCE({"Anexo XVIII - Simplificado"}));
    TForm17 w;
    w.show();
    w.combomes->setCurrentIndex(2);
    ui::ScriptedResponder r;
    // The answer has to be queued before the click, which asks its question while it runs.
    r.responde(ui::Botao::Sim);
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    // The path of the filled workbook is taken from the request to open it; exactly one is
    // expected.
    const auto abertos = r.caixas(ui::TipoCaixa::AbrirExterno);
    ASSERT_EQ(abertos.size(), 1) << r.textos().join(" | ").toStdString();
    office::PastaTrabalhoLida copia;
    ASSERT_TRUE(copia.abre(abertos[0].valor));
    ASSERT_TRUE(copia.selecionaPlanilha("Anexo XVIII - Simplificado"));
    EXPECT_EQ(copia.celula("A4").toString(), amb.cliente());
    EXPECT_EQ(copia.celula("E10").toString(), "R$ 1,00");
    EXPECT_EQ(copia.celula("A90").toString(), "FONTE: " + amb.cliente());
    // In this upper part the sheet row is the summary line plus 3; for the projection and health
    // further down it is plus 6.
    EXPECT_NEAR(copia.celula("D15").toDouble(), 450.44, 1e-6);  // receipts, line 12
    EXPECT_NEAR(copia.celula("B15").toDouble(), 150.33, 1e-6);
    EXPECT_NEAR(copia.celula("D29").toDouble(), 5003, 1e-6);   // RCL, line 26
    EXPECT_NEAR(copia.celula("B45").toDouble(), -1000, 1e-6);  // nominal target, line 42
    // -250 of -1000, in percent.
    EXPECT_NEAR(copia.celula("D45").toDouble(), 25, 1e-6);
    // The executive's 30 from earlier years plus 100 from the previous one.
    EXPECT_NEAR(copia.celula("B51").toDouble(), 130, 1e-6);   // the last power's processed payables inscribed
    // The balance to pay: 0 + 200 - 20 - 80.
    EXPECT_NEAR(copia.celula("E56").toDouble(), 100, 1e-6);   // and unprocessed
    // Receipts of 2012: 1000 + 2012 - 2011.
    EXPECT_NEAR(copia.celula("B76").toDouble(), 1001, 1e-6);  // projection, line 70
    EXPECT_NEAR(copia.celula("B64").toDouble(), 800, 1e-6);   // MDE, SEQ 1
    EXPECT_EQ(copia.celula("C64").toString(), "25%");
    EXPECT_NEAR(copia.celula("B68").toDouble(), 700, 1e-6);  // annex XI revenue line
    // The balance of the capital expense row in annex XI's second file.
    EXPECT_NEAR(copia.celula("D69").toDouble(), 350, 1e-6);
    // 280 settled plus 20 unprocessed; the 15 beside it is 300 / 2000 in percent.
    EXPECT_NEAR(copia.celula("B86").toDouble(), 300, 1e-6);  // health, line 80
    EXPECT_NEAR(copia.celula("C86").toDouble(), 15, 1e-6);
}
