/*
 * Checks a keyed text cipher that writes hexadecimal and reads it back, then the constants and the
 * group lookup of the handoff. One object does both directions of the round trip, so the tests
 * hold the methods to each other and not to fixed ciphertexts.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/ipc/CifraTexto.h"
#include "platform/ipc/ConstantesHandoff.h"

using namespace Qt::StringLiterals;

TEST(CifraTexto, IdaEVoltaComAcentosEVazio) {
    const CifraTexto c(QString::fromLatin1(handoff::kChave));
    for (const QString& t : {QString(), u"T"_s, u"GORV8LC101KW63STN7123456"_s, u"Usuário Câmara ÇÃO ½ ~ 0"_s}) {
        const QString hex = c.TextToCriptoHex(t);
        // Two digits per character: ç and ½ count as one byte each, where UTF-8 would take two.
        EXPECT_EQ(hex.size(), t.size() * 2);
        EXPECT_TRUE(QRegularExpression(u"^[0-9A-F]*$"_s).match(hex).hasMatch()) << hex.toStdString();
        EXPECT_EQ(c.CriptoHexToText(hex), t);
    }
}

TEST(CifraTexto, OutraChaveNaoDecifra) {
    const CifraTexto a(u"#%*!"_s), b(u"@&$?"_s);
    const QString token = u"GORV8LC101KW63STN74242"_s;
    EXPECT_NE(a.TextToCriptoHex(token), b.TextToCriptoHex(token));
    EXPECT_NE(b.CriptoHexToText(a.TextToCriptoHex(token)), token);
}

TEST(CifraTexto, CifraNaoEhOTextoEmHexadecimal) {
    const CifraTexto c(u"#%*!"_s);
    EXPECT_NE(c.TextToCriptoHex(u"TTTT"_s), u"54545454"_s);
}

TEST(CifraTexto, HexadecimalInvalidoLancaErro) {
    const CifraTexto c(u"#%*!"_s);
    // "ABC" has an odd number of digits and "ZZ" none that is valid; mixed case is read, though
    // the output is upper case only.
    EXPECT_THROW(c.CriptoHexToText(u"ABC"_s), std::invalid_argument);
    EXPECT_THROW(c.CriptoHexToText(u"ZZ"_s), std::invalid_argument);
    EXPECT_NO_THROW(c.CriptoHexToText(u"0aFf"_s));
}

TEST(ConstantesHandoff, TokenEChaveComoOModuloPrincipalEspera) {
    const QString token = QString::fromLatin1(handoff::kToken);
    EXPECT_EQ(token.size(), 18);
    EXPECT_TRUE(QRegularExpression(u"^[A-Z0-9]{18}$"_s).match(token).hasMatch());
    const QString chave = QString::fromLatin1(handoff::kChave);
    EXPECT_EQ(chave.size(), 4);
    for (QChar ch : chave) EXPECT_TRUE(ch.isPunct() || ch.isSymbol()) << ch.toLatin1();
    EXPECT_EQ(handoff::grupoDoExecutavel(u"kw63.exe"_s), u"63"_s);
    // The group is not just the digits of the name: lc101 gives 63 as well.
    EXPECT_EQ(handoff::grupoDoExecutavel(u"lc101"_s), u"63"_s);
    EXPECT_EQ(handoff::grupoDoExecutavel(u"outro"_s), QString());
}
