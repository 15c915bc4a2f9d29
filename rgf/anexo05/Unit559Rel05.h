#pragma once

// RGF annex V, the statement of cash availability at the end of the exercise
// year, consolidated or by entity: the cash-availability table
// (UClasseRGF462DispCaixa.h) printed in its three blocks (linked, unlinked,
// the pension scheme apart), the annex data file
// "ANX5_RGF_P557_DispCaixaSIGAP.XML" for the two audit courts' exports and
// the text file "AN05-559.TXT". Its button "Parâmetros (Obrigações
// Financeiras)" opens the obligation filters.
//
// Under "R$1000" the printed amounts are in thousands; the data file and the
// text file keep reais.

#include <memory>

#include "core/anexo/PipelineDataSet.h"
#include "rgf/comum/JanelaAnualRGF.h"

class TFGF_Anx05 : public JanelaAnualRGF {
    Q_OBJECT
public:
    explicit TFGF_Anx05(QWidget* dono = nullptr);
    ~TFGF_Anx05() override;
    rpt::Report& relatorio() override { return *Relatorio; }

    QProgressBar* progresso;
    QPushButton* RzBitBtn1;                                    // "Parâmetros (Obrigações Financeiras)"
    ClientDataSet cdsAnexoV{QStringLiteral("cdsAnexoV")};      // blocks A and B in print
    ClientDataSet cdsAnexoVPR{QStringLiteral("cdsAnexoVPR")};  // its clone, block C
    PipelineDataSet ppDBPipAnexoV{QStringLiteral("ppDBPipAnexoV"), cdsAnexoV};
    PipelineDataSet ppDBPipAnexoVPR{QStringLiteral("ppDBPipAnexoVPR"), cdsAnexoVPR};
    std::unique_ptr<rpt::Report> Relatorio;

    void RzBitBtn1Click();
    void btnConsolidadoClick() override;
    void btnPoderClick() override;

    // The print filters of the blocks (rows with some amount).
    static QString FiltroBloco(const QString& blocos);

protected:
    void AoMostrar() override;
    void RotulosCliente(const Periodo& p, const QString& cliente) override;
    void GeraQuadros(const Periodo& p) override;
    void AjustaRelatorio(const Periodo& p) override;
    void PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) override;
    QStringList LinhasExportacao(const Periodo& p) override;
    void ZeraBarras() override;

private:
    void MontaRelatorio();
    void memoConsolidacao(bool consolidado);
    QByteArray tabelaReais_;  // the table as computed, for the text file
};

extern TFGF_Anx05* FGF_Anx05;
