#pragma once
#include <QString>

#include "core/rotinas/EstruturaDigitacao.h"

// What the row-definition and typed-in files (ArquivoDigitacao) share: the
// one structure message, shown here, and the plain routines of
// core/rotinas/EstruturaDigitacao.h (the creation of an empty file, the structure
// check, the writing of default rows by key, the dataset's Tag while a
// filler works). The files themselves live in ArquivosDigitacaoRREO.h,
// ArquivosRCL.h and ArquivoPessoalRGF.h.
namespace digitacao {

// Shows the structure warning (TextoErroEstrutura, OK button) and ends the
// caller's operation silently (OperacaoCancelada).
[[noreturn]] void ErroEstrutura(const QString& Arquivo);

// Runs `passo`, which works on the data files through the plain routines
// (ArquivoSemEstrutura when a file does not fit), and shows a file that does
// not fit as ErroEstrutura does, ending the operation silently.
template <typename Passo>
decltype(auto) AvisaEstrutura(Passo&& passo) {
    try {
        return passo();
    } catch (const ArquivoSemEstrutura& e) {
        ErroEstrutura(e.arquivo());
    }
}

}  // namespace digitacao
