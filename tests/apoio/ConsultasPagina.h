#pragma once
// What the tests read of a laid-out report (platform/report/PageModel.h).
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/report/PageModel.h"

namespace rpt {

// The texts of the page in drawing order.
QStringList texts(const Page& page);
// The texts ordered as read: top to bottom, then left to right, joined per
// line with a blank. Items whose tops differ by less than half a millimetre
// share a line.
QStringList lines(const Page& page);
// First text item whose text equals (or, with contains, holds) the given one.
const PageItem* findText(const Page& page, const QString& text, bool contains = false);
const PageItem* findComponent(const Page& page, const QString& name);
// Pages whose texts hold the given text.
QList<int> pagesWith(const Document& doc, const QString& text);

}  // namespace rpt
