#pragma once

// RREO annex IX, the payables carried from earlier years by power and body
// (uRREO_ANX9): refused while a prior-year commitment lacks its power and
// body or the modality of its category, which the "Restos" button lets the
// user complete (URestosManutencao). Each print writes
// "RREO_ANX09_462.XML" (read by the annex XVIII summary), "STN462ANX09.XML",
// "ANX9_RREO_SIGAP.XML" in SIGAP mode, the TCE-MA cells and the text file
// "AN09-560.TXT". The TCE-MS export computes this annex by itself: the
// window has no TCE-MS option.
//
// Opened by the RREO annex list and the SIGAP screen under the form name
// "Form09".

#include <QProgressBar>
#include <QPushButton>
#include <memory>

#include "core/anexo/JanelaAnexo.h"
#include "core/anexo/PipelineDataSet.h"
#include "platform/dataset/ClientDataSet.h"

class TForm09 : public JanelaAnexoBimestre {
    Q_OBJECT
public:
    explicit TForm09(QWidget* dono = nullptr);
    ~TForm09() override;

    rpt::Report& relatorio() override { return *Relatorio; }

    QPushButton* BitBtn1;  // "Restos"
    QProgressBar* progresso;
    ClientDataSet CdsTemp{QStringLiteral("CdsTemp")};

    // "Restos": the classification of prior-year commitments, modal.
    void BitBtn1Click();

    // The text file's data lines: totals I and II.
    static QStringList LinhasArquivo(ClientDataSet& quadro, const Periodo& p);

    // No TCE-MS flag of its own.
    bool& FlagMS() override { return semFlag_; }

protected:
    void GeraQuadros(const Periodo& p) override;
    void AjustaRelatorio(const Periodo& p) override;
    void PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) override;
    QStringList LinhasExportacao(const Periodo& p) override;

private:
    void MontaRelatorio();

    PipelineDataSet ppDBPipeline1{QStringLiteral("ppDBPipeline1"), CdsTemp};
    std::unique_ptr<rpt::Report> Relatorio;
    int ano_ = 0;
    bool semFlag_ = false;
};

// The open annex IX window, if any (set and cleared by the frame).
extern TForm09* Form09;
