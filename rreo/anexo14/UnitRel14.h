#pragma once

// RREO annex XIV, the revenue from asset sales and the application of the
// proceeds ("Alienação de Ativos"), an annual annex: the table of the whole
// exercise year, a report in three blocks (revenue, application, balance)
// whose column heads change with the block, the TCE-MA staging file
// "QM58AX14MA.XML" and sheet, the text file "AN14-560.TXT" and, for the
// TCE-MS export, "ANX14_RREO.XML".
//
// Opened by the RREO annex list under the form name "Form14".

#include <QProgressBar>
#include <memory>

#include "core/anexo/JanelaAnexo.h"
#include "core/anexo/PipelineDataSet.h"
#include "platform/dataset/ClientDataSet.h"

class TForm14 : public JanelaAnexoBimestre {
    Q_OBJECT
public:
    explicit TForm14(QWidget* dono = nullptr);
    ~TForm14() override;

    rpt::Report& relatorio() override { return *Relatorio; }

    QProgressBar* progresso;
    ClientDataSet cdsAnx14{QStringLiteral("cdsAnx14")};

    // The text file's data lines for the table `quadro` of a print from
    // `inicio` to `fim`: revenue ("Rec"), application ("Des"), then the
    // closing line ("Con").
    static QStringList LinhasArquivo(ClientDataSet& quadro, const QDate& inicio, const QDate& fim);

    // The heads of a block of the report, by the NATU of its first row:
    // the block caption, then for each of the three amount columns its two
    // lines and the mark under them.
    struct CabecalhoBloco {
        QString legenda;
        QString colunas[3][3];
    };
    static const CabecalhoBloco& Cabecalho(const QString& natu);

protected:
    void GeraQuadros(const Periodo& p) override;
    void GravaPlanilhaIntermediaria(const Periodo& p) override;
    void PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) override;
    QStringList LinhasExportacao(const Periodo& p) override;

private:
    void MontaRelatorio();

    PipelineDataSet ppDBPipAnx14{QStringLiteral("ppDBPipAnx14"), cdsAnx14};
    std::unique_ptr<rpt::Report> Relatorio;
};

// The open annex XIV window, if any (set and cleared by the frame).
extern TForm14* Form14;
