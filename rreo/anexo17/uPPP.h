#pragma once

// RREO annex XVII, the statement of public-private partnerships
// ("DEMONSTRATIVO DAS PARCERIAS PUBLICO-PRIVADAS"). Nothing is computed from
// the accounting database: the user types every amount into two fixed
// tables, kept in the year's data folder and read by the TCE-MS export:
//   "ANX17_PPP_ESP.XML" (`cdsXML_ESP`, grid `DBGrid1`): SEQ, TITULO,
//       SALDO_INICIAL, BIMESTRE, ACUMULADA, SALDO; 17 fixed rows;
//   "ANX17_PPP_DES.XML" (`cdsXML_DES`, grid `DBGrid2`): SEQ, TITULO,
//       COLUNA00 .. COLUNA10 (the exercises Y - 1 .. Y + 9); 5 fixed rows,
//       which the export finds by TITULO.
// A missing file is created with its fixed rows when the window is shown;
// no row is added or deleted afterwards (Ctrl+Del and the context menu
// name the fixed row that stays; typing zeros clears it). The typed values
// reach the files only through the print, which saves both before anything
// else (also when no bimester is chosen), each only over the file it read:
// when another copy of the program saved it meanwhile the user is asked
// whether to read it again, and nothing is printed.
//
// On the annex frame, reduced to the bimester, the print and close buttons
// and the TCE-MS box: no unit (amounts always in R$ 1), no wait window,
// PDF, workbook or text file. Opened by the RREO list and the TCE-MS screen
// under the form name "frmPPP".

#include <QPushButton>
#include <array>
#include <memory>

#include "core/anexo/JanelaAnexo.h"
#include "core/anexo/PipelineDataSet.h"
#include "core/digitacao/ArquivoEmEdicao.h"
#include "platform/dataset/ClientDataSet.h"

class GradeEdicao;

class TfrmPPP : public JanelaAnexoBimestre {
    Q_OBJECT
public:
    explicit TfrmPPP(QWidget* dono = nullptr);
    ~TfrmPPP() override;

    rpt::Report& relatorio() override { return *Rel; }

    GradeEdicao* DBGrid1;  // "ESPECIFICAÇÃO"
    GradeEdicao* DBGrid2;  // "DESPESAS DE PPP"
    ClientDataSet cdsXML_ESP{QStringLiteral("cdsXML_ESP")};
    ClientDataSet cdsXML_DES{QStringLiteral("cdsXML_DES")};

    static const QString kArquivoESP;  // "ANX17_PPP_ESP.XML"
    static const QString kArquivoDES;  // "ANX17_PPP_DES.XML"
    // The files in the year's data folder.
    static QString ArquivoESP();
    static QString ArquivoDES();
    // Field definitions of the two files.
    static QList<FieldDef> CamposESP();
    static QList<FieldDef> CamposDES();
    // The fixed row titles, in SEQ order.
    static const QStringList& TitulosESP();
    static const QStringList& TitulosDES();
    // SEQ of the title rows, printed in bold.
    static bool LinhaTitulo(int seq);
    // SEQ of the fixed rows of each table, which always stay (the TCE-MS
    // export finds the expense rows by their titles).
    static bool LinhaFixaESP(int seq);
    static bool LinhaFixaDES(int seq);

    // Creates whichever file is missing, with its fixed rows and every
    // amount 0; a file present with rows is left as it is.
    void CRIA_XML();
    void INSER_LINHA_ESP(int SEQ, const QString& TITULO, double INICIAL, double BIMESTRE, double ACUMULADO,
                         double SALDO);
    void INSER_LINHA_DESP(int SEQ, const QString& TITULO, const std::array<double, 11>& colunas);

    // Saves both tables, then (with a bimester chosen) prints; the TCE-MS
    // flag follows `ckms` after a print.
    void BtnImprimirClick() override;

    // "PERIODO: Janeiro a Junho 2025/BIMESTRE  Maio - Junho" for the item text.
    static QString TextoPeriodo(const QString& textoCombo, const QString& ano);
    // The grid's and the report's text of an amount: empty for null,
    // "###,##0.00" otherwise.
    static QString TextoValor(const Field& f);

protected:
    void FormShow() override;
    // Not used: this window has its own print.
    void GeraQuadros(const Periodo&) override {}
    void PreenchePlanilha(office::PlanilhaTCE&, const Periodo&) override {}
    QStringList LinhasExportacao(const Periodo&) override { return {}; }

private:
    void MontaRelatorio();
    void ConfiguraGrade(GradeEdicao* grade, ClientDataSet& cds, bool tituloSempreNegrito);
    void TitulosDosAnos(const QString& ano);
    // Loads `arquivo` into `cds` (index SEQ, insertion permit 0) and shows it.
    void Carrega(ClientDataSet& cds, const QString& arquivo, GradeEdicao* grade);
    // Writes what was typed only over the file read (digitacao::GravaDigitado:
    // when another copy saved it meanwhile, the user is asked whether to read
    // it again); true when nothing is left unwritten.
    bool Salva(ClientDataSet& cds, const QString& arquivo, GradeEdicao* grade);
    digitacao::ArquivoEmEdicao& edicao(const ClientDataSet& cds);

    // What the show could not read, as the user was told it: a print that
    // meets the same failure stops without telling it again.
    QStringList falhasAvisadas_;

    PipelineDataSet ppESP{QStringLiteral("ppDBPipelineESP"), cdsXML_ESP};
    PipelineDataSet ppDES{QStringLiteral("ppDBPipelineDES"), cdsXML_DES};
    std::unique_ptr<rpt::Report> Rel;
    digitacao::ArquivoEmEdicao lidoESP_;  // the two files as the window read them
    digitacao::ArquivoEmEdicao lidoDES_;
};

// The open annex XVII window, if any.
extern TfrmPPP* frmPPP;
