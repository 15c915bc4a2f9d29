#pragma once

// A client dataset as the data of a report: its visible rows (filter and
// index applied), its cursor, its fields by name.

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ReportPipeline.h"

class PipelineDataSet : public rpt::Pipeline {
public:
    PipelineDataSet(const QString& nome, ClientDataSet& cds) : rpt::Pipeline(nome), cds_(&cds) {}

    int rowCount() const override { return cds_->Active() ? cds_->RecordCount() : 0; }
    void gotoRow(int row) override {
        if (row >= 0 && row < rowCount()) cds_->SetRecNo(row + 1);
    }
    int currentRow() const override { return cds_->Active() ? cds_->RecNo() - 1 : 0; }
    bool hasField(const QString& field) const override { return cds_->FindField(field).IsValid(); }
    QVariant value(const QString& field) const override {
        if (!cds_->Active() || cds_->IsEmpty()) return QVariant();
        const Field f = cds_->FindField(field);
        return f.IsValid() && !f.IsNull() ? f.Value() : QVariant();
    }
    // The grid showing the dataset is told once, when the report is done.
    void beginWalk() override { cds_->DisableControls(); }
    void endWalk() override { cds_->EnableControls(); }

private:
    ClientDataSet* cds_;
};
