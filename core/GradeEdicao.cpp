/*
 * Makes a table view over a ClientDataSet in which rows can be edited and appended in place. The
 * model keeps a snapshot of the visible rows and renews it when its listener on the dataset fires.
 * Moving the current cell to another row moves the dataset cursor, and typed text goes into the
 * pending record, with a resulting reset putting the current cell back on the dataset's row. The
 * dataset state decides whether an extra line for an appended row is shown. Errors raised along
 * the way are caught and handed to the program's error handlers.
 */
#include "core/GradeEdicao.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "core/ErroBanco.h"

namespace {

// Errors of the dataset layer (a value the field cannot take, a refused post)
// get the layer's Portuguese text; anything else goes to the program's
// handler.
void trataErro(std::exception_ptr erro) {
    // Rethrowing lets the catch clauses sort the error by type. The pointer must hold an
    // exception, so callers pass current_exception() from inside a catch block.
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

}  // namespace

// ---- model ----------------------------------------------------------------------

ModeloEdicao::ModeloEdicao(QObject* parent) : QAbstractTableModel(parent) {}

// The listener captures this; left registered, it would be called on a model that no longer
// exists.
ModeloEdicao::~ModeloEdicao() {
    if (cds_ && ouvinte_) cds_->RemoveChangeListener(ouvinte_);
}

// Detaches from the old dataset before attaching to the new one; a listener number of 0 means
// none. The columns are rebuilt from the field definitions, so titles, widths and colours set
// earlier are dropped.
void ModeloEdicao::setDataSet(ClientDataSet* cds) {
    beginResetModel();
    if (cds_ && ouvinte_) cds_->RemoveChangeListener(ouvinte_);
    cds_ = cds;
    ouvinte_ = 0;
    colunas_.clear();
    linhas_.clear();
    incluindo_ = false;
    if (cds_) {
        for (const FieldDef& d : cds_->FieldDefs()) {
            ColunaGrade c;
            c.campo = d.name;
            c.titulo = d.name;
            colunas_ << c;
        }
        if (cds_->Active()) {
            linhas_ = cds_->visibleRows();
            incluindo_ = cds_->GetState() == ClientDataSet::State::Insert;
        }
        ouvinte_ = cds_->AddChangeListener([this] { dataSetMudou(); });
    }
    endResetModel();
}

// Ignores case and outer spaces in the name; an unknown field gives -1.
int ModeloEdicao::coluna(const QString& campo) const {
    for (int i = 0; i < colunas_.size(); ++i)
        if (colunas_[i].campo.compare(campo.trimmed(), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// To be called after column settings are changed from outside, since the views learn of such
// changes only through these signals.
void ModeloEdicao::colunasMudaram() {
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, int(colunas_.size()) - 1));
    if (rowCount() > 0 && !colunas_.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, colunas_.size() - 1));
}

// While setData works on the dataset this stays quiet; a reset halfway through would invalidate
// the index it is still using.
void ModeloEdicao::dataSetMudou() {
    if (!calado_) atualiza();
}

void ModeloEdicao::atualiza() {
    const bool ativo = cds_ && cds_->Active();
    const auto novas = ativo ? cds_->visibleRows() : std::vector<std::shared_ptr<DataRow>>{};
    const bool incluindo = ativo && cds_->GetState() == ClientDataSet::State::Insert;
    // Compares row pointers, so it detects rows added, removed or reordered, not changed values.
    // Only those cases need a reset, which drops selection and editors; for changed values a
    // repaint is enough.
    if (novas != linhas_ || incluindo != incluindo_) {
        beginResetModel();
        linhas_ = novas;
        incluindo_ = incluindo;
        endResetModel();
        return;
    }
    if (rowCount() > 0 && !colunas_.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, colunas_.size() - 1));
}

int ModeloEdicao::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // A row being appended is not among the visible rows yet and gets one extra line at the end:
    // with three rows it is line index 3.
    return int(linhas_.size()) + (incluindo_ ? 1 : 0);
}

int ModeloEdicao::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(colunas_.size()); }

int ModeloEdicao::linhaAtual() const {
    if (!cds_ || !cds_->Active()) return -1;
    if (incluindo_) return int(linhas_.size());
    // RecNo counts from 1 and model rows from 0.
    return cds_->RecNo() - 1;
}

int ModeloEdicao::linhaIncluida() const { return incluindo_ ? int(linhas_.size()) : -1; }

std::vector<QVariant> ModeloEdicao::valores(int linha) const {
    // The row being edited or appended shows its pending values.
    if (cds_->GetState() != ClientDataSet::State::Browse && linha == linhaAtual()) return cds_->CurrentValues();
    if (linha >= 0 && linha < int(linhas_.size())) return linhas_[linha]->values;
    return {};
}

QVariant ModeloEdicao::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !cds_ || !cds_->Active() || index.column() >= colunas_.size()) return {};
    const ColunaGrade& c = colunas_[index.column()];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: {
            const int campo = cds_->FieldDefIndex(c.campo);
            const auto v = valores(index.row());
            // Also covers a row without values, for which valores returns an empty list.
            if (campo < 0 || campo >= int(v.size())) return QString();
            const QVariant& valor = v[campo];
            if (!valor.isValid() || valor.isNull()) return QString();
            if (valor.typeId() == QMetaType::Double) return FloatToPlainText(valor.toDouble());
            if (valor.typeId() == QMetaType::QDate) return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
            return valor.toString();
        }
        case Qt::BackgroundRole:
            if (c.fundo.isValid()) return c.fundo;
            // Model rows start at 0, so the first line on screen counts as odd.
            return (index.row() + 1) % 2 == 1 ? corImpar : corPar;
        case Qt::ForegroundRole:
            return c.texto.isValid() ? c.texto : QColor(Qt::black);
        case Qt::TextAlignmentRole: {
            const int campo = cds_->FieldDefIndex(c.campo);
            if (campo < 0) return {};
            const FieldType t = cds_->FieldDefs()[campo].type;
            if (t == FieldType::Integer || t == FieldType::Float || t == FieldType::Currency)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
        default:
            return {};
    }
}

bool ModeloEdicao::moveCursor(int linha) {
    // Staying on the current row counts as success. This also ends the loop in which a reset sets
    // the current cell and that in turn calls back here.
    if (!cds_ || !cds_->Active() || linha < 0 || linha == linhaAtual()) return true;
    try {
        if (incluindo_ && linha == int(linhas_.size())) return true;
        if (incluindo_) {
            // Leaving an appended row nothing was typed into drops it.
            bool vazia = true;
            for (const QVariant& v : cds_->CurrentValues()) vazia = vazia && (!v.isValid() || v.isNull());
            // The appended line is the last one, so dropping it does not shift the target row
            // number used below.
            if (vazia) cds_->Cancel();
        }
        cds_->SetRecNo(linha + 1);
        return true;
    } catch (...) {
        trataErro(std::current_exception());
        return false;
    }
}

// Puts the typed text into the dataset's pending record. Nothing is posted here, so Escape in the
// grid can still undo the change.
bool ModeloEdicao::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !cds_ || !cds_->Active()) return false;
    const ColunaGrade& c = colunas_[index.column()];
    if (c.somenteLeitura) return false;
    const QString texto = value.toString();
    if (texto == data(index, Qt::EditRole).toString()) return false;  // nothing typed: the row stays as it is
    bool ok = false;
    calado_ = true;
    try {
        // The cursor has to reach the row before editing starts, or the text would land in another
        // record. Edit is called only from Browse, because a row already being edited or appended
        // just takes one more value.
        if (index.row() != linhaAtual()) cds_->SetRecNo(index.row() + 1);
        if (cds_->GetState() == ClientDataSet::State::Browse) cds_->Edit();
        cds_->FieldByName(c.campo).SetAsString(texto);
        ok = true;
    } catch (...) {
        // Notifications are switched back on and the grid is refreshed before the error is
        // reported, so the model is usable again whatever the handler does.
        calado_ = false;
        atualiza();
        trataErro(std::current_exception());
        return false;
    }
    calado_ = false;
    atualiza();
    return ok;
}

Qt::ItemFlags ModeloEdicao::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() < colunas_.size() && !colunas_[index.column()].somenteLeitura) f |= Qt::ItemIsEditable;
    return f;
}

QVariant ModeloEdicao::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    // Row headers get an empty text, so no line numbers appear in the narrow strip on the left.
    if (orientation == Qt::Horizontal) return section < colunas_.size() ? colunas_[section].titulo : QString();
    return QString();
}

// ---- delegate -------------------------------------------------------------------

void DelegadoEdicao::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The option is const, so a copy is filled with the text and alignment of the cell. Drawing by
    // hand lets a selected or focused cell override the colours of its column.
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    const bool destacada = (o.state & QStyle::State_Selected) || (o.state & QStyle::State_HasFocus);
    painter->save();
    painter->fillRect(o.rect, destacada ? corSelecao : index.data(Qt::BackgroundRole).value<QColor>());
    painter->setPen(destacada ? QColor(Qt::black) : index.data(Qt::ForegroundRole).value<QColor>());
    painter->drawText(o.rect.adjusted(3, 0, -3, 0), int(o.displayAlignment), o.text);
    painter->restore();
}

bool DelegadoEdicao::eventFilter(QObject* editor, QEvent* event) {
    if (pontoViraVirgula && event->type() == QEvent::KeyPress)
        if (auto* linha = qobject_cast<QLineEdit*>(editor))
            if (static_cast<QKeyEvent*>(event)->text() == QLatin1String(".")) {
                linha->insert(QStringLiteral(","));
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
    // Connected after setModel, so it runs after the view's own reset handling, which clears the
    // current cell. The cell then returns to the row the dataset stands on.
    connect(modelo_, &QAbstractItemModel::modelReset, this, [this] {
        const int linha = modelo_->linhaAtual();
        if (linha >= 0 && modelo_->columnCount() > 0) {
            const int coluna = currentIndex().isValid() ? currentIndex().column() : 0;
            selectionModel()->setCurrentIndex(modelo_->index(linha, coluna), QItemSelectionModel::ClearAndSelect);
        }
    });
}

// The new columns come with default settings, so visibility and widths have to be applied again.
void GradeEdicao::setDataSet(ClientDataSet* cds) {
    modelo_->setDataSet(cds);
    aplicaColunas();
}

void GradeEdicao::aplicaColunas() {
    const auto& colunas = modelo_->colunas();
    for (int i = 0; i < colunas.size(); ++i) {
        setColumnHidden(i, !colunas[i].visivel);
        // A negative width leaves the section as wide as it is.
        if (colunas[i].largura >= 0) setColumnWidth(i, colunas[i].largura);
    }
    modelo_->colunasMudaram();
}

void GradeEdicao::confirmaEdicao() {
    if (state() != QAbstractItemView::EditingState) return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        // The text has to be committed before the editor closes, or it would be lost. It reaches
        // the dataset through setData.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void GradeEdicao::currentChanged(const QModelIndex& atual, const QModelIndex& anterior) {
    QTableView::currentChanged(atual, anterior);
    // Moving sideways within a row leaves the dataset cursor and the pending values alone.
    if (atual.isValid() && (!anterior.isValid() || atual.row() != anterior.row())) modelo_->moveCursor(atual.row());
}

void GradeEdicao::keyPressEvent(QKeyEvent* e) {
    ClientDataSet* cds = modelo_->dataSet();
    if (cds && cds->Active() && state() != QAbstractItemView::EditingState) {
        // Reached with no cell editor open, so Escape here cancels the changes to the whole
        // pending row.
        if (e->key() == Qt::Key_Escape && cds->GetState() != ClientDataSet::State::Browse) {
            cds->Cancel();
            return;
        }
        // Down appends from the last row or in an empty grid. Requiring Browse keeps a second row
        // from being started while one is still pending.
        if (e->key() == Qt::Key_Down && permiteIncluir && cds->GetState() == ClientDataSet::State::Browse &&
            (modelo_->rowCount() == 0 || currentIndex().row() == modelo_->rowCount() - 1)) {
            try {
                const int coluna = currentIndex().isValid() ? currentIndex().column() : 0;
                cds->Append();
                // The listener has refreshed the model during Append, so the last line is the new
                // row: with three rows before, index 3.
                setCurrentIndex(modelo_->index(modelo_->rowCount() - 1, coluna));
            } catch (...) {
                trataErro(std::current_exception());
            }
            return;
        }
    }
    QTableView::keyPressEvent(e);
}
