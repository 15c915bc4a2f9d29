#pragma once

// RREO annex X, the revenue and expense of the maintenance and development
// of teaching (MDE) and of the FUNDEB fund, with the two legal minimums (25 %
// of the tax revenue spent on teaching, line 39; 60 % of the FUNDEB spent on
// teachers' pay, line 19), shown and never enforced.
//
// Each print computes the table (anexo10::GeraQuadro) into "ANX10_577.XML",
// also as "ANX10_RREO_SIGAP.XML" in SIGAP mode, prints the twelve sections,
// then writes the minimums file "ANX10_MDE.XML" that the simplified summary
// and the TCE-MS export read, the empty TCE-MA staging file "RJ36AX10MA.XML",
// the workbook sheet and the text file "AN10-560.TXT".
//
// While the window is open the database's DESPESA_NIVEL works with the
// module's reserve option: CADCLI.RD_DESPESANIVEL holds PARAMEDU.RD and gets
// its own value back, exactly, when the window closes.
//
// Opened by the RREO annex list, the TCE-MS and the SIGAP screens under the
// form name "FQuadroX_577".

#include <QCheckBox>
#include <QProgressBar>
#include <memory>

#include "core/dados/NivelDespesaModulo.h"
#include "core/anexo/JanelaAnexo.h"
#include "core/anexo/PipelineDataSet.h"
#include "platform/dataset/ClientDataSet.h"

class TFQuadroX_577 : public JanelaAnexoBimestre {
    Q_OBJECT
public:
    explicit TFQuadroX_577(QWidget* dono = nullptr);
    ~TFQuadroX_577() override;

    rpt::Report& relatorio() override { return *Relatorio; }

    // "Considerar Contribuição ao FUNDEB no Cálculo do Item 31. (25%)":
    // shown, unticked, to clients of Maranhão; nothing reads it.
    QCheckBox* chMA;
    QProgressBar* progresso;

    ClientDataSet cdsREC_DESP{QStringLiteral("cdsREC_DESP")};
    ClientDataSet cdsMDE{QStringLiteral("cdsMDE")};

    // The minimums file from the annex table `quadro`, into the data folder,
    // atomically, its amounts in reais whatever the table's unit. A failed write shows the structure warning naming the file
    // and returns false; the previous file stays whole.
    static bool MDE_XML(ClientDataSet& quadro, QWidget* pai = nullptr);
    static QList<FieldDef> CamposMDE();

    // The text file's data lines of the annex table `quadro` (SEQ order):
    // the revenue records, the expense records, the closing record.
    static QStringList LinhasArquivo(ClientDataSet& quadro, const Periodo& p);

    // Gives CADCLI.RD_DESPESANIVEL its value back (once; also run on close).
    void RestauraNivelDespesa();

protected:
    void AoMostrar() override;
    void GeraQuadros(const Periodo& p) override;
    void AjustaRelatorio(const Periodo& p) override;
    void GravaPlanilhaIntermediaria(const Periodo& p) override;
    void PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) override;
    QStringList LinhasExportacao(const Periodo& p) override;
    void done(int resultado) override;

private:
    void MontaRelatorio();
    void CarregaVisoes();

    // The report views of the sections, each a filtered copy of the file.
    struct Visao {
        QString filtro;
        std::unique_ptr<ClientDataSet> cds;
        std::unique_ptr<PipelineDataSet> pipeline;
    };
    std::vector<Visao> visoes_;
    std::unique_ptr<rpt::Report> Relatorio;
    NivelDespesaModulo nivelDespesa_;
    int ano_ = 0;
};

// The open annex X window, if any (set and cleared by the frame).
extern TFQuadroX_577* FQuadroX_577;
