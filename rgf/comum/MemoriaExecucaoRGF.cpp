/*
 * Hands the RGF annexes' calculations to the run memory of core/anexo under a composed key: key
 * "X" of 2012 is kept as "RGF|2012|X".
 */
#include "rgf/comum/MemoriaExecucaoRGF.h"

#include "core/anexo/MemoriaExecucao.h"

using namespace Qt::StringLiterals;

namespace caixaRGF {

namespace detalhe {

std::shared_ptr<const void> daExecucao(db::Conexao& conexao, int ano, const QString& chave,
                                       const std::function<std::shared_ptr<const void>()>& calcula) {
    return anexo::detalhe::daExecucao(conexao, u"RGF|"_s + QString::number(ano) + u'|' + chave, calcula);
}

}  // namespace detalhe

}  // namespace caixaRGF
