#include "core/rotinas/Rotinas.h"

#include <QDate>
#include <QHash>
#include <QStringList>

#include <algorithm>

#include "platform/text/Datas.h"
#include "platform/text/Numeros.h"

using namespace Qt::StringLiterals;

double ArredondaValor(double Valor, int Casas) {
    const double v = numeros::comoDouble(numeros::decompoe(Valor, 18, std::clamp(Casas, 0, 18)));
    return v == 0.0 ? 0.0 : v;  // never a negative zero
}

int UltimoDiaMes(int Mes, int Ano) {
    // The day before the first day of the next month.
    const QDate primeiroSeguinte = Mes >= 12 ? QDate(Ano + 1, 1, 1) : QDate(Ano, Mes + 1, 1);
    return primeiroSeguinte.addDays(-1).day();
}

QString NomeMes(const QString& Mes) { return datas::nomeMes(numeros::leInteiro(Mes)); }

QString TabelaNomesMeses::operator[](int Mes) const { return datas::nomeMes(Mes); }

namespace {

// The LIKE pattern of each word of a picker's search text: the first word
// starts the name, the others are whole words inside it. Every piece before
// a ";" is trimmed; the last one is taken as typed.
QStringList padroesPalavras(const QString& Lista) {
    const QStringList pedacos = Lista.split(QLatin1Char(';'));
    QStringList padroes;
    for (qsizetype i = 0; i < pedacos.size(); ++i) {
        const QString palavra = (i + 1 < pedacos.size() ? pedacos.at(i).trimmed() : pedacos.at(i)).toUpper();
        padroes << (i == 0 ? palavra + QLatin1Char('%') : QLatin1Char('%') + palavra + QLatin1Char('%'));
    }
    return padroes;
}

}  // namespace

FiltroPalavras MontaFiltroPalavrasParametros(const QString& Campo, const QString& Lista) {
    // The longest text a parameter can carry (a Windows-1252 VARCHAR); a
    // longer pattern is cut there: no name of the tables comes near it, so
    // the search finds what the whole pattern would.
    constexpr qsizetype kMaximo = 32765;
    FiltroPalavras f;
    QStringList condicoes;
    for (const QString& padrao : padroesPalavras(Lista)) {
        condicoes.append(u" (Upper("_s + Campo + u") like cast(? as varchar(32765)))"_s);
        f.parametros << padrao.left(kMaximo);
    }
    f.sql = condicoes.join(u" AND "_s);
    return f;
}

QString TrocaCaracteresEspeciais(const QString& Texto) {
    struct Linha {
        const char* de;
        const char* para;  // one character for the whole row, or one per character
    };
    static const Linha linhas[] = {
        {"*?!@", " "},
        {"‡", "c"},
        {"&", "E"},
        {"âêîôû", "aeiou"},
        {"ãõ", "ao"},
        {"áéíóú", "aeiou"},
        {"àèìòù", "aeiou"},
        {"ç", "c"},
        {"ÀÂÊÔÛ", "AAEOU"},
        {"ÃÕ", "AO"},
        {"ÁÉÍÓÚ", "AEIOU"},
        {"ÈÌÒÙ", "EIOU"},
        {"Ç", "C"},
        {"Ü", "U"},
        {"º°", "o"},
        {"ª", "a"},
        {"äëïöü", "aeiou"},
        {"ÄËÏÖ", "AEIO"},
        {"#´`¨^~\"><§¢¬£³²¹'\f,", " "},
    };
    static const auto tabela = [] {
        QHash<QChar, QChar> t;
        for (const Linha& l : linhas) {
            const QString de = QString::fromUtf8(l.de);
            const QString para = QString::fromUtf8(l.para);
            for (qsizetype i = 0; i < de.size(); ++i)
                if (!t.contains(de.at(i))) t.insert(de.at(i), para.size() == 1 ? para.at(0) : para.at(i));
        }
        return t;
    }();
    QString out = Texto;
    for (QChar& c : out) c = tabela.value(c, c);
    return out;
}

QString TiraSeparadores(const QString& Texto) {
    QString t = Texto;
    t.remove(QLatin1Char('/'));
    t.remove(QLatin1Char('.'));
    t.remove(QLatin1Char('-'));
    return t;
}

QString EspacosEsquerda(const QString& Texto, int Tamanho) {
    return Texto.size() >= Tamanho ? Texto : QString(Tamanho - Texto.size(), QLatin1Char(' ')) + Texto;
}

QString CompletaDireita(const QString& Texto, const QString& Complemento, int Tamanho) {
    if (Texto.size() >= Tamanho) return Texto;
    return Texto + Complemento.repeated(Tamanho - Texto.size());
}
