// In R$ 1000 a printed amount is the amount in reais divided by 1000 and
// rounded once, to the printed digits, half to even on the decimal value.
// Each case brings a row of the demo to an amount that tells one rounding
// from two, prints the annex in R$ 1000 through its window, and checks the
// data file's figure and the PDF's (tests/comum/MilharesImpressos.h).
//
// - meioMilharAcima: an even number of thousands and 504.77 reais, which
//   prints the next thousand (rounded to the cent of a thousand first, x.50
//   would go to the even x);
// - quaseMeioMilharAcima: an odd number of thousands and 499.96 reais, which
//   prints that thousand (kept with four decimals first, x.49996 became
//   x.5000 and went to the even x + 1);
// - a cent of a thousand and 4.96 reais more (annex XIII prints the cent
//   of a thousand): 12,579,514.96 reais is 12,579.51496 thousand and prints
//   "12.579,51"; kept with four decimals first it would print "12.579,52".
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

#include "core/anexo/Dinheiro.h"
#include "core/dados/EstadoExecucao.h"
#include "platform/db/Auxiliares.h"
#include "rgf/anexo02/Unit559Rel02.h"
#include "rreo/anexo01/UnitRel01.h"
#include "rreo/anexo02/UnitRel02.h"
#include "rreo/anexo02/uRREO_ANX2_DESPESA.h"
#include "rreo/anexo05/UQuadroV_577.h"
#include "rreo/anexo13/UnitRel13.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/comum/MeioMilhar.h"
#include "tests/comum/MilharesImpressos.h"

using namespace Qt::StringLiterals;
using teste::janelas::AmbienteJanela;
using teste::milhares::Figura;

namespace {

// A receipt of `centavos` on sheet `ficha`, dated `data`.
void recebe(AmbienteJanela& amb, int ficha, qint64 centavos, const char* data) {
    amb.sql(u"INSERT INTO RECEIT (FICHA, FICHADEDUZ, VAREC, DTLAN) VALUES (%1, NULL, %2, '%3')"_s.arg(ficha)
                .arg(anexo::Reais(centavos), 0, 'f', 2)
                .arg(QLatin1String(data)));
}

// Annex I: a receipt brings the loan repayments (row 100) to half a
// thousand and a little more.
qint64 amortizacoesAnexo1(AmbienteJanela& amb) {
    const int ficha =
        amb.valor(u"SELECT MIN(FICHA) FROM RECDIS WHERE EXTRA = 'N' AND CODRE STARTING WITH '23'"_s).toInt();
    EXPECT_GT(ficha, 0);
    const qint64 antes = anexo::Centavos(amb.valor(
        u"SELECT SUM(M.VAREC) FROM RECEIT M JOIN RECDIS R ON R.FICHA = M.FICHA "
        "WHERE R.EXTRA = 'N' AND R.CODRE STARTING WITH '23'"_s));
    const qint64 alvo = teste::meioMilharAcima(antes);
    recebe(amb, ficha, alvo - antes, "2012-12-10");
    return alvo;
}

// Annex II: a credit brings the grand total's updated allocation (group 4)
// to half a thousand and a little more.
qint64 dotacaoAnexo2(AmbienteJanela& amb) {
    amb.sql(u"UPDATE PARAMORC SET EMPENHADOSTN = 'N'"_s);
    ClientDataSet reais;
    TRREO_ANX2_DESPESA::GeraQuadro(reais, {QDate(2012, 11, 1), QDate(2012, 12, 31), 1, false, &amb.modulo->Conexao});
    EXPECT_TRUE(reais.Locate(u"GRUPO"_s, 4));
    const qint64 antes = anexo::Centavos(reais.FieldByName(u"DOT_ATUAL"_s).Value());
    const qint64 alvo = teste::meioMilharAcima(antes);
    const int ficha = amb.valor(u"SELECT MIN(FICHA) FROM DESDIS WHERE EXTRA = 'N' AND MODALIDADE <> '91'"_s).toInt();
    EXPECT_GT(ficha, 0);
    amb.sql(u"INSERT INTO DESALD (FICHA, VALOR, DTLAN) VALUES (%1, %2, '2012-11-10')"_s.arg(ficha).arg(
        anexo::Reais(alvo - antes), 0, 'f', 2));
    return alvo;
}

// Annex V (whose file keeps reais): a receipt brings line 23, the pension
// fund's loan repayments, to half a thousand and a little more by August.
qint64 amortizacoesAnexo5(AmbienteJanela& amb) {
    amb.modulo->ConexaoAnt.abre();
    EXPECT_TRUE(BaseAnteriorOK);
    const QString fundo = u" AND R.EMPRESA IN (SELECT EMPRESA FROM TABEMPRESA WHERE TIPO = 8)"_s;
    const int ficha =
        amb.valor(u"SELECT MIN(R.FICHA) FROM RECDIS R WHERE R.CODRE STARTING WITH '2300'"_s + fundo).toInt();
    EXPECT_GT(ficha, 0);
    const qint64 antes = anexo::Centavos(
        amb.valor(u"SELECT SUM(M.VAREC) FROM RECEIT M JOIN RECDIS R ON R.FICHA = M.FICHA WHERE M.DTLAN <= "
                  "'2012-08-31' AND R.CODRE STARTING WITH '2300'"_s +
                  fundo));
    const qint64 alvo = teste::meioMilharAcima(antes);
    recebe(amb, ficha, alvo - antes, "2012-08-10");
    return alvo;
}

// Annex XIII: the typed projection of 2012. The result, 11,579,514.96
// reais, is the difference in reais divided once, not the difference of
// two quotients.
qint64 projecaoAnexo13(AmbienteJanela&) {
    QFile::remove(TForm13::ArquivoDigitado());  // a new data folder
    SIGAP_ANX13 = false;
    {
        TForm13 criador;  // makes the typed file
    }
    ClientDataSet d;
    d.LoadFromFile(TForm13::ArquivoDigitado());
    EXPECT_TRUE(d.Locate(u"ANO"_s, 2012));
    d.Edit();
    d.FieldByName(u"RECEITA"_s).SetAsCurrency(12579514.96);
    d.FieldByName(u"DESPESA"_s).SetAsCurrency(1000000);
    d.FieldByName(u"SALDO"_s).SetAsCurrency(3210034.96);
    d.Post();
    d.SaveToFile(TForm13::ArquivoDigitado());
    return 0;
}

// RGF II: the net current revenue of April (row 40) as the RCL store holds
// it for the first four-month period; the Senate limit (row 70) is 120 % of
// it.
const double kSaldoAnterior = 90000000.0;
qint64 rclDeAbril(AmbienteJanela& amb, qint64 abril) {
    SIGAP_RGF_ANX2 = false;
    NumPortaria = u"249"_s;
    teste::janelas::gravaLojaRCL(amb, kSaldoAnterior,
                                 {95000000.0, anexo::Reais(abril), 110000000.0, 120000000.0, 125000000.0, 130000000.0});
    return abril;
}

struct Caso {
    const char* nome;
    std::function<qint64(AmbienteJanela&)> prepara;  // gives the amount it brought the row to, in centavos
    std::function<void()> imprime;
    teste::milhares::Arquivo arquivo;
    QList<Figura> figuras;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

const Caso kCasos[] = {
    {"RREO_I",
     amortizacoesAnexo1,
     teste::milhares::noBimestre<TForm01>(5),
     {"RREO_ANX01_REC_462.XML", "ORDEM", 1000, "STN_RREO_ANX016.PDF"},
     // The caption, the forecasts, the bimester and its share, the year to
     // date (c), its share and what is left to realise.
     {{100, "ACUMULADA", {}, "ARMORTIZAÇÃO DE EMPRÉSTIMOS", 10, 7}}},
    {"RREO_II",
     dotacaoAnexo2,
     teste::milhares::noBimestre<TForm02>(5),
     {"RREO_ANX2_DESPESA.XML", "GRUPO", 1000, "STN_RREO_ANX026.PDF"},
     // The caption in two words, two cells that hold 0 on this row, the
     // initial and the updated allocation, then the commitments, the
     // liquidations, the balances, the percentages and the payables.
     {{4, "DOT_ATUAL", {}, "TOTAL (III)", 14, 5}}},
    {"RREO_V",
     amortizacoesAnexo5,
     teste::milhares::noBimestre<TFQuadroV_577>(3),
     {"RREO_ANX05_577.XML", "SEQ", 1, "STN_RREO_ANX054.PDF"},
     // The caption, then the forecasts, the bimester, the year to date and
     // last year's.
     {{23, "ACUMULADO", {}, "Amortização de Empréstimo", 8, 6}}},
    {"RREO_XIII",
     projecaoAnexo13,
     teste::milhares::noBimestre<TForm13>(0),
     {"ANX13_RREO.XML", "ANO", 1000, "STN_RREO_ANX131.PDF"},
     // The year, the revenue, the expense, the result and the balance, to
     // the cent of a thousand.
     {{2012, "RECEITA", 1257951496, "2012 ", 5, 1, 2},
      {2012, "DESPESA", 100000000, "2012 ", 5, 2, 2},
      {2012, "RESULTADO", 1157951496, "2012 ", 5, 3, 2},
      {2012, "SALDO", 321003496, "2012 ", 5, 4, 2}}},
    // 100,001,499.96 reais.
    {"RGF_II_RCL",
     [](AmbienteJanela& amb) { return rclDeAbril(amb, teste::quaseMeioMilharAcima(anexo::Centavos(100000000.0))); },
     teste::milhares::noQuadrimestre<TFGF_Anx02>(0),
     {"P632AX02BMA.XML", "ORDEM", 1000, "STN_RGF_ANX02_1QUAD.PDF"},
     {{40, "QUADR1", {}, "RECEITA CORRENTE LÍQUIDA", 0, -1}}},
    // By hand: 100,004,583.30 x 120 / 100 = 120,005,499.96.
    {"RGF_II_limite",
     [](AmbienteJanela& amb) { return rclDeAbril(amb, 10000458330); },
     teste::milhares::noQuadrimestre<TFGF_Anx02>(0),
     {"P632AX02BMA.XML", "ORDEM", 1000, "STN_RGF_ANX02_1QUAD.PDF"},
     {{70, "QUADR1", 12000549996, "LIMITE DEFINIDO POR RES", 0, -1}}},
};

class Milhares : public ::testing::TestWithParam<Caso> {};

}  // namespace

TEST_P(Milhares, ArredondadosUmaVezDoValorEmReais) {
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    MODO_SIGAP = false;
    UsaAudesp = u"N"_s;
    const Caso& c = GetParam();
    const qint64 preparado = c.prepara(amb);
    ASSERT_FALSE(::testing::Test::HasFailure());
    c.imprime();
    ASSERT_FALSE(::testing::Test::HasFailure());
    for (const Figura& f : c.figuras) teste::milhares::confere(amb, c.arquivo, f, preparado);
}

INSTANTIATE_TEST_SUITE_P(, Milhares, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });
