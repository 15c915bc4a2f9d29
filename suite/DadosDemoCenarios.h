#pragma once
// The demo's scenarios: what each annex needs of the demo year beyond the
// reference municipality, one file each (DadosDemoCenario*.cpp), registered
// in one list (DadosDemoCenarios.cpp). A scenario adds revenue sheets and
// budget records to the budget (after the reference ones, in the order of the
// list, so the numbers of the earlier sheets and records never move) and may
// complete the generated year. A new annex adds its file and one line to the
// list; the data of the scenarios before it stays as it was.
#include <span>

#include "suite/DadosDemo.h"
#include "suite/DadosDemoTabelas.h"

namespace demo::geracao {

struct CenarioDemo {
    const char* nome;
    std::span<const ReceitaFixa> receitas;      // sheets added to the budget
    std::span<const DespesaFixa> despesas;      // records added to the budget
    void (*completa)(BaseAno& base) = nullptr;  // runs on the generated year
};

// The scenarios in the order they apply.
std::span<const CenarioDemo> cenariosDemo();

CenarioDemo cenarioAnexo1();
CenarioDemo cenarioAnexos236();
CenarioDemo cenarioPortaria109();

}  // namespace demo::geracao
