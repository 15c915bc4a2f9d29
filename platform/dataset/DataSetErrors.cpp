/*
 * Builds the English texts of dataset errors and returns them as strings; throwing them is left to
 * the callers. Texts tied to one dataset go through a helper that puts its name in front, while
 * those about a value only quote it as given.
 */
#include "platform/dataset/DataSetErrors.h"

using namespace Qt::StringLiterals;

namespace dataset_errors {

// An unnamed dataset gives the bare text, with no leading colon. The name is joined after arg has
// run, so a %1 inside it stays as written.
static QString prefixed(const QString& name, const QString& text) {
    return name.isEmpty() ? text : name + u": "_s + text;
}

QString fieldNotFound(const QString& dataSetName, const QString& field) {
    return prefixed(dataSetName, u"Field '%1' not found"_s.arg(field));
}
QString fieldWrongType(const QString& dataSetName, const QString& field) {
    return prefixed(dataSetName, u"Field '%1' is not of the expected type"_s.arg(field));
}
QString mustHaveValue(const QString& field) { return u"Field '%1' must have a value"_s.arg(field); }
QString notEditing(const QString& dataSetName) {
    return prefixed(dataSetName, u"Dataset not in edit or insert mode"_s);
}
QString closedDataSet() { return u"Cannot perform this operation on a closed dataset"_s; }
QString emptyDataSet(const QString& dataSetName) {
    return prefixed(dataSetName, u"Cannot perform this operation on an empty dataset"_s);
}
QString invalidFloat(const QString& text) { return u"'%1' is not a valid floating point value"_s.arg(text); }
QString invalidInteger(const QString& text) { return u"'%1' is not a valid integer value"_s.arg(text); }
QString invalidDate(const QString& text) { return u"'%1' is not a valid date"_s.arg(text); }
QString invalidBoolean(const QString& text) { return u"'%1' is not a valid boolean value"_s.arg(text); }
QString missingData(const QString& dataSetName) {
    return prefixed(dataSetName, u"Missing data provider or data packet"_s);
}

}  // namespace dataset_errors
