#pragma once

// RGF annex IV, the statement of credit operations, for a four-month period
// or a semester: the builder's table (uRGF_ANX4.h) in two parts, the
// operations and the limits check against the RCL with the Senate limits
// typed in "LIMITES_TW82.XML". It posts its totals into the RGF summary
// file, and writes "RGF_ANX4.XML" for the TCE-MS export and
// "ANX4_RGF_SIGAP.XML" for the TCE-RO one.

#include <memory>

#include "core/anexo/PipelineDataSet.h"
#include "rgf/comum/JanelaLimitesRGF.h"

class TFGF_Anx04 : public JanelaLimitesRGF {
    Q_OBJECT
public:
    explicit TFGF_Anx04(QWidget* dono = nullptr);
    ~TFGF_Anx04() override;
    rpt::Report& relatorio() override { return *Relatorio; }

    QProgressBar* progresso;
    ClientDataSet cdsOPC{QStringLiteral("cdsOPC")};            // the table; "GRUPO = 1" in print
    ClientDataSet cdsAPURACAO{QStringLiteral("cdsAPURACAO")};  // its clone, "GRUPO > 1"
    PipelineDataSet ppDBPipOPC{QStringLiteral("ppDBPipOPC"), cdsOPC};
    PipelineDataSet ppDBPipAPURACAO{QStringLiteral("ppDBPipAPURACAO"), cdsAPURACAO};
    std::unique_ptr<rpt::Report> Relatorio;

    // The limits grid's column of a period: quadrimesters QUAD1..QUAD3,
    // semester 1 QUAD2, semester 2 QUAD3.
    static QString ColunaLimite(const PeriodoAnexo& p);

    bool& FlagMS() override;

protected:
    void GeraQuadros(const Periodo& p) override;
    void AjustaRelatorio(const Periodo& p) override;
    void PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) override;
    QStringList LinhasExportacao(const Periodo& p) override;
    void AjustaColunasGrade() override;
    void ZeraBarras() override;

private:
    void MontaRelatorio();
    bool descarte_ = false;
};

extern TFGF_Anx04* FGF_Anx04;
