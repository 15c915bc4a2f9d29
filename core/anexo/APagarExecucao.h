#pragma once
// The payables of the commitments (CALCULA_APAGAR) computed once per run.
//
// One print of an annex, one run of an export screen or of annex XVIII's
// summary reads the payables of the same date many times, and each read of
// the procedure walks every commitment, liquidation and payment of the year.
// While a run is open on a connection (`ExecucaoAPagar`), the first statement
// that needs the payables of a date fills a global temporary table with the
// procedure's rows of that date; every later statement of the run reads
// those rows. The table's rows belong to the attachment (ON COMMIT PRESERVE
// ROWS), so workstations never see each other's rows, and the run empties it
// when it ends: nothing is kept from one run to the next.
//
// Outside a run, and whenever the table cannot be used (the client's user may
// not create it or may not write it, or the statement runs inside an
// explicit transaction that may still be rolled back), `FonteAPagar` gives
// the procedure's call as the statement was written. The rows are the same
// either way.
#include <QDate>
#include <QString>

namespace db {
class Conexao;
}

namespace anexo {

// The global temporary table that holds the payables of a run.
inline constexpr const char* kTabelaAPagar = "LC101_APAGAR_EXECUCAO";

// A run on one connection. Runs nest: the payables are kept until the
// outermost run on the connection ends, then emptied.
class ExecucaoAPagar {
public:
    explicit ExecucaoAPagar(db::Conexao& conexao);
    ~ExecucaoAPagar();
    ExecucaoAPagar(const ExecucaoAPagar&) = delete;
    ExecucaoAPagar& operator=(const ExecucaoAPagar&) = delete;

private:
    db::Conexao& conexao_;
};

// The FROM source of the payables at `data`, bound by the caller as the one
// "?" the text holds: "CALCULA_APAGAR(?)" outside a run, the run's rows of
// that date inside one. The caller adds the alias.
QString FonteAPagar(db::Conexao& conexao, const QDate& data);

// The same for a date the statement computes itself, `expressaoData` a SQL
// expression with no parameter (such as "'31.12.'||(SELECT MEXER FROM
// CADCLI)"): "CALCULA_APAGAR(<expressaoData>)" outside a run.
QString FonteAPagar(db::Conexao& conexao, const QString& expressaoData);

// How often this process filled the table, and the time it took (the
// procedure's work in a run). For tests and benchmarks.
struct ContagemAPagar {
    int preenchimentos = 0;
    qint64 nanossegundos = 0;
};
ContagemAPagar ContagemAPagarDoProcesso();

// Off: every run reads the procedure, as if the table could not be used
// (benchmarks compare both ways). On by default.
void ReaproveitaAPagar(bool sim);

// True while a run is open on `conexao` and its payables come from the table
// (false after a fallback to the procedure). For tests and benchmarks.
bool APagarReaproveitado(db::Conexao& conexao);

}  // namespace anexo
