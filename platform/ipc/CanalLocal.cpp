#include "platform/ipc/CanalLocal.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <stdexcept>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ipc/ConstantesHandoff.h"

namespace ipc {

namespace {
constexpr char kMagica[] = "GCPY";
constexpr int kCabecalho = 8;                  // magic + length
constexpr quint32 kMaximo = 16 * 1024 * 1024;  // far above any hand-off record
}  // namespace

QByteArray empacota(const MensagemCopia& msg) {
    QByteArray corpo;
    {
        QDataStream s(&corpo, QIODevice::WriteOnly);
        s.setByteOrder(QDataStream::BigEndian);
        s << msg.dwData << msg.wParam;
        s.writeRawData(msg.dados.constData(), static_cast<int>(msg.dados.size()));
    }
    QByteArray quadro(kMagica, 4);
    QDataStream s(&quadro, QIODevice::Append);
    s.setByteOrder(QDataStream::BigEndian);
    s << static_cast<quint32>(corpo.size());
    quadro += corpo;
    return quadro;
}

bool desempacota(QByteArray& buffer, MensagemCopia& msg) {
    if (buffer.size() < kCabecalho) return false;
    if (!buffer.startsWith(kMagica)) throw std::runtime_error("quadro inválido no canal de comunicação");
    QDataStream s(buffer.mid(4, 4));
    s.setByteOrder(QDataStream::BigEndian);
    quint32 tamanho = 0;
    s >> tamanho;
    if (tamanho < 12 || tamanho > kMaximo) throw std::runtime_error("quadro inválido no canal de comunicação");
    if (buffer.size() < kCabecalho + static_cast<qsizetype>(tamanho)) return false;
    QDataStream c(buffer.mid(kCabecalho, tamanho));
    c.setByteOrder(QDataStream::BigEndian);
    c >> msg.dwData >> msg.wParam;
    msg.dados = buffer.mid(kCabecalho + 12, tamanho - 12);
    buffer.remove(0, kCabecalho + tamanho);
    return true;
}

QString pastaDoUsuario() {
    // Qt makes the folder (XDG_RUNTIME_DIR, or its own under the temporary
    // folder) and checks it is the user's; made sure of here too: a folder
    // owned by someone else, or a link, is not used, and the mode is 0700.
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (pasta.isEmpty()) return {};
    const QByteArray nativo = QFile::encodeName(pasta);
    ::mkdir(nativo.constData(), 0700);
    struct stat st {};
    if (::lstat(nativo.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return {};
    if ((st.st_mode & 0777) != 0700) ::chmod(nativo.constData(), 0700);
    return pasta;
}

QString nomeCanalPrincipal() {
    QString canal = qEnvironmentVariable(handoff::kVariavelCanal);
    if (canal.isEmpty()) canal = QString::fromLatin1(handoff::kClasseJanelaPrincipal);
    // A bare name would land in the shared temporary folder, where any local
    // user could bind it first.
    // (Without a private folder the module still refuses any answer that
    // does not come from this user, see localizaJanela.)
    if (!canal.contains(QLatin1Char('/'))) {
        const QString pasta = pastaDoUsuario();
        if (!pasta.isEmpty()) canal = pasta + QLatin1Char('/') + canal;
    }
    return canal;
}

bool mesmoUsuario(qintptr descritor) {
    ucred credencial{};
    socklen_t tamanho = sizeof credencial;
    if (::getsockopt(static_cast<int>(descritor), SOL_SOCKET, SO_PEERCRED, &credencial, &tamanho) != 0) return false;
    return credencial.uid == ::geteuid();
}

ClienteCanal::ClienteCanal(QString nome) : nome_(std::move(nome)) {}
ClienteCanal::~ClienteCanal() = default;

bool ClienteCanal::localizaJanela() {
    socket_ = std::make_unique<QLocalSocket>();
    socket_->connectToServer(nome_);
    // Only a main module of this very user may answer: a process of another
    // user that bound the name first is no main module.
    if (socket_->waitForConnected(2000) && mesmoUsuario(socket_->socketDescriptor())) return true;
    socket_.reset();
    return false;
}

std::optional<MensagemCopia> ClienteCanal::enviaMensagem(const MensagemCopia& msg, int esperaMs) {
    if (!socket_ && !localizaJanela()) return std::nullopt;
    socket_->write(empacota(msg));
    if (!socket_->waitForBytesWritten(esperaMs) && socket_->bytesToWrite() > 0) return std::nullopt;
    QByteArray buffer;
    QElapsedTimer relogio;
    relogio.start();
    MensagemCopia resposta;
    for (;;) {
        buffer += socket_->readAll();
        if (desempacota(buffer, resposta)) return resposta;
        if (socket_->state() != QLocalSocket::ConnectedState) {
            buffer += socket_->readAll();
            if (desempacota(buffer, resposta)) return resposta;
            return std::nullopt;
        }
        const qint64 resta = esperaMs - relogio.elapsed();
        if (resta <= 0) return std::nullopt;
        socket_->waitForReadyRead(static_cast<int>(resta));
    }
}

}  // namespace ipc
