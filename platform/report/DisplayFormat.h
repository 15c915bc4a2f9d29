#pragma once
#include <QString>
#include <QVariant>

namespace rpt {

// The text a report prints for a value: numbers through the display format
// (FormatFloat style, pt-BR separators) or, without one, in their plain
// form; dates as dd/mm/yyyy; null as nothing.
QString displayText(const QVariant& value, const QString& displayFormat);

}  // namespace rpt
