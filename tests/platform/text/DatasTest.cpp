/*
 * Checks dates written as day/month/year text and as a quoted SQL literal, typed dates read back,
 * and month names. A null date or a month number just outside 1 to 12 gives empty text, while
 * unreadable text throws ErroConversao.
 */
#include "platform/text/Datas.h"
#include "platform/text/ErroConversao.h"

#include "tests/ImprimeQString.h"
#include "tests/apoio/DataSql.h"

#include <gtest/gtest.h>

TEST(Datas, ShortDateAndSqlLiteral) {
    EXPECT_EQ(datas::dataCurta(QDate(2012, 3, 1)), "01/03/2012");
    EXPECT_EQ(datas::dataCurta(QDate()), "");
    EXPECT_EQ(datas::literalSql(QDate(2012, 4, 30)), "'30.04.2012'");
}

TEST(Datas, ReadsShortDate) {
    EXPECT_EQ(datas::leDataCurta("01/03/2012"), QDate(2012, 3, 1));
    EXPECT_EQ(datas::leDataCurta("1/3/2012"), QDate(2012, 3, 1));
    EXPECT_EQ(datas::leDataCurta(" 29/02/2012 "), QDate(2012, 2, 29));
    // Only the last two digits are compared, so the century given to a two-digit year is left
    // open: 1912 and 2012 both pass.
    EXPECT_EQ(datas::leDataCurta("05/06/12").year() % 100, 12);
    // 2011 is no leap year and April has 30 days, so well-formed text is refused too when the day
    // does not exist.
    for (const char* ruim : {"", "29/02/2011", "31/04/2012", "2012-03-01", "01.03.2012", "aa/bb/cccc"}) {
        try {
            datas::leDataCurta(ruim);
            ADD_FAILURE() << "accepted " << ruim;
        } catch (const ErroConversao& e) {
            EXPECT_TRUE(e.mensagem().contains("is not a valid date"));
        }
    }
}

TEST(Datas, MonthNames) {
    const char* esperados[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                               "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(datas::nomeMes(m), QString::fromUtf8(esperados[m - 1]));
    EXPECT_EQ(datas::nomeMes(0), "");
    EXPECT_EQ(datas::nomeMes(13), "");
}
