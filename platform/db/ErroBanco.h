#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <string>

#include "platform/text/Erro.h"

namespace db {

// An error reported by Firebird. It keeps every ISC code of the status vector
// (the error handlers key on them) and the message lines the client library
// renders for it, joined by line feeds.
class ErroBanco : public Erro {
public:
    ErroBanco(QList<long> codigos, QStringList linhas, long sqlcode = 0, QString sqlstate = {});

    // First code of the status vector: the one the error is known by.
    long codigo() const { return codigos_.isEmpty() ? 0 : codigos_.first(); }
    bool temCodigo(long codigo) const { return codigos_.contains(codigo); }
    // mensagem(): the message lines joined by "\n".

    // The attachment is gone (network failure, server or database shut down):
    // the connection has to be closed and opened again.
    bool conexaoPerdida() const;

private:
    QList<long> codigos_;
    long sqlcode_;
    QString sqlstate_;
};

// A failure of the layer itself (misuse, value that cannot be converted to a
// parameter's type); it carries no ISC code.
class ErroUso : public Erro {
public:
    using Erro::Erro;
};

// Raised by a connection's before-connect handler to give up connecting
// without any message (the handler has told the user already).
class ConexaoAbortada : public Erro {
public:
    ConexaoAbortada() : Erro(QStringLiteral("conexão abortada")) {}
};

}  // namespace db
