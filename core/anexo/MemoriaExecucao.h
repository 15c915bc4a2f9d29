#pragma once
// What a builder reads from the database, kept for the rest of the run that
// read it.
//
// A builder asks for the value under a key that names the statement and its
// bounds; the first call of the run computes it (annex XIV's payments, which
// annex XVIII's summary reads again in the run of an export screen):
//
//   QList<Pagamento> pagamentosDaExecucao(db::Conexao& c, const QDate& inicio, const QDate& fim) {
//       const QString chave = u"RREO XIV pagamentos|"_s + inicio.toString(Qt::ISODate) + u'|' +
//                             fim.toString(Qt::ISODate);
//       return *anexo::DaExecucao<QList<Pagamento>>(c, chave, [&] { return lePagamentos(c, inicio, fim); });
//   }
//
// The run itself is opened by the annex frame around the window's build
// (where this step falls in a print: core/anexo/APagarExecucao.h).
//
// Several prints of one run may need the same statement's result with the
// same bounds: annex XVIII's summary builds annex XIV's table again, annex
// VI of the RGF prints annex V's net cash. Inside a run on the connection
// (`anexo::ExecucaoAPagar`), a value computed once is given again for the
// rest of the run: a new run has another number, and the values kept from
// the earlier run are dropped unread. Outside a run, or with the run's reuse
// off, every call computes afresh, as the statements are written.
//
// The key names the statement and every bound that changes its result (the
// dates, the entity...): two calls with one key must give one result.
#include <QString>

#include <functional>
#include <memory>

namespace db {
class Conexao;
}

namespace anexo {

namespace detalhe {
std::shared_ptr<const void> daExecucao(db::Conexao& conexao, const QString& chave,
                                       const std::function<std::shared_ptr<const void>()>& calcula);
}  // namespace detalhe

// `calcula`'s value under `chave`, kept for the rest of the run open on
// `conexao`.
template <class T>
std::shared_ptr<const T> DaExecucao(db::Conexao& conexao, const QString& chave, const std::function<T()>& calcula) {
    return std::static_pointer_cast<const T>(
        detalhe::daExecucao(conexao, chave, [&calcula] { return std::make_shared<const T>(calcula()); }));
}

}  // namespace anexo
