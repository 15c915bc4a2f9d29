#pragma once
// The asset-sale table (RREO annex XIV): the revenue from the sale of
// movable and immovable assets and the payments made from the accounts that
// hold the proceeds (bank accounts of type "AA"), fourteen rows in a fixed
// order, from the year's ledgers on the connection dm->sqlClasse points at.
//
// The annex XIV window builds it for the whole year; the simplified summary
// for January to the end of its bimester:
//   uRREO_ANX14_REC_DES::Entrada e{inicio, fim, Divisor()};
//   TRREO_ANX14_REC_DES::GeraQuadro(cds, e, progresso);
//
// Fields, in order: GRUPO, ORDEM, LINHAMA (integers), NATU (2), CODIGO (25),
// NOME (80), EXPORTAR (10); PREV_INICIAL, ALTERACAO, PREV_ATUAL, ACUMULADA,
// SALDO (floats, in the report unit, two decimals). Revenue rows hold the
// forecast, its changes up to the end date and the receipts up to the end
// date; application rows hold the period's payments in PREV_INICIAL,
// PREV_ATUAL and ACUMULADA, and SALDO = PREV_ATUAL − ACUMULADA (so 0). Rows
// 5 and 6 carry their block totals and row 14 (the balance) holds ACUMULADA
// of row 1 less ACUMULADA of row 6 in ACUMULADA and SALDO. Index after the
// build: "NATU;GRUPO;ORDEM".
#include <QDate>
#include <QStringList>

#include "core/anexo/Progresso.h"

class ClientDataSet;
namespace db {
class Conexao;
}

namespace uRREO_ANX14_REC_DES {
struct Entrada {
    QDate DataInicial;               // first day of the payments counted
    QDate DataFinal;                 // last day of everything counted
    int Divisor = 1;                 // 1 or 1000
    db::Conexao* Conexao = nullptr;  // the year's database
};
// The last input a window handed over: written by the caller, never read by
// the builder.
extern Entrada Ultima;

// The five amount columns, in the table's order.
const QStringList& ColunasValor();
}  // namespace uRREO_ANX14_REC_DES

class TRREO_ANX14_REC_DES {
public:
    TRREO_ANX14_REC_DES() = delete;
    // Empties and refills CDS (fourteen rows), one progress step per row and
    // per formula. An invalid period raises ErroConversao before anything is
    // read; database errors propagate.
    static void GeraQuadro(ClientDataSet& CDS, const uRREO_ANX14_REC_DES::Entrada& Entrada,
                           const anexo::Progresso& BARRAPROGRESSO = {});
};
