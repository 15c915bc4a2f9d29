#pragma once
#include "platform/db/Conexao.h"

namespace db {

// The explicit transaction of a connection, for the windows that write:
// while it is active every statement on the connection runs inside it; commit
// or rollback ends it. Destroying an active one rolls it back; closing the
// connection rolls it back too.
class Transacao {
public:
    Transacao() = default;
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    // Begins the transaction on `conexao`. Throws ErroUso when the connection
    // already has one (check Conexao::emTransacao first).
    void inicia(Conexao& conexao);
    void commit();
    void rollback();
    bool ativa() const { return conexao_ != nullptr; }

    // Called by the connection when it closes.
    void solta() { conexao_ = nullptr; }

private:
    void termina(bool confirma);
    Conexao* conexao_ = nullptr;
};

}  // namespace db
