#pragma once
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/dataset/FieldDef.h"

// The row store behind one or more cursors (a dataset and its clones share it).
// Not for direct use: go through ClientDataSet.
struct DataStore;
class ClientDataSet;

struct DataRow {
    // One value per field, in field order. An invalid QVariant is null.
    // String/Memo: QString; Integer: qint64; Float/Currency: double; Date: QDate;
    // Time: QTime; DateTime: QDateTime; Boolean: bool; Blob: QByteArray.
    std::vector<QVariant> values;
    // For Nested fields, the nested rows of this row (same index as values);
    // empty pointers for the other fields.
    std::vector<std::shared_ptr<DataStore>> nested;
};

struct DataStore : std::enable_shared_from_this<DataStore> {
    QList<FieldDef> defs;
    // Insertion order: this is the file order written by a save.
    std::vector<std::shared_ptr<DataRow>> rows;
    // Bumped on every change of rows or values; cursors rebuild their views
    // lazily when it moves.
    quint64 version = 0;
    // Changed since the last load or save (a bound file is written on close
    // only then, or when the file is missing).
    bool modified = false;
    // Set on nested stores: the store of the master rows, marked modified too.
    std::weak_ptr<DataStore> parent;
    // The cursors open on these rows (a dataset, its clones, the details
    // showing the same nested rows); kept by ClientDataSet.
    std::vector<ClientDataSet*> cursors;

    void touch() {
        ++version;
        modified = true;
        for (auto p = parent.lock(); p; p = p->parent.lock()) {
            p->modified = true;
            ++p->version;
        }
    }

    // A fresh row with null values and empty nested stores.
    std::shared_ptr<DataRow> newRow() const;
    int fieldIndex(const QString& name) const;  // case-insensitive, -1 when absent
    static std::shared_ptr<DataStore> create(const QList<FieldDef>& defs,
                                             const std::shared_ptr<DataStore>& parent = nullptr);
};
