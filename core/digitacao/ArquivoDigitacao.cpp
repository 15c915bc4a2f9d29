/*
 * Warns first, then throws, so the catch in AvisaEstrutura, which has no value to return, never
 * falls through.
 */
#include "core/digitacao/ArquivoDigitacao.h"

#include "core/dados/ErroBanco.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

namespace digitacao {

void ErroEstrutura(const QString& Arquivo) {
    ui::dialogo(ui::Icone::Aviso, TextoErroEstrutura(Arquivo), ui::Botao::Ok);
    throw OperacaoCancelada();
}

}  // namespace digitacao
