// What the primary-result annex (annex VII) needs of the demo year for its
// loan-granting row: the city hall's microcredit programme, loans granted
// to small businesses.
#include "suite/DadosDemoCenarios.h"

namespace demo::geracao {

namespace {

const DespesaFixa despesas[] = {
    {kPrefeitura, "11", "334", "4.5.90.66.00", "OU", "001", "000", 0.2, nInvestimento},
};

}  // namespace

CenarioDemo cenarioEmprestimos() { return {"emprestimos", {}, despesas, nullptr}; }

}  // namespace demo::geracao
