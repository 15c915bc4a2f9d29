#pragma once

// RGF annex III, guarantees given and counter-guarantees received, for a
// four-month period or a semester: the table (QuadroAnexo3RGF.h) made with
// its fixed rows in memory at every show, its ledger sums, the RCL of the
// period and the Senate limit typed in "LIMITES_P632.XML". It posts its
// totals into the RGF summary file; the TCE-MS export reads its copy
// "P632AX03AMA.XML" and the TCE-RO export the table file "ANX03_P632.XML"
// itself, both written only by a print whose computation completed.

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
    int colunas_ = 1;  // the period columns of the last print
    // The table of this window's last complete print, or the fixed rows of
    // its show: a print starts from it, so a column of an earlier period
    // printed here keeps its figures, and one that stops halfway leaves it.
    QByteArray tabela_;
    QString ano_;
};

extern TFGF_Anx03* FGF_Anx03;
