// The demo generator stopped by a SIGTERM or SIGINT (Ctrl+C, a script's
// timeout) while it loads a year's database: it ends by itself with a
// non-zero status and a line that says so, and leaves no half-built
// ".novo-<pid>" folder and no installation. It used to abort in
// std::terminate (the Firebird client shut its engine down under the load)
// and leave the folder behind.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>

using namespace Qt::StringLiterals;

TEST(DemoInstalacao, SinalDuranteACargaTerminaSemDeixarAPastaPelaMetade) {
    for (const int sinal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sinal);
        QTemporaryDir raiz;
        QProcess p;
        p.setReadChannel(QProcess::StandardError);  // where the progress goes
        p.start(QStringLiteral(LC101_DEMO_EXE), {u"--destino"_s, raiz.filePath(u"demo"_s)});
        ASSERT_TRUE(p.waitForStarted(30000));
        // A table of the first year loaded: the database is attached and the
        // load under way (the progress lines go to stderr, one per step).
        const QRegularExpression carregada(u"GORV2011\\.FDB: \\S+ 100%"_s);
        QByteArray erros;
        const QDeadlineTimer prazo(300000);
        auto viu = [&] { return carregada.match(QString::fromUtf8(erros)).hasMatch(); };
        while (!viu() && p.state() == QProcess::Running && !prazo.hasExpired())
            if (p.waitForReadyRead(1000)) erros += p.readAllStandardError();
        erros += p.readAllStandardError();
        ASSERT_TRUE(viu()) << erros.toStdString();
        ASSERT_EQ(p.state(), QProcess::Running) << "the generator ended before the signal; " << erros.toStdString();
        ASSERT_TRUE(QDir(raiz.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).join(u" "_s).contains(u".novo-"_s))
            << erros.toStdString();

        ::kill(static_cast<pid_t>(p.processId()), sinal);
        const bool terminou = p.waitForFinished(300000);
        if (!terminou) {
            p.kill();
            p.waitForFinished(30000);
        }
        erros += p.readAllStandardError();
        ASSERT_TRUE(terminou) << "still running after the signal; " << erros.toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << erros.toStdString();
        EXPECT_EQ(p.exitCode(), 1) << erros.toStdString();
        EXPECT_TRUE(erros.contains("Interrompido")) << erros.toStdString();
        EXPECT_FALSE(erros.contains("terminate called")) << erros.toStdString();
        EXPECT_TRUE(QDir(raiz.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            << QDir(raiz.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).join(u" "_s).toStdString();
    }
}
