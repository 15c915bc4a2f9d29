// The order of the year's steps and what every step shares: splitting an
// amount, ledger postings, cash movements and transfers.
#include "suite/DadosDemoGerador.h"

#include <stdexcept>

#include "suite/DadosDemoCenarios.h"

using namespace Qt::StringLiterals;

namespace demo::geracao {

// The result can hold fewer than `n` parts, so callers should go by its size.
QVector<qint64> GeradorAno::reparte(qint64 total, int n, double dispersao) {
    QVector<qint64> partes;
    // Amounts are in centavos, so a total under one real per part stays whole: 250 asked for in 3
    // parts comes back as the single part 250.
    if (n <= 1 || total < n * 100) {
        partes.append(total);
        return partes;
    }
    QVector<double> pesos(n);
    double soma = 0;
    for (double& peso : pesos) {
        peso = 1.0 + dispersao * (rnd_.real() * 2 - 1);
        soma += peso;
    }
    qint64 resto = total;
    for (int i = 0; i < n; ++i) {
        // Each share is rounded down and the last part takes what is left, so no centavo is lost.
        // A total of 1000 with weights 1.0, 0.5 and 1.5 gives 333, 166 and 501.
        qint64 parte = (i == n - 1) ? resto : static_cast<qint64>(std::floor(total * pesos[i] / soma));
        partes.append(parte);
        resto -= parte;
    }
    return partes;
}

// Both balance sums are kept as debit minus credit and updated before the row is handed over. With
// an output set the row is not kept in `b_`, and encerramento() has only these sums to work from.
void GeradorAno::emite(const LinhaCondia& c) {
    // Part of the balance key: on the 3424 accounts, rows whose text contains "<2000" are summed
    // apart from the others of the same account, entity and link. Changing that text in a posting
    // therefore moves its amount to another closing balance.
    const bool anterior2000 = c.balco.startsWith(QLatin1String("3424")) && c.discri.contains(QLatin1String("<2000"));
    saldosRazao_[{c.balco, c.empresa, c.vinGrupo, c.vinCodigo, anterior2000}] += c.debit - c.credi;
    saldoPorConta_[c.balco] += c.debit - c.credi;
    if (saida_)
        saida_->condia(c);
    else
        b_.condia.append(c);
}

// The sign is the opposite of the ledger's: in the cash book `credi` raises the account's balance.
// Movements still waiting in `caixaPorDia_` are not in `caixaFinal_` until they are emitted here.
void GeradorAno::emite(const LinhaOrdcai& o) {
    caixaFinal_[o.conta] += o.credi - o.debit;
    if (saida_)
        saida_->ordcai(o);
    else
        b_.ordcai.append(o);
}

void GeradorAno::emite(const LinhaReceit& r) {
    if (saida_)
        saida_->receit(r);
    else
        b_.receit.append(r);
}

void GeradorAno::emite(const LinhaLiquidacao& l) {
    if (saida_)
        saida_->liquidacao(l);
    else
        b_.liquidacoes.append(l);
}

void GeradorAno::emite(const LinhaCheqord& c) {
    if (saida_)
        saida_->cheqord(c);
    else
        b_.cheqord.append(c);
}

// The commitment is looked up among those in progress, so a payment must be emitted before
// concluiEmpenhos() gives its commitment out; afterwards empenho() throws.
void GeradorAno::emite(const LinhaPagamento& p) {
    // The statutory payroll paid, for the withholdings of the month.
    const LinhaDespes& e = empenho(p.pkemp).linha;
    if (e.codif == 1 && e.catec.startsWith(QLatin1String("3.1.90.11")))
        folhaPaga_[{b_.desdis[indiceFicha_.value(e.ficha)].empresa, p.data.month()}] += p.valor;
    if (saida_)
        saida_->pagamento(p);
    else
        b_.pagamentos.append(p);
}

void GeradorAno::emite(const LinhaDespes& e) {
    if (saida_)
        saida_->despes(e);
    else
        b_.despes.append(e);
}

// The returned reference points into `emCurso_`. Opening another commitment may move the list's
// storage, and concluiEmpenhos() empties it, so do not hold the reference across either call.
GeradorAno::EmpenhoEmCurso& GeradorAno::abreEmpenho(const LinhaDespes& linha, const QString& contaPassivo) {
    if (emCurso_.isEmpty()) primeiroEmCurso_ = linha.pkemp;
    // Numbers must follow without gaps because empenho() finds a commitment by subtraction. With
    // 41 as the first and two already open, only 43 is accepted.
    if (linha.pkemp != primeiroEmCurso_ + emCurso_.size())
        throw std::logic_error("demo: commitments must be opened in PKEMP order");
    emCurso_.append({linha, {}, contaPassivo});
    return emCurso_.last();
}

GeradorAno::EmpenhoEmCurso& GeradorAno::empenho(int pkemp) {
    const int i = pkemp - primeiroEmCurso_;
    if (i < 0 || i >= emCurso_.size()) throw std::logic_error("demo: a commitment was changed after it was given out");
    return emCurso_[i];
}

// Gives out the commitments in progress in PKEMP order. Their amounts must be final by now, since
// the payable is worked out here from what was committed, liquidated and paid.
void GeradorAno::concluiEmpenhos() {
    for (EmpenhoEmCurso& em : emCurso_) {
        LinhaDespes& e = em.linha;
        const Situacao& st = em.situacao;
        const LinhaDesdis& r = b_.desdis[indiceFicha_.value(e.ficha)];
        const bool doAno = r.extra == QLatin1String("N");
        // The set is kept for the whole year, so a cancellation given out in a later batch is
        // still recognised by its `pkempa`.
        if (e.tpem == QLatin1String("RD")) reservasDeDotacao_.insert(e.pkemp);
        // The year's revenue is planned on the budget commitments of the
        // reference records, allocation reserves and their cancellations left out.
        if (doAno && despesaDeReferencia(r.ficha) && e.tpem != QLatin1String("RD") &&
            (e.pkempa == 0 || !reservasDeDotacao_.contains(e.pkempa)))
            empenhadoReferencia_ += e.vadem;
        // What an original commitment still owes at 31 December becomes a
        // payable, and the commitment points at it.
        const qint64 apagar = st.empenhado - st.pago;
        // Cancellations (`pkempa` other than 0) get no payable of their own. Records outside the
        // year's budget qualify only when their account begins with 3211, and are then marked as
        // payables of earlier years.
        if (e.pkempa == 0 && apagar > 0 && (doAno || r.balco.startsWith(QLatin1String("3211")))) {
            RestoAPagar resto;
            resto.empresa = r.empresa;
            resto.vinGrupo = e.vinGrupo;
            resto.vinCodigo = e.vinCodigo;
            // For a payable of an earlier year the classification comes from the commitment's own
            // fields, not from the record it is paid under.
            resto.catec = doAno ? e.catec : e.catecAnt;
            resto.cfpro = doAno ? r.cfpro : e.cfproAnt;
            resto.codlo = doAno ? r.codlo() : e.codloAnt;
            resto.tipo = e.tipo;
            resto.data = e.data;
            // The two parts add up to `apagar`. With 1000 committed, 700 liquidated and 500 paid,
            // 200 is processed and 300 is not, 500 in all.
            resto.processado = st.liquidado - st.pago;
            resto.nprocessado = st.empenhado - st.liquidado;
            resto.codif = e.codif;
            resto.anosAnteriores = !doAno;
            inscricoes_.append({e.pkemp, e.nempg, resto});
            // Must be set before emite(), which hands the row over as it stands.
            e.pkempr = e.pkemp;
        }
        emite(e);
    }
    // Moving the first number past the batch makes empenho() refuse what was given out: after 41
    // to 43 it becomes 44, and asking for 42 gives index -2 and throws.
    primeiroEmCurso_ += emCurso_.size();
    emCurso_.clear();
}

// The chamber, the pension fund and the autarchies each use one account whatever the link. For
// other entities the first bank account with the same link and a ledger account under 3112 wins,
// and the ordinary account is the fallback.
int GeradorAno::contaDoVinculo(int empresa, const QString& vg, const QString& vc) const {
    if (empresa == kCamara) return cCamara;
    if (empresa == kPrevidencia) return cRpps;
    if (eAutarquia(empresa)) return contaDaAutarquia(empresa);
    for (const LinhaDescon& c : b_.descon)
        if (c.empresa == empresa && c.vinGrupo == vg && c.vinCodigo == vc && c.balco.startsWith(QLatin1String("3112")))
            return c.conta;
    return cOrdinario;
}

// A posting is two rows of equal amount with consecutive sequence numbers, which keeps total
// debits equal to total credits within the entity. A zero amount writes nothing and uses no
// number.
void GeradorAno::lanca(const QDate& data, const QString& debito, const QString& credito, qint64 valor, int empresa,
                       const QString& vgD, const QString& vcD, const QString& vgC, const QString& vcC,
                       const QString& discri, int ie) {
    if (valor == 0) return;
    // The links swap together with the accounts: -500 debiting A and crediting B becomes 500
    // debiting B and crediting A, each account keeping its own link.
    if (valor < 0) {  // a negative posting is the reverse posting
        lanca(data, credito, debito, -valor, empresa, vgC, vcC, vgD, vcD, discri, ie);
        return;
    }
    emite(LinhaCondia{proximaSequencia_++, data, debito, 0, valor, ie, discri, empresa, vgD, vcD});
    emite(LinhaCondia{proximaSequencia_++, data, credito, valor, 0, ie, discri, empresa, vgC, vcC});
}

// The ledger rows go out at once, while the cash movement may still wait for the year's walk, so
// the two books need not agree in between.
void GeradorAno::movimentaCaixa(const QDate& data, int numero, qint64 valor, const QString& contrapartida,
                                const QString& vgContra, const QString& vcContra, const QString& discri) {
    if (valor == 0) return;
    const LinhaDescon& c = conta(numero);
    registraCaixa(data, numero, valor);
    if (valor > 0)
        lanca(data, c.balco, contrapartida, valor, c.empresa, c.vinGrupo, c.vinCodigo, vgContra, vcContra, discri);
    else
        lanca(data, contrapartida, c.balco, -valor, c.empresa, vgContra, vcContra, c.vinGrupo, c.vinCodigo, discri);
}

// Unlike movimentaCaixa(), a negative amount is ignored here, not reversed.
void GeradorAno::transfere(const QDate& data, int origem, int destino, qint64 valor, const QString& discri) {
    if (valor <= 0) return;
    const LinhaDescon& o = conta(origem);
    const LinhaDescon& d = conta(destino);
    registraCaixa(data, origem, -valor);
    registraCaixa(data, destino, valor);
    if (o.empresa == d.empresa) {
        lanca(data, d.balco, o.balco, valor, o.empresa, d.vinGrupo, d.vinCodigo, o.vinGrupo, o.vinCodigo, discri);
    } else {  // financial transfer between entities
        // Each entity's ledger has to balance by itself, so one transfer becomes two postings: the
        // origin debits 512100 against its bank, the destination debits its bank against 612100.
        lanca(data, u"512100"_s, o.balco, valor, o.empresa, o.vinGrupo, o.vinCodigo, o.vinGrupo, o.vinCodigo, discri);
        lanca(data, d.balco, u"612100"_s, valor, d.empresa, d.vinGrupo, d.vinCodigo, d.vinGrupo, d.vinCodigo, discri);
    }
}

void GeradorAno::registraCaixa(const QDate& data, int conta, qint64 valor) {
    if (livroDeCaixa_)
        emite(LinhaOrdcai{conta, valor > 0 ? valor : 0, valor < 0 ? -valor : 0, data});
    else
        caixaPorDia_[data.toJulianDay()].push_back({valor, conta});
}

int GeradorAno::fornecedorAleatorio() {
    // Suppliers 1 to 3 are the payroll, the pension fund and the bank.
    return static_cast<int>(rnd_.entre(4, b_.fornecedores.size()));
}

std::vector<CenarioDemo> cenariosDoAno(const ParametrosAno& p) {
    std::vector<CenarioDemo> lista;
    for (const CenarioDemo& c : cenariosDemo())
        if (!p.cenariosOmitidos.contains(QLatin1String(c.nome))) lista.push_back(c);
    return lista;
}

// The order is part of the numbering, as a FICHA is mapped to its row by its remainder: with 50
// records, FICHA 51 is the first row of copy 1. Reference rows must come first, because gera()
// draws from the first despesasReferencia() entries.
void GeradorAno::montaOrcamento() {
    for (std::size_t i = 0; i < receitasReferencia(); ++i) receitas_.push_back({&receitasFixas()[i], QString(), i});
    for (std::size_t i = 0; i < despesasReferencia(); ++i) despesas_.push_back({&despesasFixas()[i], QString(), i});
    for (const CenarioDemo& c : cenariosDoAno(p_)) {
        const QString nome = QString::fromUtf8(c.nome);
        for (std::size_t i = 0; i < c.receitas.size(); ++i) receitas_.push_back({&c.receitas[i], nome, i});
        for (std::size_t i = 0; i < c.despesas.size(); ++i) despesas_.push_back({&c.despesas[i], nome, i});
    }
}

// The order of the steps matters. They share `b_`, the running sums and the random stream, and
// later steps read what earlier ones leave there. A generator serves for one call only.
BaseAno GeradorAno::gera() {
    tabelasFixas();
    contasBancarias();
    // Payables carried in: the previous year's, or a made-up set.
    if (ant_) {
        b_.encerramento.restos = ant_->restos;
        // For the year 2024, a payable dated 2022 is marked as of earlier years, while one dated
        // 2023 keeps the mark it came with.
        for (RestoAPagar& r : b_.encerramento.restos)
            if (r.data.year() < p_.ano - 1) r.anosAnteriores = true;
    } else {
        usaFluxo(u"restos inventados");
        const int quantos = 120 * p_.escala;
        for (int i = 0; i < quantos; ++i) {
            const DespesaFixa& d = *despesas_[rnd_.entre(0, despesasReferencia() - 1)].linha;
            // A skipped draw is not repeated, so `quantos` is an upper limit on the payables made
            // up.
            if (d.natureza == nReserva || d.natureza == nPessoal) continue;
            RestoAPagar r;
            r.empresa = d.empresa;
            r.vinGrupo = s(d.vg);
            r.vinCodigo = s(d.vc);
            r.catec = s(d.catec);
            // The first call fills both places of %1 and leaves %3 for the second: function 10,
            // subfunction 301 and 150 give 10.301.0010.2150.0000.
            r.cfpro = u"%1.%2.00%1.2%3.0000"_s.arg(s(d.funcao), s(d.subfuncao)).arg(rnd_.entre(100, 199));
            r.codlo = d.empresa == kCamara ? u"010101"_s : (d.empresa == kPrevidencia ? u"020701"_s : u"020201"_s);
            r.tipo = s(d.tipo);
            r.anosAnteriores = rnd_.chance(0.12);
            const int anoResto = r.anosAnteriores ? p_.ano - 2 - static_cast<int>(rnd_.entre(0, 1)) : p_.ano - 1;
            r.data = QDate(anoResto, static_cast<int>(rnd_.entre(6, 12)), static_cast<int>(rnd_.entre(2, 28)));
            const qint64 valor = reais(rnd_.entreReal(0.01, 0.12));
            if (rnd_.chance(0.35)) {
                r.processado = valor;
                r.nprocessado = 0;
            } else {
                r.processado = 0;
                r.nprocessado = valor;
            }
            // Zero means no supplier yet; the loop after orcamentoDespesa() draws one for each
            // such payable.
            r.codif = 0;
            b_.encerramento.restos.append(r);
        }
    }
    aberturaRazao();
    orcamentoDespesa();
    usaFluxo(u"fornecedores dos restos");
    for (RestoAPagar& r : b_.encerramento.restos)
        if (r.codif == 0) r.codif = fornecedorAleatorio();
    creditosAdicionais();
    restosAPagar();
    execucaoDespesa();
    retencoes();
    // Must come before receitas(), whose plan uses `empenhadoReferencia_`, and before
    // encerramento(), which throws if a commitment is still in progress.
    concluiEmpenhos();
    receitas();
    outrosLancamentos();
    repassesEFluxoDeCaixa();
    // Until here this held the payables carried in. It is emptied because encerramento() appends
    // the closing balances to it.
    b_.encerramento = Encerramento();
    encerramento();
    // These postings come after encerramento() has read the sums, so they add ledger rows without
    // entering the closing balances it computed.
    for (const CenarioDemo& c : cenariosDoAno(p_))
        if (c.lancamentos)
            c.lancamentos(p_, [this](const QDate& data, const QString& debito, const QString& credito, qint64 valor,
                                     const QString& texto) {
                const QString vg = u"001"_s, vc = u"000"_s;
                lanca(data, debito, credito, valor, kPrefeitura, vg, vc, vg, vc, texto);
            });
    // `b_` is a member and would be copied without the move.
    return std::move(b_);
}

}  // namespace demo::geracao

namespace demo {

// Without `anterior` the payables carried in are made up; without `saida` all rows stay in the
// returned base. The record types are noted before the scenarios run, so that their changes can be
// found afterwards.
BaseAno geraAno(const ParametrosAno& parametros, const Encerramento* anterior, SaidaLinhas* saida) {
    geracao::GeradorAno gerador(parametros, anterior, saida);
    BaseAno base = gerador.gera();
    QHash<int, QString> tipos;
    for (const LinhaDesdis& r : base.desdis) tipos.insert(r.ficha, r.tipo);
    for (const geracao::CenarioDemo& c : geracao::cenariosDoAno(parametros))
        if (c.completa) c.completa(base);
    // The receipts a scenario added (a reversal, a fund's contributions) are
    // given out after the year's, in the order they were added: the rows
    // given out stay the rows of the year.
    if (saida) {
        for (const LinhaReceit& r : std::as_const(base.receit)) saida->receit(r);
        base.receit.clear();
    }
    // The commitments carry their record's type, also when a scenario
    // changed it.
    QHash<int, QString> retipados;
    for (const LinhaDesdis& r : base.desdis)
        if (r.tipo != tipos.value(r.ficha)) {
            retipados.insert(r.ficha, r.tipo);
            // Commitment rows already given out cannot be changed in `base`, so the output is told
            // the new type; the loop below covers the rows kept in memory.
            if (saida) saida->tipoDosEmpenhos(r.ficha, r.tipo);
        }
    if (!retipados.isEmpty())
        for (LinhaDespes& e : base.despes)
            if (retipados.contains(e.ficha)) e.tipo = retipados.value(e.ficha);
    return base;
}

}  // namespace demo
