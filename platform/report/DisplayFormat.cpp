/*
 * Picks the printed form of a value from the type its QVariant holds; the display format reaches
 * numbers only.
 */
#include "platform/report/DisplayFormat.h"

#include <QDate>
#include <QDateTime>

#include "platform/text/Datas.h"
#include "platform/text/Numeros.h"

using namespace Qt::StringLiterals;

namespace rpt {

QString displayText(const QVariant& value, const QString& displayFormat) {
    // A typed null, such as an empty numeric column, would otherwise convert to 0 and print as a
    // number.
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return numeros::formata(displayFormat, value.toDouble());
        case QMetaType::QDate:
            return datas::dataCurta(value.toDate());
        case QMetaType::QDateTime:
            // With no AM/PM marker, hh counts 00 to 23.
            return datas::dataCurta(value.toDateTime().date()) + value.toDateTime().toString(u" hh:mm:ss"_s);
        default:
            return value.toString();
    }
}

}  // namespace rpt
