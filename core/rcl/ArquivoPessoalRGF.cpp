/*
 * Passes the data module's connection and the run's chamber entity, read afresh at each call, to
 * the personnel-file routine, inside the structure-warning wrapper.
 */
#include "core/rcl/ArquivoPessoalRGF.h"

#include "core/digitacao/ArquivoDigitacao.h"
#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"

namespace {

EntradaDadosPessoal entrada() { return {dm->Conexao, EntidadeCamara}; }

}  // namespace

void Cria_Tabela_Anx1_Dados(ClientDataSet& Cds, const QString& Pasta, const QString& Sufixo, const QString& Nome) {
    digitacao::AvisaEstrutura([&] { dadosrgf::Cria_Tabela_Anx1_Dados(Cds, Pasta, Sufixo, Nome, entrada()); });
}
