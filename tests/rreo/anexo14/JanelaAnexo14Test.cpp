// The asset-sale window end to end on a copy of the demo installation: the
// single yearly period, the table of the whole year against the builder, the
// report's block heads in the PDF, the staging file and sheet, the text file
// byte for byte, the TCE-MS data file and flag, and the unit R$ 1000.
#include <QFile>
#include <gtest/gtest.h>

#include "core/dados/EstadoExecucao.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "core/dados/UDmMs.h"
#include "platform/dataset/FieldValues.h"
#include "platform/db/Auxiliares.h"
#include "platform/office/PastaTrabalhoXlsx.h"
#include "platform/report/ReportModel.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo14/UnitRel14.h"
#include "rreo/anexo14/uRREO_ANX14_REC_DES.h"
#include "tests/apoio/PastaTrabalhoTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"

using namespace Qt::StringLiterals;
using teste::janelas::AmbienteJanela;
using teste::janelas::textoPdf;

namespace {

double celula(ClientDataSet& cds, int ordem, const char* campo) {
    EXPECT_TRUE(cds.Locate("ORDEM", ordem)) << ordem;
    return cds.FieldByName(campo).AsFloat();
}

struct JanelaAnexo14 : ::testing::Test {
    AmbienteJanela amb;
    void SetUp() override { ASSERT_TRUE(amb.pronto()); }
};

// The year's receipts of the sheets whose code starts with `codigo`, by a
// statement of its own.
double recebido(AmbienteJanela& amb, const char* codigo) {
    return db::valorUnico(amb.modulo->Conexao,
                          u"SELECT COALESCE(SUM(T.VAREC), 0) FROM RECEIT T JOIN RECDIS S ON S.FICHA = T.FICHA "
                          u"WHERE S.CODRE STARTING WITH ? AND T.DTLAN <= '2012-12-31'"_s,
                          {QLatin1String(codigo)})
        .toDouble();
}

// The year's payments from the asset-sale accounts ("AA") of the
// commitments whose category starts with `categoria` (`previdencia`: only
// the pension fund's records), by a statement of its own.
double pagoComAlienacao(AmbienteJanela& amb, const char* categoria, bool previdencia = false) {
    return db::valorUnico(
               amb.modulo->Conexao,
               u"SELECT COALESCE(SUM(R.VALOR), 0) FROM RATEIO_PAGAMENTO R JOIN DESPES E ON E.PKEMP = R.PKEMP "
               u"JOIN DESDIS D ON D.FICHA = E.FICHA WHERE R.DTLAN BETWEEN '2012-01-01' AND '2012-12-31' "
               u"AND E.CATEC STARTING WITH ? "_s +
                   (previdencia ? u"AND D.TIPO = 'PR' "_s : QString()) +
                   u"AND EXISTS (SELECT 1 FROM CHEQORD C JOIN DESCON K ON K.CONTA = C.CONTA "
                   u"WHERE C.ORDPG = R.ORDPG AND K.TIPO = 'AA')"_s,
               {QLatin1String(categoria)})
        .toDouble();
}

}  // namespace

TEST_F(JanelaAnexo14, OnePeriodTheWholeYear) {
    TForm14 w;
    w.show();
    ASSERT_EQ(w.combomes->count(), 1);
    EXPECT_EQ(w.combomes->itemText(0), "1 - Janeiro - Dezembro");
    EXPECT_EQ(w.combomes->currentIndex(), -1);
    EXPECT_FALSE(w.ckms->isVisible());

    // Nothing chosen: the message and no computation.
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    EXPECT_FALSE(w.UltimaImpressaoCompleta());
    EXPECT_EQ(r.textos(), QStringList{"Especifique o Bimestre!"});
    EXPECT_FALSE(w.cdsAnx14.Active());
}

TEST_F(JanelaAnexo14, PrintTableReportStagingTextAndMs) {
    amb.sql("UPDATE PARAMORC SET EXPORTLRF = 'S'");
    TForm14 w;
    w.show();
    w.PreparaExportacaoMS(0);  // the TCE-MS screen's preset
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    EXPECT_TRUE(DMMS->ANX14);
    // The whole year, as the report prints its period.
    EXPECT_EQ(w.relatorio().label(w.familia().rotulos.periodo.value(0)).caption, u"2012 -  Janeiro - Dezembro"_s);

    // The window's table is the builder's for the whole year; the TCE-MS
    // file holds all of it.
    ClientDataSet esperado, ms;
    TRREO_ANX14_REC_DES::GeraQuadro(esperado, {QDate(2012, 1, 1), QDate(2012, 12, 31), 1, &amb.modulo->Conexao});
    ms.LoadFromFile(amb.dados("ANX14_RREO.XML"));
    EXPECT_EQ(ms.RecordCount(), 14);
    for (int o = 1; o <= 14; ++o)
        for (const QString& c : uRREO_ANX14_REC_DES::ColunasValor())
            EXPECT_DOUBLE_EQ(celula(ms, o, c.toLatin1()), celula(esperado, o, c.toLatin1())) << o << c.toStdString();
    // The demo sells assets and pays investments from the proceeds.
    EXPECT_GT(celula(ms, 1, "ACUMULADA"), 0);
    EXPECT_GT(celula(ms, 8, "ACUMULADA"), 0);
    EXPECT_NEAR(celula(ms, 14, "SALDO"), celula(ms, 1, "ACUMULADA") - celula(ms, 6, "ACUMULADA"), 0.005);

    // The staging file: one row per table row, LINHA from LINHAMA.
    ClientDataSet est;
    est.LoadFromFile(amb.dados("QM58AX14MA.XML"));
    EXPECT_EQ(est.RecordCount(), 14);
    ASSERT_TRUE(est.Locate("LINHA", 12));
    EXPECT_DOUBLE_EQ(est.FieldByName("B").AsFloat(), celula(ms, 3, "PREV_ATUAL"));
    EXPECT_DOUBLE_EQ(est.FieldByName("C").AsFloat(), celula(ms, 3, "ACUMULADA"));
    EXPECT_DOUBLE_EQ(est.FieldByName("E").AsFloat(), celula(ms, 3, "SALDO"));
    EXPECT_TRUE(est.FieldByName("D").IsNull());

    // The report: each block under its own heads (pdftotext joins the
    // double blanks of the title and the period).
    const QString texto = textoPdf(amb.pdf("STN_RREO_ANX141.PDF"));
    for (const char* t : {"DEMONSTRATIVO DA  RECEITA DE ALIENAÇÃO DE ATIVOS", "2012 -  Janeiro - Dezembro",
                          "(LRF, Art. 53, §1º, Inciso III, Anexo XIV)", "RECEITAS", "PREVISÃO", "A REALIZAR", "(a-b)",
                          "DOTAÇÃO", "A LIQUIDAR", "(c-d)", "EXERCÍCIO", "(f)=(b-d)", "(e+f)",
                          "SALDO FINANCEIRO A APLICAR", "Alienação de Bens Móveis", "Regime Próprio dos Servidores"})
        EXPECT_TRUE(texto.simplified().contains(QString::fromUtf8(t).simplified())) << t << "\n"
                                                                                    << texto.left(3000).toStdString();

    // The text file: Rec 53, Des 85, Con 54 characters, byte for byte.
    amb.confereTexto("AN14-560.TXT", "AN14-560.TXT", QDate(2012, 12, 31), {53, 85, 54});

    // Each line against plain sums, in reais: the revenue lines' forecast
    // and receipts; the expense lines' payments from the proceeds, as the
    // first amount, no change, and twice as realised.
    auto previsto = [&](const char* codigo) {
        return db::valorUnico(amb.modulo->Conexao,
                              u"SELECT COALESCE(SUM(TOTOR), 0) FROM RECDIS WHERE CODRE STARTING WITH ?"_s,
                              {QLatin1String(codigo)})
            .toDouble();
    };
    auto receita = [&](const char* codigo) {
        return FormataValorSinal(previsto(codigo)) + FormataValorSinal(recebido(amb, codigo));
    };
    auto aplicacao = [](double pago) {
        return FormataValorSinal(pago) + FormataValorSinal(0) + FormataValorSinal(pago) + FormataValorSinal(pago);
    };
    const QStringList esperadas{
        u"14RecAl-Moveis 201212"_s + receita("221"),
        u"14RecAl-Imoveis201212"_s + receita("222"),
        u"14DesInvestimen201212"_s + aplicacao(pagoComAlienacao(amb, "4.4")),
        u"14DesInversoesF201212"_s + aplicacao(pagoComAlienacao(amb, "4.5")),
        u"14DesAmortizaca201212"_s + aplicacao(pagoComAlienacao(amb, "4.6")),
        u"14DesCorrenRPPS201212"_s + aplicacao(pagoComAlienacao(amb, "3", true)),
        u"14ConExe-Anteri201212 "_s + FormataValorSinal(0) + FormataValorSinal(0),
    };
    QFile f(arquivos::localiza(amb.demo.exporta, u"AN14-560.TXT"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(f.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts).mid(1).join(u'\n').toStdString(),
              esperadas.join(u'\n').toStdString());
}

// Each row the demo fills against a statement of its own over the receipts
// and the payments (the text file prints these amounts): receipts of the
// asset-sale sheets up to the year's end; payments of the year from the
// asset-sale accounts ("AA"), by the commitment's category, the pension
// row only on the fund's records.
TEST_F(JanelaAnexo14, DemoRowsAgreeWithTheirOwnStatements) {
    ClientDataSet reais;
    TRREO_ANX14_REC_DES::GeraQuadro(reais, {QDate(2012, 1, 1), QDate(2012, 12, 31), 1, &amb.modulo->Conexao});
    const struct {
        int ordem;
        double esperado;
    } casos[] = {
        {3, recebido(amb, "221")},         {4, recebido(amb, "222")},          {8, pagoComAlienacao(amb, "4.4")},
        {9, pagoComAlienacao(amb, "4.5")}, {10, pagoComAlienacao(amb, "4.6")}, {12, pagoComAlienacao(amb, "3", true)},
    };
    int preenchidas = 0;
    for (const auto& c : casos) {
        EXPECT_NEAR(celula(reais, c.ordem, "ACUMULADA"), c.esperado, 0.005) << c.ordem;
        if (c.esperado != 0) ++preenchidas;
    }
    EXPECT_GE(preenchidas, 4);
}

TEST_F(JanelaAnexo14, ThousandsInTheReportSheetAndText) {
    amb.sql("UPDATE PARAMORC SET EXPORTLRF = 'S'");
    const QString livro = amb.livroTCE({"Anexo XIV - Alienação"});
    teste::janelas::ListaRREO lista(livro);
    amb.sql("UPDATE CADCLI SET EST = 'MA'");
    TForm14 w;
    w.show();
    w.grunid->setItemIndex(1);
    ui::ScriptedResponder r;
    r.responde(ui::Botao::Sim);  // fill the workbook
    w.combomes->setCurrentIndex(0);
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();
    EXPECT_FALSE(DMMS->ANX14);
    EXPECT_FALSE(QFile::exists(amb.dados("ANX14_RREO.XML")));

    // The workbook copy: the fixed cells and each row two below its line.
    const auto abertos = r.caixas(ui::TipoCaixa::AbrirExterno);
    ASSERT_EQ(abertos.size(), 1) << r.textos().join(" | ").toStdString();
    office::PastaTrabalhoLida copia;
    ASSERT_TRUE(copia.abre(abertos[0].valor));
    ASSERT_TRUE(copia.selecionaPlanilha("Anexo XIV - Alienação"));
    EXPECT_EQ(copia.celula("A4").toString(), amb.cliente());
    EXPECT_EQ(copia.celula("A8").toString(), "2012 -  Janeiro - Dezembro");
    EXPECT_EQ(copia.celula("E10").toString(), "R$ 1.000,00");
    EXPECT_EQ(copia.celula("A34").toString(), "FONTE: " + amb.cliente());
    // The workbook takes the amounts as the staging file's currency fields
    // hold them: four decimals of a thousand.
    using field_values::roundCurrency;
    EXPECT_NEAR(copia.celula("C13").toDouble(), roundCurrency(celula(w.cdsAnx14, 1, "ACUMULADA")), 1e-6);  // row 1, line 11
    EXPECT_NEAR(copia.celula("B24").toDouble(), roundCurrency(celula(w.cdsAnx14, 8, "PREV_ATUAL")), 1e-6);  // row 8, line 22
    EXPECT_NEAR(copia.celula("E33").toDouble(), roundCurrency(celula(w.cdsAnx14, 14, "SALDO")), 1e-6);  // row 14, line 31

    ClientDataSet reais;
    TRREO_ANX14_REC_DES::GeraQuadro(reais, {QDate(2012, 1, 1), QDate(2012, 12, 31), 1, &amb.modulo->Conexao});
    w.cdsAnx14.SetFiltered(false);
    // Each row read from the books is its reais / 1000, the cent of reais
    // kept, and so are the subtotals: only the printed text rounds.
    for (int o : {1, 3, 4, 6, 7, 8, 9, 10, 12, 13})
        EXPECT_NEAR(celula(w.cdsAnx14, o, "ACUMULADA"), celula(reais, o, "ACUMULADA") / 1000, 1e-9) << o;
    auto soma = [&](std::initializer_list<int> linhas) {
        double total = 0;
        for (int o : linhas) total += celula(w.cdsAnx14, o, "ACUMULADA");
        return total;
    };
    EXPECT_NEAR(celula(w.cdsAnx14, 1, "ACUMULADA"), soma({3, 4}), 1e-6);
    EXPECT_NEAR(celula(w.cdsAnx14, 7, "ACUMULADA"), soma({8, 9, 10}), 1e-6);
    for (int o : {6, 13}) EXPECT_NEAR(celula(w.cdsAnx14, o, "ACUMULADA"), soma({8, 9, 10, 12}), 1e-6) << o;
    const QString texto = textoPdf(amb.pdf("STN_RREO_ANX141.PDF"));
    EXPECT_TRUE(texto.contains("R$ Milhares"));

    // The text file keeps the printed unit's values.
    QFile f(amb.demo.exporta + "AN14-560.TXT");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString arquivo = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(arquivo.contains("14RecAl-Imoveis201212")) << arquivo.toStdString();
    EXPECT_TRUE(arquivo.contains("14ConExe-Anteri201212 ")) << arquivo.toStdString();
}

// The court's workbook in the old Excel format (.xls): LibreOffice converts
// it on its way in and the copy is filled as an .xlsx would be.
TEST_F(JanelaAnexo14, PlanilhaXlsDoTceMaConvertidaEPreenchida) {
    if (office::conversorXls().isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed; scripts/setup installs libreoffice-calc-nogui";
    const QString livro = amb.livroTCEXls({"Anexo I - BO", "Anexo XIV - Alienação"});
    ASSERT_FALSE(livro.isEmpty());
    teste::janelas::ListaRREO lista(livro);
    amb.sql("UPDATE CADCLI SET EST = 'MA'");
    TForm14 w;
    w.show();
    ui::ScriptedResponder r;
    r.responde(ui::Botao::Sim);  // fill the workbook
    w.combomes->setCurrentIndex(0);
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(" | ").toStdString();

    const auto abertos = r.caixas(ui::TipoCaixa::AbrirExterno);
    ASSERT_EQ(abertos.size(), 1) << r.textos().join(" | ").toStdString();
    EXPECT_TRUE(abertos[0].valor.endsWith(".xlsx")) << abertos[0].valor.toStdString();
    office::PastaTrabalhoLida copia;
    ASSERT_TRUE(copia.abre(abertos[0].valor));
    ASSERT_TRUE(copia.selecionaPlanilha("Anexo XIV - Alienação"));
    EXPECT_EQ(copia.celula("A4").toString(), amb.cliente());
    EXPECT_EQ(copia.celula("E10").toString(), "R$ 1,00");
    EXPECT_NEAR(copia.celula("C13").toDouble(), celula(w.cdsAnx14, 1, "ACUMULADA"), 1e-6);
    EXPECT_NEAR(copia.celula("B24").toDouble(), celula(w.cdsAnx14, 8, "PREV_ATUAL"), 1e-6);
    EXPECT_NEAR(copia.celula("E33").toDouble(), celula(w.cdsAnx14, 14, "SALDO"), 1e-6);
    EXPECT_TRUE(QFile::exists(livro)) << "the court's own file stays";
}
