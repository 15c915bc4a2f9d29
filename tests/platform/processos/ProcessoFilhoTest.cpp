// The programs this one starts inherit none of its descriptors but their
// standard channels: a file this process holds open without close-on-exec
// (as the Firebird client holds the databases and the engine's lock files)
// does not stay open in a viewer that outlives the program.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "platform/processos/ProcessoFilho.h"

using namespace Qt::StringLiterals;

namespace {

// A file of the test held open as the Firebird client holds its files:
// without close-on-exec.
class ArquivoHerdavel {
public:
    explicit ArquivoHerdavel(const QString& caminho) : caminho_(caminho) {
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        fd_ = ::open(QFile::encodeName(caminho).constData(), O_RDWR);
        EXPECT_GE(fd_, 3);
        EXPECT_EQ(::fcntl(fd_, F_GETFD) & FD_CLOEXEC, 0);
    }
    ~ArquivoHerdavel() {
        if (fd_ >= 0) ::close(fd_);
    }
    QString caminho() const { return QFileInfo(caminho_).canonicalFilePath(); }

private:
    QString caminho_;
    int fd_ = -1;
};

// A shell script that writes, into the file named by its first argument,
// its other arguments, its session and its own process number, and the
// descriptors its children inherit from it (what a viewer it started would
// hold), and then stays alive while the file `vivo` exists (a viewer left
// open). The descriptors are listed by a child of the shell (find, on its
// own /proc/self/fd), so that the shell's own, closed on exec, are not.
const char kListaDescritores[] =
    "saida=$1; shift\n"
    "printf 'arg %s\\n' \"$@\" > \"$saida.tmp\"\n"
    "echo \"sessao $(cut -d' ' -f6 /proc/$$/stat) $$\" >> \"$saida.tmp\"\n"
    "ls -l /proc/self/fd/ > \"$saida.fds\"\n"
    "sed -n 's/.* \\([0-9][0-9]*\\) -> \\(.*\\)$/fd \\1 \\2/p' \"$saida.fds\" >> \"$saida.tmp\"\n"
    "mv \"$saida.tmp\" \"$saida\"\n"
    "while [ -e \"$saida.vivo\" ]; do sleep 0.1; done\n";

// The lines the script wrote, once it wrote them (a generous bound).
QStringList esperaSaida(const QString& saida) {
    const QDeadlineTimer prazo(120000);
    while (!QFileInfo::exists(saida) && !prazo.hasExpired()) QThread::msleep(20);
    QFile f(saida);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// The descriptors above the standard three among the lines, but ls's own
// (the folder it lists, the file it writes) and the script the shell reads.
QStringList descritoresExtras(const QStringList& linhas) {
    QStringList extras;
    for (const QString& l : linhas) {
        if (!l.startsWith(u"fd "_s)) continue;
        const QStringList partes = l.split(u' ');
        if (partes.value(1).toInt() <= 2) continue;
        const QString alvo = partes.value(2);
        if (alvo.startsWith(u"/proc/"_s) || alvo.endsWith(u".fds"_s) || alvo.endsWith(u"/xdg-open"_s)) continue;
        extras << l;
    }
    return extras;
}

}  // namespace

// LibreOffice's conversion runs as a child the program waits for.
TEST(ProcessoFilho, FilhoEsperadoNaoHerdaDescritores) {
    QTemporaryDir pasta;
    const ArquivoHerdavel banco(pasta.filePath(u"GORV2012.FDB"_s));
    const QString saida = pasta.filePath(u"saida"_s);
    QProcess p;
    processo::semDescritoresHerdados(p);
    p.start(u"/bin/sh"_s, {u"-c"_s, QString::fromLatin1(kListaDescritores), u"sh"_s, saida});
    ASSERT_TRUE(p.waitForFinished(120000)) << p.errorString().toStdString();
    EXPECT_EQ(p.exitCode(), 0);
    const QStringList linhas = esperaSaida(saida);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(descritoresExtras(linhas).isEmpty()) << descritoresExtras(linhas).join(u"; "_s).toStdString();

    // Without it, the file goes along: what the preparation prevents.
    QFile::remove(saida);
    QProcess semPreparo;
    semPreparo.start(u"/bin/sh"_s, {u"-c"_s, QString::fromLatin1(kListaDescritores), u"sh"_s, saida});
    ASSERT_TRUE(semPreparo.waitForFinished(120000));
    EXPECT_TRUE(esperaSaida(saida).join(u'\n').contains(banco.caminho()));

    // QProcess still learns that a program could not start.
    QProcess ausente;
    processo::semDescritoresHerdados(ausente);
    ausente.start(pasta.filePath(u"nao-existe"_s), {});
    EXPECT_FALSE(ausente.waitForStarted(60000));
    EXPECT_EQ(ausente.error(), QProcess::FailedToStart);
}

// The desktop's viewer runs on its own and outlives the program.
TEST(ProcessoFilho, FilhoIndependenteNaoHerdaDescritoresETemSessaoPropria) {
    QTemporaryDir pasta;
    const ArquivoHerdavel banco(pasta.filePath(u"GORV2012.FDB"_s));
    const QString saida = pasta.filePath(u"saida"_s);
    {
        QFile vivo(saida + u".vivo"_s);
        ASSERT_TRUE(vivo.open(QIODevice::WriteOnly));
    }
    QString erro;
    ASSERT_TRUE(processo::iniciaIndependente(
        u"/bin/sh"_s, {u"-c"_s, QString::fromLatin1(kListaDescritores), u"sh"_s, saida, u"a b.pdf"_s}, &erro))
        << erro.toStdString();
    const QStringList linhas = esperaSaida(saida);
    QFile::remove(saida + u".vivo"_s);
    ASSERT_FALSE(linhas.isEmpty());
    EXPECT_TRUE(linhas.contains(u"arg a b.pdf"_s)) << linhas.join(u"; "_s).toStdString();
    EXPECT_TRUE(descritoresExtras(linhas).isEmpty()) << descritoresExtras(linhas).join(u"; "_s).toStdString();
    EXPECT_TRUE(linhas.contains(u"fd 0 /dev/null"_s)) << "reads nothing; " << linhas.join(u"; "_s).toStdString();
    // Its own session: Ctrl+C in the program's terminal does not reach it.
    const QStringList sessao = linhas.filter(u"sessao "_s).value(0).split(u' ');
    ASSERT_EQ(sessao.size(), 3) << linhas.join(u"; "_s).toStdString();
    EXPECT_EQ(sessao[1], sessao[2]);

    EXPECT_FALSE(processo::iniciaIndependente(pasta.filePath(u"nao-existe"_s), {}, &erro));
    EXPECT_FALSE(erro.isEmpty());
}

// The desktop's opener is "xdg-open" on the search path; it takes a file's
// path or an address as given.
TEST(ProcessoFilho, AbreNoDesktopPeloXdgOpenSemDescritores) {
    QTemporaryDir pasta;
    const ArquivoHerdavel banco(pasta.filePath(u"GORV2012.FDB"_s));
    const QString bin = pasta.filePath(u"bin"_s);
    QDir().mkpath(bin);
    const QString saida = pasta.filePath(u"saida"_s);
    {
        QFile abridor(bin + u"/xdg-open"_s);
        ASSERT_TRUE(abridor.open(QIODevice::WriteOnly));
        abridor.write("#!/bin/sh\nset -- \"" + QFile::encodeName(saida) + "\" \"$@\"\n" + kListaDescritores);
        abridor.close();
        abridor.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QByteArray caminhoAntes = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ':' + caminhoAntes);
    for (const QString& alvo : {pasta.filePath(u"Ajuda do módulo.chm"_s), u"https://www.tesouro.gov.br/"_s}) {
        SCOPED_TRACE(alvo.toStdString());
        QFile::remove(saida);
        ASSERT_TRUE(processo::abreNoDesktop(alvo));
        const QStringList linhas = esperaSaida(saida);
        ASSERT_FALSE(linhas.isEmpty());
        EXPECT_TRUE(linhas.contains(u"arg "_s + alvo)) << linhas.join(u"; "_s).toStdString();
        EXPECT_TRUE(descritoresExtras(linhas).isEmpty()) << descritoresExtras(linhas).join(u"; "_s).toStdString();
    }
    // No opener on the search path: nothing opens.
    qputenv("PATH", QFile::encodeName(pasta.filePath(u"vazia"_s)));
    EXPECT_FALSE(processo::abreNoDesktop(pasta.filePath(u"Ajuda do módulo.chm"_s)));
    qputenv("PATH", caminhoAntes);
}
