// The SIGAP value and field formatters and the month routines.
#include <gtest/gtest.h>

#include "export/sigap/ContextoSigap.h"
#include "export/sigap/FormatacaoSigap.h"
#include "platform/text/Erro.h"
#include "platform/text/ErroConversao.h"
#include "tests/ImprimeQString.h"

using namespace Qt::StringLiterals;
using namespace sigap;

// Digits past the second decimal are dropped toward zero, not rounded: "1234,999" gives "1234.99"
// and "-2,999" gives "-2.99". Comma and point both work as the decimal mark, outer blanks are
// ignored, and empty or blank text counts as zero. A negative that truncates to zero loses its
// sign, so "-0,004" gives "0.00".
TEST(FormataValor, TruncaParaDuasCasasComPonto) {
    const struct {
        QString entrada, esperado;
    } casos[] = {
        {u"1234,5678"_s, u"1234.56"_s},
        {u"-2,999"_s, u"-2.99"_s},
        {u"7"_s, u"7.00"_s},
        {u"-0,004"_s, u"0.00"_s},
        {u""_s, u"0.00"_s},
        {u"   "_s, u"0.00"_s},
        {u"0,29"_s, u"0.29"_s},
        {u"1E-7"_s, u"0.00"_s},
        {u"1234,999"_s, u"1234.99"_s},
        {u"1234.5"_s, u"1234.50"_s},
        {u"-1500,25"_s, u"-1500.25"_s},
        {u"0,005"_s, u"0.00"_s},
        {u"123456789012345"_s, u"123456789012345.00"_s},
        {u"1,5E3"_s, u"1500.00"_s},
        {u" 12,3 "_s, u"12.30"_s},
        {u"-0"_s, u"0.00"_s},
    };
    for (const auto& c : casos) EXPECT_EQ(FormataValor(u"V"_s, c.entrada), c.esperado) << c.entrada.toStdString();
}

// A lone point is a decimal mark, but a point together with a comma is refused, so text with
// thousands separators must not reach the formatter. "1E400" is well formed yet beyond the range
// of a double.
TEST(FormataValor, TextoQueNaoENumeroEErroDeConversao) {
    for (const QString& t : {u"abc"_s, u"12,3,4"_s, u"1.234,56"_s, u"12a"_s, u"-"_s, u"1E400"_s})
        EXPECT_THROW(FormataValor(u"V"_s, t), ErroConversao) << t.toStdString();
    // The text is a valid number here, so the type letter alone causes the error.
    EXPECT_THROW(FormataValor(u"C"_s, u"1"_s), Erro);
}

// A stored number reaches the formatter as plain decimal text: never the
// exponent form, never the binary double's long tail.
TEST(FormataValor, TextoDecimalDeNumerosArmazenados) {
    const struct {
        double valor;
        QString texto, formatado;
    } casos[] = {
        {0.29, u"0,29"_s, u"0.29"_s},
        {1e-7, u"0,0000001"_s, u"0.00"_s},
        {1234.5678, u"1234,5678"_s, u"1234.56"_s},
        {-2.999, u"-2,999"_s, u"-2.99"_s},
        {1e15, u"1000000000000000"_s, u"1000000000000000.00"_s},
        {0.0, u"0"_s, u"0.00"_s},
        {4.35, u"4,35"_s, u"4.35"_s},
    };
    // The double nearest 4.35 lies slightly below it, so truncating its binary value would give
    // 4.34; passing through the short decimal text keeps 4.35.
    for (const auto& c : casos) {
        EXPECT_EQ(TextoDecimal(c.valor), c.texto) << c.valor;
        EXPECT_EQ(FormataValor(u"V"_s, TextoDecimal(c.valor)), c.formatado) << c.valor;
    }
}

// One unit is 0.0001, so sums are exact integer additions: 10001200 + 100 = 10001300. The text
// form has a point and four decimals, which FormataValor accepts back.
TEST(FormataValor, SomasEmDezMilesimosExatos) {
    EXPECT_EQ(DezMilesimos(u"-12.34"_s), -123400);
    EXPECT_EQ(DezMilesimos(u"0.00"_s), 0);
    EXPECT_EQ(DezMilesimos(u"1000.12"_s) + DezMilesimos(u"0.01"_s), 10001300);
    EXPECT_EQ(TextoDezMilesimos(-123400), u"-12.3400"_s);
    EXPECT_EQ(TextoDezMilesimos(5), u"0.0005"_s);
    // 0.1 + 0.2 in doubles is 0.30000000000000004; in ten-thousandths it is 0.30.
    EXPECT_EQ(FormataValor(u"V"_s, TextoDezMilesimos(DezMilesimos(u"0.10"_s) + DezMilesimos(u"0.20"_s))), u"0.30"_s);
}

// Only the digits are kept before padding, so "1.2/3-4" becomes 1234 and then "001234". The width
// is a minimum: a longer number passes whole.
TEST(FormataCampo, TipoNZerosAEsquerdaSemCortar) {
    const struct {
        QString texto;
        int largura;
        QString esperado;
    } casos[] = {
        {u"123"_s, 4, u"0123"_s},       {u""_s, 4, u"0000"_s},        {u"12345"_s, 4, u"12345"_s},
        {u"1.2/3-4"_s, 6, u"001234"_s}, {u"(1) 2,3"_s, 4, u"0123"_s}, {u"1"_s, 2, u"01"_s},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormataCampo(u"N"_s, c.texto, c.largura), c.esperado) << c.texto.toStdString();
    EXPECT_THROW(FormataCampo(u"S"_s, u"1"_s, 2), Erro);
}

// The month must be two digits from "01" to "12"; anything else, even "2", gives an empty text
// instead of an error.
TEST(UltimoDiaMesTexto, FevereiroSegueOAnoBissexto) {
    const struct {
        QString mes, ano, dia;
    } casos[] = {
        {u"02"_s, u"2012"_s, u"29"_s}, {u"02"_s, u"2000"_s, u"29"_s}, {u"02"_s, u"1900"_s, u"28"_s},
        {u"02"_s, u"2011"_s, u"28"_s}, {u"04"_s, u"2012"_s, u"30"_s}, {u"06"_s, u"2012"_s, u"30"_s},
        {u"09"_s, u"2012"_s, u"30"_s}, {u"11"_s, u"2012"_s, u"30"_s}, {u"01"_s, u"2012"_s, u"31"_s},
        {u"08"_s, u"2012"_s, u"31"_s}, {u"12"_s, u"2012"_s, u"31"_s}, {u"13"_s, u"2012"_s, u""_s},
        {u"2"_s, u"2012"_s, u""_s},
    };
    for (const auto& c : casos)
        EXPECT_EQ(UltimoDiaMesTexto(c.mes, c.ano), c.dia) << c.mes.toStdString() << "/" << c.ano.toStdString();
    EXPECT_TRUE(AnoBissexto(2400));
    EXPECT_FALSE(AnoBissexto(2100));
}

// Unlike FormataCampo, the entity code is cut to its first four characters when longer, so "12345"
// gives "1234".
TEST(ContextoSigap, CodigoEntidadeEDataDeMovimento) {
    ContextoSigap c;
    c.AnoSIGAP = u"2012"_s;
    for (const auto& [codigo, esperado] :
         {std::pair{u""_s, u"0000"_s}, std::pair{u"12"_s, u"0012"_s}, std::pair{u"12345"_s, u"1234"_s}}) {
        c.CodEntidade = codigo;
        EXPECT_EQ(c.codigoEntidade(), esperado);
    }
    // The date is the last day of the given month in AnoSIGAP, which must be set first.
    EXPECT_EQ(c.movimento(u"08"_s), u"2012-08-31"_s);
    EXPECT_EQ(c.movimento(u"02"_s), u"2012-02-29"_s);
}
