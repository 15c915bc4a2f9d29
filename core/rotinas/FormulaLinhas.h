#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class ClientDataSet;

// Formula rows of the annex table builders and of the typed-in files.
//
// A formula row is filled from rows already in a table by a text in postfix
// form: a sequence of terms, each a row key followed by exactly one operator
// that applies to that term's row, starting from zero. "3+4+5-" is
// (row 3) + (row 4) - (row 5). "*" multiplies the running total by the term,
// "/" divides it. Text after the last operator is ignored, so "3+4+5" is
// row 3 + row 4.
//
// Two rules exist, one evaluator:
//
//  * the table builders (`SomaFormula`, `TotaisFormula`): "SOMA(a:b)"
//    anywhere in the text replaces the whole formula by a+ (a+1)+ ... b+;
//    a term is a whole number in decimal digits ("0131" is 131) and any
//    other character raises a conversion error at once; an empty term
//    (two operators in a row, a leading operator) is rejected by the
//    table's filter; a term sums every row whose key equals it (zeros when
//    none); "/" by a term whose FIRST column sums to 0 sets every total to
//    0, and a zero in any other column gives 0 in that column only.
//
//  * the typed-in files of the prior-year entry window and the print table
//    of the annex III window (`TotaisFormulaDigitacao`): no SOMA; a term is
//    converted when its operator is reached (blanks around it allowed; a
//    decimal row number such as "16.1" or "16,1" when asked); a term finds
//    one row (the first) and a term with no row is skipped together with
//    its operator; "/" guards each column by itself.
//
// In both rules a row never adds itself: a term naming the target row
// contributes nothing (in the builders the target's rows are left out of
// the term's sum; in the entry rule the term is skipped).
//
// Conversion errors are ErroConversao ("'x' is not a valid integer value" /
// "... floating point value"), which the program's exception handler shows
// as an invalid number. None of these routines catches a database or
// dataset error.
namespace formula {

// The formula with a "SOMA(a:b)" range expanded: when the text holds "SOMA"
// anywhere, the result is a, a+1, ..., b each followed by "+", with a the
// text between the first "(" and the first ":" and b the text between the
// first ":" and the first ")" (blanks around them allowed); everything else
// in the text is dropped. b below a gives "". Without "SOMA" the formula is
// returned unchanged. A bound that is not a whole number raises
// ErroConversao.
QString ExpandeSoma(const QString& Formula);

// How "/" treats a zero divisor.
enum class GuardaDivisao {
    // The builders: a zero in the first column zeroes every total; a zero in
    // another column zeroes that column's total.
    PrimeiraColuna,
    // The entry rule: each column by itself.
    CadaColuna,
};

// What a term contributes: one value per column, or nothing (the term and
// its operator are skipped).
using ValoresTermo = std::optional<std::vector<double>>;

// The core evaluator. Reads Formula character by character; every character
// other than + - * / is handed to ValidaCaractere (which may throw) and
// appended to the current term; at an operator ValorTermo(term) gives the
// term's values (a vector of NColunas) or nullopt to skip it; then the term
// starts again empty. Returns the NColunas running totals, unrounded. With
// Moeda set, every intermediate total is rounded to four decimals as a
// currency value is. ValidaCaractere receives the term text including the
// new character.
std::vector<double> AvaliaPosfixa(const QString& Formula, int NColunas, GuardaDivisao Guarda,
                                  const std::function<ValoresTermo(const QString& Termo)>& ValorTermo,
                                  const std::function<void(const QString& TermoParcial)>& ValidaCaractere = {},
                                  bool Moeda = false);

// ---------------------------------------------------------------------------
// Builder rule
// ---------------------------------------------------------------------------

// Evaluates Formula (after ExpandeSoma) over the rows of Cds, which must be
// open: each term is looked up by filtering Cds on "<CampoChave> = <term>"
// and summing Colunas over every row that passes (null counts as 0). The
// rows for which EhAlvo returns true (the row being filled) are left out of
// every sum. The dataset's own filter is restored afterwards, also on error.
// Returns one unrounded total per column of Colunas.
std::vector<double> TotaisFormula(ClientDataSet& Cds, const QString& CampoChave, const QString& Formula,
                                  const QStringList& Colunas, const std::function<bool(ClientDataSet&)>& EhAlvo = {});

// The builders' `SomaFormula`. Evaluates Formula with TotaisFormula over
// Colunas, the terms keyed by CampoChave; the target row is the first row
// whose CamposAlvo ("ORDEM", or "GRUPO;SEQ") equal ValoresAlvo, and rows
// with that identity never count in a term. When no such row exists nothing
// is written and false is returned (no error). Otherwise the target row is
// edited, each total is written rounded to Casas decimals (two, or the
// decimals an amount in the report unit keeps) with ArredondaValor,
// Acabamento (when given) runs with the row still in edit state (recompute
// percentages, clear cells, clamp...), and the row is posted.
//
// Example, the reference revenue builder:
//   formula::SomaFormula(*CDS, "ORDEM", "ORDEM", {10}, "11+12+",
//       {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADA", "AREALIZAR"},
//       [](ClientDataSet& c) {
//           c.FieldByName("PERC1").SetAsFloat(formula::Percentual(
//               c.FieldByName("PERIODO").AsFloat(), c.FieldByName("PREV_ATUAL").AsFloat()));
//           ...
//       });
bool SomaFormula(ClientDataSet& Cds, const QString& CampoChave, const QString& CamposAlvo,
                 const QVariantList& ValoresAlvo, const QString& Formula, const QStringList& Colunas,
                 const std::function<void(ClientDataSet&)>& Acabamento = {}, int Casas = 2);

// Shorthand: terms and target both keyed by CampoChave (the reference shape
// SomaFormula(key field, target value, formula, table)).
bool SomaFormula(ClientDataSet& Cds, const QString& CampoChave, int Alvo, const QString& Formula,
                 const QStringList& Colunas, const std::function<void(ClientDataSet&)>& Acabamento = {}, int Casas = 2);

// Parte / Todo x 100 rounded to two decimals when both are non-zero, else 0
// (the percentage columns of data and formula rows). Parte and Todo are
// amounts of one unit to the cent of reais (two decimals in R$ 1, five in
// R$ 1000): the percentage is the one of the amounts in reais, the same in
// both units, for a data row's undivided amounts and a formula row's totals
// in the unit alike.
double Percentual(double Parte, double Todo);

// ---------------------------------------------------------------------------
// Entry rule (typed-in files, annex III print table)
// ---------------------------------------------------------------------------

// How a term of the entry rule is read.
enum class TermoDigitacao {
    // A decimal row number, "." or "," as separator, blanks around allowed
    // ("16.1", " 4"). The first pass of the entry window.
    Decimal,
    // A whole row number, blanks around allowed. The second pass.
    Inteiro,
};

// Evaluates Formula over Leitor (open; its filter and index as the caller
// set them): each term locates the first row whose CampoChave equals the
// term's number and contributes its Colunas (null as 0); a term with no row,
// or naming the row being computed (ChaveAlvo, when valid), is skipped with
// its operator. "/" guards each column by itself; with Moeda the arithmetic
// is in currency (four decimals). No SOMA expansion. Leitor's cursor moves.
std::vector<double> TotaisFormulaDigitacao(ClientDataSet& Leitor, const QString& CampoChave, const QString& Formula,
                                           const QStringList& Colunas, TermoDigitacao Termo,
                                           const QVariant& ChaveAlvo = QVariant(), bool Moeda = true);

// "VALOR01" ... "VALORnn" (two digits), the amount columns of the typed-in
// files.
QStringList ColunasValor(int N);

}  // namespace formula
