#include "platform/report/DisplayFormat.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace rpt {

namespace {

// Stand-in until the project's FormatFloat-style formatter is available in
// platform/text; replaced by a call to it.
QString formatFloat(double value, const QString& format) {
    QStringList sections = format.split(QLatin1Char(';'));
    QString section = sections.value(0);
    bool negative = value < 0;
    if (negative && sections.size() > 1) {
        section = sections[1];
        value = -value;
        negative = false;
    }
    const bool percent = section.contains(QLatin1Char('%'));
    if (percent) value *= 100;
    const int dot = section.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (dot >= 0)
        for (int i = dot + 1; i < section.size() && (section[i] == QLatin1Char('0') || section[i] == QLatin1Char('#')); ++i)
            if (section[i] == QLatin1Char('0')) ++decimals;
    const bool thousands = section.contains(QLatin1Char(','));
    QString prefix, suffix;
    int first = -1, last = -1;
    for (int i = 0; i < section.size(); ++i)
        if (QStringLiteral("#0,.").contains(section[i])) {
            if (first < 0) first = i;
            last = i;
        }
    if (first >= 0) {
        prefix = section.left(first);
        suffix = section.mid(last + 1);
    }
    const double rounded = std::round(std::fabs(value) * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
    QString digits = QString::number(rounded, 'f', decimals);
    QString intPart = digits.section(QLatin1Char('.'), 0, 0);
    const QString frac = digits.section(QLatin1Char('.'), 1, 1);
    if (thousands)
        for (int i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, QLatin1Char('.'));
    QString out = intPart + (decimals ? QLatin1Char(',') + frac : QString());
    if (negative && rounded != 0) out.prepend(QLatin1Char('-'));
    return prefix + out + suffix;
}

QString plainNumber(double value) {
    QString s = QString::number(value, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

}  // namespace

QString displayText(const QVariant& value, const QString& displayFormat) {
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return displayFormat.isEmpty() ? plainNumber(value.toDouble())
                                       : formatFloat(value.toDouble(), displayFormat);
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    default:
        return value.toString();
    }
}

}  // namespace rpt
