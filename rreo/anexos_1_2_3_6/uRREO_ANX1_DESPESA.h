#pragma once

// The expense table of the budget-balance annex (RREO annex I): the
// allocations, additional credits, commitments and liquidations of the
// bimester and of the year to date by economic category, outside and inside
// the intra-budget group, the debt refinancing, the superávit and the total.
//
// The window sets the unit's variables right before each build:
//   uRREO_ANX1_DESPESA::DataInicial = "'01.11.2012'";
//   uRREO_ANX1_DESPESA::DataFinal   = "'31.12.2012'";  // December: bimester-6 rules
//   uRREO_ANX1_DESPESA::Divisor     = 1;               // or 1000
//   uRREO_ANX1_DESPESA::DetalhaIntra = "S";            // or empty
//   uRREO_ANX1_DESPESA::EmpenhadoLiquidado = false;    // commitments count as liquidated
//   uRREO_ANX1_DESPESA::ExportaMS = false;             // TCE-MS export mode
//   TRREO_ANX1_DESPESA::GeraQuadro(cds, progressoDES);
//
// Fields, in order: ORDEM, GRUPO, LINHAMA (integers), CODIGO (25), NOME (80),
// DOT_INICIAL, CRED_ADD, DOT_ATUAL, DEMP_PER, DEMP_ACUM, DEMP_PERC, DLIQ_PER,
// DLIQ_ACUM, DLIQ_PERC, SALDO, SALDOEMP, RP_NAO_PROCESSADO (floats). Money is
// in reais divided by Divisor, rounded to two decimals; percentages are never
// divided; a blank cell is null. Index after the build: "GRUPO;ORDEM".
//
// PARAMEDU.RD (reserve commitments shown) is read at each build.

#include <QString>

class ClientDataSet;
class QProgressBar;

namespace uRREO_ANX1_DESPESA {
extern QString DataInicial;
extern QString DataFinal;
extern int Divisor;
extern QString DetalhaIntra;
extern bool EmpenhadoLiquidado;
extern bool ExportaMS;
}  // namespace uRREO_ANX1_DESPESA

class TRREO_ANX1_DESPESA {
public:
    TRREO_ANX1_DESPESA() = delete;
    static void GeraQuadro(ClientDataSet& CDS, QProgressBar* BARRAPROGRESSO);
};
