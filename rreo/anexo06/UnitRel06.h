#pragma once

// RREO annex VI, the nominal result ("Resultado Nominal"): the net fiscal
// debt of the entity and of its own pension scheme, printed from one table
// through three filtered views (the debt, the result row, the pension
// block), with the nominal-result target typed in on the "Parâmetros" panel
// and kept in "ANX6_METAFISCAL.XML". Each print saves the table as
// "RREO_ANX06_462.XML", the TCE-MA staging file "QM58AX06MA.XML" and, in the
// TCE-RO SIGAP mode, "ANX6_RREO_SIGAP.XML"; the text file is "AN06-560.TXT".
//
// Opened by the RREO annex list under the form name "Form06".

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <memory>

#include "core/anexo/JanelaAnexo.h"
#include "core/anexo/PainelValores.h"
#include "core/anexo/PipelineDataSet.h"
#include "platform/dataset/ClientDataSet.h"

class TForm06 : public JanelaAnexoBimestre {
    Q_OBJECT
public:
    explicit TForm06(QWidget* dono = nullptr);
    ~TForm06() override;

    rpt::Report& relatorio() override { return *Relatorio; }

    QWidget* PAINELVINCULO;
    QLineEdit* VINGRUPO;    // the pension scheme's resource link: group
    QLineEdit* VINCODIGO;   // and code
    QPushButton* BitBtn1;   // "Parâmetros"
    PainelValores* Panel4;  // the fiscal-target panel ("Confirmar" BitBtn2, "Fechar" BitBtn3)
    GradeValor* DBGrid1;    // its one editable cell, VALOR
    QProgressBar* progresso;

    ClientDataSet cdsNominal{QStringLiteral("cdsNominal")};
    ClientDataSet cdsResult{QStringLiteral("cdsResult")};
    ClientDataSet cdsNominalPR{QStringLiteral("cdsNominalPR")};
    ClientDataSet cdsMetas{QStringLiteral("cdsMetas")};

    static QString ArquivoMeta();  // data folder + "ANX6_METAFISCAL.XML"
    static QList<FieldDef> CamposPlanilhaAnexo6();

    // Loads the target file into the staging set as the row LINHA 29 (and
    // warns of a zero target when cdsMetas' tag is 1), or creates the file
    // with the target 0 when it is missing.
    void ANX6_Meta_Fiscal();

    void BitBtn1Click();
    // "Confirmar": the target typed goes to the file (GravaValorDigitado).
    void BitBtn2Click();
    // "Fechar": the target typed is dropped, nothing is written.
    void BitBtn3Click();

    // Column captions as the report last printed them.
    static QString RotuloBimestreAnterior(int bimestre, int ano);
    static QString RotuloBimestreAtual(int bimestre, int ano);

protected:
    void AoMostrar() override;
    void GeraQuadros(const Periodo& p) override;
    void AjustaRelatorio(const Periodo& p) override;
    void PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) override;
    QStringList LinhasExportacao(const Periodo& p) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MontaRelatorio();

    PipelineDataSet ppDBPipNominal{QStringLiteral("ppDBPipNominal"), cdsNominal};
    PipelineDataSet ppDBPipResult{QStringLiteral("ppDBPipResult"), cdsResult};
    PipelineDataSet ppDBPipNominalPR{QStringLiteral("ppDBPipNominalPR"), cdsNominalPR};
    PipelineDataSet ppDBPipMetas{QStringLiteral("ppDBPipMetas"), cdsMetas};
    std::unique_ptr<rpt::Report> Relatorio;
    int ano_ = 0;
    int bimestre_ = 0;
    digitacao::ArquivoEmEdicao metaLida_;  // the target file as the panel read it
};

// The open annex VI window, if any (set and cleared by the frame).
extern TForm06* Form06;
