/*
 * Keeps report rows in memory and serves them through a cursor, finding each field's column by
 * name without regard to case.
 */
#include "platform/report/ReportPipeline.h"

namespace rpt {

RowsPipeline::RowsPipeline(QString name, QStringList fields) : Pipeline(std::move(name)), fields_(std::move(fields)) {}

int RowsPipeline::indexOf(const QString& field) const {
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void RowsPipeline::append(const QVariantList& values) {
    QVariantList row = values;
    // Fits the row to the field list: short rows gain null values, surplus values are dropped.
    row.resize(fields_.size());
    rows_.append(row);
}

void RowsPipeline::gotoRow(int row) {
    if (row >= 0 && row < rows_.size()) current_ = row;
}

bool RowsPipeline::hasField(const QString& field) const { return indexOf(field) >= 0; }

QVariant RowsPipeline::value(const QString& field) const {
    const int i = indexOf(field);
    // An unknown field and an empty pipeline both give null.
    if (i < 0 || current_ < 0 || current_ >= rows_.size()) return {};
    const QVariantList& row = rows_[current_];
    return i < row.size() ? row[i] : QVariant();
}

}  // namespace rpt
