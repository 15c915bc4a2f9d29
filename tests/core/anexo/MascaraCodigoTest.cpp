// The account masks of the builders' rows are tested in memory; they must
// accept exactly what the SQL LIKE of the row's statement accepts. And a
// builder's period is two valid dates.
#include <gtest/gtest.h>

#include "core/anexo/MascaraCodigo.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/text/ErroConversao.h"

using namespace Qt::StringLiterals;

namespace {

// The fields are plain C strings so that a failing case can be streamed into the test message as
// it stands; the QString needed by CasaMascara is made at the call.
struct CasoMascara {
    const char* texto;
    const char* mascara;
    bool casa;
};

// A mask has to cover the whole text: "a%c" refuses "abxxcd" because the final d is left over. In
// "3.191.13" against "_._.91%" the second "_" takes the 1, and the 9 that follows meets the mask's
// "." and fails.
const CasoMascara kCasos[] = {
    {"1112.02.00.00", "111%", true},
    {"1112.02.00.00", "1112.02%", true},
    {"1121.25.00.00", "111%", false},
    {"111", "111%", true},  // "%" also matches nothing
    {"11", "111%", false},
    {"3.1.91.13.00", "_._.91%", true},  // "_" is any one character
    {"3.1.90.11.00", "_._.91%", false},
    {"4.6.91", "_._.91%", true},
    {"3.191.13", "_._.91%", false},
    {"9.9.99.99.00", "9.9%", true},
    {"7.7.99.99.00", "7%", true},
    {"abc", "a%c", true},
    {"abxxc", "a%c", true},
    {"abxxcd", "a%c", false},
    {"aXcXc", "a%c%c", true},
    {"", "%", true},
    {"", "_", false},
    {"2115.00.00.00", "2115%", true},
    {"2115", "211_", true},
    {"21150", "211_", false},
};

TEST(MascaraCodigo, BehavesAsSqlLike) {
    for (const CasoMascara& c : kCasos)
        EXPECT_EQ(anexo::CasaMascara(QString::fromUtf8(c.texto), QString::fromUtf8(c.mascara)), c.casa)
            << c.texto << " LIKE " << c.mascara;
}

TEST(MascaraCodigo, ConditionNeedsOneMaskAndNoExclusionAndNeverTakesNull) {
    // "|" separates alternative masks in both arguments. 1112.04.31.00 fits 111% and none of the
    // three exclusions, so it is taken; 1112.02.00.00 fits 111% too, but 1112.02% removes it.
    const anexo::CondicaoCodigo outrosImpostos("111%", "1112.02%|1113.05%|1112.08%");
    EXPECT_TRUE(outrosImpostos.aceita(u"1112.04.31.00"_s));
    EXPECT_TRUE(outrosImpostos.aceita(u"1112.01.00.00"_s));
    EXPECT_FALSE(outrosImpostos.aceita(u"1112.02.00.00"_s));
    EXPECT_FALSE(outrosImpostos.aceita(u"1113.05.01.00"_s));
    EXPECT_FALSE(outrosImpostos.aceita(u"1120.00.00.00"_s));
    // In SQL a LIKE on NULL is never true, so such a row would not be selected either.
    EXPECT_FALSE(outrosImpostos.aceita(QVariant()));

    const anexo::CondicaoCodigo contribuicoes("122%|123%", "");
    EXPECT_TRUE(contribuicoes.aceita(u"1230.00.00.00"_s));
    EXPECT_TRUE(contribuicoes.aceita(u"1220.00.00.00"_s));
    EXPECT_FALSE(contribuicoes.aceita(u"1210.00.00.00"_s));
}

TEST(PeriodoQuadro, TwoValidDatesOrAnErrorNamingTheWrongOne) {
    EXPECT_NO_THROW(anexo::ConferePeriodo(QDate(2012, 1, 1), QDate(2012, 2, 29)));
    try {
        // QDate does not throw on 30 February, it only becomes invalid, so the error has to come
        // from ConferePeriodo.
        anexo::ConferePeriodo(QDate(2012, 1, 1), QDate(2012, 2, 30));
        // Without this line a call that throws nothing would pass the test unnoticed.
        ADD_FAILURE() << "an invalid last day was accepted";
    } catch (const ErroConversao& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(u"DataFinal"_s), -1) << e.what();
    }
    EXPECT_THROW(anexo::ConferePeriodo(QDate(), QDate(2012, 2, 29)), ErroConversao);
}

}  // namespace
