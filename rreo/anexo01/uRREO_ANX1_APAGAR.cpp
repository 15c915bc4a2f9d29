#include "rreo/anexo01/uRREO_ANX1_APAGAR.h"

#include "core/anexo/APagarExecucao.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/ReservaEmpenho.h"
#include "platform/db/Auxiliares.h"

using namespace Qt::StringLiterals;

namespace uRREO_ANX1_APAGAR {

NaoProcessado Calcula(db::Conexao& conexao, const QDate& DataFinal) {
    NaoProcessado r;
    r.DataFinal = DataFinal;
    // The flags are CASE tests so that a NULL reads as the WHERE filters
    // they replace read it: a row whose test is unknown is left out. A
    // commitment points at a reserve when the one it names (0 when none)
    // is a reserve commitment.
    const QString fimExercicio = u"'31.12.' ||(SELECT MEXER FROM CADCLI)"_s;
    const int mes = anexo::MesDoGrao(DataFinal);
    const anexo::FonteNoGrao fonte =
        anexo::FonteAPagarSomadaSe(conexao, mes > 0, fimExercicio, anexo::ValorAPagar::NaoProcessado);
    // Within a run the payables come summed by the commitment's columns:
    // the same groups, the commitment, its reserve and its sheet looked up
    // once per run.
    // Read from the procedure, each payable meets its commitment by key (one
    // lookup each, in key order, as the procedure gives them); the reserve
    // is looked up only for a commitment that names one (the others test
    // key 0, asked once), and the sheet once per group of the commitment's
    // sheet and columns, not per payable: 10 page fetches per payable to 4.
    const db::Resultado linhas =
        fonte.somada ? db::buscaTodas(conexao,
                                      u"SELECT A.CATEC, A.TIPO, A.ELEMENTO, "
                                      "CASE WHEN A.EXTRA = 'N' THEN 1 ELSE 0 END, "
                                      "CASE WHEN NOT A.TPEM = 'RD' AND A.RESERVA = 0 THEN 1 ELSE 0 END, "
                                      "CASE WHEN A.MESE <= ? THEN 1 ELSE 0 END, SUM(A.NPROCESSADO) "
                                      "FROM "_s +
                                          fonte.fonte + u" A GROUP BY 1, 2, 3, 4, 5, 6"_s,
                                      {mes})
                     : db::buscaTodas(conexao,
                                      u"SELECT X.CATEC, X.TIPO, X.ELEMENTO, "
                                      "CASE WHEN DESDIS.EXTRA = 'N' THEN 1 ELSE 0 END, X.LIVRE, X.ATE, SUM(X.NP) "
                                      "FROM (SELECT Y.FICHA, Y.CATEC, Y.TIPO, Y.ELEMENTO, Y.LIVRE, Y.ATE, "
                                      "SUM(Y.NP) AS NP FROM (SELECT D.FICHA, D.CATEC, D.TIPO, D.ELEMENTO, "
                                      "CASE WHEN NOT D.TPEM = 'RD' AND "_s +
                                          anexo::ApontaReserva(u"D"_s, u"Z.RESERVA"_s) +
                                          u" = 0 THEN 1 ELSE 0 END AS LIVRE, "
                                          "CASE WHEN D.DATAE <= ? THEN 1 ELSE 0 END AS ATE, A.NPROCESSADO AS NP FROM "_s +
                                          anexo::ReservaDeChaveZero() + u" CROSS JOIN "_s +
                                          fonte.fonte +
                                          u" A INNER JOIN DESPES D ON D.PKEMP = A.PKEMP) Y "
                                          "GROUP BY 1, 2, 3, 4, 5, 6) X "
                                          "LEFT JOIN DESDIS ON DESDIS.FICHA = X.FICHA "
                                          "GROUP BY 1, 2, 3, 4, 5, 6"_s,
                                      {DataFinal});
    for (const auto& l : linhas.linhas)
        r.grupos.append(
            {l[0], l[1], l[2], l[3].toInt() == 1, l[4].toInt() == 1, l[5].toInt() == 1, anexo::Centavos(l[6])});
    return r;
}

std::shared_ptr<const NaoProcessado> Obtem(const std::shared_ptr<const NaoProcessado>& pronto, db::Conexao& conexao,
                                           const QDate& DataFinal) {
    if (pronto && pronto->DataFinal == DataFinal) return pronto;
    return std::make_shared<const NaoProcessado>(Calcula(conexao, DataFinal));
}

}  // namespace uRREO_ANX1_APAGAR
