#pragma once
// Another program that holds a database file open while it lives: isql-fb
// attached to the file through its own embedded engine, in the engine's
// default mode (the machine's configuration), which keeps the file to
// itself. Gone with the object.
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>

#include "tests/comum/ProgramaConectado.h"

namespace teste {

// Whether the process `pid` has the file `arquivo` open.
inline bool processoTemArquivo(qint64 pid, const QString& arquivo) { return temAberto(pid, oArquivo(arquivo)); }

class OutroProgramaNoBanco {
public:
    explicit OutroProgramaNoBanco(const QString& banco) {
        const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
        if (isql.isEmpty()) {
            erros_ = QStringLiteral("isql-fb não encontrado (pacote firebird3.0-utils)");
            return;
        }
        // The machine's own engine configuration, whatever this process uses.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.remove(QStringLiteral("FIREBIRD"));
        isql_.setProcessEnvironment(ambiente);
        isql_.setProcessChannelMode(QProcess::SeparateChannels);
        // isql stays attached while its input is open.
        isql_.start(isql, {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("UWNCHGY3"),
                           QStringLiteral("-password"), QStringLiteral("wuxo"), banco});
        if (!isql_.waitForStarted(60000)) {
            erros_ = isql_.errorString();
            return;
        }
        const QDeadlineTimer prazo(120000);
        while (isql_.state() == QProcess::Running && !processoTemArquivo(isql_.processId(), banco) &&
               !prazo.hasExpired())
            isql_.waitForFinished(50);
        conectado_ = isql_.state() == QProcess::Running && processoTemArquivo(isql_.processId(), banco);
        if (!conectado_) erros_ = QString::fromLocal8Bit(isql_.readAllStandardError());
    }
    ~OutroProgramaNoBanco() {
        if (isql_.state() == QProcess::NotRunning) return;
        isql_.closeWriteChannel();
        if (!isql_.waitForFinished(60000)) isql_.kill();
        isql_.waitForFinished(10000);
    }
    OutroProgramaNoBanco(const OutroProgramaNoBanco&) = delete;
    OutroProgramaNoBanco& operator=(const OutroProgramaNoBanco&) = delete;

    bool conectado() const { return conectado_; }
    const QString& erros() const { return erros_; }

private:
    QProcess isql_;
    bool conectado_ = false;
    QString erros_;
};

}  // namespace teste
