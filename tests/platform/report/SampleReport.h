#pragma once
// A report shaped like an annex: two section sub-reports (portrait, then
// landscape), groups with totals, a TCE-PI style region switched off in
// BeforePrint, page numbers "Página n de m", and a signature block from a
// one-row pipeline.
#include <QString>
#include <QStringList>

#include <memory>
#include <ostream>

#include "platform/report/ReportModel.h"

struct SampleReport {
    rpt::RowsPipeline rec{"ppDBPipRec", {"GRUPO", "NOME", "VALOR"}};
    rpt::RowsPipeline des{"ppDBPipDes", {"GRUPO", "NOME", "VALOR"}};
    rpt::RowsPipeline param{"ppDBPARAM", {"NOME1", "CARGO1", "NOME2", "CARGO2"}};
    std::unique_ptr<rpt::Report> report;
    int beforePrintRuns = 0;

    SampleReport(int recRows, int desRows);
};

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{';
    for (const QString& s : l) *os << '"' << s.toStdString() << "\" ";
    *os << '}';
}
