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
