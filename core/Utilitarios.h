#pragma once
#include <QString>
#include <QVariantList>

#include <memory>

class QDialog;
class QWidget;

// Plain routines used throughout the module: SQL filter building, text
// folding, month names and month ends, rounding, the help file, the module
// version, a small wait window, and locking a data-entry window while it edits.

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

// " and (R.CODRE like '11%' OR R.CODRE like'12%')" for the list "11%;12%" and
// the field "R.CODRE": patterns separated by ";", joined with OR (with AND
// when Campo contains " NOT "). The spacing is the system's own.
// The patterns must be account patterns (digits, "%", "_", "."): the callers
// pass configured filters, never typed text.
QString MontaFiltroLike(const QString& Lista, const QString& Campo);

// " AND (R.CODRE LIKE '11%' OR F.CODRE LIKE '11%') " for the filter
// "RECDIS.CODRE LIKE '11%'": the same revenue-account condition on the two
// aliases R and F.
QString DuplicaFiltroConta(const QString& Filtro);

// " (Upper(NOME) like 'ESCOLA%') AND  (Upper(NOME) like '%MUNICIPAL%')" for
// the field "NOME" and the list "ESCOLA;MUNICIPAL". The words are the pickers'
// search text: quotes in them are doubled, so the result is a safe literal.
QString MontaFiltroPalavras(const QString& Campo, const QString& Lista);

// The same condition with the patterns bound as parameters, for statements
// run on the database: " (Upper(NOME) like cast(? as varchar(32765))) AND ..."
// and the patterns in order ("ESCOLA%", "%MUNICIPAL%").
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

// The help file "help_kw63.chm" of the executable's folder. When it exists it
// is handed to the desktop's viewer (ui::abreExterno; the topic, such as
// "::/LC101.htm", cannot be passed to it); when it is missing, the warning
// box "Arquivo de Ajuda" says so and nothing is opened.
void AbreAjuda(const QString& Topico);

// The program's version as four numbers "a.b.c.d" (from the application's
// version, padded with zeros: "1.2" gives "1.2.0.0").
QString VersaoModulo();

// The small always-on-top window "Aguarde por favor!" with "Calculando... ",
// shown and painted. The caller owns it: it is freed when the pointer goes.
std::unique_ptr<QDialog> MostraAguarde();

// Nothing to close on this platform (there is no older database layer); kept
// so the callers read as they always did.
void FechaSessoes();

// Lock and release the selection and entry controls of a data-entry window,
// by kind, over every widget inside Janela:
//  - combo boxes, date edits, and data-aware edits and memos (widgets with the
//    dynamic property "campoDados" set to true): disabled / enabled, with the
//    button-face / window background;
//  - other line edits and text edits: the same, and their text cleared;
//  - check boxes: disabled / enabled;
//  - tool buttons (the windows' speed buttons) named "BtnIncluir",
//    "BtnAlterar", "BtnExcluir" or "BtnPesquisar": disabled / enabled; any
//    other tool button the opposite: enabled / disabled.
// When Janela's parent widget is the main window (a QMainWindow), its menu
// actions and tool buttons, and those of its group bar "Barra", are disabled /
// enabled too.
void BloqueiaDigitacao(QWidget* Janela);
void LiberaDigitacao(QWidget* Janela);
