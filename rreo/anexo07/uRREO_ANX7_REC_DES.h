#pragma once
// The primary-result table (RREO annex VII): the primary revenues, the
// primary expenses, the primary result and the fiscal target row of one
// bimester, fifty rows in a fixed order, from the year's ledgers on the
// connection the window pointed dm->sqlClasse at (the current year, or the
// previous one for the prior-year column).
//
// The window builds the input from its period and options and calls
//   uRREO_ANX7_REC_DES::Entrada e{inicio, fim, Divisor(), bimestre, ckms};
//   TRREO_ANX7_REC_DES::GeraQuadro(cds, e, progresso);
//
// Fields of the table, in order: GRUPO (integer), ORDEM (float: "16,1" is a
// row), LINHAMA (integer), NATU (2), CODIGO (25), TITULO (80), EXPORTAR (10);
// PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADA, ACUM_ANTER,
// RP_NAO_PROCESSADO, RP_NAO_PROCESSADO_ANTER (floats, in the report unit,
// two decimals); LINHARN, UNIDADE, BIMESTRE (integers). The builder leaves
// ACUM_ANTER and RP_NAO_PROCESSADO_ANTER at 0 (the window fills them); rows
// 63 and 65 hold only PREV_ATUAL and row 90 only ACUMULADA, the other cells
// of those rows null. Index after the build: "NATU;GRUPO;ORDEM".
#include <QDate>
#include <QString>
#include <QStringList>

#include "core/anexo/Progresso.h"

class ClientDataSet;
namespace db {
class Conexao;
}

namespace uRREO_ANX7_REC_DES {
// What one build computes.
struct Entrada {
    QDate DataInicial;               // first day of the bimester
    QDate DataFinal;                 // last day of the bimester
    int Divisor = 1;                 // 1 or 1000
    int BIMESTRE = 1;                // 1..6, copied into every row
    bool ModoMS = false;             // the window's TCE-MS option: rows 70 and 80 keep their payables columns
    db::Conexao* Conexao = nullptr;  // the database of that year
};
// The last input a window handed over, kept between prints as the unit's
// variables are: written by the caller, never read by the builder.
extern Entrada Ultima;

// The seven amount columns, in the table's order.
const QStringList& ColunasValor();

// The builders' formula rule on this table: the terms are ORDEM values
// ("16,1" or "16.1" allowed), each summing the seven amount columns over the
// rows with that ORDEM (null as 0, the target rows left out); "/" by a term
// whose PREV_INICIAL is 0 zeroes every total, a zero elsewhere zeroes that
// column. The totals go into the target row rounded to `Casas` decimals
// (two, or the decimals an amount in the report unit keeps,
// anexo::CasasNaUnidade, so that a total in R$ 1000 rounds only when
// printed). For
// targets 70 and 80 with `DobraRestos` the payables columns are folded into
// ACUMULADA and ACUM_ANTER (when `SomaRestos`) and shown as 0. Returns false
// when the target row is absent (nothing written). A term that is not a
// number raises ErroConversao.
bool SomaFormula(ClientDataSet& CDS, double Alvo, const QString& Formula, bool DobraRestos, bool SomaRestos,
                 int Casas = 2);
}  // namespace uRREO_ANX7_REC_DES

class TRREO_ANX7_REC_DES {
public:
    TRREO_ANX7_REC_DES() = delete;
    // Empties and refills CDS, then saves the table's structure without rows
    // as "RREO_ANX7_REC_DES.XML" in the data folder; one progress step per
    // row and per formula. An invalid period raises ErroConversao before
    // anything is read; database errors propagate, the table then left
    // partly filled.
    static void GeraQuadro(ClientDataSet& CDS, const uRREO_ANX7_REC_DES::Entrada& Entrada,
                           const anexo::Progresso& BARRAPROGRESSO = {});
};
