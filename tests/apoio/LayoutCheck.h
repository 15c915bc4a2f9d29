#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/report/PageModel.h"

namespace rpt {

// What a printed page must never show, checked on the laid-out page model
// with the fonts' own metrics (the ones the PDF and the preview draw with):
//   - a text wider than its box (a wrapped text: taller than its box);
//   - two texts on one line overlapping or touching: a visible gap between
//     neighbours is at least three quarters of a digit's width of the
//     larger font (two amounts one blank apart read as one figure);
//   - a text crossed or touched by a rule;
//   - a page without a data row (headings, totals or signatures alone).
// Empty texts are not drawn and not checked.
// Two texts on one line closer than this fraction of a digit's width (of
// the larger of their fonts) read as one: half a digit is about a blank,
// which is what separates two words, not two columns.
inline constexpr double kMinimumGapInDigits = 0.75;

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
