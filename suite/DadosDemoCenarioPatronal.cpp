// Employer contributions of the city hall to the pension fund booked as the
// fund's current revenue ("Contribuição Patronal", code 1210.29.01), which
// the net-current-revenue statement leaves to the accountant: its builder
// never deducts them (the sheet is not typed "CS"), so the accountant types
// the previous year's months into the employer-contribution row of the
// statement's typed file, which deducts them from the revenue.
//
// Until the year before the exercise year the fund booked them on that
// sheet, month by month; from the exercise year on it books them as
// intra-budget revenue, and the sheet stays in the chart with no forecast
// and no receipts. The sheet is added after the budget is made (a sheet
// number after every other), so no other row moves. In the year before,
// its forecast goes to the contingency reserve as every scenario's does, and
// its receipts are booked on the fund's movement account without a movement
// of the cash book or the ledger: the year's closing, which the exercise year
// opens with, stays as it was, and so does every figure of the exercise year.
#include <QVariant>

#include <algorithm>
#include <cmath>

#include "suite/DadosDemoCenarios.h"

using namespace Qt::StringLiterals;

namespace demo::geracao {

namespace {

// R$ million a year at the reference year's size, for each copy of the
// budget.
constexpr double kPatronalMilhoes = 1.8;

// One sheet per copy of the budget (the scale), each sized and received
// as the reference's.
void completa(BaseAno& base) {
    const ParametrosAno& p = base.parametros;
    int ficha = 0;
    for (const LinhaRecdis& r : std::as_const(base.recdis)) ficha = std::max(ficha, r.ficha);
    // The mark the fund's other contribution sheets carry (the fund kept
    // inside the executive marks them).
    QString marca;
    for (const LinhaRecdis& r : std::as_const(base.recdis))
        if (r.empresa == kPrevidencia && r.codre.startsWith(QLatin1String("1210.29"))) {
            marca = r.tipo;
            break;
        }
    const bool recebe = p.exercicio != 0 && p.ano < p.exercicio;
    const qint64 previsto = recebe ? static_cast<qint64>(std::llround(kPatronalMilhoes * 1e6 * p.fator)) * 100 : 0;
    for (int copia = 0; copia < std::max(1, p.escala); ++copia) {
        const LinhaRecdis folha{++ficha, u"1210.29.01.00"_s, marca, kPrevidencia, previsto, u"006"_s, u"001"_s, cRpps,
                                0};
        base.recdis.append(folha);
        if (!recebe) continue;
        // Monthly receipts a little off the forecast, paid on the 20th.
        Aleatorio rnd = fluxo(u"patronal", p, static_cast<quint64>(copia));
        double pesos[12], soma = 0;
        for (double& x : pesos) soma += (x = rnd.entreReal(0.9, 1.1));
        const qint64 anual = previsto * static_cast<qint64>(std::llround(rnd.entreReal(96, 101))) / 100 / 100 * 100;
        qint64 resto = anual;
        for (int m = 1; m <= 12; ++m) {
            const qint64 doMes = m == 12 ? resto : static_cast<qint64>(anual * pesos[m - 1] / soma) / 100 * 100;
            resto -= doMes;
            base.receit.append({folha.ficha, 0, doMes, QDate(p.ano, m, 20), folha.conta});
        }
    }
    if (!recebe) return;
    const qint64 total = previsto * std::max(1, p.escala);
    base.recorc.append({kPrevidencia, u"1210.29.01.00"_s, marca, total});
    // The forecast balanced by the contingency reserve, as the generator
    // balances every scenario's sheets.
    if (LinhaDesdis* r = reservaDeContingencia(base.desdis)) {
        r->dotac += total;
        for (LinhaDesorc& d : base.desorc)
            if (d.codlo == r->codlo() && d.catec == r->catec) d.dotac += total;
    }
}

}  // namespace

CenarioDemo cenarioPatronal() { return {"patronal", {}, {}, completa}; }

}  // namespace demo::geracao
