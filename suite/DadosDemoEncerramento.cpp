// The year's end: payables inscribed, cash and ledger balances carried.
#include "suite/DadosDemoGerador.h"

#include <QMap>
#include <QSet>
#include <tuple>

using namespace Qt::StringLiterals;

namespace demo::geracao {

void GeradorAno::encerramento() {
    const QDate d = fim();
    Encerramento& enc = b_.encerramento;
    QVector<RestoAPagar> restos;

    // What every original commitment still owes at 31 December.
    for (const LinhaDespes& e : b_.despes) {
        if (e.pkempa != 0) continue;
        const Situacao st = situacao_.value(e.pkemp);
        const qint64 apagar = st.empenhado - st.pago;
        if (apagar <= 0) continue;
        const LinhaDesdis& r = b_.desdis[indiceFicha_.value(e.ficha)];
        const bool doAno = r.extra == QLatin1String("N");
        if (!doAno && !r.balco.startsWith(QLatin1String("3211"))) continue;
        b_.frespa.append({e.pkemp, apagar, st.liquidado - st.pago, st.empenhado - st.liquidado,
                          doAno ? e.catec : e.catecAnt, doAno ? r.codlo() : e.codloAnt, r.empresa});
        RestoAPagar resto;
        resto.empresa = r.empresa;
        resto.vinGrupo = e.vinGrupo;
        resto.vinCodigo = e.vinCodigo;
        resto.catec = doAno ? e.catec : e.catecAnt;
        resto.cfpro = doAno ? r.cfpro : e.cfproAnt;
        resto.codlo = doAno ? r.codlo() : e.codloAnt;
        resto.tipo = e.tipo;
        resto.data = e.data;
        resto.processado = st.liquidado - st.pago;
        resto.nprocessado = st.empenhado - st.liquidado;
        resto.codif = e.codif;
        resto.anosAnteriores = !doAno;
        restos.append(resto);
        // The year's own payables are inscribed on 31 December (IE 35).
        if (doAno) {
            const QString discri = u"Inscricao em restos a pagar - empenho %1"_s.arg(e.nempg);
            lanca(d, u"321301"_s, u"321101"_s, resto.processado, r.empresa, e.vinGrupo, e.vinCodigo, e.vinGrupo,
                  e.vinCodigo, discri, 35);
            lanca(d, u"511000"_s, u"321201"_s, resto.nprocessado, r.empresa, e.vinGrupo, e.vinCodigo, e.vinGrupo,
                  e.vinCodigo, discri, 35);
        }
    }
    // Commitments with a payable registered at the year's end point at it.
    QSet<int> registrados;
    for (const LinhaFrespa& f : b_.frespa) registrados.insert(f.pkemp);
    for (LinhaDespes& e : b_.despes)
        if (registrados.contains(e.pkemp)) e.pkempr = e.pkemp;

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
