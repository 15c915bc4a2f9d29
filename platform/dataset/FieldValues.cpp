/*
 * Turns the values handed to a field into their stored form, and turns stored values into plain
 * text, doubles, an order or an equality. toStored is the way in: it picks a conversion by the
 * field's type and sends texts and amounts through the parsing and rounding helpers. The other
 * functions trust that the value already has the stored form of the type passed with it, so the
 * two must come from the same field. Numbers and dates are written in the decimal comma and
 * day-first forms that toStored reads again. The functions share no state except one collator,
 * built on first use.
 */
#include "platform/dataset/FieldValues.h"

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetErrors.h"

using namespace Qt::StringLiterals;

namespace field_values {

bool isNumeric(FieldType t) { return t == FieldType::Integer || t == FieldType::Float || t == FieldType::Currency; }
bool isText(FieldType t) { return t == FieldType::String || t == FieldType::Memo; }

// The amount's decimal digits: its general form at 15 significant digits,
// the form in which every amount of the program is read and shown. A binary
// double near a decimal tie (77060926.65 / 1000 is 77060.92665000001 in
// binary) is the tie that its digits write, at any magnitude.
double roundCurrency(double v) {
    // NaN and the infinities have no digits to round. A zero returns as it came, sign included, so
    // toStored clears the sign itself.
    if (!std::isfinite(v) || v == 0.0) return v;
    char texto[40];
    // d.dddddddddddddde[+-]xx: 15 significant digits and the exponent.
    std::snprintf(texto, sizeof texto, "%.14e", std::fabs(v));
    char digitos[15];
    int n = 0;
    const char* c = texto;
    // Picks out the digits alone, so whatever character snprintf puts as the decimal separator is
    // skipped and n ends at 15.
    for (; *c && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9') digitos[n++] = *c;
    const int expoente = (*c == 'e') ? std::atoi(c + 1) : 0;
    // Digits kept: those down to the fourth decimal (place 10^-4).
    const int mantidos = expoente + 5;
    // From 10^10 on the 15 digits end at or before the fourth decimal: no
    // tie to decide, the nearest ten-thousandth of the binary value.
    if (mantidos >= n) return std::round(v * 10000.0) / 10000.0;
    // Below 0.00001 the value is under half a ten-thousandth: 0.000009 has exponent -6, so
    // mantidos is -1. At mantidos 0 the first digit still decides: 0.00006 becomes 0.0001 and
    // 0.00005, a tie with the even 0, becomes 0.
    if (mantidos < 0) return 0.0;
    // The amount counted in ten-thousandths. For 77060.92665 the exponent is 4, so nine digits are
    // kept: 770609266. The next digit is 5 with only zeros after it, a tie, and 770609266 is even,
    // so the result is 77060.9266.
    qint64 dezMilesimos = 0;
    for (int i = 0; i < mantidos; ++i) dezMilesimos = dezMilesimos * 10 + (digitos[i] - '0');
    const int primeiro = digitos[mantidos] - '0';
    // True when a nonzero digit follows the deciding one, which makes a 5 more than half and no
    // longer a tie.
    bool alemDaMetade = false;
    for (int i = mantidos + 1; i < n; ++i)
        if (digitos[i] != '0') alemDaMetade = true;
    // Half to even, decided on the digits.
    if (primeiro > 5 || (primeiro == 5 && (alemDaMetade || dezMilesimos % 2 != 0))) ++dezMilesimos;
    if (dezMilesimos == 0) return 0.0;  // never a negative zero
    // The digits came from the absolute value, so the sign is put back here: -2.00015 keeps 20001,
    // odd at the tie, and becomes -2.0002.
    return std::copysign(static_cast<double>(dezMilesimos) / 10000.0, v);
}

// Tries the formats in order and takes the first that gives a real date; an invalid QDate means
// that none fitted. The four-digit years come before dd/MM/yy, so the century correction touches
// two-digit years alone.
static QDate parseDate(const QString& s) {
    const QString t = s.trimmed();
    static const char* formats[] = {"dd/MM/yyyy", "d/M/yyyy", "dd/MM/yy", "yyyy-MM-dd", "yyyyMMdd", "dd.MM.yyyy"};
    for (const char* f : formats) {
        QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) {
            // Qt reads yy as a year of the 1900s. Years before 1950 move up a century: 49 becomes
            // 2049, while 50 stays 1950.
            if (QString::fromLatin1(f) == QLatin1String("dd/MM/yy")) d = d.addYears(d.year() < 1950 ? 100 : 0);
            return d;
        }
    }
    return QDate();
}

// Splits at the first space into date and time. A date alone means midnight, but a time part that
// does not parse makes the whole result invalid instead of falling back to midnight.
static QDateTime parseDateTime(const QString& s) {
    const QString t = s.trimmed();
    const int sp = t.indexOf(QLatin1Char(' '));
    QDate d = parseDate(sp < 0 ? t : t.left(sp));
    if (!d.isValid()) return QDateTime();
    QTime tm(0, 0);
    if (sp >= 0) {
        const QString ts = t.mid(sp + 1).trimmed();
        tm = QTime::fromString(ts, u"hh:mm:ss"_s);
        if (!tm.isValid()) tm = QTime::fromString(ts, u"h:mm:ss"_s);
        if (!tm.isValid()) tm = QTime::fromString(ts, u"hh:mm"_s);
        if (!tm.isValid()) return QDateTime();
    }
    // Built in UTC, as is the Date to DateTime conversion in toStored, so no daylight saving gap
    // can shift the time and both compare alike.
    return QDateTime(d, tm, Qt::UTC);
}

QVariant toStored(const QVariant& v, const FieldDef& def) {
    if (!v.isValid() || v.isNull()) return QVariant();
    const int mt = v.metaType().id();
    const bool isStr = mt == QMetaType::QString;
    // Empty text is null for every field type, checked before any parsing. Text made only of
    // spaces goes on, and so fails as a number or a date.
    if (isStr && v.toString().isEmpty()) return QVariant();
    switch (def.type) {
        case FieldType::String:
        case FieldType::Memo: {
            // Doubles, dates and booleans are written by this module's own forms rather than
            // QVariant's, so 1.5 put in a text field reads "1,5" and true reads "True".
            QString s;
            if (isStr)
                s = v.toString();
            else if (mt == QMetaType::Double || mt == QMetaType::Float)
                s = FloatToPlainText(v.toDouble());
            else if (mt == QMetaType::QDate)
                s = toText(v, FieldType::Date);
            else if (mt == QMetaType::QDateTime)
                s = toText(v, FieldType::DateTime);
            else if (mt == QMetaType::Bool)
                s = toText(v, FieldType::Boolean);
            else
                s = v.toString();
            if (def.type == FieldType::String && def.size > 0 && s.size() > def.size) s.truncate(def.size);
            if (s.isEmpty()) return QVariant();
            return s;
        }
        case FieldType::Integer: {
            if (isStr) {
                bool ok = false;
                const qint64 n = v.toString().trimmed().toLongLong(&ok);
                if (!ok) throw ConvertError(dataset_errors::invalidInteger(v.toString()));
                return QVariant::fromValue(n);
            }
            if (mt == QMetaType::Double || mt == QMetaType::Float) {
                const double d = v.toDouble();
                if (!std::isfinite(d)) throw ConvertError(dataset_errors::invalidInteger(v.toString()));
                // A fractional number is rounded, with halves away from zero (2.5 gives 3),
                // whereas a text such as "2,5" is refused above.
                return QVariant::fromValue(static_cast<qint64>(std::llround(d)));
            }
            bool ok = false;
            const qint64 n = v.toLongLong(&ok);
            if (!ok) throw ConvertError(dataset_errors::invalidInteger(v.toString()));
            return QVariant::fromValue(n);
        }
        case FieldType::Float:
        case FieldType::Currency: {
            double d;
            if (isStr) {
                d = PlainTextToFloat(v.toString());
            } else {
                bool ok = false;
                d = v.toDouble(&ok);
                if (!ok || !std::isfinite(d)) throw ConvertError(dataset_errors::invalidFloat(v.toString()));
            }
            if (def.type == FieldType::Currency) d = roundCurrency(d);
            // Negative zero compares equal to 0.0, so this assignment replaces it with a positive
            // one.
            if (d == 0.0) d = 0.0;  // no negative zero in files
            return d;
        }
        case FieldType::Date: {
            // A QVariant holding an invalid QDate is not itself null in Qt 6, so the null test at
            // the top lets it through and it becomes null here.
            if (mt == QMetaType::QDate) return v.toDate().isValid() ? v : QVariant();
            if (mt == QMetaType::QDateTime) return v.toDateTime().date();
            const QDate d = parseDate(v.toString());
            if (!d.isValid()) throw ConvertError(dataset_errors::invalidDate(v.toString()));
            return d;
        }
        case FieldType::DateTime: {
            if (mt == QMetaType::QDateTime) return v;
            if (mt == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
            const QDateTime d = parseDateTime(v.toString());
            if (!d.isValid()) throw ConvertError(dataset_errors::invalidDate(v.toString()));
            return d;
        }
        case FieldType::Time: {
            if (mt == QMetaType::QTime) return v;
            if (mt == QMetaType::QDateTime) return v.toDateTime().time();
            QTime t = QTime::fromString(v.toString().trimmed(), u"hh:mm:ss"_s);
            if (!t.isValid()) t = QTime::fromString(v.toString().trimmed(), u"hh:mm"_s);
            if (!t.isValid()) throw ConvertError(u"'%1' is not a valid time"_s.arg(v.toString()));
            return t;
        }
        case FieldType::Boolean: {
            if (mt == QMetaType::Bool) return v;
            if (isStr) {
                // Accepts the "True" and "False" that toText writes, in any case, besides the
                // one-letter and digit forms.
                const QString s = v.toString().trimmed().toUpper();
                if (s == QLatin1String("TRUE") || s == QLatin1String("T") || s == QLatin1String("1")) return true;
                if (s == QLatin1String("FALSE") || s == QLatin1String("F") || s == QLatin1String("0")) return false;
                throw ConvertError(dataset_errors::invalidBoolean(v.toString()));
            }
            return v.toBool();
        }
        case FieldType::Blob:
            if (mt == QMetaType::QByteArray) return v;
            return v.toString().toLatin1();
        case FieldType::Nested:
            return QVariant();
    }
    return QVariant();
}

QString toText(const QVariant& v, FieldType type) {
    if (!v.isValid() || v.isNull()) return QString();
    switch (type) {
        case FieldType::String:
        case FieldType::Memo:
            return v.toString();
        case FieldType::Integer:
            return QString::number(v.toLongLong());
        case FieldType::Float:
        case FieldType::Currency:
            return FloatToPlainText(v.toDouble());
        case FieldType::Date:
            return v.toDate().toString(u"dd/MM/yyyy"_s);
        case FieldType::DateTime: {
            const QDateTime d = v.toDateTime();
            // Midnight is written as the date alone, and parseDateTime reads a date alone as
            // midnight, so the text leads back to the same value.
            if (d.time() == QTime(0, 0)) return d.date().toString(u"dd/MM/yyyy"_s);
            return d.date().toString(u"dd/MM/yyyy"_s) + QLatin1Char(' ') + d.time().toString(u"hh:mm:ss"_s);
        }
        case FieldType::Time:
            return v.toTime().toString(u"hh:mm:ss"_s);
        case FieldType::Boolean:
            return v.toBool() ? u"True"_s : u"False"_s;
        case FieldType::Blob:
            // Latin-1 gives each byte one character, so toLatin1 in toStored restores the same
            // bytes.
            return QString::fromLatin1(v.toByteArray());
        case FieldType::Nested:
            return u"(DATASET)"_s;
    }
    return QString();
}

double toDouble(const QVariant& v, FieldType type) {
    if (!v.isValid() || v.isNull()) return 0.0;
    switch (type) {
        case FieldType::Integer:
            return static_cast<double>(v.toLongLong());
        case FieldType::Float:
        case FieldType::Currency:
            return v.toDouble();
        case FieldType::String:
        case FieldType::Memo:
            return PlainTextToFloat(v.toString());
        case FieldType::Boolean:
            return v.toBool() ? 1.0 : 0.0;
        default:
            // Dates, times, blobs and nested rows are no amounts; the error quotes their plain
            // text.
            throw ConvertError(dataset_errors::invalidFloat(toText(v, type)));
    }
}

// Building a collator is costly next to a comparison, so one is kept for all sorts. Numeric mode
// is off: "10" sorts before "9".
static const QCollator& ptBrCollator() {
    static const QCollator c = [] {
        QCollator col{QLocale(QLocale::Portuguese, QLocale::Brazil)};
        col.setCaseSensitivity(Qt::CaseSensitive);
        col.setNumericMode(false);
        return col;
    }();
    return c;
}

int compareForSort(const QVariant& a, const QVariant& b, FieldType type) {
    const bool an = !a.isValid() || a.isNull(), bn = !b.isValid() || b.isNull();
    // Two nulls tie and a null goes before a value, for every type, so the cases below can read
    // both values without a test.
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    switch (type) {
        case FieldType::String:
        case FieldType::Memo: {
            const int c = ptBrCollator().compare(a.toString(), b.toString());
            if (c != 0) return c;
            // Texts that the collation holds equal but that differ in their characters are ordered
            // by code units, so 0 is returned for identical texts only.
            return QString::compare(a.toString(), b.toString());
        }
        case FieldType::Integer: {
            const qint64 x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case FieldType::Float:
        case FieldType::Currency: {
            const double x = a.toDouble(), y = b.toDouble();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case FieldType::Date: {
            const QDate x = a.toDate(), y = b.toDate();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case FieldType::DateTime: {
            const QDateTime x = a.toDateTime(), y = b.toDateTime();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case FieldType::Time: {
            const QTime x = a.toTime(), y = b.toTime();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case FieldType::Boolean:
            return int(a.toBool()) - int(b.toBool());
        case FieldType::Blob: {
            const QByteArray x = a.toByteArray(), y = b.toByteArray();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case FieldType::Nested:
            return 0;
    }
    return 0;
}

bool equal(const QVariant& a, const QVariant& b, FieldType type) {
    const bool an = !a.isValid() || a.isNull(), bn = !b.isValid() || b.isNull();
    if (an || bn) return an && bn;
    // Compares characters directly, which agrees with compareForSort's 0 and spares the collation.
    if (isText(type)) return a.toString() == b.toString();
    return compareForSort(a, b, type) == 0;
}

}  // namespace field_values

QString FloatToPlainText(double v) {
    if (std::isnan(v)) return u"NAN"_s;
    if (std::isinf(v)) return v > 0 ? u"INF"_s : u"-INF"_s;
    if (v == 0.0) return u"0"_s;
    // 15 significant digits, then the shortest of the two forms.
    const QString e = QString::number(std::fabs(v), 'e', 14);  // d.dddddddddddddde±XX
    const int epos = e.indexOf(QLatin1Char('e'));
    QString digits = e.left(epos);
    digits.remove(QLatin1Char('.'));
    // Power of ten of the first digit. 1234.5 gives digits "12345" and exp 3, so four digits go
    // before the comma: "1234,5".
    int exp = e.mid(epos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0'))) digits.chop(1);
    QString out = v < 0 ? u"-"_s : QString();
    // Exponent form is for values below 0.00001 or from 10^14 up: 0.0000025 is written "2,5E-6"
    // and 10^14 is "1E14", with no plus sign.
    if (exp < -5 || exp + 1 >= 15) {
        out += digits.left(1);
        if (digits.size() > 1) out += QLatin1Char(',') + digits.mid(1);
        out += QLatin1Char('E');
        if (exp < 0) out += QLatin1Char('-');
        out += QString::number(std::abs(exp));
        return out;
    }
    if (exp >= 0) {
        // Trailing zeros were cut from the digits, so the whole part may need them back: 100000
        // arrives as "1" with exp 5 and is padded to six places.
        QString intPart = digits.left(exp + 1);
        while (intPart.size() < exp + 1) intPart += QLatin1Char('0');
        const QString frac = digits.mid(exp + 1);
        out += intPart;
        if (!frac.isEmpty()) out += QLatin1Char(',') + frac;
    } else {
        // Zeros between the comma and the first digit: 0.00012 has exp -4, so three zeros precede
        // "12".
        out += u"0,"_s + QString(-exp - 1, QLatin1Char('0')) + digits;
    }
    return out;
}

double PlainTextToFloat(const QString& text) {
    QString t = text.trimmed();
    // A comma or a point may be the decimal mark, but not both: "1.234,56" is refused because
    // thousands separators are not read, and "1.234" is a little over one. The error quotes the
    // text as given, not the changed copy.
    if (t.contains(QLatin1Char(','))) {
        if (t.contains(QLatin1Char('.'))) throw ConvertError(dataset_errors::invalidFloat(text));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d)) throw ConvertError(dataset_errors::invalidFloat(text));
    return d;
}
