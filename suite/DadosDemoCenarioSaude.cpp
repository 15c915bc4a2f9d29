// What the health annex (annex XVI) needs of the demo year beyond the
// reference health budget, which is payroll, consumption and services of
// basic and hospital care only: on the revenue side the SUS money that
// other municipalities pass on through the health consortium, the income of
// the SUS account's money invested and a loan for the health network; on the
// expense side retired health staff paid by the treasury, the loan's
// interest and amortization, a building bought for a health unit with the
// loan, free medicines, sanitary surveillance and food and nutrition.
#include "suite/DadosDemoCenarios.h"

namespace demo::geracao {

namespace {

// The expense is sized on the revenue, so that the scenario leaves the
// budget balanced and takes nothing from the contingency reserve.
const ReceitaFixa receitas[] = {
    {"1723.01.00.00", "SD", kPrefeitura, "003", "002", cSusEstado, 0.45, pEsporadico, 1, false},
    {"1325.01.02.00", "SD", kPrefeitura, "003", "001", cSusUniao, 0.12, pUniforme, 1, false},
    {"2114.02.00.00", "", kPrefeitura, "005", "001", cOperacaoCredito, 1.6, pCapital, 1, false},
};

const DespesaFixa despesas[] = {
    {kPrefeitura, "10", "302", "3.1.90.01.00", "OU", "001", "002", 0.45, nPessoal},
    {kPrefeitura, "10", "302", "3.2.90.21.00", "OU", "001", "002", 0.1, nDivida},
    {kPrefeitura, "10", "302", "4.6.90.71.00", "OU", "001", "002", 0.25, nDivida},
    {kPrefeitura, "10", "301", "4.5.90.61.00", "OU", "005", "001", 0.6, nInvestimento},
    {kPrefeitura, "10", "303", "3.3.90.32.00", "SD", "003", "001", 0.45, nCusteio},
    {kPrefeitura, "10", "304", "3.3.90.39.00", "SD", "003", "002", 0.15, nCusteio},
    {kPrefeitura, "10", "306", "3.3.90.30.00", "OU", "001", "002", 0.17, nCusteio},
};

}  // namespace

CenarioDemo cenarioSaude() { return {"saude", receitas, despesas, nullptr}; }

}  // namespace demo::geracao
