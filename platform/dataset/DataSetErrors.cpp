#include "platform/dataset/DataSetErrors.h"

namespace dataset_errors {

static QString prefixed(const QString& name, const QString& text) {
    return name.isEmpty() ? text : name + QStringLiteral(": ") + text;
}

QString fieldNotFound(const QString& dataSetName, const QString& field) {
    return prefixed(dataSetName, QStringLiteral("Field '%1' not found").arg(field));
}
QString fieldWrongType(const QString& dataSetName, const QString& field) {
    return prefixed(dataSetName, QStringLiteral("Field '%1' is not of the expected type").arg(field));
}
QString mustHaveValue(const QString& field) { return QStringLiteral("Field '%1' must have a value").arg(field); }
QString notEditing(const QString& dataSetName) {
    return prefixed(dataSetName, QStringLiteral("Dataset not in edit or insert mode"));
}
QString closedDataSet() { return QStringLiteral("Cannot perform this operation on a closed dataset"); }
QString emptyDataSet(const QString& dataSetName) {
    return prefixed(dataSetName, QStringLiteral("Cannot perform this operation on an empty dataset"));
}
QString invalidFloat(const QString& text) {
    return QStringLiteral("'%1' is not a valid floating point value").arg(text);
}
QString invalidInteger(const QString& text) { return QStringLiteral("'%1' is not a valid integer value").arg(text); }
QString invalidDate(const QString& text) { return QStringLiteral("'%1' is not a valid date").arg(text); }
QString invalidBoolean(const QString& text) { return QStringLiteral("'%1' is not a valid boolean value").arg(text); }
QString missingData(const QString& dataSetName) {
    return prefixed(dataSetName, QStringLiteral("Missing data provider or data packet"));
}

}  // namespace dataset_errors
