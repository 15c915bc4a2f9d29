#pragma once

// The consolidated-debt table of RGF annex II: the consolidated debt and its
// deductions, the net debt, the rows of the RCL and of the Senate limit
// (zeros here, filled by the window), the detail of the contractual debt
// and the obligations outside the debt. Each amount is an account balance
// (by the account's nature) at the end of the previous year (the opening
// postings) and at the end of each four-month period or semester of the
// year up to the chosen one, cumulative from 1 January.
//
// The suite's ledger (CONDIA / CONPLA) and the audit court's (CONDIA_TCE /
// CONPLA_TCE) have row lists of their own (RazaoDividaRGF.h reads them).
// The pension fund's postings are left out: its entities and, when a
// pension link is given, the postings that carry it.
//
// Fields, in order: GRUPO, ORDEM, LINHAMA (integers), NOME (80), EXPORTAR
// (10), EXER_ANT, QUADR1, QUADR2, QUADR3 (floats), TIPOGERACAO (1),
// SEMESTRE, UNIDADE (integers), SIGAPLRF_RO (40). Money in reais divided by
// Divisor, rounded to two decimals. Deductions (row 20) never show below
// zero: a shortfall is carried into row 130 ("INSUFICIÊNCIA FINANCEIRA").
// The table ends indexed on ORDEM. The window saves it as built, before its
// RCL rows, as `kArquivoAnexo2RGF` in the year's data folder with the
// annex's other files, once the print's computation completed.

#include <QDate>
#include <QString>

#include "core/anexo/Progresso.h"

class ClientDataSet;
namespace db {
class Conexao;
}

namespace uRGF_ANX2 {

inline constexpr auto kArquivoAnexo2RGF = "RGF_ANX2.XML";

struct Entrada {
    QDate PeriodoFinal;              // the period's last day: only its month counts
    int Divisor = 1;                 // 1 or 1000
    int TipoPeriodo = 0;             // 0 four-month periods, 1 semesters
    QString VinculoPrevidencia;      // "003%", "003001" or empty (razaoDivida::VinculoPrevidencia)
    QString TIPOGERACAO;             // "Q" or "S", copied into every row
    int UNIDADE = 1;                 // 1 or 1000, copied into every row
    int SEMESTRE = 1;                // the period chosen: 1..3 or 1..2
    QString UsaAudesp;               // "S": the audit court's ledger; "N": the suite's
    QString EntidadeCamara;          // the chamber entity chosen; empty = every entity
    bool ModoSigap = false;          // SIGAP mode: rows 180, 190 and the formula of row 110
    db::Conexao* Conexao = nullptr;  // the year's database
};
// The last input a window handed over (written by the caller, never read by
// the builder).
extern Entrada Ultima;

// The balance columns, in order.
inline const char* const kColunas[] = {"EXER_ANT", "QUADR1", "QUADR2", "QUADR3"};

}  // namespace uRGF_ANX2

class TRGF_ANX2 {
public:
    TRGF_ANX2() = delete;
    // Fills CDS (rebuilt from nothing) through dm->sqlClasse's connection,
    // one step per row or formula and one at the end. A UsaAudesp other
    // than "N" or "S" gives an empty table. Database errors propagate; an
    // entity code that is not a number or a malformed link raises
    // ErroConversao.
    static void GeraQuadro(ClientDataSet& CDS, const uRGF_ANX2::Entrada& Entrada,
                           const anexo::Progresso& BARRAPROGRESSO = {});
};
