#pragma once

// RREO annex II, the expense by budget function and subfunction: one table
// (builder uRREO_ANX2_DESPESA, which saves "RREO_ANX2_DESPESA.XML"), printed
// on landscape pages, written straight into the TCE-MA workbook (sheet
// "Anexo II - Função") and exported as "AN02-560.TXT". The print sequence is
// the annex frame's (core/anexo/JanelaAnexo.h).
//
// While the window is open, CADCLI.RD_DESPESANIVEL (the reserve-commitment
// setting the database's DESPESA_NIVEL follows) holds the module option
// PARAMEDU.RD; closing the window puts back exactly what was there, NULL
// included.
//
// Opened by the RREO annex list under the form name "Form02".

#include <QCheckBox>
#include <QProgressBar>
#include <QVariant>
#include <memory>

#include "core/dados/NivelDespesaModulo.h"
#include "core/anexo/JanelaAnexo.h"
#include "core/anexo/PipelineDataSet.h"
#include "platform/dataset/ClientDataSet.h"

class TForm02 : public JanelaAnexoBimestre {
    Q_OBJECT
public:
    explicit TForm02(QWidget* dono = nullptr);
    ~TForm02() override;

    rpt::Report& relatorio() override { return *Relatorio; }

    QProgressBar* progressoDES;
    ClientDataSet cdsRREO_ANX2_DES{QStringLiteral("cdsRREO_ANX2_DES")};

    // The data lines of "AN02-560.TXT" from the table (header apart).
    static QStringList LinhasArquivo(ClientDataSet& tabela, const Periodo& p);

    void done(int resultado) override;

protected:
    void AoMostrar() override;
    void GeraQuadros(const Periodo& p) override;
    bool LiberaEsperaAntesDaImpressao() const override { return false; }
    double ZoomPrevia() const override { return 100; }
    void PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) override;
    void DepoisDaPlanilha() override;
    QStringList LinhasExportacao(const Periodo& p) override;

private:
    void MontaRelatorio();
    // FormClose: the reserve-commitment setting found at show goes back.
    void RestauraNivelDespesa();

    PipelineDataSet ppDBPipDES{QStringLiteral("ppDBPipDES"), cdsRREO_ANX2_DES};
    std::unique_ptr<rpt::Report> Relatorio;
    NivelDespesaModulo nivelDespesa_;  // CADCLI.RD_DESPESANIVEL while open
    QStringList linhasFaltando_;       // functions without a line in the court's sheet
};

// The open annex II window, if any (set and cleared by the frame).
extern TForm02* Form02;
