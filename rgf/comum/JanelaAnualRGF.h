#pragma once

// The year-end RGF annex windows (annexes V and VI): the RGF frame without a
// period choice (the period is always January to December of the exercise
// year), with the information memo and, for an executive database, the
// consolidation panel: "Consolidado" takes every entity, "Entidade" leaves
// the chamber's accounts, commitments and postings out. Printing waits for
// that choice.

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

#include "core/anexo/JanelaAnexo.h"

// The exercise year as the period of a print; nothing to choose.
class ControleAnual : public ControlePeriodo {
    Q_OBJECT
public:
    using ControlePeriodo::ControlePeriodo;
    PeriodoAnexo periodo(const QString& ano) const override { return PeriodoAnexo::anual(ano); }
    bool vazio() const override { return false; }
    void recusa(QWidget*) override {}
    void preseleciona(int, int = 0) override {}
    bool ultimoDoAno() const override { return true; }
};

class JanelaAnualRGF : public JanelaAnexo {
    Q_OBJECT
public:
    JanelaAnualRGF(const Familia& familia, const QStringList& memo, QWidget* dono = nullptr);

    QTextEdit* Memo1;
    QLabel* LabelPrazo;
    QWidget* PnConsolida;  // hidden unless the database is an executive's
    QPushButton* btnConsolidado;
    QPushButton* btnPoder;  // "Entidade"

    // True after "Consolidado", False after "Entidade" and at every showing.
    bool Consolidado() const { return consolidado_; }
    virtual void btnConsolidadoClick();
    virtual void btnPoderClick();

    // The run of a print: for the legislative power when a chamber is
    // chosen, or when the database's own entity is a chamber (which then
    // becomes the chosen one, `EntidadeCamara`, until the program ends); for
    // the executive otherwise. Returns the entity to leave out
    // (`EmpresaExcluida`): the chamber (TABEMPRESA.TIPO 2) for an executive
    // run without consolidation, else empty.
    QString DecideExecucao();

protected:
    void AoMostrar() override;

private:
    bool consolidado_ = false;
};
