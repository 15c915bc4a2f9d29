#include "suite/DadosDemoCenarios.h"

#include <vector>

namespace demo::geracao {

std::span<const CenarioDemo> cenariosDemo() {
    static const std::vector<CenarioDemo> lista{
        cenarioAnexo1(), cenarioAnexos236(), cenarioAnexo2RGF(), cenarioPortaria109(), cenarioAnexo10(),
    };
    return lista;
}

}  // namespace demo::geracao
