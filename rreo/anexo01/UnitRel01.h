#pragma once

// RREO annex I, the budget balance ("Balanço Orçamentário"): the revenue and
// the expense tables of the bimester, printed as one report in two sections
// (revenue on portrait pages, expense on landscape pages), saved as the
// annex data files "RREO_ANX01_REC_462.XML" and "RREO_ANX01_DES_462.XML",
// staged for the TCE-MA workbook ("QM58AX01MA.XML", sheet "Anexo I - BO")
// and exported as "AN01-560.TXT". The print sequence is the annex frame's
// (core/anexo/JanelaAnexo.h); this window adds its options, its two builder runs,
// its report and its rows.
//
// Opened by the RREO annex list under the form name "Form01".

#include <QCheckBox>
#include <QProgressBar>
#include <memory>

#include "core/anexo/JanelaAnexo.h"
#include "core/anexo/PipelineDataSet.h"
#include "platform/dataset/ClientDataSet.h"

class TForm01 : public JanelaAnexoBimestre {
    Q_OBJECT
public:
    explicit TForm01(QWidget* dono = nullptr);
    ~TForm01() override;

    rpt::Report& relatorio() override { return *Relatorio1; }

    // Own controls (the frame's `chValor` shows the year-end option).
    QCheckBox* chRecIntra;   // "Detalhar Receita Intra-Orçamentárias"
    QCheckBox* chDespIntra;  // "Detalhar Despesa Intra-Orçamentárias"
    QProgressBar* progressoREC;
    QProgressBar* progressoDES;

    // The two tables, bound to their working files.
    ClientDataSet cdsRREO_ANX1_REC{QStringLiteral("cdsRREO_ANX1_REC")};
    ClientDataSet cdsRREO_ANX1_DES{QStringLiteral("cdsRREO_ANX1_DES")};

    // The data lines of "AN01-560.TXT" from the two tables (header apart).
    static QStringList LinhasArquivo(ClientDataSet& receita, ClientDataSet& despesa, const Periodo& p);

protected:
    void GeraQuadros(const Periodo& p) override;
    void AjustaRelatorio(const Periodo& p) override;
    void GravaPlanilhaIntermediaria(const Periodo& p) override;
    void PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) override;
    QStringList LinhasExportacao(const Periodo& p) override;

private:
    void MontaRelatorio();

    // The revenue rows in the layout's own order, the order they were made
    // in: the table's index ("GRUPO;LINHAMS" with the intra-budget detail)
    // would put the rows without a TCE-MS line (41, 1041, 1051) at the top
    // of their block.
    ClientDataSet cdsImpressaoRec{QStringLiteral("cdsImpressaoRec")};
    PipelineDataSet ppDBPipRec{QStringLiteral("ppDBPipRec"), cdsImpressaoRec};
    PipelineDataSet ppDBPipDes{QStringLiteral("ppDBPipDes"), cdsRREO_ANX1_DES};
    std::unique_ptr<rpt::Report> Relatorio1;
};

// The open annex I window, if any (set and cleared by the frame).
extern TForm01* Form01;
