#pragma once
#include <QVariant>

#include "platform/dataset/FieldDef.h"

// Conversions and comparisons of stored values, one place for the dataset,
// its filters, searches, indexes and packets.
namespace field_values {

// Converts v (any QVariant, text included) to the stored form of def's type:
// text is cut to the width, currency rounded to four decimals half to even,
// empty text becomes null. Raises ConvertError with the platform's texts when
// a text does not convert.
QVariant toStored(const QVariant& v, const FieldDef& def);

// Plain text of a stored value (see Field in ClientDataSet.h).
QString toText(const QVariant& v, FieldType type);

// Reads an amount in the stored value as a double; null gives 0; text is read
// with a decimal comma.
double toDouble(const QVariant& v, FieldType type);

// Order of two stored values of the same type: nulls first, text by pt-BR
// collation. Returns <0, 0, >0.
int compareForSort(const QVariant& a, const QVariant& b, FieldType type);

// Exact equality of two stored values of the same type (both null: equal).
bool equal(const QVariant& a, const QVariant& b, FieldType type);

bool isNumeric(FieldType t);
bool isText(FieldType t);

// Half-to-even rounding to four decimals, as currency fields store.
double roundCurrency(double v);

}  // namespace field_values
