#pragma once
// A builder timed as one print of its window runs it: inside a run of the
// payables on every connection it reads (the frame opens one on the year's
// and on the previous year's), so that each date's payables are computed
// once for the print and the statements read the run's table. The run's end
// (emptying the table) is part of the time.
#include <functional>
#include <memory>
#include <vector>

#include "core/anexo/APagarExecucao.h"

namespace bancada {

inline std::function<void()> comoUmaImpressao(std::vector<db::Conexao*> conexoes, std::function<void()> construtor) {
    return [conexoes = std::move(conexoes), construtor = std::move(construtor)] {
        std::vector<std::unique_ptr<anexo::ExecucaoAPagar>> execucoes;
        for (db::Conexao* c : conexoes) execucoes.push_back(std::make_unique<anexo::ExecucaoAPagar>(*c));
        construtor();
    };
}

}  // namespace bancada
