/*
 * Builds the ordered list of the demo's scenarios on the first call and returns a view of it; the
 * static vector keeps that view valid afterwards.
 */
#include "suite/DadosDemoCenarios.h"

#include <vector>

namespace demo::geracao {

std::span<const CenarioDemo> cenariosDemo() {
    static const std::vector<CenarioDemo> lista{
        cenarioAnexo1(),      cenarioAnexos236(), cenarioAnexo2RGF(),      cenarioPortaria109(), cenarioAnexo10(),
        cenarioPessoalRGF(),  cenarioAnexo14(),   cenarioReceitasEnsino(), cenarioSaude(),       cenarioDividaRGF(),
        cenarioPrevidencia(), cenarioEnsino(),    cenarioEmprestimos(),    cenarioPatronal(),
    };
    return lista;
}

}  // namespace demo::geracao
