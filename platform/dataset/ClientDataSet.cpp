/*
 * Gives each cursor its own filtered, ordered view over rows that live in a shared store. The
 * store holds rows, field definitions, a version and a modified flag, so clones see the same row
 * objects; position, edit buffer, filter and index belong to the cursor. Reads bring the view up
 * to date through ensureView, and edits stay in a buffer until Post moves them into the store.
 * Creating, opening, loading, cloning and following a master end in loadStore, which resets the
 * cursor. After a change, syncDetails moves the nested details to the right rows before the change
 * listeners are told.
 */
#include "platform/dataset/ClientDataSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <unordered_set>

#include "platform/dataset/DataPacket.h"
#include "platform/dataset/FieldValues.h"
#include "platform/dataset/FilterExpression.h"
#include "platform/text/GravacaoAtomica.h"

using namespace Qt::StringLiterals;

using dataset_errors::closedDataSet;

// ---------------------------------------------------------------------------
// DataStore

std::shared_ptr<DataStore> DataStore::create(const QList<FieldDef>& defs, const std::shared_ptr<DataStore>& parent) {
    auto s = std::make_shared<DataStore>();
    s->defs = defs;
    s->parent = parent;
    return s;
}

// Values and nested stores are sized to the definitions, so one field index serves both. Values
// start as invalid variants, which read as null, and each nested field gets an empty store at
// once, so a detail can follow a row that was only just begun.
std::shared_ptr<DataRow> DataStore::newRow() const {
    auto r = std::make_shared<DataRow>();
    r->values.resize(defs.size());
    r->nested.resize(defs.size());
    // shared_from_this needs a store already owned by a shared_ptr, which is how create makes
    // them. The cast is there because create takes a non-const parent.
    auto self = std::const_pointer_cast<DataStore>(shared_from_this());
    for (int i = 0; i < defs.size(); ++i)
        if (defs[i].type == FieldType::Nested) r->nested[i] = DataStore::create(defs[i].children, self);
    return r;
}

// The wanted name is trimmed and compared without regard to case. With duplicate names the first
// definition wins, and -1 means not found.
int DataStore::fieldIndex(const QString& name) const {
    const QString n = name.trimmed();
    for (int i = 0; i < defs.size(); ++i)
        if (defs[i].name.compare(n, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// ---------------------------------------------------------------------------
// Files: existing names are matched without regard to letter case.

namespace {

// The exact path wins; only when it is missing is the folder scanned. Asked for "Dados.xml" in a
// folder that holds "DADOS.XML", it returns the latter, so a save replaces that file instead of
// leaving a second one beside it. Without a match the path comes back unchanged, and a write then
// creates the file under the name given.
QString resolveExisting(const QString& path) {
    if (path.isEmpty() || QFileInfo::exists(path)) return path;
    const QFileInfo fi(path);
    QDir dir = fi.dir();
    if (!dir.exists()) return path;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : entries)
        if (e.compare(fi.fileName(), Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return path;
}

QByteArray readWholeFile(const QString& path) {
    const QString real = resolveExisting(path);
    const QFileInfo info(real);
    if (!info.exists())
        throw DataSetError(u"Não foi possível abrir o arquivo \"%1\": o arquivo não existe."_s.arg(path));
    // Refused before it is read: a file far larger than any packet would
    // keep the program reading (and its memory growing) for minutes.
    if (info.isFile()) data_packet::confereTamanho(info.size(), path);
    try {
        // Read errors are turned into DataSetError here, so callers of a load meet the same error
        // type whether the file is missing or cannot be read.
        return arquivos::leArquivo(real);
    } catch (const arquivos::ErroLeitura& e) {
        throw DataSetError(e.mensagem());
    }
}

// A write that fails keeps its kind (arquivos::ErroGravacao): the disk or the
// folder is at fault, not the data, and the caller must not take it for a
// damaged file.
void writeAtomically(const QString& path, const QByteArray& bytes) {
    arquivos::gravaAtomico(resolveExisting(path), bytes);
}

// valueAt returns a reference, so the case without a current row needs a null variant that
// outlives the call.
const QVariant& nullValue() {
    static const QVariant v;
    return v;
}

// Decides whether a column found in a file may stand for a declared one. The pairs work in both
// directions: Currency declared and Float found passes, and so does the reverse. Integer is not
// part of the amount pair.
bool compatibleType(FieldType declared, FieldType actual) {
    if (declared == actual) return true;
    using field_values::isNumeric;
    // Amount fields may come as plain floats or as currency; text and memo
    // likewise; a date-time field may be read where a date is declared.
    if ((declared == FieldType::Float || declared == FieldType::Currency) &&
        (actual == FieldType::Float || actual == FieldType::Currency))
        return true;
    if (field_values::isText(declared) && field_values::isText(actual)) return true;
    if ((declared == FieldType::Date || declared == FieldType::DateTime) &&
        (actual == FieldType::Date || actual == FieldType::DateTime))
        return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Field

const QVariant& Field::raw() const {
    // A field bound to a row reads that row. Otherwise it asks the dataset, which answers from the
    // edit buffer during an edit and from the current row at other times. The reference points
    // into that storage, so it must not be kept across a move or a Post.
    if (row_) return row_->values.at(index_);
    return ds_->valueAt(index_);
}

QString Field::FieldName() const { return Def().name; }
FieldType Field::DataType() const { return Def().type; }
const FieldDef& Field::Def() const { return ds_->FieldDefs().at(index_); }

bool Field::IsNull() const {
    const QVariant& v = raw();
    return !v.isValid() || v.isNull();
}
QVariant Field::Value() const { return raw(); }
QString Field::AsString() const { return field_values::toText(raw(), DataType()); }

// Null reads as 0. Amounts round half away from zero, so 2.5 gives 3 and -2.5 gives -3. The
// remaining types go through their text, and text that is not a whole number throws ConvertError
// instead of counting as 0.
qint64 Field::AsLargeInt() const {
    const QVariant& v = raw();
    if (!v.isValid() || v.isNull()) return 0;
    switch (DataType()) {
        case FieldType::Integer:
            return v.toLongLong();
        case FieldType::Float:
        case FieldType::Currency:
            return std::llround(v.toDouble());
        case FieldType::Boolean:
            return v.toBool() ? 1 : 0;
        default: {
            bool ok = false;
            const qint64 n = AsString().trimmed().toLongLong(&ok);
            if (!ok) throw ConvertError(dataset_errors::invalidInteger(AsString()));
            return n;
        }
    }
}
int Field::AsInteger() const { return static_cast<int>(AsLargeInt()); }
double Field::AsFloat() const { return field_values::toDouble(raw(), DataType()); }

QDate Field::AsDate() const { return AsDateTime().date(); }
QDateTime Field::AsDateTime() const {
    const QVariant& v = raw();
    if (!v.isValid() || v.isNull()) return QDateTime();
    // A date becomes midnight in UTC, where no daylight saving change can make that hour missing
    // or move the day that AsDate takes back out.
    if (DataType() == FieldType::Date) return QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
    if (DataType() == FieldType::DateTime) return v.toDateTime();
    // A throwaway definition of the wanted type lets toStored parse the text by the same rules as
    // a value assigned to such a field. AsBoolean does the same.
    FieldDef d(FieldName(), FieldType::DateTime);
    return field_values::toStored(QVariant(AsString()), d).toDateTime();
}
bool Field::AsBoolean() const {
    const QVariant& v = raw();
    if (!v.isValid() || v.isNull()) return false;
    if (DataType() == FieldType::Boolean) return v.toBool();
    FieldDef d(FieldName(), FieldType::Boolean);
    return field_values::toStored(QVariant(AsString()), d).toBool();
}
QString Field::DisplayText() const { return ds_->displayTextOf(*this); }
void Field::SetValue(const QVariant& v) {
    // A field bound to a row is for reading only. Writes have to go through the dataset's edit
    // buffer, where Post can check them.
    if (row_) throw DataSetError(dataset_errors::notEditing(ds_->Name()));
    ds_->setValueAt(index_, v);
}
void Field::SetAsString(const QString& s) { SetValue(QVariant(s)); }

// ---------------------------------------------------------------------------
// ClientDataSet: definitions, open, close

ClientDataSet::ClientDataSet(const QString& name) : name_(name) {}

ClientDataSet::~ClientDataSet() {
    // A bound dataset destroyed open writes its file as a close would, so that
    // a window that never closed it loses nothing. No hook runs here: the
    // objects the hooks use may be gone already.
    try {
        // Only the store is written, so a row still in the edit buffer is not part of the file. A
        // detail writes nothing because its rows belong to its master's store. Exceptions are
        // swallowed since one leaving a destructor would end the program.
        if (Active() && !fileName_.isEmpty() && !master_ && store_ &&
            (store_->modified || !QFileInfo::exists(resolveExisting(fileName_))))
            writeAtomically(fileName_, data_packet::write(*store_));
    } catch (...) {
    }
    // The master, the details and the store hold plain pointers to this object. All three links
    // have to be cut, or a later syncDetails or notify would call into a destroyed dataset.
    if (master_) {
        auto& d = master_->details_;
        d.erase(std::remove(d.begin(), d.end(), this), d.end());
    }
    for (ClientDataSet* d : details_) d->master_ = nullptr;
    attachStore(nullptr);
    // The loop runs over a copy because a listener may remove itself while it is being called.
    auto listeners = destroyListeners_;
    for (auto& [id, fn] : listeners)
        if (fn) fn();
}

// Keeps the store's cursor list equal to the datasets attached to it, which is the list notify
// walks. The early return keeps a cursor from being registered twice when it is given the store it
// already has.
void ClientDataSet::attachStore(std::shared_ptr<DataStore> s) {
    if (store_ == s) return;
    if (store_) {
        auto& c = store_->cursors;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    store_ = std::move(s);
    if (store_) store_->cursors.push_back(this);
}

// An open dataset answers with its store's definitions, a closed one with its own list. loadStore
// copies the former into the latter, so the structure of the last load survives Close. It is also
// why the methods that change definitions refuse an open dataset.
const QList<FieldDef>& ClientDataSet::FieldDefs() const { return store_ ? store_->defs : defs_; }

void ClientDataSet::ClearFieldDefs() {
    if (Active()) throw DataSetError(u"%1: Não é possível alterar os campos de uma tabela aberta"_s.arg(name_));
    defs_.clear();
}

void ClientDataSet::AddFieldDef(const FieldDef& def) {
    if (Active()) throw DataSetError(u"%1: Não é possível alterar os campos de uma tabela aberta"_s.arg(name_));
    defs_.append(def);
}

void ClientDataSet::SetFieldDefs(const QList<FieldDef>& defs) {
    if (Active()) throw DataSetError(u"%1: Não é possível alterar os campos de uma tabela aberta"_s.arg(name_));
    defs_ = defs;
}

// Unlike DataStore::fieldIndex, this also trims the defined name, so a definition with stray
// blanks around it is still found.
int ClientDataSet::FieldDefIndex(const QString& name) const {
    const QString n = name.trimmed();
    const QList<FieldDef>& d = FieldDefs();
    for (int i = 0; i < d.size(); ++i)
        if (d[i].name.trimmed().compare(n, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void ClientDataSet::CreateDataSet() {
    if (defs_.isEmpty()) throw DataSetError(u"%1: Nenhum campo definido"_s.arg(name_));
    if (Active()) {
        buffer_.reset();
        state_ = State::Browse;
    }
    // The new rows come from no file, so structurePrefix must stop naming the previous one in
    // error messages. Clones of the old store keep their rows, since this cursor moves to a new
    // store.
    sourceFile_.clear();
    loadStore(DataStore::create(defs_));
}

// Takes over a store and puts the cursor on its first visible row. The order matters: the details
// are synchronised before AfterOpen, so the hook can read them, and listeners come last. AfterOpen
// therefore also runs when a detail follows its master to another row, not just after Open.
void ClientDataSet::loadStore(std::shared_ptr<DataStore> s) {
    buffer_.reset();
    editTarget_.reset();
    attachStore(std::move(s));
    defs_ = store_->defs;
    state_ = State::Browse;
    filterCompiled_ = false;
    filter_.reset();
    current_.reset();
    pos_ = -1;
    // Version numbers of two stores cannot be compared, so the view is marked stale explicitly
    // instead of relying on the version test in ensureView.
    invalidateView();
    try {
        compileFilter();
    } catch (...) {
        // A filter that does not fit the new fields is dropped rather than leaving
        // a dataset that fails on every read.
        filtered_ = false;
        filterCompiled_ = false;
        attachStore(nullptr);
        state_ = State::Inactive;
        throw;
    }
    ensureView();
    pos_ = view_.empty() ? -1 : 0;
    current_ = pos_ >= 0 ? view_[pos_] : nullptr;
    eof_ = view_.empty();
    syncDetails();
    if (AfterOpen) AfterOpen(*this);
    notify();
}

void ClientDataSet::Open() {
    if (Active()) return;
    // The sources are tried in order: a detail takes its rows from the master, a bound dataset
    // reads its file if there is one, and otherwise the definitions give an empty set. A detail
    // whose master is closed stays closed without an error.
    if (master_) {
        resolveDetail();
        return;
    }
    if (!fileName_.isEmpty() && QFileInfo::exists(resolveExisting(fileName_))) {
        LoadFromFile(fileName_);
        return;
    }
    if (defs_.isEmpty()) throw DataSetError(dataset_errors::missingData(name_));
    auto s = DataStore::create(defs_);
    sourceFile_.clear();
    loadStore(s);
}

void ClientDataSet::Close() {
    if (!Active()) return;
    // The pending row is discarded before saving because SaveToFile goes through checkBrowseMode,
    // which would post it.
    if (state_ == State::Edit || state_ == State::Insert) Cancel();
    // Besides changed rows, a missing file is reason enough to write, so an empty new table still
    // leaves its file. If the write throws, the store has not been detached yet and the dataset
    // stays open with its rows.
    if (!fileName_.isEmpty() && !master_ && store_ &&
        (store_->modified || !QFileInfo::exists(resolveExisting(fileName_))))
        SaveToFile(fileName_);
    attachStore(nullptr);
    state_ = State::Inactive;
    view_.clear();
    pos_ = -1;
    current_.reset();
    filter_.reset();
    filterCompiled_ = false;
    viewDirty_ = true;
    eof_ = true;
    syncDetails();
    if (AfterClose) AfterClose(*this);
    notify();
}

bool ClientDataSet::Modified() const { return store_ && store_->modified; }

void ClientDataSet::checkActive() const {
    if (!Active()) throw DataSetError(closedDataSet());
}

// Moving the cursor or saving posts a pending row first. Such a call can therefore fail on a
// required field left null, and then the cursor has not moved and the edit is still open.
void ClientDataSet::checkBrowseMode() {
    checkActive();
    if (state_ == State::Edit || state_ == State::Insert) Post();
}

// ---------------------------------------------------------------------------
// View: visible rows in order

void ClientDataSet::invalidateView() { viewDirty_ = true; }

// A named index takes precedence over the field list. Names are split at semicolons and blank
// parts dropped, so "ANO; MES;" gives ANO and MES. An empty result means file order.
QStringList ClientDataSet::currentIndexFields() const {
    QString fields = indexFields_;
    if (!indexName_.isEmpty()) {
        auto it = indexDefs_.find(indexName_.toUpper());
        if (it == indexDefs_.end()) throw DataSetError(u"%1: Index '%2' not found"_s.arg(name_, indexName_));
        fields = it->second;
    }
    QStringList out;
    for (const QString& f : fields.split(QLatin1Char(';')))
        if (!f.trimmed().isEmpty()) out << f.trimmed();
    return out;
}

// The parsed filter is cached until the text, the switch or the store changes; a null filter_ lets
// all rows through. The flag is set last, so an expression that fails to parse is not mistaken for
// a compiled one.
void ClientDataSet::compileFilter() const {
    if (filterCompiled_) return;
    filter_.reset();
    if (filtered_ && store_) filter_ = FilterExpression::Parse(filterText_, store_->defs, structurePrefix());
    filterCompiled_ = true;
}

void ClientDataSet::ensureView() const {
    if (!store_) {
        view_.clear();
        pos_ = -1;
        current_.reset();
        return;
    }
    // A view goes stale in two ways: this cursor's own filter, index or store changed
    // (viewDirty_), or the rows were changed through any cursor on the store (the version
    // differs).
    if (!viewDirty_ && viewVersion_ == store_->version) return;
    compileFilter();
    // The new view is built aside and moved in only after filter and sort keys have been resolved,
    // so an unknown index field throws with the old view still whole.
    std::vector<std::shared_ptr<DataRow>> rows;
    rows.reserve(store_->rows.size());
    for (const auto& r : store_->rows)
        if (!filter_ || filter_->matches(*r)) rows.push_back(r);
    const std::vector<std::pair<int, FieldType>> keys = sortKeys();
    if (!keys.empty())
        std::stable_sort(rows.begin(), rows.end(),
                         [&keys](const auto& a, const auto& b) { return compareKeys(keys, *a, *b) < 0; });
    view_ = std::move(rows);
    viewVersion_ = store_->version;
    viewDirty_ = false;
    // The cursor follows the row itself, not its number, so a new order keeps the same record
    // current. If the row is gone, the position is kept within bounds: at position 4 in a view
    // that shrinks to 3 rows, it becomes 2.
    auto it = current_ ? std::find(view_.begin(), view_.end(), current_) : view_.end();
    if (it != view_.end()) {
        pos_ = int(it - view_.begin());
    } else {
        if (pos_ >= int(view_.size())) pos_ = int(view_.size()) - 1;
        if (pos_ < 0 && !view_.empty()) pos_ = 0;
        current_ = pos_ >= 0 ? view_[pos_] : nullptr;
    }
}

// Index names are resolved to positions and types once per sort rather than at each comparison. A
// name the store does not have throws here, so setting a bad index fails when the view is rebuilt.
std::vector<std::pair<int, FieldType>> ClientDataSet::sortKeys() const {
    std::vector<std::pair<int, FieldType>> keys;
    for (const QString& f : currentIndexFields()) {
        const int i = store_->fieldIndex(f);
        if (i < 0) throw DataSetError(dataset_errors::fieldNotFound(structurePrefix(), f));
        keys.emplace_back(i, store_->defs[i].type);
    }
    return keys;
}

int ClientDataSet::compareKeys(const std::vector<std::pair<int, FieldType>>& keys, const DataRow& a, const DataRow& b) {
    for (const auto& [i, t] : keys) {
        const int c = field_values::compareForSort(a.values[i], b.values[i], t);
        if (c != 0) return c;
    }
    return 0;
}

// Keeps the view in order after one row was posted, without rebuilding it:
// a post then costs a binary search (and moving the pointers after the
// row's place) instead of a filter pass and a sort of every row. `wasAt` is
// the row's place in the view before the post (-1: not in it; a new row).
// Equal keys keep file order, as the full sort does. Falls back to a full
// rebuild when the view was stale anyway.
void ClientDataSet::placePosted(const std::shared_ptr<DataRow>& row, int wasAt, quint64 versionBefore,
                                const std::vector<QVariant>* oldValues) const {
    // With a stale view the row's old place means nothing and a binary search may not be valid, so
    // the whole view is rebuilt. Post has already made the row current, and ensureView finds it
    // again.
    if (viewDirty_ || viewVersion_ != versionBefore) {
        viewDirty_ = true;
        ensureView();
        return;
    }
    compileFilter();
    const bool visible = !filter_ || filter_->matches(*row);
    const std::vector<std::pair<int, FieldType>> keys = sortKeys();
    // An edit that moves nothing (same keys, still visible) leaves the view.
    if (wasAt >= 0 && visible && oldValues) {
        bool same = true;
        for (const auto& [i, t] : keys)
            if (!field_values::equal((*oldValues)[i], row->values[i], t)) {
                same = false;
                break;
            }
        if (same) {
            viewVersion_ = store_->version;
            pos_ = wasAt;
            return;
        }
    }
    // The old entry has to go before the search. It points to the same row object, which already
    // carries the new keys, so leaving it in its old place would break the order that the binary
    // search depends on.
    if (wasAt >= 0) view_.erase(view_.begin() + wasAt);
    if (visible) {
        auto lo = view_.begin(), hi = view_.end();
        if (!keys.empty()) {
            const auto menor = [&keys](const std::shared_ptr<DataRow>& a, const std::shared_ptr<DataRow>& b) {
                return compareKeys(keys, *a, *b) < 0;
            };
            // lo and hi enclose the rows with equal keys. With keys 10, 20, 20, 30 and a posted
            // 20, lo is 1 and hi is 3, so the row may go to 1, 2 or 3.
            lo = std::lower_bound(view_.begin(), view_.end(), row, menor);
            hi = std::upper_bound(lo, view_.end(), row, menor);
        }
        auto at = hi;
        // Among equal keys (every row, without an index) the row goes by file
        // order: at the end when it is the last row of the file (an append),
        // otherwise after the rows of its range that come before it in the
        // file (one pass over the file: inserts in the middle and key edits
        // onto a crowded key only).
        if (lo != hi && store_->rows.back() != row) {
            // Counts the rows of the range that stand earlier in the file. In the example above,
            // if one of the two 20s comes before the posted row, it goes to lo + 1 = 2. The set
            // makes each membership test cheap during the pass.
            std::unordered_set<const DataRow*> range;
            for (auto it = lo; it != hi; ++it) range.insert(it->get());
            qsizetype before = 0;
            for (const auto& r : store_->rows) {
                if (r == row) break;
                if (range.count(r.get())) ++before;
            }
            at = lo + before;
        }
        view_.insert(at, row);
    }
    viewVersion_ = store_->version;
    // A posted row that the filter hides is not in the view. The cursor then stays at its
    // position, on the row now standing there, or on the last one if the position is past the end.
    auto it = current_ ? std::find(view_.begin(), view_.end(), current_) : view_.end();
    if (it != view_.end()) {
        pos_ = int(it - view_.begin());
    } else {
        if (pos_ >= int(view_.size())) pos_ = int(view_.size()) - 1;
        if (pos_ < 0 && !view_.empty()) pos_ = 0;
        current_ = pos_ >= 0 ? view_[pos_] : nullptr;
    }
}

const std::vector<std::shared_ptr<DataRow>>& ClientDataSet::visibleRows() const {
    ensureView();
    return view_;
}

// Expects a view already up to date and eof_ already set, because the hook and the listeners may
// read both. Details move before AfterScroll, so the hook sees the nested rows of the new record.
// Position -1 means no current row.
void ClientDataSet::setCurrent(int pos) {
    pos_ = pos;
    current_ = (pos_ >= 0 && pos_ < int(view_.size())) ? view_[pos_] : nullptr;
    syncDetails();
    if (AfterScroll) AfterScroll(*this);
    // A move changes nothing another cursor on these rows shows: only this
    // cursor's views are told.
    notifyListeners();
}

// ---------------------------------------------------------------------------
// Navigation

void ClientDataSet::First() {
    checkBrowseMode();
    ensureView();
    eof_ = view_.empty();
    setCurrent(view_.empty() ? -1 : 0);
}

void ClientDataSet::Last() {
    checkBrowseMode();
    ensureView();
    eof_ = true;
    setCurrent(int(view_.size()) - 1);
}

void ClientDataSet::Next() {
    checkBrowseMode();
    ensureView();
    // On the last row the cursor stays where it is and only eof_ rises, with no scroll hook. A
    // loop over three rows thus handles all three: the third Next ends it.
    if (pos_ + 1 < int(view_.size())) {
        eof_ = false;
        setCurrent(pos_ + 1);
    } else {
        eof_ = true;
    }
}

void ClientDataSet::Prior() {
    checkBrowseMode();
    ensureView();
    // On the first row nothing happens, and eof_ keeps its value.
    if (pos_ > 0) {
        eof_ = false;
        setCurrent(pos_ - 1);
    }
}

// A closed or empty dataset counts as being at its end, so a loop that tests Eof first does not
// enter.
bool ClientDataSet::Eof() const {
    if (!Active()) return true;
    return eof_ || RecordCount() == 0;
}

int ClientDataSet::RecordCount() const {
    if (!Active()) return 0;
    ensureView();
    return int(view_.size());
}

// Counted from 1, with 0 for a closed or empty dataset. A row being inserted has no number yet:
// the number is still that of the row current before.
int ClientDataSet::RecNo() const {
    if (!Active()) return 0;
    ensureView();
    return pos_ + 1;
}

void ClientDataSet::SetRecNo(int recNo) {
    checkBrowseMode();
    ensureView();
    // A number out of range is ignored without an error, but a pending row has been posted by
    // then.
    if (recNo < 1 || recNo > int(view_.size())) return;
    eof_ = false;
    setCurrent(recNo - 1);
}

// ---------------------------------------------------------------------------
// Editing

void ClientDataSet::Append() {
    checkBrowseMode();
    // The hook runs before the new row exists and while the dataset is still in browse state, so
    // it cannot fill the row's fields.
    if (BeforeInsert) BeforeInsert(*this);
    // The new row lives only in the buffer until Post. current_ and pos_ stay as they were, which
    // is how Cancel returns to the former record. The details do move, to the new row's own empty
    // nested stores.
    buffer_ = store_->newRow();
    editTarget_.reset();
    state_ = State::Insert;
    syncDetails();
    notify();
}

void ClientDataSet::Edit() {
    checkActive();
    if (state_ == State::Edit || state_ == State::Insert) return;
    ensureView();
    // Editing an empty view starts a new row instead of failing.
    if (!current_) {
        Append();
        return;
    }
    // Values are copied, but nested stores are shared by the copy. The details therefore stay on
    // the same rows and need no synchronising, and detail rows posted in the meantime remain after
    // a Cancel.
    buffer_ = std::make_shared<DataRow>(*current_);
    editTarget_ = current_;
    state_ = State::Edit;
    notify();
}

void ClientDataSet::Post() {
    checkActive();
    if (state_ != State::Edit && state_ != State::Insert) throw DataSetError(dataset_errors::notEditing(name_));
    // Both hooks run before the required fields are checked, so they may fill them. An exception
    // from a hook or the check leaves the buffer and the edit state untouched, and the user can
    // correct the row and post again.
    if (OnCalcFields) OnCalcFields(*this);
    if (BeforePost) BeforePost(*this);
    const QList<FieldDef>& defs = store_->defs;
    for (int i = 0; i < defs.size(); ++i) {
        const QVariant& v = buffer_->values[i];
        if (defs[i].required && (!v.isValid() || v.isNull()))
            throw DataSetError(dataset_errors::mustHaveValue(defs[i].name));
    }
    // Where the row stood in this cursor's view, so that the view is kept in
    // order incrementally rather than rebuilt (see placePosted).
    const quint64 versionBefore = store_->version;
    // This has to be decided before touch, after which the view would look stale because of this
    // very post.
    const bool viewCurrent = !viewDirty_ && viewVersion_ == versionBefore;
    int wasAt = -1;
    std::vector<QVariant> oldValues;
    std::shared_ptr<DataRow> row;
    if (state_ == State::Edit) {
        if (viewCurrent) {
            if (pos_ >= 0 && pos_ < int(view_.size()) && view_[pos_] == editTarget_) {
                wasAt = pos_;
            } else {
                auto it = std::find(view_.begin(), view_.end(), editTarget_);
                if (it != view_.end()) wasAt = int(it - view_.begin());
            }
        }
        // The next lines overwrite the shared row in place, so the old values are kept for
        // placePosted, which compares the keys to see whether the row moved.
        oldValues = editTarget_->values;
        // Write through the shared row so that clones see the change.
        editTarget_->values = buffer_->values;
        editTarget_->nested = buffer_->nested;
        row = editTarget_;
    } else {
        // A new row goes to the end of the file whatever the index shows. The buffer object itself
        // becomes the row, so details already attached to its nested stores stay attached.
        store_->rows.push_back(buffer_);
        row = buffer_;
    }
    const bool edited = state_ == State::Edit;
    // The cursor leaves the edit state before the view, details and hooks are touched, since reads
    // in an edit state go to the buffer, which is gone now.
    buffer_.reset();
    editTarget_.reset();
    state_ = State::Browse;
    store_->touch();
    current_ = row;
    eof_ = false;
    placePosted(row, wasAt, versionBefore, edited ? &oldValues : nullptr);
    syncDetails();
    if (AfterPost) AfterPost(*this);
    notify();
}

// Does nothing outside an edit, so callers can use it without a test. After a dropped insert,
// syncDetails takes the details off the discarded row's stores and back to those of the current
// record.
void ClientDataSet::Cancel() {
    if (state_ != State::Edit && state_ != State::Insert) return;
    buffer_.reset();
    editTarget_.reset();
    state_ = State::Browse;
    syncDetails();
    notify();
}

void ClientDataSet::Delete() {
    checkActive();
    // A row being inserted is not in the store yet, so deleting it only discards the buffer and
    // the current record stays. A pending edit is dropped first, and its row then deleted.
    if (state_ == State::Insert) {
        Cancel();
        return;
    }
    if (state_ == State::Edit) Cancel();
    ensureView();
    if (!current_) throw DataSetError(dataset_errors::emptyDataSet(name_));
    if (BeforeDelete) BeforeDelete(*this);
    auto& rows = store_->rows;
    rows.erase(std::remove(rows.begin(), rows.end(), current_), rows.end());
    // The view loses the one row rather than being rebuilt.
    const bool viewCurrent = !viewDirty_ && viewVersion_ == store_->version && pos_ >= 0 && pos_ < int(view_.size()) &&
                             view_[pos_] == current_;
    current_.reset();
    store_->touch();
    if (viewCurrent) {
        // The position stays put, so the following row becomes current: deleting position 1 of
        // four leaves the former 2 at position 1. Deleting the last one, position 3, steps back to
        // 2.
        view_.erase(view_.begin() + pos_);
        viewVersion_ = store_->version;
        if (pos_ >= int(view_.size())) pos_ = int(view_.size()) - 1;
        current_ = pos_ >= 0 ? view_[pos_] : nullptr;
    }
    ensureView();
    eof_ = view_.empty() || pos_ >= int(view_.size());
    syncDetails();
    notify();
}

void ClientDataSet::EmptyDataSet() {
    checkActive();
    Cancel();
    // Clears the shared store, so rows hidden by this cursor's filter go too, and the clones lose
    // theirs as well.
    store_->rows.clear();
    store_->touch();
    current_.reset();
    pos_ = -1;
    ensureView();
    eof_ = true;
    syncDetails();
    notify();
}

// ---------------------------------------------------------------------------
// Fields

int ClientDataSet::FieldCount() const { return FieldDefs().size(); }

QStringList ClientDataSet::FieldNames() const {
    QStringList out;
    for (const FieldDef& d : FieldDefs()) out << d.name;
    return out;
}

// The Field returned holds a position, not a value: it reads whatever record is current when
// asked, so it can be obtained once before a loop. An unknown name throws, while FindField returns
// an empty Field.
Field ClientDataSet::FieldByName(const QString& name) {
    const int i = FieldDefIndex(name);
    if (i < 0) throw DataSetError(dataset_errors::fieldNotFound(structurePrefix(), name));
    return Field(this, i);
}

Field ClientDataSet::FindField(const QString& name) {
    const int i = FieldDefIndex(name);
    return i < 0 ? Field() : Field(this, i);
}

Field ClientDataSet::Fields(int index) {
    if (index < 0 || index >= FieldCount())
        throw DataSetError(u"%1: Campo de número %2 não existe"_s.arg(name_).arg(index));
    return Field(this, index);
}

std::vector<QVariant> ClientDataSet::CurrentValues() const {
    checkActive();
    // Mirrors valueAt: the buffer during an edit, otherwise the current row. Without a row it
    // returns as many invalid values as there are fields, so callers can index it as usual.
    if (state_ == State::Edit || state_ == State::Insert) return buffer_->values;
    ensureView();
    if (!current_) return std::vector<QVariant>(FieldDefs().size());
    return current_->values;
}

const QVariant& ClientDataSet::valueAt(int field) const {
    checkActive();
    if (state_ == State::Edit || state_ == State::Insert) return buffer_->values.at(field);
    ensureView();
    if (!current_) return nullValue();
    return current_->values.at(field);
}

void ClientDataSet::setValueAt(int field, const QVariant& v) {
    checkActive();
    if (state_ != State::Edit && state_ != State::Insert) throw DataSetError(dataset_errors::notEditing(name_));
    const FieldDef& def = store_->defs.at(field);
    // Nested rows are changed through a detail dataset, so an assignment to such a field is
    // ignored.
    if (def.type == FieldType::Nested) return;
    // Conversion takes place on assignment, so the buffer holds values in their stored form and
    // Post can copy them as they are.
    buffer_->values[field] = field_values::toStored(v, def);
    notify();
}

QVariant ClientDataSet::convertForField(int field, const QVariant& v) const {
    return field_values::toStored(v, FieldDefs().at(field));
}

void ClientDataSet::SetOnGetText(const QString& field, std::function<QString(const Field&)> fn) {
    getText_.insert(field.trimmed().toUpper(), std::move(fn));
}

// The text that opens error messages about fields: the file the rows came from, else whatever the
// master reports, else the dataset's own name.
QString ClientDataSet::structurePrefix() const {
    if (!sourceFile_.isEmpty()) return QDir::toNativeSeparators(sourceFile_);
    if (master_) return master_->structurePrefix();
    return name_;
}

QString ClientDataSet::displayTextOf(const Field& f) const {
    // Uses the same upper-case key as SetOnGetText. An empty function counts as none, and the
    // plain text is shown.
    auto it = getText_.find(f.FieldName().toUpper());
    if (it != getText_.end() && *it) return (*it)(f);
    return f.AsString();
}

// ---------------------------------------------------------------------------
// Indexes

void ClientDataSet::SetIndexFieldNames(const QString& fields) {
    // The field list and the named index exclude each other, so setting one clears the other. The
    // old pair is kept because an unknown field shows up only when the view is rebuilt, and the
    // former order must then come back.
    const QString oldFields = indexFields_, oldName = indexName_;
    indexFields_ = fields;
    indexName_.clear();
    invalidateView();
    if (Active()) {
        try {
            ensureView();
        } catch (...) {
            indexFields_ = oldFields;
            indexName_ = oldName;
            invalidateView();
            throw;
        }
        notify();
    }
}

void ClientDataSet::AddIndex(const QString& name, const QString& fields) {
    // An existing name is redefined. Only when that index is in use does the view go stale, and it
    // is sorted again at the next read.
    indexDefs_[name.trimmed().toUpper()] = fields;
    if (indexName_.compare(name.trimmed(), Qt::CaseInsensitive) == 0) invalidateView();
}

void ClientDataSet::ClearIndexDefs() {
    indexDefs_.clear();
    if (!indexName_.isEmpty()) {
        indexName_.clear();
        invalidateView();
    }
}

void ClientDataSet::SetIndexName(const QString& name) {
    // Checked before anything is changed, so an unknown name leaves the present order alone. A
    // blank name is accepted and returns to file order.
    if (!name.trimmed().isEmpty() && !indexDefs_.count(name.trimmed().toUpper()))
        throw DataSetError(u"%1: Index '%2' not found"_s.arg(name_, name));
    indexName_ = name.trimmed();
    indexFields_.clear();
    invalidateView();
    if (Active()) {
        ensureView();
        notify();
    }
}

// ---------------------------------------------------------------------------
// Search

bool ClientDataSet::Locate(const QString& keyFields, const QVariantList& values) {
    checkBrowseMode();
    QStringList names;
    for (const QString& f : keyFields.split(QLatin1Char(';')))
        if (!f.trimmed().isEmpty()) names << f.trimmed();
    if (names.isEmpty() || names.size() != values.size())
        throw DataSetError(u"%1: Locate com %2 campos e %3 valores"_s.arg(name_).arg(names.size()).arg(values.size()));
    // The values are converted to their fields' types once, before the search, so each row is
    // compared in stored form. A search that finds nothing leaves position and eof_ as they were.
    std::vector<std::pair<int, QVariant>> keys;
    for (int k = 0; k < names.size(); ++k) {
        const int i = FieldDefIndex(names[k]);
        if (i < 0) throw DataSetError(dataset_errors::fieldNotFound(structurePrefix(), names[k]));
        keys.emplace_back(i, convertForField(i, values[k]));
    }
    ensureView();
    const QList<FieldDef>& defs = store_->defs;
    // Key fields that lead the current index: the view is in their order,
    // so the first match is found by a binary search. A walk of every row
    // for each search made a lookup per row of a large file (a typed file's
    // formula terms, one search each) grow with the square of its rows.
    const std::vector<std::pair<int, FieldType>> indice = sortKeys();
    if (!indice.empty() && keys.size() <= indice.size()) {
        std::vector<std::pair<int, const QVariant*>> ordem;  // the keys in the index's order
        // Takes the index fields from the front for as long as each is among the searched ones.
        // With index "ANO;MES;CONTA", a search on "MES;ANO" collects both and may use halving. One
        // on "ANO;CONTA" stops at MES with one of two and falls through to the walk below.
        for (size_t k = 0; k < keys.size(); ++k) {
            const int campo = indice[k].first;
            auto it = std::find_if(keys.begin(), keys.end(), [campo](const auto& c) { return c.first == campo; });
            if (it == keys.end()) break;
            ordem.emplace_back(campo, &it->second);
        }
        if (ordem.size() == keys.size()) {
            const auto compara = [&defs, &ordem](const std::shared_ptr<DataRow>& r) {
                for (const auto& [i, v] : ordem)
                    if (const int c = field_values::compareForSort(r->values[i], *v, defs[i].type); c != 0) return c;
                return 0;
            };
            // Finds the first row not below the wanted key. With keys 1, 3, 3, 7 a search for 3
            // lands on position 1, the first match; a search for 5 lands on the 7, which differs,
            // so the answer is false.
            const auto it = std::partition_point(
                view_.begin(), view_.end(), [&compara](const std::shared_ptr<DataRow>& r) { return compara(r) < 0; });
            if (it == view_.end() || compara(*it) != 0) return false;
            eof_ = false;
            setCurrent(int(it - view_.begin()));
            return true;
        }
    }
    // Tests the visible rows in view order, so the first match wins and rows hidden by the filter
    // are not found.
    for (int r = 0; r < int(view_.size()); ++r) {
        bool all = true;
        for (const auto& [i, v] : keys)
            if (!field_values::equal(view_[r]->values[i], v, defs[i].type)) {
                all = false;
                break;
            }
        if (all) {
            eof_ = false;
            setCurrent(r);
            return true;
        }
    }
    return false;
}

bool ClientDataSet::FindKey(const QVariantList& values) {
    checkActive();
    const QStringList idx = currentIndexFields();
    if (idx.isEmpty()) throw DataSetError(u"%1: Nenhum índice ativo para a busca"_s.arg(name_));
    if (values.isEmpty() || values.size() > idx.size())
        throw DataSetError(u"%1: Número de valores da chave inválido"_s.arg(name_));
    // The values belong to the leading index fields in order: with "ANO;MES;CONTA" and two values,
    // the search is on "ANO;MES".
    return Locate(idx.mid(0, values.size()).join(QLatin1Char(';')), values);
}

// ---------------------------------------------------------------------------
// Filter

void ClientDataSet::SetFilter(const QString& text) {
    const QString old = filterText_;
    filterText_ = text;
    filterCompiled_ = false;
    invalidateView();
    // While filtering is off the text is only stored, and a mistake in it comes to light when
    // SetFiltered turns it on. When on, it is parsed before the view is rebuilt, so bad text gives
    // way to the former filter. A good one moves the cursor to the first visible row.
    if (Active() && filtered_) {
        try {
            compileFilter();
        } catch (...) {
            filterText_ = old;
            filterCompiled_ = false;
            throw;
        }
        ensureView();
        eof_ = view_.empty();
        setCurrent(view_.empty() ? -1 : 0);
    }
}

void ClientDataSet::SetFiltered(bool on) {
    if (on == filtered_) return;
    filtered_ = on;
    filterCompiled_ = false;
    invalidateView();
    if (Active()) {
        try {
            compileFilter();
        } catch (...) {
            // Text that cannot be parsed leaves filtering off, so the dataset goes on showing all
            // its rows instead of failing at each read.
            filtered_ = false;
            filterCompiled_ = false;
            throw;
        }
        ensureView();
        eof_ = view_.empty();
        setCurrent(view_.empty() ? -1 : 0);
    }
}

// ---------------------------------------------------------------------------
// Clones

void ClientDataSet::CloneCursor(ClientDataSet& source, bool keepSettings) {
    source.checkActive();
    if (&source == this) return;
    Cancel();
    // By default the clone takes the source's order but not its filter. With keepSettings its own
    // index and filter stay, and loadStore parses the filter again for the new fields.
    if (!keepSettings) {
        indexFields_ = source.indexFields_;
        indexName_ = source.indexName_;
        indexDefs_ = source.indexDefs_;
        filterText_.clear();
        filtered_ = false;
    }
    // A clone has to stop being a detail, or the next move of its master would replace the store
    // it is about to share.
    if (master_) SetDataSetField(nullptr);
    sourceFile_ = source.sourceFile_;
    // The store is shared, not copied: a row posted through either cursor shows in both, while
    // each keeps its own position.
    loadStore(source.store_);
}

// ---------------------------------------------------------------------------
// Nested detail

void ClientDataSet::SetDataSetField(ClientDataSet* master, const QString& nestedField) {
    // Leaves the former master's list first, so a dataset is never listed under two masters. A
    // null master only unlinks, and the rows in hand stay. If the new master is closed, the detail
    // waits for the syncDetails that runs when it opens.
    if (master_) {
        auto& d = master_->details_;
        d.erase(std::remove(d.begin(), d.end(), this), d.end());
    }
    master_ = master;
    masterField_ = nestedField;
    if (!master_) return;
    master_->details_.push_back(this);
    if (master_->Active()) resolveDetail();
}

std::shared_ptr<DataStore> ClientDataSet::NestedStore(const QString& field) {
    checkActive();
    const int i = FieldDefIndex(field);
    if (i < 0) throw DataSetError(dataset_errors::fieldNotFound(structurePrefix(), field));
    if (store_->defs[i].type != FieldType::Nested) return nullptr;
    // During an edit the nested rows are those of the buffer, which lets details be typed for a
    // master row not yet posted. Null means either that the field is not nested or that there is
    // no current row.
    if (state_ == State::Edit || state_ == State::Insert) return buffer_->nested[i];
    ensureView();
    return current_ ? current_->nested[i] : nullptr;
}

void ClientDataSet::resolveDetail() {
    if (!master_) return;
    if (!master_->Active()) {
        if (Active()) Close();
        return;
    }
    const int i = master_->FieldDefIndex(masterField_);
    if (i < 0) throw DataSetError(dataset_errors::fieldNotFound(master_->structurePrefix(), masterField_));
    const FieldDef& def = master_->FieldDefs()[i];
    if (def.type != FieldType::Nested)
        throw DataSetError(dataset_errors::fieldWrongType(master_->structurePrefix(), masterField_));
    // Post while still attached to the former master row's store, where the pending row belongs;
    // loadStore would drop the buffer.
    if (state_ == State::Edit || state_ == State::Insert) Post();
    std::shared_ptr<DataStore> s = master_->NestedStore(masterField_);
    // Without a master row the detail shows an empty set that belongs to nobody.
    if (!s) s = DataStore::create(def.children);
    // A detail follows its master: filter and index of its own are kept.
    loadStore(s);
}

void ClientDataSet::syncDetails() {
    // Walks a copy, since hooks run by loading a detail may link or unlink others.
    for (ClientDataSet* d : std::vector<ClientDataSet*>(details_)) {
        if (!Active()) {
            if (d->Active()) {
                // Details of a closed master are detached directly instead of through Close, so
                // AfterClose does not run for them. Their own details follow in turn.
                d->Cancel();
                d->attachStore(nullptr);
                d->state_ = State::Inactive;
                d->view_.clear();
                d->pos_ = -1;
                d->current_.reset();
                d->syncDetails();
                d->notify();
            }
            continue;
        }
        std::shared_ptr<DataStore> s = NestedStore(d->masterField_);
        // The same store means the master is still on the same row. Loading it again would send
        // the detail back to its first row each time the master is posted.
        if (d->Active() && s && d->store_ == s) continue;
        d->resolveDetail();
    }
}

// ---------------------------------------------------------------------------
// Files

void ClientDataSet::LoadFromFile(const QString& path) {
    const QByteArray bytes = readWholeFile(path);
    SetXMLData(bytes, path);
}

void ClientDataSet::SetXMLData(const QByteArray& packet, const QString& sourceName) {
    // The declared fields are checked against the dataset's name, which the
    // callers that declare them match on (they name their files themselves),
    // before the first row: a file without them is refused before its rows
    // are read, and before any row check of the caller.
    bool declaradosConferidos = false;
    const auto confereDeclarados = [this, &declaradosConferidos](const DataStore& linhas) {
        declaradosConferidos = true;
        for (const FieldDef& d : declared_) {
            const int i = linhas.fieldIndex(d.name);
            if (i < 0) throw DataSetError(dataset_errors::fieldNotFound(name_, d.name));
            if (!compatibleType(d.type, linhas.defs[i].type))
                throw DataSetError(dataset_errors::fieldWrongType(name_, d.name));
        }
    };
    std::shared_ptr<DataStore> s = data_packet::read(
        packet, sourceName.isEmpty() ? name_ : sourceName,
        [&](const DataStore& linhas, const DataRow& linha, qsizetype numero) {
            if (!declaradosConferidos) confereDeclarados(linhas);
            if (ConfereLinhaLida) ConfereLinhaLida(linhas, linha, numero);
        });
    // A packet without rows never reached the row check, so its structure is checked here.
    if (!declaradosConferidos) confereDeclarados(*s);
    // Nothing of the dataset has changed up to this point: a packet that fails to parse or lacks a
    // declared field leaves the present rows and a pending edit as they were.
    Cancel();
    // Freshly loaded rows do not count as changes, or Close would rewrite a file nobody edited.
    s->modified = false;
    sourceFile_ = sourceName;
    loadStore(s);
}

void ClientDataSet::SaveToFile(const QString& path) {
    const QString target = path.isEmpty() ? fileName_ : path;
    if (target.isEmpty()) throw DataSetError(u"%1: Nome do arquivo não informado"_s.arg(name_));
    // The bytes are complete before the file is touched, so a pending row that cannot be posted
    // stops the save with the old file intact.
    const QByteArray bytes = XMLData();
    writeAtomically(target, bytes);
    // Cleared only after the write has succeeded, so rows whose save failed still count as
    // modified and Close tries again.
    store_->modified = false;
}

QByteArray ClientDataSet::XMLData() {
    // The master's pending row goes first: once posted it is part of the store, and the nested
    // rows posted after it are written with it.
    checkBrowseMode();
    postDetails();
    return data_packet::write(*store_);
}

// A nested row typed in a detail grid and not yet posted belongs to the
// master's rows: a save of the master takes it.
void ClientDataSet::postDetails() {
    for (ClientDataSet* d : std::vector<ClientDataSet*>(details_)) {
        if (d->state_ == State::Edit || d->state_ == State::Insert) d->Post();
        // Goes down through details of details, so a pending row at any depth reaches the packet.
        d->postDetails();
    }
}

// ---------------------------------------------------------------------------
// Listeners

int ClientDataSet::AddChangeListener(std::function<void()> fn) {
    // Change and destroy listeners draw from one counter, so an id is not repeated between them.
    // Whoever registers must remove the listener before the objects its function uses are gone.
    const int id = nextListener_++;
    listeners_[id] = std::move(fn);
    return id;
}

void ClientDataSet::RemoveChangeListener(int id) { listeners_.erase(id); }

int ClientDataSet::AddDestroyListener(std::function<void()> fn) {
    const int id = nextListener_++;
    destroyListeners_[id] = std::move(fn);
    return id;
}

void ClientDataSet::RemoveDestroyListener(int id) { destroyListeners_.erase(id); }

void ClientDataSet::notify() {
    notifyListeners();
    if (!store_) return;
    // The other cursors on these rows may show them too.
    const std::vector<ClientDataSet*> peers = store_->cursors;
    for (ClientDataSet* p : peers)
        if (p != this && p->store_ == store_) p->notifyListeners();
}

// Calls nest, and they hold back only this cursor's listeners; other cursors on the same store are
// still told.
void ClientDataSet::DisableControls() { ++controlsDisabled_; }

void ClientDataSet::EnableControls() {
    // Only the call that brings the count to zero reports, and once for all changes: after two
    // Disable calls and ten changes, the first Enable takes 2 to 1 and returns, the second
    // notifies a single time. A surplus Enable is ignored.
    if (controlsDisabled_ == 0 || --controlsDisabled_ > 0) return;
    if (!changedWhileDisabled_) return;
    changedWhileDisabled_ = false;
    notifyListeners();
}

void ClientDataSet::notifyListeners() {
    if (listeners_.empty()) return;
    if (controlsDisabled_ > 0) {
        changedWhileDisabled_ = true;
        return;
    }
    // Called from a copy so that a listener may add or remove listeners while the loop runs.
    auto copy = listeners_;
    for (auto& [id, fn] : copy)
        if (fn) fn();
}
