// RGF annex II printed end to end through its window on a copy of the demo
// installation with an RCL store of the year: the RCL, ratio and limit rows,
// the summary rows, the pension table's period columns, the PDF, the text
// export against its golden file, the files of both audit courts' exports,
// the refusals (no RCL, a link that is not digits), and the cross-annex
// identities on the demo's figures.
#include <QLocale>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "core/dados/EstadoExecucao.h"
#include "core/dados/UDmMs.h"
#include "core/anexo/Dinheiro.h"
#include "platform/office/PastaTrabalhoXlsx.h"
#include "platform/report/DisplayFormat.h"
#include "platform/ui/Mensagens.h"
#include "rgf/anexo02/Unit559Rel02.h"
#include "rgf/anexo02/uRGF_ANX2_PR.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/PastaTrabalhoTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/comum/MeioMilhar.h"
#include "tests/comum/TextoExportado.h"

using namespace Qt::StringLiterals;
using teste::janelas::AmbienteJanela;
using teste::janelas::escolhePeriodoRGF;
using teste::janelas::gravaLojaRCL;
using teste::janelas::resumoRGF;
using teste::janelas::textoPdf;

namespace {

const double kSaldoAnterior = 90000000.0;

const std::array<std::optional<double>, 6> kRCL{95000000.0,  100000000.0, 110000000.0,
                                                120000000.0, 125000000.0, 130000000.0};

double valor(ClientDataSet& cds, int ordem, const QString& campo, const QString& chave = u"ORDEM"_s) {
    cds.SetFiltered(false);
    if (!cds.Locate(chave, ordem)) return -999999;
    return cds.FieldByName(campo).AsFloat();
}

const QStringList kCols{u"EXER_ANT"_s, u"QUADR1"_s, u"QUADR2"_s, u"QUADR3"_s};

// How a line of "AN02-559.TXT" is summed. The consolidated debt's lines
// take the ledger of every entity but the pension fund's, the pension
// lines that of the pension fund (no pension link is typed). Each balance
// follows its account's nature (credits less debits for a credit account).
struct ContasAnexo2 {
    const char* codigo;
    bool previdencia = false;
    QStringList contas = {}, exceto = {};  // prefixes; no account: always zero
    // Accounts an entity registers as bank accounts of no kind (DESCON.TIPO
    // empty) left out.
    bool semContasBancarias = false;
    // Court orders: 1 only those before 05/05/2000 ("<2000" in the
    // description), -1 only the later ones, 0 any.
    int precatorios = 0;
    // The processed payables: 321101 for a period that ends in December,
    // else all of 3211 (pension: 321101 without the postings of kinds 35 and
    // 36).
    bool restos = false;
    // The pension fund's cash, from the cash book (bank accounts 311, 312).
    bool caixa = false;
};
const ContasAnexo2 kContasAnexo2[] = {
    {.codigo = "DIVCONSOLI",
     .contas = {u"3411"_s, u"3412"_s, u"3421"_s, u"3422"_s, u"3424"_s},
     .semContasBancarias = true,
     .precatorios = -1},
    {.codigo = "DIVMOBILIA", .contas = {u"3412"_s}, .semContasBancarias = true},
    {.codigo = "DIVCONTRAT", .contas = {u"3411"_s, u"3421"_s, u"3422"_s}, .semContasBancarias = true},
    {.codigo = "PRECATPOST", .contas = {u"3424"_s}, .semContasBancarias = true, .precatorios = -1},
    {.codigo = "OUTRASDVI"},
    {.codigo = "ATIVODISPO", .contas = {u"311"_s, u"312"_s}},
    {.codigo = "HAVERFINAN", .contas = {u"313"_s, u"3322"_s, u"3323"_s}},
    {.codigo = "RESTPSPGAR", .semContasBancarias = true, .restos = true},
    {.codigo = "DIVCONTPPP"},
    {.codigo = "FEDERAIS"},
    {.codigo = "INSS", .contas = {u"342101"_s}, .semContasBancarias = true},
    {.codigo = "D+ SOCIAIS", .contas = {u"3421"_s}, .exceto = {u"342101"_s, u"342102"_s}, .semContasBancarias = true},
    {.codigo = "FGTS", .contas = {u"342102"_s}, .semContasBancarias = true},
    {.codigo = "PRECATANTE", .contas = {u"3424"_s}, .semContasBancarias = true, .precatorios = 1},
    {.codigo = "OUTOBRIGAC"},
    {.codigo = "PASSATUAPS", .previdencia = true, .contas = {u"343"_s}},
    {.codigo = "DEMDIVIDPS", .previdencia = true, .contas = {u"341"_s, u"342"_s}},
    {.codigo = "ATVDISPOPS", .previdencia = true, .caixa = true},
    {.codigo = "INVESTIMPS", .previdencia = true},
    {.codigo = "HAVFINANPS", .previdencia = true, .contas = {u"313"_s, u"3322"_s, u"3323"_s}},
    {.codigo = "RESTOANOPS", .previdencia = true, .restos = true},
};

// The balance of line `c` at `ate` (cumulative from 1 January, the opening
// postings included), or with `abertura` the year's opening postings only
// (the cash book's postings of 1 January); `fimPeriodo` is the end of the
// period the print's account choice follows.
double saldoAnexo2(AmbienteJanela& amb, const ContasAnexo2& c, const QDate& ate, bool abertura,
                   const QDate& fimPeriodo) {
    const QDate janeiro(ate.year(), 1, 1);
    if (c.caixa)
        return db::valorUnico(amb.modulo->Conexao,
                              u"SELECT COALESCE(SUM(COALESCE(G.CREDI, 0) - COALESCE(G.DEBIT, 0)), 0) FROM ORDCAI G "
                              u"JOIN DESCON B ON B.CONTA = G.CONTA JOIN TABEMPRESA T ON T.EMPRESA = B.EMPRESA "
                              u"WHERE T.TIPO = 8 AND (B.BALCO STARTING WITH '311' OR B.BALCO STARTING WITH '312') "
                              u"AND G.DTLAN BETWEEN ? AND ?"_s,
                              {janeiro, abertura ? janeiro : ate})
            .toDouble();
    QStringList contas = c.contas;
    QString sql =
        u"SELECT COALESCE(SUM(CASE WHEN P.D_C = 'C' THEN COALESCE(C.CREDI, 0) - COALESCE(C.DEBIT, 0) "
        u"ELSE COALESCE(C.DEBIT, 0) - COALESCE(C.CREDI, 0) END), 0) FROM CONDIA C JOIN CONPLA P ON P.BALCO = C.BALCO "
        u"LEFT JOIN TABEMPRESA T ON T.EMPRESA = C.EMPRESA WHERE "_s +
        (c.previdencia ? u"T.TIPO = 8"_s : u"(T.TIPO IS NULL OR T.TIPO <> 8)"_s) +
        (abertura ? u" AND C.IE IN (1, 2, 3)"_s : u" AND C.DATAE BETWEEN ? AND ?"_s);
    QVariantList p;
    if (!abertura) p << janeiro << ate;
    if (c.restos) {
        // A 31 December (the opening's included) reads the year's
        // inscription, any other date all of 3211, whatever period printed.
        contas = {c.previdencia || abertura || ate.month() == 12 ? u"321101"_s : u"3211"_s};
        if (c.previdencia && ate.month() != 12 && !abertura) sql += u" AND C.IE NOT IN (35, 36)"_s;
    }
    sql += u" AND (1 = 0"_s;
    for (const QString& k : contas) {
        sql += u" OR C.BALCO STARTING WITH ?"_s;
        p << k;
    }
    sql += u")"_s;
    for (const QString& k : c.exceto) {
        sql += u" AND NOT C.BALCO STARTING WITH ?"_s;
        p << k;
    }
    if (c.semContasBancarias)
        sql +=
            u" AND NOT EXISTS (SELECT 1 FROM DESCON B WHERE B.EMPRESA = C.EMPRESA AND B.BALCO = C.BALCO "
            u"AND B.TIPO = '')"_s;
    if (c.precatorios != 0)
        sql += (c.precatorios > 0 ? u" AND "_s : u" AND NOT "_s) + u"COALESCE(C.DISCRI, '') LIKE '%<2000%'"_s;
    return db::valorUnico(amb.modulo->Conexao, sql, p).toDouble();
}

// Each line of the four-month period's text file against plain sums over
// the ledger and the cash book: the opening balance (0 for a period that
// starts in January), 0, the sum of the balances at the ends of the
// four-month periods up to the chosen one (of all three for the pension
// lines), 0.
void confereContasAnexo2(AmbienteJanela& amb, const QDate& inicio, const QDate& fim) {
    const QMap<QString, QString> linhas = teste::texto::linhasPorCodigo(amb, u"AN02-559.TXT"_s);
    for (const ContasAnexo2& c : kContasAnexo2) {
        SCOPED_TRACE(c.codigo);
        const QString linha = linhas.value(QString::fromLatin1(c.codigo));
        ASSERT_FALSE(linha.isEmpty());
        double anterior = 0, periodos = 0;
        if (!c.contas.isEmpty() || c.restos || c.caixa) {
            if (inicio.month() != 1) anterior = saldoAnexo2(amb, c, fim, true, fim);
            for (int mes = 4; mes <= (c.previdencia ? 12 : fim.month()); mes += 4) {
                const QDate ate = QDate(fim.year(), mes, 1).addMonths(1).addDays(-1);
                periodos += saldoAnexo2(amb, c, ate, false, fim);
            }
        }
        EXPECT_EQ(linha.mid(21, 64), teste::texto::campo(anterior) + teste::texto::campo(0) +
                                         teste::texto::campo(periodos) + teste::texto::campo(0));
    }
}

struct JanelaRgfAnexo2 : ::testing::Test {
    AmbienteJanela amb;
    void SetUp() override {
        ASSERT_TRUE(amb.pronto());
        MODO_SIGAP = false;
        SIGAP_RGF_ANX2 = false;
        UsaAudesp = u"N"_s;
        NumPortaria = u"249"_s;
        gravaLojaRCL(amb, kSaldoAnterior, kRCL);
    }
    void TearDown() override { MODO_SIGAP = false; }
    void preencheLivro(const QString& livro);
};

}  // namespace

TEST_F(JanelaRgfAnexo2, QuadrimestreTresCompletaRclLimiteResumoEExportacao) {
    amb.sql(u"UPDATE PARAMORC SET EXPORTLRF = 'S'"_s);
    TFGF_Anx02 w;
    w.show();
    ASSERT_TRUE(QFile::exists(amb.dados(u"LIMITES_P632.XML"_s))) << "copied from the previous year at show";
    ui::ScriptedResponder r;
    escolhePeriodoRGF(w, false, 2);
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();

    ClientDataSet t;
    t.LoadFromFile(amb.dados(u"P632AX02BMA.XML"_s));
    const double rcl[4] = {kSaldoAnterior, *kRCL[1], *kRCL[3], *kRCL[5]};
    for (int i = 0; i < 4; ++i) {
        const QString& c = kCols[i];
        EXPECT_DOUBLE_EQ(valor(t, 40, c), rcl[i]) << c.toStdString();
        EXPECT_NEAR(valor(t, 50, c), valor(t, 1, c) / rcl[i] * 100, 0.0001) << c.toStdString();
        EXPECT_NEAR(valor(t, 60, c), valor(t, 30, c) / rcl[i] * 100, 0.0001) << c.toStdString();
        // The demo's typed limit: 120 % in every column.
        EXPECT_NEAR(valor(t, 70, c), 1.2 * rcl[i], 0.0001) << c.toStdString();
    }
    EXPECT_GT(valor(t, 30, u"QUADR3"_s), 0) << "the demo has a net debt";

    // The year's last period deducts the year's processed payables only.
    // The demo's payables recognised in June and written back in September
    // exceed the cash and financial assets at the end of August: the
    // deductions show zero there and the shortfall their difference; by
    // December they are back above zero. Each checked by a statement of its
    // own over the ledger (assets as debits less credits, the payables as
    // credits less debits, every entity but the fund's).
    const QString saldo =
        u"SELECT COALESCE(SUM(%1), 0) FROM CONDIA C JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA "
        u"WHERE (E.TIPO IS NULL OR E.TIPO <> 8) AND EXTRACT(MONTH FROM C.DATAE) <= %2 AND (%3)"_s;
    const QString ativos =
        u"C.BALCO STARTING WITH '311' OR C.BALCO STARTING WITH '312' OR C.BALCO STARTING WITH "
        u"'313' OR C.BALCO STARTING WITH '3322' OR C.BALCO STARTING WITH '3323'"_s;
    const auto falta = [&](int mes) {
        const QString restos = mes == 12 ? u"C.BALCO STARTING WITH '321101'"_s : u"C.BALCO STARTING WITH '3211'"_s;
        return amb.valor(saldo.arg(u"C.CREDI - C.DEBIT"_s).arg(mes).arg(restos))
                   .toDouble() -
               amb.valor(saldo.arg(u"C.DEBIT - C.CREDI"_s).arg(mes).arg(ativos)).toDouble();
    };
    ASSERT_GT(falta(8), 0);
    EXPECT_NEAR(valor(t, 130, u"QUADR2"_s), falta(8), 0.02);
    EXPECT_EQ(valor(t, 20, u"QUADR2"_s), 0);
    ASSERT_LT(falta(12), 0);
    EXPECT_EQ(valor(t, 130, u"QUADR3"_s), 0);
    EXPECT_NEAR(valor(t, 20, u"QUADR3"_s), -falta(12), 0.02);

    // The summary in reais: the chosen period's net debt and limit.
    const auto s = resumoRGF(amb);
    EXPECT_DOUBLE_EQ(s[4].first, valor(t, 30, u"QUADR3"_s));
    EXPECT_DOUBLE_EQ(s[5].first, 1.2 * *kRCL[5]);

    // The pension table: each period's column is the balance of a run of
    // its own for that period.
    ClientDataSet prev;
    prev.LoadFromFile(amb.dados(u"P632AX02AMA.XML"_s));
    EXPECT_EQ(prev.RecordCount(), 9);
    const QList<std::pair<QDate, QDate>> periodos = {{QDate(2012, 1, 1), QDate(2012, 4, 30)},
                                                     {QDate(2012, 5, 1), QDate(2012, 8, 31)},
                                                     {QDate(2012, 9, 1), QDate(2012, 12, 31)}};
    for (int k = 0; k < 3; ++k) {
        uRGF_ANX2_PR::Entrada e;
        e.PeriodoInicial = periodos[k].first;
        e.PeriodoFinal = periodos[k].second;
        e.UsaAudesp = u"N"_s;
        e.Conexao = &amb.modulo->Conexao;
        ClientDataSet aux;
        TRGF_ANX2_PR::GeraQuadro(aux, e);
        for (aux.First(); !aux.Eof(); aux.Next()) {
            ASSERT_TRUE(prev.Locate(u"DESCRICAO"_s, aux.FieldByName(u"NOME"_s).AsString()));
            EXPECT_DOUBLE_EQ(prev.FieldByName(u"QUAD%1"_s.arg(k + 1)).AsFloat(),
                             aux.FieldByName(u"BIM_ATUAL"_s).AsFloat())
                << k;
        }
    }
    EXPECT_TRUE(QFile::exists(amb.dados(u"RGF_ANX2.XML"_s)));
    EXPECT_TRUE(QFile::exists(amb.dados(u"RGF_ANX02_PR.XML"_s)));
    EXPECT_FALSE(DMMS->RGF_ANX2);

    const QString pdf = textoPdf(amb.pdf(u"STN_RGF_ANX02_3QUAD.PDF"_s));
    for (const char16_t* texto :
         {u"DEMONSTRATIVO DA DÍVIDA CONSOLIDADA LÍQUIDA", u"CÁCULO DA DÍVIDA CONSOLIDADA LÍQUIDA",
          u"CÁLCULO DA DÍVIDA CONSOLIDADA LÍQUIDA PREVIDENCIÁRIA", u"REGIME PREVIDENCIÁRIO",
          u"PERIODO: JANEIRO A DEZEMBRO/2012", u"Até o 3º Quadrimestre", u"SALDO DO EXERCÍCIO 2012", u"<120% >",
          u"156.000.000,00", u"INSUFICIÊNCIA FINANCEIRA"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf16(texto))) << QString::fromUtf16(texto).toStdString() << "\n"
                                                             << pdf.toStdString();
    amb.confereTexto(u"AN02-559.TXT"_s, "AN02-559_Q3.TXT", QDate(2012, 12, 31), {85}, true);
    confereContasAnexo2(amb, QDate(2012, 9, 1), QDate(2012, 12, 31));
}

TEST_F(JanelaRgfAnexo2, PrimeiroQuadrimestreMostraUmaColunaMasGuardaTodas) {
    amb.sql(u"UPDATE PARAMORC SET EXPORTLRF = 'S'"_s);
    TFGF_Anx02 w;
    w.show();
    ui::ScriptedResponder r;
    escolhePeriodoRGF(w, false, 0);
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    ClientDataSet prev;
    prev.LoadFromFile(amb.dados(u"P632AX02AMA.XML"_s));
    for (int k = 1; k <= 3; ++k) EXPECT_NE(valor(prev, 42, u"QUAD%1"_s.arg(k), u"LINHAMA"_s), 0) << k;
    const QString pdf = textoPdf(amb.pdf(u"STN_RGF_ANX02_1QUAD.PDF"_s));
    EXPECT_TRUE(pdf.contains(u"Até o 1º Quadrimestre"_s)) << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(u"Até o 2º Quadrimestre"_s));
    EXPECT_FALSE(pdf.contains(u"Até o 2º"_s));
    // The text file carries the three periods of the pension rows.
    amb.confereTexto(u"AN02-559.TXT"_s, "AN02-559_Q1.TXT", QDate(2012, 4, 30), {85}, true);
    confereContasAnexo2(amb, QDate(2012, 1, 1), QDate(2012, 4, 30));
}

TEST_F(JanelaRgfAnexo2, SegundoSemestreNosModosDosTribunaisEmMilhares) {
    MODO_SIGAP = true;
    TFGF_Anx02 w;
    w.show();
    w.PreparaExportacaoMS(1, 1);  // semester 2
    w.grunid->setItemIndex(1);
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_TRUE(DMMS->RGF_ANX2);
    EXPECT_TRUE(SIGAP_RGF_ANX2);
    ClientDataSet t;
    t.LoadFromFile(amb.dados(u"ANX2_RGF_SIGAP.XML"_s));
    EXPECT_EQ(t.RecordCount(), 31) << "rows 180 and 190 of the SIGAP mode";
    EXPECT_DOUBLE_EQ(valor(t, 40, u"QUADR1"_s), *kRCL[2] / 1000);
    EXPECT_DOUBLE_EQ(valor(t, 40, u"QUADR2"_s), *kRCL[5] / 1000);
    EXPECT_EQ(valor(t, 40, u"QUADR3"_s), 0);
    EXPECT_EQ(valor(t, 1, u"UNIDADE"_s), 1000);
    EXPECT_EQ(t.FieldByName(u"TIPOGERACAO"_s).AsString(), u"S"_s);
    ClientDataSet prev;
    prev.LoadFromFile(amb.dados(u"ANX2_RGF_PREV_SIGAP.XML"_s));
    EXPECT_EQ(valor(prev, 42, u"QUAD3"_s, u"LINHAMA"_s), 0);
    EXPECT_NE(valor(prev, 42, u"QUAD2"_s, u"LINHAMA"_s), 0);
    ClientDataSet lim;
    lim.LoadFromFile(amb.dados(u"ANX2_RGF_LIMITES_SIGAP.XML"_s));
    ASSERT_TRUE(lim.Locate(u"TIPO"_s, u"DCL"_s));
    EXPECT_DOUBLE_EQ(lim.FieldByName(u"QUAD2"_s).AsFloat(), 120);
    // The summary in reais, whatever the unit of the print.
    const auto s = resumoRGF(amb);
    // The reais themselves: the thousands keep the cent of reais, in the
    // rows and in row 30 that sums them, so the table's figure times 1000 is
    // the same amount.
    EXPECT_NEAR(s[4].first, valor(t, 30, u"QUADR2"_s) * 1000, 1e-6);
    EXPECT_DOUBLE_EQ(s[5].first, 1.2 * *kRCL[5]);
    const QString pdf = textoPdf(amb.pdf(u"STN_RGF_ANX02_7SEM.PDF"_s));
    EXPECT_TRUE(pdf.contains(u"Até o 2º Semestre"_s)) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(u"R$ Milhares"_s));
    // The percentages of the RCL print with their two decimals in thousands
    // too, as in reais.
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    for (const int ordem : {50, 60}) {
        const double perc = valor(t, ordem, u"QUADR2"_s);
        ASSERT_NE(perc, 0) << ordem;
        EXPECT_TRUE(pdf.contains(brasil.toString(perc, 'f', 2))) << ordem << " " << perc << "\n" << pdf.toStdString();
    }
}

TEST_F(JanelaRgfAnexo2, RecusasNaoLancamNoResumo) {
    TFGF_Anx02 w;
    w.show();
    const bool resumoExistia = QFile::exists(amb.dados(u"ANX07_P632.XML"_s));
    {
        // A link typed around the validator is refused before anything runs.
        w.VINGRUPO->setValidator(nullptr);
        w.VINGRUPO->setText(u"0'3"_s);
        ui::ScriptedResponder r;
        escolhePeriodoRGF(w, false, 1);
        w.BtnImprimirClick();
        EXPECT_FALSE(w.UltimaImpressaoCompleta());
        ASSERT_EQ(r.textos().size(), 1);
        EXPECT_TRUE(r.textos().first().contains(u"Vínculo Previdenciário"_s));
        EXPECT_FALSE(QFile::exists(amb.dados(u"RGF_ANX2.XML"_s)));
    }
    w.VINGRUPO->clear();
    std::array<std::optional<double>, 6> semAgosto = kRCL;
    semAgosto[3] = 0;
    gravaLojaRCL(amb, kSaldoAnterior, semAgosto);
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    EXPECT_FALSE(w.UltimaImpressaoCompleta());
    EXPECT_EQ(r.textos(), QList<QString>{u"Atenção: A Receita Corrente Líquida para o Quadrimestre Agosto não foi "
                                         u"Calculada! Efetue o Calculo do Anexo III da Portaria 249 ou Digite a RCL "
                                         u"Manualmente."_s});
    EXPECT_EQ(amb.previas, 0);
    EXPECT_EQ(QFile::exists(amb.dados(u"ANX07_P632.XML"_s)), resumoExistia);
    EXPECT_FALSE(QFile::exists(amb.dados(u"RGF_ANX2.XML"_s))) << "the builders' tables wait for a complete print";
    EXPECT_FALSE(QFile::exists(amb.dados(u"RGF_ANX02_PR.XML"_s)));
    EXPECT_FALSE(QFile::exists(amb.dados(u"P632AX02BMA.XML"_s)));
}

// The pension link's two fields each have their caption beside them.
TEST_F(JanelaRgfAnexo2, CamposDoVinculoTemSeusRotulos) {
    TFGF_Anx02 w;
    const std::pair<QLineEdit*, QString> campos[] = {{w.VINGRUPO, u"Grupo:"_s}, {w.VINCODIGO, u"Código:"_s}};
    for (const auto& [campo, rotulo] : campos) {
        const QLabel* achado = nullptr;
        for (const QLabel* l : w.PAINELVINCULO->findChildren<QLabel*>())
            if (l->buddy() == campo) achado = l;
        ASSERT_NE(achado, nullptr) << rotulo.toStdString();
        EXPECT_EQ(achado->text(), rotulo);
    }
}

TEST_F(JanelaRgfAnexo2, NaDemoCadaLinhaTemValorEOCaixaBateComOLivroCaixa) {
    TFGF_Anx02 w;
    w.show();
    ui::ScriptedResponder r;
    escolhePeriodoRGF(w, false, 1);
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    ClientDataSet t;
    t.LoadFromFile(amb.dados(u"P632AX02BMA.XML"_s));
    // Zero whatever the data: rows 5, 7, 80, 91 and 170 of the suite's
    // ledger, the heading 79 and row 110 outside the SIGAP mode. The demo's
    // payables recognised in May exceed August's cash: the deductions show
    // in April, the shortfall in August. Row 2 holds the demo's external
    // securities debt.
    const QList<int> zeros{5, 7, 79, 80, 91, 110, 170};
    bool deducoesNegativas = false, deducoesPositivas = false;
    for (t.First(); !t.Eof(); t.Next()) {
        const int ordem = t.FieldByName(u"ORDEM"_s).AsInteger();
        bool algum = false;
        for (const QString& c : kCols) algum = algum || t.FieldByName(c).AsFloat() != 0;
        EXPECT_EQ(algum, !zeros.contains(ordem)) << ordem;
        if (ordem == 20)
            for (const QString& c : kCols) deducoesPositivas = deducoesPositivas || t.FieldByName(c).AsFloat() > 0;
        if (ordem == 130)
            for (const QString& c : kCols) deducoesNegativas = deducoesNegativas || t.FieldByName(c).AsFloat() > 0;
    }
    EXPECT_TRUE(deducoesPositivas && deducoesNegativas) << "rows 20 and 130 both show";
    // The deductions print a dash where they are not above zero (August),
    // their amount where they are (the previous year, April).
    const QString pdf = textoPdf(amb.pdf(u"STN_RGF_ANX02_2QUAD.PDF"_s));
    QString deducoes;
    for (const QString& l : pdf.split(u'\n'))
        if (l.trimmed().startsWith(u"DEDUÇÕES (II)"_s)) deducoes = l.simplified();
    const auto partes = deducoes.split(u' ');
    ASSERT_EQ(partes.size(), 5) << deducoes.toStdString();
    EXPECT_NE(partes[2], u"-"_s);
    EXPECT_NE(partes[3], u"-"_s);
    EXPECT_EQ(partes[4], u"-"_s);
    EXPECT_FALSE(pdf.contains(u"Até o 3º Quadrimestre"_s));
    ClientDataSet prev;
    prev.LoadFromFile(amb.dados(u"P632AX02AMA.XML"_s));
    for (prev.First(); !prev.Eof(); prev.Next()) {
        bool algum = false;
        for (const char* c : {"EXERC_ANT", "QUAD1", "QUAD2", "QUAD3"})
            algum = algum || prev.FieldByName(QString::fromLatin1(c)).AsFloat() != 0;
        EXPECT_EQ(algum, prev.FieldByName(u"LINHAMA"_s).AsInteger() != 46)
            << prev.FieldByName(u"LINHAMA"_s).AsInteger();
    }

    // Row 21 is the cash that RREO VI reads from the cash book at the same
    // dates: the bank accounts 311/312 of every entity but the fund's.
    const QString caixa =
        u"SELECT COALESCE(SUM(G.CREDI), 0) - COALESCE(SUM(G.DEBIT), 0) FROM ORDCAI G "
        u"JOIN DESCON ON DESCON.CONTA = G.CONTA JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESCON.EMPRESA "
        u"WHERE (TABEMPRESA.TIPO <> 8 OR TABEMPRESA.TIPO IS NULL) AND (DESCON.BALCO LIKE '311%' OR DESCON.BALCO "
        u"LIKE '312%') AND "_s;
    EXPECT_NEAR(valor(t, 21, u"EXER_ANT"_s), amb.valor(caixa + u"G.DTLAN = '01.01.2012'"_s).toDouble(), 0.005);
    const int meses[] = {4, 8};
    for (int k = 0; k < 2; ++k)
        EXPECT_NEAR(valor(t, 21, kCols[k + 1]),
                    amb.valor(caixa + u"EXTRACT(MONTH FROM G.DTLAN) <= %1"_s.arg(meses[k])).toDouble(), 0.005)
            << k;
}

// The court's workbook `livro` (.xlsx, or .xls converted on the way) filled
// from the two tables of the second four-month period.
void JanelaRgfAnexo2::preencheLivro(const QString& livro) {
    amb.sql(u"UPDATE CADCLI SET EST = 'MA'"_s);
    // The RGF list as the window sees it: "FrmImprimeGF" with "Edit1".
    QWidget lista;
    lista.setObjectName(u"FrmImprimeGF"_s);
    auto* edit = new QLineEdit(livro, &lista);
    edit->setObjectName(u"Edit1"_s);

    TFGF_Anx02 w;
    w.show();
    ui::ScriptedResponder r;
    r.responde(ui::Botao::Sim);  // the workbook
    escolhePeriodoRGF(w, false, 1);
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    const auto abertos = r.caixas(ui::TipoCaixa::AbrirExterno);
    ASSERT_EQ(abertos.size(), 1) << r.textos().join(u" | "_s).toStdString();
    EXPECT_TRUE(abertos[0].valor.endsWith(u".xlsx"_s)) << abertos[0].valor.toStdString();
    office::PastaTrabalhoLida copia;
    ASSERT_TRUE(copia.abre(abertos[0].valor));
    ASSERT_TRUE(copia.selecionaPlanilha(u"Anexo II - Dívida"_s));
    EXPECT_EQ(copia.celula(u"A2"_s).toString(), amb.cliente());
    EXPECT_EQ(copia.celula(u"A6"_s).toString(), u"PERIODO: JANEIRO A AGOSTO/2012"_s);
    EXPECT_EQ(copia.celula(u"J8"_s).toString(), u"R$ 1,00"_s);
    EXPECT_EQ(copia.celula(u"A52"_s).toString(), u"FONTE: "_s + amb.cliente());
    ClientDataSet t;
    t.LoadFromFile(amb.dados(u"P632AX02BMA.XML"_s));
    // Row 1 on line 11: the previous year in B, the periods in E and F.
    EXPECT_DOUBLE_EQ(copia.celula(u"B11"_s).toDouble(), valor(t, 1, u"EXER_ANT"_s));
    EXPECT_DOUBLE_EQ(copia.celula(u"E11"_s).toDouble(), valor(t, 1, u"QUADR1"_s));
    EXPECT_DOUBLE_EQ(copia.celula(u"F11"_s).toDouble(), valor(t, 1, u"QUADR2"_s));
    // Line 15 is shared by rows 5 and 7: the later row is written last.
    EXPECT_DOUBLE_EQ(copia.celula(u"E15"_s).toDouble(), valor(t, 7, u"QUADR1"_s));
    ClientDataSet prev;
    prev.LoadFromFile(amb.dados(u"P632AX02AMA.XML"_s));
    EXPECT_DOUBLE_EQ(copia.celula(u"F43"_s).toDouble(), valor(prev, 43, u"QUAD2"_s, u"LINHAMA"_s));
    EXPECT_DOUBLE_EQ(copia.celula(u"B41"_s).toDouble(), valor(prev, 41, u"EXERC_ANT"_s, u"LINHAMA"_s));
    EXPECT_TRUE(QFileInfo(livro).isFile()) << "the court's own file stays";
}

TEST_F(JanelaRgfAnexo2, PlanilhaDoTceMaRecebeAsDuasTabelas) { preencheLivro(amb.livroTCE({u"Anexo II - Dívida"_s})); }

// The old-format workbook goes through LibreOffice on its way in.
TEST_F(JanelaRgfAnexo2, PlanilhaXlsDoTceMaConvertidaEPreenchida) {
    if (office::conversorXls().isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed; scripts/setup installs libreoffice-calc-nogui";
    const QString xls = amb.livroTCEXls({u"Anexo II - Dívida"_s});
    ASSERT_FALSE(xls.isEmpty());
    preencheLivro(xls);
}
