// What the budget-balance annex (annex I) needs of the demo year.
#include "suite/DadosDemoCenarios.h"

namespace demo::geracao {

namespace {

// Revenue sheets that the budget-balance annex shows on lines of their own
// and the rest of the demo has no use for: the construction industry and the
// intra-budget lines of the detailed layout (transfers, other current
// revenue, sales of property, capital transfers and other capital revenue
// between the municipality's own entities).
const ReceitaFixa receitas[] = {
    {"1530.00.00.00", "", kPrefeitura, "001", "000", cOrdinario, 0.01, pEsporadico, 1, false},
    {"7530.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"7730.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"7740.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"7750.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"7920.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"7930.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"8220.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"8430.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"8440.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"8450.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"8470.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"8520.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
    {"8540.00.00.00", "", kPrevidencia, "006", "001", cRpps, 0.01, pEsporadico, 1, false},
};

// Budget records that the budget-balance annex shows on lines of their own
// and the rest of the demo has no use for: intra-budget interest,
// investments and financial investments (modality 91) and the refinanced
// securities debt (element 76).
const DespesaFixa despesas[] = {
    {kPrefeitura, "28", "843", "3.2.91.21.00", "OU", "001", "000", 0.05, nDivida},
    {kPrefeitura, "04", "122", "4.4.91.52.00", "OU", "001", "000", 0.05, nInvestimento},
    {kPrefeitura, "04", "122", "4.5.91.64.00", "OU", "001", "000", 0.05, nInvestimento},
    {kPrefeitura, "28", "843", "4.6.90.76.00", "OU", "001", "000", 0.1, nDivida},
};

}  // namespace

CenarioDemo cenarioAnexo1() { return {"anexo1", receitas, despesas, nullptr}; }

}  // namespace demo::geracao
