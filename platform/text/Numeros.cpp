/*
 * Turns doubles into decimal digits, rounds them as decimal text rather than in binary, lays them
 * out for display or plain output, and reads whole numbers back. A Decimal carries the rounded
 * digits to parteInteira and parteFracionaria, which cut it at its exponent. formata picks a
 * section of the format, has analisa count its placeholders, rounds with arredondaExibicao to the
 * places found, and lets aplica write the result. geral rounds with decompoe instead, so the two
 * paths treat ties differently: half to even in the first, half up in the second.
 */
#include "platform/text/Numeros.h"

#include "platform/text/ErroConversao.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace numeros {

namespace {

const QChar kSeparadorMilhar = QLatin1Char('.');
const QChar kSeparadorDecimal = QLatin1Char(',');

// Adds one unit in the last kept digit of 0.digitos x 10^expoente: a run of
// nines carries, and a carry out of the first digit grows the exponent.
void somaUmNaUltimaCasa(QByteArray& digitos, int& expoente) {
    // "199" becomes "200", and "99" becomes "100" with the exponent one higher. Empty digits also
    // reach the prepend: 0.06 kept to one place has no digit left, and turns into "1" with
    // exponent 0, which is 0.1.
    int i = static_cast<int>(digitos.size()) - 1;
    while (i >= 0 && digitos.at(i) == '9') {
        digitos[i] = '0';
        --i;
    }
    if (i >= 0) {
        digitos[i] = char(digitos.at(i) + 1);
    } else {
        digitos.prepend('1');
        expoente += 1;
    }
}

void tiraZerosFinais(QByteArray& digitos) {
    while (!digitos.isEmpty() && digitos.endsWith('0')) digitos.chop(1);
}

}  // namespace

Decimal decompoe(double valor, int precisao, int casas) {
    Decimal d;
    if (!std::isfinite(valor) || valor == 0.0) return d;
    d.negativo = valor < 0;
    // Step 1: the 18 significant digits of the double, correctly rounded.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17e", std::fabs(valor));
    // buffer: "d.ddddddddddddddddde[+-]xx"
    QByteArray digitos;
    // The first digit is taken alone and the copy resumes two characters on, which skips the
    // decimal separator.
    digitos.append(buffer[0]);
    const char* p = buffer + 2;
    while (*p && *p != 'e') digitos.append(*p++);
    // printf puts the point after the first digit and Decimal puts it before, hence the 1 added:
    // 1234.5 prints as 1.2345e+03 and gets exponent 4.
    d.expoente = std::atoi(p + 1) + 1;

    // Step 2: keep at most `precisao` digits and `casas` decimals, halves up.
    precisao = std::clamp(precisao, 1, 18);
    // The exponent counts the digits before the point, so adding the places gives the digits to
    // keep: 2.675 to two places keeps 3 of 267499999999999982, and the next digit, 4, leaves 2.67.
    const long long limiteCasas = static_cast<long long>(d.expoente) + std::max(casas, 0);
    const int manter = static_cast<int>(std::min<long long>(precisao, limiteCasas));
    // Below zero, the value is under a tenth of the last place and cannot round up to it. Exactly
    // zero must go on, since the first digit may still round up.
    if (manter < 0) return Decimal{};
    if (manter < digitos.size()) {
        const bool sobe = digitos.at(manter) >= '5';
        digitos.truncate(manter);
        if (sobe) somaUmNaUltimaCasa(digitos, d.expoente);
    }
    tiraZerosFinais(digitos);
    // A fresh Decimal drops the sign already set, so a negative value rounded away is a plain
    // zero.
    if (digitos.isEmpty()) return Decimal{};
    d.digitos = digitos;
    return d;
}

namespace {

// The `precisao` significant digits of |valor|, correctly rounded, and its
// exponent: |valor| ~ 0.digitos x 10^expoente.
void digitosSignificativos(double valor, int precisao, QByteArray& digitos, int& expoente) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", precisao - 1, std::fabs(valor));
    digitos.clear();
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digitos.append(*p);
    expoente = std::atoi(p + 1) + 1;
}

}  // namespace

Decimal arredondaExibicao(double valor, int casas) {
    if (!std::isfinite(valor) || valor == 0.0) return Decimal{};
    Decimal d;
    d.negativo = valor < 0;
    casas = std::clamp(casas, 0, 400);
    QByteArray digitos;
    int expoente = 0;
    digitosSignificativos(valor, 15, digitos, expoente);
    // The digits kept: those down to the place 10^-casas.
    long long manter = static_cast<long long>(expoente) + casas;
    // With two places this starts at exponent 13, that is, at 13 integer digits.
    if (manter >= digitos.size()) {
        // The 15 digits end at or before the place: the double's own digits.
        digitosSignificativos(valor, 17, digitos, expoente);
        // The exponent may differ between the two readings: 999999999999999.75 rounds up to 10^15
        // at 15 digits, giving 16, but stays at 15 with 17 digits.
        manter = static_cast<long long>(expoente) + casas;
    }
    if (manter < 0) return Decimal{};
    if (manter < digitos.size()) {
        const int m = static_cast<int>(manter);
        const char primeiro = digitos.at(m);
        bool alemDaMetade = false;
        for (int i = m + 1; i < digitos.size(); ++i)
            if (digitos.at(i) != '0') alemDaMetade = true;
        // With no digit kept, the one before the tie counts as an even zero: 0.005 to two places
        // gives zero, while 0.006 gives 0.01.
        const bool ultimoImpar = m > 0 && (digitos.at(m - 1) - '0') % 2 != 0;
        // Half to even, decided on the digits.
        const bool sobe = primeiro > '5' || (primeiro == '5' && (alemDaMetade || ultimoImpar));
        digitos.truncate(m);
        if (sobe) somaUmNaUltimaCasa(digitos, expoente);
    }
    tiraZerosFinais(digitos);
    if (digitos.isEmpty()) return Decimal{};
    d.digitos = digitos;
    d.expoente = expoente;
    return d;
}

double comoDouble(const Decimal& d) {
    if (d.zero()) return 0.0;
    QByteArray texto = "0." + d.digitos + "e" + QByteArray::number(d.expoente);
    const double v = std::strtod(texto.constData(), nullptr);
    return d.negativo ? -v : v;
}

namespace {

// The digits of the integer part of `d` (at least "0" when empty).
QString parteInteira(const Decimal& d) {
    // An exponent of zero or less gives an empty text, and the callers supply any leading "0".
    // Places beyond the stored digits are filled: digits "15" with exponent 4 give "1500".
    QString s;
    for (int i = 0; i < d.expoente; ++i)
        s.append(i < d.digitos.size() ? QChar::fromLatin1(d.digitos.at(i)) : QLatin1Char('0'));
    return s;
}

// The digits after the decimal point, without trailing zeros.
QString parteFracionaria(const Decimal& d) {
    QString s;
    // A negative exponent starts before the first digit and yields the leading zeros: 0.005 is
    // digit "5" with exponent -2, giving "005".
    for (int pos = d.expoente; pos < d.digitos.size(); ++pos)
        s.append(pos < 0 ? QLatin1Char('0') : QChar::fromLatin1(d.digitos.at(pos)));
    return s;
}

QString agrupaMilhares(const QString& inteiro) {
    QString out;
    const int n = inteiro.size();
    for (int i = 0; i < n; ++i) {
        // A dot goes where a multiple of three digits remains, except at the very start, so
        // "123456" becomes "123.456".
        if (i > 0 && (n - i) % 3 == 0) out.append(kSeparadorMilhar);
        out.append(inteiro.at(i));
    }
    return out;
}

// Splits a format at the ";" that are not inside quotes.
QStringList secoes(const QString& formato) {
    QStringList out;
    QString atual;
    QChar aspa;
    for (QChar c : formato) {
        if (!aspa.isNull()) {
            if (c == aspa) aspa = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            aspa = c;
        } else if (c == QLatin1Char(';')) {
            out.append(atual);
            atual.clear();
            continue;
        }
        // Quotes stay in the section, because analisa and aplica need them to recognise literal
        // text.
        atual.append(c);
    }
    // The last section is added even when empty, so the list has at least one entry, which formata
    // relies on.
    out.append(atual);
    return out;
}

// What analisa learns from one section. The format text is kept because aplica walks it again to
// place the literals.
struct Secao {
    QString formato;
    bool milhares = false;
    int minInteiros = 0;  // "0" placeholders from the first "0" to the point
    int maxCasas = 0;     // placeholders after the point
    int minCasas = 0;     // up to the last "0" after the point
    bool temPonto = false;
};

// For "#,0.0#" this finds grouping, one minimum integer digit, at most two places and at least
// one. Placeholders inside quotes do not count.
Secao analisa(const QString& formato) {
    Secao s;
    s.formato = formato;
    QChar aspa;
    bool depoisDoPonto = false;
    bool vistoZero = false;
    int casa = 0;
    for (QChar c : formato) {
        if (!aspa.isNull()) {
            if (c == aspa) aspa = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            aspa = c;
        } else if (c == QLatin1Char('.')) {
            if (!depoisDoPonto) {
                depoisDoPonto = true;
                s.temPonto = true;
            }
        } else if (c == QLatin1Char(',')) {
            if (!depoisDoPonto) s.milhares = true;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (depoisDoPonto) {
                ++casa;
                s.maxCasas = casa;
                if (c == QLatin1Char('0')) s.minCasas = casa;
            } else {
                if (c == QLatin1Char('0')) vistoZero = true;
                // After the first "0" a "#" counts too, so "0##" asks for three digits and "##0"
                // for one.
                if (vistoZero) ++s.minInteiros;
            }
        }
    }
    return s;
}

QString aplica(const Secao& s, const Decimal& d, bool comMenos) {
    QString inteiro = parteInteira(d);
    // Padding comes before grouping so that the added zeros are grouped too: 5 in "0,000" becomes
    // "0005", then "0.005".
    if (inteiro.size() < s.minInteiros) inteiro = QString(s.minInteiros - inteiro.size(), QLatin1Char('0')) + inteiro;
    if (s.milhares) inteiro = agrupaMilhares(inteiro);

    QString fracao = parteFracionaria(d);
    if (fracao.size() < s.minCasas) fracao.append(QString(s.minCasas - fracao.size(), QLatin1Char('0')));
    // The minus is joined to the digits, so literal text ahead of the first placeholder comes
    // before it.
    const QString numero = (comMenos ? u"-"_s : QString()) + inteiro;

    QString out;
    QChar aspa;
    bool inteiroEscrito = false;
    bool pontoEscrito = false;
    for (QChar c : s.formato) {
        if (!aspa.isNull()) {
            if (c == aspa)
                aspa = QChar();
            else
                out.append(c);
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            aspa = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',')) {
            if (!pontoEscrito && !inteiroEscrito) {
                out.append(numero);
                inteiroEscrito = true;
            }
        } else if (c == QLatin1Char('.') && !pontoEscrito) {
            if (!inteiroEscrito) {
                out.append(numero);
                inteiroEscrito = true;
            }
            pontoEscrito = true;
            // The separator depends on there being a fraction: 3 in "0.##" gives "3", not "3,". A
            // second point in the format is copied as literal text.
            if (!fracao.isEmpty()) out.append(kSeparadorDecimal).append(fracao);
        } else {
            out.append(c);
        }
    }
    // A section without placeholders still shows the number, after its text. For zero the digits
    // are empty, so a section "-" gives just "-".
    if (!inteiroEscrito) out.append(numero);
    return out;
}

}  // namespace

namespace {

// Delphi's words for the values that are no figure.
QString naoFinito(double valor) {
    if (std::isnan(valor)) return u"NAN"_s;
    return valor < 0 ? u"-INF"_s : u"INF"_s;
}

}  // namespace

QString formata(const QString& formato, double valor) {
    if (!std::isfinite(valor)) return naoFinito(valor);
    if (formato.isEmpty()) return geral(valor);
    const QStringList partes = secoes(formato);
    // A missing or empty section falls back to the first one.
    auto secao = [&](int i) -> QString {
        return (i < partes.size() && !partes.at(i).isEmpty()) ? partes.at(i) : partes.at(0);
    };
    int indice = valor > 0 ? 0 : (valor < 0 ? 1 : 2);
    Secao s = analisa(secao(indice));
    Decimal d = arredondaExibicao(valor, s.maxCasas);
    // Rounding needs the places of the section chosen by sign, and its result may change that
    // choice: -0.001 in "0.00;(0.00);-" rounds to zero and shows "-".
    if (d.zero() && indice != 2) {
        // Rounded to nothing: show it as a zero, never as "-0,00".
        indice = 2;
        s = analisa(secao(indice));
        d = Decimal{};
    }
    // The digits carry no sign, so a negative section writes its own: -5 gives "(5,00)" in
    // "0.00;(0.00)" but "-5,00" in "0.00".
    const bool menosProprio = indice == 1 && (partes.size() < 2 || partes.at(1).isEmpty());
    return aplica(s, d, menosProprio);
}

QString geral(double valor, QChar separadorDecimal) {
    if (!std::isfinite(valor)) return naoFinito(valor);
    // Fifteen digits hide the binary residue: 0.1 + 0.2 gives "0,3".
    const Decimal d = decompoe(valor, 15);
    if (d.zero()) return u"0"_s;
    QString out = d.negativo ? u"-"_s : QString();
    // Exponent form beyond 15 integer digits or below 0.00001 (0.1E-4).
    if (d.expoente > 15 || d.expoente < -4) {
        out.append(QChar::fromLatin1(d.digitos.at(0)));
        if (d.digitos.size() > 1) out.append(separadorDecimal).append(QString::fromLatin1(d.digitos.mid(1)));
        // One digit now stands before the separator, so the exponent drops by one: 0.15 x 10^16 is
        // written "1,5E15".
        out.append(QLatin1Char('E')).append(QString::number(d.expoente - 1));
        return out;
    }
    const QString inteiro = parteInteira(d);
    out.append(inteiro.isEmpty() ? u"0"_s : inteiro);
    const QString fracao = parteFracionaria(d);
    if (!fracao.isEmpty()) out.append(separadorDecimal).append(fracao);
    return out;
}

int leInteiro(const QString& texto) {
    const QString t = texto.trimmed();
    bool ok = false;
    int v = 0;
    // The filter limits the characters and toInt judges their order and range: "1-2" and
    // "2147483648" pass here but leave ok false. An empty text skips toInt and raises the same
    // error.
    const bool soDigitos = !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') || c == QLatin1Char('-');
    });
    if (soDigitos) v = t.toInt(&ok, 10);
    if (!ok) throw ErroConversao(u"'%1' is not a valid integer value"_s.arg(texto));
    return v;
}

}  // namespace numeros
