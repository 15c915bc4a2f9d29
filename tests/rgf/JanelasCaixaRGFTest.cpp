// The year-end RGF annex windows on a copy of the demo installation: annex V
// consolidated and by entity (the table against plain statements, the PDF,
// the annex data file, the text file against its golden copy), in thousands.
#include <QFile>
#include <gtest/gtest.h>

#include "core/EstadoExecucao.h"
#include "core/UDmMs.h"
#include "platform/ui/Mensagens.h"
#include "rgf/Unit559Rel05.h"
#include "tests/ImprimeQString.h"
#include "tests/comum/JanelasDemo.h"

using namespace Qt::StringLiterals;
using teste::janelas::AmbienteJanela;
using teste::janelas::textoPdf;

namespace {

// The amounts are summed as stored, in whatever unit the dataset holds, and vazias counts the rows
// whose three amounts are exactly zero.
struct Somas {
    double caixa = 0, obrigacoes = 0, liquido = 0;
    int linhas = 0, vazias = 0;
};

// `tolerancia`: in thousands each amount is rounded on its own.
Somas soma(ClientDataSet& cds, const QString& blocos = {}, double tolerancia = 0.005) {
    Somas s;
    // A filter left on the dataset would hide rows from the totals, so it goes off first; it stays
    // off, and the cursor ends past the last row.
    cds.SetFiltered(false);
    for (cds.First(); !cds.Eof(); cds.Next()) {
        // The test is a substring search: "AB" takes the rows of block A and of block B, and an
        // empty blocos takes every row.
        if (!blocos.isEmpty() && !blocos.contains(cds.FieldByName(u"VINCULADO"_s).AsString())) continue;
        const double c = cds.FieldByName(u"CAIXA"_s).AsFloat(), o = cds.FieldByName(u"OBRIGACOES"_s).AsFloat(),
                     l = cds.FieldByName(u"LIQUIDO"_s).AsFloat();
        // A failed row is reported by name and still added, so one bad line does not hide the
        // others.
        EXPECT_NEAR(l, c - o, tolerancia) << cds.FieldByName(u"VINCODIGONOME"_s).AsString().toStdString();
        s.caixa += c;
        s.obrigacoes += o;
        s.liquido += l;
        ++s.linhas;
        if (c == 0 && o == 0 && l == 0) ++s.vazias;
    }
    return s;
}

struct JanelasCaixaRGF : ::testing::Test {
    AmbienteJanela amb;
    void SetUp() override {
        // A fatal failure here keeps the test body from running without its demo installation.
        ASSERT_TRUE(amb.pronto());
        // These are globals that outlive a test, so each one starts from the same values; the
        // flags must be false for the thousands test to prove that the print raised
        // SIGAP_RGF_ANX5.
        MODO_SIGAP = false;
        SIGAP_RGF_ANX5 = SIGAP_RGF_ANX6 = false;
        UsaAudesp = u"N"_s;
        NumPortaria = u"249"_s;
    }
    void TearDown() override {
        // Runs after a failed assertion too, so the mode one test turns on does not reach the
        // next.
        MODO_SIGAP = false;
        EntidadeCamara.clear();
    }
    // Credits minus debits of the cash book through each account's entity; with semCamara the
    // accounts of entities of TIPO 2, the chamber, are left out.
    double caixaPorConsulta(bool semCamara) {
        return amb
            .valor(
                u"SELECT SUM(O.CREDI) - SUM(O.DEBIT) FROM ORDCAI O INNER JOIN DESCON D ON D.CONTA = O.CONTA "_s +
                (semCamara ? u"WHERE D.EMPRESA NOT IN (SELECT EMPRESA FROM TABEMPRESA WHERE TIPO = 2)"_s : QString()))
            .toDouble();
    }
};

}  // namespace

TEST_F(JanelasCaixaRGF, Anexo5ConsolidadoEPorEntidade) {
    amb.sql(u"UPDATE PARAMORC SET EXPORTLRF = 'S'"_s);
    TFGF_Anx05 w;
    w.show();
    EXPECT_TRUE(w.PnConsolida->isVisibleTo(&w)) << "the executive chooses first";
    EXPECT_FALSE(w.BtnImprimir->isEnabled());
    // The obligations file is there as soon as the window is shown, before any choice or print.
    EXPECT_TRUE(QFile::exists(amb.dados(u"ANX5_RGF_OBRIGACOES.XML"_s)));

    ui::ScriptedResponder r;
    w.btnConsolidadoClick();
    EXPECT_TRUE(w.BtnImprimir->isEnabled());
    EXPECT_TRUE(w.Memo1->toPlainText().contains(u"Quando Consolidado"_s));
    w.BtnImprimirClick();
    // Fatal, because everything below reads what a completed print left behind.
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    const Somas consolidado = soma(w.cdsAnexoV);
    // Every bank account's balance, by a plain query over the cash book.
    EXPECT_NEAR(consolidado.caixa, amb.valor(u"SELECT SUM(CREDI) - SUM(DEBIT) FROM ORDCAI"_s).toDouble(), 0.005);
    // The same total through the join with the accounts: if it dropped or repeated postings, this
    // would differ from the plain sum, and the by-entity check below could not rely on it.
    EXPECT_NEAR(consolidado.caixa, caixaPorConsulta(false), 0.005);
    EXPECT_GT(consolidado.obrigacoes, 0);
    EXPECT_LT(consolidado.vazias, consolidado.linhas);
    for (const QString b : {u"A"_s, u"B"_s, u"C"_s}) EXPECT_GT(soma(w.cdsAnexoV, b).linhas, 0) << b.toStdString();

    const QString pdf = textoPdf(amb.pdf(u"STN_RGF_ANX05.PDF"_s));
    for (const char16_t* texto :
         {u"DEMONSTRATIVO CONSOLIDADO DA DISPONIBILIDADE DE CAIXA", u"RECURSOS VINCULADOS",
          u"TOTAL DOS RECURSOS VINCULADOS (I)", u"RECURSOS NÃO VINCULADOS", u"TOTAL DOS RECURSOS NÃO VINCULADOS (II)",
          u"TOTAL (III) = (I+II)", u"REGIME PRÓPRIO DE PREVIDÊNCIA DOS SERVIDORES",
          u"Referência: JANEIRO a DEZEMBRO /2012", u"DESTINAÇÃO DE RECURSOS", u"(c) = (a-b)"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf16(texto))) << QString::fromUtf16(texto).toStdString() << "\n"
                                                             << pdf.toStdString();
    // Total (III) adds only blocks A and B, so block C stays out of the amount looked for in the
    // PDF, written the Brazilian way: 1234567.8 is 1.234.567,80.
    const Somas ab = soma(w.cdsAnexoV, u"AB"_s);
    EXPECT_TRUE(pdf.contains(u"TOTAL (III) = (I+II)"_s));
    EXPECT_TRUE(pdf.contains(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(ab.caixa, 'f', 2)))
        << ab.caixa << "\n"
        << pdf.toStdString();
    amb.confereTexto(u"AN05-559.TXT"_s, "AN05-559.TXT", QDate(2012, 12, 31), {163}, true);

    // By entity: none of the chamber's accounts, commitments or postings.
    w.btnPoderClick();
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    const Somas entidade = soma(w.cdsAnexoV);
    EXPECT_NEAR(entidade.caixa, caixaPorConsulta(true), 0.005);
    EXPECT_LT(entidade.caixa, consolidado.caixa) << "the chamber's own accounts";
    // The consolidated title has a word in the middle of this one and does not contain it, so a
    // match shows that the second print replaced the PDF.
    EXPECT_TRUE(textoPdf(amb.pdf(u"STN_RGF_ANX05.PDF"_s)).contains(u"DEMONSTRATIVO DA DISPONIBILIDADE DE CAIXA"_s));
    // Stays false because this window was not prepared with PreparaExportacaoMS; the next test
    // expects the opposite.
    EXPECT_FALSE(DMMS->RGF_ANX5);
}

TEST_F(JanelasCaixaRGF, Anexo5EmMilharesNoModoDoTribunal) {
    TFGF_Anx05 w;
    w.show();
    w.PreparaExportacaoMS(0);
    MODO_SIGAP = true;
    w.btnConsolidadoClick();
    // Item 1 of the unit choice is thousands.
    w.grunid->setItemIndex(1);
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_TRUE(DMMS->RGF_ANX5);
    EXPECT_TRUE(SIGAP_RGF_ANX5);
    // The data file keeps reais and carries the power; the print is in thousands.
    ClientDataSet f;
    f.LoadFromFile(amb.dados(u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s));
    // The default tolerance holds here because the file's amounts are in reais.
    const Somas arquivo = soma(f);
    EXPECT_NEAR(arquivo.caixa, amb.valor(u"SELECT SUM(CREDI) - SUM(DEBIT) FROM ORDCAI"_s).toDouble(), 0.005);
    QSet<QString> poderes;
    for (f.First(); !f.Eof(); f.Next()) poderes << f.FieldByName(u"PODER"_s).AsString();
    // Set equality works both ways: each of the three powers appears and no other code does.
    EXPECT_EQ(poderes, (QSet<QString>{u"E"_s, u"L"_s, u"P"_s}));
    // With each amount rounded to cents on its own, a row can be one cent off: 1.006 - 0.004 =
    // 1.002 prints as 1.01, 0.00 and 1.00. The extra 0.0001 absorbs floating-point error.
    const Somas impresso = soma(w.cdsAnexoV, {}, 0.0101);
    // Each row may be off by half a cent, so the allowance grows with the rows: 40 rows allow
    // 0.20.
    EXPECT_NEAR(impresso.caixa, arquivo.caixa / 1000, impresso.linhas * 0.005);
    const QString pdf = textoPdf(amb.pdf(u"STN_RGF_ANX05.PDF"_s));
    EXPECT_TRUE(pdf.contains(u"R$ Milhares"_s)) << pdf.toStdString();
}
