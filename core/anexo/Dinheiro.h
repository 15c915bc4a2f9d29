#pragma once
// Money in the annex builders: exact sums in centavos, and the one division
// of an amount by the report unit (rounded to the cent, or not).
#include <QVariant>

namespace anexo {

// An amount read from the database (NUMERIC as double, or NULL) in
// centavos, so that sums of many amounts stay exact. NULL counts as 0.
qint64 Centavos(const QVariant& Valor);
inline double Reais(qint64 CentavosValor) { return static_cast<double>(CentavosValor) / 100.0; }

// An amount in the report unit (Divisor 1 or 1000; 0 counts as 1), rounded
// to two decimals as every money cell is stored.
double DivideUnidade(double Valor, int Divisor);

// An amount in centavos of reais in the report unit (Divisor 1 or 1000; 0
// counts as 1), not rounded: for tables whose stored figures must agree with
// the R$ 1 figures divided by the unit, where only the printed text rounds.
// Their totals are summed in centavos and divided here once.
double ReaisNaUnidade(qint64 CentavosValor, int Divisor);

}  // namespace anexo
