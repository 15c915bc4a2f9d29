// The year's end: payables inscribed, cash and ledger balances carried.
#include "suite/DadosDemoGerador.h"

#include <QMap>
#include <stdexcept>
#include <tuple>

using namespace Qt::StringLiterals;

namespace demo::geracao {

void GeradorAno::encerramento() {
    const QDate d = fim();
    Encerramento& enc = b_.encerramento;
    QVector<RestoAPagar> restos;

    // What every original commitment still owes at 31 December, found as
    // the commitments were given out (concluiEmpenhos).
    if (!emCurso_.isEmpty()) throw std::logic_error("demo: commitments left in progress at the year's end");
    restos.reserve(inscricoes_.size());
    for (const Inscricao& i : std::as_const(inscricoes_)) {
        const RestoAPagar& resto = i.resto;
        b_.frespa.append({i.pkemp, resto.processado + resto.nprocessado, resto.processado, resto.nprocessado,
                          resto.catec, resto.codlo, resto.empresa});
        restos.append(resto);
        // The year's own payables are inscribed on 31 December (IE 35).
        if (!resto.anosAnteriores) {
            const QString discri = u"Inscricao em restos a pagar - empenho %1"_s.arg(i.nempg);
            lanca(d, u"321301"_s, u"321101"_s, resto.processado, resto.empresa, resto.vinGrupo, resto.vinCodigo,
                  resto.vinGrupo, resto.vinCodigo, discri, 35);
            lanca(d, u"511000"_s, u"321201"_s, resto.nprocessado, resto.empresa, resto.vinGrupo, resto.vinCodigo,
                  resto.vinGrupo, resto.vinCodigo, discri, 35);
        }
    }
    inscricoes_ = {};

    // Closing cash by account.
    enc.caixa = caixaFinal_;

    // Ledger balances by account, entity and link; CONPLA.SALDO in the
    // direction of the account's nature, synthetic totals included.
    const auto& saldos = saldosRazao_;
    const auto& porConta = saldoPorConta_;
    for (auto it = saldos.cbegin(); it != saldos.cend(); ++it)
        if (it.value() != 0)
            enc.razao.append({std::get<0>(it.key()), std::get<1>(it.key()), std::get<2>(it.key()),
                              std::get<3>(it.key()), it.value(), std::get<4>(it.key())});
    for (LinhaConpla& c : b_.conpla) {
        qint64 devedor = porConta.value(c.balco);
        for (const char* sintetica : kSinteticas)
            if (c.balco == QLatin1String(sintetica)) {
                QString prefixo = c.balco;
                while (prefixo.endsWith(QLatin1Char('0'))) prefixo.chop(1);
                devedor = 0;
                for (auto it = porConta.cbegin(); it != porConta.cend(); ++it)
                    if (it.key().startsWith(prefixo) && it.key() != c.balco) devedor += it.value();
            }
        c.saldo = c.dc == QLatin1String("C") ? -devedor : devedor;
    }
    enc.restos = restos;
}

}  // namespace demo::geracao
