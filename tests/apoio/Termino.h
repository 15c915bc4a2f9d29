#pragma once
// The end of the program as the tests see it and take it back: the request
// to end (terminacaoPedida, core/dados/EstadoExecucao.h) and the boxes
// answered as cancelled (ui::caixasEmCancelamento, platform/ui/Mensagens.h),
// so that the next test runs as a program that is not ending.

// Clears the request to end.
void LimpaTerminacao();

namespace ui {

// Whether every box is being answered as cancelled (ui::cancelaCaixas).
bool caixasCanceladas();
// Shows and answers boxes again.
void retomaCaixas();

}  // namespace ui
