#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/report/PageModel.h"

namespace rpt {

// What a printed page must never show, checked on the laid-out page model
// with the fonts' own metrics (the ones the PDF and the preview draw with):
//   - a text wider than its box (a wrapped text: taller than its box);
//   - two texts overlapping or running together (closer than half a
//     millimetre on the same line);
//   - a text crossed or touched by a rule;
//   - a page without a data row (headings, totals or signatures alone).
// Empty texts are not drawn and not checked.
struct LayoutProblem {
    enum Kind { TooWide, Overlap, CrossesRule, NoDetailRow };
    Kind kind = TooWide;
    int page = 0;
    QStringList components;  // the components involved
    QString description;     // what is wrong, with the texts and sizes
    QString toString() const;
};

QList<LayoutProblem> checkLayout(const Document& doc);

// One line per problem, "" when there is none: for a test's failure message.
QString describeLayoutProblems(const QList<LayoutProblem>& problems);

}  // namespace rpt
