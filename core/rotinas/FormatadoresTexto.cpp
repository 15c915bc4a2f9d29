/*
 * Builds the text of single export fields: dates, times, signed amounts, padded and cleaned text.
 * The functions keep no state beyond a constant accent table; FormataValorSinal passes its digits
 * through LimpaCampo, which folds accents with TiraAcentos, and then pads them with ZerosEsquerda.
 */
#include "core/rotinas/FormatadoresTexto.h"

#include "core/rotinas/Rotinas.h"
#include "platform/text/Numeros.h"

#include <QHash>

#include <cmath>

using namespace Qt::StringLiterals;

// A null date has day, month and year 0 and gives "00000000".
QString FormataData(const QDate& Valor) {
    return u"%1%2%3"_s.arg(Valor.day(), 2, 10, QLatin1Char('0'))
        .arg(Valor.month(), 2, 10, QLatin1Char('0'))
        .arg(Valor.year(), 4, 10, QLatin1Char('0'));
}

QString FormataHora(const QTime& Valor) {
    return u"%1%2"_s.arg(Valor.hour(), 2, 10, QLatin1Char('0')).arg(Valor.minute(), 2, 10, QLatin1Char('0'));
}

QString FormataValorSinal(double Valor) {
    // Below 0.00001 the general text turns to a negative exponent, whose minus
    // sign the cleaning below would drop ("1E-7" would read as "1E7"): such a
    // residue of sums in cents is written as the zero it stands for.
    if (std::fabs(Valor) < 0.00001) Valor = 0.0;
    Valor = ArredondaValor(Valor, 2);
    // Taken after rounding, so -0.004 becomes zero and gets "+".
    const QString sinal = Valor >= 0 ? u"+"_s : u"-"_s;
    QString digitos = numeros::geral(Valor);
    digitos.remove(QLatin1Char('.'));
    digitos.remove(QLatin1Char(','));
    // LimpaCampo also drops the minus sign, leaving the sign to sinal alone: -0.5 goes from "-05"
    // to "05".
    digitos = LimpaCampo(digitos).trimmed();
    digitos.remove(QLatin1Char(' '));
    return sinal + ZerosEsquerda(digitos, 15);
}

QString SoNumeros(const QString& Texto) {
    QString out;
    for (QChar c : Texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out.append(c);
    return out;
}

QString TiraAcentos(const QString& Texto) {
    struct Grupo {
        const char* de;
        char para;
    };
    static const Grupo grupos[] = {
        {"áâãàäå", 'a'}, {"ÁÂÃÀÄÅ", 'A'}, {"éêèë", 'e'}, {"ÉÊÈË", 'E'}, {"íîìï", 'i'}, {"ÍÎÌÏ", 'I'},
        {"óôõòö", 'o'},  {"ÓÔÕÒÖ", 'O'},  {"úûùü", 'u'}, {"ÚÛÙÜ", 'U'}, {"ç", 'c'},    {"Ç", 'C'},
        {"ñ", 'n'},      {"Ñ", 'N'},      {"ýÿ", 'y'},   {"Ý", 'Y'},
    };
    // Built once, at the first call. The letters are decoded from UTF-8 first because each takes
    // several bytes there but one QChar here.
    static const auto tabela = [] {
        QHash<QChar, QChar> t;
        for (const Grupo& g : grupos)
            for (QChar c : QString::fromUtf8(g.de)) t.insert(c, QLatin1Char(g.para));
        return t;
    }();
    QString out = Texto;
    // The second argument is the fallback that lets unlisted characters through unchanged.
    for (QChar& c : out) c = tabela.value(c, c);
    return out;
}

QString ZerosEsquerda(const QString& Texto, int Tamanho) {
    if (Texto.size() >= Tamanho) return Texto;
    return QString(Tamanho - Texto.size(), QLatin1Char('0')) + Texto;
}

QString AjustaTamanho(int Tamanho, const QString& Texto) {
    // Needed because left() with a negative count returns the whole text.
    if (Tamanho <= 0) return QString();
    return Texto.left(Tamanho).leftJustified(Tamanho, QLatin1Char(' '));
}

QString LimpaCampo(const QString& Texto) {
    QString t = Texto;
    for (QChar& c : t)
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('\\') || c == QLatin1Char('/') ||
            c == QChar(13))
            c = QLatin1Char(' ');
    // Hyphens vanish while slashes leave a blank: "12-3" gives "123", "12/3" gives "12 3".
    t.remove(QLatin1Char('-'));
    // Must precede the capitals loop, which knows only a-z: "ç" becomes "c", then "C".
    t = TiraAcentos(t);
    for (QChar& c : t)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
    // Trim as the original platform did: every character up to the blank.
    qsizetype inicio = 0, fim = t.size();
    while (inicio < fim && t.at(inicio).unicode() <= 32) ++inicio;
    while (fim > inicio && t.at(fim - 1).unicode() <= 32) --fim;
    return t.mid(inicio, fim - inicio);
}
