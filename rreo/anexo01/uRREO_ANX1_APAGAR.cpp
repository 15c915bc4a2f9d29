#include "rreo/anexo01/uRREO_ANX1_APAGAR.h"

#include "core/anexo/APagarExecucao.h"
#include "core/anexo/Dinheiro.h"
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
    const anexo::FonteNoGrao fonte = mes > 0 ? anexo::FonteAPagarSomada(conexao, fimExercicio)
                                             : anexo::FonteNoGrao{anexo::FonteAPagar(conexao, fimExercicio)};
    // Within a run the payables come summed by the commitment's columns:
    // the same groups, the commitment and its reserve looked up once per run.
    const db::Resultado linhas =
        fonte.somada ? db::buscaTodas(conexao,
                                      u"SELECT A.CATEC, A.TIPO, A.ELEMENTO, "
                                      "CASE WHEN DESDIS.EXTRA = 'N' THEN 1 ELSE 0 END, "
                                      "CASE WHEN NOT A.TPEM = 'RD' AND A.RESERVA = 0 THEN 1 ELSE 0 END, "
                                      "CASE WHEN A.MESE <= ? THEN 1 ELSE 0 END, SUM(A.NPROCESSADO) "
                                      "FROM "_s +
                                          fonte.fonte +
                                          u" A LEFT JOIN DESDIS ON DESDIS.FICHA = A.FICHAE "
                                          "GROUP BY 1, 2, 3, 4, 5, 6"_s,
                                      {mes})
                     : db::buscaTodas(conexao,
                                      u"SELECT D.CATEC, D.TIPO, D.ELEMENTO, "
                                      "CASE WHEN DESDIS.EXTRA = 'N' THEN 1 ELSE 0 END, "
                                      "CASE WHEN NOT D.TPEM = 'RD' AND RA.PKEMP IS NULL THEN 1 ELSE 0 END, "
                                      "CASE WHEN D.DATAE <= ? THEN 1 ELSE 0 END, SUM(A.NPROCESSADO) "
                                      "FROM "_s +
                                          fonte.fonte +
                                          u" A "
                                          "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
                                          "LEFT JOIN DESPES RA ON RA.PKEMP = COALESCE(D.PKEMPA, 0) AND RA.TPEM = 'RD' "
                                          "LEFT JOIN DESDIS ON DESDIS.FICHA = D.FICHA "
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
