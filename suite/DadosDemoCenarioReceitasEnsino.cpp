// What the education annex (annex X) needs of the demo year on the revenue
// side and the reference municipality leaves out: the fines, overdue taxes
// and their charges of ITBI, ISS, IRRF and ITR, typed as education revenue;
// the FPM share of the 1 % of July (CF art. 159, I, d) and the IOF-gold
// share; the income of education money invested; the education salary, the
// other FNDE transfers and an education agreement typed as education
// revenue on their links; and the income of the FUNDEB account.
#include "suite/DadosDemoCenarios.h"

namespace demo::geracao {

namespace {

const ReceitaFixa receitas[] = {
    {"1911.39.00.00", "ED", kPrefeitura, "001", "000", cOrdinario, 0.06, pEsporadico, 1, false},
    {"1931.12.00.00", "ED", kPrefeitura, "001", "000", cOrdinario, 0.05, pEsporadico, 1, false},
    {"1913.12.00.00", "ED", kPrefeitura, "001", "000", cOrdinario, 0.02, pEsporadico, 1, false},
    {"1911.40.00.00", "ED", kPrefeitura, "001", "000", cOrdinario, 0.12, pEsporadico, 1, false},
    {"1931.13.00.00", "ED", kPrefeitura, "001", "000", cOrdinario, 0.15, pEsporadico, 1, false},
    {"1913.13.00.00", "ED", kPrefeitura, "001", "000", cOrdinario, 0.04, pEsporadico, 1, false},
    {"1911.02.03.00", "ED", kPrefeitura, "001", "000", cOrdinario, 0.01, pEsporadico, 1, false},
    {"1931.01.03.00", "ED", kPrefeitura, "001", "000", cOrdinario, 0.02, pEsporadico, 1, false},
    {"1913.02.03.00", "ED", kPrefeitura, "001", "000", cOrdinario, 0.01, pEsporadico, 1, false},
    {"1911.08.00.00", "ED", kPrefeitura, "001", "000", cOrdinario, 0.01, pEsporadico, 1, false},
    {"1931.04.00.00", "ED", kPrefeitura, "001", "000", cOrdinario, 0.01, pEsporadico, 1, false},
    {"1913.08.00.00", "ED", kPrefeitura, "001", "000", cOrdinario, 0.01, pEsporadico, 1, false},
    {"1721.01.02.02", "ED", kPrefeitura, "001", "000", cFpm, 0.4, pEsporadico, 1, true},
    {"1721.01.32.00", "ED", kPrefeitura, "001", "000", cFpm, 0.01, pEsporadico, 1, true},
    {"1325.01.03.00", "ED", kPrefeitura, "001", "001", cEducacao, 0.05, pUniforme, 1, false},
    {"1721.35.01.00", "ED", kPrefeitura, "002", "002", cSalarioEducacao, 0.2, pUniforme, 1, false},
    {"1721.35.99.00", "ED", kPrefeitura, "002", "002", cSalarioEducacao, 0.1, pEsporadico, 1, false},
    {"1761.00.00.00", "ED", kPrefeitura, "004", "001", cConvenios, 0.3, pEsporadico, 1, false},
    {"1325.01.04.00", "ED", kPrefeitura, "004", "001", cConvenios, 0.02, pUniforme, 1, false},
    {"1325.01.06.00", "FU", kPrefeitura, "002", "001", cFundeb, 0.08, pUniforme, 1, false},
};

}  // namespace

CenarioDemo cenarioReceitasEnsino() { return {"receitasEnsino", receitas, {}, nullptr}; }

}  // namespace demo::geracao
