#pragma once
// A workstation's print of an annex window, by bimester in R$ 1, with the data
// module and the run state the program sets before the lists open.
#include <QComboBox>

#include "core/dados/DadosParametros.h"
#include "core/dados/EstadoExecucao.h"
#include "core/dados/UDmMs.h"
#include "core/anexo/JanelaAnexo.h"
#include "platform/report/ReportPreview.h"
#include "tests/apoio/PreviaTeste.h"

namespace teste {

// The run state of the annex windows (the main window sets it at start-up);
// no preview is shown.
struct SessaoAnexos {
    TDMMS ms;
    SessaoAnexos() {
        DMMS = &ms;
        AnoExercicio = QStringLiteral("2012");
        DescPortaria = QStringLiteral("Portaria Nº 249 de 2010");
        EntidadeCamara.clear();
        rpt::setPreviewRunner([](rpt::PreviewWindow&) {});
    }
    ~SessaoAnexos() {
        rpt::setPreviewRunner({});
        if (DMMS == &ms) DMMS = nullptr;
    }
};

// Prints bimester `bimestre` (1 to 6) in the window; true when the print
// ended complete.
inline bool imprimeBimestre(JanelaAnexoBimestre& w, int bimestre) {
    w.show();
    w.combomes->setCurrentIndex(bimestre - 1);
    emit w.combomes->activated(bimestre - 1);
    w.BtnImprimirClick();
    return w.UltimaImpressaoCompleta();
}
inline bool imprimeBimestre6(JanelaAnexoBimestre& w) { return imprimeBimestre(w, 6); }

}  // namespace teste
