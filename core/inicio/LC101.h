#pragma once
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QStringList>
#include <QToolBox>
#include <QToolButton>
#include <functional>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;

// The main window: the MDI frame from which every report family, data-entry
// window and export screen is opened. Created last at start-up (after `dm`,
// `DMMS` and `DMImg`); its construction runs FormCreate (login hand-off,
// connections, caption), its first show runs FormShow (chamber detection,
// menus by the client's state).
//
// Everything it opens is looked up in the window registry
// (core/comum/RegistroJanelas.h) under these names; a button or menu entry is
// enabled only when its name is registered. Register your window under
// exactly this name (case does not matter to the registry):
//
//   name                 opened by                                     how
//   "FrmImprime"         button "RREO 249"                             maximized MDI child
//   "FrmImprimeGF"       button "RGF 249"                              maximized MDI child
//   "FrmImprime109P"     button "ANEXO 101"                            created hidden; its child button
//                                                                      named "btncalcula" is clicked;
//                                                                      then freed
//   "BTN_NETClick"       button "Paginas" (an action, not a window)    the action opens its browser
//                                                                      window with AbreFilhoMDI
//   "FrmDigita"          menu "Digitação de informações do ano         maximized MDI child
//                        anterior"
//   "FrmParamEdu"        menu "Parâmetros do Módulo"                   modal, then freed
//   "frmParamentros"     menu "Assinatura nos Relatórios"              modal, then freed
//   "frmparamRCL"        menu "Digitação da Receita Corrente Líquida"  modal, then freed
//   "FrmMs"              menu "LRF MS"                                 modal, owned by the main window
//   "FrmSigapRO"         menu "LRF SIGAP - RO"                         modal, owned by the main window
//   "FrmPesquisaEmpresa" buttons "Selecionar" and the entity button    modal (a QDialog), owned by the
//                                                                      main window, then freed
//
// Modal windows should be QDialogs (exec() is their modal run); another
// widget is shown application-modal until it is hidden.
//
// The entity picker "FrmPesquisaEmpresa" is a TFrmPesquisaEmpresa
// (core/janelas/PesquisaEmpresa.h); after an accepted run its chosen row is read.
class TFrmPrincipalKW63 : public QMainWindow {
    Q_OBJECT
public:
    // `argumentos` is the command line (program name first); the second
    // parameter "qkirxn" is the developer switch of the login hand-off.
    explicit TFrmPrincipalKW63(QStringList argumentos = QCoreApplication::arguments(), QWidget* parent = nullptr);
    ~TFrmPrincipalKW63() override;

    // --- components -----------------------------------------------------------
    QLabel* lblEntidade = nullptr;
    QToolButton* btnfechar = nullptr;
    QToolBox* Barra = nullptr;
    QToolButton* BTN1 = nullptr;
    QToolButton* BTN2 = nullptr;
    QToolButton* BTN3 = nullptr;
    QToolButton* BTN_NET = nullptr;
    QToolButton* bitEntidade = nullptr;
    QToolButton* BitHelp = nullptr;
    QFrame* pnlEmpresa = nullptr;
    QToolButton* BitEmpresa = nullptr;
    QToolButton* BitCancelar = nullptr;
    QCheckBox* rzChMess = nullptr;
    QMdiArea* mdiArea = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    // The status panels: 0 the year of gorv.ini, 1 the version, 2 the client.
    QLabel* Paineis[3] = {nullptr, nullptr, nullptr};

    QMenu* Digitacao1 = nullptr;
    QAction* Digitaodeinformaesdoanoanterior1 = nullptr;
    QMenu* Configuracao1 = nullptr;
    QAction* ParmetrosdoMdulo1 = nullptr;
    QAction* AssinaturasnosRelatrios1 = nullptr;
    QMenu* RCL1 = nullptr;
    QAction* DigitaodaReceitaCorrenteLquida1 = nullptr;
    QAction* LRFMS1 = nullptr;
    QAction* LRFSIGAPRO1 = nullptr;
    QAction* Sair1 = nullptr;

    // --- handlers ---------------------------------------------------------------
    // Each raises what goes wrong; the connected buttons, menus and window
    // events hand it to the program's exception handler (Tdm::AppException).
    void FormCreate();
    void FormShow();
    void BTN1Click();
    void BTN2Click();
    void BTN3Click();
    void BTN_NETClick();
    void BitHelpClick();
    void BitEmpresaClick();
    void BitCancelarClick();
    void btnfecharClick();
    void Sair1Click();
    void Digitaodeinformaesdoanoanterior1Click();
    void ParmetrosdoMdulo1Click();
    void AssinaturasnosRelatrios1Click();
    void DigitaodaReceitaCorrenteLquida1Click();
    void LRFMS1Click();
    void LRFSIGAPRO1Click();

    // Enables each button and menu entry whose window or action is
    // registered (run by FormCreate and FormShow).
    void AtualizaDisponibilidade();

    // The active (or last active, topmost visible) MDI child, or null.
    QMdiSubWindow* FilhoAtivo() const;
    // Makes `janela` the maximized MDI child in front, closing the active
    // child first (closed, not freed). A window already in the frame is
    // shown again.
    void AbreFilhoMDI(QWidget* janela);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void montaTela();
    QWidget* montaCabecalho(QWidget* pai);
    void montaMenu();
    // Runs a handler; what it raises goes to the program's exception handler.
    void protege(const std::function<void()>& handler);
    void ligaBotao(QToolButton* botao, void (TFrmPrincipalKW63::*handler)());
    void ligaMenu(QAction* acao, void (TFrmPrincipalKW63::*handler)());
    void fechaFilhoAtivo(bool libera);
    void abreListaMDI(const QString& nomeForm);
    void abreModal(const QString& nomeForm);
    void abreModalComDono(const QString& nomeForm);
    void calculaUsaAudesp();
    QString arquivoParSTN() const;

    QStringList argumentos_;
    bool mostrada_ = false;
};

// The main window of the run (null before it is created and after it goes).
extern TFrmPrincipalKW63* FrmPrincipalKW63;

// True when the RGF annexes are issued as a legislative chamber's. False at
// program start; the main window's first show sets it when the database's own
// entity is a chamber and never clears it; the RGF annex list recomputes it
// before each annex.
extern bool LegislativoRGF;

// The database's own entity type: TABEMPRESA.TIPO of the client's entity, or
// the client's name when it has none (reads the database).
QString TipoEntidadeCliente();
// Whether that type makes the entity a legislative chamber: "2" (blanks
// around allowed), or, for an entity without a type, a name beginning with
// "C" in either case ("Câmara").
bool TipoIndicaCamara(const QString& tipo);
// The legislative-entity rule of the annex lists: a chamber entity chosen in
// the main window (`EntidadeCamara`), or a database entity that is a chamber.
bool CalculaLegislativo();

// Shows `janela` modally: exec() for a QDialog, otherwise application-modal
// until it is hidden. Returns the dialog's result (0 for another widget).
int MostraModal(QWidget* janela);

// The caption date of the main window: the file's last modification in the
// short date format, then the long time format; the time is left out at
// exactly midnight ("05/03/2012", "05/03/2012 14:07:09").
QString TextoDataHoraArquivo(const QDateTime& momento);
