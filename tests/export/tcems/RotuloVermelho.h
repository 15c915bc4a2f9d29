#pragma once
// Whether an annex label of the TCE-MS screen turned red (its window was
// opened), as the user sees it: the label's text colour.
#include <QColor>
#include <QLabel>
#include <QPalette>

namespace teste {

inline bool vermelho(const QLabel* rotulo) { return rotulo->palette().color(QPalette::WindowText) == QColor(Qt::red); }

}  // namespace teste
