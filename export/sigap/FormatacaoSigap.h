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
// DezMilesimos takes an amount the files carry (ValorCabe): a larger one
// raises ErroConversao rather than wrap.
qint64 DezMilesimos(const QString& valorFormatado);
QString TextoDezMilesimos(qint64 valor);

// The amounts a SIGAP file carries: below 10^13 in magnitude (thirteen
// integer digits), so that with its cents an amount is within the 15
// significant digits of a stored amount's text, and the totals the builders
// add in ten-thousandths stay exact. A larger one would be cut to its
// field's 30 characters, or wrap in a total, and reach the court as a
// plausible wrong figure.
inline constexpr int kDigitosInteirosValor = 13;

// Whether the amount text (as FormataValor reads it; blank is zero) is below
// 10^13 in magnitude. A text that is no number raises ErroConversao like
// FormataValor.
bool ValorCabe(const QString& texto);

// A total in exact ten-thousandths that never wraps: once it leaves the
// amounts the files carry it stays out, and TextoTotal refuses it.
class TotalDezMilesimos {
public:
    TotalDezMilesimos() = default;
    explicit TotalDezMilesimos(qint64 dezMilesimos) { *this += dezMilesimos; }

    TotalDezMilesimos& operator+=(qint64 parcela);
    TotalDezMilesimos& operator-=(qint64 parcela);
    TotalDezMilesimos& operator+=(const TotalDezMilesimos& outro);
    friend TotalDezMilesimos operator+(TotalDezMilesimos a, const TotalDezMilesimos& b) { return a += b; }

    bool cabe() const { return cabe_; }
    qint64 valor() const { return valor_; }

private:
    qint64 valor_ = 0;
    bool cabe_ = true;
};

// FormataValor "V" of a total, `semSinal` without its "-". A total beyond the
// amounts the files carry stops the run: Erro naming the output file, the
// element and the row (`linha`, "da conta 205010300000000").
QString TextoTotal(const TotalDezMilesimos& total, const QString& arquivo, const QString& campo, const QString& linha,
                   bool semSinal = false);

}  // namespace sigap
