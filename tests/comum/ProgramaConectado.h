#pragma once
// Whether a program under test holds its database open, read from the
// process's open files, and the wait for it:
//
//   ASSERT_TRUE(teste::esperaAbrir(p, teste::oArquivo(banco), 60000)) << p.readAllStandardError().toStdString();
//
// Seen open once is enough: the engine may close the file and open it again
// as the program starts, and a second look could miss it.
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QString>

#include <functional>

namespace teste {

// Which open file counts: its canonical path.
using ArquivoAberto = std::function<bool(const QString& caminho)>;

// The file `caminho` itself.
inline ArquivoAberto oArquivo(const QString& caminho) {
    const QString alvo = QFileInfo(caminho).canonicalFilePath();
    return [alvo](const QString& c) { return c == alvo; };
}

// Any database file (".FDB") under the folder `pasta`.
inline ArquivoAberto umBancoEm(const QString& pasta) {
    const QString alvo = QFileInfo(pasta).canonicalFilePath() + QLatin1Char('/');
    return [alvo](const QString& c) { return c.startsWith(alvo) && c.endsWith(QLatin1String(".FDB")); };
}

// Whether process `pid` holds open a file `aceita` takes.
inline bool temAberto(qint64 pid, const ArquivoAberto& aceita) {
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo& f : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (aceita(f.symLinkTarget())) return true;
    return false;
}

// Waits while `p` runs, up to `prazoMs`, until it holds such a file open.
inline bool esperaAbrir(QProcess& p, const ArquivoAberto& aceita, int prazoMs) {
    const QDeadlineTimer prazo(prazoMs);
    while (p.state() != QProcess::NotRunning && !prazo.hasExpired()) {
        if (temAberto(p.processId(), aceita)) return true;
        p.waitForFinished(50);
    }
    return false;
}

}  // namespace teste
