#pragma once

// The list of the seven annexes of the fiscal-management report (RGF). The
// main window's "RGF 249" button opens it by its form name, "FrmImprimeGF",
// as a maximized MDI child. Annexes II, III and IV are the executive's to
// publish: a legislative entity gets a one-page notice instead of their
// windows. The path box `Edit1` holds the TCE-MA workbook ("mulvane.ini"
// [PLANILHA] TCEMA_P632) or the text-export folder, which the RGF annex
// windows read when they write their side outputs.

#include "core/anexo/ListaAnexos.h"

class TFrmImprimeGF : public ListaAnexos {
    Q_OBJECT
public:
    explicit TFrmImprimeGF(QWidget* dono = nullptr);
    ~TFrmImprimeGF() override;
    // The seven lines of the RGF.
    static const QList<Linha>& Linhas();
};

// The newest RGF list the main window created; null once it is destroyed.
extern TFrmImprimeGF* FrmImprimeGF;
