#pragma once
// Money in the annex builders: exact sums in centavos, and the one division
// of an amount by the report unit.
//
//   anexo::DivideUnidade(12578504.77, 1000);          // 12578.50477
//   anexo::DivideCamposNaUnidade(tabela, {u"RECEITA"_s, u"DESPESA"_s}, Divisor);
#include <QStringList>
#include <QVariant>

class ClientDataSet;

namespace anexo {

// An amount read from the database (NUMERIC as double, or NULL) in
// centavos, so that sums of many amounts stay exact. NULL counts as 0.
qint64 Centavos(const QVariant& Valor);
inline double Reais(qint64 CentavosValor) { return static_cast<double>(CentavosValor) / 100.0; }

// The decimals an amount in the report unit (Divisor 1 or 1000; 0 counts as
// 1) keeps: the cent of reais, 2 in R$ 1 and 5 in R$ 1000. Kept so, the
// printed figure is the amount in reais divided by the unit and rounded
// once, to the printed digits: 12,578,504.77 reais is 12,578.50477
// thousand and prints "12.579" (rounded to the cent of a thousand first,
// 12,578.50, it would print "12.578").
int CasasNaUnidade(int Divisor);

// An amount in reais in the report unit, rounded to CasasNaUnidade.
double DivideUnidade(double Valor, int Divisor);

// An amount in centavos of reais in the report unit (Divisor 1 or 1000; 0
// counts as 1), not rounded: for tables whose stored figures must agree with
// the R$ 1 figures divided by the unit, where only the printed text rounds.
// Their totals are summed in centavos and divided here once.
double ReaisNaUnidade(qint64 CentavosValor, int Divisor);

// A table kept in reais, its amount fields `Campos` divided by the unit in
// place (DivideUnidade), for a table whose amounts are currency fields. In
// R$ 1 (or 0) nothing changes, its file stays byte for byte. In R$ 1000 those
// fields become floats: a currency field keeps four decimals and would turn
// 12,579,499.96 reais into 12,579.5000, printed "12.580" where the amount
// prints "12.579". Every row of the table is kept, in its order, with its
// other fields, index and filter; a null amount stays null. The table is
// open and has no nested field.
void DivideCamposNaUnidade(ClientDataSet& CDS, const QStringList& Campos, int Divisor);

}  // namespace anexo
