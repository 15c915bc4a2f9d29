#pragma once

// What the annex IV window adds to the builder's table (uRGF_ANX4.h) at each
// print: the RCL of the period, the limits check addressed by each row's
// role in the layout of the ledger in use, the rows it posts to the RGF
// summary file, and the records of its text export.

#include <QDate>
#include <QMap>
#include <QStringList>

#include "core/rcl/ArquivosResumoRGF.h"
#include "rgf/anexo04/uRGF_ANX4.h"

class ClientDataSet;

// The typed limits of the period: percentages of the RCL.
struct LimitesOperacoes {
    double geral = 0;        // "OPER. CRÉDITO INTERNAS E EXTERNAS" (SEQ 3)
    double antecipacao = 0;  // "OPER. CRÉDITO POR ANTECIPAÇÃO DA RECEITA" (SEQ 4)
};

// The limits part of the whole table (every row, unfiltered), `rcl` the
// period's RCL already divided by the unit `Divisor`; the amounts keep the
// four decimals of reais in the unit (anexo::ComoMoedaNaUnidade), so that a
// figure in thousands is rounded once, when printed. RCL row: the figure
// and 100.
// Total considered: row 1's ACUMULADO (Ia) and its % of the RCL. General
// and revenue-anticipation limits: RCL x typed % / 100 and the typed %.
// Revenue-anticipation operations (row 34) and the total for new operations
// (row 40, Ia + IIa): the builder's accumulated amount and its % of the RCL.
// `audesp`: the court ledger's layout, whose rows carry other ORDEM values.
void AplicaLimitesAnexo4(ClientDataSet& cds, double rcl, const LimitesOperacoes& limites, bool audesp, int Divisor);

// The summary rows the annex posts, in reais whatever the print's unit:
// 8 total considered, 9 revenue-anticipation operations, 10 general limit,
// 11 revenue-anticipation limit, each with its % of the RCL. `cds` is the
// table the print built with `Entrada`; at R$ 1000 the table is built again
// in reais (with the RCL `rclReais` and the typed limits), so the summary
// holds what an R$ 1 print would post.
QMap<int, ValoresResumo> ResumoAnexo4(ClientDataSet& cds, const uRGF_ANX4::Entrada& Entrada, double rclReais,
                                      const LimitesOperacoes& limites);

// "AN04-559.TXT" data lines: one per row with an EXPORTAR code, in table
// order: "04", "Rec", the code (10), year and month of the period's end, two
// zero amounts and ACUMULADO.
QStringList LinhasExportacaoAnexo4(ClientDataSet& cds, const QDate& fim);
