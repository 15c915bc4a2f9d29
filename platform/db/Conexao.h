#pragma once
#include <QSet>
#include <QString>
#include <functional>

#include "platform/db/ErroBanco.h"

namespace db {

class Consulta;
class Transacao;

// Seconds a statement waits for a row that another workstation's open
// transaction holds before Firebird gives up with a lock time-out: long
// enough for a colleague's save to end, short enough that a print held up
// by a window left open elsewhere ends with a message instead of hanging.
inline constexpr int kEsperaMaximaBloqueio = 30;

// What a connection sends to Firebird. The database is "server:path" for a
// server, or a plain path, which the embedded engine opens in-process.
struct ParametrosConexao {
    QString banco;
    QString usuario = QStringLiteral("UWNCHGY3");
    QString senha = QStringLiteral("wuxo");
    QString papel = QStringLiteral("RoleName");
    int dialeto = 3;
    // Seconds a transaction waits for a row another transaction holds; 0
    // does not wait, -1 waits as long as needed.
    int esperaBloqueio = kEsperaMaximaBloqueio;
};

// One attachment to a database, always in the WIN1252 character set; the
// database's path goes to the engine in UTF-8, as the file system names it,
// so the database may be in any folder.
// Transactions are read committed and wait on locks, at most
// `esperaBloqueio` seconds. Statements run inside
// the connection's explicit transaction when one is active (see Transacao),
// otherwise each in a short transaction of its own.
class Conexao {
public:
    Conexao();
    explicit Conexao(ParametrosConexao parametros);
    ~Conexao();
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    ParametrosConexao& parametros() { return parametros_; }
    QString banco() const { return parametros_.banco; }
    void setBanco(const QString& banco) { parametros_.banco = banco; }

    // Run by abre(): the first before attaching (it may change the
    // parameters, or throw ConexaoAbortada to give up silently), the second
    // once attached. abre() rethrows whatever they throw.
    std::function<void(Conexao&)> antesDeConectar;
    std::function<void(Conexao&)> depoisDeConectar;

    // Attaches (nothing happens when already connected). Throws ErroBanco when
    // Firebird refuses, ConexaoAbortada when the before handler gave up.
    void abre();
    // Closes open queries, rolls back an explicit transaction left open and
    // detaches. Never throws: a lost attachment is simply dropped.
    void fecha();
    bool conectada() const { return handle_ != 0; }

    // An explicit transaction (Transacao) is active on this connection.
    bool emTransacao() const { return transacao_ != 0; }

    // Layer internals.
    unsigned int* handle() { return &handle_; }
    unsigned int* transacaoExplicita() { return &transacao_; }
    void setDonaDaTransacao(Transacao* t) { dona_ = t; }
    void registra(Consulta* c) { consultas_.insert(c); }
    void desregistra(Consulta* c) { consultas_.remove(c); }
    // Starts a transaction with the connection's options into *tr.
    void iniciaTransacao(unsigned int* tr);

private:
    ParametrosConexao parametros_;
    unsigned int handle_ = 0;
    unsigned int transacao_ = 0;
    Transacao* dona_ = nullptr;
    QSet<Consulta*> consultas_;
};

}  // namespace db
