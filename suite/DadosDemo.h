#pragma once
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstddef>
#include <functional>

// The demo municipality's accounting for one exercise year, generated in
// memory from a seed and loaded into a database by CargaDemo. Events are
// generated first (receipts, allocations, commitments, liquidations,
// payments, transfers) and every table is derived from them, so the annexes
// agree with each other: payments never exceed liquidations, liquidations
// never exceed commitments, commitments never exceed the updated allocation,
// the cash book and the ledger mirror each other, and the year's end (unpaid
// commitments, cash and ledger balances) is the next year's opening.
//
// Amounts are in centavos (qint64) so that every sum is exact.
namespace demo {

// Deterministic generator (splitmix64): the same seed gives the same data on
// every platform and compiler.
class Aleatorio {
public:
    explicit Aleatorio(quint64 semente) : estado_(semente) {}
    quint64 proximo();
    // Whole number in [a, b].
    qint64 entre(qint64 a, qint64 b);
    // Real number in [0, 1).
    double real();
    // Real number in [a, b).
    double entreReal(double a, double b) { return a + (b - a) * real(); }
    bool chance(double p) { return real() < p; }

private:
    quint64 estado_;
};

struct ParametrosAno {
    int ano = 2012;
    // Multiplies the volume. Above 1 the budget grows with it: `escala`
    // copies of the reference revenue sheets and budget records, spread over
    // more budget units, links of resources and entities (one autarchy per
    // four copies), each copy with the reference's share of events, so the
    // movements grow with the scale as before; the amounts grow too.
    int escala = 1;
    double fator = 1.0;  // size of the year against the reference year
    QString estado = QStringLiteral("GO");
    quint64 semente = 2012;
    // Scenarios left out of the year, by name. The command line does not
    // offer it: tests use it to show that a scenario moves no other row.
    QStringList cenariosOmitidos;
    // The installation's exercise year (0: this year is it): a scenario may
    // book what only the years before it had.
    int exercicio = 0;
};

// The stream of one table or one scenario (and, with `chave`, of one of its
// rows: a record, a sheet): seeded from its name, the key, the user's seed,
// the scale and the year. Each draws from its own, so adding or changing a
// scenario, a record or a table never moves the figures another one draws.
Aleatorio fluxo(QStringView nome, const ParametrosAno& p, quint64 chave = 0);
// The key of a revenue sheet's or budget record's streams, from what the row
// is, never from where it falls in the budget: the copy of the budget it
// belongs to, its origin (empty for the reference municipality, otherwise
// the scenario's name) and its place in its origin's list. So a scenario
// added, changed or left out moves no other row's draws. The reference rows
// of the first copy keep their sheet or record number as the key.
quint64 chaveDaLinha(int copia, QStringView origem, std::size_t posicao);

// ---- rows, one struct per table the generator fills ----------------------

struct LinhaRecdis {
    int ficha;
    QString codre, tipo;
    int empresa;
    qint64 totor;
    QString vinGrupo, vinCodigo;
    int conta;       // bank account the receipts are credited to
    int fichaBruta;  // deduction sheets: the sheet they deduct from (0 otherwise)
};
struct LinhaRecorc {
    int empresa;
    QString codre, tipo;
    qint64 totor;
};
struct LinhaRecalp {
    int ficha, fichaDeduz;
    qint64 valor;
    QDate data;
};
struct LinhaReceit {
    int ficha, fichaDeduz;
    qint64 valor;
    QDate data;
    int conta;
};

struct LinhaDesdis {
    int ficha, empresa;
    QString poder, orgao, funcao, subfuncao, cfpro, catec, modalidade, elemento, tipo, balco, rproc, extra;
    qint64 dotac;
    QString vinGrupo, vinCodigo;
    int conta;                               // bank account its payments leave from
    QString unidade = QStringLiteral("01");  // budget unit within the body
    QString codlo() const { return poder + orgao + unidade; }
};
struct LinhaDesald {
    int ficha;
    qint64 valor;
    QDate data;
    int ie;
};
struct LinhaDesorc {
    QString codlo, catec;
    qint64 dotac;
};

struct LinhaDespes {
    int pkemp, ficha;
    QString nempg;
    QDate data;
    qint64 vadem;
    QString tpem;
    int pkempa = 0, pkempr = 0;  // 0 = NULL
    QString catec, elemento, tipo;
    int codif;
    QString vinGrupo, vinCodigo, codloAnt, catecAnt, cfproAnt, frg, produ;
};
struct LinhaLiquidacao {
    int pkemp;
    qint64 valor;
    QDate data;
};
struct LinhaPagamento {
    int pkemp, ordpg;
    qint64 valor;
    QDate data;
};
struct LinhaCheqord {
    int ordpg, conta;
};
struct LinhaFrespa {
    int pkemp;
    qint64 apagar, processado, nprocessado;
    QString catecAnt, codloAnt;
    int empresa;
};

struct LinhaDescon {
    int conta, empresa;
    QString balco, balcoTce, tipo;
    qint64 saldoInicial;
    QString vinGrupo, vinCodigo, nome;
};
struct LinhaOrdcai {
    int conta;
    qint64 credi, debit;
    QDate data;
};

struct LinhaConpla {
    QString balco, titco, dc;
    qint64 saldo;
};
struct LinhaCondia {
    int sequencia;
    QDate data;
    QString balco;
    qint64 credi, debit;
    int ie;
    QString discri;
    int empresa;
    QString vinGrupo, vinCodigo;
};

// Name tables and single rows, as (column list, rows of texts/numbers).
struct TabelaSimples {
    QString nome;
    QStringList colunas;
    QVector<QVector<QVariant>> linhas;
};

// What one year leaves to the next.
struct RestoAPagar {
    int empresa;
    QString vinGrupo, vinCodigo, catec, cfpro, codlo, tipo;
    QDate data;          // original commitment date
    qint64 processado;   // liquidated, unpaid
    qint64 nprocessado;  // committed, not liquidated
    int codif;
    bool anosAnteriores;  // inscribed before the year that is closing
};
struct Encerramento {
    QHash<int, qint64> caixa;  // closing cash by DESCON.CONTA
    // Closing ledger balances (debits minus credits) by account, entity and link.
    // Court orders (precatórios) from before May 2000 keep their mark, which
    // takes them out of the consolidated debt.
    struct Saldo {
        QString balco;
        int empresa;
        QString vinGrupo, vinCodigo;
        qint64 saldo;
        bool anterior2000 = false;
    };
    QVector<Saldo> razao;
    QVector<RestoAPagar> restos;
};

struct BaseAno {
    ParametrosAno parametros;
    QVector<TabelaSimples> simples;  // CADCLI, TABEMPRESA, name tables, parameters
    QVector<LinhaRecdis> recdis;
    QVector<LinhaRecorc> recorc;
    QVector<LinhaRecalp> recalp;
    QVector<LinhaReceit> receit;
    QVector<LinhaDesdis> desdis;
    QVector<LinhaDesald> desald;
    QVector<LinhaDesorc> desorc;
    QVector<LinhaDespes> despes;
    QVector<LinhaLiquidacao> liquidacoes;
    QVector<LinhaPagamento> pagamentos;
    QVector<LinhaCheqord> cheqord;
    QVector<LinhaFrespa> frespa;
    QVector<LinhaDescon> descon;
    QVector<LinhaOrdcai> ordcai;
    QVector<LinhaConpla> conpla;
    QVector<LinhaCondia> condia;
    QStringList fornecedores;  // DESFOR.NOME, CODIF = index + 1
    Encerramento encerramento;

    qint64 totalLinhas() const;
};

// The budget's contingency reserve: the last budget record of category 9.9
// (the last copy's; scenarios add none of that category). It balances what
// the scenarios add to the budget and pays for supplements; null when the
// budget has none.
LinhaDesdis* reservaDeContingencia(QVector<LinhaDesdis>& desdis);

// Where the generator puts the rows of the large tables as it makes them
// (the ledger, the receipts, commitments, liquidations, payments and payment
// orders, the cash book), so that they need not be held until the year is
// done: the demo installation loads them into the database as they come
// (CargaDemo.h). The rows come in the order of the tables' rows in BaseAno.
class SaidaLinhas {
public:
    virtual ~SaidaLinhas() = default;
    virtual void condia(const LinhaCondia& linha) = 0;
    virtual void despes(const LinhaDespes& linha) = 0;
    // A scenario gave the budget record `ficha` the type `tipo` when the
    // year was done: the commitments given out on it take that type.
    virtual void tipoDosEmpenhos(int ficha, const QString& tipo) = 0;
    virtual void receit(const LinhaReceit& linha) = 0;
    virtual void liquidacao(const LinhaLiquidacao& linha) = 0;
    virtual void pagamento(const LinhaPagamento& linha) = 0;
    virtual void cheqord(const LinhaCheqord& linha) = 0;
    virtual void ordcai(const LinhaOrdcai& linha) = 0;
};

// Builds one year (DadosDemoGerador.h), the scenarios' additions included
// (DadosDemoCenarios.h). `anterior` is the closing of the previous year (its
// cash, ledger balances and unpaid commitments become this year's opening);
// when null, a plausible opening is made up.
// With `saida`, the rows of the large tables go there and the BaseAno's
// vectors of them stay empty; the data is the same.
BaseAno geraAno(const ParametrosAno& parametros, const Encerramento* anterior, SaidaLinhas* saida = nullptr);

// Name of the demo municipality and of its entities.
QString nomeMunicipio();

}  // namespace demo
