#pragma once
// A program of the test ended by a signal, as a desktop logout (SIGTERM) or
// Ctrl+C (SIGINT) ends it, with a generous bound: a program still running a
// minute after the signal is killed and counts as not ended.
//
//   QString erros;
//   ASSERT_TRUE(teste::terminaComSinal(p, SIGTERM, erros)) << erros.toStdString();
//   EXPECT_EQ(p.exitCode(), 0);
#include <QProcess>
#include <QString>

#include <csignal>

namespace teste {

// True when `p` ended by itself after `sinal`; its error output goes to
// `erros`.
inline bool terminaComSinal(QProcess& p, int sinal, QString& erros) {
    const bool terminou = ::kill(static_cast<pid_t>(p.processId()), sinal) == 0 && p.waitForFinished(60000);
    if (!terminou) {
        p.kill();
        p.waitForFinished(10000);
    }
    erros = QString::fromUtf8(p.readAllStandardError());
    return terminou;
}

}  // namespace teste
