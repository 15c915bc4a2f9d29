#pragma once

// The pension-fund table (RREO annex V): one row per line of the layout of
// LinhasAnexo5.h, with the fund's revenue, expense, reserve, cash and
// intra-budget flows of the bimester, of the year up to its end and of the
// previous year up to the same day.
//
// The fund is either an entity of its own (some TABEMPRESA.TIPO is 8: every
// amount is that entity's), or a set of budget records and accounts marked
// TIPO 'PR' inside the entities. The previous year's column comes from the
// previous exercise's database (dm->ConexaoAnt) when the window found it,
// else (fund entity only) from the typed file "ANX5_PREV_KW63.XML".
//
// Fields, in order: QUADRO, SEQ (integers), EXPORTAR (10), NOME (255),
// PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADO, ACUMULADO_ANT,
// RP_NAO_PROCESSADO, RP_NAO_PROCESSADO_ANT (floats), LINHAMA (integer).
// Amounts are in reais whatever unit the report prints in; the index after
// the build is SEQ.
//
// The ledgers are read once per build, summed by account code, and every
// line takes the sums of the codes its masks accept: the same records, with
// the same date bounds, that one statement per line and column would sum.

#include <QDate>
#include <QString>

#include "core/anexo/Progresso.h"
#include "platform/text/Erro.h"

class ClientDataSet;
namespace db {
class Conexao;
}

namespace uRREO_ANX5 {
// What one build computes.
struct Entrada {
    QDate DataInicial;                  // first day of the bimester
    QDate DataFinal;                    // last day of the bimester
    bool BaseAnterior = false;          // the previous exercise's database is reachable (ConexaoAnt)
    QString PastaDados;                 // the year's data folder, where the typed previous-year file lives
    db::Conexao* Conexao = nullptr;     // the year's database
    db::Conexao* ConexaoAnt = nullptr;  // the previous exercise's, opened when needed; read with BaseAnterior only
};
// The last input a window handed over, written by the caller only.
extern Entrada Ultima;

// The seven amounts of a line, in the order of the fields.
enum Coluna { PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADO, ACUMULADO_ANT, RP_NAO_PROCESSADO, RP_NAO_PROCESSADO_ANT };
}  // namespace uRREO_ANX5

// A line whose amounts could not be computed. The text is the one the window
// shows: "O seguinte erro ocorreu! (ID: 5)", a carriage return, "Erro: " and
// the cause.
class ErroLinhaAnexo5 : public Erro {
public:
    ErroLinhaAnexo5(int Seq, const QString& Causa);
};

class TRREO_ANX5 {
public:
    TRREO_ANX5() = delete;
    // Empties and refills CDS (defining its fields when it has none or
    // others), one progress step per line. An invalid period raises
    // ErroConversao before anything is read. A line whose ledgers cannot be
    // read raises ErroLinhaAnexo5 at once: the rows before it stay in CDS,
    // and the caller must not save it.
    static void GeraQuadro(ClientDataSet& CDS, const uRREO_ANX5::Entrada& Entrada,
                           const anexo::Progresso& BARRAPROGRESSO = {});
};
