#pragma once
#include <QString>

#include "platform/text/Erro.h"

// A text that should hold a number or a date and does not. The application's
// exception handler shows these with its "Data ou Número Inválido" message,
// so every conversion of typed or file-read text raises this one type.
// The message keeps the platform's wording ("'x' is not a valid integer
// value", "... floating point value", "... date"): the error translator
// matches on those words.
class ErroConversao : public Erro {
public:
    using Erro::Erro;
};
