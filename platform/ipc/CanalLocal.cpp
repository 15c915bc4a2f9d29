#include "platform/ipc/CanalLocal.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <stdexcept>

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

QString nomeCanalPrincipal() {
    const QString canal = qEnvironmentVariable(handoff::kVariavelCanal);
    return canal.isEmpty() ? QString::fromLatin1(handoff::kClasseJanelaPrincipal) : canal;
}

ClienteCanal::ClienteCanal(QString nome) : nome_(std::move(nome)) {}
ClienteCanal::~ClienteCanal() = default;

bool ClienteCanal::localizaJanela() {
    socket_ = std::make_unique<QLocalSocket>();
    socket_->connectToServer(nome_);
    if (socket_->waitForConnected(2000)) return true;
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

ServidorCanal::ServidorCanal(QObject* parent) : QObject(parent), servidor_(new QLocalServer(this)) {
    connect(servidor_, &QLocalServer::newConnection, this, &ServidorCanal::novaConexao);
}

ServidorCanal::~ServidorCanal() = default;

bool ServidorCanal::escuta(const QString& nome) {
    QLocalServer::removeServer(nome);
    servidor_->setSocketOptions(QLocalServer::UserAccessOption);
    return servidor_->listen(nome);
}

QString ServidorCanal::erro() const { return servidor_->errorString(); }

void ServidorCanal::responde(QLocalSocket* destino, const MensagemCopia& msg) {
    destino->write(empacota(msg));
    destino->flush();
}

void ServidorCanal::novaConexao() {
    while (QLocalSocket* s = servidor_->nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s, buffer] {
            *buffer += s->readAll();
            MensagemCopia msg;
            try {
                while (desempacota(*buffer, msg)) emit mensagemRecebida(s, msg);
            } catch (const std::exception&) {
                s->abort();
            }
        });
    }
}

}  // namespace ipc
