#pragma once
#include <exception>

// Raised to end an operation silently, after the user was told (the
// original's Abort), or because the program was asked to end: the handler
// shows nothing for it. It lives at the bottom of the layers so that the
// database layer can raise it for a statement cut short by a request to end
// (platform/db/TerminoPorSinal.h), and the table builders, which reach no
// window, can pass it on.
class OperacaoCancelada : public std::exception {
public:
    const char* what() const noexcept override { return "Operação cancelada"; }
};
