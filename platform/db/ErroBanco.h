#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <string>

namespace db {

// An error reported by Firebird. It keeps every ISC code of the status vector
// (the error handlers key on them) and the message lines the client library
// renders for it, joined by line feeds.
class ErroBanco : public std::runtime_error {
public:
    ErroBanco(QList<long> codigos, QStringList linhas, long sqlcode = 0, QString sqlstate = {});

    // First code of the status vector: the one the error is known by.
    long codigo() const { return codigos_.isEmpty() ? 0 : codigos_.first(); }
    const QList<long>& codigos() const { return codigos_; }
    bool temCodigo(long codigo) const { return codigos_.contains(codigo); }
    long sqlcode() const { return sqlcode_; }
    const QString& sqlstate() const { return sqlstate_; }
    const QStringList& linhas() const { return linhas_; }
    // The message lines joined by "\n".
    QString mensagem() const { return linhas_.join(QLatin1Char('\n')); }

    // The attachment is gone (network failure, server or database shut down):
    // the connection has to be closed and opened again.
    bool conexaoPerdida() const;

private:
    QList<long> codigos_;
    QStringList linhas_;
    long sqlcode_;
    QString sqlstate_;
};

// A failure of the layer itself (misuse, value that cannot be converted to a
// parameter's type); it carries no ISC code.
class ErroUso : public std::runtime_error {
public:
    explicit ErroUso(const QString& mensagem);
    QString mensagem() const { return QString::fromUtf8(what()); }
};

// Raised by a connection's before-connect handler to give up connecting
// without any message (the handler has told the user already).
class ConexaoAbortada : public std::runtime_error {
public:
    ConexaoAbortada() : std::runtime_error("conexão abortada") {}
};

}  // namespace db
