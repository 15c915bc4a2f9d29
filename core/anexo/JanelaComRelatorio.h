#pragma once

// What an annex list needs of the annex windows it opens by form name, and
// what those windows need of the list. The windows of other subsystems meet
// the lists only through this.
//
// An annex window appears enabled in a list, and gets the resolution caption
// of the TCE-PI layout, when:
//   1. its class registers a factory under its form name, with a constructor
//      that takes the owner (nullptr = the application) and sets that object
//      name (core/comum/RegistroJanelas.h):
//          LC101_REGISTRA_JANELA(TForm07, "Form07");
//   2. it is a QDialog, so that it can be shown modally over the backdrop
//      (MostraSobreFundo), and leaves its result through accept()/reject();
//   3. it derives from JanelaComRelatorio and returns its report, in which
//      the label `ppResoPI` (and `ppResoPI1` where the report has a second
//      TCE-PI region) exists by that name. The windows built on the common
//      annex frame (core/anexo/JanelaAnexo.h) derive from it already.
// The list finds the window (or creates it), sets the caption(s), shows it
// over the backdrop and frees it when it returns, whatever its result; the
// window may also free itself on close (the list holds a guarded pointer).
//
// The other way round: a window that fills the TCE-MA workbook reads the
// spreadsheet path from the list's path box with CaixaCaminhoLista
// ("FrmImprime" for the RREO list, "FrmImprimeGF" for the RGF list). The
// list contributes a window of that form name whose child line edit is
// named "Edit1".

#include <QString>

class QWidget;

namespace rpt {
class Report;
}

class JanelaComRelatorio {
public:
    virtual ~JanelaComRelatorio() = default;
    // The window's report, where the opener sets captions by name.
    virtual rpt::Report& relatorio() = 0;
};

// Sets the caption of the label `ppResoPI` of the window's report, and of
// `ppResoPI1` when the report has one, to `texto`. False when the window
// offers no report or its report has no `ppResoPI`.
bool DefineResolucaoPI(QWidget* janela, const QString& texto);

// The trimmed text of the box "Edit1" of the list window `nomeLista` (found
// among the application's windows by its form name); empty when there is no
// such window or box.
QString CaixaCaminhoLista(const QString& nomeLista);
