#pragma once

// The window `TFrmParamObrigacoes` that edits the obligation filter file of
// RGF annex V (rgf/comum/FiltroObrigacoes.h, which the builder reads).

#include <QDialog>

#include "core/digitacao/ArquivoEmEdicao.h"
#include "platform/dataset/ClientDataSet.h"
#include "rgf/comum/FiltroObrigacoes.h"

class GradeEdicao;
class GrupoRadio;

// The small window of the financial-obligation filters, opened from annex
// V's button "Parâmetros (Obrigações Financeiras)". Closing it always saves,
// but only over the file it read: when another copy of the program saved the
// file meanwhile, nothing is written and the user is asked whether to read it
// again (digitacao::GravaDigitado); the window then stays open on it.
class TFrmParamObrigacoes : public QDialog {
    Q_OBJECT
public:
    explicit TFrmParamObrigacoes(QWidget* dono = nullptr);
    ~TFrmParamObrigacoes() override;

    ClientDataSet CdsPlanoC{QStringLiteral("CdsPlanoC")};
    ClientDataSet CdsDetalhe{QStringLiteral("CdsDetalhe")};
    GrupoRadio* RadioGroup1;  // "Plano GORV" (0), "Plano SIAFI" (1)
    GradeEdicao* DBGrid1;

    void FormShow();
    void RadioGroup1Click();
    // Saves the file; a refused pending row is dropped after its message.
    // False when the window stays open (the file was read again).
    bool FormClose();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int resultado) override;

private:
    void escolhePlano(const QString& tipoplano, const QString& ativo);
    void mostraAtivo();
    bool mostrada_ = false;
    bool aberto_ = false;
    digitacao::ArquivoEmEdicao edicao_;
};
