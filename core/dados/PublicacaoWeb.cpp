/*
 * Reads a report's PDF into memory and stores it as one row of TAB_TRANSP_WEB, updating the row
 * that matches or adding one. The lookup and the write share a transaction: the caller's when one
 * is open, otherwise one started and committed here. A standard exception on the way ends as a
 * message box and a false result, so the caller learns of it from the return value.
 */
#include "core/dados/PublicacaoWeb.h"

#include <QFile>

#include "platform/db/Auxiliares.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

bool PortalTransparenciaAtivo(db::Conexao& Conexao) {
    try {
        return db::valorUnico(Conexao, u"SELECT TRANSP_WEB FROM CADCLI"_s).toString() == QLatin1String("S");
    } catch (...) {
        return false;
    }
}

namespace {

// Empty becomes NULL, which the COALESCE of the UPDATE turns into keeping the stored value, while
// the INSERT stores it as NULL.
QVariant textoOuNulo(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

void publica(db::Conexao& c, const QString& Exercicio, const QString& Entidade, const QString& Grupo,
             const QString& RREO_RGF, const QString& SIGLA, const QString& TITULO, const QString& PERIODO,
             const QByteArray& pdf) {
    // A row stored without period stands for any period; the row of the
    // period itself comes first when both exist.
    const QString entidade = Entidade.isEmpty() ? u"(ENTIDADE = ? OR ENTIDADE IS NULL)"_s : u"ENTIDADE = ?"_s;
    // With PERIODO "3" and two matching rows, one of period "3" and one of NULL, the CASE gives 0
    // and 1, so the "3" row wins; ties go to the lowest CODIGO. If only the NULL row exists, it is
    // taken and the UPDATE gives it period "3", after which it no longer stands for other periods.
    const QVariant codigo =
        db::valorUnico(c,
                       u"SELECT FIRST 1 CODIGO FROM TAB_TRANSP_WEB WHERE EXERCICIO = ? AND %1 AND GRUPO = ? "
                       "AND SUBGRUPO = ? AND CODIGOREL = ? AND (PERIODO = ? OR PERIODO IS NULL) "
                       "ORDER BY CASE WHEN PERIODO IS NULL THEN 1 ELSE 0 END, CODIGO"_s.arg(entidade),
                       {Exercicio, Entidade, Grupo, RREO_RGF, SIGLA, PERIODO});
    if (codigo.isValid()) {
        db::executaSql(
            c,
            u"UPDATE TAB_TRANSP_WEB SET EXERCICIO = ?, ENTIDADE = COALESCE(?, ENTIDADE), "
            "GRUPO = ?, SUBGRUPO = ?, RELATORIO = ?, CODIGOREL = ?, "
            "PERIODO = COALESCE(?, PERIODO), PDF = ? WHERE CODIGO = ?"_s,
            {Exercicio, textoOuNulo(Entidade), Grupo, RREO_RGF, TITULO, SIGLA, textoOuNulo(PERIODO), pdf, codigo});
    } else {
        db::executaSql(c,
                       u"INSERT INTO TAB_TRANSP_WEB (CODIGO, EXERCICIO, ENTIDADE, GRUPO, SUBGRUPO, "
                       "RELATORIO, CODIGOREL, PERIODO, PDF) VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                       {Exercicio, textoOuNulo(Entidade), Grupo, RREO_RGF, TITULO, SIGLA, textoOuNulo(PERIODO), pdf});
    }
}

}  // namespace

bool PublicaPDFWeb(db::Conexao& Conexao, const QString& Exercicio, const QString& Entidade, const QString& Grupo,
                   const QString& RREO_RGF, const QString& SIGLA, const QString& TITULO, const QString& PERIODO,
                   const QString& ARQUIVO) {
    QFile arquivo(ARQUIVO);
    if (!arquivo.exists()) return true;
    try {
        if (!arquivo.open(QIODevice::ReadOnly)) throw std::runtime_error(arquivo.errorString().toStdString());
        const QByteArray pdf = arquivo.readAll();
        // Inside the caller's transaction nothing is committed here: the row lasts only if the
        // caller commits, and after a false result the caller still has that transaction to end.
        if (Conexao.emTransacao()) {
            publica(Conexao, Exercicio, Entidade, Grupo, RREO_RGF, SIGLA, TITULO, PERIODO, pdf);
        } else {
            // Lookup and store in one transaction.
            db::Transacao t;
            t.inicia(Conexao);
            publica(Conexao, Exercicio, Entidade, Grupo, RREO_RGF, SIGLA, TITULO, PERIODO, pdf);
            t.commit();
        }
        return true;
    } catch (const std::exception& e) {
        ui::mostraMensagem(u"O seguinte erro ocorreu:"_s + QString::fromUtf8(e.what()));
        return false;
    }
}
