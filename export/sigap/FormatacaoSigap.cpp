/*
 * Reads and writes amounts as decimal text and as whole ten-thousandths, so that cutting and
 * adding never round through a double. leNumeroTexto turns a text into digits and an exponent, and
 * the formatter, the sign test, the range test and the conversion to ten-thousandths all work on
 * that form. TotalDezMilesimos adds the ten-thousandths within a fixed limit, and TextoTotal turns
 * the sum back into file text or refuses it. The field padding and the last day of a month stand
 * apart from this path.
 */
#include "export/sigap/FormatacaoSigap.h"

#include <QStringList>

#include "core/anexo/TextosFontes.h"
#include "platform/dataset/DataSetErrors.h"
#include "platform/text/Erro.h"
#include "platform/text/ErroConversao.h"
#include "platform/text/Numeros.h"

using namespace Qt::StringLiterals;

namespace sigap {

namespace {

// A decimal number read from text exactly: value = 0.digitos x 10^expoente.
struct NumeroTexto {
    bool negativo = false;
    QString digitos;  // without leading zeros; empty = zero
    int expoente = 0;
};

[[noreturn]] void naoNumero(const QString& texto) { throw ErroConversao(dataset_errors::invalidFloat(texto)); }

// Optional sign, digits with at most one "." or ",", optional exponent.
NumeroTexto leNumeroTexto(const QString& original) {
    // Blank text is refused below for want of a digit, so callers that accept blanks test for them
    // first. Only one separator is taken: in "1.234,56" the comma ends the digits, and as it is no
    // exponent mark the text is refused.
    const QString t = original.trimmed();
    NumeroTexto n;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        n.negativo = t[i] == u'-';
        ++i;
    }
    QString inteira, fracao;
    bool separador = false, algumDigito = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            (separador ? fracao : inteira).append(c);
            algumDigito = true;
        } else if ((c == u'.' || c == u',') && !separador) {
            separador = true;
        } else {
            break;
        }
    }
    if (!algumDigito) naoNumero(original);
    int expoente10 = 0;
    if (i < t.size()) {
        if (t[i] != u'e' && t[i] != u'E') naoNumero(original);
        bool ok = false;
        expoente10 = t.mid(i + 1).toInt(&ok);
        // Amounts never come near; a huge exponent is no amount.
        if (!ok || expoente10 > 30 || expoente10 < -400) naoNumero(original);
    }
    // The separator's place is kept only in the exponent. "-0,0125" gives "00125" with exponent 1;
    // dropping two leading zeros leaves "125" with exponent -1, which is 0.125 x 10^-1. Trailing
    // zeros go without touching the exponent.
    QString todos = inteira + fracao;
    int exp = int(inteira.size()) + expoente10;
    while (!todos.isEmpty() && todos.front() == u'0') {
        todos.remove(0, 1);
        --exp;
    }
    while (!todos.isEmpty() && todos.back() == u'0') todos.chop(1);
    n.digitos = todos;
    n.expoente = todos.isEmpty() ? 0 : exp;
    // Zero carries no sign, so "-0,00" is not negative for Negativo.
    if (todos.isEmpty()) n.negativo = false;
    return n;
}

}  // namespace

QString FormataValor(const QString& Tipo, const QString& Valor) {
    if (Tipo != u"V"_s) throw Erro(u"Tipo de formatação de valor desconhecido: "_s + Tipo);
    if (Valor.trimmed().isEmpty()) return u"0.00"_s;
    const NumeroTexto n = leNumeroTexto(Valor);
    // Integer part and the first two decimals, the rest cut off.
    QString inteira, decimais;
    // Positions past the stored digits are zeros that were stripped: "1200" is held as "12" with
    // exponent 4 and comes out as "1200" again.
    for (int p = 0; p < n.expoente; ++p) inteira.append(p < n.digitos.size() ? n.digitos[p] : u'0');
    // The position can start below zero for small amounts: "0,05" is "5" with exponent -1, so
    // position -1 gives "0" and position 0 gives "5".
    for (int p = n.expoente; p < n.expoente + 2; ++p)
        decimais.append(p >= 0 && p < n.digitos.size() ? n.digitos[p] : u'0');
    if (inteira.isEmpty()) inteira = u"0"_s;
    // Tested after the cut, because a small negative amount may have become zero only then.
    const bool zero = inteira == u"0"_s && decimais == u"00"_s;
    return (n.negativo && !zero ? u"-"_s : QString()) + inteira + u'.' + decimais;
}

QString FormataCampo(const QString& Tipo, const QString& Texto, int Tamanho) {
    if (Tipo != u"N"_s) throw Erro(u"Tipo de formatação de campo desconhecido: "_s + Tipo);
    // With Tamanho 0 only the punctuation is removed; an empty text with 4 gives "0000". Callers
    // that need a fixed width must cut the result themselves.
    QString t = Texto;
    for (const QChar c : {u'.', u',', u'/', u'-', u' ', u'(', u')'}) t.remove(c);
    while (t.trimmed().size() < Tamanho) t.prepend(u'0');
    return t;
}

bool AnoBissexto(int Ano) { return (Ano % 4 == 0 && Ano % 100 != 0) || Ano % 400 == 0; }

QString UltimoDiaMesTexto(const QString& Mes, const QString& Ano) {
    // The year is read for February alone, so a bad year goes unnoticed in other months. Months
    // match as two-digit texts: "2" gives an empty result.
    if (Mes == u"02"_s) return AnoBissexto(numeros::leInteiro(Ano)) ? u"29"_s : u"28"_s;
    if (Mes == u"04"_s || Mes == u"06"_s || Mes == u"09"_s || Mes == u"11"_s) return u"30"_s;
    static const QStringList trintaEUm = {u"01"_s, u"03"_s, u"05"_s, u"07"_s, u"08"_s, u"10"_s, u"12"_s};
    return trintaEUm.contains(Mes) ? u"31"_s : QString();
}

QString TextoDecimal(double valor) {
    const numeros::Decimal d = numeros::decompoe(valor, 15);
    if (d.zero()) return u"0"_s;
    const QString digitos = QString::fromLatin1(d.digitos);
    QString texto;
    // Digits "5" with exponent -1 give "0,05"; "12" with exponent 4 gives "1200"; "125" with
    // exponent 2 gives "12,5".
    if (d.expoente <= 0) {
        texto = u"0,"_s + QString(-d.expoente, u'0') + digitos;
    } else if (d.expoente >= digitos.size()) {
        texto = digitos + QString(d.expoente - digitos.size(), u'0');
    } else {
        texto = digitos.left(d.expoente) + u',' + digitos.mid(d.expoente);
    }
    return d.negativo ? u"-"_s + texto : texto;
}

bool Negativo(const QString& texto) {
    if (texto.trimmed().isEmpty()) return false;
    return leNumeroTexto(texto).negativo;
}

bool ValorCabe(const QString& texto) {
    if (texto.trimmed().isEmpty()) return true;
    // value = 0.digitos x 10^expoente: below 10^13 while expoente <= 13.
    const NumeroTexto n = leNumeroTexto(texto);
    // "9999999999999,99" has exponent 13 and fits; "10000000000000" has 14 and does not.
    return n.digitos.isEmpty() || n.expoente <= kDigitosInteirosValor;
}

qint64 DezMilesimos(const QString& valorFormatado) {
    // The bound keeps the loop to at most 17 digits, which a qint64 holds. A blank passes this
    // test but is refused by leNumeroTexto on the next line.
    if (!ValorCabe(valorFormatado)) naoNumero(valorFormatado);
    const NumeroTexto n = leNumeroTexto(valorFormatado);
    qint64 v = 0;
    // Four decimal places: digits up to position expoente + 4.
    for (int p = 0; p < n.expoente + 4; ++p)
        v = v * 10 + (p < n.digitos.size() && p >= 0 ? n.digitos[p].digitValue() : 0);
    return n.negativo ? -v : v;
}

QString TextoDezMilesimos(qint64 valor) {
    const bool negativo = valor < 0;
    // Adding 1 before negating keeps the lowest qint64 from overflowing, since its magnitude has
    // no positive qint64.
    const quint64 absoluto = negativo ? quint64(-(valor + 1)) + 1 : quint64(valor);
    QString texto =
        QString::number(absoluto / 10000) + u'.' + QString::number(absoluto % 10000).rightJustified(4, u'0');
    return negativo ? u"-"_s + texto : texto;
}

namespace {

// 10^13 reais in ten-thousandths: the first total the files do not carry.
constexpr qint64 kLimiteDezMilesimos = 100'000'000'000'000'000;

}  // namespace

TotalDezMilesimos& TotalDezMilesimos::operator+=(qint64 parcela) {
    // Within the limit a sum of two stays far from the 64-bit edge; once
    // out, the total stays out and is no longer added to.
    if (!cabe_) return *this;
    if (parcela <= -kLimiteDezMilesimos || parcela >= kLimiteDezMilesimos) {
        cabe_ = false;
        return *this;
    }
    valor_ += parcela;
    if (valor_ <= -kLimiteDezMilesimos || valor_ >= kLimiteDezMilesimos) cabe_ = false;
    return *this;
}

TotalDezMilesimos& TotalDezMilesimos::operator-=(qint64 parcela) {
    // The bound is checked before the sign is turned, because negating the lowest qint64 would
    // overflow.
    if (parcela <= -kLimiteDezMilesimos || parcela >= kLimiteDezMilesimos) {
        cabe_ = false;
        return *this;
    }
    return *this += -parcela;
}

TotalDezMilesimos& TotalDezMilesimos::operator+=(const TotalDezMilesimos& outro) {
    // A total that is out holds no usable value, so its state is passed on instead of its number.
    // Read valor() only after cabe().
    if (!outro.cabe_) {
        cabe_ = false;
        return *this;
    }
    return *this += outro.valor_;
}

QString TextoTotal(const TotalDezMilesimos& total, const QString& arquivo, const QString& campo, const QString& linha,
                   bool semSinal) {
    if (!total.cabe())
        throw Erro(anexo::TextoValorForaDoDocumento(
            arquivo, campo, linha, u"a soma passa de %1 dígitos inteiros"_s.arg(kDigitosInteirosValor)));
    // The cut to two decimals comes once, after the exact sum: 0.0050 added twice gives "0.01",
    // where cutting each part first would give "0.00".
    QString v = FormataValor(u"V"_s, TextoDezMilesimos(total.valor()));
    if (semSinal) v.remove(u'-');
    return v;
}

}  // namespace sigap
