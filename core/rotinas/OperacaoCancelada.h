#pragma once
#include <exception>

// Raised to end an operation silently, after the user was told (the
// original's Abort): the handler shows nothing for it. Apart from the error
// translation (core/dados/ErroBanco.h), so that the table builders, which reach
// no window, can pass it on.
class OperacaoCancelada : public std::exception {
public:
    const char* what() const noexcept override { return "Operação cancelada"; }
};
