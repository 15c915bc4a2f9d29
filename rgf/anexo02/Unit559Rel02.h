#pragma once

// RGF annex II, the statement of the net consolidated debt, for a four-month
// period or a semester. Two tables: the consolidated debt (`cdsDCL`, built by
// uRGF_ANX2.h) completed with the RCL of the period, the debt's ratios to it
// and the Senate limit typed in "LIMITES_P632.XML" (kind "DCL"); and the
// pension regime's debt (`CdsPrevTemp`), the balance at the end of every
// period of the year from one run of uRGF_ANX2_PR.h per period. The pension
// link typed in `VINGRUPO`/`VINCODIGO` moves its postings from the first
// table to the second.
//
// It posts the period's net debt and limit into the RGF summary file (rows
// 4 and 5), writes "P632AX02BMA.XML" and "P632AX02AMA.XML" for the TCE-MS
// export and, in SIGAP mode, "ANX2_RGF_SIGAP.XML", "ANX2_RGF_PREV_SIGAP.XML"
// and "ANX2_RGF_LIMITES_SIGAP.XML" for the TCE-RO one.

#include <QLineEdit>

#include <array>
#include <memory>

#include "core/anexo/PipelineDataSet.h"
#include "rgf/comum/JanelaLimitesRGF.h"
#include "rgf/anexo02/uRGF_ANX2.h"

class TFGF_Anx02 : public JanelaLimitesRGF {
    Q_OBJECT
public:
    explicit TFGF_Anx02(QWidget* dono = nullptr);
    ~TFGF_Anx02() override;
    rpt::Report& relatorio() override { return *Relatorio; }

    QProgressBar* progresso;
    QWidget* PAINELVINCULO;
    QLineEdit* VINGRUPO;   // the pension link's resource group, up to three digits
    QLineEdit* VINCODIGO;  // and its resource code
    QLabel* Memo1;         // the notice on the RCL it reads

    ClientDataSet cdsDCL{QStringLiteral("cdsDCL")};            // the consolidated debt
    ClientDataSet cdsPREV{QStringLiteral("cdsPREV")};          // the pension table of the whole year
    ClientDataSet CdsAux{QStringLiteral("CdsAux")};            // the pension table of one period
    ClientDataSet CdsPrevTemp{QStringLiteral("CdsPrevTemp")};  // the printed pension table
    PipelineDataSet ppDBPipDCL{QStringLiteral("ppDBPipDCL"), cdsDCL};
    PipelineDataSet ppDBPipPREV{QStringLiteral("ppDBPipPREV"), CdsPrevTemp};
    std::unique_ptr<rpt::Report> Relatorio;

    // The fields of `CdsPrevTemp`.
    static QList<FieldDef> CamposPrevidencia();

protected:
    void GeraQuadros(const Periodo& p) override;
    void AjustaRelatorio(const Periodo& p) override;
    void PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) override;
    QStringList LinhasExportacao(const Periodo& p) override;
    void AjustaColunasGrade() override;
    void ZeraBarras() override;

private:
    void MontaRelatorio();
    // The pension table: EXERC_ANT from the yearly run, QUADk the balance at
    // the end of period k from a run of its own, for every period of the kind.
    // Gives the builder's last run's table, which the print writes with its
    // own files.
    QByteArray MontaPrevidencia(const Periodo& p, const QString& vinculo);
    // Rows 40, 50 and 60 from the RCL of the period (OperacaoCancelada when
    // it is missing), row 70 from the typed limit, and the summary rows.
    RCLPeriodoRGF RCL(const Periodo& p);
    void Limites();
    // The same rows of `cds` in unit `d`, the limit from the typed figures.
    void CompletaRCL(ClientDataSet& cds, const RCLPeriodoRGF& rcl, const Periodo& p, int d);
    void CompletaLimite(ClientDataSet& cds, int d);
    // Rows 4 and 5 of the summary file, in reais whatever the print's unit.
    void Resumo_Limite(const Periodo& p, const uRGF_ANX2::Entrada& e, const RCLPeriodoRGF& rcl);
    bool mostraValor(const QString& campo);
    int colunas_ = 1;  // the period columns shown by the last print
};

extern TFGF_Anx02* FGF_Anx02;
