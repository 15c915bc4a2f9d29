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

// The currency fields `Campos` of a table read from a file made float ones
// when the unit divides (Divisor above 1), before they take amounts in the
// unit: a currency field rounds what it takes to four decimals, so
// 12,579,499.96 reais (12,579.49996 thousand) would be kept as 12,579.5000
// and print "12.580" in place of "12.579". In R$ 1 the table stays as it
// is, and so do the files written from it. Rows and values are kept, in
// their stored order; the table has no nested field.
//
//   Print.LoadFromFile(digitado);                    // TOTAL is currency
//   anexo::CamposNaUnidade(Print, {u"TOTAL"_s}, 1000);
//   Print.FieldByName(u"TOTAL"_s).SetAsFloat(anexo::DivideUnidade(v, 1000));
void CamposNaUnidade(ClientDataSet& Tabela, const QStringList& Campos, int Divisor);

// A table kept in reais, its amount fields `Campos` made float ones as
// CamposNaUnidade makes them and divided by the unit in place
// (DivideUnidade), in every row whatever the table's index and filter; a
// null amount stays null. In R$ 1 (or 0) nothing changes, its file stays
// byte for byte.
void DivideCamposNaUnidade(ClientDataSet& CDS, const QStringList& Campos, int Divisor);

// An amount in the report unit kept as a currency field keeps reais, with
// four decimals of reais: 4 in R$ 1, 7 in R$ 1000. For the amounts a table
// held with four decimals in reais (a share of the RCL, a typed figure), so
// that the R$ 1 figure stays as it was and the R$ 1000 one is it divided by
// 1000, rounded once when printed.
double ComoMoedaNaUnidade(double ValorNaUnidade, int Divisor);

// The unit (1 or 1000; Divisor 0 counts as 1) written in the integer field
// UNIDADE of every row of a table, for a file whose readers must tell reais
// from thousands (the simplified summary refuses a file in R$ 1000).
void MarcaUnidade(ClientDataSet& Tabela, int Divisor);

}  // namespace anexo
