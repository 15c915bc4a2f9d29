#pragma once

// The table of RGF annex IV, the statement of credit operations: the
// operations subject to the contracting limit and those that are not, with
// the amount of the period and the amount from January to the period's end,
// then the rows of the limits check (RCL, totals considered, Senate limits),
// which the window completes.
//
// Amounts come from the daily ledger CONDIA with its chart CONPLA, or, when
// the audit court's ledger is used, CONDIA_TCE with CONPLA_TCE; the two
// ledgers have row lists of their own. The ledger is read once, summed by
// account and month, and each row takes the accounts its masks accept.
//
// Fields, in order: ORDEM, GRUPO, LINHAMA, LINHAMS (integers), NOME (100),
// EXPORTAR (10), PERIODO, ACUMULADO, PERC (floats), SIGAPLRF_RO (30),
// TIPOGERACAO (1), EXERC_ANT (float). GRUPO 1 = operations rows; 2 and above
// = limits rows. Money in reais divided by Divisor, rounded to two
// decimals. The table ends indexed on ORDEM.

#include <QDate>
#include <QString>

#include "core/anexo/Progresso.h"

class ClientDataSet;
namespace db {
class Conexao;
}

namespace uRGF_ANX4 {

struct Entrada {
    QDate DataInicial;               // first day of the period: only its month counts
    QDate DataFinal;                 // last day of the period: only its month counts
    int Divisor = 1;                 // 1 or 1000
    QString TIPOGERACAO;             // "Q", "S" or empty, copied into every row
    QString UsaAudesp;               // "S": the audit court's ledger; "N": the suite's
    QString EntidadeCamara;          // the chamber entity chosen; empty = every entity
    bool ModoSigap = false;          // SIGAP mode: opening balances and the split row 16
    db::Conexao* Conexao = nullptr;  // the year's database
};
// The last input a window handed over (written by the caller, never read by
// the builder).
extern Entrada Ultima;

}  // namespace uRGF_ANX4

class TRGF_ANX4 {
public:
    TRGF_ANX4() = delete;
    // Fills CDS (rebuilt from nothing) from Entrada.Conexao, one step per
    // row or formula entry and one at the end. With the suite's
    // ledger the table has 32 rows (33 in SIGAP mode, two with ORDEM 16);
    // with the audit court's, 31. A UsaAudesp other than "N" or "S" gives an
    // empty table. Database errors propagate; an entity code that is not a
    // number raises ErroConversao.
    static void GeraQuadro(ClientDataSet& CDS, const uRGF_ANX4::Entrada& Entrada,
                           const anexo::Progresso& BARRAPROGRESSO = {});
};
