#pragma once
#include <QString>

// The wordings of the dataset errors that the database error translation picks
// its Portuguese boxes by. They must stay letter for letter as they are.
namespace dataset_errors {

// "<dataset name>: Field '<X>' not found"
QString fieldNotFound(const QString& dataSetName, const QString& field);
// "<dataset name>: Field '<X>' is not of the expected type"
QString fieldWrongType(const QString& dataSetName, const QString& field);
// "Field '<X>' must have a value"
QString mustHaveValue(const QString& field);
// "<dataset name>: Dataset not in edit or insert mode"
QString notEditing(const QString& dataSetName);
// exactly "Cannot perform this operation on a closed dataset"
QString closedDataSet();
// "<dataset name>: Cannot perform this operation on an empty dataset"
QString emptyDataSet(const QString& dataSetName);
// "'<V>' is not a valid floating point value"
QString invalidFloat(const QString& text);
// "'<V>' is not a valid integer value"
QString invalidInteger(const QString& text);
// "'<V>' is not a valid date"
QString invalidDate(const QString& text);
// "'<V>' is not a valid boolean value"
QString invalidBoolean(const QString& text);
// "<dataset name>: Missing data provider or data packet"
QString missingData(const QString& dataSetName);

}  // namespace dataset_errors
