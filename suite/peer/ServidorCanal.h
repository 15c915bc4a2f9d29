#pragma once
// The main module's side of the login hand-off (platform/ipc/CanalLocal.h):
// it listens under the main module's name and answers each request frame.
#include <QObject>
#include <QString>

#include "platform/ipc/CanalLocal.h"

class QLocalServer;
class QLocalSocket;

namespace ipc {

class ServidorCanal : public QObject {
    Q_OBJECT
public:
    explicit ServidorCanal(QObject* parent = nullptr);
    ~ServidorCanal() override;

    // Listens under `nome`, removing a socket file left by a dead process.
    // The socket file is mode 0700 and connections of other users are
    // dropped unanswered.
    bool escuta(const QString& nome);
    QString erro() const;

    static void responde(QLocalSocket* destino, const MensagemCopia& msg);

signals:
    void mensagemRecebida(QLocalSocket* remetente, const ipc::MensagemCopia& msg);

private:
    void novaConexao();
    QLocalServer* servidor_;
};

}  // namespace ipc
