#pragma once
#include <QByteArray>
#include <QCoreApplication>
#include <QObject>
#include <QStringList>

#include "platform/ipc/CanalLocal.h"
#include "platform/ipc/CifraTexto.h"

// Login hand-off with the suite's main module. The module has no login of its
// own: it may run only while the main module runs with a user logged in who
// has the right to open it. An invisible object created for the exchange
// sends the enciphered request and reads the main module's reply.

// State of the exchange, False at program start.
extern bool HandoffLogado;
extern bool HandoffPermissao;
extern bool HandoffRespostaRecebida;

class TfrmJVRModulo : public QObject {
    Q_OBJECT
public:
    // `argumentos` is the command line (program name first); the second
    // parameter "qkirxn" is the developer switch.
    explicit TfrmJVRModulo(QStringList argumentos = QCoreApplication::arguments(), QObject* parent = nullptr);

    // True when the module may run. Every refusal shows exactly one warning.
    bool MODULO_LIBERADO();

    // The reply of the main module, handled while the request is being sent.
    void WMCopyData(const ipc::MensagemCopia& mensagem);

    // This exchange's handle: the process id, in decimal in the request.
    quint64 Handle() const;

    // How long the main module may take to answer.
    static int EsperaRespostaMs;

    CifraTexto CripAutentica;

private:
    bool modoDesenvolvedor() const;

    QStringList argumentos_;
    QByteArray pedido_;
};
