#pragma once
#include <QDialog>
#include <memory>

#include "core/anexo/APagarExecucao.h"

namespace anexo {

// What the export screens (TCE-MS, SIGAP) share: while the screen is shown,
// the annexes printed from it are one run on the year's and on the previous
// year's database and read the payables of a date once; the form's show handler runs on the first show only, and an
// error it raises is shown as every other unexpected error is.
class TelaExportacao : public QDialog {
public:
    explicit TelaExportacao(QWidget* dono = nullptr);
    ~TelaExportacao() override;

protected:
    // The screen's own work on its first show (the form's show handler).
    virtual void FormShow() = 0;
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    std::unique_ptr<ExecucaoAPagar> execucaoAPagar_;
    std::unique_ptr<ExecucaoAPagar> execucaoAPagarAnterior_;
    bool mostrada_ = false;
};

}  // namespace anexo
