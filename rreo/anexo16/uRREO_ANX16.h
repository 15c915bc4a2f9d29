#pragma once
// The health table (RREO annex XVI): tax revenue and constitutional
// transfers, the health expense by nature, the entity's own health expense,
// the control of the health payables of earlier years and the health expense
// by subfunction, for a period that always begins on 1 January. Read from
// the year's database on the connection of dm->sqlClasse.
//
// The window builds the input from its period and options and calls
//   uRREO_ANX16::Entrada e{inicio, fim, Divisor(), bimestre, ...};
//   TRREO_ANX16::GeraQuadro(cdsAnx16, e, progresso);
//
// Fields of the table, in order: GRUPO (integer), ORDEM (integer), LINHAMA
// (integer), NATU (2), CODIGO (25), NOME (80), EXPORTAR (10); PREV_INICIAL,
// PREV_ATUAL, PERIODO, ACUMULADA, NPROCESSADO, PERC, ALTERACAO (floats, the
// amounts in the report unit, two decimals); BIM (2), UNIDADE (integer),
// LINHARN (integer), SIGAPLRF_RO (40). Index after the build: "ORDEM".
//
// NATU: "C" revenue, "D" health expense and the payables control, "P" own
// health expense, "B" expense by subfunction. The SIGAP rows (ORDEM 0 and
// 9980 upwards) exist only with ModoSigap.
#include <QDate>
#include <QString>
#include <QStringList>

#include "core/anexo/Progresso.h"

class ClientDataSet;
namespace db {
class Conexao;
}

namespace uRREO_ANX16 {

struct Entrada {
    QDate PeriodoInicial;  // always 1 January of the exercise
    QDate PeriodoFinal;    // the period's last day; December marks the year's last period
    int Divisor = 1;       // 1 or 1000
    QString BIM;           // the period digit, copied into every row
    // The SUS link whose health liquidations row 28 deducts (expense mode);
    // both empty in the revenue mode. Digits only (the window's edits).
    QString VinGrupoSUS, VinCodigoSUS;
    bool FiltroIntra = true;         // leave intra-budget expense (modality "91") out
    bool ModoSigap = false;          // add the SIGAP rows
    db::Conexao* Conexao = nullptr;  // the year's database
};
// The last input a window handed over: written by the caller, never read by
// the builder.
extern Entrada Ultima;

// The six amount columns, in the table's order of the formulas.
const QStringList& ColunasValor();

// Subfunction rows begin at 37 and stop at 48; later subfunctions are added
// into "Outras Subfunções(inclui contr. Patronal)", the row after the last
// one, so that the total row 50 ("SOMA(36:49)") sums every subfunction.
inline constexpr int kPrimeiraSubfuncao = 37;
inline constexpr int kMaximoSubfuncoes = 12;

// (ACUMULADA + NPROCESSADO) / Base x 100, rounded to two decimals, when
// ACUMULADA and Base are both non-zero; otherwise 0. The one percentage of
// the table: data rows against PREV_ATUAL, formula rows against their
// totals, the own-expense and subfunction rows against rows 25 and 24. The
// amounts are of one unit, to the cent of reais: the percentage is the one
// of the amounts in reais in R$ 1 and R$ 1000 alike (formula::Percentual).
double Percentual(double Acumulada, double NProcessado, double Base);

// The builder's formula rule on this table (core/rotinas/FormulaLinhas.h, keyed by
// ORDEM, over ColunasValor()); the target row takes the totals rounded to
// `Casas` decimals (those an amount in the report unit keeps,
// anexo::CasasNaUnidade) and PERC from them. On row 28 ACUMULADA and
// NPROCESSADO are written only where the row holds zero. False when the
// target row is absent.
bool SomaFormula(ClientDataSet& CDS, int Alvo, const QString& Formula, int Casas = 2);

// PERC of every row whose NATU is `Natu` against the ACUMULADA of the row
// `Base` (0 when that row is missing).
void CalculaPercentual(ClientDataSet& CDS, const QString& Natu, int Base);

}  // namespace uRREO_ANX16

class TRREO_ANX16 {
public:
    TRREO_ANX16() = delete;
    // Empties and refills CDS and saves it as "RREO_ANX16.XML" in the data
    // folder once, complete (a build that fails or is cancelled leaves the
    // earlier file as it was); one progress step per row and per formula. An invalid period raises ErroConversao before
    // anything is read; database errors propagate.
    static void GeraQuadro(ClientDataSet& CDS, const uRREO_ANX16::Entrada& Entrada,
                           const anexo::Progresso& BARRAPROGRESSO = {});
};
