/*
 * Fills a two-level tree with the rows of VINCODIGO under their groups, and keeps the current row
 * of cdsLocVinculo in step with the selected link. Showing the window, searching and ticking the
 * box lead to CARREGA, which takes its statement from ComandoCarga, opens the dataset and rebuilds
 * the tree. A change of selection then runs PEGA, which cuts the two codes out of the row texts
 * and locates them in the dataset. The caller reads its result from that dataset row, so
 * BtnOkClick closes the window only with a link selected. While CARREGA works, carregando_ holds
 * PEGA back.
 */
#include "core/janelas/PesquisaVinculo.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/comum/RegistroJanelas.h"
#include "core/comum/Utilitarios.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

LC101_REGISTRA_JANELA(TFrmPesquisaVinculo, "FrmPesquisaVinculo");

namespace {

const int kPapelGrupo = Qt::UserRole + 1;

// Goes by the level in the tree: a row without a parent is a group. A null item is not a group, so
// callers test for null themselves.
bool ehGrupo(const QTreeWidgetItem* item) { return item && !item->parent(); }

}  // namespace

TFrmPesquisaVinculo::TFrmPesquisaVinculo(QWidget* dono) : QDialog(dono) {
    setObjectName(u"FrmPesquisaVinculo"_s);
    setWindowTitle(u"Pesquisa de Vínculos"_s);
    resize(520, 480);
    auto* layout = new QVBoxLayout(this);

    auto* busca = new QHBoxLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(u"Edit1"_s);
    BtnProcurar = new QPushButton(u"&Procurar"_s, this);
    BtnProcurar->setObjectName(u"BtnProcurar"_s);
    BtnProcurar->setAutoDefault(false);
    busca->addWidget(Edit1, 1);
    busca->addWidget(BtnProcurar);
    layout->addLayout(busca);

    CHECK = new QCheckBox(u"Mostrar somente Vinculos com ficha ou conta"_s, this);
    CHECK->setObjectName(u"CHECK"_s);
    CHECK->setChecked(true);
    layout->addWidget(CHECK);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setHeaderHidden(true);
    // Together with expandAll() in CARREGA this keeps the groups open: the user has no way to
    // collapse one and hide its links.
    TreeView1->setItemsExpandable(false);
    TreeView1->setRootIsDecorated(false);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setStyleSheet(u"QTreeWidget::item:selected { background: rgb(247, 222, 156); color: black; }"_s);
    layout->addWidget(TreeView1, 1);

    BtnOk = new QPushButton(u"&Ok"_s, this);
    BtnOk->setObjectName(u"BtnOk"_s);
    BtnCancela = new QPushButton(u"&Cancela"_s, this);
    BtnCancela->setObjectName(u"BtnCancela"_s);
    BtnNovo = new QPushButton(u"&Novo"_s, this);
    BtnNovo->setObjectName(u"BtnNovo"_s);
    BtnNovo->setToolTip(u"Cadastrar Novo"_s);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnNovo);
    botoes->addStretch();
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancela);
    // With no auto-default button QDialog finds nothing for Enter to press, so Enter acts only
    // where eventFilter handles it.
    for (QPushButton* b : {BtnOk, BtnCancela, BtnNovo}) b->setAutoDefault(false);
    layout->addLayout(botoes);

    connect(BtnProcurar, &QPushButton::clicked, this, &TFrmPesquisaVinculo::BtnProcurarClick);
    connect(CHECK, &QCheckBox::clicked, this, &TFrmPesquisaVinculo::CHECKClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmPesquisaVinculo::BtnOkClick);
    connect(BtnCancela, &QPushButton::clicked, this, &TFrmPesquisaVinculo::BtnCancelaClick);
    // Selecting a group by mouse takes two steps: the press makes the group current, which PEGA
    // ignores, and this click then moves the selection to the first link, which PEGA locates.
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TreeView1Click(item); });
    // Clearing and refilling the tree also changes the current item. Without the flag, PEGA would
    // find no item in the middle of a load and show its warning.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] {
        if (!carregando_) PEGA();
    });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, &TFrmPesquisaVinculo::BtnOkClick);
    Edit1->installEventFilter(this);
    TreeView1->installEventFilter(this);
}

TFrmPesquisaVinculo::~TFrmPesquisaVinculo() { cdsLocVinculo.Close(); }

void TFrmPesquisaVinculo::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormActivate();
}

bool TFrmPesquisaVinculo::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        // Return and the keypad's Enter count alike. Answering true ends the event here, so
        // neither the widget nor the dialog handles the key again.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (objeto == Edit1) {
                CARREGA();
                return true;
            }
            if (objeto == TreeView1) {
                BtnOkClick();
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFrmPesquisaVinculo::FormActivate() { CARREGA(); }

TFrmPesquisaVinculo::Comando TFrmPesquisaVinculo::ComandoCarga(const QString& texto, bool somenteUsados) {
    if (!texto.isEmpty()) {
        // The typed words travel as parameters beside the statement, so c.parametros has to be set
        // whenever c.sql is. The box has no effect on this branch.
        const FiltroPalavras f = MontaFiltroPalavrasParametros(u"VINCODIGO.VINCODIGONOME"_s, texto);
        return {
            u"SELECT VINCODIGO.*,VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN VINGRUPO ON "
            "VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO WHERE "_s +
                f.sql + u" ORDER BY VINGRUPO.VINGRUPONOME,VINCODIGO.VINCODIGONOME"_s,
            f.parametros};
    }
    if (somenteUsados)
        return {
            // The INNER JOIN drops links whose group has no VINGRUPO row, while the other two
            // statements keep them with an empty group name. One match in RECDIS, DESDIS or DESCON
            // is enough, and EXISTS keeps a link used many times from being listed twice.
            u"SELECT VINCODIGO.* , VINGRUPO.VINGRUPONOME FROM VINCODIGO INNER JOIN VINGRUPO ON VINGRUPO.VINGRUPO = "
            "VINCODIGO.VINGRUPO WHERE EXISTS (SELECT 1 FROM RECDIS WHERE RECDIS.VINGRUPO = VINCODIGO.VINGRUPO AND "
            "RECDIS.VINCODIGO = VINCODIGO.VINCODIGO) OR EXISTS (SELECT 1 FROM DESDIS WHERE DESDIS.VINGRUPO = "
            "VINCODIGO.VINGRUPO AND DESDIS.VINCODIGO = VINCODIGO.VINCODIGO) OR EXISTS (SELECT 1 FROM DESCON WHERE "
            "DESCON.VINGRUPO = VINCODIGO.VINGRUPO AND DESCON.VINCODIGO = VINCODIGO.VINCODIGO) ORDER BY "
            "VINCODIGO.VINGRUPO, VINCODIGO.VINCODIGO"_s,
            {}};
    return {
        u"SELECT VINCODIGO.*, VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN VINGRUPO ON "
        "VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO ORDER BY VINCODIGO.VINGRUPO,VINCODIGO.VINCODIGO"_s,
        {}};
}

void TFrmPesquisaVinculo::CARREGA() {
    setUpdatesEnabled(false);
    carregando_ = true;
    // Undoes both settings on the way out, also when opening the dataset throws; otherwise the
    // window would stay frozen and PEGA silent.
    struct Retoma {
        TFrmPesquisaVinculo* f;
        ~Retoma() {
            f->carregando_ = false;
            f->setUpdatesEnabled(true);
        }
    } retoma{this};

    TreeView1->clear();
    cdsLocVinculo.Close();
    const Comando c = ComandoCarga(Edit1->text(), CHECK->isChecked());
    cdsLocVinculo.CommandText = c.sql;
    cdsLocVinculo.Parametros = c.parametros;
    // CARREGA runs many times on one dataset, so the index of the previous load is removed before
    // it is defined again. Its order, not the statement's ORDER BY, keeps the rows of a group
    // together, as the loop below needs.
    cdsLocVinculo.ClearIndexDefs();
    cdsLocVinculo.AddIndex(u"INDICE"_s, u"VINGRUPO;VINCODIGO"_s);
    cdsLocVinculo.SetIndexName(u"INDICE"_s);
    cdsLocVinculo.AbreConsulta();

    QFont negrito(u"Arial"_s);
    negrito.setBold(true);
    QTreeWidgetItem* grupo = nullptr;
    QString grupoAnterior;
    bool primeiro = true;
    for (cdsLocVinculo.First(); !cdsLocVinculo.Eof(); cdsLocVinculo.Next()) {
        const QString vingrupo = cdsLocVinculo.FieldByName(u"VINGRUPO"_s).AsString();
        const QString textoGrupo = vingrupo + u"   "_s + cdsLocVinculo.FieldByName(u"VINGRUPONOME"_s).AsString();
        // A new group row starts when the group text changes. Codes "001" and "002" give the group
        // "001   NAME" and, below it, the link "001 002   NAME"; PEGA depends on these positions.
        if (primeiro || textoGrupo != grupoAnterior) {
            grupo = new QTreeWidgetItem(TreeView1, {textoGrupo});
            grupo->setData(0, kPapelGrupo, true);
            grupo->setFont(0, negrito);
            grupo->setForeground(0, QBrush(Qt::white));
            grupo->setBackground(0, QBrush(QColor(51, 98, 115)));
            grupoAnterior = textoGrupo;
            primeiro = false;
        }
        new QTreeWidgetItem(grupo, {vingrupo + QLatin1Char(' ') + cdsLocVinculo.FieldByName(u"VINCODIGO"_s).AsString() +
                                    u"   "_s + cdsLocVinculo.FieldByName(u"VINCODIGONOME"_s).AsString()});
    }
    cdsLocVinculo.First();
    TreeView1->expandAll();
    TreeView1->setCurrentItem(nullptr);
    TreeView1->setFocus();
}

void TFrmPesquisaVinculo::CHECKClick() { CARREGA(); }
void TFrmPesquisaVinculo::BtnProcurarClick() { CARREGA(); }

void TFrmPesquisaVinculo::TreeView1Click(QTreeWidgetItem* item) {
    // A group stands for its first link.
    if (ehGrupo(item) && item->childCount() > 0) TreeView1->setCurrentItem(item->child(0));
}

void TFrmPesquisaVinculo::avisaSemVinculo() {
    ui::mensagem(u"Atenção"_s, u"Clique duas vezes sobre o grupo e escolha o vínculo!"_s, ui::Icone::Nenhum,
                 ui::Botao::Ok, ui::Botao::Ok, this);
    TreeView1->setFocus();
}

void TFrmPesquisaVinculo::PEGA() {
    QTreeWidgetItem* item = TreeView1->currentItem();
    if (!item) {
        avisaSemVinculo();
        return;
    }
    if (ehGrupo(item)) return;
    // The row above is either the group or a sibling link, and both texts begin with the group's
    // code. For "001 002   NAME", left(3) of the row above gives "001" and mid(4, 3) of the link
    // gives "002". This holds for codes of three characters; another width or separator in CARREGA
    // must be matched here.
    QTreeWidgetItem* acima = TreeView1->itemAbove(item);
    const QString grupo = acima ? acima->text(0).left(3) : QString();
    const QString vinculo = item->text(0).mid(4, 3);
    if (!grupo.isEmpty() && !vinculo.isEmpty() && cdsLocVinculo.Active())
        cdsLocVinculo.Locate(u"VINGRUPO;VINCODIGO"_s, QVariantList{grupo, vinculo});
}

void TFrmPesquisaVinculo::BtnOkClick() {
    // Only a link can be chosen: with none (or a group) selected the user is
    // told how to choose, and the window stays open.
    QTreeWidgetItem* item = TreeView1->currentItem();
    if (!item || ehGrupo(item)) {
        avisaSemVinculo();
        return;
    }
    // Locates the link once more, so that the dataset stands on the selected row when the caller
    // reads it after accept().
    PEGA();
    accept();
}

void TFrmPesquisaVinculo::BtnCancelaClick() { reject(); }
