#pragma once

// Pieces shared by the two table builders of the budget-balance annex
// (revenue and expense): the account masks tested in memory, the period
// literals the window hands over, and money in centavos.
//
// The builders do not run one statement per report row: each reads its
// ledgers once, summed by the codes the row conditions test, and gives every
// row the sum of the codes its masks accept. A mask is the pattern of a SQL
// LIKE ("%" any run, "_" one character), so a row gets exactly what
// "CODRE LIKE '112%'" would have summed.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/dataset/FieldDef.h"
#include "rreo/anexos_1_2_3_6/uRREO_ANX236_Apoio.h"

class ClientDataSet;

namespace rreo_anx1 {

// SQL LIKE without an escape character: "%" matches any run of characters,
// "_" exactly one; every other character matches itself (case counts).
bool CasaMascara(const QString& texto, const QString& mascara);

// A row's account test: at least one of `mascaras` and none of `exceto`
// (both lists separated by "|"). A null code (absent column) passes no test,
// as a LIKE on NULL is never true.
class CondicaoCodigo {
public:
    CondicaoCodigo() = default;
    CondicaoCodigo(const char* mascaras, const char* exceto);
    bool vazia() const { return mascaras_.isEmpty(); }
    bool aceita(const QVariant& codigo) const;

private:
    QStringList mascaras_;
    QStringList exceto_;
};

// The period literal the window hands over ("'31.12.2012'", apostrophes
// included) as a date; raises ErroConversao when it is not one.
QDate DataDoLiteral(const QString& literal, const char* nomeVariavel);

// True when the literal's month (its 5th and 6th characters) is December:
// the bimester-6 rules apply.
bool EhDezembro(const QString& literalDataFinal);

using uRREO_ANX236_Apoio::Centavos;
using uRREO_ANX236_Apoio::Reais;

// Gives the table `campos` unless it already has those fields (names in any
// case, same types, same order).
void DefineCampos(ClientDataSet& cds, const QList<FieldDef>& campos);

// The table emptied of the previous run, given this builder's fields by
// `defineCampos` and opened empty, unfiltered.
void RecriaQuadro(ClientDataSet& CDS, void (*defineCampos)(ClientDataSet&));

// Money rounded to two decimals after the division by the unit.
double DivideUnidade(double valor, int divisor);

}  // namespace rreo_anx1
