/*
 * Accepts local-socket connections, gathers the bytes of each into messages and emits every
 * complete one with the socket it came from, so a receiver can answer on that same socket through
 * responde. Nothing is delivered until escuta has succeeded and an event loop runs.
 */
#include "suite/peer/ServidorCanal.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <memory>
#include <stdexcept>
#include <sys/stat.h>

namespace ipc {

ServidorCanal::ServidorCanal(QObject* parent) : QObject(parent), servidor_(new QLocalServer(this)) {
    connect(servidor_, &QLocalServer::newConnection, this, &ServidorCanal::novaConexao);
}

ServidorCanal::~ServidorCanal() = default;

bool ServidorCanal::escuta(const QString& nome) {
    QLocalServer::removeServer(nome);
    servidor_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!servidor_->listen(nome)) return false;
    // The socket file itself: owner only.
    ::chmod(QFile::encodeName(servidor_->fullServerName()).constData(), 0700);
    return true;
}

QString ServidorCanal::erro() const { return servidor_->errorString(); }

void ServidorCanal::responde(QLocalSocket* destino, const MensagemCopia& msg) {
    destino->write(empacota(msg));
    destino->flush();
}

void ServidorCanal::novaConexao() {
    while (QLocalSocket* s = servidor_->nextPendingConnection()) {
        // Requests from another user's processes are not answered.
        if (!mesmoUsuario(s->socketDescriptor())) {
            s->abort();
            // The disconnected signal is not yet tied to deleteLater at this point, so a refused
            // socket has to be scheduled for deletion here.
            s->deleteLater();
            continue;
        }
        // Shared with the handler below, so a message split over several readyRead signals waits
        // here until its remaining bytes arrive.
        auto buffer = std::make_shared<QByteArray>();
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s, buffer] {
            *buffer += s->readAll();
            MensagemCopia msg;
            try {
                while (desempacota(*buffer, msg)) emit mensagemRecebida(s, msg);
            } catch (const std::exception&) {
                // Messages unpacked before the failure have already been emitted; only the rest of
                // the stream is dropped.
                s->abort();
            }
        });
    }
}

}  // namespace ipc
