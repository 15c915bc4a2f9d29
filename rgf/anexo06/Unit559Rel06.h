#pragma once

// RGF annex VI, the statement of remaining payables at the end of the
// exercise year, consolidated or by entity: the remaining-payables table
// (UClasseRGF462RestosPagar.h) in its three blocks (linked, unlinked, the
// pension scheme apart), the annex data file "ANX6_RGF_SIGAP.XML" for the
// two audit courts' exports, and, after a print that completed, row 12 of
// the RGF summary file (the unprocessed payables inscribed and the net cash
// of the printed rows, in reais) for annex VII. Its layout has no text file
// nor workbook: both are refused with a message.

#include <memory>

#include "core/anexo/PipelineDataSet.h"
#include "rgf/comum/JanelaAnualRGF.h"
#include "rgf/anexo06/UClasseRGF462RestosPagar.h"

class TFGF_Anx06 : public JanelaAnualRGF {
    Q_OBJECT
public:
    explicit TFGF_Anx06(QWidget* dono = nullptr);
    ~TFGF_Anx06() override;
    rpt::Report& relatorio() override { return *Relatorio; }

    QProgressBar* progresso;
    ClientDataSet cdsAnexoVI{QStringLiteral("cdsAnexoVI")};      // blocks A and B in print
    ClientDataSet cdsAnexoVIPR{QStringLiteral("cdsAnexoVIPR")};  // its clone, block C
    PipelineDataSet ppDBPipAnexoVI{QStringLiteral("ppDBPipAnexoVI"), cdsAnexoVI};
    PipelineDataSet ppDBPipAnexoVIPR{QStringLiteral("ppDBPipAnexoVIPR"), cdsAnexoVIPR};
    std::unique_ptr<rpt::Report> Relatorio;

    // The print, then what follows a completed one: the refusals of the
    // text file and of the workbook.
    void BtnImprimirClick();
    // Row 12 of "ANX07_P632.XML" from the printed rows, in reais whatever
    // the print's unit: posted by the print's build, before its data file.
    void Resumo_Limite();

    static QString FiltroBloco(const QString& blocos);

protected:
    void GeraQuadros(const Periodo& p) override;
    void AjustaRelatorio(const Periodo& p) override;
    void PreenchePlanilha(office::PlanilhaTCE&, const Periodo&) override {}
    QStringList LinhasExportacao(const Periodo&) override { return {}; }
    void ZeraBarras() override;

private:
    void MontaRelatorio();
    void RecusaSaidas();
    UClasseRGF462RestosPagar::Entrada entrada_;  // the input of the last print
};

extern TFGF_Anx06* FGF_Anx06;
