#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace rpt {

// What a report needs of its data: a number of rows, a cursor, and field
// values by name. Client datasets (filtered views and clones included), the
// shared entity and signature data and plain in-memory rows all reach the
// report through this one interface.
class Pipeline {
public:
    explicit Pipeline(QString name = {}) : name_(std::move(name)) {}
    virtual ~Pipeline() = default;

    virtual int rowCount() const = 0;
    // Moves the cursor to a row, 0-based. Out of range rows are ignored.
    virtual void gotoRow(int row) = 0;
    virtual int currentRow() const = 0;
    virtual bool hasField(const QString& field) const = 0;
    // Null (an invalid QVariant) when the value is null or there is no row.
    virtual QVariant value(const QString& field) const = 0;
    // Around a report's walk over the rows (the calls nest): data shown
    // elsewhere while it is printed (a grid) may keep its views still until
    // the walk ends instead of following every move.
    virtual void beginWalk() {}
    virtual void endWalk() {}

private:
    QString name_;
};

// Rows held in memory, fields matched without regard to case. Serves tests,
// the one-row entity and signature pipelines and small side tables.
class RowsPipeline : public Pipeline {
public:
    explicit RowsPipeline(QString name = {}, QStringList fields = {});

    void setFields(const QStringList& fields) { fields_ = fields; }
    void clear() {
        rows_.clear();
        current_ = 0;
    }
    // Appends a row, in the order of fields(); missing fields are null.
    void append(const QVariantList& values);

    int rowCount() const override { return rows_.size(); }
    void gotoRow(int row) override;
    int currentRow() const override { return current_; }
    bool hasField(const QString& field) const override;
    QVariant value(const QString& field) const override;

private:
    int indexOf(const QString& field) const;
    QStringList fields_;
    QList<QVariantList> rows_;
    int current_ = 0;
};

}  // namespace rpt
