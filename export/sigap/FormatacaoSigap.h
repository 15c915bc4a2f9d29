#pragma once
#include <QString>
#include <QtGlobal>

// The value and field formatters of the SIGAP flat files, and the month
// routines their movement dates need. One place for each rule: every SIGAP
// file builder formats through here.
namespace sigap {

// Kind "V" (the only kind the SIGAP files use): an amount truncated toward
// zero to two decimals, "." as the separator, no thousands separator, a
// leading "-" only when the result is not zero. The text is the value's plain
// decimal text, with "," or "." as the decimal separator ("1234,5678" gives
// "1234.56", "-0,004" gives "0.00"); an exponent ("1E-7") is read exactly,
// never through a binary double. A blank text gives "0.00". A text that is no
// number raises ErroConversao ("'x' is not a valid floating point value").
// Another kind raises Erro.
QString FormataValor(const QString& Tipo, const QString& Valor);

// Kind "N" (the only kind the SIGAP files use): ".", ",", "/", "-", blanks,
// "(" and ")" removed, then zeros put in front while the trimmed text is
// shorter than Tamanho ("123" with 4 gives "0123"; a longer text is not cut).
// Another kind raises Erro.
QString FormataCampo(const QString& Tipo, const QString& Texto, int Tamanho);

// The last day of month Mes ("01".."12") of year Ano as two digits; an
// empty text for any other month. Ano must be a whole number for February
// (ErroConversao otherwise).
QString UltimoDiaMesTexto(const QString& Mes, const QString& Ano);

// Gregorian leap year.
bool AnoBissexto(int Ano);

// The plain decimal text of a stored number: at most 15 significant
// digits, decimal comma, never exponent form ("1234,5678", "0,0000001").
QString TextoDecimal(double valor);

// Whether the text is a number below zero (a blank text is zero). Raises
// ErroConversao like FormataValor.
bool Negativo(const QString& texto);

// Amounts in exact ten-thousandths, for the totals that add formatted
// amounts: "-12.34" gives -123400; the text of a sum, "." as the separator.
qint64 DezMilesimos(const QString& valorFormatado);
QString TextoDezMilesimos(qint64 valor);

}  // namespace sigap
