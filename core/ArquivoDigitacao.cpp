/*
 * Turns a failure on a data file into one warning and a cancelled operation, while write errors
 * and earlier cancellations pass through unchanged.
 */
#include "core/ArquivoDigitacao.h"

#include "core/ErroBanco.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

namespace digitacao {

void ErroEstrutura(const QString& Arquivo) {
    ui::dialogo(ui::Icone::Aviso, TextoErroEstrutura(Arquivo), ui::Botao::Ok);
    throw OperacaoCancelada();
}

void FalhaNoArquivo(ClientDataSet& Cds, const QString& Arquivo) {
    FechaSemGravar(Cds);
    try {
        // Rethrown only to sort it by type, so the caller must be inside a catch block.
        throw;
    } catch (const arquivos::ErroGravacao&) {
        throw;
    } catch (const OperacaoCancelada&) {
        throw;
    } catch (...) {
    }
    ErroEstrutura(Arquivo);
}

}  // namespace digitacao
