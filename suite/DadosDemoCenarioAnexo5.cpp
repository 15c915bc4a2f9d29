// What the pension-fund annex (RREO annex V) needs of the demo year: the
// fund's revenue and expense codes that the reference municipality lacks,
// its reserve forecast, and its cash, investment and other asset accounts.
#include <algorithm>
#include <cmath>

#include "suite/DadosDemoCenarios.h"

namespace demo::geracao {

namespace {

// The fund's revenue: military contributions, other contributions, real
// estate, other patrimonial and service revenue, other current revenue,
// sales of assets, loan repayments, other capital revenue, a deduction,
// the intra-budget employer contributions by kind, and the reserve.
const ReceitaFixa receitas[] = {
    {"1210.29.08.00", "", kPrevidencia, "006", "001", cRpps, 0.05, pUniforme, 1, false},
    {"1210.29.10.00", "", kPrevidencia, "006", "001", cRpps, 0.03, pUniforme, 1, false},
    {"1210.29.12.00", "", kPrevidencia, "006", "001", cRpps, 0.02, pUniforme, 1, false},
    {"1210.99.00.00", "", kPrevidencia, "006", "001", cRpps, 0.02, pEsporadico, 1, false},
    {"1311.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.04, pUniforme, 1, false},
    {"1390.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.02, pEsporadico, 1, false},
    {"1600.02.00.00", "", kPrevidencia, "006", "001", cRpps, 0.02, pEsporadico, 1, false},
    {"1914.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.02, pEsporadico, 1, false},
    {"2219.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.03, pEsporadico, 1, false},
    {"2300.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.03, pEsporadico, 1, false},
    {"2590.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.02, pEsporadico, 1, false},
    {"9700.99.00.00", "", kPrevidencia, "006", "001", cRpps, 0.02, pEsporadico, 1, false},
    {"7210.29.02.00", "", kPrevidencia, "006", "001", cRpps, 0.05, pUniforme, 1, false},
    {"7210.29.03.00", "", kPrevidencia, "006", "001", cRpps, 0.3, pUniforme, 1, false},
    {"7210.29.04.00", "", kPrevidencia, "006", "001", cRpps, 0.03, pUniforme, 1, false},
    {"7210.29.05.00", "", kPrevidencia, "006", "001", cRpps, 0.2, pUniforme, 1, false},
    {"7210.29.06.00", "", kPrevidencia, "006", "001", cRpps, 0.02, pUniforme, 1, false},
    {"7210.29.15.00", "", kPrevidencia, "006", "001", cRpps, 0.1, pUniforme, 1, false},
    {"7799.99.99.00", "", kPrevidencia, "006", "001", cRpps, 0.5, pEsporadico, 1, false},
};

// The fund's other benefits, its payments to the general regime and other
// pension expense, and an intra-budget investment.
const DespesaFixa despesas[] = {
    {kPrevidencia, "09", "272", "3.1.90.05.00", "PR", "006", "001", 0.1, nPessoal},
    {kPrevidencia, "09", "272", "3.3.20.01.01", "PR", "006", "001", 0.05, nCusteio},
    {kPrevidencia, "09", "272", "3.3.20.03.01", "PR", "006", "001", 0.05, nCusteio},
    {kPrevidencia, "09", "122", "4.4.91.52.00", "PR", "006", "001", 0.05, nInvestimento},
};

// The fund's cash, investments and other assets: an opening balance and a
// deposit and a withdrawal every month.
struct ContaFundo {
    int conta;
    const char *balco, *nome;
    double saldoMilhoes, movimentoMilhoes;
};
const ContaFundo kContasFundo[] = {
    {41, "311100", "RPPS - CAIXA", 0.01, 0.002},
    {42, "311400", "RPPS - INVESTIMENTOS", 3.0, 0.1},
    {43, "311500", "RPPS - OUTROS BENS E DIREITOS", 0.5, 0.01},
};

void completa(BaseAno& base) {
    const ParametrosAno& p = base.parametros;
    auto reais = [&](double milhoes) {
        return static_cast<qint64>(std::llround(milhoes * 1e6 * p.fator * p.escala)) * 100;
    };
    QVector<LinhaOrdcai> movimentos;
    for (const ContaFundo& c : kContasFundo) {
        const qint64 saldo = reais(c.saldoMilhoes);
        base.descon.append({c.conta, kPrevidencia, QString::fromLatin1(c.balco), QString(), QStringLiteral("PR"), saldo,
                            QStringLiteral("006"), QStringLiteral("001"), QString::fromUtf8(c.nome)});
        movimentos.append({c.conta, saldo, 0, QDate(p.ano, 1, 1)});
        for (int m = 1; m <= 12; ++m) {
            movimentos.append({c.conta, reais(c.movimentoMilhoes), 0, QDate(p.ano, m, 10)});
            movimentos.append({c.conta, 0, reais(c.movimentoMilhoes * 0.6), QDate(p.ano, m, 20)});
        }
    }
    for (const LinhaOrdcai& o : movimentos) {
        const auto depois =
            std::upper_bound(base.ordcai.begin(), base.ordcai.end(), o,
                             [](const LinhaOrdcai& a, const LinhaOrdcai& b) { return a.data < b.data; });
        base.ordcai.insert(depois, o);
    }
}

}  // namespace

CenarioDemo cenarioAnexo5() { return {"anexo5", receitas, despesas, completa}; }

}  // namespace demo::geracao
