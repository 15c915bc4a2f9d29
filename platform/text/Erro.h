#pragma once
#include <QString>

#include <exception>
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

// The text of any exception: `mensagem()` of the program's own, what() of a
// library's, empty for anything else.
inline QString mensagemDaExcecao(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const Erro& x) {
        return x.mensagem();
    } catch (const std::exception& x) {
        return QString::fromUtf8(x.what());
    } catch (...) {
        return QString();
    }
}
