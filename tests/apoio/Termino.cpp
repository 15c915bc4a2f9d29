/*
 * Ending the program sets two separate flags, so a test must reset both here.
 */
#include "tests/apoio/Termino.h"

#include "core/dados/EstadoExecucao.h"
#include "platform/ui/Mensagens.h"

void LimpaTerminacao() { terminacaoPedida = false; }

namespace ui {

bool caixasCanceladas() { return caixasEmCancelamento; }

void retomaCaixas() { caixasEmCancelamento = false; }

}  // namespace ui
