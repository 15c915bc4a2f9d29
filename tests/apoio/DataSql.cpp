/*
 * Builds the quoted literal by zero-padding day and month to two digits and the year to four.
 */
#include "tests/apoio/DataSql.h"

using namespace Qt::StringLiterals;

namespace datas {

QString literalSql(const QDate& data) {
    return u"'%1.%2.%3'"_s.arg(data.day(), 2, 10, QLatin1Char('0'))
        .arg(data.month(), 2, 10, QLatin1Char('0'))
        .arg(data.year(), 4, 10, QLatin1Char('0'));
}

}  // namespace datas
