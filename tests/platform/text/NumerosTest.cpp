#include "platform/text/ErroConversao.h"
#include "platform/text/Numeros.h"

#include "tests/ImprimeQString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

struct CasoFormato {
    const char* formato;
    double valor;
    const char* esperado;
};

void PrintTo(const CasoFormato& c, std::ostream* os) { *os << c.formato << " " << c.valor; }

class FormataDisplay : public ::testing::TestWithParam<CasoFormato> {};

TEST_P(FormataDisplay, GivesPtBrText) {
    const CasoFormato& c = GetParam();
    EXPECT_EQ(numeros::formata(QString::fromUtf8(c.formato), c.valor), QString::fromUtf8(c.esperado))
        << c.formato << " " << c.valor;
}

INSTANTIATE_TEST_SUITE_P(
    FormatosDosRelatorios, FormataDisplay,
    ::testing::Values(
        CasoFormato{"#,0.00;-#,0.00", 1234.56, "1.234,56"}, CasoFormato{"#,0.00;-#,0.00", -1234.5, "-1.234,50"},
        CasoFormato{"#,0.00;-#,0.00", 0, "0,00"}, CasoFormato{"#,0.00;-#,0.00", 0.5, "0,50"},
        CasoFormato{"#,0.00;-#,0.00", 1234567890.126, "1.234.567.890,13"},
        CasoFormato{"#,0.00;-#,0.00", 999.995, "1.000,00"},
        CasoFormato{"#,0.00;-#,0.00", 2.675, "2,68"},  // decided on the digits, not the double
        CasoFormato{"#,0.00;-#,0.00", 0.125, "0,12"},  // a half goes to the even digit
        CasoFormato{"#,0.00;-#,0.00", -0.125, "-0,12"}, CasoFormato{"#,0.00;-#,0.00", -0.001, "0,00"},  // never "-0,00"
        CasoFormato{"#,0;-#,0", 1234.5, "1.234"}, CasoFormato{"#,0;-#,0", 1235.5, "1.236"},
        CasoFormato{"#,0;-#,0", -1234567.4, "-1.234.567"}, CasoFormato{"#,0;-#,0", -0.4, "0"},
        CasoFormato{"#,0;-#,0", 999, "999"}, CasoFormato{"#,0;-#,0", 100000, "100.000"},
        CasoFormato{"0.00", 1234.5, "1234,50"}, CasoFormato{"0.00", -3, "-3,00"},  // one section: a leading minus
        CasoFormato{"0", 2.5, "2"}, CasoFormato{"00", 7, "07"}, CasoFormato{"#,0.00%", 12.5, "12,50%"},
        CasoFormato{"###,##0.00", 1234567.891, "1.234.567,89"}, CasoFormato{"#,##0.00", 0, "0,00"},
        CasoFormato{"#.##", 0.5, ",5"}, CasoFormato{"0.##", 3.1, "3,1"}, CasoFormato{"0.##", 3, "3"},
        CasoFormato{"#,0.00;-#,0.00;'zero'", 0, "zero"}, CasoFormato{"'R$ '#,0.00", 10, "R$ 10,00"},
        CasoFormato{"#,0.00;(#,0.00)", -5, "(5,00)"},
        CasoFormato{"#,0.00;-#,0.00", 1e17, "100.000.000.000.000.000,00"}));

// An amount as the currency store holds it (four decimals, the tie decided on
// its decimal digits) is shown rounded on those digits too, half to even: one
// rule for storing and showing. Each expected text is the amount's decimal
// digits rounded by hand, half to even. For most of them the double lies on
// the other side of the half, or the digit before the half is even, so
// reading the binary fraction (or halves away from zero) gives another last
// digit; 12345678.905 and 1.005 agree either way.
INSTANTIATE_TEST_SUITE_P(
    ValorDoCampoArredondadoNosSeusDigitos, FormataDisplay,
    ::testing::Values(CasoFormato{"#,0.00;-#,0.00", 34437.575, "34.437,58"},    // double 34437.57499999...
                      CasoFormato{"#,0.00;-#,0.00", -53560.835, "-53.560,84"},  // double -53560.83499999...
                      CasoFormato{"#,0.00;-#,0.00", 1234.565, "1.234,56"},      // 6 even; double 1234.5650000...5
                      CasoFormato{"#,0.00;-#,0.00", 1234567.885, "1.234.567,88"},
                      CasoFormato{"#,0.00;-#,0.00", -7654321.445, "-7.654.321,44"},
                      CasoFormato{"#,0.00;-#,0.00", 9876543210.125, "9.876.543.210,12"},  // an exact binary half
                      CasoFormato{"#,0.00;-#,0.00", 123456789012.345, "123.456.789.012,34"},
                      CasoFormato{"#,0.00;-#,0.00", -99999999999.995, "-100.000.000.000,00"},  // the carry
                      CasoFormato{"#,0.00;-#,0.00", 12345678.905, "12.345.678,90"},            // 0 even, stays
                      CasoFormato{"#,0.00;-#,0.00", 1.005, "1,00"}, CasoFormato{"#,0.00;-#,0.00", 0.005, "0,00"},
                      CasoFormato{"#,0.00;-#,0.00", 0.015, "0,02"},
                      CasoFormato{"#,0.00;-#,0.00", -0.005, "0,00"},  // a half of the last place to nothing
                      CasoFormato{"#,0.00%", 12.345, "12,34%"},
                      // Beyond 10^10 the store keeps the nearest ten-thousandth of
                      // the double: 15 digits no longer reach the place, and the
                      // cents the double holds are shown.
                      CasoFormato{"#,0.00;-#,0.00", 1234567890123.4551, "1.234.567.890.123,46"},
                      CasoFormato{"#,0.00;-#,0.00", 12345678901234.56, "12.345.678.901.234,56"},
                      CasoFormato{"#,0.00;-#,0.00", 9007199254740993.0, "9.007.199.254.740.992,00"}));

TEST(FormataDisplay, ValorNaoFinitoNuncaViraZero) {
    const double infinito = std::numeric_limits<double>::infinity();
    EXPECT_EQ(numeros::formata(u"#,0.00;-#,0.00"_s, infinito), "INF");
    EXPECT_EQ(numeros::formata(u"#,0.00;-#,0.00"_s, -infinito), "-INF");
    EXPECT_EQ(numeros::formata(u"#,0.00;-#,0.00"_s, std::nan("")), "NAN");
    EXPECT_EQ(numeros::geral(infinito, u'.'), "INF");
    EXPECT_EQ(numeros::geral(-infinito), "-INF");
    EXPECT_EQ(numeros::geral(std::nan("")), "NAN");
}

TEST(FormataDisplay, EmptyFormatIsGeneralForm) { EXPECT_EQ(numeros::formata(QString(), 1234.5), "1234,5"); }

struct CasoGeral {
    double valor;
    const char* virgula;
    const char* ponto;
};

void PrintTo(const CasoGeral& c, std::ostream* os) { *os << c.valor; }

class FormaGeral : public ::testing::TestWithParam<CasoGeral> {};

TEST_P(FormaGeral, FifteenSignificantDigits) {
    const CasoGeral& c = GetParam();
    EXPECT_EQ(numeros::geral(c.valor), QString::fromLatin1(c.virgula));
    EXPECT_EQ(numeros::geral(c.valor, QLatin1Char('.')), QString::fromLatin1(c.ponto));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FormaGeral,
    ::testing::Values(CasoGeral{0, "0", "0"}, CasoGeral{1500, "1500", "1500"}, CasoGeral{1234.5, "1234,5", "1234.5"},
                      CasoGeral{1234.50, "1234,5", "1234.5"}, CasoGeral{-80, "-80", "-80"},
                      CasoGeral{0.05, "0,05", "0.05"},
                      CasoGeral{0.1 + 0.2, "0,3", "0.3"},  // noise beyond 15 digits goes
                      CasoGeral{123456789012.345678, "123456789012,346", "123456789012.346"},
                      CasoGeral{999999999999999, "999999999999999", "999999999999999"}, CasoGeral{1e15, "1E15", "1E15"},
                      CasoGeral{1.5e15, "1,5E15", "1.5E15"}, CasoGeral{-2.5e20, "-2,5E20", "-2.5E20"},
                      CasoGeral{0.00001, "0,00001", "0.00001"}, CasoGeral{0.000001, "1E-6", "1E-6"},
                      CasoGeral{1e-7, "1E-7", "1E-7"}, CasoGeral{9999999999999999.0, "1E16", "1E16"}));

TEST(Decompoe, RoundsDecimalRepresentationHalvesAwayFromZero) {
    EXPECT_DOUBLE_EQ(numeros::comoDouble(numeros::decompoe(2.675, 18, 2)), 2.67);
    EXPECT_DOUBLE_EQ(numeros::comoDouble(numeros::decompoe(0.125, 18, 2)), 0.13);
    EXPECT_DOUBLE_EQ(numeros::comoDouble(numeros::decompoe(-2.5, 18, 0)), -3.0);
    EXPECT_DOUBLE_EQ(numeros::comoDouble(numeros::decompoe(99.995, 18, 2)), 100.0);
    EXPECT_TRUE(numeros::decompoe(0.004, 18, 2).zero());
    EXPECT_DOUBLE_EQ(numeros::comoDouble(numeros::decompoe(0.005, 18, 2)), 0.01);
}

TEST(LeInteiro, ReadsWholeNumbersOnly) {
    EXPECT_EQ(numeros::leInteiro("2012"), 2012);
    EXPECT_EQ(numeros::leInteiro(" 07 "), 7);
    EXPECT_EQ(numeros::leInteiro("-3"), -3);
    for (const char* ruim : {"", "x", "2012a", "1,5", "99999999999"}) {
        try {
            numeros::leInteiro(ruim);
            ADD_FAILURE() << "accepted " << ruim;
        } catch (const ErroConversao& e) {
            EXPECT_EQ(e.mensagem(), QString("'%1' is not a valid integer value").arg(ruim));
        }
    }
}

}  // namespace
