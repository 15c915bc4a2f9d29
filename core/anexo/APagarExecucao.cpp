#include "core/anexo/APagarExecucao.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>

#include <memory>

#include "core/anexo/ReservaEmpenho.h"
#include "platform/db/Auxiliares.h"
#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/TabelaTemporaria.h"

using namespace Qt::StringLiterals;

namespace anexo {

namespace {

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

    bool temLinhas() const { return !datas.isEmpty() || !somadas.isEmpty() || liquidacoesSomadas; }
};

// The runs of the process, by connection. Only the window thread runs
// statements (DESENVOLVIMENTO: no period is built on worker threads), so
// nothing here takes a lock.
QHash<const db::Conexao*, std::shared_ptr<Estado>> estados;
qint64 execucoes = 0;

const QString kTabela = QLatin1String(kTabelaAPagar);
const QString kTabelaSomada = QLatin1String(kTabelaAPagarSomada);
const QString kColunas = u"PKEMP, FICHA, APAGAR, PROCESSADO, NPROCESSADO, VAPAG"_s;
const QString kColunasSomadas =
    u"FICHA, FICHAE, CATEC, TIPO, ELEMENTO, VINGRUPO, VINCODIGO, TPEM, RESERVA, MESE, ORGAO_ANT, INTRA_ANT, "
    u"APAGAR, PROCESSADO, NPROCESSADO, VAPAG, QUANTAS, FICHA_EXISTE, EXTRA, MODALIDADE, EMPRESA, TIPO_FICHA, "
    u"CATEC_FICHA, BALCO, RPROC"_s;

// The commitment's columns are as wide as any database of the suite keeps
// them, and wider: a value that does not fit fails the fill, and the run
// then reads the statements as written.
const QString kDefinicaoSomada =
    u"DATA DATE NOT NULL, FICHA INTEGER, FICHAE INTEGER, CATEC VARCHAR(40), TIPO VARCHAR(20), "
    u"ELEMENTO VARCHAR(20), VINGRUPO VARCHAR(20), VINCODIGO VARCHAR(20), TPEM VARCHAR(20), RESERVA SMALLINT, "
    u"MESE INTEGER, ORGAO_ANT VARCHAR(20), INTRA_ANT SMALLINT, APAGAR NUMERIC(18,2), PROCESSADO NUMERIC(18,2), "
    u"NPROCESSADO NUMERIC(18,2), VAPAG NUMERIC(18,2), QUANTAS INTEGER, FICHA_EXISTE SMALLINT, EXTRA VARCHAR(20), "
    u"MODALIDADE VARCHAR(20), EMPRESA INTEGER, TIPO_FICHA VARCHAR(20), CATEC_FICHA VARCHAR(40), BALCO VARCHAR(40), "
    u"RPROC VARCHAR(20)"_s;

// The run's state of `c`, null outside a run or with the reuse off.
std::shared_ptr<Estado> estadoDa(const db::Conexao& c) {
    const auto it = estados.find(&c);
    const bool reaproveita = !observadorExecucao || observadorExecucao->reaproveita();
    return reaproveita && it != estados.end() ? *it : nullptr;
}

// Whether `c` is still the attachment the run's rows were filled in: rows
// of another attachment (a connection closed and opened again, another
// database) are gone, so the run forgets them and fills them again when
// asked (the statements it counted are still the run's). False when the
// engine cannot say: the run then reads the procedure.
bool confereAnexacao(db::Conexao& c, Estado& e) {
    try {
        const qint64 anexacao = db::valorUnico(c, u"SELECT CURRENT_CONNECTION FROM RDB$DATABASE"_s).toLongLong();
        if (anexacao != e.anexacao || c.banco() != e.banco) {
            e.datas.clear();
            e.somadas.clear();
            e.liquidacoesSomadas = false;
            e.anexacao = anexacao;
            e.banco = c.banco();
        }
        return true;
    } catch (const Erro&) {
        e.indisponivel = true;
        return false;
    }
}

// The run's state of `c` when the run may use its tables, null otherwise.
// The attachment is checked only while the run holds rows (and before each
// fill, `antesDeEncher`): a print that fills nothing asks the engine nothing
// beyond its own statements, as the procedure way does.
std::shared_ptr<Estado> estadoUtil(db::Conexao& c, const QDate& data) {
    std::shared_ptr<Estado> estado = estadoDa(c);
    if (!estado || estado->indisponivel || !data.isValid()) return nullptr;
    // Rows filled inside an explicit transaction would go with its rollback.
    if (c.emTransacao() || !c.conectada()) return nullptr;
    if (estado->temLinhas() && !confereAnexacao(c, *estado)) return nullptr;
    return estado;
}

// Before the run's first fill on `c`: the attachment the rows will belong to.
bool antesDeEncher(db::Conexao& c, Estado& e) { return e.temLinhas() || confereAnexacao(c, e); }

// Empties the rows `limpeza` deletes, then fills them with `insercao`: one
// fill of the run, told to the observer. Rows an earlier run could not
// empty (its end fell inside a transaction that was rolled back) would
// count twice.
void preencheTabela(db::Conexao& c, const QString& limpeza, const QVariantList& chave, const QString& insercao,
                    const QVariantList& parametros, bool somada) {
    QElapsedTimer relogio;
    relogio.start();
    db::executaSql(c, limpeza, chave);
    db::executaSql(c, insercao, parametros);
    if (observadorExecucao) observadorExecucao->preencheu(somada, relogio.nsecsElapsed());
}

// Fills `tabela`'s rows of `data` with `insercao` (the date bound twice).
void preenche(db::Conexao& c, const QString& tabela, const QString& insercao, const QDate& data, bool somada) {
    preencheTabela(c, u"DELETE FROM "_s + tabela + u" WHERE DATA = ?"_s, {data}, insercao, {data, data}, somada);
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
    if (!enche || !antesDeEncher(c, *e)) return false;
    try {
        db::garanteTabelaTemporaria(c, kTabela,
                                    u"DATA DATE NOT NULL, PKEMP INTEGER, FICHA INTEGER, APAGAR NUMERIC(15,2), "
                                    u"PROCESSADO NUMERIC(15,2), NPROCESSADO NUMERIC(15,2), VAPAG NUMERIC(15,2)"_s);
        preenche(c, kTabela,
                 u"INSERT INTO "_s + kTabela + u" (DATA, "_s + kColunas + u") SELECT CAST(? AS DATE), "_s + kColunas +
                     u" FROM CALCULA_APAGAR(?)"_s,
                 data, false);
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
    if (e->somadaIndisponivel || ++e->pedidos[data] < (e->periodos > 0 ? 1 : 2) || !antesDeEncher(c, *e)) return false;
    try {
        db::garanteTabelaTemporaria(c, kTabelaSomada, kDefinicaoSomada);
        const QString origem = e->datas.contains(data)
                                   ? u"(SELECT "_s + kColunas + u" FROM "_s + kTabela + u" WHERE DATA = ?)"_s
                                   : u"CALCULA_APAGAR(?)"_s;
        // One lookup of the commitment per payable, once for the run,
        // instead of once per statement. The reserve a commitment points at
        // is looked up only for those that point at one: the others test
        // key 0, the same for every row, asked once. The sums are taken over
        // a derived table, so the sort carries only the grouping columns and
        // the four amounts. The commitment's sheet is looked up once per
        // group, for the columns the annexes test and group by, so that no
        // statement on the sums joins the sheets again.
        const QString reservaZero = db::valorUnico(c, u"SELECT Z.RESERVA FROM "_s + ReservaDeChaveZero()).toString();
        preenche(c, kTabelaSomada,
                 u"INSERT INTO "_s + kTabelaSomada + u" (DATA, "_s + kColunasSomadas +
                     u") SELECT CAST(? AS DATE), G.FICHA, G.FICHAE, G.CATEC, G.TIPO, G.ELEMENTO, G.VINGRUPO, "
                     u"G.VINCODIGO, G.TPEM, G.RESERVA, G.MESE, G.ORGAO_ANT, G.INTRA_ANT, G.APAGAR, G.PROCESSADO, "
                     u"G.NPROCESSADO, G.VAPAG, G.QUANTAS, CASE WHEN S.FICHA IS NULL THEN 0 ELSE 1 END, S.EXTRA, "
                     u"S.MODALIDADE, S.EMPRESA, S.TIPO, S.CATEC, S.BALCO, S.RPROC FROM (SELECT FICHA, FICHAE, CATEC, "
                     u"TIPO, ELEMENTO, VINGRUPO, VINCODIGO, TPEM, RESERVA, MESE, ORGAO_ANT, INTRA_ANT, "
                     u"SUM(APAGAR) AS APAGAR, SUM(PROCESSADO) AS PROCESSADO, SUM(NPROCESSADO) AS NPROCESSADO, "
                     u"SUM(VAPAG) AS VAPAG, COUNT(*) AS QUANTAS "
                     u"FROM (SELECT A.FICHA, D.FICHA AS FICHAE, D.CATEC, D.TIPO, D.ELEMENTO, "
                     u"D.VINGRUPO, D.VINCODIGO, D.TPEM, "_s +
                     ApontaReserva(u"D"_s, reservaZero) +
                     u" AS RESERVA, "
                     u"EXTRACT(YEAR FROM D.DATAE) * 100 + EXTRACT(MONTH FROM D.DATAE) AS MESE, "
                     u"SUBSTRING(D.CODLO_ANT FROM 1 FOR 4) AS ORGAO_ANT, "
                     u"CASE WHEN SUBSTRING(D.CATEC_ANT FROM 5 FOR 2) = '91' THEN 1 ELSE 0 END AS INTRA_ANT, "
                     u"A.APAGAR, A.PROCESSADO, A.NPROCESSADO, A.VAPAG FROM "_s +
                     origem +
                     u" A INNER JOIN DESPES D ON D.PKEMP = A.PKEMP) X "
                     u"GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12) G LEFT JOIN DESDIS S ON S.FICHA = G.FICHAE"_s,
                 data, true);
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
    if (e->liquidacoesIndisponiveis || e->periodos == 0 || !antesDeEncher(c, *e)) return false;
    try {
        db::garanteTabelaTemporaria(c, kTabelaLiquidacoes,
                                    u"FICHAE INTEGER, CATEC VARCHAR(40), TIPO VARCHAR(20), ELEMENTO VARCHAR(20), "
                                    u"VINGRUPO VARCHAR(20), VINCODIGO VARCHAR(20), TPEM VARCHAR(20), MESL INTEGER, "
                                    u"VADEM NUMERIC(18,2), QUANTAS INTEGER"_s);
        preencheTabela(c, u"DELETE FROM "_s + kTabelaLiquidacoes, {},
                       u"INSERT INTO "_s + kTabelaLiquidacoes + u" ("_s + kColunasLiquidacoes +
                           u") SELECT D.FICHA, D.CATEC, D.TIPO, D.ELEMENTO, D.VINGRUPO, D.VINCODIGO, D.TPEM, "
                           u"EXTRACT(YEAR FROM L.DATAE) * 100 + EXTRACT(MONTH FROM L.DATAE), SUM(L.VADEM), "
                           u"COUNT(*) FROM VIEWLIQ L INNER JOIN DESPES D ON D.PKEMP = L.PKEMP "
                           u"GROUP BY 1, 2, 3, 4, 5, 6, 7, 8"_s,
                       {}, true);
        e->liquidacoesSomadas = true;
        return true;
    } catch (const Erro&) {
        e->liquidacoesIndisponiveis = true;
        return false;
    }
}

// The test that keeps a payable with one of the amounts `somados` (any of
// them not zero; a NULL adds nothing to a sum either), empty for none.
QString comValor(ValoresAPagar somados) {
    QStringList testes;
    if (somados & ValorAPagar::APagar) testes << u"APAGAR <> 0"_s;
    if (somados & ValorAPagar::NaoProcessado) testes << u"NPROCESSADO <> 0"_s;
    return testes.join(u" OR "_s);
}

// The procedure at `argumento` as a FROM source. Leaving payables out takes
// a derived table the engine reads whole before the join: a test on the
// procedure's rows written beside the join is made only after each row has
// met its commitment. Summed by commitment and sheet, the columns and sums
// are those of the procedure's rows.
QString doProcedimento(const QString& argumento, ValoresAPagar somados) {
    const QString chamada = u"CALCULA_APAGAR("_s + argumento + u')';
    if (!somados) return chamada;
    return u"(SELECT PKEMP, FICHA, SUM(APAGAR) AS APAGAR, SUM(PROCESSADO) AS PROCESSADO, "
           u"SUM(NPROCESSADO) AS NPROCESSADO, SUM(VAPAG) AS VAPAG FROM "_s +
           chamada + u" WHERE "_s + comValor(somados) + u" GROUP BY PKEMP, FICHA)"_s;
}

// The run's rows of one date in `tabela`, as a FROM source.
QString daExecucao(const QString& colunas, const QString& tabela, const QString& condicaoData, ValoresAPagar somados) {
    const QString valores = somados ? u" AND ("_s + comValor(somados) + u')' : QString();
    return u"(SELECT "_s + colunas + u" FROM "_s + tabela + u" WHERE DATA = "_s + condicaoData + valores + u")"_s;
}

QString linhasDaExecucao(const QString& condicaoData, ValoresAPagar somados) {
    return daExecucao(kColunas, kTabela, condicaoData, somados);
}

QString somasDaExecucao(const QString& condicaoData, ValoresAPagar somados) {
    return daExecucao(kColunasSomadas, kTabelaSomada, condicaoData, somados);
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

ExecucaoAPagar::ExecucaoAPagar(db::Conexao& conexao, Leituras leituras) : conexao_(conexao), leituras_(leituras) {
    std::shared_ptr<Estado>& estado = estados[&conexao_];
    if (!estado) estado = std::make_shared<Estado>();
    Estado& e = *estado;
    if (e.profundidade++ == 0) e.numero = ++execucoes;
    if (leituras_ == Periodo) ++e.periodos;
}

ExecucaoAPagar::~ExecucaoAPagar() {
    QStringList preenchidas;
    const auto it = estados.find(&conexao_);
    if (it == estados.end()) return;
    Estado& e = **it;
    if (leituras_ == Periodo) --e.periodos;
    if (--e.profundidade > 0) return;
    if (!e.datas.isEmpty()) preenchidas << kTabela;
    if (!e.somadas.isEmpty()) preenchidas << kTabelaSomada;
    if (e.liquidacoesSomadas) preenchidas << kTabelaLiquidacoes;
    estados.erase(it);
    if (!conexao_.conectada()) return;
    // The rows die with the attachment anyway when a delete fails.
    for (const QString& tabela : preenchidas) try {
            db::executaSql(conexao_, u"DELETE FROM "_s + tabela);
        } catch (...) {
            // Also a statement refused because the program is to end.
        }
}

QString FonteAPagar(db::Conexao& conexao, const QDate& data, ValoresAPagar somados) {
    return preparaData(conexao, data) ? linhasDaExecucao(u"?"_s, somados) : doProcedimento(u"?"_s, somados);
}

QString FonteAPagar(db::Conexao& conexao, const QString& expressaoData, ValoresAPagar somados) {
    const QDate data = dataDaExpressao(conexao, expressaoData);
    if (data.isValid() && preparaData(conexao, data))
        return linhasDaExecucao(u"CAST("_s + expressaoData + u" AS DATE)"_s, somados);
    return doProcedimento(expressaoData, somados);
}

FonteNoGrao FonteAPagarSomada(db::Conexao& conexao, const QDate& data, ValoresAPagar somados) {
    if (preparaSomada(conexao, data)) return {somasDaExecucao(u"?"_s, somados), true};
    return {preparaData(conexao, data, false) ? linhasDaExecucao(u"?"_s, somados) : doProcedimento(u"?"_s, somados),
            false};
}

FonteNoGrao FonteAPagarSomada(db::Conexao& conexao, const QString& expressaoData, ValoresAPagar somados) {
    const QDate data = dataDaExpressao(conexao, expressaoData);
    const QString naData = u"CAST("_s + expressaoData + u" AS DATE)"_s;
    if (data.isValid() && preparaSomada(conexao, data)) return {somasDaExecucao(naData, somados), true};
    if (data.isValid() && preparaData(conexao, data, false)) return {linhasDaExecucao(naData, somados), false};
    return {doProcedimento(expressaoData, somados), false};
}

FonteNoGrao FonteAPagarSomadaSe(db::Conexao& conexao, bool podeSomada, const QDate& data, ValoresAPagar somados) {
    return podeSomada ? FonteAPagarSomada(conexao, data, somados) : FonteNoGrao{FonteAPagar(conexao, data, somados)};
}

FonteNoGrao FonteAPagarSomadaSe(db::Conexao& conexao, bool podeSomada, const QString& expressaoData,
                                ValoresAPagar somados) {
    return podeSomada ? FonteAPagarSomada(conexao, expressaoData, somados)
                      : FonteNoGrao{FonteAPagar(conexao, expressaoData, somados)};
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

qint64 ExecucaoAtual(db::Conexao& conexao) {
    const std::shared_ptr<Estado> e = estadoDa(conexao);
    return e ? e->numero : -1;
}

}  // namespace anexo
