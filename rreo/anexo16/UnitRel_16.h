#pragma once

// RREO annex XVI, health ("Receita e Despesa - SAÚDE"): tax revenue and
// constitutional transfers, the health expense, the entity's own health
// expense and its share of the tax revenue beside the table of minimum
// percentages, for a period that always starts on 1 January: semesters, or
// bimesters for clients in "PE", "PI" and "PR". The deduction of the other
// health resources goes by the SUS revenue received or by the expense of a
// SUS resource link, kept in PARAMORC. Each print writes
// "RREO_ANX16_462.XML" (annex XVIII, TCE-MS export), in SIGAP mode
// "ANX16_RREO_SIGAP.XML", the TCE-MA staging file "QM58AX16MA.XML" and the
// text file "AN16-560.TXT".
//
// Opened by the RREO annex list under the form name "Form16".

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <functional>
#include <memory>

#include "core/anexo/JanelaAnexo.h"
#include "core/anexo/PainelValores.h"
#include "core/digitacao/ArquivoEmEdicao.h"
#include "core/anexo/PipelineDataSet.h"
#include "platform/dataset/ClientDataSet.h"

class GradeEdicao;
class TFrmPesquisaVinculo;

class TForm16 : public JanelaAnexoBimestre {
    Q_OBJECT
public:
    explicit TForm16(QWidget* dono = nullptr);
    ~TForm16() override;

    rpt::Report& relatorio() override { return *Relatorio; }

    GrupoRadio* chdeducao;  // "Defina abaixo como será a dedução"
    QGroupBox* PAINELVINCULO;
    QLineEdit* editvincpre;  // resource group of the SUS link (digits)
    QLineEdit* editvinccod;  // resource code of the SUS link (digits)
    QPushButton* btnconsultaPre;
    QLabel* LGRUPO;
    QLabel* LCODIGO;
    QCheckBox* chINTRA;         // "Mostrar Despesa Intra-Orçamentária"
    QPushButton* BitBtn1;       // "Parâmetros"
    PainelValores* panelsaude;  // the minimum-percentage grid
    GradeEdicao* DBGrid;
    QProgressBar* progresso;

    ClientDataSet cdsAnx16{QStringLiteral("cdsAnx16")};
    ClientDataSet cdsSubAnx16{QStringLiteral("cdsSubAnx16")};
    ClientDataSet cdsXML{QStringLiteral("cdsXML")};

    void chdeducaoClick();
    void btnconsultaPreClick();
    void editvincpreExit();
    void BitBtn1Click();
    // The grid's column exit: the fill of the later years (exercise 2004).
    void DBGridColExit();
    // How the link picker runs (modally; tests replace it).
    std::function<int(TFrmPesquisaVinculo&)> executaPesquisa;

    // The text file's data lines for the table `quadro` (whole).
    static QStringList LinhasArquivo(ClientDataSet& quadro, const Periodo& p);

protected:
    // The minimum percentages typed are saved first (gravaIndiceSaude).
    void done(int resultado) override;
    void AoMostrar() override;
    void AntesDaImpressao() override;
    void GeraQuadros(const Periodo& p) override;
    void AjustaRelatorio(const Periodo& p) override;
    void GravaPlanilhaIntermediaria(const Periodo& p) override;
    void PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) override;
    QStringList LinhasExportacao(const Periodo& p) override;

private:
    void MontaRelatorio();
    void gravaDeducao();
    // The minimum percentages typed go to their file, only over the file
    // read (another copy may have saved it): else nothing is written and the
    // user is asked whether to read it again (digitacao::GravaDigitado).
    digitacao::Gravacao gravaIndiceSaude(bool fechando);
    // The grid on the table, its columns titled by year.
    void montaGradeIndice();

    PipelineDataSet ppDBPipAnx16{QStringLiteral("ppDBPipAnx16"), cdsAnx16};
    PipelineDataSet ppDBPipSub{QStringLiteral("ppDBPipSub"), cdsSubAnx16};
    PipelineDataSet ppDBPipXML{QStringLiteral("ppDBPipXML"), cdsXML};
    std::unique_ptr<rpt::Report> Relatorio;
    bool bimestral_ = false;  // the client reports by bimester ("PE", "PI", "PR")
    int ano_ = 0;
    int mesFinal_ = 0;
    double participacao_ = 0;
    bool calculouParticipacao_ = false;
    QMetaObject::Connection saidaColuna_;
    digitacao::ArquivoEmEdicao indiceLido_;  // the minimum percentages as read
};

// The open annex XVI window, if any (set and cleared by the frame).
extern TForm16* Form16;
