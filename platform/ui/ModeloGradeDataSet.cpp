/*
 * Shows a client dataset as a table by keeping a snapshot of its rows, columns, store version and
 * state, which the views read through. A change notice from the dataset leads to sincroniza, which
 * compares a fresh reading with the snapshot and emits the mildest signal that explains the
 * difference. Edits run the other way: setData writes through the dataset's cursor and edit buffer
 * with synchronisation held back, then synchronises once at the end. Errors caught in setData and
 * MoveCursor are reported after the snapshot has been refreshed, so the views are already right
 * when a message appears.
 */
#include "platform/ui/ModeloGradeDataSet.h"

#include <QRegularExpression>

#include <algorithm>

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/FieldValues.h"
#include "platform/text/ErroConversao.h"
#include "platform/text/Numeros.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

ModeloGradeDataSet::ModeloGradeDataSet(ClientDataSet* ds, QObject* parent) : QAbstractTableModel(parent) {
    SetDataSet(ds);
}

// The listeners capture this, so they have to be removed before the model's memory goes.
ModeloGradeDataSet::~ModeloGradeDataSet() { desliga(); }

// Does nothing once the destroy listener has set ds_ to null, so a dataset that is already gone is
// not called to remove listeners.
void ModeloGradeDataSet::desliga() {
    if (!ds_) return;
    ds_->RemoveChangeListener(ouvinte_);
    ds_->RemoveDestroyListener(ouvinteFim_);
    ds_ = nullptr;
}

// The old dataset is unhooked before ds_ changes, because desliga removes the listeners from
// whatever ds_ points to. A null dataset is accepted and leaves an empty table.
void ModeloGradeDataSet::SetDataSet(ClientDataSet* ds) {
    desliga();
    ds_ = ds;
    if (ds_) {
        ouvinte_ = ds_->AddChangeListener([this] { sincroniza(); });
        ouvinteFim_ = ds_->AddDestroyListener([this] {
            // The dataset is going away: forget it and show nothing.
            ds_ = nullptr;
            // With ds_ null the fresh reading has no columns, rows or store, so a model that was
            // showing something is reset to empty.
            sincroniza();
        });
    }
    Atualiza();
}

QString ModeloGradeDataSet::CampoDaColuna(int coluna) const {
    return coluna >= 0 && coluna < nomes_.size() ? nomes_[coluna] : QString();
}

// Ignores letter case and spaces around the given name, and searches the names last told to the
// views.
int ModeloGradeDataSet::ColunaDoCampo(const QString& campo) const {
    for (int i = 0; i < nomes_.size(); ++i)
        if (nomes_[i].compare(campo.trimmed(), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Translates a grid column into a position in the dataset's field definitions. The two differ once
// a nested field is left out: with fields A, B (nested), C, campos_ is {0, 2} and column 1 means
// field 2.
int ModeloGradeDataSet::indiceDoCampo(int coluna) const {
    return coluna >= 0 && coluna < int(campos_.size()) ? campos_[coluna] : -1;
}

// Looks the name up in the dataset's definitions, not among the columns. The row being appended
// has no entry in linhas_, so it gives an invalid value, as does a row holding fewer values than
// the field's position.
QVariant ModeloGradeDataSet::ValorNaLinha(int linha, const QString& campo) const {
    if (!ds_ || linha < 0 || linha >= int(linhas_.size())) return QVariant();
    const int i = ds_->FieldDefIndex(campo);
    if (i < 0 || i >= int(linhas_[linha]->values.size())) return QVariant();
    return linhas_[linha]->values[i];
}

// The dataset's state at this moment; incluindo_ is what the views were last told. sincroniza
// compares the two to notice an appended row arriving or leaving.
bool ModeloGradeDataSet::incluindo() const {
    return ds_ && ds_->Active() && ds_->GetState() == ClientDataSet::State::Insert;
}

// RecNo counts from 1 and grid rows from 0, so RecNo 3 is row 2. While appending, the row comes
// right after the stored ones: with 5 rows it is row 5.
int ModeloGradeDataSet::LinhaAtual() const {
    if (!ds_ || !ds_->Active()) return -1;
    if (incluindo_) return int(linhas_.size());
    return ds_->RecNo() - 1;
}

// Drops the points only when they all sit as thousands separators: "1.234" becomes "1234" and
// "2.000,00" becomes "2000,00", while "12.50" and "1000.5" do not match and keep their decimal
// point. The comma is left for the field's conversion.
QString ModeloGradeDataSet::TextoDeValor(const QString& digitado) {
    // "1.234", "2.000,00", "-1.234.567,8": groups of three after each point.
    static const QRegularExpression milhares(u"^\\s*[-+]?\\d{1,3}(\\.\\d{3})+(,\\d*)?\\s*$"_s);
    if (milhares.match(digitado).hasMatch()) return QString(digitado).remove(QLatin1Char('.'));
    return digitado;
}

// Empties the snapshot inside a reset of its own, so that the comparison in sincroniza finds
// different columns or another store and resets again with fresh data.
void ModeloGradeDataSet::Atualiza() {
    beginResetModel();
    incluindo_ = false;
    linhas_.clear();
    campos_.clear();
    nomes_.clear();
    store_ = nullptr;
    endResetModel();
    sincroniza();
}

// Brings what the views were told in line with the dataset, with the least
// disturbing signal: cell changes, a new order of the same rows (selection
// and current cell follow their rows), or a reset.
void ModeloGradeDataSet::sincroniza() {
    // The dataset sends notices in the middle of setData, while a row is half edited. They are
    // skipped here, and setData calls this method itself after clearing the flag.
    if (emEdicao_) return;
    std::vector<int> campos;
    QStringList nomes;
    std::vector<std::shared_ptr<DataRow>> linhas;
    const DataStore* store = nullptr;
    unsigned long long versao = 0;
    int estado = 0;
    const bool inclui = incluindo();
    if (ds_) {
        const QList<FieldDef>& defs = ds_->FieldDefs();
        auto acrescenta = [&](int i) {
            // The position i is kept with the name, since row values are addressed by field
            // position and not by grid column.
            if (i < 0 || defs[i].type == FieldType::Nested) return;
            campos.push_back(i);
            nomes << defs[i].name;
        };
        for (int i = 0; i < defs.size(); ++i) acrescenta(i);
        if (ds_->Active()) {
            try {
                linhas = ds_->visibleRows();
            } catch (...) {
                // A filter or index that no longer fits the fields: show no rows
                // rather than fail inside the view.
                linhas.clear();
            }
            store = ds_->store().get();
            versao = store ? store->version : 0;
            estado = int(ds_->GetState());
        }
    }
    // Changes of columns, of store or of the appended row need a full reset. The appended row must
    // be compared apart because it has no entry in linhas, so equal row lists would hide it.
    // store_ is only compared, never followed.
    if (campos != campos_ || nomes != nomes_ || store != store_ || inclui != incluindo_) {
        beginResetModel();
        incluindo_ = inclui;
        campos_ = std::move(campos);
        nomes_ = std::move(nomes);
        linhas_ = std::move(linhas);
        store_ = store;
        versao_ = versao;
        estado_ = estado;
        endResetModel();
        return;
    }
    // Rows are shared pointers, so a changed value leaves the lists equal and has to be noticed
    // through the version or the state. Outside Browse each notice counts as a change, because
    // cells then show the edit buffer.
    const bool mudouValor = versao != versao_ || estado != estado_ || estado != int(ClientDataSet::State::Browse);
    versao_ = versao;
    estado_ = estado;
    if (linhas == linhas_) {
        // Without rows or columns there is no valid corner index to announce.
        if (mudouValor && !linhas_.empty() && !campos_.empty())
            emit dataChanged(index(0, 0), index(int(linhas_.size()) - 1, int(campos_.size()) - 1));
        return;
    }
    // Takes copies and sorts them by address, so two lists can be compared as sets while the
    // originals keep their order.
    auto ordenadas = [](std::vector<std::shared_ptr<DataRow>> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    // Going from {a, b, c} to {c, a, b} passes this test and is told as a new layout; swapping one
    // row for another fails it and falls to the reset below.
    if (linhas.size() == linhas_.size() && ordenadas(linhas) == ordenadas(linhas_)) {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        // Persistent indexes are moved between the two layout signals and before linhas_ is
        // replaced, since their row numbers still refer to the old order. In the example above, an
        // index on a goes from row 0 to row 1.
        const QModelIndexList persistentes = persistentIndexList();
        for (const QModelIndex& p : persistentes) {
            const auto it = std::find(linhas.begin(), linhas.end(), linhas_[p.row()]);
            changePersistentIndex(p, index(int(it - linhas.begin()), p.column()));
        }
        linhas_ = std::move(linhas);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        if (mudouValor && !campos_.empty())
            emit dataChanged(index(0, 0), index(int(linhas_.size()) - 1, int(campos_.size()) - 1));
        return;
    }
    beginResetModel();
    linhas_ = std::move(linhas);
    endResetModel();
}

// A valid parent has no children, as a flat table requires. The appended row counts as one more
// beyond linhas_.
int ModeloGradeDataSet::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(linhas_.size()) + (incluindo_ ? 1 : 0);
}

int ModeloGradeDataSet::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(campos_.size());
}

QVariant ModeloGradeDataSet::data(const QModelIndex& idx, int role) const {
    if (!ds_ || !idx.isValid() || idx.row() >= rowCount()) return QVariant();
    const int campo = indiceDoCampo(idx.column());
    // The snapshot may lag behind the dataset, so the field position is checked against the
    // current field count too.
    if (campo < 0 || campo >= ds_->FieldCount()) return QVariant();
    // The row being edited or appended shows its edit buffer.
    const bool editando = (ds_->GetState() == ClientDataSet::State::Edit && ds_->RecNo() - 1 == idx.row()) ||
                          (incluindo_ && idx.row() == int(linhas_.size()));
    if (!editando && idx.row() >= int(linhas_.size())) return QVariant();
    const Field f = editando ? ds_->Fields(campo) : Field(ds_, campo, linhas_[idx.row()].get());
    try {
        switch (role) {
            case Qt::DisplayRole: {
                const QString texto = f.DisplayText();
                const FieldType tipo = f.DataType();
                // An amount (a currency field; a plain float may be a line
                // number) shows in the money format, unless the window gave
                // the column a text of its own.
                if (tipo == FieldType::Currency && !f.IsNull() && texto == f.AsString())
                    return numeros::formata(FormatoValor(), f.AsFloat());
                return texto;
            }
            // The plain text without money format, which setData compares with the typed text to
            // recognise an untouched editor.
            case Qt::EditRole:
                return f.AsString();
            case Qt::TextAlignmentRole:
                if (field_values::isNumeric(f.DataType())) return int(Qt::AlignRight | Qt::AlignVCenter);
                return int(Qt::AlignLeft | Qt::AlignVCenter);
            default:
                return QVariant();
        }
    } catch (...) {
        // A get-text hook that fails must not take the grid down.
        return QVariant();
    }
}

// Decides also what may be written: setData refuses a cell without the editable flag, and relies
// on this check for a non-null ds_ and a known field.
Qt::ItemFlags ModeloGradeDataSet::flags(const QModelIndex& idx) const {
    if (!idx.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const int campo = indiceDoCampo(idx.column());
    if (!ds_ || campo < 0) return f;
    const FieldDef& def = ds_->FieldDefs().at(campo);
    if (def.type == FieldType::Blob || def.type == FieldType::Nested || def.internalCalc) return f;
    return f | Qt::ItemIsEditable;
}

QVariant ModeloGradeDataSet::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    if (orientation == Qt::Vertical) return section + 1;
    return CampoDaColuna(section);
}

// Rethrows the error to sort it by type. A ConvertError is worded by the field's type; another
// error gives its own message, and one with an empty message falls to the general sentence at the
// end.
QString ModeloGradeDataSet::TextoDoErro(const QString& titulo, FieldType tipo, const QString& digitado,
                                        std::exception_ptr erro) {
    try {
        std::rethrow_exception(erro);
    } catch (const ConvertError&) {
        QString oQue;
        switch (tipo) {
            case FieldType::Integer:
                oQue = u"não é um número inteiro"_s;
                break;
            case FieldType::Float:
            case FieldType::Currency:
                oQue = u"não é um número (escreva, por exemplo, 1.234,56)"_s;
                break;
            case FieldType::Date:
            case FieldType::DateTime:
                oQue = u"não é uma data válida (dd/mm/aaaa)"_s;
                break;
            case FieldType::Time:
                oQue = u"não é uma hora válida (hh:mm:ss)"_s;
                break;
            case FieldType::Boolean:
                oQue = u"não é um valor lógico (Sim/Não)"_s;
                break;
            default:
                oQue = u"não é um valor válido"_s;
                break;
        }
        // The three texts are put in by a single arg call, so a "%2" typed by the user is shown as
        // typed and not replaced.
        return u"Valor inválido na coluna \"%1\": \"%2\" %3."_s.arg(titulo, digitado, oQue);
    } catch (...) {
        const QString texto = mensagemDaExcecao(std::current_exception());
        if (!texto.isEmpty()) return texto;
    }
    return u"Não foi possível gravar o valor da coluna \"%1\"."_s.arg(titulo);
}

void ModeloGradeDataSet::relata(std::exception_ptr erro, const QString& mensagem) {
    emit erroEdicao(mensagem);
    if (TrataErro)
        TrataErro(erro);
    else
        ui::dialogo(ui::Icone::Informacao, mensagem);
}

// A closed dataset, a row out of range or the current row count as success, as there is nothing to
// move.
bool ModeloGradeDataSet::MoveCursor(int linha) {
    if (!ds_ || !ds_->Active() || linha < 0 || linha >= rowCount() || linha == LinhaAtual()) return true;
    try {
        if (incluindo_) {
            // Leaving an appended row nothing was typed into drops it.
            bool vazia = true;
            // One value that is not null keeps the row, wherever it came from; the move below then
            // posts it.
            for (const QVariant& v : ds_->CurrentValues()) vazia = vazia && (!v.isValid() || v.isNull());
            if (vazia) ds_->Cancel();
        }
        ds_->SetRecNo(linha + 1);  // posts the row being left
        return true;
    } catch (...) {
        const std::exception_ptr erro = std::current_exception();
        // Brings the views back in line with the dataset before relata, which may open a modal
        // box.
        sincroniza();
        relata(erro, TextoDoErro(QString(), FieldType::String, QString(), erro));
        return false;
    }
}

bool ModeloGradeDataSet::setData(const QModelIndex& idx, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(idx) & Qt::ItemIsEditable)) return false;
    if (idx.row() >= rowCount() || !ds_->Active()) return false;
    const int campo = indiceDoCampo(idx.column());
    const FieldType tipo = ds_->FieldDefs().at(campo).type;
    const QString titulo = headerData(idx.column(), Qt::Horizontal).toString();
    const QString digitado = value.toString();
    // Text from an editor is converted by the field's type; a value of another type goes to the
    // field as it is.
    const bool texto = value.metaType().id() == QMetaType::QString;
    // Nothing typed (the editor closed on the value it opened with): the
    // row stays as it is, not even put in edit.
    if (texto && digitado == data(idx, Qt::EditRole).toString()) return true;
    // Tells the error path whether the edit belongs to this call. It turns true only after Edit()
    // succeeds, so a refused move off another row does not count as one.
    bool comecouEdicao = false;
    emEdicao_ = true;
    try {
        // A row already in edit or being appended takes the value into its existing buffer,
        // keeping the other values typed there.
        const bool naLinha = idx.row() == LinhaAtual() && ds_->GetState() != ClientDataSet::State::Browse;
        if (!naLinha) {
            if (idx.row() != LinhaAtual()) ds_->SetRecNo(idx.row() + 1);  // posts a pending edit of another row
            ds_->Edit();
            comecouEdicao = true;
        }
        Field f = ds_->Fields(campo);
        if (!texto)
            f.SetValue(value);
        else if (tipo == FieldType::Float || tipo == FieldType::Currency)
            f.SetAsString(TextoDeValor(digitado));
        else
            f.SetAsString(digitado);
        if (gravacao_ == Gravacao::PorCelula) ds_->Post();
    } catch (...) {
        const std::exception_ptr erro = std::current_exception();
        // Only an edit this call started is undone; values typed before into
        // the same row stay pending.
        if (ds_ && ds_->GetState() != ClientDataSet::State::Browse &&
            (comecouEdicao || gravacao_ == Gravacao::PorCelula)) {
            try {
                // A failure of Cancel is swallowed so that the first error is the one reported.
                ds_->Cancel();
            } catch (...) {
            }
        }
        // Must be cleared before sincroniza, which returns at once while it is set.
        emEdicao_ = false;
        sincroniza();
        relata(erro, TextoDoErro(titulo, tipo, digitado, erro));
        return false;
    }
    emEdicao_ = false;
    sincroniza();
    return true;
}
