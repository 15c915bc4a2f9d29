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

namespace UClasseRGF462RestosPagar {
// As the cash-availability builder's: the entity left out, or empty.
extern QString EmpresaExcluida;
}  // namespace UClasseRGF462RestosPagar

class TRGF462RestosPagar {
public:
    TRGF462RestosPagar() = delete;

    static QList<FieldDef> Campos();

    // Fills CDS (rebuilt from nothing). UNIDADE is the divisor (1 or 1000).
    // DATA_FIM and EMPRESA are not used: the dates come from CADCLI.MEXER and
    // the entities from `EntidadeCamara` and `EmpresaExcluida`. Database
    // errors propagate.
    static void GeraQuadro(ClientDataSet& CDS, int UNIDADE, const QDate& DATA_FIM, const QString& EMPRESA,
                           const anexo::Progresso& BARRAPROGRESSO, bool MS);
};
