#pragma once
// Something that is not a regular file in a file's place, for the tests
// that check that every reader refuses it at once with its own message
// naming the file: a named pipe, a socket, a device (a link to /dev/null)
// and a folder. Whatever stood there is removed first and the thing itself
// when the object ends. A reader that would wait on the pipe is released by
// PipeNomeado's watchdog (semEsperar), so a regression fails instead of
// hanging.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "tests/comum/PipeNomeado.h"

namespace teste {

enum class NaoComum { Pipe, Soquete, Dispositivo, Pasta };

inline const char* nomeDe(NaoComum tipo) {
    switch (tipo) {
        case NaoComum::Pipe:
            return "pipe nomeado";
        case NaoComum::Soquete:
            return "soquete";
        case NaoComum::Dispositivo:
            return "dispositivo (/dev/null)";
        case NaoComum::Pasta:
            return "pasta";
    }
    return "?";
}

inline const QList<NaoComum>& todosNaoComuns() {
    static const QList<NaoComum> todos{NaoComum::Pipe, NaoComum::Soquete, NaoComum::Dispositivo, NaoComum::Pasta};
    return todos;
}

// The reader's message for `tipo` at `caminho`, as the program words it.
inline QString mensagemNaoComum(const QString& caminho, NaoComum tipo) {
    const QString motivo = tipo == NaoComum::Pasta
                               ? QStringLiteral("o nome indica uma pasta")
                               : QStringLiteral("não é um arquivo comum (é um pipe nomeado, um dispositivo ou "
                                                "um soquete) e não pode ser lido");
    return QStringLiteral("Não foi possível ler o arquivo %1: %2.").arg(QDir::toNativeSeparators(caminho), motivo);
}

class NaoComumNoLugar {
public:
    NaoComumNoLugar(const QString& caminho, NaoComum tipo) : caminho_(caminho), tipo_(tipo) {
        if (QFileInfo(caminho_).isDir())
            QDir(caminho_).removeRecursively();
        else
            QFile::remove(caminho_);
        switch (tipo_) {
            case NaoComum::Pipe:
                pipe_ = std::make_unique<PipeNomeado>(caminho_);
                criado_ = pipe_->criado();
                break;
            case NaoComum::Soquete:
                criado_ = criaSoquete();
                break;
            case NaoComum::Dispositivo:
                criado_ = QFile::link(QStringLiteral("/dev/null"), caminho_);
                break;
            case NaoComum::Pasta:
                criado_ = QDir().mkpath(caminho_);
                break;
        }
    }
    ~NaoComumNoLugar() {
        pipe_.reset();
        if (tipo_ == NaoComum::Pasta)
            QDir(caminho_).removeRecursively();
        else
            ::unlink(QFile::encodeName(caminho_).constData());
    }
    NaoComumNoLugar(const NaoComumNoLugar&) = delete;
    NaoComumNoLugar& operator=(const NaoComumNoLugar&) = delete;

    bool criado() const { return criado_; }
    QString mensagem() const { return mensagemNaoComum(caminho_, tipo_); }

    // Runs `leitura`; false when a reader left waiting on the pipe had to be
    // released.
    template <class F>
    bool semEsperar(F&& leitura) {
        if (pipe_) return pipe_->semEsperar(std::forward<F>(leitura));
        leitura();
        return true;
    }

private:
    // A socket bound in the file's place; a name too long for a socket is
    // bound under a short one and moved there. Closed, it stays as a file
    // of its kind.
    bool criaSoquete() {
        const QByteArray destino = QFile::encodeName(caminho_);
        sockaddr_un endereco{};
        endereco.sun_family = AF_UNIX;
        const auto liga = [&](const QByteArray& nome) {
            if (nome.size() >= static_cast<qsizetype>(sizeof endereco.sun_path)) return false;
            qstrncpy(endereco.sun_path, nome.constData(), sizeof endereco.sun_path);
            const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (s < 0) return false;
            const bool ligado = ::bind(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) == 0;
            ::close(s);
            return ligado;
        };
        if (liga(destino)) return true;
        QTemporaryDir curto(QStringLiteral("/tmp/lc101s-XXXXXX"));
        const QByteArray nome = QFile::encodeName(curto.filePath(QStringLiteral("s")));
        return curto.isValid() && liga(nome) && ::rename(nome.constData(), destino.constData()) == 0;
    }

    QString caminho_;
    NaoComum tipo_;
    bool criado_ = false;
    std::unique_ptr<PipeNomeado> pipe_;
};

}  // namespace teste
