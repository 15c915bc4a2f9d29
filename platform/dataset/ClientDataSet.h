#pragma once
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/dataset/DataPacket.h"
#include "platform/dataset/DataSetErrors.h"
#include "platform/dataset/DataStore.h"
#include "platform/dataset/FieldDef.h"

class ClientDataSet;
class FilterExpression;

// A handle on one field of a dataset's current row (or of the row being
// edited). Cheap to copy; valid as long as the dataset's field list does not
// change. Reading a null gives 0 / "" / invalid date / false; IsNull tells
// null apart.
//
// Text form (AsString of a non-text field), locale independent:
//   numbers: general form, up to 15 significant digits, decimal comma, no
//            thousands separator, exponent form below 0.00001 or from 15
//            digits before the point ("1234,5", "1E-6");
//   integer: digits; date: "dd/mm/yyyy"; date-time: "dd/mm/yyyy hh:nn:ss"
//            (date only at midnight); boolean: "True"/"False"; null: "".
// Setting text on a number field reads "," (or "." when there is no ",") as the
// decimal separator; empty text stores null in every field type.
class Field {
public:
    Field() = default;
    Field(ClientDataSet* ds, int index) : ds_(ds), index_(index) {}
    // A read-only handle on a given row rather than the current one (the
    // grid's rows, ModeloGradeDataSet); its setters raise an error.
    Field(ClientDataSet* ds, int index, const DataRow* row) : ds_(ds), index_(index), row_(row) {}

    bool IsValid() const { return ds_ != nullptr && index_ >= 0; }
    QString FieldName() const;
    FieldType DataType() const;
    const FieldDef& Def() const;

    bool IsNull() const;
    // The stored value (see DataRow for the types); invalid when null.
    QVariant Value() const;
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    QDate AsDate() const;
    QDateTime AsDateTime() const;
    bool AsBoolean() const;
    // The grid's text: the dataset's get-text hook for this field when set,
    // otherwise AsString.
    QString DisplayText() const;

    // Setters need the dataset in edit or insert state ("Dataset not in edit or
    // insert mode" otherwise). A String value is cut to the field's width; a
    // Currency value is rounded to four decimals (half to even).
    void SetValue(const QVariant& v);
    void SetAsString(const QString& s);
    void SetAsInteger(qint64 v) { SetValue(QVariant::fromValue(v)); }
    void SetAsFloat(double v) { SetValue(QVariant(v)); }
    void SetAsCurrency(double v) { SetValue(QVariant(v)); }
    void SetAsDate(const QDate& d) { SetValue(QVariant(d)); }
    void SetAsBoolean(bool b) { SetValue(QVariant(b)); }
    void Clear() { SetValue(QVariant()); }

private:
    const QVariant& raw() const;

    ClientDataSet* ds_ = nullptr;
    int index_ = -1;
    const DataRow* row_ = nullptr;
};

// In-memory table with the behaviour the annex windows, builders and exports
// expect of the original platform's client dataset.
//
// Life cycle
//   Define fields (AddFieldDef / FieldDefs) on a closed dataset and call
//   CreateDataSet, or LoadFromFile, or bind a file (SetFileName) and Open.
//   Close drops the rows (a bound file is written first when there are unsaved
//   changes or the file is missing); the field definitions stay.
//
// Cursor
//   First/Next/Prior/Last/Eof/RecNo over the visible rows: those that pass
//   the filter, in the current index order (file order when there is none).
//   Moving the cursor posts a pending edit.
//
// Editing
//   Append/Edit, set fields, Post or Cancel; Delete; EmptyDataSet.
//   Edit on an empty dataset appends. Errors carry the platform's texts (see
//   DataSetErrors.h). A post or delete keeps the visible rows in order in
//   place (a binary search for the row's place) instead of filtering and
//   sorting them all again, so a builder posting every row of a large file
//   stays O(n log n).
//
// Indexes
//   SetIndexFieldNames("GRUPO;ORDEM") or AddIndex("INDICE", "SEQ") +
//   SetIndexName("INDICE"). All ascending, non-unique; equal keys keep file
//   order. Text keys sort by pt-BR collation; nulls sort first.
//
// Search
//   Locate("GRUPO;ORDEM", {1, 30}) and FindKey({7}) look only at visible rows,
//   stop at the first match in index order, and leave the cursor where it was
//   when nothing matches. A value is converted to its field's type ("07" finds
//   7 on an integer field).
//
// Filter
//   SetFilter(text) + SetFiltered(true). Grammar: comparisons (= <> < > <= >=)
//   of fields, quoted strings, numbers ("16,1" or "16.1") and TRUE/FALSE, joined
//   by AND/OR in any case, with brackets. A string literal ending in "*" is a
//   prefix test (= and <> only). Null rule: a null text equals '' ; any other
//   comparison involving a null is false. An unknown field raises
//   "<name>: Field 'X' not found"; a malformed text raises a DataSetError. The
//   text is checked when filtering is on and the dataset is open.
//
// Clones
//   CloneCursor(source) gives this dataset a second cursor on the source's
//   rows: edits, appends and deletes through either are seen by both; each has
//   its own filter, index and position (the clone starts with the source's
//   index). Closing or reloading the source gives the source new rows and
//   leaves the clone on the old ones.
//
// Nested fields
//   A Nested field holds rows of its own per master row. A detail dataset
//   attached with SetDataSetField(master, "contas") shows and edits the nested
//   rows of the master's current row and follows the master's moves. Saving
//   the master writes the nested rows inside each master row.
//
// Files
//   A field missing from rows read from a file, asked for by name (a field,
//   an index, a locate, a filter), is reported with the file's path in place
//   of the dataset's name: "/dados/RREO_ANX06_METAS.XML: Field 'VALOR' not
//   found". The declared-field check of a load keeps the dataset's name.
//   LoadFromFile / SaveToFile read and write the XML data-packet form
//   (DATAPACKET/METADATA/FIELDS/ROWDATA). A save writes every row in file
//   order, whatever the filter, atomically (temporary file, then rename). File
//   names are matched without regard to letter case when the file exists.
class ClientDataSet {
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit ClientDataSet(const QString& name = QString());
    // A bound dataset destroyed while open writes its file as Close would
    // (without running hooks).
    ~ClientDataSet();
    ClientDataSet(const ClientDataSet&) = delete;
    ClientDataSet& operator=(const ClientDataSet&) = delete;

    // Component name, used as the prefix of some error texts ("cdsX: Field ...").
    QString Name() const { return name_; }
    // Free integer for the caller (1 while the file fillers run, 99 as an
    // insertion permit...).
    int Tag() const { return tag_; }
    void SetTag(int t) { tag_ = t; }

    // ---- Field definitions -------------------------------------------------
    // The definitions of the next CreateDataSet, or of the rows now open.
    // Changing them on an open dataset raises an error.
    const QList<FieldDef>& FieldDefs() const;
    bool HasFieldDefs() const { return !FieldDefs().isEmpty(); }
    void ClearFieldDefs();
    void AddFieldDef(const FieldDef& def);
    void AddFieldDef(const QString& name, FieldType type, int size = 0, bool required = false) {
        AddFieldDef(FieldDef(name, type, size, required));
    }
    void SetFieldDefs(const QList<FieldDef>& defs);
    // Index of a definition by name (trimmed, any case), -1 when absent.
    int FieldDefIndex(const QString& name) const;
    // Creates an empty row store from the definitions and opens the dataset.
    void CreateDataSet();

    // Declared (persistent) fields: every load checks that each is present with
    // a compatible type ("Field 'X' not found" / "is not of the expected
    // type"). Extra fields in a file are accepted.
    void DeclareFields(const QList<FieldDef>& defs) { declared_ = defs; }

    // ---- Open / close ------------------------------------------------------
    // Open: loads the bound file when there is one and it exists; otherwise
    // creates an empty store from the definitions; with neither raises
    // "Missing data provider or data packet".
    void Open();
    void Close();
    bool Active() const { return state_ != State::Inactive; }
    State GetState() const { return state_; }
    // There are unsaved changes since the last load or save.
    bool Modified() const;

    // ---- Navigation over the visible rows -----------------------------------
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const;
    int RecordCount() const;  // visible rows
    bool IsEmpty() const { return RecordCount() == 0; }
    // 1-based position of the current row among the visible rows, 0 when none.
    int RecNo() const;
    void SetRecNo(int recNo);

    // ---- Editing ------------------------------------------------------------
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Removes every row of the store (also those hidden by the filter and those
    // seen by clones sharing the store).
    void EmptyDataSet();

    // ---- Fields -------------------------------------------------------------
    int FieldCount() const;
    QStringList FieldNames() const;
    // Case-insensitive. Raises "<name>: Field 'X' not found".
    Field FieldByName(const QString& name);
    // Invalid Field when absent.
    Field FindField(const QString& name);
    Field Fields(int index);
    // Values of the current row, in field order (nulls as invalid QVariants).
    std::vector<QVariant> CurrentValues() const;

    // ---- Indexes ------------------------------------------------------------
    void SetIndexFieldNames(const QString& fields);
    QString IndexFieldNames() const { return indexFields_; }
    // Named index definitions (non-unique, ascending).
    void AddIndex(const QString& name, const QString& fields);
    void ClearIndexDefs();
    void SetIndexName(const QString& name);

    // ---- Search -------------------------------------------------------------
    bool Locate(const QString& keyFields, const QVariantList& values);
    bool Locate(const QString& keyField, const QVariant& value) { return Locate(keyField, QVariantList{value}); }
    // Exact search on the fields of the current index.
    bool FindKey(const QVariantList& values);

    // ---- Filter -------------------------------------------------------------
    void SetFilter(const QString& text);
    QString Filter() const { return filterText_; }
    void SetFiltered(bool on);
    bool Filtered() const { return filtered_; }

    // ---- Clones -------------------------------------------------------------
    // Closes this dataset and makes it a cursor on the rows of source (which
    // must be open). With keepSettings false the clone takes the source's index
    // and no filter; with true it keeps its own filter and index.
    void CloneCursor(ClientDataSet& source, bool keepSettings = false);

    // ---- Nested detail ------------------------------------------------------
    // Makes this dataset show the rows of master's nested field of the master's
    // current row. Pass nullptr to detach.
    void SetDataSetField(ClientDataSet* master, const QString& nestedField = QString());
    // The nested rows of a field of the current row, for callers that walk them
    // without a detail dataset. Null when the field is not nested or no row.
    std::shared_ptr<DataStore> NestedStore(const QString& field);

    // ---- Files --------------------------------------------------------------
    void SetFileName(const QString& path) { fileName_ = path; }
    QString FileName() const { return fileName_; }
    // Replaces definitions and rows with the packet in path and opens. Raises a
    // DataSetError naming the file when it is missing, truncated, malformed or
    // wrongly typed; the dataset is then left as it was.
    void LoadFromFile(const QString& path);
    // Writes every row of the store (all filters ignored) atomically; with no
    // path, the bound file name. Posts a pending edit first, also those of the
    // detail datasets showing nested rows. A file that cannot be written (a
    // full disk, no permission) raises arquivos::ErroGravacao, never a
    // DataSetError, and stays as it was.
    void SaveToFile(const QString& path = QString());
    // The same packet in memory.
    QByteArray XMLData();
    void SetXMLData(const QByteArray& packet, const QString& sourceName = QString());

    // ---- Hooks ----------------------------------------------------------------
    // Each may throw to stop the operation (BeforeInsert and BeforePost stop the
    // insert or post that way).
    std::function<void(ClientDataSet&)> AfterOpen;
    std::function<void(ClientDataSet&)> AfterClose;
    std::function<void(ClientDataSet&)> BeforeInsert;
    std::function<void(ClientDataSet&)> BeforePost;
    std::function<void(ClientDataSet&)> AfterPost;
    std::function<void(ClientDataSet&)> BeforeDelete;
    std::function<void(ClientDataSet&)> AfterScroll;
    // Sees every row of a load (LoadFromFile, SetXMLData) as it is read,
    // before it is stored; throwing refuses the file at that row, the rest
    // unread and the dataset as it was (data_packet::ConfereLinha).
    data_packet::ConfereLinha ConfereLinhaLida;
    // Runs before every post with the row in edit state, to fill internalCalc
    // fields.
    std::function<void(ClientDataSet&)> OnCalcFields;
    // Display text of a field (the grid's get-text); see Field::DisplayText.
    void SetOnGetText(const QString& field, std::function<QString(const Field&)> fn);

    // Change notification for views (grid models): called after any change of
    // rows, values, filter, index, state or position of this cursor.
    // Cursors sharing the same rows (clones, details of the same nested
    // rows) call their listeners too, so that a view over one cursor sees the
    // edits made through another.
    int AddChangeListener(std::function<void()> fn);
    void RemoveChangeListener(int id);
    // Called when this dataset is destroyed, so that a view holding it can let
    // go before using a dangling dataset.
    int AddDestroyListener(std::function<void()> fn);
    void RemoveDestroyListener(int id);
    // While controls are disabled (the calls nest) this cursor's change
    // listeners are not called; the EnableControls that ends the last
    // DisableControls calls them once when anything changed meanwhile. A
    // walk over every row (a report) moves the cursor without a view
    // re-reading the rows at each move.
    void DisableControls();
    void EnableControls();

    // ---- Internals used by Field and the grid model ---------------------------
    const QVariant& valueAt(int field) const;
    void setValueAt(int field, const QVariant& v);
    const std::shared_ptr<DataStore>& store() const { return store_; }
    // Visible rows in order (rebuilt when needed).
    const std::vector<std::shared_ptr<DataRow>>& visibleRows() const;
    QString displayTextOf(const Field& f) const;

private:
    friend class Field;
    void checkActive() const;
    void checkBrowseMode();  // posts a pending edit
    void ensureView() const;
    void invalidateView();
    std::vector<std::pair<int, FieldType>> sortKeys() const;
    static int compareKeys(const std::vector<std::pair<int, FieldType>>& keys, const DataRow& a, const DataRow& b);
    void placePosted(const std::shared_ptr<DataRow>& row, int wasAt, quint64 versionBefore,
                     const std::vector<QVariant>* oldValues) const;
    void compileFilter() const;
    QStringList currentIndexFields() const;
    void setCurrent(int pos);
    void notify();
    void notifyListeners();
    // Replaces the row store of this cursor, keeping the store's list of
    // cursors up to date.
    void attachStore(std::shared_ptr<DataStore> s);
    void syncDetails();
    void postDetails();
    void loadStore(std::shared_ptr<DataStore> s);
    QVariant convertForField(int field, const QVariant& v) const;
    void resolveDetail();
    // What a missing or mistyped field error names: the file the rows were
    // read from (so that the structure message tells the user which file to
    // fix), else the dataset's name.
    QString structurePrefix() const;

    QString name_;
    int tag_ = 0;
    QList<FieldDef> defs_;
    QList<FieldDef> declared_;
    std::shared_ptr<DataStore> store_;
    State state_ = State::Inactive;

    // Cursor.
    mutable std::vector<std::shared_ptr<DataRow>> view_;
    mutable quint64 viewVersion_ = ~0ull;
    mutable bool viewDirty_ = true;
    mutable int pos_ = -1;
    mutable std::shared_ptr<DataRow> current_;
    bool eof_ = true;

    // Edit buffer and the row it will replace (Edit; null when appending).
    std::shared_ptr<DataRow> buffer_;
    std::shared_ptr<DataRow> editTarget_;

    QString indexFields_;
    QString indexName_;
    std::map<QString, QString> indexDefs_;  // upper-case name -> fields

    QString filterText_;
    bool filtered_ = false;
    mutable std::shared_ptr<FilterExpression> filter_;
    mutable bool filterCompiled_ = false;

    QString fileName_;
    QString sourceFile_;  // the file of the rows now open (LoadFromFile), or empty

    ClientDataSet* master_ = nullptr;
    QString masterField_;
    std::vector<ClientDataSet*> details_;

    QHash<QString, std::function<QString(const Field&)>> getText_;
    std::map<int, std::function<void()>> listeners_;
    std::map<int, std::function<void()>> destroyListeners_;
    int nextListener_ = 1;
    int controlsDisabled_ = 0;
    bool changedWhileDisabled_ = false;
};

// Text of a number in the general form described above ("1234,5", "1E-6").
QString FloatToPlainText(double v);
// Reads a number written with a decimal comma (or a point when there is no
// comma); raises ConvertError with "'x' is not a valid floating point value".
double PlainTextToFloat(const QString& text);
