#pragma once

// The frame every annex report window is built on (RREO and RGF alike): a
// small fixed dialog that asks for the period and the unit, computes the
// annex, prints it, keeps the PDF and offers it for publication, and writes
// the side outputs: the TCE-MA workbook, the fixed-width text file and the
// TCE-MS annex-generated flag.
//
// `JanelaAnexo` holds what every annex window shares, whatever its period:
// the unit choice `grunid`, the hidden TCE-MS box `ckms`, the TCE-PI layout
// choice `RG`, the buttons, the title panel and the gauges, and the services
// (unit rules, PDF and publication, the TCE-MA workbook gate and filling, the
// text-export gate and file, the exception frame, the working-file folder).
// `JanelaAnexoBimestre` adds the bimester choice `combomes`, the values
// derived from it and the print sequence of the RREO annex windows; an RGF
// window derives from `JanelaAnexo` and adds its quadrimester/semester choice.
//
// A RREO annex window (the print sequence is JanelaAnexoBimestre::BtnImprimirClick):
//   class TForm01 : public JanelaAnexoBimestre {
//     TForm01(QWidget* dono) : JanelaAnexoBimestre(familia(), dono) {
//       FormCreate();                                   // RG for clients in Piauí
//       VinculaArquivoTrabalho(cdsRREO_ANX1_REC, "RREO_ANX1_RECEITA.XML");
//       ... own controls, the report (AdicionaRodape, AdicionaAssinaturas,
//       FormatoMonetario, RotulosAcumulado) ...
//     }
//     rpt::Report& relatorio() override;                   // its report
//     bool& FlagMS() override { return DMMS->ANX1; }       // TCE-MS flag
//     void combomesChange() override;                      // the user chose a bimester
//     void AntesDaImpressao() override;                    // options into builder flags
//     void RotulosCliente(const Periodo&, const QString& cliente) override;
//     void GeraQuadros(const Periodo&) override;           // builders + annex data files
//     void AjustaRelatorio(const Periodo&) override;       // AjustaRegioesTcePI, AjustaUnidadePortaria
//     void GravaPlanilhaIntermediaria(const Periodo&) override;  // CRIA_XML, AdicionaLinhaXML, SalvaXML
//     void PreenchePlanilha(office::PlanilhaTCE&, const Periodo&) override;  // TransfereXML
//     QStringList LinhasExportacao(const Periodo&) override;       // text-file data lines
//     QString NomeClienteRelatorio() const override;
//   };
//   LC101_REGISTRA_JANELA(TForm01, "Form01");
// The opener sets `ppResoPI` (JanelaComRelatorio, DefineResolucaoPI) and shows
// the window over the backdrop; the export screens preset it with
// PreparaExportacaoMS / PreparaSigap.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QToolButton>

#include <exception>
#include <functional>

#include "core/anexo/JanelaComRelatorio.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ReportPipeline.h"

namespace rpt {
class Report;
class Band;
}  // namespace rpt
namespace office {
class PlanilhaTCE;
}

// A radio group in the platform's manner: a captioned box of items in
// columns, with the chosen item's index (-1 when none).
class GrupoRadio : public QGroupBox {
    Q_OBJECT
public:
    GrupoRadio(const QString& nome, const QString& titulo, int colunas, QWidget* pai = nullptr);
    void defineItens(const QStringList& itens);
    QStringList itens() const;
    int ItemIndex() const;
    void setItemIndex(int indice);
signals:
    void clicado(int indice);

private:
    QButtonGroup grupo_;
    QList<QRadioButton*> botoes_;
    int colunas_;
};

class JanelaAnexo : public QDialog, public JanelaComRelatorio {
    Q_OBJECT
public:
    // What distinguishes one annex window of a family from another.
    struct Familia {
        QString nomeForm;     // "Form01", "FGF_Anx03"
        int numero = 0;       // annex number of the PDF name: 1 -> "STN_RREO_ANX01..."
        QString legenda;      // "Anexo I"
        QString titulo;       // title panel: "Balanço Orçamentário"
        QStringList itensRG;  // {"ANEXO 1 STN", "ANEXO 25 TCE-PI"}
        QString topicoAjuda;  // "::/RREO_577_ANEXO_I.htm"
        QString legendaFechar = QStringLiteral("Fechar");
        // TCE-MA workbook: the list window whose "Edit1" holds its path, the
        // sheet and the fixed cells.
        QString nomeLista = QStringLiteral("FrmImprime");
        QString planilha;  // "Anexo I - BO"; empty = no workbook
        QString celulaCliente = QStringLiteral("A4");
        QString celulaPeriodo = QStringLiteral("A8");
        QString celulaUnidade;  // "J10"
        QString celulaFonte;    // "A112"
        // Publication and text export.
        QString rreoRgf = QStringLiteral("RREO");
        QString codigoPublicacao;  // "RREO_ANX1"
        QString tituloPublicacao;  // "Anexo 01 - Balanço Orçamentário"
        QString arquivoTexto;      // "AN01-560.TXT"; empty = none
        // TCE-MA staging file in the data folder, fixed at show:
        // "QM58AX01MA.XML"; empty = the window keeps none.
        QString arquivoXML;
    };

    JanelaAnexo(const Familia& familia, QWidget* dono = nullptr);
    ~JanelaAnexo() override;
    const Familia& familia() const { return familia_; }

    // The window's report; the opener sets `ppResoPI` (and `ppResoPI1`) on it.
    rpt::Report& relatorio() override = 0;

    // --- controls shared by every annex window ---------------------------
    QLabel* PnTitulo;
    GrupoRadio* grunid;        // "R$1", "R$1000"
    QCheckBox* ckms;           // "Exportar arquivo LRF MS", hidden
    GrupoRadio* RG;            // TCE-PI layout, hidden unless the state is "PI"
    QPushButton* BtnImprimir;  // "&Imprimir"
    QPushButton* btncancel;    // "Fechar" / "Cancela"
    QToolButton* spHelp;

    // --- the unit rules ------------------------------------------------------
    int Divisor() const;              // 1, or 1000 with item 1 of grunid
    QString RotuloUnidade() const;    // "R$ Milhares" / "R$ 1"
    QString UnidadePlanilha() const;  // "R$ 1.000,00" / "R$ 1,00"
    QString FormatoValor() const;     // "#,0;-#,0" / "#,0.00;-#,0.00"
    static QString FormatoPercentual() { return QStringLiteral("#,0.00;-#,0.00"); }
    bool LayoutTcePI() const;  // RG visible and item 1 chosen

    // --- services --------------------------------------------------------------
    // CADCLI.EST (the client's state), read afresh.
    static QString EstadoCliente();
    // Field MEXER of the client row (the exercise year), read afresh.
    static QString AnoCliente();
    // The client's name (CADCLI.CLNT1).
    static QString NomeCliente();

    // The folder of the working files the table datasets are bound to
    // (the year's TEMP folder).
    static QString PastaTrabalho();
    // Binds a table dataset to its working file ("RREO_ANX1_RECEITA.XML") in
    // that folder, so that closing and reopening it during a build keeps its
    // definition and rows, and a second print in the same window works.
    static void VinculaArquivoTrabalho(ClientDataSet& cds, const QString& nome);

    void spHelpClick();

    // PDF into the year's page folder, then the publication offer.
    void GravaPdfEPublica(rpt::Report& rel, const QString& nomePdf, const QString& periodo);

    // The TCE-MA workbook, for clients in Maranhão: the list's path, the
    // question, the existence check, then a filled copy of the workbook
    // (A4 client, A8 period, the unit cell, the rows through `celulas`, the
    // source cell) opened with the desktop's program. The court's file is
    // never written. Problems with the workbook are told and leave the rest
    // of the print as it is. True when the copy was filled.
    bool ExportaPlanilhaTCE(const QString& cliente, const QString& periodo,
                            const std::function<void(office::PlanilhaTCE&)>& celulas);
    // The path in the list window's box, empty when there is no list.
    QString CaminhoPlanilha() const;

    // --- the TCE-MA staging file (`PlanilhaTCEMA`) --------------------------
    // One row per spreadsheet line: LINHA (the row's LINHAMA), TIPO and the
    // value columns B to J. It is rewritten at every print, for every client.
    ClientDataSet cdsXML{QStringLiteral("cdsXML")};
    QString ArquivoXML;  // data folder + familia().arquivoXML, set at show
    static QList<FieldDef> CamposPlanilhaTCEMA();
    // (Re)creates the staging set empty and saves it to ArquivoXML. The set
    // is always recreated, so no row of an earlier print is carried over;
    // when the old file cannot be replaced the save raises.
    void CRIA_XML(const QList<FieldDef>& campos = CamposPlanilhaTCEMA());
    // Appends and posts a staging row; `valores` by column letter ("B".."J"),
    // columns not given stay empty.
    void AdicionaLinhaXML(int linha, const QString& tipo, const QVariantMap& valores);
    void SalvaXML();  // to ArquivoXML
    // A spreadsheet cell filled from a staging column: column letter, staging
    // field and, when not empty, the only TIPO it applies to.
    struct CelulaXML {
        QString coluna;
        QString campo;
        QString tipo;
    };
    // Writes, for each staging row from first to last whose LINHA is not 0,
    // the cells <coluna><LINHA> in the order given, as numbers.
    void TransfereXML(office::PlanilhaTCE& planilha, const QList<CelulaXML>& celulas);

    // The text export when PARAMORC.EXPORTLRF is "S", "gorv.ini" exists and
    // its EXPORTACAO/PUBLICA folder exists: `exporta` gets that folder.
    void ExportaTextoSeAtivo(const std::function<void(const QString& pasta)>& exporta);
    // Writes a text-export file: deletes the old one, writes the lines as
    // Windows-1252 with CR LF, and tells the user where it is.
    static QString GravaArquivoTexto(const QString& pasta, const QString& nome, const QStringList& linhas);

    // Runs `passo` inside the print's exception frame: an error is shown
    // with its Portuguese text (TrataErroBanco) and the print ends. False
    // when it failed.
    static bool ExecutaProtegido(const std::function<void()>& passo);
    static QString MensagemDaExcecao(std::exception_ptr e);

    // Common parts of the report.
    // Sets the display format of a money field each time it prints.
    void FormatoMonetario(rpt::Report& rel, const QStringList& campos);
    // The preview opens maximized at `zoom` percent.
    static void PreviaMaximizada(rpt::Report& rel, double zoom);
    // Signatures print only when PARAMRELATORIO.ASSINAR577 is "S".
    static bool ImprimeAssinaturas();
    // The entity row (CLNT1, CID, ...) and the signatures (NOME1, CARGO1,
    // ...) the report's footer and summary print; loaded by CarregaPipelines.
    rpt::RowsPipeline ppCliente{QStringLiteral("ppCliente")};
    rpt::RowsPipeline ppDBPARAM{QStringLiteral("ppDBPARAM")};
    void CarregaPipelines();
    // The footer every annex report has: the source text, the client's name
    // and the ordinance label `nomePortaria`.
    void AdicionaRodape(rpt::Band& rodape, const QString& nomePortaria, double largura, double y = 1,
                        const QString& fonte = QStringLiteral("Fonte : GORV - Contabilidade -"));
    // The signature region `nomeRegiao`: three name and office pairs.
    void AdicionaAssinaturas(rpt::Band& banda, const QString& nomeRegiao, double largura, double y = 4);
    // Shows the signature regions added above only when ASSINAR577 is "S";
    // the print sequence calls it before each print.
    void AplicaAssinaturas(rpt::Report& rel);
    // The TCE-PI regions are shown only in the TCE-PI layout, with their
    // period labels set to `referencia`.
    void AjustaRegioesTcePI(rpt::Report& rel, const QStringList& regioes, const QStringList& rotulosPeriodo,
                            const QString& referencia);
    // Unit labels ("R$ Milhares" / "R$ 1") and ordinance labels (DescPortaria).
    void AjustaUnidadePortaria(rpt::Report& rel, const QStringList& rotulosUnidade, const QStringList& rotulosPortaria);

protected:
    // Places for the subclass' own controls, in the dialog's order.
    QWidget* areaPeriodo() const { return areaPeriodo_; }
    QWidget* areaOpcoes() const { return areaOpcoes_; }
    QProgressBar* adicionaBarra(const QString& nome);
    void FormCreate();  // RG by the client's state
    // At the first show: the client row open, the caption + " - " +
    // DescPortaria, the staging path; then AoMostrar for the window's own.
    virtual void FormShow();
    virtual void AoMostrar() {}
    void showEvent(QShowEvent* evento) override;

private:
    Familia familia_;
    bool mostrada_ = false;
    QStringList regioesAssinatura_;
    QWidget* areaPeriodo_;
    QWidget* areaOpcoes_;
    QWidget* areaBarras_;
};

// The RREO annex windows: the bimester choice and their print sequence.
class JanelaAnexoBimestre : public JanelaAnexo {
    Q_OBJECT
public:
    // The bimester's values, computed at each print from combomes and MEXER.
    struct Periodo {
        int bimestre = 0;
        QString ano;
        QDate inicio, fim;                     // the bimester's first and last day
        QString texto;                         // "PERIODO: Janeiro a Abril 2012/BIMESTRE Março - Abril"
        QString referencia;                    // "Referência: Março - Abril"
        QString acumulado;                     // "JAN A ABR 2012"
        QString dataInicialSql, dataFinalSql;  // "'01.03.2012'", "'30.04.2012'"
    };

    JanelaAnexoBimestre(const Familia& familia, QWidget* dono = nullptr);

    QComboBox* combomes;  // the six bimesters, nothing chosen at first

    static QStringList ItensBimestre();
    // The period of a bimester item text and a year; bimestre 0 when the
    // text is empty.
    static Periodo CalculaPeriodo(const QString& textoCombo, const QString& ano);

    // The print steps, in the frame's order (see the .cpp).
    void BtnImprimirClick();
    // True after a print that ran to its end (tests, export screens).
    bool UltimaImpressaoCompleta() const { return completa_; }

    // Presets of the export screens. TCE-MS: the bimester item without a
    // change event, combomes and grunid locked, ckms shown, ticked and
    // locked. TCE-RO SIGAP: the bimester item, combomes locked.
    void PreparaExportacaoMS(int itemBimestre);
    void PreparaSigap(int itemBimestre);

    // The accumulated-column captions ("ATÉ BIMESTRE" in the layout) print
    // as "JAN A ABR 2012" for the period of the print.
    void RotulosAcumulado(rpt::Report& rel, const QStringList& rotulos);

    // Public for the export screens and tests.
    virtual bool& FlagMS() = 0;

protected:
    // A bimester chosen by the user (not by a preset).
    virtual void combomesChange() {}
    // Hooks of the print sequence.
    virtual void AntesDaImpressao() {}                                        // options into builder flags
    virtual void RotulosCliente(const Periodo&, const QString& cliente) = 0;  // period and client labels
    virtual void GeraQuadros(const Periodo& p) = 0;                           // builders + annex data files
    virtual void AjustaRelatorio(const Periodo& p) = 0;                       // TCE-PI regions, units, ordinance
    virtual bool LiberaEsperaAntesDaImpressao() const { return true; }
    virtual double ZoomPrevia() const { return 95; }            // the preview opens maximized at this zoom
    virtual void GravaPlanilhaIntermediaria(const Periodo&) {}  // the TCE-MA staging file
    virtual void PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) = 0;
    virtual void DepoisDaPlanilha() {}                           // after a filled workbook
    virtual QStringList LinhasExportacao(const Periodo& p) = 0;  // text-file data lines
    virtual void ZeraBarras();                                   // every gauge to 0
    virtual QString NomeClienteRelatorio() const = 0;            // the client label's caption
    // The preview's set-up after the frame's (maximized, at ZoomPrevia).
    virtual void AjustaPrevia(rpt::Report&) {}
    // First step of the preview close, before the PDF and the publication
    // offer, so that a failing PDF cannot keep it from running.
    virtual void AoFecharPrevia(const Periodo&) {}

public:
    // The text file of the annex for a period: header + the annex's lines.
    QString EXPORTAR_ARQUIVO(const QString& pasta, const Periodo& p);

private:
    bool completa_ = false;
    Periodo ultimo_;
};
