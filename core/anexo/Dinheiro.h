#pragma once
// Money in the annex builders: exact sums in centavos, and the one division
// of an amount by the report unit.
#include <QVariant>

namespace anexo {

// An amount read from the database (NUMERIC as double, or NULL) in
// centavos, so that sums of many amounts stay exact. NULL counts as 0.
qint64 Centavos(const QVariant& Valor);
inline double Reais(qint64 CentavosValor) { return static_cast<double>(CentavosValor) / 100.0; }

// An amount in the report unit (Divisor 1 or 1000; 0 counts as 1), rounded
// to two decimals as every money cell is stored.
double DivideUnidade(double Valor, int Divisor);

}  // namespace anexo
