#pragma once
// The pension fund's typed files in the demo year's data folder: annex
// XIII's actuarial projection ("ANX13_RREO_RJ36.XML", 75 years from the year
// before the exercise, in reais) and annex V's previous-year amounts
// ("ANX5_PREV_KW63.XML", read only when last year's database is missing).
#include <QString>

namespace demo {

// Empty text on success, otherwise the reason.
QString gravaDigitadosPrevidencia(const QString& pastaDados, int ano, int escala);

}  // namespace demo
