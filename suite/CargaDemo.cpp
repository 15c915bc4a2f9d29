/*
 * Fills a newly created database with one generated year, in two stages on one connection. While
 * geraAno runs, it hands the rows of seven tables to CargaContinua, which buffers them per table
 * and inserts them under one shared transaction. Its conclui must then flush and commit the rest
 * before Carga writes what BaseAno still holds, table by table, each through its own Insercao.
 * Failures travel as exceptions up to geraBase, which turns them into a message and deletes the
 * file.
 */
#include "suite/CargaDemo.h"

#include <QFile>
#include <exception>
#include <memory>

#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "suite/BancoTeste.h"

using namespace Qt::StringLiterals;

namespace demo {

namespace {

// An empty text becomes a null QVariant, so the column gets NULL instead of a zero-length string.
QVariant texto(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }
// Zero stands for "no reference" in the row structs (no deduction sheet, no linked commitment) and
// is stored as NULL. Use it only for columns where 0 is not a real value.
QVariant inteiro(int n) { return n == 0 ? QVariant() : QVariant(n); }
// Amounts stay whole centavos until this point, so sums are exact; only the stored value is a
// fraction, e.g. 12345 becomes 123.45.
QVariant valor(qint64 centavos) { return static_cast<double>(centavos) / 100.0; }

// INSERT statement of a table's listed columns, values as parameters.
QString instrucaoInsercao(const QString& tabela, const QStringList& colunas) {
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i) marcas << u"?"_s;
    // For CHEQORD this gives INSERT INTO CHEQORD (ORDPG, CONTA) VALUES (?, ?). Names go into the
    // text unquoted, so they must be plain identifiers.
    return u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(tabela, colunas.join(u", "_s), marcas.join(u", "_s));
}

// Inserts rows into one table through one prepared statement, committing
// every `lote` rows so that a large load never holds one huge transaction.
class Insercao {
public:
    Insercao(db::Conexao& conexao, const QString& tabela, const QStringList& colunas)
        : conexao_(conexao), consulta_(conexao) {
        consulta_.setSql(instrucaoInsercao(tabela, colunas));
        transacao_.inicia(conexao_);
    }
    // Reached with an open transaction only when conclui was not called or failed, as when an
    // exception unwinds. Just the current batch is undone; batches already committed stay in the
    // file, which is why geraBase deletes it on failure.
    ~Insercao() {
        if (transacao_.ativa()) transacao_.rollback();
    }
    // The values must come in the order of the column list given to the constructor, since
    // parameters are bound by position. With 120000 rows, commits fall after rows 50000 and
    // 100000, and conclui commits the last 20000.
    void linha(const QVariantList& valores) {
        consulta_.setParametros(valores);
        consulta_.executa();
        if (++pendentes_ >= kLote) {
            transacao_.commit();
            transacao_.inicia(conexao_);
            pendentes_ = 0;
        }
    }
    // Must be called after the last row: without it the destructor rolls back the unfinished
    // batch.
    void conclui() { transacao_.commit(); }

private:
    static constexpr int kLote = 50000;
    db::Conexao& conexao_;
    db::Consulta consulta_;
    db::Transacao transacao_;
    int pendentes_ = 0;
};

// The tables the generator gives out row by row (SaidaLinhas): name,
// columns and a row's values, for both ways of loading.
struct TabelaReceit {
    static QString nome() { return u"RECEIT"_s; }
    static QStringList colunas() { return {"FICHA", "FICHADEDUZ", "VAREC", "DTLAN", "CONTA"}; }
    // Positional, like the valores of the structs below: entry i belongs to column i of colunas(),
    // so a column added or moved in one must be changed in the other as well.
    static QVariantList valores(const LinhaReceit& r) {
        return {r.ficha, inteiro(r.fichaDeduz), valor(r.valor), r.data, r.conta};
    }
};
struct TabelaDespes {
    static QString nome() { return u"DESPES"_s; }
    static QStringList colunas() {
        return {"PKEMP",     "FICHA",     "NEMPG",     "DATAE", "VADEM", "TPEM",     "PKEMPA",
                "PKEMPR",    "CATEC",     "ELEMENTO",  "TIPO",  "CODIF", "VINGRUPO", "VINCODIGO",
                "CODLO_ANT", "CATEC_ANT", "CFPRO_ANT", "FRG",   "PRODU"};
    }
    // The two commitment references use 0 for none and the optional texts use an empty string;
    // both are turned into NULL here. The link group and code go in as they are, even when empty.
    static QVariantList valores(const LinhaDespes& e) {
        return {e.pkemp,           e.ficha,
                e.nempg,           e.data,
                valor(e.vadem),    e.tpem,
                inteiro(e.pkempa), inteiro(e.pkempr),
                texto(e.catec),    texto(e.elemento),
                texto(e.tipo),     e.codif,
                e.vinGrupo,        e.vinCodigo,
                texto(e.codloAnt), texto(e.catecAnt),
                texto(e.cfproAnt), texto(e.frg),
                texto(e.produ)};
    }
};
struct TabelaLiquidacao {
    static QString nome() { return u"LIQUIDACAO"_s; }
    static QStringList colunas() { return {"PKEMP", "VALOR", "DTLIQ"}; }
    static QVariantList valores(const LinhaLiquidacao& l) { return {l.pkemp, valor(l.valor), l.data}; }
};
struct TabelaCheqord {
    static QString nome() { return u"CHEQORD"_s; }
    static QStringList colunas() { return {"ORDPG", "CONTA"}; }
    static QVariantList valores(const LinhaCheqord& c) { return {c.ordpg, c.conta}; }
};
struct TabelaPagamento {
    static QString nome() { return u"RATEIO_PAGAMENTO"_s; }
    static QStringList colunas() { return {"PKEMP", "ORDPG", "VALOR", "DTLAN"}; }
    static QVariantList valores(const LinhaPagamento& p) { return {p.pkemp, p.ordpg, valor(p.valor), p.data}; }
};
struct TabelaOrdcai {
    static QString nome() { return u"ORDCAI"_s; }
    static QStringList colunas() { return {"CONTA", "CREDI", "DEBIT", "DTLAN"}; }
    static QVariantList valores(const LinhaOrdcai& o) { return {o.conta, valor(o.credi), valor(o.debit), o.data}; }
};
struct TabelaCondia {
    static QString nome() { return u"CONDIA"_s; }
    static QStringList colunas() {
        return {"SEQUENCIA", "DATAE", "BALCO", "CREDI", "DEBIT", "IE", "DISCRI", "EMPRESA", "VINGRUPO", "VINCODIGO"};
    }
    static QVariantList valores(const LinhaCondia& c) {
        return {c.sequencia, c.data,   c.balco,   valor(c.credi),    valor(c.debit),
                c.ie,        c.discri, c.empresa, texto(c.vinGrupo), texto(c.vinCodigo)};
    }
};

// Loads the vectors of a finished BaseAno. It keeps references to the base, the connection and the
// progress function, so all three must outlive it.
class Carga {
public:
    // The total is at least 1 so that the percentage in avanca never divides by zero on an empty
    // base.
    Carga(const BaseAno& base, db::Conexao& conexao, const Progresso& progresso)
        : b_(base), conexao_(conexao), progresso_(progresso), total_(std::max<qint64>(1, base.totalLinhas())) {}

    // Loads one table in its own run of transactions. `valores` turns each element of `linhas`
    // into the parameters for `colunas`, so anything that can be iterated will do, even a list of
    // indices.
    template <typename Linhas, typename Valores>
    void tabela(const QString& nome, const QStringList& colunas, const Linhas& linhas, Valores valores) {
        Insercao insercao(conexao_, nome, colunas);
        qint64 n = 0;
        for (const auto& l : linhas) {
            insercao.linha(valores(l));
            if (++n % 5000 == 0) avanca(nome, 5000);
        }
        insercao.conclui();
        // Adds the rows since the last report: 12300 rows report 5000 twice and then 2300. When
        // the count is a multiple of 5000 this adds 0 but still reports the table's name.
        avanca(nome, n % 5000);
    }

    // Overload for the tables described by a struct; naming the struct as template argument
    // selects it, e.g. tabela<TabelaReceit>(b_.receit).
    template <typename Tabela, typename Linhas>
    void tabela(const Linhas& linhas) {
        tabela(Tabela::nome(), Tabela::colunas(), linhas, [](const auto& l) { return Tabela::valores(l); });
    }

    void executa() {
        // These rows already hold QVariants, so they are bound unchanged: a NULL must have been
        // put there as a null QVariant.
        for (const TabelaSimples& t : b_.simples)
            tabela(t.nome, t.colunas, t.linhas,
                   [](const QVector<QVariant>& l) { return QVariantList(l.cbegin(), l.cend()); });

        // The supplier's code is its position plus one, so the order of the list must not change
        // once commitments refer to it: index 0 becomes CODIF 1.
        tabela(u"DESFOR"_s, {"CODIF", "NOME"}, indices(b_.fornecedores.size()), [&](int i) {
            return QVariantList{i + 1, b_.fornecedores[i]};
        });
        tabela(u"DESCON"_s, {"CONTA", "EMPRESA", "BALCO", "BALCO_TCE", "TIPO", "SALDOINICIAL", "VINGRUPO", "VINCODIGO"},
               b_.descon, [](const LinhaDescon& c) {
                   return QVariantList{c.conta,           c.empresa,  c.balco,
                                       texto(c.balcoTce), c.tipo,     valor(c.saldoInicial),
                                       c.vinGrupo,        c.vinCodigo};
               });
        tabela(u"CONPLA"_s, {"BALCO", "TITCO", "D_C", "SALDO"}, b_.conpla, [](const LinhaConpla& c) {
            return QVariantList{c.balco, c.titco, c.dc, valor(c.saldo)};
        });
        // EXTRA is the constant N for every sheet. The struct's conta and fichaBruta are not
        // written, as they have no column in this list.
        tabela(u"RECDIS"_s, {"FICHA", "CODRE", "TIPO", "EMPRESA", "EXTRA", "TOTOR", "VINGRUPO", "VINCODIGO"}, b_.recdis,
               [](const LinhaRecdis& r) {
                   return QVariantList{r.ficha, r.codre,        texto(r.tipo), r.empresa,
                                       u"N"_s,  valor(r.totor), r.vinGrupo,    r.vinCodigo};
               });
        tabela(u"RECORC"_s, {"EMPRESA", "CODRE", "TIPO", "TOTOR"}, b_.recorc, [](const LinhaRecorc& r) {
            return QVariantList{r.empresa, r.codre, texto(r.tipo), valor(r.totor)};
        });
        tabela(u"RECALP"_s, {"FICHA", "FICHA_DEDUZ", "VALOR", "DTLAN"}, b_.recalp, [](const LinhaRecalp& r) {
            return QVariantList{r.ficha, inteiro(r.fichaDeduz), valor(r.valor), r.data};
        });
        // When the year was generated with a SaidaLinhas, as in geraBase, this vector and those of
        // the other struct-described tables are empty. Their calls then insert nothing, and no row
        // is loaded twice.
        tabela<TabelaReceit>(b_.receit);
        tabela(u"DESDIS"_s,
               {"FICHA", "EMPRESA", "PODER", "ORGAO", "FUNCAO", "SUBFUNCAO", "CFPRO", "CATEC", "MODALIDADE", "ELEMENTO",
                "TIPO", "BALCO", "RPROC", "EXTRA", "DOTAC", "VINGRUPO", "VINCODIGO"},
               b_.desdis, [](const LinhaDesdis& r) {
                   return QVariantList{r.ficha,           r.empresa,       texto(r.poder),
                                       texto(r.orgao),    texto(r.funcao), texto(r.subfuncao),
                                       texto(r.cfpro),    texto(r.catec),  texto(r.modalidade),
                                       texto(r.elemento), r.tipo,          texto(r.balco),
                                       texto(r.rproc),    r.extra,         valor(r.dotac),
                                       r.vinGrupo,        r.vinCodigo};
               });
        tabela(u"DESORC"_s, {"CODLO", "CATEC", "DOTAC"}, b_.desorc, [](const LinhaDesorc& d) {
            return QVariantList{d.codlo, d.catec, valor(d.dotac)};
        });
        tabela(u"DESALD"_s, {"FICHA", "VALOR", "DTLAN", "IE"}, b_.desald, [](const LinhaDesald& d) {
            return QVariantList{d.ficha, valor(d.valor), d.data, d.ie};
        });
        tabela<TabelaDespes>(b_.despes);
        tabela<TabelaLiquidacao>(b_.liquidacoes);
        tabela<TabelaCheqord>(b_.cheqord);
        tabela<TabelaPagamento>(b_.pagamentos);
        tabela(u"FRESPA"_s, {"PKEMP", "APAGAR", "PROCESSADO", "NPROCESSADO", "CATEC_ANT", "CODLO_ANT", "EMPRESA"},
               b_.frespa, [](const LinhaFrespa& f) {
                   return QVariantList{
                       f.pkemp,           valor(f.apagar), valor(f.processado), valor(f.nprocessado), texto(f.catecAnt),
                       texto(f.codloAnt), f.empresa};
               });
        tabela<TabelaOrdcai>(b_.ordcai);
        tabela<TabelaCondia>(b_.condia);
    }

private:
    // Gives 0 to n-1, so that a table whose values depend on the position can go through the same
    // tabela loop.
    static QVector<int> indices(int n) {
        QVector<int> v(n);
        for (int i = 0; i < n; ++i) v[i] = i;
        return v;
    }
    // The share is of all rows in the base, not of the current table, and is rounded down: 7300 of
    // 20000 rows gives 36. An empty progress function is allowed and skipped.
    void avanca(const QString& tabela, qint64 linhas) {
        feitas_ += linhas;
        if (progresso_) progresso_(tabela, static_cast<int>(feitas_ * 100 / total_));
    }

    const BaseAno& b_;
    db::Conexao& conexao_;
    const Progresso& progresso_;
    qint64 total_;
    qint64 feitas_ = 0;
};

// The large tables loaded as the generator makes their rows. Rows wait in
// a small block per table (`kBloco`) and each block goes in at once through
// the table's prepared statement, one transaction committed every `kLote`
// rows: memory stays bounded, and the engine fills one table at a time.
class CargaContinua : public SaidaLinhas {
public:
    // Prepares one INSERT per table up front and then opens the single transaction that all seven
    // share.
    CargaContinua(db::Conexao& conexao, const Progresso& progresso) : conexao_(conexao), progresso_(progresso) {
        prepara<TabelaReceit>(receit_);
        prepara<TabelaDespes>(despes_);
        prepara<TabelaLiquidacao>(liquidacao_);
        prepara<TabelaPagamento>(pagamento_);
        prepara<TabelaCheqord>(cheqord_);
        prepara<TabelaOrdcai>(ordcai_);
        prepara<TabelaCondia>(condia_);
        transacao_.inicia(conexao_);
    }
    ~CargaContinua() override {
        if (transacao_.ativa()) transacao_.rollback();
    }

    void condia(const LinhaCondia& l) override { guarda(condia_, TabelaCondia::valores(l)); }
    void receit(const LinhaReceit& l) override { guarda(receit_, TabelaReceit::valores(l)); }
    void despes(const LinhaDespes& l) override { guarda(despes_, TabelaDespes::valores(l)); }
    // The waiting commitments are inserted first because the UPDATE reaches only rows already in
    // the table; one still in the block would go in later with its old type. The change joins the
    // open transaction and is committed with the next batch or by conclui.
    void tipoDosEmpenhos(int ficha, const QString& tipo) override {
        descarrega(despes_);
        db::Consulta atualiza(conexao_);
        atualiza.setSql(u"UPDATE DESPES SET TIPO = ? WHERE FICHA = ?"_s);
        atualiza.setParametros({texto(tipo), ficha});
        atualiza.executa();
    }
    void liquidacao(const LinhaLiquidacao& l) override { guarda(liquidacao_, TabelaLiquidacao::valores(l)); }
    void pagamento(const LinhaPagamento& l) override { guarda(pagamento_, TabelaPagamento::valores(l)); }
    void cheqord(const LinhaCheqord& l) override { guarda(cheqord_, TabelaCheqord::valores(l)); }
    void ordcai(const LinhaOrdcai& l) override { guarda(ordcai_, TabelaOrdcai::valores(l)); }

    // Call once geraAno has returned. Blocks that never filled up are still in memory and are
    // written here; leaving this out would lose them and roll back the last open batch.
    void conclui() {
        for (Tabela* t : {&receit_, &despes_, &liquidacao_, &pagamento_, &cheqord_, &ordcai_, &condia_}) descarrega(*t);
        transacao_.commit();
    }

private:
    // The limit is per table, so up to seven blocks can be waiting at the same time.
    static constexpr int kBloco = 10000;
    static constexpr int kLote = 50000;

    struct Tabela {
        std::unique_ptr<db::Consulta> insercao;
        QVector<QVariantList> linhas;
    };

    template <typename Definicao>
    void prepara(Tabela& t) {
        t.insercao = std::make_unique<db::Consulta>(conexao_);
        t.insercao->setSql(instrucaoInsercao(Definicao::nome(), Definicao::colunas()));
        t.linhas.reserve(kBloco);
    }
    // Takes the row by value and moves it into the block; the row that fills the block triggers
    // the insert at once.
    void guarda(Tabela& t, QVariantList valores) {
        t.linhas.append(std::move(valores));
        if (t.linhas.size() >= kBloco) descarrega(t);
    }
    void descarrega(Tabela& t) {
        for (const QVariantList& valores : std::as_const(t.linhas)) {
            t.insercao->setParametros(valores);
            t.insercao->executa();
            // The count runs over all tables together, so a commit can fall in the middle of a
            // block. If receipts brought it to 45000, the 5000th row of the next block commits and
            // the remainder goes into a new transaction.
            if (++linhas_ % kLote == 0) {
                transacao_.commit();
                transacao_.inicia(conexao_);
            }
            // The year's total is not known while rows are still being made, so -1 is passed and
            // the text carries the count.
            if (linhas_ % 100000 == 0 && progresso_) progresso_(u"%1 movimentos gerados"_s.arg(linhas_), -1);
        }
        t.linhas.clear();
    }

    db::Conexao& conexao_;
    const Progresso& progresso_;
    Tabela receit_, despes_, liquidacao_, pagamento_, cheqord_, ordcai_, condia_;
    db::Transacao transacao_;
    qint64 linhas_ = 0;
};

}  // namespace

QString geraBase(const ParametrosAno& parametros, const Encerramento* anterior, const QString& arquivo,
                 Encerramento* encerramento, const Progresso& progresso) {
    const QString erro = suite::criaBancoTeste(arquivo);
    // Returning here, before the cleanup below, matters: criaBancoTeste refuses an existing file,
    // and that file must not be deleted as if it were a failed load.
    if (!erro.isEmpty()) return erro;
    QString falha;
    try {
        db::ParametrosConexao conectar;
        conectar.banco = arquivo;
        db::Conexao conexao(conectar);
        conexao.abre();
        {
            // The inner block destroys the loader with its prepared statements and transaction
            // before the connection is closed.
            CargaContinua continua(conexao, progresso);
            const BaseAno base = geraAno(parametros, anterior, &continua);
            // Commits the generated rows and ends the shared transaction before Carga starts
            // transactions of its own on the same connection.
            continua.conclui();
            Carga(base, conexao, progresso).executa();
            // Set only after both loads went through, so an error in either leaves the caller's
            // closing untouched.
            if (encerramento) *encerramento = base.encerramento;
        }
        conexao.fecha();
    } catch (const db::ErroBanco& e) {
        falha = e.mensagem();
    } catch (const std::exception& e) {
        falha = QString::fromLocal8Bit(e.what());
    }
    if (!falha.isEmpty()) {
        // The connection is local to the try block and already destroyed here, so the file is no
        // longer held open by it when it is removed.
        QFile::remove(arquivo);
        return u"Falha ao carregar %1: %2"_s.arg(arquivo, falha);
    }
    return {};
}

}  // namespace demo
