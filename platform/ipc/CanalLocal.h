#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QLocalSocket;

// Transport of the login hand-off: a local socket stands for the window
// message the suite exchanges between its modules. The main module listens
// under its window class name (its side is the suite's stand-in,
// suite/peer/ServidorCanal.h); a module "finds the window" by connecting and
// "sends the message" by writing one frame and waiting for the reply frame.
namespace ipc {

// One message as the suite's modules exchange it: a number, the sender's
// handle and a block of bytes.
struct MensagemCopia {
    quint32 dwData = 0;
    quint64 wParam = 0;
    QByteArray dados;
};

// Frame on the wire: "GCPY", 4-byte big-endian length of the rest, dwData
// (4 bytes), wParam (8 bytes), then the data.
QByteArray empacota(const MensagemCopia& msg);

// Takes one whole frame off the front of `buffer`. Returns false while the
// frame is incomplete; throws std::runtime_error on a malformed frame.
bool desempacota(QByteArray& buffer, MensagemCopia& msg);

// Path of the socket the suite's main module listens on: the variable
// LC101_GORV8_SOCKET when set, otherwise its window class name; a bare name
// is placed in the user's private runtime folder (pastaDoUsuario), never in
// a folder every local user can write to.
QString nomeCanalPrincipal();

// The user's runtime folder (QStandardPaths::RuntimeLocation), mode 0700.
// Empty when it is not the user's own folder.
QString pastaDoUsuario();

// Whether the process at the other end of a connected local socket runs as
// this process's user (SO_PEERCRED).
bool mesmoUsuario(qintptr descritor);

// Module side.
class ClienteCanal {
public:
    explicit ClienteCanal(QString nome = nomeCanalPrincipal());
    ~ClienteCanal();

    // True when the main module is listening (it is "running") and runs as
    // this user; a socket answered by another user's process is refused.
    bool localizaJanela();

    // Sends `msg` and waits up to `esperaMs` for the reply. No reply (the other
    // side closed the connection or stayed silent) gives std::nullopt.
    std::optional<MensagemCopia> enviaMensagem(const MensagemCopia& msg, int esperaMs);

private:
    QString nome_;
    std::unique_ptr<QLocalSocket> socket_;
};

}  // namespace ipc
