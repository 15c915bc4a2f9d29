#pragma once
#include <QString>

#include <stdexcept>

// A text that should hold a number or a date and does not. The application's
// exception handler shows these with its "Data ou Número Inválido" message,
// so every conversion of typed or file-read text raises this one type.
// The message keeps the platform's wording ("'x' is not a valid integer
// value", "... floating point value", "... date"): the error translator
// matches on those words.
class ErroConversao : public std::runtime_error {
public:
    explicit ErroConversao(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};
