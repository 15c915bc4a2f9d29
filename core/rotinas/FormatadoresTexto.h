#pragma once
#include <QDate>
#include <QTime>
#include <QString>

// Field formatters of the fixed-width text exports ("AN01-560.TXT" and the
// like): every field of every line is built with these, so the receiving
// system's layout is kept in one place.

// The date as "DDMMYYYY" (no separators).
QString FormataData(const QDate& Valor);

// The time as "HHMM" (24-hour hours, then minutes).
QString FormataHora(const QTime& Valor);

// The signed amount field: "+" for zero and positive values, "-" for negative
// ones, then the digits of the value's general text (15 significant digits, no
// trailing zeros) without its decimal separator, zero-padded on the left to at
// least 15 digits. The number of decimals follows the value:
//   1234.5 -> "+000000000012345"   1234.56 -> "+000000000123456"
//   1234   -> "+000000000001234"   -0.5    -> "-000000000000005"
// Amounts of 10^15 or more keep their exponent ("+000000000001E15"); nothing
// is cut. A magnitude below 0.00001 (arithmetic residue of amounts in cents)
// is written as the zero field. The field holds cents: an amount in R$ 1000,
// which keeps the cent of reais (5754.03854), is rounded to the cent first
// ("+000000000575404").
QString FormataValorSinal(double Valor);

// Only the characters "0" to "9", in order.
QString SoNumeros(const QString& Texto);

// Accented Latin letters folded to plain ones ("ç" -> "c", "Ã" -> "A"); every
// other character passes unchanged.
QString TiraAcentos(const QString& Texto);

// "0" characters prefixed until the length reaches Tamanho; a longer text is
// returned unchanged, never cut.
QString ZerosEsquerda(const QString& Texto, int Tamanho);

// The text cut to its first Tamanho characters and padded on the right with
// blanks to exactly Tamanho.
QString AjustaTamanho(int Tamanho, const QString& Texto);

// A text field cleaned for the export: apostrophes, double quotes,
// backslashes, slashes and carriage returns become blanks; hyphens go;
// accents are folded; a-z are put in capitals; blanks and control characters
// at both ends are trimmed.
QString LimpaCampo(const QString& Texto);
