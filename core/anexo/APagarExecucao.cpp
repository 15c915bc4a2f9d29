#include "core/anexo/APagarExecucao.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/db/Auxiliares.h"
#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/Transacao.h"

using namespace Qt::StringLiterals;

namespace anexo {

// Each table of a date filled once per database, for the runs of one whole
// period on several attachments. An entry is claimed by the first run that
// needs it, which fills its own table and then leaves the rows here; the
// others wait for them and copy them. A fill that failed leaves the entry
// failed: every other run then fills its own table, as alone.
class PartilhaAPagar {
public:
    enum class Fase { Enchendo, Pronta, Falhou };
    struct Entrada {
        Fase fase = Fase::Enchendo;
        QVector<QVector<QVariant>> linhas;
    };
    std::mutex trava;
    std::condition_variable mudou;
    std::map<QString, Entrada> entradas;
};

std::shared_ptr<PartilhaAPagar> NovaPartilhaAPagar() { return std::make_shared<PartilhaAPagar>(); }

namespace {

// One table of a date asked of the partilha: the rows to copy (another
// attachment filled it), or this run's turn to fill it and leave its rows
// (`publica`; gone without them, the entry is marked failed), or neither
// (no partilha, or its fill failed elsewhere): fill it as alone.
class Pedido {
public:
    Pedido(const std::shared_ptr<PartilhaAPagar>& partilha, const QString& chave) {
        if (!partilha) return;
        std::unique_lock l(partilha->trava);
        auto [it, nova] = partilha->entradas.try_emplace(chave);
        if (nova) {
            partilha_ = partilha;
            entrada_ = &it->second;
            return;
        }
        partilha->mudou.wait(l, [&] { return it->second.fase != PartilhaAPagar::Fase::Enchendo; });
        if (it->second.fase == PartilhaAPagar::Fase::Pronta) linhas_ = &it->second.linhas;
    }
    ~Pedido() {
        if (entrada_) termina(PartilhaAPagar::Fase::Falhou, {});
    }
    Pedido(const Pedido&) = delete;
    Pedido& operator=(const Pedido&) = delete;

    // The rows another attachment filled (kept for as long as the partilha
    // lives), or null.
    const QVector<QVector<QVariant>>* copia() const { return linhas_; }
    // True when this run fills the table for the others.
    bool enche() const { return entrada_ != nullptr; }
    void publica(QVector<QVector<QVariant>> linhas) { termina(PartilhaAPagar::Fase::Pronta, std::move(linhas)); }

private:
    void termina(PartilhaAPagar::Fase fase, QVector<QVector<QVariant>> linhas) {
        {
            std::lock_guard l(partilha_->trava);
            entrada_->fase = fase;
            entrada_->linhas = std::move(linhas);
        }
        partilha_->mudou.notify_all();
        entrada_ = nullptr;
    }

    std::shared_ptr<PartilhaAPagar> partilha_;
    PartilhaAPagar::Entrada* entrada_ = nullptr;
    const QVector<QVector<QVariant>>* linhas_ = nullptr;
};

// What a run knows of its connection. The rows belong to one attachment: a
// connection closed and opened again (a lost link, another database) has
// none, so the dates filled are kept with the attachment they were filled in.
struct Estado {
    int profundidade = 0;
    qint64 numero = -1;               // the outermost run's number
    int periodos = 0;                 // open runs of many reads
    bool indisponivel = false;        // the table failed once: the procedure for the rest of the run
    bool somadaIndisponivel = false;  // the summed table failed once: the statements as written
    QString banco;
    qint64 anexacao = -1;
    QHash<QDate, int> pedidos;        // statements that asked for each date
    QHash<QDate, int> pedidosLinhas;  // of which asked for its rows as they are
    QSet<QDate> datas;                // filled in the table of rows
    QSet<QDate> somadas;              // filled in the summed table
    bool liquidacoesSomadas = false, liquidacoesIndisponiveis = false;
    std::shared_ptr<PartilhaAPagar> partilha;  // the tables shared with other attachments
};

// The lock guards the table of states, the counts and the switch; a
// connection's state is read and changed only by the thread that uses the
// connection, so a fill (seconds of SQL) holds no lock and never stops
// another thread's statements (annexes built at once, each thread on
// connections of its own).
QMutex trava;
QHash<const db::Conexao*, std::shared_ptr<Estado>> estados;
ContagemAPagar contagem;
bool reaproveita = true;
qint64 execucoes = 0;

const QString kTabela = QLatin1String(kTabelaAPagar);
const QString kTabelaSomada = QLatin1String(kTabelaAPagarSomada);
const QString kColunas = u"PKEMP, FICHA, APAGAR, PROCESSADO, NPROCESSADO, VAPAG"_s;
const QString kColunasSomadas =
    u"FICHA, FICHAE, CATEC, TIPO, ELEMENTO, VINGRUPO, VINCODIGO, TPEM, RESERVA, MESE, ORGAO_ANT, INTRA_ANT, "
    u"APAGAR, PROCESSADO, NPROCESSADO, VAPAG, QUANTAS"_s;
const QStringList kListaColunas = kColunas.split(u", "_s);
const QStringList kListaColunasSomadas = kColunasSomadas.split(u", "_s);
// The amounts of the tables: copied as their decimal text.
const QStringList kValores{u"APAGAR"_s, u"PROCESSADO"_s, u"NPROCESSADO"_s, u"VAPAG"_s, u"VADEM"_s};

// The column definitions of `colunas` ("NOME TIPO, ..."), split at the
// commas outside parentheses.
QStringList definicoes(const QString& colunas) {
    QStringList r;
    int profundidade = 0;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i <= colunas.size(); ++i) {
        const QChar ch = i < colunas.size() ? colunas.at(i) : u',';
        if (ch == u'(') ++profundidade;
        if (ch == u')') --profundidade;
        if (ch == u',' && profundidade == 0) {
            r << colunas.mid(inicio, i - inicio).trimmed();
            inicio = i + 1;
        }
    }
    return r;
}

// Creates the table when the database has none. Another workstation may
// create it at the same moment: a failed creation is fine when the table is
// there afterwards.
// A table an earlier version of the program made may lack columns added
// since: they are added (its statements name their columns, so they leave
// the new ones empty); when that fails the run reads the statements as
// written.
void garanteTabela(db::Conexao& c, const QString& tabela, const QString& colunas) {
    const auto existe = [&c, &tabela] {
        return db::valorUnico(c, u"SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"_s, {tabela})
                   .toInt() > 0;
    };
    if (existe()) {
        QSet<QString> presentes;
        for (const auto& l :
             db::buscaTodas(c, u"SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ?"_s,
                            {tabela})
                 .linhas)
            presentes.insert(l.value(0).toString());
        for (const QString& definicao : definicoes(colunas))
            if (!presentes.contains(definicao.section(u' ', 0, 0)))
                db::executaSql(c, u"ALTER TABLE "_s + tabela + u" ADD "_s + definicao);
        return;
    }
    try {
        db::executaSql(
            c, u"CREATE GLOBAL TEMPORARY TABLE "_s + tabela + u" ("_s + colunas + u") ON COMMIT PRESERVE ROWS"_s);
    } catch (const Erro&) {
        if (!existe()) throw;
        return;
    }
    // Every user of the module fills and reads its own rows.
    try {
        db::executaSql(c, u"GRANT ALL ON "_s + tabela + u" TO PUBLIC"_s);
    } catch (const Erro&) {
        // The creator still can; another user then falls back to the procedure.
    }
}

// The commitment's columns are as wide as any database of the suite keeps
// them, and wider: a value that does not fit fails the fill, and the run
// then reads the statements as written.
const QString kDefinicaoSomada =
    u"DATA DATE NOT NULL, FICHA INTEGER, FICHAE INTEGER, CATEC VARCHAR(40), TIPO VARCHAR(20), "
    u"ELEMENTO VARCHAR(20), VINGRUPO VARCHAR(20), VINCODIGO VARCHAR(20), TPEM VARCHAR(20), RESERVA SMALLINT, "
    u"MESE INTEGER, ORGAO_ANT VARCHAR(20), INTRA_ANT SMALLINT, APAGAR NUMERIC(18,2), PROCESSADO NUMERIC(18,2), "
    u"NPROCESSADO NUMERIC(18,2), VAPAG NUMERIC(18,2), QUANTAS INTEGER"_s;

// The run's state of `c`, null outside a run or with the reuse off.
std::shared_ptr<Estado> estadoDa(const db::Conexao& c) {
    QMutexLocker l(&trava);
    const auto it = estados.find(&c);
    return reaproveita && it != estados.end() ? *it : nullptr;
}

// The run's state of `c` when the run may use its tables, with the
// attachment checked (rows of another attachment are gone); null otherwise.
std::shared_ptr<Estado> estadoUtil(db::Conexao& c, const QDate& data) {
    std::shared_ptr<Estado> estado = estadoDa(c);
    if (!estado || estado->indisponivel || !data.isValid()) return nullptr;
    // Rows filled inside an explicit transaction would go with its rollback.
    if (c.emTransacao() || !c.conectada()) return nullptr;
    Estado& e = *estado;
    try {
        const qint64 anexacao = db::valorUnico(c, u"SELECT CURRENT_CONNECTION FROM RDB$DATABASE"_s).toLongLong();
        if (anexacao != e.anexacao || c.banco() != e.banco) {
            e.datas.clear();
            e.somadas.clear();
            e.pedidos.clear();
            e.pedidosLinhas.clear();
            e.liquidacoesSomadas = false;
            e.anexacao = anexacao;
            e.banco = c.banco();
        }
    } catch (const Erro&) {
        e.indisponivel = true;
        return nullptr;
    }
    return estado;
}

// Empties the rows `limpeza` deletes, then fills them with `insercao`,
// counted and timed as one fill of the run. Rows an earlier run could not
// empty (its end fell inside a transaction that was rolled back) would
// count twice.
void preencheTabela(db::Conexao& c, const QString& limpeza, const QVariantList& chave, const QString& insercao,
                    const QVariantList& parametros, bool somada) {
    QElapsedTimer relogio;
    relogio.start();
    db::executaSql(c, limpeza, chave);
    db::executaSql(c, insercao, parametros);
    QMutexLocker l(&trava);
    ++contagem.preenchimentos;
    if (somada) ++contagem.preenchimentosSomados;
    contagem.nanossegundos += relogio.nsecsElapsed();
}

// Fills `tabela`'s rows of `data` with `insercao` (the date bound twice).
void preenche(db::Conexao& c, const QString& tabela, const QString& insercao, const QDate& data, bool somada) {
    preencheTabela(c, u"DELETE FROM "_s + tabela + u" WHERE DATA = ?"_s, {data}, insercao, {data, data}, somada);
}

// A table's rows (of `data`, when valid) as `partilhaLinhas` keeps them:
// the columns `colunas`, the amounts `valores` as their exact decimal
// text, so that a copy gives back the same digits.
QVector<QVector<QVariant>> leLinhas(db::Conexao& c, const QString& tabela, const QStringList& colunas,
                                    const QStringList& valores, const QDate& data) {
    QStringList lidas;
    for (const QString& coluna : colunas)
        lidas << (valores.contains(coluna) ? u"CAST("_s + coluna + u" AS VARCHAR(40))"_s : coluna);
    const QString sql = u"SELECT "_s + lidas.join(u", "_s) + u" FROM "_s + tabela;
    return data.isValid() ? db::buscaTodas(c, sql + u" WHERE DATA = ?"_s, {data}).linhas
                          : db::buscaTodas(c, sql).linhas;
}

// The statement that puts `quantas` rows in `tabela` at one call: an
// EXECUTE BLOCK whose parameters take each column's type, the date first
// when `comData`. (": P" with a space: the body's references to the
// block's parameters are not the statement's own parameters.)
QString insercaoEmBloco(const QString& tabela, const QStringList& colunas, bool comData, int quantas) {
    QStringList parametros, insercoes;
    if (comData) parametros << u"D DATE = ?"_s;
    const QString destino = u"INSERT INTO "_s + tabela + u" ("_s + (comData ? u"DATA, "_s : QString()) +
                            colunas.join(u", "_s) + u") VALUES ("_s;
    for (int i = 0; i < quantas; ++i) {
        QStringList valores;
        if (comData) valores << u": D"_s;
        for (qsizetype j = 0; j < colunas.size(); ++j) {
            const QString nome = u"P%1_%2"_s.arg(i).arg(j);
            parametros << nome + u" TYPE OF COLUMN "_s + tabela + u'.' + colunas.at(j) + u" = ?"_s;
            valores << u": "_s + nome;
        }
        insercoes << destino + valores.join(u", "_s) + u");"_s;
    }
    return u"EXECUTE BLOCK ("_s + parametros.join(u", "_s) + u") AS BEGIN "_s + insercoes.join(u' ') + u" END"_s;
}

// Puts `linhas` (read by leLinhas in another attachment) in this
// attachment's `tabela`, in place of its rows of `data` (every row when
// invalid), in one transaction: a few dozen rows per call, since each call
// of the engine costs about what the rows it inserts cost.
void copiaLinhas(db::Conexao& c, const QString& tabela, const QStringList& colunas, const QDate& data,
                 const QVector<QVector<QVariant>>& linhas) {
    constexpr int kPorBloco = 32;
    QElapsedTimer relogio;
    relogio.start();
    {
        db::Transacao t;
        t.inicia(c);
        if (data.isValid())
            db::executaSql(c, u"DELETE FROM "_s + tabela + u" WHERE DATA = ?"_s, {data});
        else
            db::executaSql(c, u"DELETE FROM "_s + tabela);
        db::Consulta bloco(c);
        QVariantList parametros;
        for (qsizetype inicio = 0; inicio < linhas.size(); inicio += kPorBloco) {
            const int quantas = int(std::min<qsizetype>(kPorBloco, linhas.size() - inicio));
            // The full blocks share one prepared statement; the last may be shorter.
            if (inicio == 0 || quantas < kPorBloco)
                bloco.setSql(insercaoEmBloco(tabela, colunas, data.isValid(), quantas));
            parametros.clear();
            if (data.isValid()) parametros << data;
            for (qsizetype i = inicio; i < inicio + quantas; ++i)
                for (const QVariant& valor : linhas.at(i)) parametros << valor;
            bloco.setParametros(parametros);
            bloco.executa();
        }
        bloco.fecha();
        t.commit();
    }
    QMutexLocker l(&trava);
    ++contagem.copias;
    contagem.nanossegundosCopias += relogio.nsecsElapsed();
}

// The partilha's key of a table of `data` (the liquidations: no date) in
// `c`'s database.
QString chavePartilha(const db::Conexao& c, const QString& tabela, const QDate& data) {
    return c.banco() + u'|' + tabela + u'|' + (data.isValid() ? data.toString(Qt::ISODate) : QString());
}

// True when the run's rows of `data` are in the table (filled now if this is
// the date's second statement); false when the statement must read the
// procedure. `conta`: this call is a statement's (a summed one that fell
// back counted itself already; in a run of the whole period it fills the
// table at once, since the date's later summed statements read the rows).
// In a run of the whole period a statement that reads the rows as they are
// fills the table at the date's second such statement: the other
// statements read the sums, and the one plain statement of a period
// (annex IX's) would pay the table's fill and read on top of the procedure.
bool preparaData(db::Conexao& c, const QDate& data, bool conta = true) {
    const std::shared_ptr<Estado> e = estadoUtil(c, data);
    if (!e) return false;
    if (e->datas.contains(data)) return true;
    const int pedidos = conta ? ++e->pedidos[data] : e->pedidos.value(data);
    const int linhas = conta ? ++e->pedidosLinhas[data] : 0;
    const bool periodo = e->periodos > 0;
    // A print: the date's second statement of any kind. A period: the
    // second plain one, or at once for a summed one that fell back.
    const bool enche = !periodo ? pedidos >= 2 : conta ? linhas >= 2 : pedidos >= 1;
    if (!enche) return false;
    try {
        garanteTabela(c, kTabela,
                      u"DATA DATE NOT NULL, PKEMP INTEGER, FICHA INTEGER, APAGAR NUMERIC(15,2), "
                      u"PROCESSADO NUMERIC(15,2), NPROCESSADO NUMERIC(15,2), VAPAG NUMERIC(15,2)"_s);
        Pedido pedido(e->partilha, chavePartilha(c, kTabela, data));
        if (pedido.copia()) {
            copiaLinhas(c, kTabela, kListaColunas, data, *pedido.copia());
        } else {
            preenche(c, kTabela,
                     u"INSERT INTO "_s + kTabela + u" (DATA, "_s + kColunas + u") SELECT CAST(? AS DATE), "_s +
                         kColunas + u" FROM CALCULA_APAGAR(?)"_s,
                     data, false);
            if (pedido.enche()) pedido.publica(leLinhas(c, kTabela, kListaColunas, kValores, data));
        }
        e->datas.insert(data);
        return true;
    } catch (const Erro&) {
        e->indisponivel = true;
        return false;
    }
}

// The same for the summed table. Its rows come from the table of rows when
// the run filled it already, from the procedure otherwise.
bool preparaSomada(db::Conexao& c, const QDate& data) {
    const std::shared_ptr<Estado> e = estadoUtil(c, data);
    if (!e) return false;
    if (e->somadas.contains(data)) return true;
    if (e->somadaIndisponivel || ++e->pedidos[data] < (e->periodos > 0 ? 1 : 2)) return false;
    try {
        garanteTabela(c, kTabelaSomada, kDefinicaoSomada);
        Pedido pedido(e->partilha, chavePartilha(c, kTabelaSomada, data));
        if (pedido.copia()) {
            copiaLinhas(c, kTabelaSomada, kListaColunasSomadas, data, *pedido.copia());
            e->somadas.insert(data);
            return true;
        }
        const QString origem = e->datas.contains(data)
                                   ? u"(SELECT "_s + kColunas + u" FROM "_s + kTabela + u" WHERE DATA = ?)"_s
                                   : u"CALCULA_APAGAR(?)"_s;
        // One lookup of the commitment per payable, once for the run,
        // instead of once per statement. The reserve a commitment points at
        // is looked up only for those that point at one: the others test
        // key 0, the same for every row, asked once. The sums are taken over
        // a derived table, so the sort carries only the grouping columns and
        // the four amounts.
        const bool reservaZero =
            db::valorUnico(c, u"SELECT COUNT(*) FROM DESPES WHERE PKEMP = 0 AND TPEM = 'RD'"_s).toInt() > 0;
        preenche(c, kTabelaSomada,
                 u"INSERT INTO "_s + kTabelaSomada + u" (DATA, "_s + kColunasSomadas +
                     u") SELECT CAST(? AS DATE), FICHA, FICHAE, CATEC, TIPO, ELEMENTO, VINGRUPO, VINCODIGO, TPEM, "
                     u"RESERVA, MESE, ORGAO_ANT, INTRA_ANT, SUM(APAGAR), SUM(PROCESSADO), SUM(NPROCESSADO), "
                     u"SUM(VAPAG), COUNT(*) FROM (SELECT A.FICHA, D.FICHA AS FICHAE, D.CATEC, D.TIPO, D.ELEMENTO, "
                     u"D.VINGRUPO, D.VINCODIGO, D.TPEM, CASE WHEN D.PKEMPA IS NULL THEN "_s +
                     (reservaZero ? u"1"_s : u"0"_s) +
                     u" WHEN EXISTS (SELECT 1 FROM DESPES RA WHERE RA.PKEMP = D.PKEMPA AND RA.TPEM = 'RD') "
                     u"THEN 1 ELSE 0 END AS RESERVA, "
                     u"EXTRACT(YEAR FROM D.DATAE) * 100 + EXTRACT(MONTH FROM D.DATAE) AS MESE, "
                     u"SUBSTRING(D.CODLO_ANT FROM 1 FOR 4) AS ORGAO_ANT, "
                     u"CASE WHEN SUBSTRING(D.CATEC_ANT FROM 5 FOR 2) = '91' THEN 1 ELSE 0 END AS INTRA_ANT, "
                     u"A.APAGAR, A.PROCESSADO, A.NPROCESSADO, A.VAPAG FROM "_s +
                     origem +
                     u" A INNER JOIN DESPES D ON D.PKEMP = A.PKEMP) X "
                     u"GROUP BY 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13"_s,
                 data, true);
        if (pedido.enche()) pedido.publica(leLinhas(c, kTabelaSomada, kListaColunasSomadas, kValores, data));
        e->somadas.insert(data);
        return true;
    } catch (const Erro&) {
        e->somadaIndisponivel = true;
        return false;
    }
}

const QString kTabelaLiquidacoes = QLatin1String(kTabelaLiquidacoesSomadas);
const QString kColunasLiquidacoes = u"FICHAE, CATEC, TIPO, ELEMENTO, VINGRUPO, VINCODIGO, TPEM, MESL, VADEM, QUANTAS"_s;

// The same for the liquidations, which have no date of their own: the
// run's liquidations of every month, filled once, at the first statement
// of a run of the whole period. The fill costs about one statement as
// written, and a period reads them in several annexes of each year (the
// previous year's in annexes V and VII): a statement read as written before
// the fill would be paid twice. A print reads them as written: at most
// twice (annex I, the second time in a cheap statement).
bool preparaLiquidacoes(db::Conexao& c) {
    const std::shared_ptr<Estado> e = estadoUtil(c, QDate(2000, 1, 1));
    if (!e) return false;
    if (e->liquidacoesSomadas) return true;
    if (e->liquidacoesIndisponiveis || e->periodos == 0) return false;
    try {
        garanteTabela(c, kTabelaLiquidacoes,
                      u"FICHAE INTEGER, CATEC VARCHAR(40), TIPO VARCHAR(20), ELEMENTO VARCHAR(20), "
                      u"VINGRUPO VARCHAR(20), VINCODIGO VARCHAR(20), TPEM VARCHAR(20), MESL INTEGER, "
                      u"VADEM NUMERIC(18,2), QUANTAS INTEGER"_s);
        const QStringList colunas = kColunasLiquidacoes.split(u", "_s);
        Pedido pedido(e->partilha, chavePartilha(c, kTabelaLiquidacoes, {}));
        if (pedido.copia()) {
            copiaLinhas(c, kTabelaLiquidacoes, colunas, {}, *pedido.copia());
            e->liquidacoesSomadas = true;
            return true;
        }
        preencheTabela(c, u"DELETE FROM "_s + kTabelaLiquidacoes, {},
                       u"INSERT INTO "_s + kTabelaLiquidacoes + u" ("_s + kColunasLiquidacoes +
                           u") SELECT D.FICHA, D.CATEC, D.TIPO, D.ELEMENTO, D.VINGRUPO, D.VINCODIGO, D.TPEM, "
                           u"EXTRACT(YEAR FROM L.DATAE) * 100 + EXTRACT(MONTH FROM L.DATAE), SUM(L.VADEM), "
                           u"COUNT(*) FROM VIEWLIQ L INNER JOIN DESPES D ON D.PKEMP = L.PKEMP "
                           u"GROUP BY 1, 2, 3, 4, 5, 6, 7, 8"_s,
                       {}, true);
        if (pedido.enche()) pedido.publica(leLinhas(c, kTabelaLiquidacoes, colunas, kValores, {}));
        e->liquidacoesSomadas = true;
        return true;
    } catch (const Erro&) {
        e->liquidacoesIndisponiveis = true;
        return false;
    }
}

// The run's rows of one date in `tabela`, as a FROM source.
QString daExecucao(const QString& colunas, const QString& tabela, const QString& condicaoData) {
    return u"(SELECT "_s + colunas + u" FROM "_s + tabela + u" WHERE DATA = "_s + condicaoData + u")"_s;
}

QString linhasDaExecucao(const QString& condicaoData) { return daExecucao(kColunas, kTabela, condicaoData); }

QString somasDaExecucao(const QString& condicaoData) {
    return daExecucao(kColunasSomadas, kTabelaSomada, condicaoData);
}

// The date a statement's expression gives, read only inside a run that may
// use its tables (an invalid date otherwise).
QDate dataDaExpressao(db::Conexao& conexao, const QString& expressaoData) {
    {
        const std::shared_ptr<Estado> e = estadoDa(conexao);
        if (!e || e->indisponivel) return {};
    }
    if (!conexao.conectada() || conexao.emTransacao()) return {};
    try {
        return db::valorUnico(conexao, u"SELECT CAST("_s + expressaoData + u" AS DATE) FROM RDB$DATABASE"_s).toDate();
    } catch (const Erro&) {
        return {};
    }
}

}  // namespace

ExecucaoAPagar::ExecucaoAPagar(db::Conexao& conexao, Leituras leituras) : ExecucaoAPagar(conexao, leituras, nullptr) {}

ExecucaoAPagar::ExecucaoAPagar(db::Conexao& conexao, Leituras leituras, std::shared_ptr<PartilhaAPagar> partilha)
    : conexao_(conexao), leituras_(leituras) {
    QMutexLocker l(&trava);
    std::shared_ptr<Estado>& estado = estados[&conexao_];
    if (!estado) estado = std::make_shared<Estado>();
    Estado& e = *estado;
    if (e.profundidade++ == 0) {
        e.numero = ++execucoes;
        e.partilha = std::move(partilha);
    }
    if (leituras_ == Periodo) ++e.periodos;
}

PartilhaNaExecucao::PartilhaNaExecucao(db::Conexao& conexao, std::shared_ptr<PartilhaAPagar> partilha)
    : conexao_(conexao) {
    QMutexLocker l(&trava);
    const auto it = estados.find(&conexao_);
    if (it == estados.end() || (*it)->partilha) return;
    (*it)->partilha = partilha;
    partilha_ = std::move(partilha);
}

PartilhaNaExecucao::~PartilhaNaExecucao() {
    if (!partilha_) return;
    QMutexLocker l(&trava);
    const auto it = estados.find(&conexao_);
    if (it != estados.end() && (*it)->partilha == partilha_) (*it)->partilha.reset();
}

ExecucaoAPagar::~ExecucaoAPagar() {
    QStringList preenchidas;
    {
        QMutexLocker l(&trava);
        const auto it = estados.find(&conexao_);
        if (it == estados.end()) return;
        Estado& e = **it;
        if (leituras_ == Periodo) --e.periodos;
        if (--e.profundidade > 0) return;
        if (!e.datas.isEmpty()) preenchidas << kTabela;
        if (!e.somadas.isEmpty()) preenchidas << kTabelaSomada;
        if (e.liquidacoesSomadas) preenchidas << kTabelaLiquidacoes;
        estados.erase(it);
    }
    if (!conexao_.conectada()) return;
    // The rows die with the attachment anyway when a delete fails.
    for (const QString& tabela : preenchidas) try {
            db::executaSql(conexao_, u"DELETE FROM "_s + tabela);
        } catch (...) {
            // Also a statement refused because the program is to end.
        }
}

QString FonteAPagar(db::Conexao& conexao, const QDate& data) {
    return preparaData(conexao, data) ? linhasDaExecucao(u"?"_s) : u"CALCULA_APAGAR(?)"_s;
}

QString FonteAPagar(db::Conexao& conexao, const QString& expressaoData) {
    const QDate data = dataDaExpressao(conexao, expressaoData);
    if (data.isValid() && preparaData(conexao, data))
        return linhasDaExecucao(u"CAST("_s + expressaoData + u" AS DATE)"_s);
    return u"CALCULA_APAGAR("_s + expressaoData + u")"_s;
}

FonteNoGrao FonteAPagarSomada(db::Conexao& conexao, const QDate& data) {
    if (preparaSomada(conexao, data)) return {somasDaExecucao(u"?"_s), true};
    return {preparaData(conexao, data, false) ? linhasDaExecucao(u"?"_s) : u"CALCULA_APAGAR(?)"_s, false};
}

FonteNoGrao FonteAPagarSomada(db::Conexao& conexao, const QString& expressaoData) {
    const QDate data = dataDaExpressao(conexao, expressaoData);
    const QString naData = u"CAST("_s + expressaoData + u" AS DATE)"_s;
    if (data.isValid() && preparaSomada(conexao, data)) return {somasDaExecucao(naData), true};
    if (data.isValid() && preparaData(conexao, data, false)) return {linhasDaExecucao(naData), false};
    return {u"CALCULA_APAGAR("_s + expressaoData + u")"_s, false};
}

FonteNoGrao FonteLiquidacoesSomada(db::Conexao& conexao) {
    if (preparaLiquidacoes(conexao))
        return {u"(SELECT "_s + kColunasLiquidacoes + u" FROM "_s + kTabelaLiquidacoes + u")"_s, true};
    return {u"VIEWLIQ"_s, false};
}

int MesDoGrao(const QDate& data) {
    if (!data.isValid() || data.day() != data.daysInMonth()) return -1;
    return data.year() * 100 + data.month();
}

int MesInicialDoGrao(const QDate& data) {
    if (!data.isValid() || data.day() != 1) return -1;
    return data.year() * 100 + data.month();
}

void ReaproveitaAPagar(bool sim) {
    QMutexLocker l(&trava);
    reaproveita = sim;
}

ContagemAPagar ContagemAPagarDoProcesso() {
    QMutexLocker l(&trava);
    return contagem;
}

qint64 ExecucaoAtual(db::Conexao& conexao) {
    const std::shared_ptr<Estado> e = estadoDa(conexao);
    return e ? e->numero : -1;
}

bool APagarReaproveitado(db::Conexao& conexao) {
    QMutexLocker l(&trava);
    const auto it = estados.find(&conexao);
    if (it == estados.end()) return false;
    const Estado& e = **it;
    return !e.indisponivel && (!e.datas.isEmpty() || !e.somadas.isEmpty() || e.liquidacoesSomadas);
}

}  // namespace anexo
