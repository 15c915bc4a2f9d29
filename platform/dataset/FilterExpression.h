#pragma once
#include <QList>
#include <QString>
#include <memory>

#include "platform/dataset/DataStore.h"
#include "platform/dataset/FieldDef.h"

// A compiled filter text (grammar and null rule in ClientDataSet.h).
class FilterExpression {
public:
    virtual ~FilterExpression() = default;
    // Raises DataSetError: "<dataSetName>: Field 'X' not found" for an unknown
    // field, a Portuguese text for a malformed expression, and ConvertError for a
    // literal that does not convert to its field's type. An empty or blank text
    // gives nullptr (every row passes).
    static std::shared_ptr<FilterExpression> Parse(const QString& text, const QList<FieldDef>& defs,
                                                   const QString& dataSetName);
    virtual bool matches(const DataRow& row) const = 0;
};
