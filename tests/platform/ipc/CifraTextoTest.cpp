#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/ipc/CifraTexto.h"
#include "platform/ipc/ConstantesHandoff.h"

TEST(CifraTexto, IdaEVoltaComAcentosEVazio) {
    const CifraTexto c(QString::fromLatin1(handoff::kChave));
    for (const QString& t : {QString(), QStringLiteral("T"), QStringLiteral("GORV8LC101KW63STN7123456"),
                             QStringLiteral("Usuário Câmara ÇÃO ½ ~ 0")}) {
        const QString hex = c.TextToCriptoHex(t);
        EXPECT_EQ(hex.size(), t.size() * 2);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]*$")).match(hex).hasMatch()) << hex.toStdString();
        EXPECT_EQ(c.CriptoHexToText(hex), t);
    }
}

TEST(CifraTexto, OutraChaveNaoDecifra) {
    const CifraTexto a(QStringLiteral("#%*!")), b(QStringLiteral("@&$?"));
    const QString token = QStringLiteral("GORV8LC101KW63STN74242");
    EXPECT_NE(a.TextToCriptoHex(token), b.TextToCriptoHex(token));
    EXPECT_NE(b.CriptoHexToText(a.TextToCriptoHex(token)), token);
}

TEST(CifraTexto, CifraNaoEhOTextoEmHexadecimal) {
    const CifraTexto c(QStringLiteral("#%*!"));
    EXPECT_NE(c.TextToCriptoHex(QStringLiteral("TTTT")), QStringLiteral("54545454"));
}

TEST(CifraTexto, HexadecimalInvalidoLancaErro) {
    const CifraTexto c(QStringLiteral("#%*!"));
    EXPECT_THROW(c.CriptoHexToText(QStringLiteral("ABC")), std::invalid_argument);
    EXPECT_THROW(c.CriptoHexToText(QStringLiteral("ZZ")), std::invalid_argument);
    EXPECT_NO_THROW(c.CriptoHexToText(QStringLiteral("0aFf")));
}

TEST(ConstantesHandoff, TokenEChaveComoOModuloPrincipalEspera) {
    const QString token = QString::fromLatin1(handoff::kToken);
    EXPECT_EQ(token.size(), 18);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z0-9]{18}$")).match(token).hasMatch());
    const QString chave = QString::fromLatin1(handoff::kChave);
    EXPECT_EQ(chave.size(), 4);
    for (QChar ch : chave) EXPECT_TRUE(ch.isPunct() || ch.isSymbol()) << ch.toLatin1();
    EXPECT_EQ(handoff::grupoDoExecutavel(QStringLiteral("kw63.exe")), QStringLiteral("63"));
    EXPECT_EQ(handoff::grupoDoExecutavel(QStringLiteral("lc101")), QStringLiteral("63"));
    EXPECT_EQ(handoff::grupoDoExecutavel(QStringLiteral("outro")), QString());
}
