#pragma once

// RREO annex V, the pension fund's revenue and expense ("Receita e Despesa
// Previdenciária"): the line table of the fund for the bimester (the builder
// of uRREO_ANX5.h), beside the previous year's figures from last year's
// database or, without it, from the typed "ANX5_PREV_KW63.XML". Each print
// writes "RREO_ANX05_577.XML" in reais whatever the unit, the empty TCE-MA
// staging file "QM58AX05MA.XML" and the text file "AN05-560.TXT"; the report
// prints the table in seven sections, in the print's unit.
//
// Opened by the RREO annex list and the TCE-MS screen under the form name
// "FQuadroV_577"; freed after each show, so each opening makes it anew.

#include <QProgressBar>
#include <memory>

#include "core/anexo/JanelaAnexo.h"
#include "core/anexo/PipelineDataSet.h"
#include "platform/dataset/ClientDataSet.h"

class TFQuadroV_577 : public JanelaAnexoBimestre {
    Q_OBJECT
public:
    explicit TFQuadroV_577(QWidget* dono = nullptr);
    ~TFQuadroV_577() override;

    rpt::Report& relatorio() override { return *Rel; }

    QProgressBar* progresso;

    // The computed table, in reais (the data file and the text file).
    ClientDataSet cdsREC_DESP{QStringLiteral("cdsREC_DESP")};
    // The table as printed (divided by the unit), and its seven sections.
    ClientDataSet cdsImpressao{QStringLiteral("cdsImpressao")};
    ClientDataSet cdsDADOS1{QStringLiteral("cdsDADOS1")}, cdsDADOS2{QStringLiteral("cdsDADOS2")},
        cdsDADOS3{QStringLiteral("cdsDADOS3")}, cdsDADOS4{QStringLiteral("cdsDADOS4")},
        cdsDADOS5{QStringLiteral("cdsDADOS5")}, cdsDADOS6{QStringLiteral("cdsDADOS6")},
        cdsDADOS7{QStringLiteral("cdsDADOS7")};

    // The captions of the report's columns for bimester `b` of `ano`.
    static QString RotuloAcumulado(int b, int ano);    // "Jan a Abr 2012"
    static QString RotuloMesAnterior(int b, int ano);  // "Fev 2012" (bimester 1: "Jan 2012")
    // The period label: "PERIODO: Janeiro a Abril 2012/BIMESTRE  Março - Abril".
    static QString TextoPeriodo(const QString& textoCombo, int b, int ano);

protected:
    void RotulosCliente(const Periodo& p, const QString& cliente) override;
    void GeraQuadros(const Periodo& p) override;
    void AjustaRelatorio(const Periodo& p) override;
    void PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) override;
    QStringList LinhasExportacao(const Periodo& p) override;

private:
    void MontaRelatorio();
    void PreparaSecoes();

    std::unique_ptr<rpt::Report> Rel;
    PipelineDataSet ppDADOS1{QStringLiteral("ppDADOS1"), cdsDADOS1}, ppDADOS2{QStringLiteral("ppDADOS2"), cdsDADOS2},
        ppDADOS3{QStringLiteral("ppDADOS3"), cdsDADOS3}, ppDADOS4{QStringLiteral("ppDADOS4"), cdsDADOS4},
        ppDADOS5{QStringLiteral("ppDADOS5"), cdsDADOS5}, ppDADOS6{QStringLiteral("ppDADOS6"), cdsDADOS6},
        ppDADOS7{QStringLiteral("ppDADOS7"), cdsDADOS7};
    bool baseAnterior_ = false;  // last year's database answered at the print
    QString textoPeriodo_;
};

// The open annex V window, if any (set and cleared by the frame).
extern TFQuadroV_577* FQuadroV_577;
