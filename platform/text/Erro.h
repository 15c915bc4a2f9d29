#pragma once
#include <QString>

#include <stdexcept>

// The one base of the program's own exceptions: a text for the user (or for
// the error translator, which matches on it) read through `mensagem()`.
class Erro : public std::runtime_error {
public:
    explicit Erro(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};
