/*
 * Ties one explicit transaction to a borrowed connection. inicia registers this object on the
 * connection as the transaction's owner, and commit, rollback and the destructor all end it
 * through termina, which clears the link on both sides.
 */
#include "platform/db/Transacao.h"

#include "platform/db/StatusFirebird.h"

using namespace Qt::StringLiterals;

namespace db {

Transacao::~Transacao() {
    if (ativa()) {
        try {
            termina(false);
        } catch (...) {
        }
    }
}

void Transacao::inicia(Conexao& conexao) {
    if (conexao.emTransacao() || ativa()) throw ErroUso(u"A conexão já está em uma transação."_s);
    conexao.iniciaTransacao(conexao.transacaoExplicita());
    conexao.setDonaDaTransacao(this);
    conexao_ = &conexao;
}

void Transacao::commit() {
    if (!ativa()) throw ErroUso(u"Não há transação ativa para confirmar."_s);
    termina(true);
}

void Transacao::rollback() {
    if (ativa()) termina(false);
}

void Transacao::termina(bool confirma) {
    ISC_STATUS_ARRAY status;
    unsigned int* tr = conexao_->transacaoExplicita();
    if (confirma) {
        isc_commit_transaction(status, tr);
        // A commit that fails leaves the transaction active: the caller rolls back.
        interno::verifica(status);
    } else {
        isc_rollback_transaction(status, tr);
    }
    *tr = 0;
    conexao_->setDonaDaTransacao(nullptr);
    conexao_ = nullptr;
    // Checked after the unlinking, so a rollback that reports an error still leaves this object
    // inactive and the connection without an owner.
    if (!confirma) interno::verifica(status);
}

}  // namespace db
