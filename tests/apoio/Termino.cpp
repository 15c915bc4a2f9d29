// The end of the program as the tests see it and take it back: the request
// to end (core/dados/EstadoExecucao.h) and the boxes answered as cancelled
// (platform/ui/Mensagens.h), so that the next test runs as a program that
// is not ending.
#include "core/dados/EstadoExecucao.h"
#include "platform/ui/Mensagens.h"

void LimpaTerminacao() { terminacaoPedida = false; }

namespace ui {

bool caixasCanceladas() { return caixasEmCancelamento; }

void retomaCaixas() { caixasEmCancelamento = false; }

}  // namespace ui
