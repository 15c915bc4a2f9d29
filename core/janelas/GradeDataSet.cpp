/*
 * Shows the rows of a ClientDataSet in a read-only table and keeps the selected line and the
 * dataset's cursor on the same record. A listener on the dataset calls the model, which compares
 * the rows with those it last showed: changed rows reset the table, otherwise just a cursor move
 * is signalled. The view answers both by selecting the cursor's line, and a selection made in the
 * view goes the other way and moves the cursor. The flag sincronizando_ stops one direction from
 * setting off the other.
 */
#include "core/janelas/GradeDataSet.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

ModeloDataSet::ModeloDataSet(QObject* parent) : QAbstractTableModel(parent) {}

// The listener holds this model's address, so it has to go before the model does. The dataset must
// therefore still exist here, or have been detached with setDataSet(nullptr).
ModeloDataSet::~ModeloDataSet() {
    if (cds_ && ouvinte_) cds_->RemoveChangeListener(ouvinte_);
}

void ModeloDataSet::setDataSet(ClientDataSet* cds, const QStringList& campos) {
    beginResetModel();
    if (cds_ && ouvinte_) cds_->RemoveChangeListener(ouvinte_);
    cds_ = cds;
    campos_ = campos;
    // Zero stands for "no listener", which the tests before RemoveChangeListener rely on.
    ouvinte_ = cds_ ? cds_->AddChangeListener([this] { dataSetMudou(); }) : 0;
    linhas_.clear();
    versao_ = 0;
    colunas_ = camposEfetivos();
    if (cds_ && cds_->Active()) {
        linhas_ = cds_->visibleRows();
        versao_ = cds_->store() ? cds_->store()->version : 0;
    }
    endResetModel();
}

// A closed dataset gives no columns, even when fields were listed, so the headings vanish along
// with the rows.
QStringList ModeloDataSet::camposEfetivos() const {
    if (!cds_ || !cds_->Active()) return {};
    return campos_.isEmpty() ? cds_->FieldNames() : campos_;
}

QString ModeloDataSet::campoDaColuna(int coluna) const { return colunas_.value(coluna); }

void ModeloDataSet::dataSetMudou() {
    const bool ativo = cds_ && cds_->Active();
    const quint64 versao = ativo && cds_->store() ? cds_->store()->version : 0;
    std::vector<std::shared_ptr<DataRow>> linhas;
    if (ativo) linhas = cds_->visibleRows();
    // Comparing the vectors compares row pointers, not values; a figure changed inside the same
    // row object can show up here just through the version.
    if (linhas == linhas_ && versao == versao_ && colunas_ == camposEfetivos()) {
        emit cursorMudou();
        return;
    }
    beginResetModel();
    linhas_ = std::move(linhas);
    versao_ = versao;
    colunas_ = camposEfetivos();
    endResetModel();
    emit cursorMudou();
}

int ModeloDataSet::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(linhas_.size());
}

int ModeloDataSet::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant ModeloDataSet::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(linhas_.size()) || !cds_ || !cds_->Active()) return {};
    if (role == Qt::BackgroundRole) {
        // Record numbers count from 1: the first row is odd.
        return (index.row() + 1) % 2 == 1 ? QBrush(QColor(239, 239, 230)) : QBrush(QColor(247, 247, 239));
    }
    if (role == Qt::ForegroundRole) return QBrush(Qt::black);
    if (role != Qt::DisplayRole) return {};
    const int campo = cds_->store() ? cds_->store()->fieldIndex(colunas_.value(index.column())) : -1;
    if (campo < 0) return {};
    // Values come from the kept rows, not from the dataset's current record, so painting does not
    // move the cursor.
    const QVariant& v = linhas_[index.row()]->values[campo];
    if (!v.isValid() || v.isNull()) return QString();
    const FieldType tipo = cds_->store()->defs[campo].type;
    if (tipo == FieldType::Float || tipo == FieldType::Currency) return FloatToPlainText(v.toDouble());
    if (tipo == FieldType::Date) return v.toDate().toString(u"dd/MM/yyyy"_s);
    return v.toString();
}

QVariant ModeloDataSet::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return colunas_.value(section);
    return {};
}

GradeDataSet::GradeDataSet(QWidget* parent) : QTableView(parent), modelo_(new ModeloDataSet(this)) {
    setModel(modelo_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(18);
    setStyleSheet(u"QTableView { selection-background-color: rgb(247, 222, 156); selection-color: black; }"_s);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { emit tituloClicado(modelo_->campoDaColuna(coluna)); });
    connect(modelo_, &ModeloDataSet::cursorMudou, this, &GradeDataSet::sincronizaSelecao);
    connect(modelo_, &QAbstractItemModel::modelReset, this, &GradeDataSet::sincronizaSelecao);
    // setModel creates the selection model, so this connection must follow it.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &GradeDataSet::selecaoMudou);
}

void GradeDataSet::setDataSet(ClientDataSet* cds, const QStringList& campos) {
    modelo_->setDataSet(cds, campos);
    sincronizaSelecao();
}

void GradeDataSet::sincronizaSelecao() {
    if (sincronizando_) return;
    ClientDataSet* cds = modelo_->dataSet();
    sincronizando_ = true;
    // RecNo counts from 1 and table rows from 0: record 3 is row 2. A closed dataset gives -1,
    // which clears the selection.
    const int linha = cds && cds->Active() ? cds->RecNo() - 1 : -1;
    if (linha >= 0 && linha < modelo_->rowCount()) {
        // The current column is kept; with no current cell it is -1, raised here to 0.
        const QModelIndex i = modelo_->index(linha, qMax(0, currentIndex().column()));
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        selectionModel()->clearSelection();
    }
    sincronizando_ = false;
}

void GradeDataSet::selecaoMudou() {
    if (sincronizando_) return;
    ClientDataSet* cds = modelo_->dataSet();
    const int linha = currentIndex().row();
    if (!cds || !cds->Active() || linha < 0) return;
    sincronizando_ = true;
    // Row 4 becomes record 5. When the cursor is already there, nothing is moved.
    if (cds->RecNo() != linha + 1) cds->SetRecNo(linha + 1);
    sincronizando_ = false;
}

void GradeDataSet::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        emit enterPressionado();
        return;
    }
    QTableView::keyPressEvent(e);
}

void GradeDataSet::mouseDoubleClickEvent(QMouseEvent* e) {
    QTableView::mouseDoubleClickEvent(e);
    emit duploClique();
}
