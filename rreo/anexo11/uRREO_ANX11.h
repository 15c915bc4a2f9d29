#pragma once
// The sums of RREO annex XI (credit-operation revenue against capital
// expense, the golden rule): one summing statement per value, each with the
// bimester's last day bound, run once per print. The window writes the six
// rows from them (UnitRel11_Novo).
#include <QDate>
#include <QString>
#include <array>

namespace db {
class Conexao;
}

namespace uRREO_ANX11 {

// The values of one row, divided by the unit and not rounded.
struct Valores {
    double PREV_INICIAL = 0;
    double PREV_ATUAL = 0;
    double PERIODO = 0;
    double ACUMULADA = 0;
    double SALDO = 0;
};

struct Entrada {
    QDate DataFinal;                 // the bimester's last day
    int Divisor = 1;                 // 1 or 1000
    db::Conexao* Conexao = nullptr;  // the year's database
};

// Rows 1 to 6 (index = ORDEM; index 0 unused): 1 credit-operation revenue
// (codes 21), 2 capital expense (categories 4), 3 and 4 the tax incentives
// (always 0), 5 the net capital expense (= 2), 6 the result 1 − 2, taken
// from the sums in reais and divided once. The unprocessed payables of
// capital expense (column f) count only when the period ends on 31 December.
std::array<Valores, 7> Calcula(const Entrada& entrada);

}  // namespace uRREO_ANX11
