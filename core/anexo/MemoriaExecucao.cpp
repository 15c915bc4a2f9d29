#include "core/anexo/MemoriaExecucao.h"

#include <QHash>

#include "core/anexo/APagarExecucao.h"
#include "platform/db/Conexao.h"

namespace anexo {

namespace {

// The values kept for one connection, and the run they came from.
struct Memoria {
    QString banco;
    qint64 execucao = -1;
    QHash<QString, std::shared_ptr<const void>> valores;
};

// Only the window thread runs statements, so nothing here takes a lock.
QHash<const db::Conexao*, Memoria> memorias;

}  // namespace

namespace detalhe {

std::shared_ptr<const void> daExecucao(db::Conexao& conexao, const QString& chave,
                                       const std::function<std::shared_ptr<const void>()>& calcula) {
    // The run the values belong to, -1 outside one. A run reads a date's
    // payables from the procedure until a second statement needs them, so
    // the run itself, not the fill of its table, says how long a value read
    // in it stays good.
    const qint64 execucao = ExecucaoAtual(conexao);
    if (execucao < 0) {
        memorias.remove(&conexao);
    } else {
        Memoria& m = memorias[&conexao];
        if (m.execucao != execucao || m.banco != conexao.banco()) {
            m.valores.clear();
            m.execucao = execucao;
            m.banco = conexao.banco();
        }
        const auto it = m.valores.constFind(chave);
        if (it != m.valores.cend()) return *it;
    }
    if (observadorExecucao) observadorExecucao->calculou();
    std::shared_ptr<const void> valor = calcula();
    if (execucao >= 0) {
        const auto it = memorias.find(&conexao);
        if (it != memorias.end() && it->execucao == execucao) it->valores.insert(chave, valor);
    }
    return valor;
}

}  // namespace detalhe

}  // namespace anexo
