// The demo generator stopped by a SIGTERM or SIGINT (Ctrl+C, a script's
// timeout) while it loads a year's database: it ends by itself with a
// non-zero status and a line that says so, and leaves no half-built
// ".novo-<pid>" folder and no installation. It used to abort in
// std::terminate (the Firebird client shut its engine down under the load)
// and leave the folder behind. Stopped while isql-fb builds a database, it
// ends the script rather than wait for it.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The CPU time of a running process and of the children it has waited for,
// in seconds (/proc/<pid>/stat: utime, stime, cutime, cstime).
double cpuDoProcesso(qint64 pid) {
    QFile f(u"/proc/%1/stat"_s.arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray linha = f.readAll();
    // After the command's closing bracket the state is field 3.
    const QList<QByteArray> campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
    if (campos.size() < 15) return 0;
    qint64 tiques = 0;
    for (int i = 11; i <= 14; ++i) tiques += campos[i].toLongLong();
    return double(tiques) / double(::sysconf(_SC_CLK_TCK));
}

// The children of a running process.
QList<qint64> filhos(qint64 pid) {
    QList<qint64> l;
    for (const QString& tarefa : QDir(u"/proc/%1/task"_s.arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(u"/proc/%1/task/%2/children"_s.arg(pid).arg(tarefa));
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& n : f.readAll().split(' '))
            if (!n.trimmed().isEmpty()) l << n.trimmed().toLongLong();
    }
    return l;
}

// A process and its children still running: the work they have done.
double cpuDaArvore(qint64 pid) {
    double cpu = cpuDoProcesso(pid);
    for (const qint64 f : filhos(pid)) cpu += cpuDoProcesso(f);
    return cpu;
}

double segundos(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

// The CPU time of every process this one has waited for (and of theirs).
double cpuDosFilhos() {
    rusage r {};
    ::getrusage(RUSAGE_CHILDREN, &r);
    return segundos(r.ru_utime) + segundos(r.ru_stime);
}

// The running isql-fb the generator started, with a second of work done.
bool isqlComUmSegundo(qint64 gerador) {
    for (const qint64 f : filhos(gerador)) {
        QFile comando(u"/proc/%1/cmdline"_s.arg(f));
        if (comando.open(QIODevice::ReadOnly) && comando.readAll().contains("isql") && cpuDoProcesso(f) >= 1.0)
            return true;
    }
    return false;
}

}  // namespace

// A SIGTERM while isql-fb builds the database from the schema (seconds of
// work, tens of seconds on a loaded machine, without a progress line) ends
// the script and the generator with it. The work done after the signal,
// measured as the CPU time of the generator and its children, is the
// cleanup: a small part of the work done before it. The generator used to
// wait for the whole script first (16 to 29 s on a loaded machine).
TEST(DemoInstalacao, SinalDuranteOScriptDoBancoParaOScript) {
    QTemporaryDir raiz;
    QProcess p;
    p.setReadChannel(QProcess::StandardError);
    // Without the run's model database, the generator builds one with isql-fb.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(u"LC101_MODELO_BANCO"_s);
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(LC101_DEMO_EXE), {u"--destino"_s, raiz.filePath(u"demo"_s)});
    ASSERT_TRUE(p.waitForStarted(30000));
    QByteArray erros;
    const QDeadlineTimer prazo(600000);
    while (!isqlComUmSegundo(p.processId()) && p.state() == QProcess::Running && !prazo.hasExpired())
        if (p.waitForReadyRead(100)) erros += p.readAllStandardError();
    ASSERT_TRUE(isqlComUmSegundo(p.processId())) << erros.toStdString();

    const double filhosAntes = cpuDosFilhos();
    const double antes = cpuDaArvore(p.processId());
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    const bool terminou = p.waitForFinished(300000);
    if (!terminou) {
        p.kill();
        p.waitForFinished(30000);
    }
    erros += p.readAllStandardError();
    ASSERT_TRUE(terminou) << erros.toStdString();
    const double depois = cpuDosFilhos() - filhosAntes - antes;
    EXPECT_LT(depois, antes / 2) << "CPU seconds after the signal: " << depois << ", before it: " << antes << "; "
                                 << erros.toStdString();
    EXPECT_EQ(p.exitCode(), 1) << erros.toStdString();
    EXPECT_TRUE(erros.contains("Interrompido")) << erros.toStdString();
    EXPECT_TRUE(QDir(raiz.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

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
