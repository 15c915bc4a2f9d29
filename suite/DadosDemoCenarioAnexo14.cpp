// What the annex of asset sales and their use (annex XIV) needs of the demo
// year: expense paid from the asset-sale account besides investments, namely
// financial investments, debt amortization and a current expense of the
// pension regime, each a record of its own on the asset-sale link.
#include "suite/DadosDemoCenarios.h"

namespace demo::geracao {

namespace {

const DespesaFixa despesas[] = {
    {kPrefeitura, "04", "122", "4.5.90.61.00", "OU", "007", "001", 0.08, nInvestimento},
    {kPrefeitura, "28", "843", "4.6.90.71.00", "OU", "007", "001", 0.06, nDivida},
    {kPrefeitura, "09", "272", "3.3.90.39.00", "PR", "007", "001", 0.05, nCusteio},
};

}  // namespace

CenarioDemo cenarioAnexo14() { return {"anexo14", {}, despesas, nullptr}; }

}  // namespace demo::geracao
