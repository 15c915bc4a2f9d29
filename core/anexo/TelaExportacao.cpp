/*
 * Gives a dialog a payables run for each of two databases while it is visible, and calls FormShow
 * once in its life. The runs are created before FormShow, so they already exist when it works.
 */
#include "core/anexo/TelaExportacao.h"

#include "core/dados/BaseDados.h"
#include "core/dados/ErroBanco.h"

namespace anexo {

TelaExportacao::TelaExportacao(QWidget* dono) : QDialog(dono) {}

TelaExportacao::~TelaExportacao() = default;

void TelaExportacao::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Tested apart from mostrada_: hiding frees the runs, so a later show makes them again
    // although FormShow does not run.
    if (dm && !execucaoAPagar_) {
        // The screen prints the period's annexes: each date is read again.
        execucaoAPagar_ = std::make_unique<ExecucaoAPagar>(dm->Conexao, ExecucaoAPagar::Periodo);
        execucaoAPagarAnterior_ = std::make_unique<ExecucaoAPagar>(dm->ConexaoAnt, ExecucaoAPagar::Periodo);
    }
    if (mostrada_) return;
    // Set before the call, so a FormShow that raises, or causes another show, is not run a second
    // time.
    mostrada_ = true;
    try {
        FormShow();
    } catch (...) {
        // Handled here because an exception must not leave a Qt event handler.
        TrataExcecaoNaoTratada(this, std::current_exception());
    }
}

void TelaExportacao::hideEvent(QHideEvent* evento) {
    execucaoAPagarAnterior_.reset();
    execucaoAPagar_.reset();
    QDialog::hideEvent(evento);
}

}  // namespace anexo
