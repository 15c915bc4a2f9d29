#pragma once
// The education annex table: every row of the line table computed from the
// year's revenue, expense, payables and FUNDEB cash, and the total rows
// summed from the rows before them.
//
// Fields of the table, in order: QUADRO, SEQ (integers), NOME (255),
// EXPORTAR (10), PREV_INICIAL, PREV_ATUAL, PERIODO, ACUMULADO, RESTOS,
// PERCENTUAL (floats), LINHAMA, LINHARR, LINHAMS, BIM, UNIDADE (integers),
// SIGAPLRF_RO (40). Money is in the report unit rounded to two decimals;
// percentages (every PERCENTUAL, the ACUMULADO of SEQ 113 and the five value
// columns of SEQ 145) are never divided. Totals are summed from the
// unrounded values of the rows, as each row was computed.
#include <QDate>
#include <QList>

#include "core/anexo/Progresso.h"
#include "platform/dataset/FieldDef.h"

class ClientDataSet;
namespace db {
class Conexao;
}

namespace anexo10 {

struct Entrada {
    QDate DataInicial;  // first day of the bimester
    QDate DataFinal;    // last day of the bimester; its year is the exercise
    int Divisor = 1;    // 1 or 1000
    // The expense columns read commitments instead of liquidations (the
    // budget parameter "commitments as liquidated" in the last bimester).
    // The payables still to be inscribed are then already in them and are
    // not added again to the percentages nor to line 38.
    bool Empenhado = false;
    bool ModoSigap = false;          // the SIGAP group rows too
    db::Conexao* Conexao = nullptr;  // the year's database
};

QList<FieldDef> camposAnexo10();

// Empties and refills CDS from the year's database Entrada.Conexao, one
// step of Progresso per row. An invalid period raises
// ErroConversao before anything is read; database errors propagate, the
// table then left partly filled.
void GeraQuadro(ClientDataSet& CDS, const Entrada& Entrada, const anexo::Progresso& Progresso = {});

}  // namespace anexo10
