// The revenue side of the year: sheets, forecast changes and receipts.
#include "suite/DadosDemoGerador.h"

#include <QMap>

using namespace Qt::StringLiterals;

namespace demo::geracao {

void GeradorAno::receitas() {
    // Budget revenue committed this year (commitments of budget records,
    // cancellations included): the realised revenue is planned a little
    // below it, so that the year closes with a budget deficit that the
    // surplus credits cover, as the budget-balance annex expects.
    // Sized on the reference municipality alone, so that a scenario's
    // sheets and records move no other receipt (summed as the commitments
    // were given out: concluiEmpenhos).
    const qint64 alvo = empenhadoReferencia_ - creditoSuperavit_ * 55 / 100;

    int ficha = 1;
    struct Folha {
        int indice;
        double realizacao;
    };
    QVector<Folha> folhas;
    double base = 0;
    for (int copia = 0; copia < copias(); ++copia)
        for (const LinhaDoOrcamento<ReceitaFixa>& linha : receitas_) {
            const ReceitaFixa& f = *linha.linha;
            LinhaRecdis r;
            r.ficha = ficha++;
            r.codre = s(f.codre);
            r.tipo = s(f.tipo);
            r.empresa = f.empresa;
            r.totor = reais(f.milhoes / copias());
            r.vinGrupo = s(f.vg);
            r.vinCodigo = codigoDaCopia(r.vinGrupo, s(f.vc), copia);
            r.conta = f.conta;
            r.fichaBruta = 0;
            b_.recdis.append(r);
            usaFluxo(u"RECDIS", chaveDaReceita(r.ficha - 1));
            const double n = rnd_.entreReal(0.93, 1.07);
            folhas.append({static_cast<int>(b_.recdis.size() - 1), n});
            if (linha.origem.isEmpty()) base += r.totor * n * parteLiquida(f);
        }
    // Deduction sheets: FUNDEB's ("9" in place of the first digit, a fifth
    // of the revenue) and the refunds a sheet names.
    const int brutas = b_.recdis.size();
    QHash<int, int> deducao;  // gross ficha -> deduction ficha
    QHash<int, int> divisor;  // gross ficha -> 1 / the part deducted
    for (int i = 0; i < brutas; ++i) {
        const ReceitaFixa& f = *receitaBruta(i).linha;
        if (!f.fundeb && !f.deducao) continue;
        const LinhaRecdis& g = b_.recdis[i];
        const int n = f.fundeb ? 5 : f.divisorDeducao;
        LinhaRecdis d;
        d.ficha = ficha++;
        d.codre = f.fundeb ? QLatin1Char('9') + g.codre.mid(1) : s(f.deducao);
        d.tipo = QString();
        d.empresa = g.empresa;
        d.totor = -(g.totor / n / 100 * 100);
        d.vinGrupo = g.vinGrupo;
        d.vinCodigo = g.vinCodigo;
        d.conta = g.conta;
        d.fichaBruta = g.ficha;
        deducao.insert(g.ficha, d.ficha);
        divisor.insert(g.ficha, n);
        b_.recdis.append(d);
    }
    const double k = std::clamp(alvo / base, 0.85, 1.10);

    // Forecast changes: some sheets revised during the year; a revised
    // gross sheet revises its deduction too.
    for (int i = 0; i < brutas; ++i) {
        const LinhaRecdis& g = b_.recdis[i];
        usaFluxo(u"RECALP", chaveDaReceita(i));
        if (!rnd_.chance(0.2)) continue;
        const qint64 variacao = g.totor * rnd_.entre(-6, 8) / 100 / 100 * 100;
        if (variacao == 0) continue;
        const QDate data = diaAleatorio(static_cast<int>(rnd_.entre(3, 10)));
        b_.recalp.append({g.ficha, 0, variacao, data});
        if (deducao.contains(g.ficha))
            b_.recalp.append({deducao.value(g.ficha), g.ficha, -(variacao / divisor.value(g.ficha) / 100 * 100), data});
    }

    static const double iptu[12] = {0.02, 0.25, 0.2, 0.15, 0.06, 0.05, 0.05, 0.05, 0.05, 0.04, 0.04, 0.04};
    for (const Folha& f : folhas) {
        const LinhaRecdis g = b_.recdis[f.indice];
        usaFluxo(u"RECEIT", chaveDaReceita(f.indice));
        const ReceitaFixa& def = *receitaBruta(f.indice).linha;
        const qint64 anual = static_cast<qint64>(g.totor * f.realizacao * k) / 100 * 100;
        QVector<double> pesos(12, 0.0);
        switch (def.perfil) {
            case pUniforme:
                for (double& x : pesos) x = rnd_.entreReal(0.85, 1.15);
                break;
            case pIptu:
                for (int m = 0; m < 12; ++m) pesos[m] = iptu[m] * rnd_.entreReal(0.9, 1.1);
                break;
            case pCapital:
                for (int m : {4, 7, 10}) pesos[m - 1] = rnd_.entreReal(0.7, 1.3);
                break;
            case pEsporadico: {
                const int vezes = static_cast<int>(rnd_.entre(3, 6));
                for (int v = 0; v < vezes; ++v) pesos[rnd_.entre(0, 11)] += rnd_.entreReal(0.5, 1.5);
                break;
            }
        }
        double soma = 0;
        for (double x : pesos) soma += x;
        qint64 resto = anual;
        int ultimo = 11;
        while (ultimo > 0 && pesos[ultimo] == 0) --ultimo;
        for (int m = 1; m <= 12; ++m) {
            if (pesos[m - 1] == 0) continue;
            const qint64 doMes =
                (m - 1 == ultimo) ? resto : static_cast<qint64>(anual * pesos[m - 1] / soma) / 100 * 100;
            resto -= doMes;
            if (doMes <= 0) continue;
            const int vezes = def.porMes * 2;
            const QVector<qint64> partes = reparte(doMes, vezes, 0.3);
            for (int v = 0; v < partes.size(); ++v) {
                // Spread over the month (FPM on the 10th, 20th and 30th).
                const int d = std::max(2, static_cast<int>((v + 1) * 28 / partes.size()));
                const QDate data = dia(m, d);
                const qint64 valor = partes[v];
                if (valor <= 0) continue;
                emite(LinhaReceit{g.ficha, 0, valor, data, g.conta});
                movimentaCaixa(data, g.conta, valor, u"611000"_s, g.vinGrupo, g.vinCodigo,
                               u"Receita %1"_s.arg(g.codre));
                if (g.codre.startsWith(QLatin1String("21"))) {
                    // Borrowing: the debt grows with every draw.
                    const bool externa = g.codre.startsWith(QLatin1String("212"));
                    lanca(data, u"511900"_s, externa ? u"341201"_s : u"341101"_s, valor, g.empresa, g.vinGrupo,
                          g.vinCodigo, g.vinGrupo, g.vinCodigo, u"Contratacao de operacao de credito"_s);
                }
                if (deducao.contains(g.ficha)) {
                    const qint64 deduzido = valor / divisor.value(g.ficha);
                    emite(LinhaReceit{deducao.value(g.ficha), g.ficha, -deduzido, data, g.conta});
                    movimentaCaixa(data, g.conta, -deduzido, u"611000"_s, g.vinGrupo, g.vinCodigo,
                                   def.fundeb ? u"Deducao para formacao do FUNDEB"_s : u"Restituicao de receita"_s);
                }
            }
        }
    }

    // Forecast by code, entity and type.
    QMap<std::tuple<int, QString, QString>, qint64> recorc;
    for (const LinhaRecdis& r : b_.recdis) recorc[{r.empresa, r.codre, r.tipo}] += r.totor;
    for (auto it = recorc.cbegin(); it != recorc.cend(); ++it)
        b_.recorc.append({std::get<0>(it.key()), std::get<1>(it.key()), std::get<2>(it.key()), it.value()});
}

}  // namespace demo::geracao
