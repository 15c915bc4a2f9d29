#pragma once
// The suite's main module for the login hand-off, as a separate process
// (suite/peer) listening on a private socket that this process is pointed at.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <optional>

#include <unistd.h>

#include "platform/ipc/ConstantesHandoff.h"

namespace teste {

class ModuloPrincipal {
public:
    // With `uid` the peer runs as that user (a folder everyone may write in
    // then holds the socket): another local user's process posing as the
    // main module.
    explicit ModuloPrincipal(const QStringList& opcoes, int uid = -1) {
        canal_ = dir_.filePath(QStringLiteral("gorv8"));
        QString programa = QStringLiteral(LC101_PEER_EXE);
        if (uid >= 0) {
            QFile::setPermissions(dir_.path(), QFileDevice::Permissions(0x7777));
            // The build tree may sit where the other user cannot reach (a
            // checkout in root's home, mode 700): that user runs a copy from
            // the folder everyone may read.
            const QString copia = dir_.filePath(QStringLiteral("gorv8_principal"));
            if (QFile::copy(programa, copia)) {
                QFile::setPermissions(copia, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                 QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                 QFileDevice::ReadOther | QFileDevice::ExeOther);
                programa = copia;
            }
            processo_.setWorkingDirectory(dir_.path());
            processo_.setChildProcessModifier([uid] {
                if (::setgid(uid) != 0 || ::setuid(uid) != 0) ::_exit(2);
            });
        }
        processo_.setProgram(programa);
        processo_.setArguments(QStringList{QStringLiteral("--canal"), canal_} + opcoes);
        processo_.start();
        processo_.setReadChannel(QProcess::StandardOutput);
        // The peer may start slowly on a loaded machine: a generous bound.
        QByteArray saida;
        QElapsedTimer relogio;
        relogio.start();
        while (!saida.contains("pronto") && relogio.elapsed() < 60000 && processo_.state() != QProcess::NotRunning) {
            processo_.waitForReadyRead(100);
            saida += processo_.readAllStandardOutput();
        }
        saida += processo_.readAllStandardOutput();
        pronto_ = saida.contains("pronto");
        qputenv(handoff::kVariavelCanal, canal_.toLocal8Bit());
    }
    ~ModuloPrincipal() {
        processo_.kill();
        processo_.waitForFinished(5000);
        qunsetenv(handoff::kVariavelCanal);
    }
    bool pronto() const { return pronto_; }
    // What the peer logged on its error output about the request it
    // received (other lines, such as Qt's warnings, come before it).
    QString registro() {
        processo_.setReadChannel(QProcess::StandardError);
        QByteArray texto = processo_.readAllStandardError();
        for (int i = 0; i < 20 && !texto.contains("pedido"); ++i) {
            processo_.waitForReadyRead(100);
            texto += processo_.readAllStandardError();
        }
        for (int i = 0; i < 20 && !texto.mid(texto.indexOf("pedido")).contains('\n'); ++i) {
            processo_.waitForReadyRead(100);
            texto += processo_.readAllStandardError();
        }
        return QString::fromUtf8(texto);
    }

private:
    QTemporaryDir dir_;
    QString canal_;
    QProcess processo_;
    bool pronto_ = false;
};

// No main module: the socket points at nothing.
class SemModuloPrincipal {
public:
    SemModuloPrincipal() { qputenv(handoff::kVariavelCanal, dir_.filePath(QStringLiteral("ninguem")).toLocal8Bit()); }
    ~SemModuloPrincipal() { qunsetenv(handoff::kVariavelCanal); }

private:
    QTemporaryDir dir_;
};

// A case of the hand-off: the main module running with `opcoes`, or none.
class CenarioModuloPrincipal {
public:
    CenarioModuloPrincipal(bool presente, const QStringList& opcoes) {
        if (presente)
            principal_.emplace(opcoes);
        else
            ninguem_.emplace();
    }
    // False only when a main module was asked for and did not start.
    bool pronto() const { return !principal_ || principal_->pronto(); }

private:
    std::optional<ModuloPrincipal> principal_;
    std::optional<SemModuloPrincipal> ninguem_;
};

}  // namespace teste
