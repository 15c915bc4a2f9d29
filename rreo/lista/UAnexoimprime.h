#pragma once

// The list of the eighteen annexes of the bimonthly report (RREO). A click on
// a line opens that annex's window modally over the backdrop, prints a
// one-page notice when the entity is a legislative body, or refuses the
// annexes that only the federal government issues. The list also holds the
// one path box of the RREO family (`Edit1`): the TCE-MA workbook of clients in
// Maranhão, or the folder of the text exports when those are switched on.
//
// The main window opens it by its form name, "FrmImprime", as a maximized MDI
// child. The annex windows are opened by their form names too, so a line
// whose window is not part of the program yet is shown disabled (see
// core/anexo/JanelaComRelatorio.h for what a window must offer).
//
// The path button picks the export folder with the module's folder picker
// (TfrmOpenDiretorio, registered as "frmOpenDiretorio"; without it, the
// desktop's folder dialog), and the TCE-MA workbook with a file dialog.

#include "core/anexo/ListaAnexos.h"

// The entity is a legislative body, so it does not issue the RREO itself.
// Recomputed at every click on the list (and by the TCE-MS export screen).
extern bool LegislativoRREO;

class TFrmImprime : public ListaAnexos {
    Q_OBJECT
public:
    explicit TFrmImprime(QWidget* dono = nullptr);
    ~TFrmImprime() override;
    // The eighteen lines of the RREO.
    static const QList<Linha>& Linhas();
};

// The newest list the main window created; null once it is destroyed.
extern TFrmImprime* FrmImprime;
