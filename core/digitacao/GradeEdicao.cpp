/*
 * Shows and edits the rows of a client dataset. The model adds settings per column to the shared
 * grid model, the delegate paints cells and opens their editors, and the view keeps the dataset's
 * cursor on the current cell's row and handles appending, cancelling and deleting. A typed value
 * goes from the editor through setModelData to the model; when it is refused, the text comes back
 * to reabre by a queued call. The view's setDataSet comes before any column setting, because it
 * rebuilds the columns with defaults; aplicaColunas then carries changed settings to the view.
 */
#include "core/digitacao/GradeEdicao.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "core/dados/ErroBanco.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

namespace {

// Errors of the dataset layer (a value the field cannot take, a refused post)
// get the layer's Portuguese text; anything else goes to the program's
// handler.
void trataErro(std::exception_ptr erro) {
    // An exception_ptr cannot be asked for its type, so it is thrown again here and the catch
    // clauses sort it.
    try {
        std::rethrow_exception(erro);
    } catch (const ConvertError& e) {
        TrataErroCamadaDados(e.mensagem(), {});
    } catch (const DataSetError& e) {
        TrataErroCamadaDados(e.mensagem(), {});
    } catch (...) {
        TrataExcecaoNaoTratada(nullptr, std::current_exception());
    }
}

// The pick list of the cell's column (empty: typed freely).
QStringList escolhasDa(const QModelIndex& index) {
    const auto* m = qobject_cast<const ModeloEdicao*>(index.model());
    // Another kind of model, or a column without settings, gives an empty list, which createEditor
    // takes as a freely typed cell.
    if (!m || index.column() < 0 || index.column() >= m->colunas().size()) return {};
    return m->colunas()[index.column()].escolhas;
}

}  // namespace

// ---- model ----------------------------------------------------------------------

ModeloEdicao::ModeloEdicao(QObject* parent) : ModeloGradeDataSet(nullptr, parent) {
    SetGravacao(Gravacao::AoSairDaLinha);
    // Gives the shared model the same error handler the view uses for its own Append and Delete.
    TrataErro = trataErro;
}

void ModeloEdicao::setDataSet(ClientDataSet* cds) {
    // Settings made for the former dataset are dropped, so titles, widths and pick lists must be
    // set again after each call. While the list is empty, data, flags and headerData fall back to
    // their defaults.
    colunas_.clear();
    SetDataSet(cds);
    // The reset makes the views read the columns again, and its end signal also runs the grid's
    // handler that puts the current cell back on the dataset's row.
    beginResetModel();
    for (int i = 0; i < ModeloGradeDataSet::columnCount(); ++i) {
        ColunaGrade c;
        c.campo = CampoDaColuna(i);
        c.titulo = c.campo;
        colunas_ << c;
    }
    endResetModel();
}

int ModeloEdicao::coluna(const QString& campo) const { return ColunaDoCampo(campo); }

void ModeloEdicao::colunasMudaram() {
    // With no columns the last section would be -1; max holds it at 0.
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, int(colunas_.size()) - 1));
    if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QVariant ModeloEdicao::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const ColunaGrade* c = index.column() < colunas_.size() ? &colunas_[index.column()] : nullptr;
    switch (role) {
        case Qt::BackgroundRole:
            if (c && c->fundo.isValid()) return c->fundo;
            // Grid rows count from 0 and records from 1: row 0 is record 1, odd, and takes
            // corImpar; row 1 is record 2 and takes corPar.
            return (index.row() + 1) % 2 == 1 ? corImpar : corPar;
        case Qt::ForegroundRole:
            return c && c->texto.isValid() ? c->texto : QColor(Qt::black);
        default:
            return ModeloGradeDataSet::data(index, role);
    }
}

Qt::ItemFlags ModeloEdicao::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = ModeloGradeDataSet::flags(index);
    // The flag is only taken away here: a cell the shared model already holds as not editable
    // stays so whatever somenteLeitura says.
    if (index.isValid() && index.column() < colunas_.size() && colunas_[index.column()].somenteLeitura)
        f &= ~Qt::ItemIsEditable;
    return f;
}

QVariant ModeloEdicao::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) return section < colunas_.size() ? colunas_[section].titulo : QString();
    // An empty text replaces the row numbers Qt would show by default.
    return QString();
}

// ---- delegate -------------------------------------------------------------------

void DelegadoEdicao::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // initStyleOption needs a copy it can write to; it fills in the cell's text and alignment,
    // which drawText uses below.
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    const bool destacada = (o.state & QStyle::State_Selected) || (o.state & QStyle::State_HasFocus);
    painter->save();
    painter->fillRect(o.rect, destacada ? corSelecao : index.data(Qt::BackgroundRole).value<QColor>());
    painter->setPen(destacada ? QColor(Qt::black) : index.data(Qt::ForegroundRole).value<QColor>());
    painter->drawText(o.rect.adjusted(3, 0, -3, 0), int(o.displayAlignment), o.text);
    painter->restore();
}

QWidget* DelegadoEdicao::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    const QStringList escolhas = escolhasDa(index);
    if (escolhas.isEmpty()) return QStyledItemDelegate::createEditor(parent, option, index);
    // Not editable: nothing but the listed texts can be chosen. A key
    // typed on the cell reaches the list and picks the text it begins.
    auto* lista = new QComboBox(parent);
    lista->setObjectName(u"listaEscolha"_s);
    lista->addItems(escolhas);
    // A text picked (a click in the open list, an initial typed, an arrow
    // key) goes into the row at once and the cell closes. Queued: the pick
    // may come while the view is still opening this editor.
    connect(lista, &QComboBox::activated, this, &DelegadoEdicao::escolhaFeita, Qt::QueuedConnection);
    return lista;
}

void DelegadoEdicao::escolhaFeita() {
    if (auto* lista = qobject_cast<QComboBox*>(sender())) {
        // The commit makes the view call setModelData, which reads the list, so it has to come
        // before the editor is closed.
        emit commitData(lista);
        emit closeEditor(lista);
    }
}

void DelegadoEdicao::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* lista = qobject_cast<QComboBox*>(editor)) {
        // A stored text outside the list selects nothing until one is chosen.
        lista->setCurrentIndex(lista->findText(index.data(Qt::EditRole).toString()));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void DelegadoEdicao::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* lista = qobject_cast<QComboBox*>(editor)) {
        // With nothing chosen the index is -1 and nothing is written, so a stored text outside the
        // list survives opening and closing the cell.
        if (lista->currentIndex() >= 0) model->setData(index, lista->currentText(), Qt::EditRole);
        return;
    }
    auto* linha = qobject_cast<QLineEdit*>(editor);
    if (!linha) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const QString texto = linha->text();
    if (model->setData(index, texto, Qt::EditRole)) return;
    // Refused (the user was told why): the typed text is not lost, the cell
    // opens again with it once this editor has closed.
    if (auto* grade = qobject_cast<GradeEdicao*>(parent())) {
        // The persistent index follows the cell if rows shift before the queued call runs, and
        // turns invalid if the row goes away, which reabre checks. The text is captured by value
        // because the editor will be gone by then.
        const QPersistentModelIndex indice(index);
        QMetaObject::invokeMethod(
            grade, [grade, indice, texto] { grade->reabre(indice, texto); }, Qt::QueuedConnection);
    }
}

bool DelegadoEdicao::eventFilter(QObject* editor, QEvent* event) {
    // Both the "." and the keypad modifier are required, so a keypad that already types "," passes
    // through unchanged.
    if (pontoViraVirgula && event->type() == QEvent::KeyPress)
        if (auto* linha = qobject_cast<QLineEdit*>(editor))
            if (const auto* tecla = static_cast<QKeyEvent*>(event);
                tecla->text() == QLatin1String(".") && (tecla->modifiers() & Qt::KeypadModifier)) {
                linha->insert(u","_s);
                // Consumes the key; otherwise the "." would be typed after the comma.
                return true;
            }
    return QStyledItemDelegate::eventFilter(editor, event);
}

// ---- view -----------------------------------------------------------------------

GradeEdicao::GradeEdicao(QWidget* parent) : QTableView(parent) {
    modelo_ = new ModeloEdicao(this);
    delegado_ = new DelegadoEdicao(this);
    setModel(modelo_);
    setItemDelegate(delegado_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setFixedWidth(12);
    // Listed in the context menu once deletion is allowed.
    acaoExcluir_ = new QAction(u"Excluir registro"_s, this);
    acaoExcluir_->setObjectName(u"acaoExcluir"_s);
    connect(acaoExcluir_, &QAction::triggered, this, [this] { excluiLinha(); });
    // Qt forgets the current cell on a reset. This is connected after setModel, so it runs after
    // the view's own reset and puts the cell back on the dataset's current row, in column 0 when
    // no cell is current.
    connect(modelo_, &QAbstractItemModel::modelReset, this, [this] {
        const int linha = modelo_->linhaAtual();
        if (linha >= 0 && modelo_->columnCount() > 0) {
            const int coluna = currentIndex().isValid() ? currentIndex().column() : 0;
            selectionModel()->setCurrentIndex(modelo_->index(linha, coluna), QItemSelectionModel::ClearAndSelect);
        }
    });
}

void GradeEdicao::setPermiteExclusao(bool sim) {
    permiteExclusao_ = sim;
    removeAction(acaoExcluir_);
    if (sim) addAction(acaoExcluir_);
    // Under ActionsContextMenu Qt builds the menu from the widget's own actions, so adding or
    // removing acaoExcluir_ is enough.
    setContextMenuPolicy(sim ? Qt::ActionsContextMenu : Qt::DefaultContextMenu);
}

bool GradeEdicao::excluiLinha() {
    ClientDataSet* cds = modelo_->dataSet();
    if (!permiteExclusao_ || !cds || !cds->Active() || modelo_->rowCount() == 0) return false;
    // An open editor is written and closed before the row is chosen and the question is asked.
    confirmaEdicao();
    const int linha = currentIndex().isValid() ? currentIndex().row() : modelo_->linhaAtual();
    // Delete acts on the dataset's current record, so the cursor must stand on the grid's row
    // first; if it cannot get there, nothing is deleted.
    if (linha < 0 || !modelo_->moveCursor(linha)) return false;
    if (recusaExclusao) {
        if (const QString motivo = recusaExclusao(linha); !motivo.isEmpty()) {
            ui::mensagem(u"Atenção"_s, motivo, ui::Icone::Aviso, ui::Botao::Ok, ui::Botao::Ok, this);
            return false;
        }
    }
    if (ui::dialogo(ui::Icone::Pergunta, u"Excluir registro?"_s, ui::Botao::Ok | ui::Botao::Cancelar, this) !=
        ui::Botao::Ok)
        return false;
    // Kept before the deletion, which may change the current cell, so the user stays in the same
    // column.
    const int coluna = currentIndex().isValid() ? currentIndex().column() : 0;
    try {
        cds->Delete();
    } catch (...) {
        trataErro(std::current_exception());
        return false;
    }
    // The cell moves to whichever row the dataset made current; a negative row means there is none
    // to select.
    if (const int atual = modelo_->linhaAtual(); atual >= 0) setCurrentIndex(modelo_->index(atual, coluna));
    return true;
}

void GradeEdicao::setDataSet(ClientDataSet* cds) {
    modelo_->setDataSet(cds);
    aplicaColunas();
}

void GradeEdicao::aplicaColunas() {
    const auto& colunas = modelo_->colunas();
    for (int i = 0; i < colunas.size(); ++i) {
        setColumnHidden(i, !colunas[i].visivel);
        // A negative width leaves the view's present width alone.
        if (colunas[i].largura >= 0) setColumnWidth(i, colunas[i].largura);
    }
    modelo_->colunasMudaram();
}

void GradeEdicao::confirmaEdicao() {
    if (state() != QAbstractItemView::EditingState) return;
    // For a cell being edited, indexWidget returns its open editor. If the value is refused,
    // setModelData has queued reabre, so the editor closed here opens again afterwards with the
    // same text.
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void GradeEdicao::reabre(const QModelIndex& indice, const QString& texto) {
    if (!indice.isValid()) return;
    // Another cell may have been opened before this queued call ran; its value is written before
    // the current cell changes.
    if (state() == QAbstractItemView::EditingState) confirmaEdicao();
    setCurrentIndex(indice);
    edit(indice);
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(indice))) {
        // edit has just loaded the row's stored value, so the refused text replaces it; selected
        // whole, it gives way to the next key typed.
        editor->setText(texto);
        editor->selectAll();
    }
}

void GradeEdicao::currentChanged(const QModelIndex& atual, const QModelIndex& anterior) {
    QTableView::currentChanged(atual, anterior);
    // Moving between columns of the same row leaves the dataset's cursor alone, so the row's
    // pending edit stays open until another row is chosen.
    if (atual.isValid() && (!anterior.isValid() || atual.row() != anterior.row())) modelo_->moveCursor(atual.row());
}

bool GradeEdicao::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!QTableView::edit(index, trigger, event)) return false;
    // A pick list opened by a double click shows its texts at once.
    if (trigger == QAbstractItemView::DoubleClicked)
        if (auto* lista = qobject_cast<QComboBox*>(indexWidget(index))) lista->showPopup();
    return true;
}

void GradeEdicao::keyPressEvent(QKeyEvent* e) {
    ClientDataSet* cds = modelo_->dataSet();
    // While a cell editor is open, the keys below keep Qt's own handling.
    if (cds && cds->Active() && state() != QAbstractItemView::EditingState) {
        if (e->key() == Qt::Key_Delete && e->modifiers() == Qt::ControlModifier && permiteExclusao_) {
            excluiLinha();
            return;
        }
        // In Browse state there is nothing to cancel and Esc goes on to Qt.
        if (e->key() == Qt::Key_Escape && cds->GetState() != ClientDataSet::State::Browse) {
            cds->Cancel();
            return;
        }
        // Requiring Browse state keeps a second down arrow from appending another row while the
        // new one is still pending. An empty grid counts as being on its last row.
        if (e->key() == Qt::Key_Down && permiteIncluir && cds->GetState() == ClientDataSet::State::Browse &&
            (modelo_->rowCount() == 0 || currentIndex().row() == modelo_->rowCount() - 1)) {
            try {
                const int coluna = currentIndex().isValid() ? currentIndex().column() : 0;
                cds->Append();
                // Selects the appended row, taken as the last one, in the same column, so typing
                // goes on there.
                setCurrentIndex(modelo_->index(modelo_->rowCount() - 1, coluna));
            } catch (...) {
                trataErro(std::current_exception());
            }
            return;
        }
    }
    QTableView::keyPressEvent(e);
}
