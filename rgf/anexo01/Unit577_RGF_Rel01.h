#pragma once

// RGF annex I, the statement of personnel expense, for a four-month period
// or a semester: the expense of the twelve months that end in the period
// (the builder run on the previous and the current year's databases, plus
// the typed-in months) against the net current revenue, with the maximum
// and prudential limits of the chamber (6 %), the executive (54 %) or the
// consolidated entity (60 %), and the path back after an excess. It posts
// the DTP and the limits into the RGF summary file, keeps the limit
// history, and writes the TCE-MS copy of its print table and, for Rondônia,
// the SIGAP limit-return record.

#include <QComboBox>
#include <QPlainTextEdit>

#include <memory>

#include "core/digitacao/GradeEdicao.h"
#include "core/anexo/JanelaAnexoRGF.h"
#include "core/anexo/PipelineDataSet.h"
#include "rgf/anexo01/QuadroAnexo1RGF.h"
#include "core/digitacao/ArquivoEmEdicao.h"
#include "rgf/anexo01/TrajetoriaAnexo1RGF.h"

class TFGR_577_Anx01 : public JanelaAnexoRGF {
    Q_OBJECT
public:
    explicit TFGR_577_Anx01(QWidget* dono = nullptr);
    ~TFGR_577_Anx01() override;
    rpt::Report& relatorio() override { return *Relatorio; }

    QProgressBar* progresso;
    QComboBox* cmbEntidade;  // "EMPRESA  -  NOME"; picks the typed-in file and the power
    QWidget* pnlConsolidado;
    QPushButton* btnConsolidado;  // "Imprimir Consolidado"
    QPushButton* btnPoder;        // "Imprimir por Entidade"
    QPlainTextEdit* Memo1;
    QCheckBox* chPasep;    // "Considerar PASEP", hidden
    QLabel* LMT;           // the maximum limit, "54%"
    QPushButton* BitBtn3;  // "Parâmetros"
    QWidget* Panel3;       // the limit history grid
    GradeEdicao* DBGrid1;

    ClientDataSet cdsTPD{QStringLiteral("cdsTPD")};  // the limit history
    ClientDataSet cdsTDP_Ant{QStringLiteral("cdsTDP_Ant")};
    ClientDataSet cdsTDP{QStringLiteral("cdsTDP")};
    ClientDataSet cdsPrint{QStringLiteral("cdsPrint")};
    QMap<int, double> CdsFrespa;  // unprocessed payables by print line, in the unit
    PipelineDataSet ppDBPipeline1{QStringLiteral("ppDBPipeline1"), cdsPrint};
    std::unique_ptr<rpt::Report> Relatorio;

    // Unit state (the statement's variables).
    QString AnoAtual;
    QString CodigoCamara;  // the chamber; "0" consolidated; "-1" none found
    QString TipoPoder;     // "C" chamber, "P" executive or consolidated
    bool RelatorioCamara = false;
    double LimiteMaximo = 54, LimitePrudencial = 51.3;
    bool ModoConsolidado = false;
    QString CodigoEntidade;  // the entity picked in cmbEntidade
    TrajetoriaAnexo1 Trajetoria;

    void btnPoderClick();
    void btnConsolidadoClick();
    void BitBtn3Click();

protected:
    void AoMostrar() override;
    void PeriodoAlterado() override;
    void GeraQuadros(const Periodo& p) override;
    void AjustaRelatorio(const Periodo& p) override;
    void PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) override;
    QStringList LinhasExportacao(const Periodo& p) override;
    void ZeraBarras() override;
    void done(int resultado) override;

private:
    enum class Poder { Camara, Executivo, Consolidado };
    void definePoder(Poder poder);
    void MontaRelatorio();
    void imprimeDoPainel(bool consolidado);
    bool ConfereRestosPagar();
    // The print's steps (GeraQuadros), each computing in memory but the last.
    // The power and limits of the print and the entity condition of the
    // unpaid commitments; `entidadeBuilder` gets the chamber whose
    // commitments count (empty: every entity but the chamber's).
    FiltroEntidadeRestos definePoderDaImpressao(QString& entidadeBuilder);
    void rotuloPoder();  // "PPPODER": the city and the power
    // The builder on the previous year's database (when there) and the
    // current one; gives the current year's table as built, which the print
    // writes with its own files.
    QByteArray geraAnos(const QString& entidadeBuilder);
    EntradaImpressaoAnexo1 entradaImpressao(const Periodo& p) const;
    // The print table in cdsPrint, up to the final touches; returns its
    // data packet before the totals at R$ 1000 (ResumoAnexo1), else empty.
    // The period's RCL missing: its message, and the print ends.
    QByteArray montaImpressao(const EntradaImpressaoAnexo1& ent);
    // The print's row written into the limit history, and the trajectory
    // the history gives for the quadrimester.
    TrajetoriaAnexo1 historicoETrajetoria(int quadrimestre);
    // The history into cdsTPD, keeping what was read (historicoLido_).
    void carregaHistorico();
    // The rows typed on the panel, written only over the history read
    // (digitacao::GravaDigitado).
    digitacao::Gravacao salvaHistorico(bool fechando);
    bool doPainel_ = false;
    digitacao::ArquivoEmEdicao historicoLido_;
};

extern TFGR_577_Anx01* FGR_577_Anx01;
