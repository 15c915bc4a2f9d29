// The expense side of the year: budget, credits, commitments, liquidations and
// payments, payables carried in, payroll withholdings.
#include "suite/DadosDemoGerador.h"

#include <QMap>
#include <QSet>

using namespace Qt::StringLiterals;

namespace demo::geracao {

// Scales the reference records to the revenue forecast, writes them once per copy, and sums them
// by classification for the DESORC rows. What the scenarios unbalance is then moved into the
// contingency reserve. The extra-budget pension records come last, so the budget records keep
// consecutive numbers from 1, which execucaoDespesa needs to find the line a record came from.
void GeradorAno::orcamentoDespesa() {
    auto orgaoDe = [](int empresa, const QString& funcao) -> QPair<QString, QString> {
        if (eAutarquia(empresa)) return {u"02"_s, orgaoDaAutarquia(empresa)};
        if (empresa == kCamara) return {u"01"_s, u"01"_s};
        if (empresa == kPrevidencia) return {u"02"_s, u"07"_s};
        // Functions missing from this map, such as administration "04", fall to organ "02".
        static const QHash<QString, QString> porFuncao{{"12", "03"}, {"10", "04"}, {"15", "05"},
                                                       {"17", "05"}, {"26", "05"}, {"08", "06"}};
        return {u"02"_s, porFuncao.value(funcao, u"02"_s)};
    };
    // The budget is balanced: the allocations add up to the revenue
    // forecast net of the FUNDEB deductions.
    double previsto = 0, fixado = 0;
    for (const auto& f : receitas_)
        if (f.origem.isEmpty()) previsto += f.linha->milhoes * parteLiquida(*f.linha);
    for (const auto& d : despesas_)
        if (d.origem.isEmpty()) fixado += d.linha->milhoes;
    // With a forecast of 110 million against 100 million of records the factor is 1.1, and a line
    // of 2.0 million is allotted 2.2 million, shared equally among the copies. At least one
    // reference record must have an amount, since the sum is the divisor.
    const double ajuste = previsto / fixado;

    int ficha = 1;
    QMap<QPair<QString, QString>, qint64> desorc;
    QSet<QString> categorias;
    // The copies are the outer loop, so with n lines the record at position i (from 0) of copy k
    // gets number k * n + i + 1. Swapping the loops would renumber the records and break the way
    // back from a number to its line.
    for (int copia = 0; copia < copias(); ++copia)
        for (const LinhaDoOrcamento<DespesaFixa>& linha : despesas_) {
            const DespesaFixa& d = *linha.linha;
            LinhaDesdis r;
            r.ficha = ficha++;
            r.empresa = empresaDaCopia(d.empresa, copia);
            const auto po = orgaoDe(r.empresa, s(d.funcao));
            r.poder = po.first;
            r.orgao = po.second;
            if (!eAutarquia(r.empresa)) r.unidade = unidadeDaCopia(copia);
            r.funcao = s(d.funcao);
            r.subfuncao = s(d.subfuncao);
            // Program and action codes follow the function, with a distinct
            // action per record.
            r.cfpro = u"%1.%2.%3.%4.0000"_s.arg(r.funcao, r.subfuncao)
                          .arg(u"00"_s + r.funcao)
                          .arg(2000 + r.ficha % 8000, 4, 10, QLatin1Char('0'));
            r.catec = s(d.catec);
            // The parts are cut by position, so the code must keep its dotted form: "3.3.90.39.00"
            // gives modality "90" and element "39".
            r.modalidade = r.catec.mid(4, 2);
            r.elemento = r.catec.mid(7, 2);
            r.tipo = s(d.tipo);
            r.extra = u"N"_s;
            r.dotac = reais(d.milhoes * ajuste / copias());
            r.vinGrupo = s(d.vg);
            r.vinCodigo = codigoDaCopia(r.vinGrupo, s(d.vc), copia);
            r.conta = contaDoVinculo(r.empresa, r.vinGrupo, r.vinCodigo);
            // The size before the append is the position the record is about to take. The index
            // keeps positions rather than pointers because later appends may move the rows; it
            // stays right as long as no row is removed or reordered.
            indiceFicha_.insert(r.ficha, b_.desdis.size());
            b_.desdis.append(r);
            desorc[{r.codlo(), r.catec}] += r.dotac;
            categorias.insert(r.catec);
        }
    // The scenarios add revenue sheets and budget records of their own and
    // are left out of the adjustment above, so that adding one moves no
    // other record; what they unbalance goes to the contingency reserve, which is never executed and whose draws for
    // credits are sized without this part (creditosAdicionais).
    double previstoCenarios = 0, fixadoCenarios = 0;
    for (const auto& f : receitas_)
        if (!f.origem.isEmpty()) previstoCenarios += f.linha->milhoes * parteLiquida(*f.linha);
    // The scenario records above were allotted with the same factor, so it has to be applied here
    // too for the difference to match what was really written.
    for (const auto& d : despesas_)
        if (!d.origem.isEmpty()) fixadoCenarios += d.linha->milhoes * ajuste;
    // Scenario revenue of 3.0 million against records of 2.5 million at a factor of 1.1 leaves 3.0
    // - 2.75 = 0.25 million for the reserve. A negative difference shrinks the reserve instead.
    reservaDosCenarios_ = reais(previstoCenarios - fixadoCenarios);
    // The same reserve record the credits draw from.
    if (LinhaDesdis* r = reservaDeContingencia(b_.desdis)) {
        // The reserve's amount has already been added to the sums, so the record and its sum must
        // move together, and before the DESORC rows are written, or the two tables would disagree.
        r->dotac += reservaDosCenarios_;
        desorc[{r->codlo(), r->catec}] += reservaDosCenarios_;
    }
    for (auto it = desorc.cbegin(); it != desorc.cend(); ++it)
        b_.desorc.append({it.key().first, it.key().second, it.value()});

    // Withheld contributions to the pension fund: extra-budget records.
    for (int empresa : {kPrefeitura, kCamara}) {
        LinhaDesdis r;
        r.ficha = ficha++;
        r.empresa = empresa;
        r.poder = empresa == kCamara ? u"01"_s : u"02"_s;
        r.orgao = empresa == kCamara ? u"01"_s : u"02"_s;
        r.tipo = u"OU"_s;
        r.balco = u"323601"_s;
        r.extra = u"S"_s;
        r.dotac = 0;
        r.vinGrupo = u"001"_s;
        r.vinCodigo = u"000"_s;
        r.conta = empresa == kCamara ? cCamara : cOrdinario;
        indiceFicha_.insert(r.ficha, b_.desdis.size());
        b_.desdis.append(r);
    }

    TabelaSimples tabcatec{
        u"TABCATEC"_s, {"CATEC", "CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO", "DESDOBRO", "NOME"}, {}};
    // A hash set has no fixed iteration order, so the codes are sorted to give the table the same
    // rows in the same order on each run.
    QStringList lista(categorias.cbegin(), categorias.cend());
    lista.sort();
    for (const QString& c : lista) {
        QString nome;
        // An element without an entry in kElementos leaves the name empty; the row is still
        // written.
        for (const Nome& e : kElementos)
            if (c.mid(7, 2) == s(e.codigo)) nome = s(e.nome);
        tabcatec.linhas.append({c, c.mid(0, 1), c.mid(2, 1), c.mid(4, 2), c.mid(7, 2), c.mid(10, 2), nome});
    }
    b_.simples.append(tabcatec);
}

// Writes the DESALD rows in two kinds: transfers, whose cut and supplement cancel out, and credits
// from surplus or excess revenue, which raise the budget without a cut. It needs the records,
// their index and reservaDosCenarios_ from orcamentoDespesa, and must run before execucaoDespesa,
// which adds these rows to the allocations.
void GeradorAno::creditosAdicionais() {
    // Credits through the year: supplements paid by cuts in the contingency
    // reserve and in other records, credits from the excess of revenue, and
    // credits from the previous year's financial surplus (IE 3).
    usaFluxo(u"DESALD");
    QVector<int> executaveis;
    for (const LinhaDesdis& r : b_.desdis) {
        // Reserves can neither receive nor give here, and scenario records are left out so that a
        // new scenario does not change the range the random picks are drawn from.
        const bool reservas = r.catec.startsWith(QLatin1String("9.9")) || r.catec.startsWith(QLatin1Char('7'));
        if (r.extra == QLatin1String("N") && despesaDeReferencia(r.ficha) && !reservas) executaveis.append(r.ficha);
    }
    const LinhaDesdis& rr = *reservaDeContingencia(b_.desdis);
    const int reserva = rr.ficha;
    // A reserve of 10.5 million of which 0.5 came from the scenarios counts as 10.0 million, and
    // at most 7.0 million of it may be drawn by the supplements.
    const qint64 reservaPropria = rr.dotac - reservaDosCenarios_;
    qint64 disponivelReserva = reservaPropria * 7 / 10;
    // This is the number of attempts, not of credits: an attempt with no amount or with an
    // unsuitable source is dropped, so fewer supplements may come out.
    const int suplementos = 18 + 6 * p_.escala;
    for (int i = 0; i < suplementos; ++i) {
        const int destino = executaveis[rnd_.entre(0, executaveis.size() - 1)];
        const LinhaDesdis& d = b_.desdis[indiceFicha_.value(destino)];
        // The first division takes the percentage, the second and the multiplication drop the
        // centavos. 7 % of 1234567 centavos is 86419, kept as 86400, that is 864 whole reais.
        qint64 valor = d.dotac * rnd_.entre(2, 12) / 100 / 100 * 100;
        const QDate data = diaAleatorio(static_cast<int>(rnd_.entre(2, 11)));
        if (valor <= 0) continue;
        // Once the reserve's available part no longer covers the amount, the supplement has to
        // come from a cut in another record.
        if (disponivelReserva >= valor && rnd_.chance(0.5)) {
            disponivelReserva -= valor;
            b_.desald.append({reserva, -valor, data, 1});
        } else {
            // Cut another record of the same entity (at most 10 % of it).
            const int origem = executaveis[rnd_.entre(0, executaveis.size() - 1)];
            const LinhaDesdis& o = b_.desdis[indiceFicha_.value(origem)];
            // Source and target are checked before either row is appended, so a dropped attempt
            // leaves no cut without its supplement.
            if (origem == destino || o.empresa != d.empresa) continue;
            // The lowered amount is also the one the supplement below receives, which keeps the
            // pair at zero. The limit is measured on the allocation before credits.
            valor = std::min(valor, o.dotac / 10 / 100 * 100);
            if (valor <= 0) continue;
            b_.desald.append({origem, -valor, data, 1});
        }
        b_.desald.append({destino, valor, data, 1});
    }
    // Excess of revenue (IE 2) and financial surplus (IE 3), on investment
    // and service records of the executive.
    QVector<int> investimentos;
    for (int f : executaveis) {
        const LinhaDesdis& r = b_.desdis[indiceFicha_.value(f)];
        if (r.empresa == kPrefeitura &&
            (r.catec.startsWith(QLatin1String("4.4")) || r.catec.startsWith(QLatin1String("3.3.90.39"))))
            investimentos.append(f);
    }
    const qint64 superavit = reais(4.0);
    const qint64 excesso = reais(2.0);
    const QVector<qint64> partesSuperavit = reparte(superavit, 5);
    const QVector<qint64> partesExcesso = reparte(excesso, 3);
    // Dropping the centavos of each part can make the total slightly less than the 4 million, so
    // creditoSuperavit_ adds up the amounts really written.
    for (qint64 v : partesSuperavit) {
        const qint64 valor = v / 100 * 100;
        b_.desald.append({investimentos[rnd_.entre(0, investimentos.size() - 1)], valor,
                          diaAleatorio(static_cast<int>(rnd_.entre(3, 9))), 3});
        creditoSuperavit_ += valor;
    }
    for (qint64 v : partesExcesso)
        b_.desald.append({investimentos[rnd_.entre(0, investimentos.size() - 1)], v / 100 * 100,
                          diaAleatorio(static_cast<int>(rnd_.entre(6, 11))), 2});
    // A cut and its supplement share one date; the stable sort keeps the cut ahead of the
    // supplement it pays for.
    std::stable_sort(b_.desald.begin(), b_.desald.end(),
                     [](const LinhaDesald& a, const LinhaDesald& b) { return a.data < b.data; });
}

// Opens a commitment on a record and returns its key, by which liquida and paga find it. A
// cancellation comes in as a negative amount with type "AN": it gets a number of its own, but the
// caller must link it through pkempa and lower the committed total of the commitment it cancels.
int GeradorAno::novoEmpenho(const LinhaDesdis& r, const QDate& data, qint64 valor, const QString& tpem, int codif,
                            const QString& produ) {
    LinhaDespes e;
    e.pkemp = proximoPkemp_++;
    e.ficha = r.ficha;
    // Key 123 in the year 2007 gives "000123/07".
    e.nempg = u"%1/%2"_s.arg(e.pkemp, 6, 10, QLatin1Char('0')).arg(p_.ano % 100, 2, 10, QLatin1Char('0'));
    e.data = data;
    e.vadem = valor;
    e.tpem = tpem;
    if (r.extra == QLatin1String("N")) {
        e.catec = r.catec;
        e.elemento = r.elemento;
    }
    e.tipo = r.tipo;
    e.codif = codif;
    e.vinGrupo = r.vinGrupo;
    e.vinCodigo = r.vinCodigo;
    e.produ = produ;
    // The account given here is the one a later payment debits. It matches the 321301 that liquida
    // credits for budget records; callers whose debt sits elsewhere must change contaPassivo
    // before paying.
    EmpenhoEmCurso& em = abreEmpenho(e, u"321301"_s);
    if (valor > 0) em.situacao.empenhado += valor;
    return e.pkemp;
}

// Records a liquidation and posts it according to the kind of record: budget expense, withheld
// contribution or carried payable. An amount of zero or less is ignored, so callers may pass an
// empty share. The commitment must still be open, since its running totals are updated here.
void GeradorAno::liquida(int pkemp, const QDate& data, qint64 valor) {
    if (valor <= 0) return;
    EmpenhoEmCurso& em = empenho(pkemp);
    const LinhaDespes& e = em.linha;
    const LinhaDesdis& r = b_.desdis[indiceFicha_.value(e.ficha)];
    emite(LinhaLiquidacao{pkemp, valor, data});
    em.situacao.liquidado += valor;
    const QString discri = u"Liquidacao do empenho %1"_s.arg(e.nempg);
    if (r.extra == QLatin1String("N")) {
        // The expense is recognized against the payable 321301, which the payment later clears.
        lanca(data, u"511000"_s, u"321301"_s, valor, r.empresa, e.vinGrupo, e.vinCodigo, e.vinGrupo, e.vinCodigo,
              discri);
        if (r.catec.startsWith(QLatin1String("4.6")))  // the debt falls as it is amortized
            lanca(data, u"341101"_s, u"611900"_s, valor, r.empresa, u"005"_s, u"001"_s, e.vinGrupo, e.vinCodigo,
                  discri);
    } else if (r.balco.startsWith(QLatin1String("3236"))) {
        // Withheld contributions become a payable to the fund when liquidated:
        // nothing changes in the ledger until they are paid.
    } else {
        // A carried unprocessed commitment becomes processed.
        lanca(data, u"321201"_s, u"321101"_s, valor, r.empresa, e.vinGrupo, e.vinCodigo, e.vinGrupo, e.vinCodigo,
              discri);
        // The debt has just moved from 321201 to 321101, so the payment must debit the new
        // account. Carried commitments are opened without a liability account, which is why an
        // unprocessed one has to be liquidated before it is paid.
        em.contaPassivo = u"321101"_s;
    }
}

// Records a payment and takes the cash out against the commitment's liability account. With ordpg
// 0 a new payment order is numbered and written first; another value adds the payment to that
// existing order. contaPassivo must be set by then, because it is the other side of the posting.
void GeradorAno::paga(int pkemp, const QDate& data, qint64 valor, int contaPagadora, int ordpg) {
    if (valor <= 0) return;
    if (ordpg == 0) {
        ordpg = proximaOrdem_++;
        emite(LinhaCheqord{ordpg, contaPagadora});
    }
    emite(LinhaPagamento{pkemp, ordpg, valor, data});
    EmpenhoEmCurso& em = empenho(pkemp);
    em.situacao.pago += valor;
    const LinhaDespes& e = em.linha;
    movimentaCaixa(data, contaPagadora, -valor, em.contaPassivo, e.vinGrupo, e.vinCodigo,
                   u"Pagamento do empenho %1"_s.arg(e.nempg));
}

// Executes each budget record in turn: the updated allocation times a rate gives the year's total,
// monthly weights spread it, and the month's share becomes commitments with their liquidations and
// payments. What is left unliquidated or unpaid at the year's end becomes the payables of the
// closing. It must follow creditosAdicionais.
void GeradorAno::execucaoDespesa() {
    // Updated allocation of every record.
    QHash<int, qint64> creditos;
    // Cuts are negative rows, so they simply lower the sum: 120000 of supplements and a cut of
    // 50000 give a record 70000 more than its allocation.
    for (const LinhaDesald& a : b_.desald) creditos[a.ficha] += a.valor;

    for (const LinhaDesdis& r : b_.desdis) {
        if (r.extra != QLatin1String("N")) continue;
        // Budget records are the copies of the reference ones, in order.
        const DespesaFixa& d = *despesaDaFicha(r.ficha).linha;
        if (d.natureza == nReserva) continue;  // reserves are never executed
        usaFluxo(u"DESPES", chaveDaDespesa(r.ficha));
        const qint64 atualizada = r.dotac + creditos.value(r.ficha);
        double taxa = 0.0;
        switch (d.natureza) {
            case nPessoal:
                taxa = rnd_.entreReal(0.965, 0.995);
                break;
            case nCusteio:
                taxa = rnd_.entreReal(0.90, 0.985);
                break;
            case nInvestimento:
                taxa = rnd_.entreReal(0.82, 0.97);
                break;
            case nDivida:
                taxa = rnd_.entreReal(0.95, 0.995);
                break;
            case nReserva:
                break;
        }
        // The rates above stay below 1, so the commitments made from this total do not exceed the
        // updated allocation. An allocation of 1070000.00 at 0.95 gives 1016500.00.
        const qint64 total = static_cast<qint64>(atualizada * taxa) / 100 * 100;

        // Monthly weights: the payroll has a 13th salary in December,
        // investments weigh more in the second half.
        QVector<double> pesos(12);
        // The payroll weights add up to 13, so a total of 130000.00 gives 10000.00 a month and
        // 20000.00 in December. The other weights are random and count only in proportion to their
        // sum.
        for (int m = 0; m < 12; ++m) {
            switch (d.natureza) {
                case nPessoal:
                    pesos[m] = (m == 11) ? 2.0 : 1.0;
                    break;
                case nInvestimento:
                    pesos[m] = (m < 3 ? 0.3 : (m < 6 ? 0.8 : 1.4)) * rnd_.entreReal(0.5, 1.5);
                    break;
                default:
                    pesos[m] = rnd_.entreReal(0.6, 1.4);
                    break;
            }
        }
        double soma = 0;
        for (double x : pesos) soma += x;
        qint64 resto = total;
        const bool folha = d.natureza == nPessoal;
        for (int m = 1; m <= 12; ++m) {
            // December takes what is left, including the centavos dropped from the earlier months,
            // so the twelve shares add up to the total exactly.
            const qint64 doMes = (m == 12) ? resto : static_cast<qint64>(total * pesos[m - 1] / soma) / 100 * 100;
            resto -= doMes;
            if (doMes <= 0) continue;
            int quantos = folha ? 1
                                : static_cast<int>(rnd_.entre(d.natureza == nInvestimento ? 1 : 2,
                                                              d.natureza == nInvestimento ? 3 : 7));
            const QVector<qint64> partes = reparte(doMes, quantos);
            for (qint64 valor : partes) {
                if (valor <= 0) continue;
                if (folha) {
                    // Payroll: committed at the start of the month, liquidated
                    // and paid at its end; the 13th salary in December is
                    // paid on the 20th, December's payroll in January.
                    const QDate data = diaAleatorio(m, 2, 5);
                    const int pk =
                        novoEmpenho(r, data, valor, u"OR"_s, 1,
                                    u"Folha de pagamento de %1/%2"_s.arg(m, 2, 10, QLatin1Char('0')).arg(p_.ano));
                    if (m == 12) {
                        // Of a December payroll of 21000.00, 7000.00 is paid on the 20th. The
                        // other 14000.00 is liquidated on the 28th with no payment following, so
                        // it closes the year as a processed payable.
                        const qint64 decimo = valor / 3 / 100 * 100;
                        liquida(pk, dia(12, 18), decimo);
                        paga(pk, dia(12, 20), decimo, r.conta);
                        liquida(pk, dia(12, 28), valor - decimo);
                    } else {
                        const QDate liq = dia(m, static_cast<int>(rnd_.entre(24, 27)));
                        liquida(pk, liq, valor);
                        paga(pk, liq.addDays(rnd_.entre(1, 3)), valor, r.conta);
                    }
                    continue;
                }
                const QDate data = diaAleatorio(m);
                // Supplier codes start at 1 while the list starts at 0, hence the codif - 1 in the
                // description below.
                const int codif = d.natureza == nDivida ? 3 : fornecedorAleatorio();
                const int pk = novoEmpenho(r, data, valor, u"OR"_s, codif,
                                           u"Empenho de %1 - %2"_s.arg(r.catec, b_.fornecedores[codif - 1]));
                // Part of some commitments is never liquidated; some of that
                // part is cancelled.
                qint64 aLiquidar = valor;
                if (rnd_.chance(d.natureza == nInvestimento ? 0.35 : 0.12))
                    aLiquidar = valor * rnd_.entre(50, 95) / 100 / 100 * 100;
                // The cancellation is taken from the part that will not be liquidated, so the
                // committed total cannot fall below the liquidated one. With 10000.00 committed
                // and 8000.00 to liquidate, cancelling half of the rest takes 1000.00 and leaves
                // 1000.00 as an unprocessed payable.
                if (aLiquidar < valor && rnd_.chance(0.35)) {
                    const qint64 cancelado = (valor - aLiquidar) * rnd_.entre(30, 100) / 100 / 100 * 100;
                    QDate dc = data.addDays(rnd_.entre(5, 60));
                    // Late cancellations are pulled back to 28 December; a commitment made on that
                    // day or after it is then not cancelled at all, since the date must come after
                    // its own.
                    if (dc > dia(12, 28)) dc = dia(12, 28);
                    if (cancelado > 0 && dc > data) {
                        // Taken as a copy, so that it does not depend on where novoEmpenho puts
                        // the commitment it opens next.
                        const LinhaDespes original = empenho(pk).linha;
                        const int pkA = novoEmpenho(r, dc, -cancelado, u"AN"_s, original.codif,
                                                    u"Anulacao parcial do empenho %1"_s.arg(original.nempg));
                        empenho(pkA).linha.pkempa = pk;
                        // novoEmpenho does not count negative amounts, so the committed total is
                        // lowered by hand.
                        empenho(pk).situacao.empenhado -= cancelado;
                    }
                }
                // Liquidations in one or two parts, each paid later; what
                // falls after 31 December stays unliquidated or unpaid.
                const int partesLiq = rnd_.chance(0.3) ? 2 : 1;
                QDate dl = data.addDays(rnd_.entre(3, d.natureza == nInvestimento ? 60 : 35));
                const QVector<qint64> liqs = reparte(aLiquidar, partesLiq);
                for (qint64 vl : liqs) {
                    // The dates only move forward, so once one part falls after the year's end the
                    // following one does too.
                    if (dl > fim()) break;
                    liquida(pk, dl, vl);
                    const QDate dp = dl.addDays(rnd_.entre(2, 20));
                    // A payment due after the year's end is left out, and the liquidated part
                    // stays owed as a processed payable.
                    if (dp <= fim()) paga(pk, dp, vl, r.conta);
                    dl = dl.addDays(rnd_.entre(10, 40));
                }
            }
        }
        // Closes the record's commitments, so changes to their totals, links and liability
        // accounts have to be made before this call.
        concluiEmpenhos();
    }

    // One allocation-reserve commitment, cancelled in two steps before the
    // year ends (the reserve setting of the annexes shows it in mid-year).
    for (const LinhaDesdis& r : b_.desdis) {
        if (r.empresa == kPrefeitura && r.catec == QLatin1String("3.3.90.39.00") && r.funcao == QLatin1String("04")) {
            const qint64 valor = reais(0.05);
            const int pk =
                novoEmpenho(r, dia(3, 12), valor, u"RD"_s, 2 + 1, u"Reserva de dotacao para contrato de servicos"_s);
            // Of the 50000.00 reserved, 20000.00 is cancelled in September and the remaining
            // 30000.00 in November. The second step takes the difference, so the two add up to the
            // whole whatever the rounding.
            const qint64 primeira = valor * 2 / 5 / 100 * 100;
            const int a1 = novoEmpenho(r, dia(9, 14), -primeira, u"AN"_s, 3, u"Anulacao parcial da reserva"_s);
            empenho(a1).linha.pkempa = pk;
            const int a2 =
                novoEmpenho(r, dia(11, 20), -(valor - primeira), u"AN"_s, 3, u"Anulacao do saldo da reserva"_s);
            empenho(a2).linha.pkempa = pk;
            // Neither cancellation lowered the total, and together they cover it all, so it is set
            // straight to zero.
            empenho(pk).situacao.empenhado = 0;
            concluiEmpenhos();
            break;
        }
    }
}

// Carries in the payables listed in b_.encerramento, the processed and unprocessed parts of one
// payable as separate commitments. A random draw then decides whether a part is settled, cancelled
// or left owed. The record numbers continue after the highest one in use, so the records made
// earlier must already be in place.
void GeradorAno::restosAPagar() {
    // Records of the payables carried from earlier years: processed and
    // unprocessed, inscribed at the last year's end or before, per entity.
    struct Chave {
        int empresa;
        bool processado;
        bool antigo;
    };
    QHash<QString, int> fichas;
    int proximaFicha = 0;
    for (const LinhaDesdis& r : b_.desdis) proximaFicha = std::max(proximaFicha, r.ficha);
    ++proximaFicha;
    // Gives the record for an entity, kind and age, creating it the first time it is asked for, so
    // combinations without payables leave no empty record. It returns the number and not a
    // reference, because the append may move the rows.
    auto fichaDe = [&](const Chave& c) {
        const QString chave = u"%1|%2|%3"_s.arg(c.empresa).arg(c.processado).arg(c.antigo);
        if (fichas.contains(chave)) return fichas.value(chave);
        LinhaDesdis r;
        r.ficha = proximaFicha++;
        r.empresa = c.empresa;
        r.poder = c.empresa == kCamara ? u"01"_s : u"02"_s;
        r.orgao = c.empresa == kCamara        ? u"01"_s
                  : c.empresa == kPrevidencia ? u"07"_s
                  : eAutarquia(c.empresa)     ? orgaoDaAutarquia(c.empresa)
                                              : u"02"_s;
        r.tipo = u"OU"_s;
        // None of these accounts starts with "3236", which is what leads liquida to treat the
        // record as a carried payable and not as a withheld contribution.
        r.balco = c.processado ? (c.antigo ? u"321102"_s : u"321101"_s) : (c.antigo ? u"321104"_s : u"321103"_s);
        r.rproc = c.processado ? u"S"_s : u"N"_s;
        r.extra = u"S"_s;
        r.dotac = 0;
        r.vinGrupo = c.empresa == kPrevidencia ? u"006"_s : u"001"_s;
        r.vinCodigo = c.empresa == kPrevidencia ? u"001"_s : u"000"_s;
        r.conta = contaDaEmpresa(c.empresa);
        indiceFicha_.insert(r.ficha, b_.desdis.size());
        b_.desdis.append(r);
        fichas.insert(chave, r.ficha);
        return r.ficha;
    };

    const QDate fimAnterior(p_.ano - 1, 12, 31);
    quint64 indice = 0;
    for (const RestoAPagar& resto : b_.encerramento.restos) {
        usaFluxo(u"restos a pagar", indice++);
        // The processed part goes first, so it takes the lower key when a payable has both.
        for (int processado = 1; processado >= 0; --processado) {
            const qint64 valor = processado ? resto.processado : resto.nprocessado;
            if (valor <= 0) continue;
            const int ficha = fichaDe({resto.empresa, processado == 1, resto.anosAnteriores});
            // Looked up after fichaDe, which may just have appended a row and moved the others.
            const LinhaDesdis& r = b_.desdis[indiceFicha_.value(ficha)];
            LinhaDespes e;
            e.pkemp = proximoPkemp_++;
            e.ficha = ficha;
            // The number carries the year of the payable's own date, not the year being generated:
            // key 57 from 2006 gives "000057/06".
            e.nempg =
                u"%1/%2"_s.arg(e.pkemp, 6, 10, QLatin1Char('0')).arg(resto.data.year() % 100, 2, 10, QLatin1Char('0'));
            e.data = resto.data;
            e.vadem = valor;
            e.tpem = u"OR"_s;
            e.tipo = resto.tipo;
            e.codif = resto.codif;
            e.vinGrupo = resto.vinGrupo;
            e.vinCodigo = resto.vinCodigo;
            // The record is extra-budget and has no classification of its own, so the one the
            // expense had when it was committed is kept in these fields.
            e.codloAnt = resto.codlo;
            e.catecAnt = resto.catec;
            e.cfproAnt = resto.cfpro;
            e.frg = resto.vinCodigo;
            e.produ = processado
                          ? u"Restos a pagar processados inscritos em %1"_s.arg(resto.anosAnteriores ? p_.ano - 2
                                                                                                     : p_.ano - 1)
                          : u"Restos a pagar nao processados inscritos em %1"_s.arg(resto.anosAnteriores ? p_.ano - 2
                                                                                                         : p_.ano - 1);
            // The liability account starts empty: the processed branch sets it below, and liquida
            // sets it for the unprocessed ones.
            abreEmpenho(e, QString()).situacao.empenhado += valor;
            const int conta = contaDoVinculo(r.empresa, e.vinGrupo, e.vinCodigo);
            const QString discri = u"Restos a pagar - empenho %1"_s.arg(e.nempg);

            if (processado) {
                // Liquidated last year; most is paid in the first months.
                const QDate dl = std::min(resto.data.addDays(rnd_.entre(5, 40)), fimAnterior);
                // Written directly and not through liquida, which would post to this year's ledger
                // a liquidation that belongs to the last one.
                emite(LinhaLiquidacao{e.pkemp, valor, dl});
                empenho(e.pkemp).situacao.liquidado += valor;
                empenho(e.pkemp).contaPassivo = u"321101"_s;
                const double sorte = rnd_.real();
                // Nine in ten are paid between January and April and about 4 % are cancelled; the
                // remaining 6 % or so get no movement and are still owed at the year's end.
                if (sorte < 0.9) {
                    paga(e.pkemp, diaAleatorio(static_cast<int>(rnd_.entre(1, 4))), valor, conta);
                } else if (sorte < 0.94) {
                    // Cancelled: the payable was not owed.
                    const QDate dc = diaAleatorio(static_cast<int>(rnd_.entre(4, 10)));
                    const int pkA = proximoPkemp_++;
                    // Copied from the carried commitment and not made by novoEmpenho, so that the
                    // earlier classification and the funding link go with the cancellation.
                    LinhaDespes a = e;
                    a.pkemp = pkA;
                    a.nempg = u"%1/%2"_s.arg(pkA, 6, 10, QLatin1Char('0')).arg(p_.ano % 100, 2, 10, QLatin1Char('0'));
                    a.data = dc;
                    a.vadem = -valor;
                    a.tpem = u"AN"_s;
                    a.pkempa = e.pkemp;
                    a.produ = u"Cancelamento de restos a pagar"_s;
                    abreEmpenho(a, QString());
                    empenho(e.pkemp).situacao.empenhado -= valor;
                    // Cancelling a processed payable also undoes its
                    // liquidation in the stand-in's terms: it is owed no more.
                    emite(LinhaLiquidacao{e.pkemp, -valor, dc});
                    // Committed and liquidated totals both end at zero, and the posting below
                    // takes the debt out of 321101, so the payable disappears from the commitments
                    // and from the ledger alike.
                    empenho(e.pkemp).situacao.liquidado -= valor;
                    lanca(dc, u"321101"_s, u"611900"_s, valor, r.empresa, e.vinGrupo, e.vinCodigo, e.vinGrupo,
                          e.vinCodigo, discri);
                }
            } else {
                const double sorte = rnd_.real();
                // About 70 % are liquidated by July and then paid, 12 % are cancelled in whole or
                // in part, and the other 18 % stay unprocessed.
                if (sorte < 0.7) {
                    const QDate dl = diaAleatorio(static_cast<int>(rnd_.entre(1, 7)));
                    liquida(e.pkemp, dl, valor);
                    const QDate dp = dl.addDays(rnd_.entre(5, 40));
                    if (dp <= fim()) paga(e.pkemp, dp, valor, conta);
                } else if (sorte < 0.82) {
                    const qint64 cancelado = rnd_.chance(0.5) ? valor : valor * rnd_.entre(20, 80) / 100 / 100 * 100;
                    const QDate dc = diaAleatorio(static_cast<int>(rnd_.entre(3, 11)));
                    const int pkA = proximoPkemp_++;
                    LinhaDespes a = e;
                    a.pkemp = pkA;
                    a.nempg = u"%1/%2"_s.arg(pkA, 6, 10, QLatin1Char('0')).arg(p_.ano % 100, 2, 10, QLatin1Char('0'));
                    a.data = dc;
                    a.vadem = -cancelado;
                    a.tpem = u"AN"_s;
                    a.pkempa = e.pkemp;
                    a.produ = u"Cancelamento de restos a pagar nao processados"_s;
                    abreEmpenho(a, QString());
                    empenho(e.pkemp).situacao.empenhado -= cancelado;
                    // The debit is on 321201 because this debt was not liquidated; a processed
                    // payable is cancelled from 321101 instead.
                    lanca(dc, u"321201"_s, u"611900"_s, cancelado, r.empresa, e.vinGrupo, e.vinCodigo, e.vinGrupo,
                          e.vinCodigo, discri);
                    if (cancelado < valor && rnd_.chance(0.5)) {
                        const QDate dl = dc.addDays(rnd_.entre(3, 30));
                        // The rest is liquidated but not paid: of 1000.00 with 600.00 cancelled,
                        // 400.00 moves to 321101 and stays owed as processed.
                        if (dl <= fim()) liquida(e.pkemp, dl, valor - cancelado);
                    }
                }
            }
        }
        concluiEmpenhos();
    }
}

// Works from the gross payroll per entity and month in folhaPaga_, so the payroll must have been
// paid before it runs. For each month it puts the withheld part back into the bank as a debt to
// third parties, then pays the pension share and the bank loans out again.
void GeradorAno::retencoes() {
    // Payroll withholdings: 11 % of the statutory payroll to the pension
    // fund (extra-budget commitments on the "3236" records, paid every
    // month) and 2 % of bank loans deducted from pay (323101, passed on in
    // the next month, so December's is owed at the year's end).
    QHash<int, int> registro;  // entity -> 3236 record
    // An entity without such a record is skipped below, so its payroll has no withholdings.
    for (const LinhaDesdis& r : b_.desdis)
        if (r.balco == QLatin1String("323601")) registro.insert(r.empresa, r.ficha);
    QMap<QPair<int, int>, qint64> folhaPorMes;  // (entity, month) -> gross paid
    for (auto it = folhaPaga_.cbegin(); it != folhaPaga_.cend(); ++it)
        if (registro.contains(it.key().first)) folhaPorMes.insert(it.key(), it.value());
    // The sorted map goes through the entities and, within each, the months in order, which fixes
    // the numbering of the commitments made here.
    for (auto it = folhaPorMes.cbegin(); it != folhaPorMes.cend(); ++it) {
        const int empresa = it.key().first;
        const int mes = it.key().second;
        // A gross payroll of 1234567 centavos withholds 135800 for the fund and 24600 for the
        // loans, both cut down to whole reais.
        const qint64 rpps = it.value() * 11 / 100 / 100 * 100;
        const qint64 consignado = it.value() * 2 / 100 / 100 * 100;
        const int contaPagadora = empresa == kCamara ? cCamara : cOrdinario;
        const LinhaDescon& c = conta(contaPagadora);
        const QDate dataFolha = dia(mes, 28);
        const QString discri = u"Retencoes da folha de %1/%2"_s.arg(mes, 2, 10, QLatin1Char('0')).arg(p_.ano);
        // The net pay left the bank; the withheld part is owed to third
        // parties: take it back from the bank movement into 323.
        registraCaixa(dataFolha, contaPagadora, rpps + consignado);
        lanca(dataFolha, c.balco, u"323601"_s, rpps, empresa, c.vinGrupo, c.vinCodigo, c.vinGrupo, c.vinCodigo, discri);
        lanca(dataFolha, c.balco, u"323101"_s, consignado, empresa, c.vinGrupo, c.vinCodigo, c.vinGrupo, c.vinCodigo,
              discri);
        // Withheld contribution: committed, liquidated and paid to the fund.
        const LinhaDesdis& r = b_.desdis[indiceFicha_.value(registro.value(empresa))];
        const int pk = novoEmpenho(
            r, dataFolha, rpps, u"OR"_s, 2,
            u"Repasse ao RPPS das contribuicoes retidas em %1/%2"_s.arg(mes, 2, 10, QLatin1Char('0')).arg(p_.ano));
        // Replaces the default 321301 before the payment, which then clears the 323601 credited
        // above. liquida posts nothing for this record, so a payment against 321301 would leave
        // both accounts open.
        empenho(pk).contaPassivo = u"323601"_s;
        liquida(pk, dataFolha, rpps);
        paga(pk, dataFolha.addDays(1) <= fim() ? dataFolha.addDays(1) : fim(), rpps, contaPagadora);
        concluiEmpenhos();
        // Bank loans: passed on in the next month.
        if (mes < 12)
            movimentaCaixa(dia(mes + 1, 10), contaPagadora, -consignado, u"323101"_s, c.vinGrupo, c.vinCodigo,
                           u"Repasse de consignacoes bancarias"_s);
    }
    // Last year's December bank loans, owed at the opening.
    const qint64 abertos = ant_ ? 0 : reais(0.14);
    // Without a previous generated year the opening debt is a fixed 140000.00; with one, it is
    // read from that year's closing ledger.
    if (abertos > 0) {
        const LinhaDescon& c = conta(cOrdinario);
        movimentaCaixa(dia(1, 10), cOrdinario, -abertos, u"323101"_s, c.vinGrupo, c.vinCodigo,
                       u"Repasse de consignacoes bancarias"_s);
    } else if (ant_) {
        qint64 devido = 0;
        // Credit balances are negative in the ledger, so subtracting them gives the debt as a
        // positive amount: a balance of -14000000 centavos makes 140000.00 to pay.
        for (const Encerramento::Saldo& x : ant_->razao)
            if (x.balco == QLatin1String("323101") && x.empresa == kPrefeitura) devido -= x.saldo;
        const LinhaDescon& c = conta(cOrdinario);
        movimentaCaixa(dia(1, 10), cOrdinario, -devido, u"323101"_s, c.vinGrupo, c.vinCodigo,
                       u"Repasse de consignacoes bancarias"_s);
    }
}

}  // namespace demo::geracao
