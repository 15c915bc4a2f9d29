#pragma once

// The revenue table of the budget-balance annex (RREO annex I): one row per
// printed line, in the fixed order of the layout, from the revenue forecast,
// its changes and the receipts of the year's database, with the subtotal
// rows, the deficit and the previous years' balances.
//
// The window sets the unit's variables right before each build:
//   uRREO_ANX1_RECEITA::DataInicial = "'01.03.2012'";  // first day of the bimester
//   uRREO_ANX1_RECEITA::DataFinal   = "'30.04.2012'";  // last day of the bimester
//   uRREO_ANX1_RECEITA::Divisor     = 1;               // or 1000
//   uRREO_ANX1_RECEITA::DetalhaIntra = "S";            // or empty
//   TRREO_ANX1_RECEITA::GeraQuadro(cds, progressoREC);
// and points dm->sqlClasse / dm->qrClasse at the year's connection.
//
// Fields of the table, in order: ORDEM, GRUPO, LINHAMS, LINHAMA (integers),
// CODIGO (25), NOME (80), PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADA,
// PERC1, PERC2, AREALIZAR (floats). Money is in reais divided by Divisor
// and rounded to two decimals; percentages are never divided; a blank cell
// of the layout is null. Index after the build: "GRUPO;LINHAMS" with the
// intra-budget detail, "GRUPO;ORDEM" without.

#include <QString>

class ClientDataSet;
class QProgressBar;

namespace uRREO_ANX1_RECEITA {
extern QString DataInicial;
extern QString DataFinal;
extern int Divisor;
extern QString DetalhaIntra;
}  // namespace uRREO_ANX1_RECEITA

class TRREO_ANX1_RECEITA {
public:
    TRREO_ANX1_RECEITA() = delete;
    // Empties and refills CDS (defining its fields when it has none),
    // advancing BARRAPROGRESSO (may be null). Database and conversion errors
    // propagate to the caller; the table is then left partly filled.
    static void GeraQuadro(ClientDataSet& CDS, QProgressBar* BARRAPROGRESSO);
};
