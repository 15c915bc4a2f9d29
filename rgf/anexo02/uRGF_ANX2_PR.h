#pragma once

// The pension-regime table of RGF annex II ("REGIME PREVIDENCIÁRIO"): the
// consolidated debt of the pension fund, its deductions and its net debt,
// from the postings of the fund's entities (TABEMPRESA.TIPO 8) and of the
// pension link. For each of its nine rows: the opening balance of the year,
// the balance before the period's first month and at the end of its last.
// The annex II window runs it once for the year and once per period.
//
// The suite's ledger takes each account by its nature and the cash row from
// the cash book (ORDCAI of the fund's bank accounts); the audit court's
// ledger takes the debts as credits less debits and the assets (cash 111,
// other financial assets 112) as debits less credits, so that both ledgers
// print a positive asset balance positive and subtract the deductions.
//
// Fields, in order: SEQ, LINHAMA, GRUPO (integers), TIPO (2, "PR"), NOME
// (80), EXPORTAR (10), TIPOGERACAO (1), EXER_ANT, BIM_ANT, BIM_ATUAL
// (floats), SIGAPLRF_RO (40). Money in reais divided by Divisor, rounded to
// two decimals. The window saves its last run's table as
// `kArquivoPrevidenciaAnexo2RGF` in the year's data folder with the annex's
// other files, once the print's computation completed.

#include <QDate>
#include <QString>

#include "core/anexo/Progresso.h"

class ClientDataSet;
namespace db {
class Conexao;
}

namespace uRGF_ANX2_PR {

inline constexpr auto kArquivoPrevidenciaAnexo2RGF = "RGF_ANX02_PR.XML";

struct Entrada {
    QDate PeriodoInicial, PeriodoFinal;  // only their months count
    int Divisor = 1;                     // 1 or 1000
    QString VinculoPrevidencia;          // "003%", "003001" or empty
    QString TipoGeracao;                 // "Q" or "S"
    QString UsaAudesp;                   // "S": the audit court's ledger; "N": the suite's
    QString EntidadeCamara;              // the chamber entity chosen; empty = every entity
    db::Conexao* Conexao = nullptr;      // the year's database
};
extern Entrada Ultima;

}  // namespace uRGF_ANX2_PR

class TRGF_ANX2_PR {
public:
    TRGF_ANX2_PR() = delete;
    // Fills CDS through dm->sqlClasse's connection. The fields are defined
    // only when CDS has none yet; a reused table is emptied by the caller
    // (rows are appended). One step per row and one at the end. A
    // UsaAudesp other than "N" or "S" appends nothing. Database errors
    // propagate.
    static void GeraQuadro(ClientDataSet& CDS, const uRGF_ANX2_PR::Entrada& Entrada,
                           const anexo::Progresso& BARRAPROGRESSO = {});
};
