#pragma once

// RREO annex III, the net current revenue ("Receita Corrente Líquida") of the
// twelve months that end with the chosen bimester. The monthly table is
// computed on last year's database and on this year's, joined with the
// amounts typed into "ANX3_RCL_RJ36_Dados.XML" into the 24-month print table
// "ANX3_RCL_RJ36_PRINT.XML", whose formula rows are then evaluated
// (CalculoRCL, shared with the RGF annexes and the exports). The
// twelve-month figure (in reais, whatever the unit) goes into the RCL store
// "ANX3_RCL_TOT.XML" each time the preview closes, before the PDF; the RGF
// annexes read it from there.
//
// Opened by the RREO annex list under the form name "Form03".

#include <QCheckBox>
#include <QProgressBar>
#include <QStringList>
#include <memory>

#include "core/anexo/CalculoRCL.h"
#include "core/anexo/JanelaAnexo.h"
#include "core/anexo/PipelineDataSet.h"
#include "platform/dataset/ClientDataSet.h"

class TForm03 : public JanelaAnexoBimestre {
    Q_OBJECT
public:
    explicit TForm03(QWidget* dono = nullptr);
    ~TForm03() override;

    rpt::Report& relatorio() override { return *Relatorio; }

    QProgressBar* progressoREC;
    QCheckBox* chFundeb;  // never offered: hidden and cleared at show

    ClientDataSet cdsRCLant{QStringLiteral("cdsRCLant")};  // last year's builder table
    ClientDataSet cdsRCL{QStringLiteral("cdsRCL")};        // this year's
    // The print table: computed in memory, written once; the report reads it
    // through cdsPrint, a cursor on it without the employer-contribution row.
    CalculoRCL calculo;
    ClientDataSet cdsPrint{QStringLiteral("cdsPrint")};

    // "JAN/" ... "DEZ/"
    static QString Mes(int k);
    // The twelve-month label: "MAR/2011 A FEV/2012" for bimester 1 of 2012,
    // "JAN/2012 A DEZ/2012" for bimester 6.
    static QString PeriodoDozeMeses(int bimestre, int ano);

    // Sets N, the month headings and the columns of the report.
    void TIT_CAMP();
    // Writes BIM<b> and SALD_ANT of the exercise year's row of the store.
    void GravaRCL();

    // Results of the last print.
    int N = 0;                      // the window's last column
    double RCL = 0;                 // the window's twelve months of row 30, in reais
    double RCLAnterior = 0;         // last year's January to December of row 30, in reais
    bool AnteriorIgnorado = false;  // last year's database was not there

    static QString ArquivoImpressao();  // data folder + "ANX3_RCL_RJ36_PRINT.XML"

protected:
    void AoMostrar() override;
    void RotulosCliente(const Periodo& p, const QString& cliente) override;
    void GeraQuadros(const Periodo& p) override;
    void AjustaRelatorio(const Periodo& p) override;
    void AoFecharPrevia(const Periodo& p) override;
    void PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) override;
    QStringList LinhasExportacao(const Periodo& p) override;

private:
    void MontaRelatorio();
    // "ANX3_RCL_RJ36_Dados.XML" is there, reads, and has no rows.
    static bool DigitadoSemLinhas();

    PipelineDataSet DBPipPrint{QStringLiteral("DBPipPrint"), cdsPrint};
    std::unique_ptr<rpt::Report> Relatorio;
    int bimestre_ = 0;
    int ano_ = 0;
};

// The open annex III window, if any (set and cleared by the frame).
extern TForm03* Form03;
