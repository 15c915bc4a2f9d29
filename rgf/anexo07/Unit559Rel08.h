#pragma once

// RGF annex VII, the simplified statement of the fiscal-management report,
// for a four-month period or a semester: the totals the annex I to VI
// windows posted into the RGF summary file "ANX07_P632.XML", completed here
// with the Senate limits computed from the period's RCL (rows 5, 7, 10, 11)
// and every row's share of the RCL (rows 1 to 11), printed by block; the
// remaining payables (row 12) only for a period ending on 31 December. A
// copy "P632AX07MA.XML" is left for the TCE-MS export, whose row 12 that
// export mode reworks from the database.
//
// The summary file and the copy hold reais; under "R$1000" the printed
// amounts and the workbook's are in thousands.

#include <QRadioButton>
#include <memory>

#include "core/anexo/JanelaAnexoRGF.h"
#include "core/anexo/PipelineDataSet.h"

class TFGF_Anx07 : public JanelaAnexoRGF {
    Q_OBJECT
public:
    explicit TFGF_Anx07(QWidget* dono = nullptr);
    ~TFGF_Anx07() override;
    rpt::Report& relatorio() override { return *Relatorio; }

    QProgressBar* progresso;
    QRadioButton* rbConsolidado;  // "Consolidado"
    QRadioButton* rbEntidade;     // "Por Entidade", chosen at first
    ClientDataSet cdsPrint{QStringLiteral("cdsPrint")};
    PipelineDataSet ppDBPipPrint{QStringLiteral("ppDBPipPrint"), cdsPrint};
    std::unique_ptr<rpt::Report> Relatorio;

    // Rows 5, 7, 10 and 11 get 120, 22, 16 and 7 % of the RCL; rows 1 to 11
    // their VALOR02 = VALOR01 / RCL x 100. Nothing changes with an RCL not
    // above 0.
    static void CALCULO_LIMITES_RCL(double rcl);

protected:
    void GeraQuadros(const Periodo& p) override;
    void AjustaRelatorio(const Periodo& p) override;
    void PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) override;
    QStringList LinhasExportacao(const Periodo&) override { return {}; }
    void ZeraBarras() override;

private:
    void MontaRelatorio();
    // Row 12 of the TCE-MS copy: the database's own totals of the
    // unprocessed payables and the opening balance, read before the copy's
    // lock is taken; then written into the copy, under that lock.
    struct TotaisMS {
        double inscritos = 0;
        double saldo = 0;
    };
    TotaisMS LeTotaisMS();
    void RetrabalhaCopiaMS(const TotaisMS& ms);
    bool fimDoAno_ = false;
};

extern TFGF_Anx07* FGF_Anx07;
