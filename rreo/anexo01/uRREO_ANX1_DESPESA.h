#pragma once

// The expense table of the budget-balance annex (RREO annex I): the
// allocations, additional credits, commitments and liquidations of the
// bimester and of the year to date by economic category, outside and inside
// the intra-budget group, the debt refinancing, the superávit and the total.
//
// The window builds the input from its period and options and calls
//   uRREO_ANX1_DESPESA::Entrada e{inicio, fim, Divisor(), detalha, empenhadoLiquidado, exportaMS};
//   TRREO_ANX1_DESPESA::GeraQuadro(cds, e, progresso);
// A period ending in December follows the bimester-6 rules.
//
// Fields, in order: ORDEM, GRUPO, LINHAMA (integers), CODIGO (25), NOME (80),
// DOT_INICIAL, CRED_ADD, DOT_ATUAL, DEMP_PER, DEMP_ACUM, DEMP_PERC, DLIQ_PER,
// DLIQ_ACUM, DLIQ_PERC, SALDO, SALDOEMP, RP_NAO_PROCESSADO (floats). Money is
// in reais divided by Divisor (anexo::DivideUnidade: to the cent of reais);
// percentages are never divided; a blank cell is null. Index after the build: "GRUPO;ORDEM".
//
// PARAMEDU.RD (reserve commitments shown) is read at each build.

#include <QDate>
#include <QString>

#include "core/anexo/Progresso.h"
#include "rreo/anexo01/uRREO_ANX1_APAGAR.h"

class ClientDataSet;
namespace db {
class Conexao;
}

namespace uRREO_ANX1_DESPESA {
// What one build computes.
struct Entrada {
    QDate DataInicial;
    QDate DataFinal;
    int Divisor = 1;                  // 1 or 1000
    QString DetalhaIntra;             // "S": the intra-budget expense in detail; empty: one row
    bool EmpenhadoLiquidado = false;  // commitments count as liquidated
    bool ExportaMS = false;           // TCE-MS export mode
    // The year-end unprocessed payables already computed for this period by
    // the caller (both halves of the annex read them); empty: computed here.
    std::shared_ptr<const uRREO_ANX1_APAGAR::NaoProcessado> NaoProcessadoPronto;
    db::Conexao* Conexao = nullptr;  // the year's database
};
// The last input a window handed over, kept between prints as the unit's
// variables are: written by the caller, never read by the builder.
extern Entrada Ultima;
}  // namespace uRREO_ANX1_DESPESA

class TRREO_ANX1_DESPESA {
public:
    TRREO_ANX1_DESPESA() = delete;
    // As TRREO_ANX1_RECEITA::GeraQuadro.
    static void GeraQuadro(ClientDataSet& CDS, const uRREO_ANX1_DESPESA::Entrada& Entrada,
                           const anexo::Progresso& BARRAPROGRESSO = {});
};
