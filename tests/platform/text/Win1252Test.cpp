#include "platform/text/Win1252.h"

#include "tests/ImprimeQString.h"

#include <gtest/gtest.h>

TEST(Win1252, EveryPortugueseLetterRoundTrips) {
    const QString letters = QString::fromUtf8("áàâãéêíóôõúüçÁÀÂÃÉÊÍÓÔÕÚÜÇºª§");
    const QByteArray bytes = win1252::encode(letters);
    EXPECT_EQ(bytes.size(), letters.size());
    EXPECT_EQ(win1252::decode(bytes), letters);
    EXPECT_EQ(win1252::encode(QString::fromUtf8("ç")), QByteArray("\xe7"));
}

TEST(Win1252, UnmappableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(win1252::encode(QString::fromUtf8("a\u4e2db")), QByteArray("a?b"));
    EXPECT_EQ(win1252::encode(QString::fromUtf8("x\U0001F600y")), QByteArray("x?y"));
    EXPECT_EQ(win1252::encode(QString::fromUtf8("€")), QByteArray("\x80"));
}

// Each character is written on its own: what came before it never changes
// it, and a text never carries the control byte 0x1A unless it had U+001A.
TEST(Win1252, UnmappableCharacterGivesQuestionMarkWhateverCameBefore) {
    const struct {
        const char16_t* texto;
        QByteArray esperado;
    } casos[] = {
        {u"\u200b", "?"},
        {u"\u4e2d\u200b\u4e2d\ufeff", "????"},
        {u"\u4e2d\xd800\u00e7", "??\xe7"},  // a stray half of a pair, then a letter
        {u"\xdc00\xd83d\xde00\u4e2d", "???"},
        {u"a\xd800", "a?"},
        {u"\u4e2d\x1a\u00e7", QByteArray("?\x1a\xe7", 3)},
    };
    for (const auto& c : casos) EXPECT_EQ(win1252::encode(QString::fromUtf16(c.texto)), c.esperado);
    QString longo;
    for (int i = 0; i < 1000; ++i) longo += QString::fromUtf16(u"ação \u4e2d ");
    EXPECT_EQ(win1252::encode(longo), QByteArray("a\xe7\xe3o ? ").repeated(1000));
}
