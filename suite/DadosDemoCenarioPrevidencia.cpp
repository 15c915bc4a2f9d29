// What the pension-fund annex (annex V) needs of the demo year beyond the
// fund's contributions, investment income, benefits and administration:
// the fund's other revenue (contributions of servants on leave, with the
// refunds of what was collected in excess; rents of its real estate; other
// patrimonial and current revenue; a sale of movable goods; instalments of
// the loans it granted to its servants in earlier years; the city hall's
// instalments of employer contributions in arrears), its budget reserve (in
// the budget's revenue table, never executed, so no sheet), its other
// benefits and the pension compensation it pays to the general regime,
// and its cash, investment and other accounts (kContas). In the exercise
// year the refunds' forecast is changed both ways, without its contributions
// (a change that lowers the refunds and a later one that raises them), and
// a refund of the year before is reversed in January, by more than the
// refunds of the first bimester.
//
// In one state's variant the fund is kept inside the executive instead of
// being an entity of its own: its entity is not a pension fund and its
// sheets carry the fund's mark, as its budget records and accounts already
// do (the annexes then take the fund by that mark, or by its link typed in
// the window).
#include <QVariant>

#include <cmath>

#include "suite/DadosDemoCenarios.h"

using namespace Qt::StringLiterals;

namespace demo::geracao {

namespace {

const ReceitaFixa receitas[] = {
    {"1210.99.00.00", "", kPrevidencia, "006", "001", cRpps, 0.12, pUniforme, 1, false, "9512.10.99.00", 20},
    {"1311.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.15, pUniforme, 1, false},
    {"1390.00.00.00", "", kPrevidencia, "006", "001", cRppsCaixa, 0.02, pEsporadico, 1, false},
    {"1990.99.00.00", "", kPrevidencia, "006", "001", cRppsCaixa, 0.03, pEsporadico, 1, false},
    {"2219.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.04, pCapital, 1, false},
    {"2300.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.06, pUniforme, 1, false},
    {"7210.29.15.00", "", kPrevidencia, "006", "001", cRpps, 0.35, pUniforme, 1, false},
};

const DespesaFixa despesas[] = {
    {kPrevidencia, "09", "272", "3.3.90.05.00", "PR", "006", "001", 0.2, nCusteio},
    {kPrevidencia, "09", "272", "3.3.20.01.01", "PR", "006", "001", 0.15, nCusteio},
    {kPrevidencia, "09", "272", "3.3.20.03.01", "PR", "006", "001", 0.05, nCusteio},
};

// The state whose demo keeps the fund inside the executive.
constexpr auto kEstadoFundoInterno = "PE";

// The fund's budget reserve (R$ million of the reference year): a line of
// the budget's revenue table that no sheet executes.
constexpr double kReservaMilhoes = 2.0;

// The changes of the refunds' forecast in the exercise year, in parts per
// ten thousand of that forecast, and their dates: the first lowers the
// refunds (a forecast of -6,000.00 takes +420.00), the second raises them.
struct AlteracaoDeducao {
    int partesPorDezMil;
    int mes, dia;
};
constexpr AlteracaoDeducao kAlteracoesDeducao[] = {{-700, 2, 20}, {250, 5, 18}};

// The first copy's refunds sheet (the deduction of 1210.99) changed as in
// kAlteracoesDeducao, against the sheet it deducts from, as the budget's own
// changes of a deduction are: two rows at every scale.
void alteraDeducao(BaseAno& base) {
    const ParametrosAno& p = base.parametros;
    if (p.exercicio != 0 && p.ano < p.exercicio) return;
    for (const LinhaRecdis& r : std::as_const(base.recdis)) {
        if (r.empresa != kPrevidencia || r.fichaBruta == 0 || !r.codre.startsWith(QLatin1String("9512.10.99")))
            continue;
        for (const AlteracaoDeducao& a : kAlteracoesDeducao)
            base.recalp.append(
                {r.ficha, r.fichaBruta, r.totor * a.partesPorDezMil / 10000, QDate(p.ano, a.mes, a.dia)});
        return;
    }
}

// The reversal of a refund of the December before, in parts per ten
// thousand of the refunds' forecast (+1,200.00 on a forecast of -6,000.00,
// more than January's and February's refunds), and its date.
constexpr int kEstornoPartesPorDezMil = -2000;
constexpr int kEstornoMes = 1, kEstornoDia = 5;

// The first copy's refunds sheet takes the reversal as a receipt against the
// sheet it deducts from, as its refunds are posted: one row at every scale.
void estornaRestituicao(BaseAno& base) {
    const ParametrosAno& p = base.parametros;
    if (p.exercicio != 0 && p.ano < p.exercicio) return;
    for (const LinhaRecdis& r : std::as_const(base.recdis)) {
        if (r.empresa != kPrevidencia || r.fichaBruta == 0 || !r.codre.startsWith(QLatin1String("9512.10.99")))
            continue;
        base.receit.append({r.ficha, r.fichaBruta, r.totor * kEstornoPartesPorDezMil / 10000,
                            QDate(p.ano, kEstornoMes, kEstornoDia), r.conta});
        return;
    }
}

void completa(BaseAno& base) {
    const ParametrosAno& p = base.parametros;
    alteraDeducao(base);
    estornaRestituicao(base);
    base.recorc.append({kPrevidencia, u"9999.99.99.00"_s, QString(),
                        static_cast<qint64>(std::llround(kReservaMilhoes * 1e6 * p.fator * p.escala)) * 100});
    if (p.estado != QLatin1String(kEstadoFundoInterno)) return;
    for (TabelaSimples& t : base.simples) {
        if (t.nome != QLatin1String("TABEMPRESA")) continue;
        const qsizetype empresa = t.colunas.indexOf(u"EMPRESA"_s), tipo = t.colunas.indexOf(u"TIPO"_s);
        for (QVector<QVariant>& l : t.linhas)
            if (l[empresa].toInt() == kPrevidencia) l[tipo] = 3;  // an autarchy of the executive
    }
    const QString marca = u"PR"_s;
    for (LinhaRecdis& r : base.recdis)
        if (r.empresa == kPrevidencia && r.tipo.isEmpty()) r.tipo = marca;
    for (LinhaRecorc& r : base.recorc)
        if (r.empresa == kPrevidencia && r.tipo.isEmpty()) r.tipo = marca;
}

}  // namespace

CenarioDemo cenarioPrevidencia() { return {"previdencia", receitas, despesas, completa}; }

}  // namespace demo::geracao
