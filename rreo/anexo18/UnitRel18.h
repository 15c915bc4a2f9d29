#pragma once

// RREO annex XVIII, the simplified summary of the RREO: a one-report digest
// of the other annexes of the same bimester. The print checks that their
// data files are there, of this bimester and in R$ 1, rebuilds
// "ANX17_RESUMO.XML" (CalculoAnexo18), needs annex X's education summary
// "ANX10_MDE.XML", prints the summary with its seven parts, writes
// "ANX11_RESUMOMS.XML" for clients in Mato Grosso do Sul and fills the
// TCE-MA sheet from the summary for clients in Maranhão.
//
// Opened by the RREO annex list under the form name "Form17".

#include <QLabel>
#include <QProgressBar>
#include <memory>

#include "core/anexo/JanelaAnexo.h"
#include "core/anexo/PipelineDataSet.h"
#include "platform/dataset/ClientDataSet.h"
#include "rreo/anexo18/CalculoAnexo18.h"

class TForm17 : public JanelaAnexoBimestre {
    Q_OBJECT
public:
    explicit TForm17(QWidget* dono = nullptr);
    ~TForm17() override;

    rpt::Report& relatorio() override { return *Relatorio; }

    QLabel* Memo1;  // the notice on the window's face
    QProgressBar* ProgressoBar;
    QProgressBar* progresso;

    CalculoAnexo18 calculo;
    // The summary file's families as the report shows them.
    ClientDataSet cdsAnx17{QStringLiteral("cdsAnx17")};  // A, B, C, R and P
    ClientDataSet cdsAnx17_NP{QStringLiteral("cdsAnx17_NP")};
    ClientDataSet cdsAnx13{QStringLiteral("cdsAnx13")};
    ClientDataSet cdsAtivos{QStringLiteral("cdsAtivos")};
    ClientDataSet cdsSaude{QStringLiteral("cdsSaude")};
    ClientDataSet cdsPagar{QStringLiteral("cdsPagar")};
    ClientDataSet cdsMDE{QStringLiteral("cdsMDE")};

    // The caption of a family of the main part ("BALANÇO ORÇAMENTÁRIO - RECEITAS").
    static QString LegendaFamilia(const QString& natu);

protected:
    void AoMostrar() override;
    void GeraQuadros(const Periodo& p) override;
    void AjustaRelatorio(const Periodo& p) override;
    void PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) override;
    QStringList LinhasExportacao(const Periodo&) override { return {}; }
    double ZoomPrevia() const override { return 100; }

private:
    void MontaRelatorio();
    void CarregaFamilias(const QString& arquivo);

    PipelineDataSet ppAnx17{QStringLiteral("ppAnx17"), cdsAnx17};
    PipelineDataSet ppAnx17_NP{QStringLiteral("ppAnx17_NP"), cdsAnx17_NP};
    PipelineDataSet ppAnx13{QStringLiteral("ppAnx13"), cdsAnx13};
    PipelineDataSet ppAtivos{QStringLiteral("ppAtivos"), cdsAtivos};
    PipelineDataSet ppSaude{QStringLiteral("ppSaude"), cdsSaude};
    PipelineDataSet ppPagar{QStringLiteral("ppPagar"), cdsPagar};
    PipelineDataSet ppMDE{QStringLiteral("ppMDE"), cdsMDE};
    PipelineDataSet ppAnx11{QStringLiteral("ppAnx11"), calculo.cdsAnx11};
    std::unique_ptr<rpt::Report> Relatorio;
    int ano_ = 0;
};

// The open annex XVIII window, if any (set and cleared by the frame).
extern TForm17* Form17;
