#pragma once
// The demo's scenarios: what each annex needs of the demo year beyond the
// reference municipality, one file each (DadosDemoCenario*.cpp), registered
// in one list (DadosDemoCenarios.cpp). A scenario adds revenue sheets and
// budget records to the budget (after the reference ones, in the order of the
// list, so the numbers of the earlier sheets and records never move) and may
// complete the generated year. A new annex adds its file and one line to the
// list; the data of the scenarios before it stays as it was.
#include <QDate>
#include <QString>

#include <functional>
#include <span>

#include "suite/DadosDemo.h"
#include "suite/DadosDemoTabelas.h"

namespace demo::geracao {

// A ledger posting of the city hall (link 001/000): debit and credit
// accounts and the amount in centavos.
using LancaRazao = std::function<void(const QDate& data, const QString& debito, const QString& credito, qint64 valor,
                                      const QString& texto)>;

struct CenarioDemo {
    const char* nome;
    std::span<const ReceitaFixa> receitas;  // sheets added to the budget
    std::span<const DespesaFixa> despesas;  // records added to the budget
    // Runs on the generated year. The large tables (SaidaLinhas) may already
    // be in the database, their vectors empty; receipts it appends are given
    // out after the year's; a budget record given a new type takes its
    // commitments with it.
    void (*completa)(BaseAno& base) = nullptr;
    // Ledger postings given out after the year's closing, so that every row
    // made before them stays as it was; they must net to zero on each
    // account within the year (the closing does not see them).
    void (*lancamentos)(const ParametrosAno& p, const LancaRazao& lanca) = nullptr;
};

// The scenarios in the order they apply.
std::span<const CenarioDemo> cenariosDemo();

CenarioDemo cenarioAnexo1();
CenarioDemo cenarioAnexos236();
CenarioDemo cenarioAnexo2RGF();
CenarioDemo cenarioPortaria109();
CenarioDemo cenarioAnexo10();
CenarioDemo cenarioPessoalRGF();
CenarioDemo cenarioAnexo14();
CenarioDemo cenarioReceitasEnsino();
CenarioDemo cenarioSaude();
CenarioDemo cenarioDividaRGF();
CenarioDemo cenarioPrevidencia();
CenarioDemo cenarioEnsino();
CenarioDemo cenarioEmprestimos();
CenarioDemo cenarioPatronal();

}  // namespace demo::geracao
