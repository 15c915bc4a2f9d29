#include "core/anexo/APagarExecucao.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QSet>

#include "platform/db/Auxiliares.h"
#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"

using namespace Qt::StringLiterals;

namespace anexo {

namespace {

// What a run knows of its connection. The rows belong to one attachment: a
// connection closed and opened again (a lost link, another database) has
// none, so the dates filled are kept with the attachment they were filled in.
struct Estado {
    int profundidade = 0;
    bool indisponivel = false;  // the table failed once: the procedure for the rest of the run
    QString banco;
    qint64 anexacao = -1;
    QSet<QDate> datas;
};

QMutex trava;
QHash<const db::Conexao*, Estado> estados;
ContagemAPagar contagem;
bool reaproveita = true;

const QString kTabela = QLatin1String(kTabelaAPagar);
const QString kColunas = u"PKEMP, FICHA, APAGAR, PROCESSADO, NPROCESSADO, VAPAG"_s;

// Creates the table when the database has none. Another workstation may
// create it at the same moment: a failed creation is fine when the table is
// there afterwards.
void garanteTabela(db::Conexao& c) {
    const auto existe = [&c] {
        return db::valorUnico(c, u"SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"_s, {kTabela})
                   .toInt() > 0;
    };
    if (existe()) return;
    try {
        db::executaSql(c, u"CREATE GLOBAL TEMPORARY TABLE "_s + kTabela +
                              u" (DATA DATE NOT NULL, PKEMP INTEGER, FICHA INTEGER, APAGAR NUMERIC(15,2), "
                              u"PROCESSADO NUMERIC(15,2), NPROCESSADO NUMERIC(15,2), VAPAG NUMERIC(15,2)) "
                              u"ON COMMIT PRESERVE ROWS"_s);
    } catch (const Erro&) {
        if (!existe()) throw;
        return;
    }
    // Every user of the module fills and reads its own rows.
    try {
        db::executaSql(c, u"GRANT ALL ON "_s + kTabela + u" TO PUBLIC"_s);
    } catch (const Erro&) {
        // The creator still can; another user then falls back to the procedure.
    }
}

// True when the run's rows of `data` are in the table (filled now if need
// be); false when the statement must read the procedure.
bool preparaData(db::Conexao& c, const QDate& data) {
    QMutexLocker l(&trava);
    const auto it = estados.find(&c);
    if (!reaproveita || it == estados.end() || it->indisponivel || !data.isValid()) return false;
    // Rows filled inside an explicit transaction would go with its rollback.
    if (c.emTransacao() || !c.conectada()) return false;
    Estado& e = *it;
    try {
        const qint64 anexacao = db::valorUnico(c, u"SELECT CURRENT_CONNECTION FROM RDB$DATABASE"_s).toLongLong();
        if (anexacao != e.anexacao || c.banco() != e.banco) {
            e.datas.clear();
            e.anexacao = anexacao;
            e.banco = c.banco();
        }
        if (e.datas.contains(data)) return true;
        garanteTabela(c);
        QElapsedTimer relogio;
        relogio.start();
        // Rows an earlier run could not empty (its end fell inside a
        // transaction that was rolled back) would count twice.
        db::executaSql(c, u"DELETE FROM "_s + kTabela + u" WHERE DATA = ?"_s, {data});
        db::executaSql(c,
                       u"INSERT INTO "_s + kTabela + u" (DATA, "_s + kColunas + u") SELECT CAST(? AS DATE), "_s +
                           kColunas + u" FROM CALCULA_APAGAR(?)"_s,
                       {data, data});
        e.datas.insert(data);
        ++contagem.preenchimentos;
        contagem.nanossegundos += relogio.nsecsElapsed();
        return true;
    } catch (const Erro&) {
        e.indisponivel = true;
        return false;
    }
}

QString linhasDaExecucao(const QString& condicaoData) {
    return u"(SELECT "_s + kColunas + u" FROM "_s + kTabela + u" WHERE DATA = "_s + condicaoData + u")"_s;
}

}  // namespace

ExecucaoAPagar::ExecucaoAPagar(db::Conexao& conexao) : conexao_(conexao) {
    QMutexLocker l(&trava);
    ++estados[&conexao_].profundidade;
}

ExecucaoAPagar::~ExecucaoAPagar() {
    QMutexLocker l(&trava);
    const auto it = estados.find(&conexao_);
    if (it == estados.end() || --it->profundidade > 0) return;
    const bool preenchida = !it->datas.isEmpty();
    estados.erase(it);
    if (!preenchida || !conexao_.conectada()) return;
    try {
        db::executaSql(conexao_, u"DELETE FROM "_s + kTabela);
    } catch (const Erro&) {
        // The rows die with the attachment anyway.
    }
}

QString FonteAPagar(db::Conexao& conexao, const QDate& data) {
    return preparaData(conexao, data) ? linhasDaExecucao(u"?"_s) : u"CALCULA_APAGAR(?)"_s;
}

QString FonteAPagar(db::Conexao& conexao, const QString& expressaoData) {
    bool emExecucao = false;
    {
        QMutexLocker l(&trava);
        const auto it = estados.find(&conexao);
        emExecucao = reaproveita && it != estados.end() && !it->indisponivel;
    }
    QDate data;
    if (emExecucao && conexao.conectada() && !conexao.emTransacao()) {
        try {
            data =
                db::valorUnico(conexao, u"SELECT CAST("_s + expressaoData + u" AS DATE) FROM RDB$DATABASE"_s).toDate();
        } catch (const Erro&) {
            data = QDate();
        }
    }
    if (data.isValid() && preparaData(conexao, data))
        return linhasDaExecucao(u"CAST("_s + expressaoData + u" AS DATE)"_s);
    return u"CALCULA_APAGAR("_s + expressaoData + u")"_s;
}

void ReaproveitaAPagar(bool sim) {
    QMutexLocker l(&trava);
    reaproveita = sim;
}

ContagemAPagar ContagemAPagarDoProcesso() {
    QMutexLocker l(&trava);
    return contagem;
}

bool APagarReaproveitado(db::Conexao& conexao) {
    QMutexLocker l(&trava);
    const auto it = estados.find(&conexao);
    return it != estados.end() && !it->indisponivel && !it->datas.isEmpty();
}

}  // namespace anexo
