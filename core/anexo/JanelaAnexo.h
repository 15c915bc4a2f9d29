#pragma once

// The frame every annex report window is built on (RREO and RGF alike): a
// small fixed dialog that asks for the period and the unit, computes the
// annex, prints it, keeps the PDF and offers it for publication, and writes
// the side outputs: the TCE-MA staging file and workbook, the fixed-width
// text file and the TCE-MS annex-generated flag.
//
// `JanelaAnexo` holds what every annex window shares, whatever its period:
// the period control (a small class, core/anexo/ControlePeriodo.h), the unit
// choice `grunid`, the hidden TCE-MS box `ckms`, the TCE-PI layout choice
// `RG`, the year-end option `chValor` of the windows that have it, the
// buttons, the title panel, the gauges, and the one print sequence
// (`BtnImprimirClick`) driven by the period value (core/anexo/PeriodoAnexo.h).
// What differs from window to window is its `Familia` record, written like a
// frame-values table, and the hooks below.
//
// A RREO annex window:
//   const JanelaAnexo::Familia kFamiliaAnexo1{
//       .nomeForm = u"Form01"_s, .legenda = u"Anexo I"_s, .titulo = u"Balanço Orçamentário"_s, .numero = 1,
//       .itensRG = {...}, .temChValor = true, .arquivoXML = u"QM58AX01MA.XML"_s, ...,
//       .rotulos = {.periodo = {u"PERI"_s}, .cliente = {u"ppNomeCliente"_s}, ...}};
//   class TForm01 : public JanelaAnexoBimestre {
//     TForm01(QWidget* dono) : JanelaAnexoBimestre(kFamiliaAnexo1, dono) {
//       vinculaInstancia(Form01);                         // the global Form01
//       VinculaArquivoTrabalho(cdsRREO_ANX1_REC, "RREO_ANX1_RECEITA.XML");
//       ... own controls, the report ...
//     }
//     rpt::Report& relatorio() override;                    // its report
//     void AntesDaImpressao() override;                     // options into builder inputs
//     void GeraQuadros(const Periodo&) override;            // builders + annex data files
//     void GravaPlanilhaIntermediaria(const Periodo&) override;  // planilhaXML.CRIA_XML, AdicionaLinhaXML
//     void PreenchePlanilha(office::PlanilhaTCE&, const Periodo&) override;  // planilhaXML.TransfereXML
//     QStringList LinhasExportacao(const Periodo&) override;        // text-file data lines
//   };
//   LC101_REGISTRA_JANELA(TForm01, "Form01");
// The opener sets `ppResoPI` (JanelaComRelatorio, DefineResolucaoPI) and shows
// the window over the backdrop; the export screens preset it with
// PreparaExportacaoMS / PreparaSigap.
//
// The print steps live beside the frame: the family record
// (core/anexo/FamiliaAnexo.h), the report's common parts
// (core/anexo/PartesRelatorio.h), the PDF and publication step
// (core/anexo/PublicacaoAnexo.h), the TCE-MA staging set and workbook
// (core/anexo/PlanilhaTCEMA.h, core/anexo/PlanilhaTCEAnexo.h) and the text
// file (core/anexo/ExportacaoTexto.h).

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QList>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>

#include <exception>
#include <functional>

#include "core/anexo/ControlePeriodo.h"
#include "core/anexo/FamiliaAnexo.h"
#include "core/anexo/JanelaComRelatorio.h"
#include "core/anexo/ModeloAnexo.h"
#include "core/anexo/PartesRelatorio.h"
#include "core/anexo/PeriodoAnexo.h"
#include "core/anexo/PlanilhaTCEMA.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/GrupoRadio.h"

namespace rpt {
class Report;
}  // namespace rpt
namespace office {
class PlanilhaTCE;
}

// The report's footer and signatures (PartesRelatorio) are the frame's: a
// window adds them while building its report, the frame loads their rows
// and shows the signatures at each print.
class JanelaAnexo : public QDialog, public JanelaComRelatorio, public PartesRelatorio {
    Q_OBJECT
public:
    using Periodo = PeriodoAnexo;

    using Demonstrativo = FamiliaAnexo::Demonstrativo;
    using Rotulos = FamiliaAnexo::Rotulos;
    using Familia = FamiliaAnexo;

    // The names of the report's sections as their template records state
    // them (core/anexo/ModeloAnexo.h), so that a window writes each once.
    static Rotulos RotulosDasSecoes(const QList<const leiaute::Secao*>& secoes, const QStringList& acumulado = {});

    ~JanelaAnexo() override;
    const Familia& familia() const { return familia_; }

    // The window's report; the opener sets `ppResoPI` (and `ppResoPI1`) on it.
    rpt::Report& relatorio() override = 0;

    // --- controls shared by every annex window ---------------------------
    QLabel* PnTitulo;
    GrupoRadio* grunid;            // "R$1", "R$1000"
    QCheckBox* ckms;               // "Exportar arquivo LRF MS", hidden
    GrupoRadio* RG;                // TCE-PI layout, hidden unless the state is "PI"
    QCheckBox* chValor = nullptr;  // "Considerar o Empenhado como Liquidado" (familia().temChValor)
    QPushButton* BtnImprimir;      // "&Imprimir"
    QPushButton* btncancel;        // "Fechar" / "Cancela"
    QToolButton* spHelp;

    ControlePeriodo* controlePeriodo() const { return controlePeriodo_; }

    // --- the unit rules ------------------------------------------------------
    int Divisor() const;              // 1, or 1000 with item 1 of grunid
    QString RotuloUnidade() const;    // "R$ Milhares" / "R$ 1"
    QString UnidadePlanilha() const;  // "R$ 1.000,00" / "R$ 1,00"
    QString FormatoValor() const;     // "#,0;-#,0" / "#,0.00;-#,0.00"
    static QString FormatoPercentual() { return QStringLiteral("#,0.00;-#,0.00"); }
    bool LayoutTcePI() const;  // RG visible and item 1 chosen

    // The year-end rule of `chValor`: the last print was of the year's last
    // period (ControlePeriodo::ultimoDoAno) with the option ticked
    // (commitments count as liquidated; the report's note shows).
    bool EmpenhadoComoLiquidado() const;

    // --- the print sequence ------------------------------------------------------
    // The print steps, in the frame's order (see the .cpp).
    virtual void BtnImprimirClick();
    // True after a print that ran to its end (tests, export screens).
    bool UltimaImpressaoCompleta() const { return completa_; }

    // Presets of the export screens. TCE-MS: the period item without a
    // change event, the period control and grunid locked, ckms shown,
    // ticked and locked. TCE-RO SIGAP: the period item, the control locked.
    // `tipo` is the period kind of a control with more than one
    // (ControlePeriodo::preseleciona).
    void PreparaExportacaoMS(int item, int tipo = 0);
    void PreparaSigap(int item, int tipo = 0);

    // The TCE-MS annex-generated flag: TDMMS::AnexoRREO/AnexoRGF(numero).
    // Public for the export screens and tests.
    virtual bool& FlagMS();

    // --- services --------------------------------------------------------------
    // The folder of the working files the table datasets are bound to
    // (the year's TEMP folder).
    static QString PastaTrabalho();
    // Binds a table dataset to its working file ("RREO_ANX1_RECEITA.XML") in
    // that folder, so that closing and reopening it during a build keeps its
    // definition and rows, and a second print in the same window works. The
    // dataset writes the file when it closes or goes with the window; after
    // a print ended by a request to end the program, it writes nothing more.
    void VinculaArquivoTrabalho(ClientDataSet& cds, const QString& nome);

    void spHelpClick();
    // The help topic: the family's, or its AUDESP one when the audit-court
    // ledger is used (UsaAudesp "S").
    QString TopicoAjuda() const;

    // --- the TCE-MA staging set (`PlanilhaTCEMA`) --------------------------
    // Built whole in memory by the window's hooks and saved once per print
    // by the frame, into data folder + familia().arquivoXML (set at show).
    PlanilhaTCEMA planilhaXML;

    // The text file of the annex for a period, written into `pasta`: the
    // header (RREO or RGF by the family) + the annex's lines.
    QString EXPORTAR_ARQUIVO(const QString& pasta, const Periodo& p);

    // Runs `passo` inside the print's exception frame: an error is shown
    // with its Portuguese text (TrataErroBanco) and the print ends. False
    // when it failed.
    static bool ExecutaProtegido(const std::function<void()>& passo);

    // The report's parts that follow the window's choices
    // (core/anexo/PartesRelatorio.h): money fields in the unit's format at
    // each print; accumulated-column captions of the period of the print;
    // the TCE-PI regions by the layout choice; unit and ordinance labels.
    void FormatoMonetario(rpt::Report& rel, const QStringList& campos);
    void RotulosAcumulado(rpt::Report& rel, const QStringList& rotulos);
    void AjustaRegioesTcePI(rpt::Report& rel, const QStringList& regioes, const QStringList& rotulosPeriodo,
                            const QString& referencia);
    void AjustaUnidadePortaria(rpt::Report& rel, const QStringList& rotulosUnidade, const QStringList& rotulosPortaria);

protected:
    JanelaAnexo(const Familia& familia, QWidget* dono = nullptr);
    // The window's period control, built into areaPeriodo() (a child of the
    // window): the print reads the period from it, its user changes reach
    // PeriodoAlterado.
    void instalaControlePeriodo(ControlePeriodo* controle);
    // For a window with its own print order: whether its last print ran to
    // its end, as UltimaImpressaoCompleta reports it.
    void DefineImpressaoCompleta(bool completa) { completa_ = completa; }

    // The window's global instance variable (`Form01`): set now, cleared
    // when the window is destroyed.
    template <class T>
    void vinculaInstancia(T*& global) {
        T* const eu = static_cast<T*>(this);
        global = eu;
        limpaInstancia_ = [&global, eu] {
            if (global == eu) global = nullptr;
        };
    }

    // Places for the subclass' own controls, in the dialog's order.
    QWidget* areaPeriodo() const { return areaPeriodo_; }
    QWidget* areaOpcoes() const { return areaOpcoes_; }
    QProgressBar* adicionaBarra(const QString& nome);
    // RG by the client's state; run by the frame at creation.
    void FormCreate();
    // At the first show: the client row open, the caption + " - " +
    // DescPortaria, the staging path; then AoMostrar for the window's own;
    // the dialog sized to its caption and centred over the backdrop.
    virtual void FormShow();
    virtual void AoMostrar() {}
    void showEvent(QShowEvent* evento) override;
    // A panel that appears or goes resizes the dialog: it keeps its top edge
    // and its horizontal centre, and stays whole on the screen.
    void resizeEvent(QResizeEvent* evento) override;
    // The user chose a period (not a preset): the frame's chValor rule, then
    // the window's own. It runs inside the print's error handling
    // (ExecutaProtegido): a database error shows its Portuguese message and
    // the window stays open.
    virtual void PeriodoAlterado();

    // Hooks of the print sequence.
    virtual void AntesDaImpressao() {}  // options into builder inputs
    // Period and client labels; by default those the family names.
    virtual void RotulosCliente(const Periodo& p, const QString& cliente);
    virtual void GeraQuadros(const Periodo& p) = 0;  // builders + annex data files
    // After the frame's own (TCE-PI regions, units, ordinance by the family).
    virtual void AjustaRelatorio(const Periodo&) {}
    virtual bool LiberaEsperaAntesDaImpressao() const { return true; }
    virtual double ZoomPrevia() const { return 95; }            // the preview opens maximized at this zoom
    virtual void GravaPlanilhaIntermediaria(const Periodo&) {}  // rows of the TCE-MA staging set
    virtual void PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) = 0;
    virtual void DepoisDaPlanilha() {}                           // after a filled workbook
    virtual void DepoisDaImpressao(const Periodo&) {}            // after the side outputs, before the flag
    virtual QStringList LinhasExportacao(const Periodo& p) = 0;  // text-file data lines
    virtual void ZeraBarras();                                   // every gauge to 0
    // The client label's caption (the workbook's client cell); by default
    // the first of the family's client labels.
    virtual QString NomeClienteRelatorio() const;
    // The preview's set-up after the frame's (maximized, at ZoomPrevia).
    virtual void AjustaPrevia(rpt::Report&) {}
    // First step of the preview close, before the PDF and the publication
    // offer, so that a failing PDF cannot keep it from running.
    virtual void AoFecharPrevia(const Periodo&) {}

private:
    void defineArquivoXML();
    void AjustaRelatorioDaFamilia(const Periodo& p);
    void RegraChValor();
    void dimensionaECentra();

    Familia familia_;
    ControlePeriodo* controlePeriodo_ = nullptr;
    bool mostrada_ = false;
    bool completa_ = false;
    bool semModuloMS_ = false;
    PeriodoAnexo ultimo_;
    bool ultimoDoAno_ = false;  // ultimo_ closes the exercise
    std::function<void()> limpaInstancia_;
    QList<ClientDataSet*> arquivosTrabalho_;  // the datasets bound to working files (members of the window)
    QWidget* areaPeriodo_;
    QWidget* areaOpcoes_;
    QWidget* areaBarras_;
};

// The RREO annex windows: the bimester box `combomes`.
class JanelaAnexoBimestre : public JanelaAnexo {
    Q_OBJECT
public:
    JanelaAnexoBimestre(const Familia& familia, QWidget* dono = nullptr);
    // The annual annexes: the box holds only "1 - Janeiro - Dezembro", the
    // whole year, under the panel caption `tituloPainel` (ControleAnoRREO).
    struct Anual {
        QString tituloPainel;
    };
    JanelaAnexoBimestre(const Familia& familia, const Anual& anual, QWidget* dono = nullptr);

    QComboBox* combomes;  // the six bimesters, nothing chosen at first


protected:
    // A bimester chosen by the user (not by a preset), after the frame's rule.
    virtual void combomesChange() {}
    void PeriodoAlterado() override;
};
