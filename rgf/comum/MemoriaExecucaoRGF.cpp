#include "rgf/comum/MemoriaExecucaoRGF.h"

#include <QDate>
#include <QHash>
#include <QMutex>

#include "core/anexo/APagarExecucao.h"
#include "platform/db/Auxiliares.h"
#include "platform/db/Conexao.h"
#include "platform/text/Erro.h"

using namespace Qt::StringLiterals;

namespace caixaRGF {

namespace {

// The values kept for one connection, and the run they came from.
struct Memoria {
    QString banco;
    qint64 preenchimento = -1;
    QHash<QString, std::shared_ptr<const void>> valores;
};

QMutex trava;
QHash<const db::Conexao*, Memoria> memorias;
int calculos = 0;

// Which fill of the run's table holds the payables of `data`: the
// transaction that wrote its rows (transaction numbers are never reused in
// a database). -1 outside a run, when the run reads the procedure, or when
// the date has no payables.
qint64 preenchimentoDaExecucao(db::Conexao& c, const QDate& data) {
    const QString tabela = QLatin1String(anexo::kTabelaAPagar);
    if (!anexo::FonteAPagar(c, data).contains(tabela)) return -1;
    try {
        const QVariant v =
            db::valorUnico(c, u"SELECT FIRST 1 RDB$RECORD_VERSION FROM "_s + tabela + u" WHERE DATA = ?"_s, {data});
        return v.isNull() ? -1 : v.toLongLong();
    } catch (const Erro&) {
        return -1;
    }
}

}  // namespace

namespace detalhe {

std::shared_ptr<const void> daExecucao(db::Conexao& conexao, int ano, const QString& chave,
                                       const std::function<std::shared_ptr<const void>()>& calcula) {
    const qint64 preenchimento = preenchimentoDaExecucao(conexao, QDate(ano, 12, 31));
    const QString k = QString::number(ano) + u'|' + chave;
    {
        QMutexLocker l(&trava);
        if (preenchimento < 0) {
            memorias.remove(&conexao);
        } else {
            Memoria& m = memorias[&conexao];
            if (m.preenchimento != preenchimento || m.banco != conexao.banco()) {
                m.valores.clear();
                m.preenchimento = preenchimento;
                m.banco = conexao.banco();
            }
            const auto it = m.valores.constFind(k);
            if (it != m.valores.cend()) return *it;
        }
        ++calculos;
    }
    std::shared_ptr<const void> valor = calcula();
    if (preenchimento >= 0) {
        QMutexLocker l(&trava);
        const auto it = memorias.find(&conexao);
        if (it != memorias.end() && it->preenchimento == preenchimento) it->valores.insert(k, valor);
    }
    return valor;
}

}  // namespace detalhe

int CalculosDoProcesso() {
    QMutexLocker l(&trava);
    return calculos;
}

}  // namespace caixaRGF
