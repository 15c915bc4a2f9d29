#pragma once

// The revenue table of the budget-balance annex (RREO annex I): one row per
// printed line, in the fixed order of the layout, from the revenue forecast,
// its changes and the receipts of the year's database, with the subtotal
// rows, the deficit and the previous years' balances.
//
// The window builds the input from its period and options and calls
//   uRREO_ANX1_RECEITA::Entrada e{inicio, fim, Divisor(), detalha};
//   TRREO_ANX1_RECEITA::GeraQuadro(cds, e, progresso);
// with the year's connection in e.Conexao.
//
// Fields of the table, in order: ORDEM, GRUPO, LINHAMS, LINHAMA (integers),
// CODIGO (25), NOME (80), PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADA,
// PERC1, PERC2, AREALIZAR (floats). Money is in reais divided by Divisor
// (anexo::DivideUnidade: to the cent of reais); percentages are never
// divided; a blank cell
// of the layout is null. Index after the build: "GRUPO;LINHAMS" with the
// intra-budget detail, "GRUPO;ORDEM" without.

#include <QDate>
#include <QString>

#include "core/anexo/Progresso.h"
#include "rreo/anexo01/uRREO_ANX1_APAGAR.h"

class ClientDataSet;
namespace db {
class Conexao;
}

namespace uRREO_ANX1_RECEITA {
// What one build computes.
struct Entrada {
    QDate DataInicial;     // first day of the bimester
    QDate DataFinal;       // last day of the bimester
    int Divisor = 1;       // 1 or 1000
    QString DetalhaIntra;  // "S": the intra-budget revenue in detail; empty: one block
    // The year-end unprocessed payables already computed for this period by
    // the caller (both halves of the annex read them); empty: computed here.
    std::shared_ptr<const uRREO_ANX1_APAGAR::NaoProcessado> NaoProcessadoPronto;
    db::Conexao* Conexao = nullptr;  // the year's database
};
// The last input a window handed over, kept between prints as the unit's
// variables are: written by the caller, never read by the builder.
extern Entrada Ultima;
}  // namespace uRREO_ANX1_RECEITA

class TRREO_ANX1_RECEITA {
public:
    TRREO_ANX1_RECEITA() = delete;
    // Empties and refills CDS (defining its fields when it has none or
    // others), reporting its steps to BARRAPROGRESSO. An invalid period
    // raises ErroConversao before anything is read; database errors
    // propagate to the caller, the table then left partly filled.
    static void GeraQuadro(ClientDataSet& CDS, const uRREO_ANX1_RECEITA::Entrada& Entrada,
                           const anexo::Progresso& BARRAPROGRESSO = {});
};
