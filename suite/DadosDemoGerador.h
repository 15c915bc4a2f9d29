#pragma once
// The generator of one demo year, split by step groups:
//   DadosDemoGerador.cpp       the order of the steps, postings, cash movements
//   DadosDemoCadastros.cpp     name tables, bank accounts, the ledger's opening
//   DadosDemoDespesa.cpp       budget, credits, commitments to payments,
//                              payables carried in, payroll withholdings
//   DadosDemoReceita.cpp       revenue sheets, forecast changes and receipts
//   DadosDemoCaixa.cpp         transfers, the cash book, other ledger postings
//   DadosDemoEncerramento.cpp  the year's end, carried to the next year
#include <QDate>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "suite/DadosDemo.h"
#include "suite/DadosDemoCenarios.h"
#include "suite/DadosDemoTabelas.h"

namespace demo::geracao {

// The scenarios of the year: the list, less those the parameters leave out.
std::vector<CenarioDemo> cenariosDoAno(const ParametrosAno& p);

// A revenue sheet or budget record of the budget and what it is: the
// reference municipality's (empty origin) or a scenario's, and its place in
// that list (chaveDaLinha).
template <class Linha>
struct LinhaDoOrcamento {
    const Linha* linha;
    QString origem;
    std::size_t posicao;
};

// A movement of the cash book waiting for the year's walk; its day is the
// list it sits in, its place in the list the order it was made in.
struct MovimentoCaixa {
    qint64 valor;  // > 0 money in, < 0 money out
    int conta;
};

class GeradorAno {
public:
    GeradorAno(const ParametrosAno& p, const Encerramento* anterior, SaidaLinhas* saida)
        : p_(p), rnd_(fluxo(u"ano", p)), ant_(anterior), saida_(saida) {
        b_.parametros = p;
        montaOrcamento();
    }

    BaseAno gera();

private:
    // Amount in centavos for a size given in millions of reais of the
    // reference year, scaled and rounded to whole reais.
    qint64 reais(double milhoes) const {
        return static_cast<qint64>(std::llround(milhoes * 1e6 * p_.fator * p_.escala)) * 100;
    }
    QDate dia(int mes, int d) const {
        const QDate primeiro(p_.ano, mes, 1);
        return QDate(p_.ano, mes, std::clamp(d, 1, primeiro.daysInMonth()));
    }
    QDate inicio() const { return QDate(p_.ano, 1, 1); }
    QDate fim() const { return QDate(p_.ano, 12, 31); }
    // A working day of the month, never 1 January.
    QDate diaAleatorio(int mes, int de = 2, int ate = 28) {
        return dia(mes, static_cast<int>(rnd_.entre(std::max(de, mes == 1 ? 2 : 1), ate)));
    }
    // The budget's structure at this scale: `copias()` copies of the
    // reference sheets and records, copy 0 being the reference itself. A
    // later copy takes a budget unit of its own, its own links of agreements
    // and loans, and every fourth copy of the executive's records goes to an
    // autarchy of its own (entities 4, 5, ...), with its own bank account.
    int copias() const { return std::max(1, p_.escala); }
    int autarquias() const { return (copias() - 1) / 4; }
    int empresaDaCopia(int empresa, int copia) const {
        return copia > 0 && empresa == kPrefeitura && copia % 4 == 0 ? kPrevidencia + copia / 4 : empresa;
    }
    static bool eAutarquia(int empresa) { return empresa > kPrevidencia; }
    // The autarchy's body (after the reference's "07") and bank account.
    static QString orgaoDaAutarquia(int empresa) {
        return QStringLiteral("%1").arg(8 + (empresa - kPrevidencia - 1) % 92, 2, 10, QLatin1Char('0'));
    }
    static int contaDaAutarquia(int empresa) { return 100 + empresa - kPrevidencia; }
    static QString unidadeDaCopia(int copia) {
        return QStringLiteral("%1").arg(1 + copia % 99, 2, 10, QLatin1Char('0'));
    }
    // Agreements and loans are links of their own in every copy.
    static QString codigoDaCopia(const QString& vinGrupo, const QString& vinCodigo, int copia) {
        if (copia == 0 || (vinGrupo != QLatin1String("004") && vinGrupo != QLatin1String("005"))) return vinCodigo;
        return QStringLiteral("%1").arg(1 + copia % 999, 3, 10, QLatin1Char('0'));
    }
    // The account an entity's payables carried in are paid from.
    static int contaDaEmpresa(int empresa) {
        if (empresa == kCamara) return cCamara;
        if (empresa == kPrevidencia) return cRpps;
        return eAutarquia(empresa) ? contaDaAutarquia(empresa) : cOrdinario;
    }

    // Rows of the large tables: to the output when there is one, otherwise
    // to the year; what the year's end needs of them is summed on the way.
    void emite(const LinhaCondia& linha);
    void emite(const LinhaOrdcai& linha);
    void emite(const LinhaReceit& linha);
    void emite(const LinhaLiquidacao& linha);
    void emite(const LinhaCheqord& linha);
    void emite(const LinhaPagamento& linha);
    void emite(const LinhaDespes& linha);

    // Splits `total` into `n` random positive parts that add up exactly.
    QVector<qint64> reparte(qint64 total, int n, double dispersao = 0.5);

    const LinhaDescon& conta(int numero) const { return b_.descon[indiceConta_.value(numero)]; }
    int contaDoVinculo(int empresa, const QString& vg, const QString& vc) const;

    void lanca(const QDate& data, const QString& debito, const QString& credito, qint64 valor, int empresa,
               const QString& vgD, const QString& vcD, const QString& vgC, const QString& vcC, const QString& discri,
               int ie = 10);
    // Money in (valor > 0) or out of a bank account, with the ledger posting
    // of the bank side against `contrapartida`.
    void movimentaCaixa(const QDate& data, int conta, qint64 valor, const QString& contrapartida,
                        const QString& vgContra, const QString& vcContra, const QString& discri);
    void transfere(const QDate& data, int origem, int destino, qint64 valor, const QString& discri);
    // A cash movement: kept for the year's walk (repassesEFluxoDeCaixa) or,
    // during the walk, given out to the cash book at once.
    void registraCaixa(const QDate& data, int conta, qint64 valor);

    void tabelasFixas();
    void contasBancarias();
    void aberturaRazao();
    void orcamentoDespesa();
    void creditosAdicionais();
    void execucaoDespesa();
    void restosAPagar();
    void retencoes();
    void receitas();
    void repassesEFluxoDeCaixa();
    void outrosLancamentos();
    void encerramento();

    int novoEmpenho(const LinhaDesdis& r, const QDate& data, qint64 valor, const QString& tpem, int codif,
                    const QString& produ);
    // Commitments are held only while they are being made: a step opens
    // them, liquidates, pays and cancels them, and gives them out with
    // concluiEmpenhos() once none of them can change any more (after each
    // record, payable carried in, month), keeping only what the year's
    // revenue plan and the year's end need of them.
    struct Situacao {
        qint64 empenhado = 0, liquidado = 0, pago = 0;
    };
    struct EmpenhoEmCurso {
        LinhaDespes linha;
        Situacao situacao;
        QString contaPassivo;  // liability account its payments debit
    };
    EmpenhoEmCurso& abreEmpenho(const LinhaDespes& linha, const QString& contaPassivo);
    EmpenhoEmCurso& empenho(int pkemp);
    void concluiEmpenhos();
    void liquida(int pkemp, const QDate& data, qint64 valor);
    // Pays a liquidated amount; the payment order leaves from `contaPagadora`.
    void paga(int pkemp, const QDate& data, qint64 valor, int contaPagadora, int ordpg = 0);
    int fornecedorAleatorio();
    // Draws from here on come from the stream of `nome` (and `chave`).
    void usaFluxo(QStringView nome, quint64 chave = 0) { rnd_ = fluxo(nome, p_, chave); }
    // The sheets and records of one copy of the budget: the reference
    // ones, then those of each scenario of the year, in the list's order.
    // The copies follow one another, so a gross sheet's index and a budget
    // record's FICHA tell the copy and the row.
    void montaOrcamento();
    std::vector<LinhaDoOrcamento<ReceitaFixa>> receitas_;
    std::vector<LinhaDoOrcamento<DespesaFixa>> despesas_;
    const LinhaDoOrcamento<ReceitaFixa>& receitaBruta(int indice) const { return receitas_[indice % receitas_.size()]; }
    const LinhaDoOrcamento<DespesaFixa>& despesaDaFicha(int ficha) const {
        return despesas_[static_cast<std::size_t>(ficha - 1) % despesas_.size()];
    }
    // The stream key of the row at `indice` in the copies of `linhas`
    // (chaveDaLinha); of a gross sheet by its index, of a budget record by
    // its FICHA - 1.
    template <class Linha>
    static quint64 chaveNasCopias(const std::vector<LinhaDoOrcamento<Linha>>& linhas, std::size_t indice) {
        const LinhaDoOrcamento<Linha>& l = linhas[indice % linhas.size()];
        return chaveDaLinha(static_cast<int>(indice / linhas.size()), l.origem, l.posicao);
    }
    quint64 chaveDaReceita(int indice) const { return chaveNasCopias(receitas_, static_cast<std::size_t>(indice)); }
    quint64 chaveDaDespesa(int ficha) const { return chaveNasCopias(despesas_, static_cast<std::size_t>(ficha - 1)); }
    // A record or sheet of the reference municipality (not a scenario's).
    bool despesaDeReferencia(int ficha) const { return despesaDaFicha(ficha).origem.isEmpty(); }

    ParametrosAno p_;
    // The stream of the step in progress (usaFluxo).
    Aleatorio rnd_;
    const Encerramento* ant_;
    SaidaLinhas* saida_;
    BaseAno b_;
    QHash<int, int> indiceConta_;
    QHash<int, int> indiceFicha_;    // DESDIS.FICHA -> index
    qint64 reservaDosCenarios_ = 0;  // the part of the contingency reserve that balances the scenarios
    // The commitments being made, PKEMP order from the first one's.
    QVector<EmpenhoEmCurso> emCurso_;
    int primeiroEmCurso_ = 1;
    // What the year needs of the commitments already given out: the budget
    // commitments of the reference records (for the revenue plan), the
    // allocation reserves, and what every commitment still owes at the
    // year's end (its payable, in PKEMP order).
    qint64 empenhadoReferencia_ = 0;
    QSet<int> reservasDeDotacao_;
    struct Inscricao {
        int pkemp;
        QString nempg;
        RestoAPagar resto;
    };
    QVector<Inscricao> inscricoes_;
    // The cash movements by day (Julian day), until the year's walk; then
    // `livroDeCaixa_` is set and movements go straight to the cash book.
    std::map<qint64, std::vector<MovimentoCaixa>> caixaPorDia_;
    bool livroDeCaixa_ = false;
    int proximoPkemp_ = 1;
    int proximaOrdem_ = 1;
    int proximaSequencia_ = 1;
    qint64 creditoSuperavit_ = 0;
    // Sums of the rows already given out, for the year's end and the payroll
    // withholdings: ledger balances by (account, entity, link, pre-2000 court
    // order mark) and by account, cash by bank account, payroll paid by
    // (entity, month).
    QMap<std::tuple<QString, int, QString, QString, bool>, qint64> saldosRazao_;
    QHash<QString, qint64> saldoPorConta_;
    QHash<int, qint64> caixaFinal_;
    QMap<QPair<int, int>, qint64> folhaPaga_;
};

}  // namespace demo::geracao
