#pragma once
// What the year-end RGF annexes (V and VI) read from the database, kept for
// the rest of the run that read it.
//
// Annex VI prints annex V's net cash beside its own columns, and a run (an
// export screen's visit, annex VI's print in thousands with its summary in
// reais) builds both tables, or one table twice: without this, the payables
// joined to the commitments, the cash book and the ledger would be read again
// for each. Kept by the run's memory (`core/anexo/MemoriaExecucao.h`), under
// the year and the key: within a run a value computed once is given again,
// a new run reads the database again, and outside a run every call computes
// afresh, as the statements are written.
#include <QString>

#include <functional>
#include <memory>

namespace db {
class Conexao;
}

namespace caixaRGF {

namespace detalhe {
// `calcula`'s value under `chave` (of the year `ano`), kept for the rest of
// the run open on `conexao`.
std::shared_ptr<const void> daExecucao(db::Conexao& conexao, int ano, const QString& chave,
                                       const std::function<std::shared_ptr<const void>()>& calcula);
}  // namespace detalhe

template <class T>
std::shared_ptr<const T> DaExecucao(db::Conexao& conexao, int ano, const QString& chave,
                                    const std::function<T()>& calcula) {
    return std::static_pointer_cast<const T>(
        detalhe::daExecucao(conexao, ano, chave, [&calcula] { return std::make_shared<const T>(calcula()); }));
}

}  // namespace caixaRGF
