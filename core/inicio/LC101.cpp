/*
 * Builds the application's MDI main window and runs its start-up, its buttons and menus, and its
 * way out. The constructor lays out the widgets and menus first and then runs FormCreate, which
 * opens the databases; the first show event runs FormShow, which reads the client and decides
 * which menus and panels appear. Clicks on buttons and menu entries reach their handlers through
 * protege, so an exception ends in the program's handler. The handlers look up other windows by
 * registry name and show them either as the one visible MDI child or modally. The queries of `dm`
 * are shared, so the code here closes a query before reusing it.
 */
#include "core/inicio/LC101.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMenuBar>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPainter>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/EstadoExecucao.h"
#include "core/comum/Fundo.h"
#include "core/janelas/PesquisaEmpresa.h"
#include "core/janelas/WebStn.h"
#include "core/comum/RegistroJanelas.h"
#include "core/inicio/UDMImg.h"
#include "core/comum/Utilitarios.h"
#include "core/inicio/uJVRModulo.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/MotorEmbutido.h"
#include "platform/db/TerminoPorSinal.h"
#include "platform/text/ArquivoIni.h"
#include "platform/text/Arquivos.h"
#include "platform/text/Datas.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

TFrmPrincipalKW63* FrmPrincipalKW63 = nullptr;
bool LegislativoRGF = false;

namespace {

// Registry names of what the main window opens (listed in LC101.h).
const QString kFrmImprime = u"FrmImprime"_s;
const QString kFrmImprimeGF = u"FrmImprimeGF"_s;
const QString kFrmImprime109P = u"FrmImprime109P"_s;
const QString kAcaoPaginas = u"BTN_NETClick"_s;
const QString kFrmDigita = u"FrmDigita"_s;
const QString kFrmParamEdu = u"FrmParamEdu"_s;
const QString kFrmParamentros = u"frmParamentros"_s;
const QString kFrmParamRCL = u"frmparamRCL"_s;
const QString kFrmMs = u"FrmMs"_s;
const QString kFrmSigapRO = u"FrmSigapRO"_s;
const QString kFrmPesquisaEmpresa = u"FrmPesquisaEmpresa"_s;

// Title from construction until step 8 of FormCreate replaces it; it stays when the start ends
// early or the executable's file is not found.
const QString kCaptionPadrao = u"LEI COMPLEMENTAR 101"_s;
// Holds the key CAMARA in section STN: "1" means the chamber panel is not offered. FormCreate and
// FormShow read it, BitCancelarClick writes it.
const QString kParSTN = u"parSTN.ini"_s;

// The LEFT JOIN keeps the client row even without a TABEMPRESA row, and COALESCE then falls back
// to the client's name. The single column TIPO therefore holds either a type code such as "2" or a
// name such as "Câmara Municipal"; TipoIndicaCamara accepts both forms.
const QString kSqlTipoEntidade =
    u"SELECT COALESCE(TABEMPRESA.TIPO, CADCLI.CLNT1) AS TIPO FROM CADCLI LEFT JOIN TABEMPRESA ON "
    "TABEMPRESA.EMPRESA = CADCLI.EMPRESA"_s;

// A field of the current row; empty when the query has no row (a database
// without its client row must not stop the window).
QVariant campo(db::Consulta& q, const QString& nome) { return q.eof() ? QVariant() : q.valor(nome); }

// The header's "Sair" icon, drawn for the black strip: a red disc with a
// white cross (the style's close icon is dark and vanishes on black).
QIcon iconeSair() {
    QIcon icone;
    // One pixmap is drawn for each size, with all measures in proportion to the side, so that the
    // icon need not be scaled from a single drawing.
    for (const int lado : {16, 24, 32, 48}) {
        QPixmap p(lado, lado);
        p.fill(Qt::transparent);
        QPainter pintor(&p);
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.setPen(QPen(QColor(0xf0, 0xf0, 0xf0), lado / 12.0));
        pintor.setBrush(QColor(0xd0, 0x30, 0x28));
        // The margin leaves room for the outline, whose pen is centred on the disc's edge. With a
        // side of 24 the margin and the pen are both 2, so the disc spans 2 to 22 and the outline
        // reaches from 1 to 23, inside the pixmap.
        const double m = lado / 12.0;
        pintor.drawEllipse(QRectF(m, m, lado - 2 * m, lado - 2 * m));
        pintor.setPen(QPen(Qt::white, lado / 8.0, Qt::SolidLine, Qt::RoundCap));
        // Ends of the cross, one third and two thirds along the side: for 24 they are 7.92 and
        // 16.08.
        const double a = lado * 0.33, b = lado * 0.67;
        pintor.drawLine(QPointF(a, a), QPointF(b, b));
        pintor.drawLine(QPointF(a, b), QPointF(b, a));
        // The painter must let go of the pixmap before the pixmap is copied into the icon.
        pintor.end();
        icone.addPixmap(p);
    }
    return icone;
}

// Why the database did not open, as the user reads it.
QString motivoDaFalha(std::exception_ptr falha) {
    // Rethrowing is the way to learn the type inside an exception_ptr. The database error is
    // caught first, because the catch-all after it would take it too.
    try {
        std::rethrow_exception(falha);
    } catch (const db::ErroBanco& e) {
        return TextoErroBanco(e);
    } catch (...) {
        return mensagemDaExcecao(std::current_exception());
    }
}

// `lista` is a pointer to member, so the caller names an image list without needing the DMImg
// object. While DMImg is null the result is an empty icon, and the button is still made.
QIcon icone(const ListaImagens TDMImg::*lista, int indice) {
    if (!DMImg) return {};
    return (DMImg->*lista).Icone(indice);
}

}  // namespace

QString TextoDataHoraArquivo(const QDateTime& momento) {
    const QString data = datas::dataCurta(momento.date());
    // Midnight is compared to the millisecond: 00:00:00.000 gives the date alone, while
    // 00:00:00.500 still prints "00:00:00" after the date.
    if (momento.time() == QTime(0, 0)) return data;
    return data + QLatin1Char(' ') + momento.time().toString(u"hh:mm:ss"_s);
}

int MostraModal(QWidget* janela) {
    if (!janela) return 0;
    if (auto* d = qobject_cast<QDialog*>(janela)) return d->exec();
    // The window may be deleted while its events run. The guarded pointer then becomes null and
    // ends the loop below, where a plain pointer would be left dangling.
    QPointer<QWidget> w(janela);
    janela->setWindowModality(Qt::ApplicationModal);
    janela->show();
    // The loop sleeps until an event arrives and checks after each batch whether the window is
    // still visible, so hiding or closing the window is what returns control to the caller.
    QEventLoop laco;
    while (w && w->isVisible()) laco.processEvents(QEventLoop::WaitForMoreEvents);
    return 0;
}

TFrmPrincipalKW63::TFrmPrincipalKW63(QStringList argumentos, QWidget* parent)
    : QMainWindow(parent), argumentos_(std::move(argumentos)) {
    setObjectName(u"FrmPrincipalKW63"_s);
    // Set before the rest of the construction, so code called from montaTela or FormCreate can
    // already reach the window through the global pointer.
    FrmPrincipalKW63 = this;
    setWindowTitle(kCaptionPadrao);
    // The order matters: FormCreate writes to the status panels, the check box and the group bar,
    // and enables menu entries, all of which must exist by then.
    montaTela();
    montaMenu();
    PreparaJanelaParaNavegador(this);
    FormCreate();
}

TFrmPrincipalKW63::~TFrmPrincipalKW63() {
    // The pointer is cleared only when it still refers to this window, so destroying an older
    // instance does not wipe out a newer one.
    if (FrmPrincipalKW63 == this) FrmPrincipalKW63 = nullptr;
}

// --- layout ------------------------------------------------------------------

namespace {

// Where a button of the main window sits.
enum class Lugar {
    GrupoLC,        // the group "LC 101" of the group bar
    GrupoInternet,  // the group "Internet"
    Rodape,         // the small buttons under the group bar
    Camara,         // the chamber panel
};

// One row describes a button completely: the window's member that receives it, its object name,
// texts, place, icon and click handler. montaTela turns the rows into widgets, so a new button
// needs a row here and a member in the class.
struct BotaoPrincipal {
    QToolButton* TFrmPrincipalKW63::*membro;
    const char16_t* nome;
    const char16_t* texto;  // empty: the icon alone
    const char16_t* dica;
    Lugar lugar;
    // Which image list to use, not the list itself: the icon is fetched only when the button is
    // made, by which time DMImg may exist.
    const ListaImagens TDMImg::*lista;
    TDMImg::Indice imagem;
    void (TFrmPrincipalKW63::*acao)();
};

using P = TFrmPrincipalKW63;

// The buttons in the order they stand in their places.
const BotaoPrincipal kBotoes[] = {
    {&P::BTN1, u"BTN1", u"RREO 249", u"Impressão dos Anexos", Lugar::GrupoLC, &TDMImg::ImgGeral32x32,
     TDMImg::Relatorio, &P::BTN1Click},
    {&P::BTN2, u"BTN2", u"RGF 249", u"Impressão dos Anexos", Lugar::GrupoLC, &TDMImg::ImgGeral32x32,
     TDMImg::Relatorio, &P::BTN2Click},
    {&P::BTN3, u"BTN3", u"ANEXO 101", u"Impressão dos Anexos", Lugar::GrupoLC, &TDMImg::ImgGeral32x32,
     TDMImg::Relatorio, &P::BTN3Click},
    {&P::BTN_NET, u"BTN_NET", u"Paginas", u"", Lugar::GrupoInternet, &TDMImg::ImgGeral32x32, TDMImg::Internet,
     &P::BTN_NETClick},
    {&P::bitEntidade, u"bitEntidade", u"", u"Selecionar Entidade Quando Câmara", Lugar::Rodape, &TDMImg::Img24x24,
     TDMImg::Entidade, &P::BitEmpresaClick},
    {&P::BitHelp, u"BitHelp", u"", u"Abrir Arquivo de Ajuda", Lugar::Rodape, &TDMImg::Img24x24, TDMImg::Ajuda,
     &P::BitHelpClick},
    {&P::BitEmpresa, u"BitEmpresa", u"Selecionar", u"", Lugar::Camara, &TDMImg::Img16x16, TDMImg::Ok,
     &P::BitEmpresaClick},
    {&P::BitCancelar, u"BitCancelar", u"Cancelar", u"", Lugar::Camara, &TDMImg::Img16x16, TDMImg::Cancela,
     &P::BitCancelarClick},
};

}  // namespace

// Creates the whole client area from top to bottom: header, chamber panel, then the group bar
// beside the MDI area, and last the status bar. Nearly all widgets get object names, which style
// sheets here use as selectors.
void TFrmPrincipalKW63::montaTela() {
    // The buttons of a place, made where the place is made, so that the
    // keyboard goes through them in the window's order.
    auto botoes = [this](Lugar lugar, QWidget* pai, const std::function<void(QToolButton*)>& coloca) {
        // Goes through the entire table on each call and takes the rows of the wanted place.
        // `coloca` puts the button in its layout and sets the looks peculiar to that place.
        for (const BotaoPrincipal& d : kBotoes) {
            if (d.lugar != lugar) continue;
            auto* b = new QToolButton(pai);
            b->setObjectName(QString::fromUtf16(d.nome));
            b->setText(QString::fromUtf16(d.texto));
            b->setToolTip(QString::fromUtf16(d.dica));
            b->setIcon(icone(d.lista, d.imagem));
            coloca(b);
            // Stores the button in the member named by the row. Until its place has been built the
            // member is null, so AtualizaDisponibilidade may run only after montaTela.
            this->*d.membro = b;
            ligaBotao(b, d.acao);
        }
    };

    auto* central = new QWidget(this);
    auto* coluna = new QVBoxLayout(central);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addWidget(montaCabecalho(central));

    // Chamber panel, offered by the first show.
    pnlEmpresa = new QFrame(central);
    pnlEmpresa->setObjectName(u"pnlEmpresa"_s);
    pnlEmpresa->setStyleSheet(u"#pnlEmpresa { background: #ffffe1; }"_s);
    auto* linhaPnl = new QHBoxLayout(pnlEmpresa);
    auto* texto = new QLabel(
        u"Caso exista movimentação para entidades do tipo Câmara onde foi usada a mesma base de dados\n"
        "de outras entidades como Prefeitura, selecione a Entidade correspondente à Câmara para\n"
        "Emitir os Relatórios da RGF de maneira distinta. Deseja Selecionar a Entidade Câmara?"_s,
        pnlEmpresa);
    texto->setObjectName(u"lblCamara"_s);
    linhaPnl->addWidget(texto, 1);
    auto* botoesPnl = new QVBoxLayout;
    auto* linhaBotoes = new QHBoxLayout;
    botoes(Lugar::Camara, pnlEmpresa, [linhaBotoes](QToolButton* b) {
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        linhaBotoes->addWidget(b);
    });
    botoesPnl->addLayout(linhaBotoes);
    rzChMess = new QCheckBox(u"Não Exibir esta opção novamente"_s, pnlEmpresa);
    rzChMess->setObjectName(u"rzChMess"_s);
    botoesPnl->addWidget(rzChMess);
    linhaPnl->addLayout(botoesPnl);
    pnlEmpresa->hide();
    coluna->addWidget(pnlEmpresa);

    // Group bar and the MDI area.
    auto* corpo = new QHBoxLayout;
    corpo->setSpacing(0);
    auto* lateral = new QVBoxLayout;
    lateral->setContentsMargins(2, 2, 2, 2);
    Barra = new QToolBox(central);
    Barra->setObjectName(u"Barra"_s);
    // Each group: its buttons in a column from the top, a large icon over
    // the caption.
    const std::pair<QString, Lugar> grupos[] = {{u"grpLC101"_s, Lugar::GrupoLC},
                                                {u"grpInternet"_s, Lugar::GrupoInternet}};
    // Keeps the two pages in the order of `grupos`, so that each can be added below with its own
    // caption: index 0 is "LC 101", index 1 is "Internet".
    QWidget* feitos[2] = {};
    for (int g = 0; g < 2; ++g) {
        auto* grupo = new QWidget(Barra);
        grupo->setObjectName(grupos[g].first);
        auto* colunaGrupo = new QVBoxLayout(grupo);
        botoes(grupos[g].second, grupo, [colunaGrupo](QToolButton* b) {
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            b->setAutoRaise(true);
            b->setIconSize(QSize(32, 32));
            b->setMinimumSize(90, 64);
            colunaGrupo->addWidget(b, 0, Qt::AlignHCenter);
        });
        colunaGrupo->addStretch(1);
        feitos[g] = grupo;
    }
    Barra->addItem(feitos[0], u"LC 101"_s);
    Barra->addItem(feitos[1], u"Internet"_s);
    Barra->setCurrentIndex(0);
    lateral->addWidget(Barra, 1);
    auto* linhaPequenos = new QHBoxLayout;
    botoes(Lugar::Rodape, central, [linhaPequenos](QToolButton* b) { linhaPequenos->addWidget(b); });
    linhaPequenos->addStretch(1);
    lateral->addLayout(linhaPequenos);
    corpo->addLayout(lateral);
    mdiArea = new QMdiArea(central);
    mdiArea->setObjectName(u"mdiArea"_s);
    corpo->addWidget(mdiArea, 1);
    coluna->addLayout(corpo, 1);
    setCentralWidget(central);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    // Minimum widths of the three panels. Zero marks the one that gets the stretch factor instead,
    // so the client's name takes whatever room the first two leave.
    const int larguras[3] = {80, 220, 0};
    for (int i = 0; i < 3; ++i) {
        Paineis[i] = new QLabel(StatusBar1);
        Paineis[i]->setObjectName(u"Painel%1"_s.arg(i));
        if (larguras[i] > 0) {
            Paineis[i]->setMinimumWidth(larguras[i]);
            StatusBar1->addWidget(Paineis[i]);
        } else {
            StatusBar1->addWidget(Paineis[i], 1);
        }
    }
    setStatusBar(StatusBar1);
}

// Black header strip: logo, chosen chamber, "Sair".
QWidget* TFrmPrincipalKW63::montaCabecalho(QWidget* pai) {
    auto* cabecalho = new QFrame(pai);
    cabecalho->setObjectName(u"pnlCabecalho"_s);
    cabecalho->setStyleSheet(u"#pnlCabecalho { background: black; }"_s);
    cabecalho->setFixedHeight(56);
    auto* linhaCab = new QHBoxLayout(cabecalho);
    linhaCab->setContentsMargins(12, 4, 8, 4);
    auto* logo = new QLabel(u"GORV 8"_s, cabecalho);
    logo->setObjectName(u"imgLogo"_s);
    logo->setStyleSheet(u"color: #f0c020; font-size: 22px; font-weight: bold; font-style: italic;"_s);
    linhaCab->addWidget(logo);
    linhaCab->addStretch(1);
    lblEntidade = new QLabel(cabecalho);
    lblEntidade->setObjectName(u"lblEntidade"_s);
    lblEntidade->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblEntidade->setStyleSheet(u"color: white; font-weight: bold;"_s);
    linhaCab->addWidget(lblEntidade);
    btnfechar = new QToolButton(cabecalho);
    btnfechar->setObjectName(u"btnfechar"_s);
    btnfechar->setText(u"Sair"_s);
    btnfechar->setAutoRaise(true);
    btnfechar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnfechar->setIcon(iconeSair());
    btnfechar->setIconSize(QSize(24, 24));
    // Light on the black strip at rest; on hover a dark grey plate with the
    // logo's yellow, never the light plate of the style under white text.
    btnfechar->setStyleSheet(
        u"QToolButton#btnfechar { color: white; font-weight: bold; background: transparent;"
        " border: 1px solid transparent; border-radius: 3px; padding: 2px 6px; }"
        "QToolButton#btnfechar:hover { color: #f0c020; background: #303030; border-color: #f0c020; }"
        "QToolButton#btnfechar:pressed { background: #505050; }"_s);
    linhaCab->addWidget(btnfechar);
    ligaBotao(btnfechar, &TFrmPrincipalKW63::btnfecharClick);
    return cabecalho;
}

// Fills the menu bar. "LRF MS", "LRF SIGAP - RO" and "Sair" are actions placed directly on the bar
// and run at once when clicked; the other entries open a menu.
void TFrmPrincipalKW63::montaMenu() {
    QMenuBar* barra = menuBar();
    barra->setObjectName(u"menu"_s);
    Digitacao1 = barra->addMenu(u"&Digitação     "_s);
    Digitacao1->setObjectName(u"Digitacao1"_s);
    Digitaodeinformaesdoanoanterior1 = Digitacao1->addAction(u"Digitação de informações do ano anterior"_s);
    Configuracao1 = barra->addMenu(u"&Configuração    "_s);
    Configuracao1->setObjectName(u"Configuracao1"_s);
    ParmetrosdoMdulo1 = Configuracao1->addAction(u"Parâmetros do Módulo"_s);
    AssinaturasnosRelatrios1 = Configuracao1->addAction(u"Assinatura nos Relatórios"_s);
    RCL1 = barra->addMenu(u"RCL   "_s);
    RCL1->setObjectName(u"RCL1"_s);
    DigitaodaReceitaCorrenteLquida1 = RCL1->addAction(u"Digitação da Receita Corrente Líquida"_s);
    LRFMS1 = barra->addAction(u"LRF MS"_s);
    LRFSIGAPRO1 = barra->addAction(u"LRF SIGAP - RO"_s);
    Sair1 = barra->addAction(u"&Sair     "_s);
    Digitaodeinformaesdoanoanterior1->setObjectName(u"Digitaodeinformaesdoanoanterior1"_s);
    ParmetrosdoMdulo1->setObjectName(u"ParmetrosdoMdulo1"_s);
    AssinaturasnosRelatrios1->setObjectName(u"AssinaturasnosRelatrios1"_s);
    DigitaodaReceitaCorrenteLquida1->setObjectName(u"DigitaodaReceitaCorrenteLquida1"_s);
    LRFMS1->setObjectName(u"LRFMS1"_s);
    LRFSIGAPRO1->setObjectName(u"LRFSIGAPRO1"_s);
    Sair1->setObjectName(u"Sair1"_s);
    // The bar's entry for a menu is its menuAction, so that is what must be hidden; hiding the
    // QMenu itself would only close its popup. These three start hidden because FormShow decides
    // on them after reading the database.
    RCL1->menuAction()->setVisible(false);
    LRFMS1->setVisible(false);
    LRFSIGAPRO1->setVisible(false);

    ligaMenu(Digitaodeinformaesdoanoanterior1, &TFrmPrincipalKW63::Digitaodeinformaesdoanoanterior1Click);
    ligaMenu(ParmetrosdoMdulo1, &TFrmPrincipalKW63::ParmetrosdoMdulo1Click);
    ligaMenu(AssinaturasnosRelatrios1, &TFrmPrincipalKW63::AssinaturasnosRelatrios1Click);
    ligaMenu(DigitaodaReceitaCorrenteLquida1, &TFrmPrincipalKW63::DigitaodaReceitaCorrenteLquida1Click);
    ligaMenu(LRFMS1, &TFrmPrincipalKW63::LRFMS1Click);
    ligaMenu(LRFSIGAPRO1, &TFrmPrincipalKW63::LRFSIGAPRO1Click);
    ligaMenu(Sair1, &TFrmPrincipalKW63::Sair1Click);
}

// An exception must not travel through Qt's event dispatch, so it is caught here, at the last
// point before control goes back to Qt.
void TFrmPrincipalKW63::protege(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        TrataExcecaoNaoTratada(this, std::current_exception());
    }
}

void TFrmPrincipalKW63::ligaBotao(QToolButton* botao, void (TFrmPrincipalKW63::*handler)()) {
    // The member pointer is copied into the lambda, as the parameter is gone by the time of the
    // click. Giving `this` as the context object makes Qt drop the connection when the window is
    // destroyed.
    connect(botao, &QToolButton::clicked, this, [this, handler] { protege([this, handler] { (this->*handler)(); }); });
}

void TFrmPrincipalKW63::ligaMenu(QAction* acao, void (TFrmPrincipalKW63::*handler)()) {
    connect(acao, &QAction::triggered, this, [this, handler] { protege([this, handler] { (this->*handler)(); }); });
}

// Handles enabling only; visibility is decided elsewhere. An entry such as "LRF MS" can thus be
// visible for the client's state and still be greyed out because its window is not registered.
void TFrmPrincipalKW63::AtualizaDisponibilidade() {
    BTN1->setEnabled(janelas::registrada(kFrmImprime));
    BTN2->setEnabled(janelas::registrada(kFrmImprimeGF));
    BTN3->setEnabled(janelas::registrada(kFrmImprime109P));
    BTN_NET->setEnabled(janelas::acaoRegistrada(kAcaoPaginas));
    // Both the panel's "Selecionar" and the small entity button run BitEmpresaClick, so they
    // depend on the same picker window.
    const bool picker = janelas::registrada(kFrmPesquisaEmpresa);
    BitEmpresa->setEnabled(picker);
    bitEntidade->setEnabled(picker);
    Digitaodeinformaesdoanoanterior1->setEnabled(janelas::registrada(kFrmDigita));
    ParmetrosdoMdulo1->setEnabled(janelas::registrada(kFrmParamEdu));
    AssinaturasnosRelatrios1->setEnabled(janelas::registrada(kFrmParamentros));
    DigitaodaReceitaCorrenteLquida1->setEnabled(janelas::registrada(kFrmParamRCL));
    LRFMS1->setEnabled(janelas::registrada(kFrmMs));
    LRFSIGAPRO1->setEnabled(janelas::registrada(kFrmSigapRO));
}

QString TFrmPrincipalKW63::arquivoParSTN() const { return arquivos::localiza(BuscaCaminho(u"D"_s), kParSTN); }

// --- start-up ----------------------------------------------------------------

void TFrmPrincipalKW63::FormCreate() {
    // 1. Login hand-off: without the main module's consent the program ends
    //    once its event loop starts; the steps below still run.
    {
        TfrmJVRModulo modulo(argumentos_);
        // A refusal only requests the end. The function does not return here, so the later steps
        // must cope with a program that is already on its way out.
        if (!modulo.MODULO_LIBERADO()) TerminaAplicacao();
    }
    // 2. The application's help file.
    qApp->setProperty("HelpFile", arquivos::junta(PastaExecutavel(), u"RUDU.HLP"_s));
    // 3. The short date format is the program's own "dd/mm/yyyy" whatever
    //    the machine's locale (platform/text/Datas.h): nothing to set.
    // 4. Year of the configuration.
    Paineis[0]->setText(ArquivoGorvIni().le(u"GORV"_s, u"ano"_s));
    // 5. "Do not offer the chamber again".
    rzChMess->setChecked(ArquivoIni(arquivoParSTN()).le(u"STN"_s, u"CAMARA"_s) == QLatin1String("1"));
    // A request to end (a logout, kill) that came meanwhile ends the start
    // here: nothing is attached.
    if (db::terminoSolicitado()) return;
    // 6. This year's database. The engine starts in its mode first; when it
    //    could only start in the system's default mode the user is told
    //    before anything opens, since that mode keeps each database to this
    //    copy alone. One failure, one box: when the connect handler has told
    //    why the database did not open, naming the file (it then leaves no
    //    database set), no second box; otherwise the box says why.
    db::motor::prepara();
    if (const QString aviso = db::motor::avisoModoPadrao(); !aviso.isEmpty())
        ui::mensagem(u"Atenção"_s, aviso, ui::Icone::Aviso);
    // Carries the failure out of the catch block: the caption and the buttons are still set up
    // after it, but step 7 must leave last year's database alone.
    bool semBase = false;
    try {
        dm->Conexao.abre();
    } catch (...) {
        semBase = true;
        if (!dm->Conexao.banco().isEmpty()) {
            const QString motivo = motivoDaFalha(std::current_exception());
            ui::mensagem(u"Erro"_s,
                         u"Não foi possível conectar com a Base de Dados!\rO Módulo será Finalizado"_s +
                             (motivo.isEmpty() ? QString() : u"\r\r"_s + motivo),
                         ui::Icone::Erro);
        }
        TerminaAplicacao();
    }
    // 7. Last year's: its connect handler reports a missing file itself.
    //    Not when the program ends for want of this year's, or was asked to.
    if (!semBase && !db::terminoSolicitado()) {
        // A failure is dropped on purpose: last year's database is not a condition for starting,
        // and the window goes on with this year's alone.
        try {
            dm->ConexaoAnt.abre();
        } catch (...) {
        }
    }
    // 8. Caption with the executable's date and the version.
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    if (exe.exists()) {
        setWindowTitle(u"GORV 8.0 - MODULO LC101-STN - Atualizado dia "_s + TextoDataHoraArquivo(exe.lastModified()) +
                       u" - Versão : "_s + VersaoModulo());
        Paineis[1]->setText(u"Versão: "_s + VersaoModulo());
    }
    // 9. Group bar width.
    Barra->setFixedWidth(110);
    Barra->update();
    AtualizaDisponibilidade();
}

void TFrmPrincipalKW63::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Qt sends a show event each time the window is shown again, but FormShow belongs to the first
    // one only. The flag is set before the call, so an exception in FormShow, or a show event that
    // arrives while it runs, does not start it a second time.
    if (mostrada_) return;
    mostrada_ = true;
    protege([this] { FormShow(); });
}

// Sets UsaAudesp to "S" only when three things hold in turn: the table CONDIA_TCE exists, it has
// counted entries, and the client's state is SP. With 500 entries and the state "sp" the result is
// "S"; with 500 entries and "MG", or with none and "SP", it is "N".
void TFrmPrincipalKW63::calculaUsaAudesp() {
    // "N" comes first so that the early return below, or an exception from a query, does not leave
    // an "S" from an earlier call.
    UsaAudesp = u"N"_s;
    // A database without the audit court's ledger table counts as an empty ledger.
    const bool temTabela =
        db::valorUnico(dm->Conexao, u"SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CONDIA_TCE'"_s)
            .toInt() > 0;
    // Without this return the count below would name a table the database does not have, and the
    // query would fail.
    if (!temTabela) return;
    dm->QrAux.fecha();
    // COUNT over a column skips nulls, so a row without a SEQUENCIA does not count as an entry.
    dm->QrAux.setSql(u"SELECT COUNT(CONDIA_TCE.SEQUENCIA) AS SEQUENCIA FROM CONDIA_TCE"_s);
    dm->QrAux.abre();
    const int linhas = campo(dm->QrAux, u"SEQUENCIA"_s).toInt();
    dm->QrAux.fecha();
    if (linhas > 0) {
        // The client row is read afresh. The state is raised to upper case before the comparison,
        // unlike the exact comparison FormShow makes for MS and RO.
        dm->qrCliente.fecha();
        dm->qrCliente.abre();
        if (campo(dm->qrCliente, u"EST"_s).toString().toUpper() == QLatin1String("SP")) UsaAudesp = u"S"_s;
    }
}

void TFrmPrincipalKW63::FormShow() {
    AtualizaDisponibilidade();
    // 1. Exercise year and client.
    dm->qrCliente.fecha();
    // On failure the shared query is closed before the exception goes on to protege, which also
    // means that the remaining steps of FormShow are not run.
    try {
        dm->qrCliente.abre();
        AnoExercicio = campo(dm->qrCliente, u"MEXER"_s).toString();
        Paineis[2]->setText(campo(dm->qrCliente, u"clnt1"_s).toString());
    } catch (...) {
        dm->qrCliente.fecha();
        throw;
    }
    dm->qrCliente.fecha();
    // 2.
    ResolucaoPI = u"Resolução 905/2009"_s;
    EntidadeLegislativa = false;
    RCL1->menuAction()->setVisible(false);
    // 3. Is the database's own entity a chamber, by its type or by its name?
    const QString tipo = TipoEntidadeCliente();
    // This test must come before TipoIndicaCamara, which accepts "2" as well. Type "2" sets
    // EntidadeLegislativa; a chamber known only by its name, such as "Câmara Municipal", sets
    // LegislativoRGF but leaves EntidadeLegislativa false. A type such as "1" goes to the last
    // branch.
    if (tipo.trimmed() == QLatin1String("2")) {
        LegislativoRGF = true;
        pnlEmpresa->hide();
        EntidadeLegislativa = true;
        RCL1->menuAction()->setVisible(true);
    } else if (TipoIndicaCamara(tipo)) {
        LegislativoRGF = true;
        pnlEmpresa->hide();
        RCL1->menuAction()->setVisible(true);
    } else {
        // An executive entity: offer the chamber when the database holds one.
        dm->qrAtualiza.setSql(u"SELECT EMPRESA FROM TABEMPRESA WHERE TIPO = 2"_s);
        dm->qrAtualiza.abre();
        // Only the presence of a row counts: one entity of type 2 is enough to offer the panel,
        // and which one it is gets chosen later in the picker.
        pnlEmpresa->setVisible(!dm->qrAtualiza.eof());
        dm->qrAtualiza.fecha();
    }
    // 4.
    repaint();
    // 5. The user asked not to be offered the chamber again.
    if (ArquivoIni(arquivoParSTN()).le(u"STN"_s, u"CAMARA"_s) == QLatin1String("1")) pnlEmpresa->hide();
    // 6. Audit court's ledger.
    calculaUsaAudesp();
    // 7. Export menus by the client's state, compared exactly.
    dm->qrCliente.fecha();
    // Step 1 left this query closed, and calculaUsaAudesp opens it only when the ledger has
    // entries. Closing and reopening gives the same starting point in both cases.
    dm->qrCliente.abre();
    const QString est = campo(dm->qrCliente, u"est"_s).toString();
    LRFMS1->setVisible(est == QLatin1String("MS"));
    LRFSIGAPRO1->setVisible(est == QLatin1String("RO"));
}

// --- chamber panel -------------------------------------------------------------

void TFrmPrincipalKW63::BitCancelarClick() {
    // Saves the check box as "1" or as an empty value, which the readers take as "offer it". The
    // report buttons and BitEmpresaClick call this handler too, so using any of them also stores
    // the current tick and puts the panel away.
    ArquivoIni(arquivoParSTN()).grava(u"STN"_s, u"CAMARA"_s, rzChMess->isChecked() ? u"1"_s : QString());
    pnlEmpresa->hide();
    repaint();
}

// Chooses the chamber whose reports are to be issued. The earlier choice is discarded before the
// picker opens, so closing the picker without accepting leaves no chamber selected rather than the
// previous one.
void TFrmPrincipalKW63::BitEmpresaClick() {
    fechaFilhoAtivo(true);
    EntidadeLegislativa = false;
    EntidadeCamara.clear();
    NomeEntidadeCamara.clear();
    {
        // The window is freed at the end of this block, so the chosen code and name are copied out
        // of it before then.
        std::unique_ptr<QWidget> janela(janelas::cria(kFrmPesquisaEmpresa, this));
        auto* picker = qobject_cast<TFrmPesquisaEmpresa*>(janela.get());
        // The choice counts only if the window really is the picker class, was accepted and has a
        // selected row; otherwise EntidadeCamara stays empty.
        if (picker && ResultadoModalDe(MostraModal(picker)) == mrOk && picker->TemEscolha()) {
            EntidadeCamara = QString::number(picker->EmpresaEscolhida());
            NomeEntidadeCamara = picker->NomeEscolhido();
        }
    }
    bool camara = false;
    if (!EntidadeCamara.isEmpty()) {
        bool numero = false;
        const qlonglong codigo = EntidadeCamara.toLongLong(&numero);
        if (numero) {
            dm->qrAtualiza.fecha();
            dm->qrAtualiza.setSql(u"SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"_s);
            dm->qrAtualiza.setParametro(u"EMPRESA"_s, codigo);
            dm->qrAtualiza.abre();
            // The entity's own type decides, not its name. If entity 7 has type 2, the header
            // shows "7 - " and its name; if it has type 1, or no row is found, the choice is
            // undone below.
            camara = campo(dm->qrAtualiza, u"TIPO"_s).toString().trimmed() == QLatin1String("2");
            dm->qrAtualiza.fecha();
        }
    }
    if (camara) {
        EntidadeLegislativa = true;
        RCL1->menuAction()->setVisible(true);
        lblEntidade->setText(EntidadeCamara + u" - "_s + NomeEntidadeCamara);
    } else {
        RCL1->menuAction()->setVisible(false);
        lblEntidade->clear();
        EntidadeCamara.clear();
        NomeEntidadeCamara.clear();
    }
    repaint();
    // Empty here means either that nothing was accepted in the picker or that the accepted entity
    // is not of type 2; both cases get the same message.
    if (EntidadeCamara.isEmpty())
        ui::mensagem(u"Operação Cancelada"_s,
                     u"Entidade Selecionada não é Câmara, portanto Não Existe a Necessidade de "
                     "Selecioná-la!"_s,
                     ui::Icone::Informacao, ui::Botao::Ok, ui::Botao::Nenhum, nullptr, true);
    BitCancelarClick();
}

// --- MDI children --------------------------------------------------------------

QMdiSubWindow* TFrmPrincipalKW63::FilhoAtivo() const {
    // The area's current child can be one that was closed but not freed, which stays in the area
    // hidden. Hence the visibility test here and in the search below.
    if (QMdiSubWindow* s = mdiArea->currentSubWindow(); s && s->isVisible()) return s;
    const auto lista = mdiArea->subWindowList(QMdiArea::StackingOrder);
    // StackingOrder lists the children from bottom to top, so the search runs backwards to find
    // the topmost visible one first.
    for (auto it = lista.crbegin(); it != lista.crend(); ++it)
        if ((*it)->isVisible()) return *it;
    return nullptr;
}

void TFrmPrincipalKW63::fechaFilhoAtivo(bool libera) {
    QMdiSubWindow* sub = FilhoAtivo();
    if (!sub) return;
    // With this attribute set, close() would schedule the frame's deletion by itself. Clearing it
    // makes closing only hide the frame, which can then be kept for reuse or deleted below.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    const bool fechou = sub->close();
    // close() returns false when the child refuses to close; the child is then kept, even if the
    // caller asked for it to be freed.
    if (libera && fechou) delete sub;
}

void TFrmPrincipalKW63::AbreFilhoMDI(QWidget* janela) {
    if (!janela) return;
    // A window already placed in an area has its QMdiSubWindow as parent; for a new window the
    // cast gives null.
    auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
    // The comparison keeps a window that is already in front from being closed just before it is
    // shown again.
    if (FilhoAtivo() && FilhoAtivo() != sub) fechaFilhoAtivo(false);
    // Painting is held back until the new child is maximized, so the steps between are not drawn
    // one by one.
    setUpdatesEnabled(false);
    if (!sub || sub->mdiArea() != mdiArea) {
        // An embedded widget must not carry the top-level window flag.
        janela->setWindowFlag(Qt::Window, false);
        // Frameless: maximized, the child puts no logo nor minimize/restore/
        // close buttons in the menu bar; without a system menu it has no
        // close shortcut either. Each child closes through its own button.
        sub = mdiArea->addSubWindow(janela, Qt::SubWindow | Qt::FramelessWindowHint);
        sub->setSystemMenu(nullptr);
        // A child closed in favour of another is meant to remain, so that the same instance can be
        // shown again later.
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        // A child that frees itself when it closes (the annex lists do)
        // takes its frame along, so no empty frame is left in the area.
        connect(janela, &QObject::destroyed, sub, &QObject::deleteLater);
    }
    janela->show();
    sub->showMaximized();
    mdiArea->setActiveSubWindow(sub);
    setUpdatesEnabled(true);
}

void TFrmPrincipalKW63::abreListaMDI(const QString& nomeForm) {
    // An instance that already exists is preferred to a new one, and nothing is opened when the
    // registry gives no window.
    if (QWidget* w = janelas::localizaOuCria(nomeForm)) AbreFilhoMDI(w);
}

void TFrmPrincipalKW63::abreModal(const QString& nomeForm) {
    // An instance already in the application is shown again, as it is.
    std::unique_ptr<QWidget> janela(janelas::localizaOuCria(nomeForm));
    // The pointer owns the window whether it was found or created, so it is destroyed on return,
    // also when the modal run throws.
    MostraModal(janela.get());
}

void TFrmPrincipalKW63::abreModalComDono(const QString& nomeForm) {
    // Unlike abreModal, this asks for a new instance and hands over the main window as owner.
    std::unique_ptr<QWidget> janela(janelas::cria(nomeForm, this));
    MostraModal(janela.get());
}

// --- buttons and menus -----------------------------------------------------------

void TFrmPrincipalKW63::BTN1Click() {
    BitCancelarClick();
    // Closes the visible child even when it is the very list being asked for, which AbreFilhoMDI
    // alone would leave open.
    fechaFilhoAtivo(false);
    abreListaMDI(kFrmImprime);
}

void TFrmPrincipalKW63::BTN2Click() {
    BitCancelarClick();
    fechaFilhoAtivo(false);
    abreListaMDI(kFrmImprimeGF);
}

void TFrmPrincipalKW63::BTN3Click() {
    // Computed again at each click, because the ledger may have received its first entries since
    // the window was shown.
    calculaUsaAudesp();
    if (UsaAudesp == QLatin1String("S")) {
        dm->QrAux.fecha();
        // Adds up the non-zero final balances of month 14 for each account; GROUP BY 1 to 5 refers
        // to the first five selected columns. Only whether a row comes back matters here, and an
        // empty result stops the annex before anything is saved or calculated.
        dm->QrAux.setSql(
            u"SELECT     A.BALCO, B.TITCO, B.D_C, B.TIPO, B.GRUPO, SUM(A.SALDO_FINAL) SALDO  FROM CONPLA_TCE_MES A "
            "INNER JOIN CONPLA_TCE B ON A.BALCO=B.BALCO  WHERE A.MES=14 AND SALDO_FINAL<>0 GROUP BY 1,2,3,4,5 "
            "ORDER BY 1"_s);
        dm->QrAux.abre();
        const bool vazio = dm->QrAux.eof();
        dm->QrAux.fecha();
        if (vazio) {
            ui::dialogo(ui::Icone::Informacao,
                        u"Não foi encontrado o Balancete Audesp do 14º Mês, Esse relátorio Precisa "
                        "dessa Informação para Ser Elaborado."_s,
                        ui::Botao::Ok);
            return;
        }
    }
    if (ui::mensagem(u"Atenção"_s,
                     u"O Calculo desse relatório poderá levar alguns minutos. Deseja realmente "
                     "calcular esse Anexo ? "_s,
                     ui::Icone::Pergunta, ui::Botao::Sim | ui::Botao::Nao, ui::Botao::Nao) != ui::Botao::Sim)
        return;
    BitCancelarClick();
    // The window serves only as the holder of the calculation. This function never shows it, and
    // it is freed on return.
    std::unique_ptr<QWidget> janela(janelas::cria(kFrmImprime109P));
    if (!janela) return;
    // The click runs the connected slot directly, so the calculation is done before the window is
    // freed. Nothing happens if the window has no button of that name or the button is disabled.
    if (auto* calcula = janela->findChild<QAbstractButton*>(u"btncalcula"_s)) calcula->click();
}

void TFrmPrincipalKW63::BTN_NETClick() { janelas::executaAcao(kAcaoPaginas); }

void TFrmPrincipalKW63::BitHelpClick() { AbreAjuda(u"::/LC101.htm"_s); }

void TFrmPrincipalKW63::btnfecharClick() {
    // "Sair" goes back one level at a time. With a list open, the first click closes and frees the
    // list; a further click, with no child visible, ends the program. The sessions are closed in
    // both cases.
    FechaSessoes();
    if (FilhoAtivo())
        fechaFilhoAtivo(true);
    else
        TerminaAplicacao();
}

void TFrmPrincipalKW63::Sair1Click() { btnfecharClick(); }

void TFrmPrincipalKW63::Digitaodeinformaesdoanoanterior1Click() {
    fechaFilhoAtivo(false);
    abreListaMDI(kFrmDigita);
}

void TFrmPrincipalKW63::ParmetrosdoMdulo1Click() { abreModal(kFrmParamEdu); }
void TFrmPrincipalKW63::AssinaturasnosRelatrios1Click() { abreModal(kFrmParamentros); }
void TFrmPrincipalKW63::DigitaodaReceitaCorrenteLquida1Click() { abreModal(kFrmParamRCL); }
void TFrmPrincipalKW63::LRFMS1Click() { abreModalComDono(kFrmMs); }
void TFrmPrincipalKW63::LRFSIGAPRO1Click() { abreModalComDono(kFrmSigapRO); }

// --- keys and closing --------------------------------------------------------------

void TFrmPrincipalKW63::keyPressEvent(QKeyEvent* event) {
    // Esc with the focus on the main window itself (not in a child window).
    const QWidget* foco = QApplication::focusWidget();
    // A null focus, or a focus anywhere outside the MDI children, such as the group bar or the
    // chamber panel, closes the main window. With the focus inside a child, the key gets the
    // default handling instead.
    if (event->key() == Qt::Key_Escape && (foco == nullptr || foco == this || !mdiArea->isAncestorOf(foco))) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TFrmPrincipalKW63::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // Closing the main window ends the program even with a child open, in contrast to "Sair",
    // which closes the child first.
    TerminaAplicacao();
}

QString TipoEntidadeCliente() {
    // This is the same query object that FormShow and BitEmpresaClick use, so a caller must not be
    // in the middle of reading it. It is left closed for the next user.
    db::Consulta& q = dm->qrAtualiza;
    q.fecha();
    q.setSql(kSqlTipoEntidade);
    q.abre();
    // Without a client row the type is empty, which TipoIndicaCamara takes as not a chamber.
    const QString tipo = q.eof() ? QString() : q.valor("TIPO").toString();
    q.fecha();
    return tipo;
}

bool TipoIndicaCamara(const QString& tipo) {
    // " 2 " and "câmara municipal" give true; "1" and an empty text give false. Blanks are removed
    // only for the comparison with the code, while the name is judged by its very first character.
    return tipo.trimmed() == QLatin1String("2") || tipo.left(1).toUpper() == QLatin1String("C");
}

// The database is read only when no chamber has been chosen in the main window, since a chosen one
// already settles the answer.
bool CalculaLegislativo() { return !EntidadeCamara.isEmpty() || TipoIndicaCamara(TipoEntidadeCliente()); }
