/*
 * Builds the annex list window and reacts to its clicks. The constructor lays out the widgets and
 * the notice report without running a query. FormCreate must follow it, because it reads the
 * client and the export setting, fills the path box and sets the legislative flag through
 * `config_`. A left click on the list then goes through eventFilter to ListView1Click, which saves
 * the box, recomputes the flag, refreshes the lines and shows a message, opens a window or prints
 * the notice. List items and linhas() are matched by position alone.
 */
#include "core/anexo/ListaAnexos.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/EstadoExecucao.h"
#include "core/comum/Fundo.h"
#include "core/inicio/LC101.h"
#include "core/anexo/JanelaComRelatorio.h"
#include "core/janelas/OpenDiretorio.h"
#include "core/comum/RegistroJanelas.h"
#include "core/comum/ServicosImpressao.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportPreview.h"
#include "platform/text/ArquivoIni.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

namespace {

void GravaIni(const QString& arquivo, const QString& secao, const QString& chave, const QString& valor) {
    ArquivoIni(PastaExecutavel(), arquivo).grava(secao, chave, valor);
}

QString kGorv() { return u"gorv.ini"_s; }
QString kMulvane() { return u"mulvane.ini"_s; }

}  // namespace

// The Config is copied, but its `linhas` and `legislativo` are plain pointers, so what they point
// to must outlive the list.
ListaAnexos::ListaAnexos(const Config& config, QWidget* dono) : QWidget(dono), config_(config) {
    setObjectName(config_.nomeForm);
    setWindowTitle(config_.legenda);
    // No border icons: the list closes only through its button.
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    setAttribute(Qt::WA_DeleteOnClose, true);  // freed when closed

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    pnlTitulo = new QWidget(this);
    pnlTitulo->setObjectName(u"pnlTitulo"_s);
    pnlTitulo->setAttribute(Qt::WA_StyledBackground, true);
    pnlTitulo->setStyleSheet(u"#pnlTitulo { background: white; }"_s);
    auto* ht = new QHBoxLayout(pnlTitulo);
    Image1 = new QLabel(pnlTitulo);
    Image1->setObjectName(u"Image1"_s);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48));
    ht->addWidget(Image1);
    auto* textos = new QVBoxLayout;
    // Created without text: the title needs NumPortaria and is set in FormCreate.
    TIT = new QLabel(pnlTitulo);
    TIT->setObjectName(u"TIT"_s);
    TIT->setStyleSheet(u"font-weight: bold; font-size: 14pt; color: #1f3f7a;"_s);
    Label1 = new QLabel(config_.subtitulo, pnlTitulo);
    Label1->setObjectName(u"Label1"_s);
    Label1->setStyleSheet(u"font-size: 10pt;"_s);
    textos->addWidget(TIT);
    textos->addWidget(Label1);
    ht->addLayout(textos, 1);
    v->addWidget(pnlTitulo);

    pnlVisXLS = new QWidget(this);
    pnlVisXLS->setObjectName(u"pnlVisXLS"_s);
    auto* hx = new QHBoxLayout(pnlVisXLS);
    RzGroupArq = new QGroupBox(pnlVisXLS);
    RzGroupArq->setObjectName(u"RzGroupArq"_s);
    auto* hg = new QHBoxLayout(RzGroupArq);
    Edit1 = new QLineEdit(u"C:\\"_s, RzGroupArq);
    Edit1->setObjectName(u"Edit1"_s);
    spArquivo = new QToolButton(RzGroupArq);
    spArquivo->setObjectName(u"spArquivo"_s);
    spArquivo->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    spArquivo->setAutoRaise(true);
    connect(spArquivo, &QToolButton::clicked, this, [this] { spArquivoClick(); });
    hg->addWidget(Edit1, 1);
    hg->addWidget(spArquivo);
    hx->addWidget(RzGroupArq);
    // Stays hidden unless FormCreate finds a client in MA or the text export switched on.
    pnlVisXLS->setVisible(false);
    v->addWidget(pnlVisXLS);

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(u"ListView1"_s);
    ListView1->setColumnCount(3);
    ListView1->setHeaderLabels({u"Nº"_s, u"ANEXO"_s, u"DEMONSTRATIVO"_s});
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Room for the check box and the image beside the number.
    ListView1->setColumnWidth(0, 90);
    ListView1->setColumnWidth(1, 100);
    ListView1->setColumnWidth(2, 510);
    // Indexed directly by Linha::imagem, so that field must be 0 or 1; there is no bounds check.
    const QIcon imagens[] = {style()->standardIcon(QStyle::SP_FileIcon),
                             style()->standardIcon(QStyle::SP_MessageBoxWarning)};
    // Items are added in the order of linhas(), and AtualizaLinhas and ListView1Click go back from
    // an item's index to its Linha. Sorting or inserting items in the view would make a click open
    // the wrong annex.
    for (const Linha& l : linhas()) {
        auto* item = new QTreeWidgetItem(ListView1, {l.numero, l.anexo, l.demonstrativo});
        item->setIcon(0, imagens[l.imagem]);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    // An item view gets its mouse events on the viewport, so a filter on ListView1 itself would
    // not see the releases.
    ListView1->viewport()->installEventFilter(this);
    v->addWidget(ListView1, 1);

    auto* hb = new QHBoxLayout;
    hb->setContentsMargins(8, 6, 8, 6);
    hb->addStretch();
    BitFechar = new QPushButton(u"Fechar"_s, this);
    BitFechar->setObjectName(u"BitFechar"_s);
    BitFechar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(BitFechar, &QPushButton::clicked, this, [this] { BitFecharClick(); });
    // The Cancel button: Esc closes the list.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Limits Esc to the moments when the focus is in this list or one of its children, so another
    // MDI child's Esc does not close it.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { BitFecharClick(); });
    hb->addWidget(BitFechar);
    v->addLayout(hb);

    MontaRelatorio();
}

// Defined here because the header only forward-declares rpt::Report, and the unique_ptr needs the
// complete type to delete it.
ListaAnexos::~ListaAnexos() = default;

// Lays out the notice once, with empty captions. ImprimeAviso finds the labels and the memo by
// these names, so renaming one here means renaming it there too.
void ListaAnexos::MontaRelatorio() {
    relatorio_ = std::make_unique<rpt::Report>(u"relatorio"_s);
    rpt::Report& r = *relatorio_;
    r.page.paper = rpt::Paper::Letter;
    r.page.setMargins(6.35, 6.35, 6.35, 6.35);
    // The 12.7 is the left and right margins together, 2 x 6.35; change both when the margins
    // change.
    const double largura = r.page.sizeMm().width() - 12.7;
    rpt::Band& cab = r.pageHeader();
    auto rotulo = [&](const QString& nome, double y, double tamanho, bool negrito) {
        rpt::FontSpec f;
        f.size = tamanho;
        f.bold = negrito;
        // The box height follows the font size: 12 points give 12 * 0.5 + 1.5 = 7.5, which ends
        // just before the next label at 8.
        auto& l = cab.addLabel(nome, QRectF(0, y, largura, tamanho * 0.5 + 1.5), QString(), f);
        l.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    };
    rotulo(u"PPCLIENTE"_s, 0, 12, true);
    rotulo(u"PPMUNICIPIO"_s, 8, 9, false);
    rotulo(u"PPENTIDADES"_s, 14, 10, true);
    rotulo(u"PPRELATORIO"_s, 20, 10, true);
    rotulo(u"PPMODELO"_s, 26, 9, false);
    rotulo(u"PPARTIGO"_s, 32, 9, false);
    rotulo(u"PPBIMESTRE"_s, 38, 9, false);
    cab.addLine(u"ppLinhaCab"_s, QRectF(0, 45, largura, 0.3));
    cab.height = 47;
    rpt::Band& det = r.detail();
    rpt::FontSpec fm;
    fm.size = 11;
    auto& memo = det.addMemo(u"ppMemo1"_s, QRectF(0, 10, largura, 12), QString(), true);
    memo.font = fm;
    memo.wordWrap = true;
    det.height = 25;
    // The notice's preview opens maximized at 95 %.
    r.onPreviewFormCreate = [](rpt::PreviewWindow& w) {
        w.setWindowState(w.windowState() | Qt::WindowMaximized);
        w.setZoom(95);
    };
}

// Gives "N" for a null column and an empty string when PARAMORC has no row; callers compare with
// "S", so both count as switched off. It closes and reuses the shared QrAux, so a caller must not
// be in the middle of reading that query.
QString ListaAnexos::ValorExportLRF() {
    db::Consulta& q = dm->QrAux;
    q.fecha();
    q.setSql(u"SELECT COALESCE(EXPORTLRF, 'N') AS EXPORTLRF FROM PARAMORC"_s);
    q.abre();
    const QString valor = q.eof() ? QString() : q.valor("EXPORTLRF").toString().trimmed();
    q.fecha();
    return valor;
}

// Runs after the constructor. The MA step comes first and the export step second, so for a client
// in MA with the export on, the second one replaces both the title and the path set by the first.
// The client query is left open.
void ListaAnexos::FormCreate() {
    db::Consulta& cli = dm->qrCliente;
    cli.fecha();
    cli.abre();
    const QString estado = cli.eof() ? QString() : cli.valor("EST").toString().trimmed();
    if (estado == QLatin1String("MA")) {
        pnlVisXLS->setVisible(true);
        RzGroupArq->setTitle(u" Informe o Caminho da Planilha do TCE-MA "_s);
        const ArquivoIni mulvane(PastaExecutavel(), kMulvane());
        // Without the file the box keeps the "C:\" given by the constructor.
        if (mulvane.existe()) Edit1->setText(mulvane.le(u"PLANILHA"_s, config_.chaveMulvane));
    } else {
        pnlVisXLS->setVisible(false);
    }
    if (ValorExportLRF() == QLatin1String("S")) {
        // When both apply, the box holds the export folder.
        pnlVisXLS->setVisible(true);
        RzGroupArq->setTitle(config_.tituloExportacao);
        const ArquivoIni gorv = ArquivoGorvIni();
        if (gorv.existe()) Edit1->setText(gorv.le(u"EXPORTACAO"_s, u"PUBLICA"_s));
    }
    TIT->setText(u"Anexos da Portaria "_s + NumPortaria + u" - STN"_s);
    *config_.legislativo = CalculaLegislativo();
    // Must come after the flag is set, since lines that only have a notice are enabled by it.
    AtualizaLinhas();
}

// Works out again which lines are usable. For example, a line with a notice whose window is not
// registered is enabled for a legislative entity and disabled for any other, so the result changes
// with the flag.
void ListaAnexos::AtualizaLinhas() {
    for (int i = 0; i < ListView1->topLevelItemCount() && i < linhas().size(); ++i) {
        const Linha& l = linhas()[i];
        const bool pode = l.nomeForm.isEmpty() || janelas::registrada(l.nomeForm) ||
                          (*config_.legislativo && !l.tituloAviso.isEmpty());
        QTreeWidgetItem* item = ListView1->topLevelItem(i);
        // Only the enabled bit changes; the item stays selectable and checkable as it was created.
        item->setFlags(pode ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
        item->setToolTip(2, pode ? QString() : u"Relatório ainda não disponível nesta versão do módulo."_s);
    }
}

// Turns a left-button release into one ListView1Click and never consumes the event, so the view
// still does its own work with it.
bool ListaAnexos::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == ListView1->viewport() && evento->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(evento);
        if (e->button() == Qt::LeftButton) {
            // A click on the empty area, or on a line that cannot be used,
            // leaves no line selected; the click still runs.
            QTreeWidgetItem* item = ListView1->itemAt(e->position().toPoint());
            // ListView1Click acts on the selection, so an earlier line left selected here would be
            // opened again by a click that missed it.
            if (!item || !(item->flags() & Qt::ItemIsEnabled)) {
                ListView1->clearSelection();
                ListView1->setCurrentItem(nullptr);
            }
            // After the release is delivered, as the list's own click event.
            QMetaObject::invokeMethod(
                this, [this] { ListView1Click(); }, Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// Saves the path first because the steps below may open a window, and an early return must not
// lose it. The flag and the lines are then recomputed, so a change of entity since the last click
// is already taken into account.
void ListaAnexos::ListView1Click() {
    // Whatever the box holds, on every click.
    GravaIni(kGorv(), u"EXPORTACAO"_s, u"PUBLICA"_s, Edit1->text());
    *config_.legislativo = CalculaLegislativo();
    AtualizaLinhas();

    const QList<QTreeWidgetItem*> selecionados = ListView1->selectedItems();
    QTreeWidgetItem* item = selecionados.isEmpty() ? nullptr : selecionados.first();
    // With nothing selected, or with a line the refresh has just disabled, the click ends after
    // saving and refreshing.
    if (!item || !(item->flags() & Qt::ItemIsEnabled)) return;
    // Ticks stay while the list is open: they show which annexes were opened.
    item->setCheckState(0, Qt::Checked);
    const int indice = ListView1->indexOfTopLevelItem(item);
    if (indice < 0 || indice >= linhas().size()) return;
    const Linha& linha = linhas()[indice];

    // The order of these tests matters. An empty form name is refused first, whatever the entity;
    // an empty notice title opens the window even for a legislative entity; only a line having
    // both a window and a notice depends on the flag.
    if (linha.nomeForm.isEmpty()) {
        ui::mensagem(u"Atenção"_s, u"Relatório não disponível para Municípios!"_s, ui::Icone::Nenhum, ui::Botao::Ok,
                     ui::Botao::Ok, this);
    } else if (linha.tituloAviso.isEmpty()) {
        AbreAnexo(linha.nomeForm, linha.resolucao);  // annex XVII, for every entity
    } else if (*config_.legislativo) {
        ImprimeAviso(linha);
    } else {
        AbreAnexo(linha.nomeForm, linha.resolucao);
    }
}

void ListaAnexos::AbreAnexo(const QString& nomeForm, bool resolucao) {
    // Owned by the application; freed here when it returns, whatever its
    // result (unless it freed itself on closing).
    QPointer<QWidget> janela = janelas::localizaOuCria(nomeForm);
    // No window could be found or created under this name, so there is nothing to show or free.
    if (!janela) return;
    // Holds a reference to the QPointer, not a copy of the raw pointer. If the window deletes
    // itself on closing, the QPointer turns null and the delete does nothing; otherwise the window
    // is freed on every way out.
    struct Libera {
        QPointer<QWidget>& j;
        ~Libera() { delete j.data(); }
    } libera{janela};
    // Has to be done before the window is shown, because it is freed as soon as showing it
    // returns.
    if (resolucao) DefineResolucaoPI(janela, ResolucaoPI);
    if (auto* dialogo = qobject_cast<QDialog*>(janela.data())) MostraSobreFundo(dialogo);
}

// Refills every caption on each call, because the same report object serves all the lines and is
// also handed out by relatorio().
void ListaAnexos::ImprimeAviso(const Linha& linha) {
    rpt::Report& r = relatorio();
    db::Consulta& cli = dm->qrCliente;
    {
        // Closes the client query when the block ends, also if reading a field throws.
        struct Fecha {
            db::Consulta& c;
            ~Fecha() { c.fecha(); }
        } fecha{cli};
        if (!cli.aberta()) cli.abre();
        r.setCaption(u"PPCLIENTE"_s, cli.eof() ? QString() : cli.valor("CLNT1").toString());
        r.setCaption(u"PPMUNICIPIO"_s, u"MUNICIPIO: "_s + (cli.eof() ? QString() : cli.valor("CID").toString()));
        r.setCaption(u"PPENTIDADES"_s, config_.familiaAviso);
        r.setCaption(u"PPRELATORIO"_s, linha.tituloAviso);
        r.setCaption(u"PPMODELO"_s, linha.modeloAviso);
        r.setCaption(u"PPARTIGO"_s, linha.artigoAviso);
        // Blanked on purpose, so a period set by another user of this report does not appear on
        // the notice.
        r.setCaption(u"PPBIMESTRE"_s, QString());
        // The second line of the text is read back from the PPARTIGO label, so that caption must
        // already be set.
        r.memo(u"ppMemo1"_s).lines =
            u"Este Relatório deverá ser elaborado pelo Poder Executivo conforme disposto no :\n"_s +
            r.label(u"PPARTIGO"_s).caption;
    }
    // The guard above has just closed the query; it is opened again so that it is open while the
    // report prints, and it stays open afterwards.
    cli.abre();
    RelPrint(r);
}

// Chooses a folder when the export is on and a workbook otherwise. The setting is read again on
// each click, so the choice follows its current value and not the title that FormCreate gave the
// box.
void ListaAnexos::spArquivoClick() {
    if (ValorExportLRF() == QLatin1String("S")) {
        QString escolhida;
        if (janelas::registrada(u"frmOpenDiretorio"_s)) {
            // The module's folder picker, over the backdrop.
            QPointer<QWidget> picker = janelas::cria(u"frmOpenDiretorio"_s);
            // Frees the picker only after its choice has been read below; if it deleted itself on
            // closing, the choice stays empty.
            struct Libera {
                QPointer<QWidget>& j;
                ~Libera() { delete j.data(); }
            } libera{picker};
            if (auto* d = qobject_cast<QDialog*>(picker.data())) MostraSobreFundo(d);
            if (auto* seletor = qobject_cast<TfrmOpenDiretorio*>(picker.data()))
                escolhida = seletor->DiretorioSelecionado;
            else if (picker)
                escolhida = picker->property("DiretorioSelecionado").toString();
        } else if (auto pasta = ui::escolhePasta(u"Selecione o Diretório"_s, Edit1->text(), this)) {
            escolhida = *pasta;
        }
        // A cancelled choice, or a path that is not an existing folder, leaves the box as it was;
        // the box's text is written to the file in either case.
        if (!escolhida.isEmpty() && QFileInfo(escolhida).isDir()) Edit1->setText(escolhida);
        GravaIni(kGorv(), u"EXPORTACAO"_s, u"PUBLICA"_s, Edit1->text());
    } else {
        // The court's workbooks are .xls; a converted .xlsx is offered too.
        const auto arquivo = ui::abreArquivo(u"Abrir"_s, u"Planilhas Excel|*.xls;*.xlsx"_s, QString(), this);
        // Cancelling here changes neither the box nor the file.
        if (!arquivo) return;
        Edit1->setText(*arquivo);
        Edit1->setEnabled(true);
        // The key comes from the Config, so lists with different keys remember separate workbooks
        // in the same file.
        GravaIni(kMulvane(), u"PLANILHA"_s, config_.chaveMulvane, Edit1->text());
        Edit1->setFocus();
    }
}

void ListaAnexos::BitFecharClick() {
    // As an MDI child the frame closes, and with it the list.
    if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()))
        moldura->close();
    else
        close();
}
