// What the personnel annex of the RGF needs of the demo year beyond the
// reference payroll: personnel expense from court decisions (element 91)
// and from earlier years (element 92), which the annex shows on rows of
// their own and deducts from the gross expense.
#include "suite/DadosDemoCenarios.h"

namespace demo::geracao {

namespace {

const DespesaFixa despesas[] = {
    {kPrefeitura, "04", "122", "3.1.90.91.00", "OU", "001", "000", 0.12, nCusteio},
    {kPrefeitura, "04", "122", "3.1.90.92.00", "OU", "001", "000", 0.18, nCusteio},
};

}  // namespace

CenarioDemo cenarioPessoalRGF() { return {"pessoalRGF", {}, despesas, nullptr}; }

}  // namespace demo::geracao
