#pragma once

// The table of RGF annex VI, the statement of remaining payables at the end
// of the exercise year: per destination of resources, the commitments left
// unpaid, of earlier years (on the "3211" records) and inscribed from the
// year's budget, each split into processed (liquidated, unpaid) and
// unprocessed (not liquidated), next to the net cash of the same resource
// (annex V's LIQUIDO, UClasseRGF462DispCaixa.h).
//
// The rows are the cash-availability rows with some amount; each takes the
// commitments of its own link, block and power (an amount never counts for
// two of them). The amounts come from CALCULA_APAGAR at 31 December and, for
// the earlier years' payables at the year's start, at 1 January. A
// commitment without a creditor record counts like any other. A year
// without budget commitments gives an empty table.
//
// Fields, in order: VINGRUPO (3), VINCODIGO (3), VINCODIGONOME (40),
// VINCULADO (1); APAGAR, PROCESSADO, NPROCESSADO (the year's commitments
// still to pay, in reais); SALDO_ANT_FINAL_PR/_NP/_TOTAL (earlier years at
// 31 December), SALDO_ANT_PR/_NP/_TOTAL (at 1 January), INSC_PR, INSC_NP,
// PAGO, PAGO_ANT_PR, PAGO_ANT_NP, ANULADO, DISPONIBILIDADE (divided by the
// unit, no rounding; the PAGO_ANT and ANULADO fields are never filled: no
// source for them); PODER (1). The table ends indexed on VINCODIGONOME.

#include <QDate>
#include <QString>

#include "core/anexo/Progresso.h"
#include "platform/dataset/FieldDef.h"

class ClientDataSet;
namespace db {
class Conexao;
}

namespace UClasseRGF462RestosPagar {
// What one build reads besides the database.
struct Entrada {
    int UNIDADE = 1;  // the divisor, 1 or 1000 (0 counts as 1)
    // Accepted and not used: the dates come from `Ano`, the entities from
    // `EntidadeCamara` and `EmpresaExcluida`.
    QDate DATA_FIM;
    QString EMPRESA;
    bool MS = false;                 // split every row by power (the TCE-MS option)
    int Ano = 0;                     // the exercise year (CADCLI.MEXER): 1 January and 31 December
    QString EntidadeCamara;          // the chamber chosen in the main window: only its rows; empty = none
    QString EmpresaExcluida;         // as the cash-availability builder's: the entity left out, or empty
    QString EST;                     // the client's state: the defaults of a missing obligation filter file
    db::Conexao* Conexao = nullptr;  // the year's database
};
}  // namespace UClasseRGF462RestosPagar

class TRGF462RestosPagar {
public:
    TRGF462RestosPagar() = delete;

    static QList<FieldDef> Campos();

    // Fills CDS (rebuilt from nothing) from Entrada.Conexao, the net cash
    // through the cash-availability builder with the same input. Database
    // errors propagate; no database raises anexo::ErroEntrada.
    static void GeraQuadro(ClientDataSet& CDS, const UClasseRGF462RestosPagar::Entrada& Entrada,
                           const anexo::Progresso& BARRAPROGRESSO = {});
};
