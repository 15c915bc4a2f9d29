#pragma once
#include <QString>
#include <QStringList>

#include <memory>

// The plain routines (rounding, month names, SQL filters, text padding) live
// apart, where the table builders can reach them without the widgets.
#include "core/rotinas/Rotinas.h"

class QAbstractScrollArea;
class QDialog;
class QWidget;

// The routines of the program's windows: the help file, the module version, a
// small wait window, and locking a data-entry window while it edits.

// The help file "help_kw63.chm" of the executable's folder. When it exists it
// is handed to the desktop's viewer (ui::abreExterno; the topic, such as
// "::/LC101.htm", cannot be passed to it); when it is missing, the warning
// box "Arquivo de Ajuda" says so and nothing is opened.
void AbreAjuda(const QString& Topico);

// The program's version as four numbers "a.b.c.d" (from the application's
// version, padded with zeros: "1.2" gives "1.2.0.0").
QString VersaoModulo();

// The small always-on-top window "Aguarde por favor!" with "Calculando... ",
// shown and painted on the screen before the work starts. The caller owns
// it: it is freed when the pointer goes.
std::unique_ptr<QDialog> MostraAguarde();

// Paints the window just shown on the screen now. The desktop puts a new
// window on the screen some time after show(): at once on an idle machine,
// seconds later when its window manager is slow to map it (a loaded
// machine). A window painted before that paints nothing, and until the work
// that follows lets the event loop run it stays black on the screen. This
// waits until the window is on the screen (for kEsperaTelaMs at most: a
// window the desktop never shows, on another workspace, must not hold the
// work for long), running no user input meanwhile, and paints it there; the
// other windows' pending paints run too.
inline constexpr int kEsperaTelaMs = 20000;
void PintaJanelaNaTela(QWidget* janela);

// A note of fixed lines (an "ATENÇÃO" text) shown in a text box: the box is
// made wide enough for its longest line, so that no line wraps again and
// leaves a single word alone on the next one, and tall enough for all its
// lines. `textos`: every text the box may show.
void TamanhoDasLinhas(QAbstractScrollArea* nota, const QStringList& textos);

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
