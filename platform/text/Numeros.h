#pragma once
#include <QByteArray>
#include <QChar>
#include <QString>

// Numbers as text, the one place for it. Every amount shown on screen or on a
// report goes through numeros::formata (pt-BR separators, "1.234,56"); every
// number written as plain text (data-set field text, export values) goes
// through numeros::geral. Nothing here looks at the process locale.
namespace numeros {

// The decimal digits of a value after rounding, as the display and rounding
// rules need them: value = 0.d1d2d3... x 10^expoente.
// `digitos` holds ASCII digits without trailing zeros; empty means zero.
struct Decimal {
    bool negativo = false;
    QByteArray digitos;
    int expoente = 0;

    bool zero() const { return digitos.isEmpty(); }
};

// Rounds `valor` in two steps, as the original platform did: first to 18
// significant digits (the correctly rounded decimal form of the double), then
// to at most `precisao` significant digits and at most `casas` decimal
// places, halves away from zero. 2.675 stays 2.67 (its double lies just
// below the half), 0.125 gives 0.13. `casas` may be large to mean "no limit".
Decimal decompoe(double valor, int precisao, int casas = 9999);

// Rounds `valor` for display to `casas` decimal places by the rule of the
// currency store: the tie is decided on the amount's 15 significant decimal
// digits, half to even, never on the binary fraction (34437.575 to two places
// gives 34437.58, 0.125 gives 0.12). Where those 15 digits end before the
// place (large magnitudes) nothing is left to decide on them: the value's 17
// significant digits are rounded the same way, so a large amount keeps the
// cents its double holds.
Decimal arredondaExibicao(double valor, int casas);

// Reads a Decimal back as a double (the nearest double to its digits).
double comoDouble(const Decimal& d);

// FormatFloat-style display format. Supported, as the reports use them:
//   "0"   digit, always shown        "#"  digit, shown when significant
//   "."   decimal point position     ","  in the integer part: group thousands
//   ";"   separates the sections positive;negative;zero
//   '...' or "..." literal text; any other character is copied as it stands
// Examples: formata("#,0.00;-#,0.00", -1234.5) == "-1.234,50",
//           formata("#,0;-#,0", 1234.5) == "1.234", formata("0.00", 3) == "3,00",
//           formata("#,0.00%", 12.5) == "12,50%".
// With one section a negative value gets a leading "-". A value that rounds
// to zero in the chosen section uses the zero section, or the positive one
// (never "-0,00"). An empty format gives geral(valor). The digits shown are
// arredondaExibicao's, the store's rule: what the field holds, rounded on its
// decimal digits. A value that is not finite gives "INF", "-INF" or "NAN",
// never a figure.
// Literal text is written where it stands in the format; the digits of the
// number are written together at the first digit placeholder.
QString formata(const QString& formato, double valor);

// The general form of a number, 15 significant digits: shortest text, no
// thousands separator, no trailing zeros; exponent form ("1E-7", "1,5E15")
// for magnitudes of 10^15 or more and below 0.00001. Zero gives "0"; a value
// that is not finite "INF", "-INF" or "NAN" (never "0": a total that
// overflowed must not read as nothing).
// `separadorDecimal` is ',' for the program's own texts (a data-set field's
// text) and '.' for the exports that want a point.
QString geral(double valor, QChar separadorDecimal = QLatin1Char(','));

// Reads a whole number (optional sign, decimal digits; surrounding blanks
// ignored). Raises ErroConversao ("'x' is not a valid integer value").
int leInteiro(const QString& texto);

}  // namespace numeros
