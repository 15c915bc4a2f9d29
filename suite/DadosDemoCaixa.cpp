// Transfers, the cash book kept funded day by day, and the ledger postings
// that move no budget.
#include "suite/DadosDemoGerador.h"

using namespace Qt::StringLiterals;

namespace demo::geracao {

void GeradorAno::repassesEFluxoDeCaixa() {
    // The chamber's monthly share of the budget (duodécimo).
    qint64 camara = 0;
    for (const LinhaDesdis& r : b_.desdis)
        if (r.empresa == kCamara && r.extra == QLatin1String("N")) camara += r.dotac;
    for (int m = 1; m <= 12; ++m)
        transfere(dia(m, 5), cOrdinario, cCamara, camara / 12 / 100 * 100,
                  u"Repasse do duodecimo a Camara Municipal"_s);

    // Keep the bank accounts funded: walk the movements day by day and,
    // where an account would be overdrawn, bring money from the account that
    // feeds it; the transit accounts (FPM, ICMS) are swept into the main one
    // at every month's end.
    auto fonte = [](int conta) {
        switch (conta) {
            case cOrdinario:
                return static_cast<int>(cAplicacao);
            case cCamara:
                return static_cast<int>(cOrdinario);
            case cRpps:
                return static_cast<int>(cRppsAplicacao);
            case cRppsAplicacao:
                return 0;
            case cAplicacao:
                return 0;
            default:
                return static_cast<int>(cOrdinario);
        }
    };
    for (int m = 1; m <= 12; ++m) {
        for (int origem : {cFpm, cIcms}) registraCaixa(dia(m, 28), origem, 0);  // placeholder for the sweep
    }
    // From here on every movement, the transfers the walk makes included,
    // goes straight to the cash book, so the book comes out in the order of
    // the days and, within a day, of the movements' making; each day's
    // movements are dropped once walked.
    livroDeCaixa_ = true;
    QHash<int, qint64> saldo;
    for (const LinhaDescon& c : b_.descon) saldo.insert(c.conta, c.saldoInicial);
    while (!caixaPorDia_.empty()) {
        const auto noDia = caixaPorDia_.begin();
        const QDate data = QDate::fromJulianDay(noDia->first);
        const std::vector<MovimentoCaixa> movimentos = std::move(noDia->second);
        caixaPorDia_.erase(noDia);
        for (const MovimentoCaixa& mv : movimentos) {
            if (mv.valor == 0) {
                // Month-end sweep of a transit account; anything above R$ 3
                // million in the main account goes to the investment account, and
                // the fund invests what it does not need.
                const qint64 s1 = saldo.value(mv.conta);
                if (s1 > 0) {
                    transfere(data, mv.conta, cOrdinario, s1, u"Transferencia entre contas"_s);
                    saldo[mv.conta] -= s1;
                    saldo[cOrdinario] += s1;
                }
                if (mv.conta == cIcms) {
                    const qint64 limite = reais(3.0);
                    const qint64 excesso = (saldo.value(cOrdinario) - limite) / 100000 * 100000;
                    if (excesso > 0) {
                        transfere(data, cOrdinario, cAplicacao, excesso, u"Aplicacao financeira"_s);
                        saldo[cOrdinario] -= excesso;
                        saldo[cAplicacao] += excesso;
                    }
                    const qint64 sobraRpps = (saldo.value(cRpps) - reais(1.5)) / 100000 * 100000;
                    if (sobraRpps > 0) {
                        transfere(data, cRpps, cRppsAplicacao, sobraRpps, u"Aplicacao financeira"_s);
                        saldo[cRpps] -= sobraRpps;
                        saldo[cRppsAplicacao] += sobraRpps;
                    }
                }
                continue;
            }
            if (mv.valor < 0) {
                qint64 falta = -(saldo.value(mv.conta) + mv.valor);
                int conta = mv.conta;
                // Cover the overdraft, walking up the chain of funding accounts.
                QVector<QPair<int, qint64>> cadeia;
                while (falta > 0 && fonte(conta) != 0) {
                    const int origem = fonte(conta);
                    const qint64 valor = (falta / 100000 + 1) * 100000;
                    cadeia.prepend({conta, valor});
                    falta = -(saldo.value(origem) - valor);
                    conta = origem;
                }
                for (const auto& [destino, valor] : cadeia) {
                    const int origem = fonte(destino);
                    transfere(data, origem, destino, valor, u"Transferencia entre contas"_s);
                    saldo[origem] -= valor;
                    saldo[destino] += valor;
                }
            }
            saldo[mv.conta] += mv.valor;
            registraCaixa(data, mv.conta, mv.valor);
        }
    }
}

void GeradorAno::outrosLancamentos() {
    const QString vg = u"001"_s, vc = u"000"_s;
    const QString vgOp = u"005"_s, vcOp = u"001"_s;
    // Monthly index update of the contract debt.
    for (int m = 1; m <= 12; ++m)
        lanca(dia(m, 27), u"511900"_s, u"341101"_s, reais(0.012), kPrefeitura, vg, vc, vgOp, vcOp,
              u"Atualizacao monetaria da divida contratual"_s);
    // New instalment agreements and recognised liabilities during the year.
    struct Novo {
        int mes;
        const char* balco;
        double milhoes;
        const char* texto;
    };
    const Novo novos[] = {
        {4, "342101", 0.9, "Parcelamento de contribuicoes previdenciarias - INSS"},
        {6, "342102", 0.3, "Parcelamento de FGTS"},
        {8, "342103", 0.15, "Parcelamento de PASEP"},
        {9, "342201", 0.2, "Parcelamento de tributos federais"},
        {7, "341201", 0.35, "Emissao de titulos no exterior"},
        {5, "342401", 0.25, "Precatorios judiciais apresentados em 1o de julho"},
    };
    for (const Novo& n : novos)
        lanca(dia(n.mes, 15), u"511900"_s, s(n.balco), reais(n.milhoes), kPrefeitura, vg, vc,
              s(n.balco).startsWith(QLatin1String("341")) ? vgOp : vg,
              s(n.balco).startsWith(QLatin1String("341")) ? vcOp : vc, s(n.texto));
    // Instalments paid on the agreements (cash out of the main account).
    for (int m = 2; m <= 12; ++m) {
        const LinhaDescon& c = conta(cOrdinario);
        movimentaCaixa(dia(m, 20), cOrdinario, -reais(0.035), u"342101"_s, c.vinGrupo, c.vinCodigo,
                       u"Parcela do parcelamento previdenciario"_s);
        if (m % 3 == 0)
            movimentaCaixa(dia(m, 20), cOrdinario, -reais(0.01), u"342102"_s, c.vinGrupo, c.vinCodigo,
                           u"Parcela do parcelamento de FGTS"_s);
    }
    // Precatórios from before May 2000 paid down (they stay out of the
    // consolidated debt).
    lanca(dia(10, 10), u"342401"_s, u"611900"_s, reais(0.05), kPrefeitura, vg, vc, vg, vc,
          u"Baixa de precatorios anteriores a 05/05/2000 (<2000)"_s);

    // Guarantees given and counter-guarantees received.
    for (int m : {3, 7, 11}) {
        const QString t = u"Garantia concedida em operacao de credito"_s;
        lanca(dia(m, 12), u"371100"_s, u"383201"_s, reais(0.08), kPrefeitura, vg, vc, vg, vc, t);
        lanca(dia(m, 12), u"371100"_s, u"384101"_s, reais(0.03), kPrefeitura, vg, vc, vg, vc, t);
        lanca(dia(m, 12), u"381100"_s, u"374201"_s, reais(0.06), kPrefeitura, vg, vc, vg, vc,
              u"Contragarantia recebida"_s);
        lanca(dia(m, 12), u"381100"_s, u"374301"_s, reais(0.02), kPrefeitura, vg, vc, vg, vc,
              u"Contragarantia recebida"_s);
    }
    // Receivables: tax debts enrolled and long-term credits, both entities.
    for (int m = 1; m <= 12; ++m) {
        lanca(dia(m, 26), u"332100"_s, u"611900"_s, reais(0.15), kPrefeitura, vg, vc, vg, vc,
              u"Inscricao em divida ativa"_s);
        lanca(dia(m, 26), u"511900"_s, u"332100"_s, reais(0.125), kPrefeitura, vg, vc, vg, vc,
              u"Baixa de divida ativa recebida"_s);
        lanca(dia(m, 26), u"313100"_s, u"611900"_s, reais(0.04), kPrefeitura, vg, vc, vg, vc, u"Creditos a receber"_s);
        lanca(dia(m, 27), u"511900"_s, u"313100"_s, reais(0.035), kPrefeitura, vg, vc, vg, vc, u"Creditos recebidos"_s);
        if (m % 2 == 0) {
            lanca(dia(m, 26), u"511900"_s, u"332200"_s, reais(0.02), kPrefeitura, vg, vc, vg, vc,
                  u"Amortizacao de creditos de longo prazo"_s);
            lanca(dia(m, 26), u"332300"_s, u"611900"_s, reais(0.01), kPrefeitura, vg, vc, vg, vc,
                  u"Emprestimos concedidos"_s);
            lanca(dia(m, 26), u"313100"_s, u"611900"_s, reais(0.03), kPrevidencia, u"006"_s, u"001"_s, u"006"_s,
                  u"001"_s, u"Contribuicoes a receber"_s);
            lanca(dia(m, 27), u"511900"_s, u"332200"_s, reais(0.015), kPrevidencia, u"006"_s, u"001"_s, u"006"_s,
                  u"001"_s, u"Recebimento de parcelamento de contribuicoes"_s);
        }
    }
    // The fund's actuarial liability, revised with the year's valuation.
    lanca(dia(12, 15), u"511900"_s, u"343101"_s, reais(14.0), kPrevidencia, u"006"_s, u"001"_s, u"006"_s, u"001"_s,
          u"Atualizacao das provisoes matematicas previdenciarias"_s);
}

}  // namespace demo::geracao
