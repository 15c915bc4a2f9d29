// What the education annex (annex X) needs of the demo year on the expense
// side and the reference municipality leaves out: the municipality's own
// spending on secondary, higher and vocational education (school transport
// of secondary and university students and vocational courses, outside the
// minimum), the education department's administration on its tax link, a
// school built with the loan for schools, and the income of the invested
// education tax money (a link of its own) with what it paid for.
#include "suite/DadosDemoCenarios.h"

namespace demo::geracao {

namespace {

const ReceitaFixa receitas[] = {
    {"1325.01.05.00", "ED", kPrefeitura, "001", "003", cEducacao, 0.04, pUniforme, 1, false},
};

const DespesaFixa despesas[] = {
    {kPrefeitura, "12", "362", "3.3.90.39.00", "NV", "001", "000", 0.15, nCusteio},
    {kPrefeitura, "12", "364", "3.3.90.39.00", "NV", "001", "000", 0.25, nCusteio},
    {kPrefeitura, "12", "363", "3.3.90.39.00", "NV", "001", "000", 0.08, nCusteio},
    {kPrefeitura, "12", "122", "3.3.90.39.00", "ED", "001", "001", 0.3, nCusteio},
    {kPrefeitura, "12", "361", "4.4.90.51.00", "EF", "005", "001", 0.6, nInvestimento},
    {kPrefeitura, "12", "361", "3.3.90.30.00", "EF", "001", "003", 0.04, nCusteio},
};

}  // namespace

CenarioDemo cenarioEnsino() { return {"ensino", receitas, despesas, nullptr}; }

}  // namespace demo::geracao
