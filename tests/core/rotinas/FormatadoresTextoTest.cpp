/*
 * Checks the functions that turn amounts, dates and text into the fields of a text record. Amounts
 * go through a table of cases, because the result depends on how many decimals a value has and on
 * its size; the other functions are checked by direct calls. The width rules differ: AjustaTamanho
 * cuts and pads, whereas ZerosEsquerda and the amount field only pad, so a long value makes them
 * grow.
 */
#include "core/rotinas/FormatadoresTexto.h"

#include "tests/ImprimeQString.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct CasoValor {
    double valor;
    const char* campo;
};

void PrintTo(const CasoValor& c, std::ostream* os) { *os << c.valor; }

class FormataValorSinalTest : public ::testing::TestWithParam<CasoValor> {};

TEST_P(FormataValorSinalTest, GivesTheAmountField) {
    EXPECT_EQ(FormataValorSinal(GetParam().valor), QString::fromLatin1(GetParam().campo)) << GetParam().valor;
}

// The decimal point is simply dropped and no decimals are added, so 1234.5 gives 12345 and 1234
// gives 1234. Rounding to cents comes first: 5754.038535 becomes 5754.04 and then 575404, while
// -12578.50477 becomes 12578.5 and then 125785. A negative residue that rounds to zero takes the
// plus sign.
INSTANTIATE_TEST_SUITE_P(
    Casos, FormataValorSinalTest,
    ::testing::Values(CasoValor{0, "+000000000000000"}, CasoValor{1234.5, "+000000000012345"},
                      CasoValor{1234.50, "+000000000012345"}, CasoValor{1234.56, "+000000000123456"},
                      CasoValor{1234, "+000000000001234"}, CasoValor{0.05, "+000000000000005"},
                      CasoValor{-0.5, "-000000000000005"}, CasoValor{-10, "-000000000000010"},
                      CasoValor{-1234567.89, "-000000123456789"}, CasoValor{999999999999999, "+999999999999999"},
                      // more than 15 significant digits: rounded to 15 first
                      CasoValor{12345678901234.567, "+123456789012346"}, CasoValor{0.1 + 0.2, "+000000000000003"},
                      // an amount in R$ 1000 keeps the cent of reais: the field holds its cents
                      CasoValor{5754.038535, "+000000000575404"}, CasoValor{-12578.50477, "-000000000125785"},
                      // 10^15 and more: exponent form, the field grows, nothing is cut
                      CasoValor{1e15, "+000000000001E15"}, CasoValor{-2.5e17, "-000000000025E17"},
                      CasoValor{1234567890123456789.0, "+123456789012346E18"},
                      // residues of sums in cents are the zero they stand for
                      CasoValor{1e-7, "+000000000000000"}, CasoValor{-5.551115123125783e-17, "+000000000000000"},
                      CasoValor{0.00001, "+000000000000000"}));

// The day comes before the month, each with two digits. Seconds are cut, not rounded, so 18:30:59
// stays 1830.
TEST(FormataDataHora, FixedDigits) {
    EXPECT_EQ(FormataData(QDate(2012, 3, 5)), "05032012");
    EXPECT_EQ(FormataData(QDate(2012, 12, 31)), "31122012");
    EXPECT_EQ(FormataHora(QTime(7, 5)), "0705");
    EXPECT_EQ(FormataHora(QTime(18, 30, 59)), "1830");
}

// Text keeps its left end and is filled with blanks on the right; a width of 0 gives an empty
// text.
TEST(AjustaTamanho, CutsAndPadsToTheWidth) {
    EXPECT_EQ(AjustaTamanho(10, "SUPERAVIT"), "SUPERAVIT ");
    EXPECT_EQ(AjustaTamanho(2, "2012"), "20");
    EXPECT_EQ(AjustaTamanho(3, ""), "   ");
    EXPECT_EQ(AjustaTamanho(80, QString(100, 'x')), QString(80, 'x'));
    EXPECT_EQ(AjustaTamanho(0, "abc"), "");
}

TEST(ZerosEsquerda, PadsButNeverCuts) {
    EXPECT_EQ(ZerosEsquerda("12", 5), "00012");
    EXPECT_EQ(ZerosEsquerda("2012", 3), "2012");
    EXPECT_EQ(ZerosEsquerda("", 2), "00");
}

// Superscript figures do not count as digits, so only the 4 is left.
TEST(SoNumeros, KeepsDigitsInOrder) {
    EXPECT_EQ(SoNumeros("12.345.678/0001-90"), "12345678000190");
    EXPECT_EQ(SoNumeros(QString::fromUtf8("abc ¹²³ 4")), "4");
}

TEST(TiraAcentos, FoldsEveryLetterOfTheTable) {
    EXPECT_EQ(TiraAcentos(QString::fromUtf8("áâãàäå ÁÂÃÀÄÅ éêèë ÉÊÈË íîìï ÍÎÌÏ óôõòö ÓÔÕÒÖ úûùü ÚÛÙÜ çÇ ñÑ ýÿÝ")),
              "aaaaaa AAAAAA eeee EEEE iiii IIII ooooo OOOOO uuuu UUUU cC nN yyY");
    // The ordinal signs are not accented letters and pass unchanged.
    EXPECT_EQ(TiraAcentos(QString::fromUtf8("nº 5 - R$ 1,00 ª")), QString::fromUtf8("nº 5 - R$ 1,00 ª"));
}

TEST(LimpaCampo, CleansTextFields) {
    // the hyphen goes, the blanks around it stay
    EXPECT_EQ(LimpaCampo(QString::fromUtf8("Educação - Saúde")), "EDUCACAO  SAUDE");
    // Unlike the hyphen, an apostrophe leaves a blank in its place, and so do the quote,
    // backslash, slash and carriage return below. The blanks at both ends are trimmed.
    EXPECT_EQ(LimpaCampo("d'agua"), "D AGUA");
    EXPECT_EQ(LimpaCampo(QString::fromUtf8("  a\"b\\c/d\re  ")), "A B C D E");
    EXPECT_EQ(LimpaCampo("x\ny"), "X\nY");  // line feeds inside stay
    EXPECT_EQ(LimpaCampo(QString::fromUtf8("ação ñ")), "ACAO N");
    // A full Unicode conversion to capitals would turn ß into SS and lengthen the field.
    EXPECT_EQ(LimpaCampo(QString::fromUtf8("µß")), QString::fromUtf8("µß"));  // only a-z are put in capitals
}

}  // namespace
