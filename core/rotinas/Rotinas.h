#pragma once
#include <QString>
#include <QVariantList>

// Plain routines used throughout the module, the table builders included:
// rounding, month names and month ends, SQL filter building, text folding and
// padding. Qt Core only.

// The value rounded to Casas decimal places, halves of its decimal
// representation away from zero (18 significant digits first): 2.675 gives
// 2.67 (the double lies just below the half), 0.125 gives 0.13, -0.125 gives
// -0.13. Every amount of every annex table goes through it.
double ArredondaValor(double Valor, int Casas);

// The day number of the last day of month Mes of year Ano (29 for 2/2012).
int UltimoDiaMes(int Mes, int Ano);

// "Janeiro" .. "Dezembro" for the texts "1" .. "12"; another number gives an
// empty text; a text that is not a number raises ErroConversao.
QString NomeMes(const QString& Mes);

// The constant table of the twelve month names, NomesMeses[1] "Janeiro" ..
// NomesMeses[12] "Dezembro" (a bimester b ends in NomesMeses[2 * b]); an
// index outside 1 .. 12 gives an empty text.
struct TabelaNomesMeses {
    QString operator[](int Mes) const;
};
inline constexpr TabelaNomesMeses NomesMeses{};

// The condition a picker's search text puts on a name field: the first word
// starts the name, the others are whole words inside it, each pattern bound
// as a parameter: " (Upper(NOME) like cast(? as varchar(32765))) AND ..."
// and the patterns in order ("ESCOLA%", "%MUNICIPAL%") for the field "NOME"
// and the list "ESCOLA;MUNICIPAL".
struct FiltroPalavras {
    QString sql;
    QVariantList parametros;
};
FiltroPalavras MontaFiltroPalavrasParametros(const QString& Campo, const QString& Lista);

// Character-for-character substitution of accents and symbols for the TCE-MS
// line captions ("Ação & Cia, nº 5" -> "Acao E Cia  no 5"); keeps the length.
QString TrocaCaracteresEspeciais(const QString& Texto);

// Every "/", "." and "-" removed.
QString TiraSeparadores(const QString& Texto);

// Blanks prefixed up to Tamanho characters; a longer text is unchanged.
QString EspacosEsquerda(const QString& Texto, int Tamanho);

// Complemento appended (Tamanho - length) times when Texto is shorter than
// Tamanho (a longer Complemento makes the result longer than Tamanho).
QString CompletaDireita(const QString& Texto, const QString& Complemento, int Tamanho);
