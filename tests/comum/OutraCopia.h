#pragma once
// Another copy of the program on the same installation, for the tests of
// what two copies share: the running test program started again as a child
// process that runs only the current test, with LC101_OUTRA_COPIA set to a
// role that the test reads first (`teste::papelDeOutraCopia()`) to play that
// role instead of its own body. The child inherits the environment, so it
// finds the same installation (LC101_EXE_DIR). The two talk by lines, and
// the parent waits for a line or the child's end with a generous bound,
// never for a fixed time. The child may run as another user (a user the
// test made, tests/comum/UsuarioDeTeste.h).
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

namespace teste {

inline constexpr char kVariavelOutraCopia[] = "LC101_OUTRA_COPIA";

// Bound for one step of the other copy: it starts a program, may open a
// database, and the machine may be loaded.
inline constexpr int kEsperaOutraCopiaMs = 180000;

// The role this process plays; empty in the test's own process.
inline QString papelDeOutraCopia() { return qEnvironmentVariable(kVariavelOutraCopia); }

// In the child: one line to the test.
inline void dizAoTeste(const QString& linha) {
    std::printf("%s\n", linha.toUtf8().constData());
    std::fflush(stdout);
}

// In the child: the test's next line (empty when the test closed the channel).
inline QString ouveDoTeste() {
    std::string l;
    if (!std::getline(std::cin, l)) return QString();
    return QString::fromStdString(l).trimmed();
}

class OutraCopia {
public:
    // How the child is started when it runs as another user: sets the
    // process's program, arguments and environment to run `programa` with
    // `argumentos` (UsuarioDeTeste::prepara).
    using Preparo = std::function<void(QProcess&, const QString& programa, const QStringList& argumentos)>;

    explicit OutraCopia(const QString& papel, const Preparo& prepara = {}) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString filtro = QString::fromLatin1(info->test_suite_name()) + u'.' + QString::fromLatin1(info->name());
        const QString programa = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
        const QStringList argumentos{QStringLiteral("--gtest_filter=") + filtro};
        if (prepara) {
            prepara(processo_, programa, argumentos);
        } else {
            processo_.setProgram(programa);
            processo_.setArguments(argumentos);
        }
        QProcessEnvironment ambiente = processo_.processEnvironment();
        if (ambiente.isEmpty()) ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QString::fromLatin1(kVariavelOutraCopia), papel);
        processo_.setProcessEnvironment(ambiente);
        processo_.start();
        EXPECT_TRUE(processo_.waitForStarted(kEsperaOutraCopiaMs)) << processo_.errorString().toStdString();
    }
    ~OutraCopia() {
        if (processo_.state() == QProcess::NotRunning) return;
        processo_.closeWriteChannel();
        if (!processo_.waitForFinished(kEsperaOutraCopiaMs)) {
            processo_.kill();
            processo_.waitForFinished(kEsperaOutraCopiaMs);
        }
    }
    OutraCopia(const OutraCopia&) = delete;
    OutraCopia& operator=(const OutraCopia&) = delete;

    // The next line of the child that starts with `inicio` (the lines before
    // it are skipped); empty when the child ended or the bound passed.
    QString espera(const QString& inicio) {
        QDeadlineTimer prazo(kEsperaOutraCopiaMs);
        for (;;) {
            while (processo_.canReadLine()) {
                const QString linha = QString::fromUtf8(processo_.readLine()).trimmed();
                lido_ += linha + u'\n';
                if (linha.startsWith(inicio)) return linha;
            }
            if (prazo.hasExpired()) return QString();
            if (!processo_.waitForReadyRead(static_cast<int>(qMin<qint64>(prazo.remainingTime(), 1000))) &&
                processo_.state() == QProcess::NotRunning && !processo_.canReadLine())
                return QString();
        }
    }
    void diz(const QString& linha) {
        processo_.write(linha.toUtf8() + '\n');
        processo_.waitForBytesWritten(kEsperaOutraCopiaMs);
    }
    // Waits for the child's end; true when it ended by itself with status 0.
    bool termina() {
        processo_.closeWriteChannel();
        const bool acabou = processo_.waitForFinished(kEsperaOutraCopiaMs);
        lido_ += QString::fromUtf8(processo_.readAllStandardOutput());
        return acabou && processo_.exitStatus() == QProcess::NormalExit && processo_.exitCode() == 0;
    }
    // Ends the child at once, as a crash would (SIGKILL), and waits for it.
    void mata() {
        processo_.kill();
        processo_.waitForFinished(kEsperaOutraCopiaMs);
    }
    // What the child wrote, for a failure's message.
    std::string relato() {
        lido_ += QString::fromUtf8(processo_.readAllStandardOutput());
        return (lido_ + QString::fromUtf8(processo_.readAllStandardError())).toStdString();
    }

private:
    QProcess processo_;
    QString lido_;
};

}  // namespace teste
