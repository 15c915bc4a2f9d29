#pragma once
// RREO annex VI, "DEMONSTRATIVO DO RESULTADO NOMINAL": the net fiscal debt at
// 31 December of the previous year, at the end of the previous bimester and at
// the end of the bimester, and its change (the nominal result), for the entity
// without its pension scheme (GRUPO 1, 2) and for the pension scheme (GRUPO 3),
// from the suite's ledger (CONDIA/CONPLA) or, when UsaAudesp is "S", from the
// audit-court ledger (CONDIA_TCE/CONPLA_TCE). Everything it reads comes in its
// input: the database, the ledger choice, the SIGAP mode and the client's
// state.
//
// Fields, in this order: SEQ, LINHAMA, GRUPO (integers); TIPO (2), NOME (80),
// EXPORTAR (10); EXER_ANT, BIM_ANT, BIM_ATUAL (floats, report unit, two
// decimals); BIMESTRE (1); UNIDADE, LINHARN (integers); SIGAPLRF_RO (30).
#include <QDate>
#include <QString>

#include "core/anexo/Progresso.h"

class ClientDataSet;
namespace db {
class Conexao;
}

namespace uRREO_ANX6 {
// What one build computes.
struct Entrada {
    QDate DataInicial;
    QDate DataFinal;
    int Divisor = 1;  // 1 or 1000
    QString MEXER;    // the exercise year, "2012"
    // The pension scheme's resource link: VINGRUPO followed by VINCODIGO,
    // with "%" when shorter than 6 characters; empty when none was typed.
    // Only digits (and that final "%") are accepted; it reaches the SQL as a
    // parameter.
    QString VinculoPrevidencia;
    int BIM = 1;                     // the bimester, 1 to 6, copied into the rows
    int UNID = 1;                    // the unit (1 or 1000), copied into the rows
    QString UsaAudesp;               // "S": the audit court's ledger; otherwise the suite's
    bool ModoSigap = false;          // SIGAP mode: the two rows 9000 and 9001 too
    QString EST;                     // the client's state (CADCLI.EST); "RO" reads the recognized liabilities by year
    db::Conexao* Conexao = nullptr;  // the year's database
};
// The last input a window handed over, kept between prints as the unit's
// variables are: written by the caller, never read by the builder.
extern Entrada Ultima;

// The link text from the window's two edits ("01", "" -> "01%"; "001",
// "006" -> "001006"; both empty -> "").
QString MontaVinculoPrevidencia(const QString& vinGrupo, const QString& vinCodigo);
// Whether a link text may be used: empty, or 1 to 6 digits with "%" after
// fewer than 6.
bool VinculoValido(const QString& vinculo);
}  // namespace uRREO_ANX6

class TRREO_ANX6 {
public:
    TRREO_ANX6() = delete;
    // Fills CDS (rebuilt from nothing) from Entrada.Conexao, one step per
    // row and one at the end, and saves it as "RREO_ANX6.XML" in the data
    // folder. Database errors propagate; an invalid period raises
    // ErroConversao; an invalid link, a Rondônia exercise that is not a year
    // or no database raise anexo::ErroEntrada.
    static void GeraQuadro(ClientDataSet& CDS, const uRREO_ANX6::Entrada& Entrada,
                           const anexo::Progresso& BARRAPROGRESSO = {});
};
