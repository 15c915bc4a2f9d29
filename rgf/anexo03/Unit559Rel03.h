#pragma once

// RGF annex III, guarantees given and counter-guarantees received, for a
// four-month period or a semester: the table file "ANX03_P632.XML" (made
// anew with its fixed rows at every show; QuadroAnexo3RGF.h), its ledger
// sums, the RCL of the period and the Senate limit typed in
// "LIMITES_P632.XML". It posts its totals into the RGF summary file; the
// TCE-MS export reads its copy "P632AX03AMA.XML" and the TCE-RO export the
// table file itself.

#include <memory>

#include "core/anexo/PipelineDataSet.h"
#include "rgf/comum/JanelaLimitesRGF.h"

class TFGF_Anx03 : public JanelaLimitesRGF {
    Q_OBJECT
public:
    explicit TFGF_Anx03(QWidget* dono = nullptr);
    ~TFGF_Anx03() override;
    rpt::Report& relatorio() override { return *Relatorio; }

    QProgressBar* progresso;
    QLabel* Memo1;  // the notice on the RCL it reads
    ClientDataSet cdsDGC{QStringLiteral("cdsDGC")};
    PipelineDataSet ppDBPipDGC{QStringLiteral("ppDBPipDGC"), cdsDGC};
    std::unique_ptr<rpt::Report> Relatorio;

protected:
    void AoMostrar() override;
    void GeraQuadros(const Periodo& p) override;
    void AjustaRelatorio(const Periodo& p) override;
    void PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) override;
    QStringList LinhasExportacao(const Periodo& p) override;
    void ZeraBarras() override;

private:
    void MontaRelatorio();
    QString arquivoTabela() const;
    int colunas_ = 1;  // the period columns of the last print
    // The show could not write the fresh table: the print starts from the
    // fixed rows rather than from the file an earlier session left.
    bool tabelaPorGravar_ = false;
    QString ano_;
};

extern TFGF_Anx03* FGF_Anx03;
