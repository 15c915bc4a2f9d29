// The program hands a file to the desktop's viewer (its help file, a PDF of
// the treasury pages) while both years' databases are attached. The viewer
// outlives the program and holds none of its files: the Firebird client
// opens the databases and the engine's lock files without close-on-exec,
// and a viewer that inherited them kept the databases locked, so that the
// next start said "Base de Dados do sistema não encontrada".
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include "core/dados/BaseDados.h"
#include "platform/processos/ProcessoFilho.h"
#include "platform/ui/Mensagens.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/core/dados/AmbienteBaseDados.h"
#include "tests/core/dados/OutroProgramaNoBanco.h"
#include "tests/core/inicio/ModuloPrincipalTeste.h"

using namespace Qt::StringLiterals;

namespace {

// A stand-in for the desktop's opener ("xdg-open" first on the search
// path): it writes its process number and stays open, as a viewer does,
// while the file `vivo` beside it exists.
class AbridorQueFicaAberto {
public:
    AbridorQueFicaAberto() {
        QDir().mkpath(bin());
        QFile f(bin() + u"/xdg-open"_s);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho $$ > \"" + QFile::encodeName(pasta_.filePath(u"pid"_s)) + "\"\nwhile [ -e \"" +
                QFile::encodeName(vivo()) + "\" ]; do sleep 0.2; done\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile v(vivo());
        EXPECT_TRUE(v.open(QIODevice::WriteOnly));
        caminho_ = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin()) + ':' + caminho_);
    }
    ~AbridorQueFicaAberto() {
        QFile::remove(vivo());
        qputenv("PATH", caminho_);
    }
    AbridorQueFicaAberto(const AbridorQueFicaAberto&) = delete;
    AbridorQueFicaAberto& operator=(const AbridorQueFicaAberto&) = delete;

    // Its process number once it runs, 0 when it did not start.
    qint64 pid() const {
        const QDeadlineTimer prazo(120000);
        QFile f(pasta_.filePath(u"pid"_s));
        while (!prazo.hasExpired()) {
            if (f.open(QIODevice::ReadOnly)) {
                const qint64 n = f.readAll().trimmed().toLongLong();
                f.close();
                if (n > 0) return n;
            }
            QThread::msleep(20);
        }
        return 0;
    }
    // The files it holds open beyond its standard channels, but its script.
    QStringList arquivosAbertos(qint64 pid) const {
        QStringList l;
        const QDir fds(u"/proc/%1/fd"_s.arg(pid));
        for (const QFileInfo& f : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            if (f.fileName().toInt() <= 2) continue;
            if (f.symLinkTarget().endsWith(u"/xdg-open"_s)) continue;
            l << f.fileName() + u" -> "_s + f.symLinkTarget();
        }
        return l;
    }

private:
    QString bin() const { return pasta_.filePath(u"bin"_s); }
    QString vivo() const { return pasta_.filePath(u"vivo"_s); }
    QTemporaryDir pasta_;
    QByteArray caminho_;
};

}  // namespace

TEST(Visualizador, AbertoPeloProgramaNaoSeguraAsBases) {
    teste::AmbienteBaseDados amb;
    AbridorQueFicaAberto abridor;
    const QString ajuda = amb.pastaExe + u"/help_kw63.chm"_s;
    {
        QFile f(ajuda);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    qint64 visualizador = 0;
    {
        ui::ScriptedResponder r;
        Tdm modulo;
        modulo.Conexao.abre();
        modulo.ConexaoAnt.abre();
        ASSERT_TRUE(teste::processoTemArquivo(QCoreApplication::applicationPid(), amb.bancoAtual));
        // As the message seam's desktop answerer hands it over.
        ASSERT_TRUE(processo::abreNoDesktop(ajuda));
        visualizador = abridor.pid();
        ASSERT_GT(visualizador, 0) << "the opener did not start";
        EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(u" | "_s).toStdString();
    }  // the program's end: its connections closed

    // The viewer is still open, and holds nothing of the program's.
    ASSERT_TRUE(QFileInfo::exists(u"/proc/%1"_s.arg(visualizador)));
    EXPECT_TRUE(abridor.arquivosAbertos(visualizador).isEmpty())
        << abridor.arquivosAbertos(visualizador).join(u"; "_s).toStdString();

    // The next start of the program opens both databases and stays up.
    const teste::CenarioModuloPrincipal principal(true, {});
    ASSERT_TRUE(principal.pronto());
    QProcess p;
    p.start(QStringLiteral(LC101_EXE), {u"GORV"_s});
    ASSERT_TRUE(p.waitForStarted(60000));
    auto conectado = [&] {
        return teste::processoTemArquivo(p.processId(), amb.bancoAtual) &&
               teste::processoTemArquivo(p.processId(), amb.bancoAnterior);
    };
    // Seen with both open once: the engine may close and reopen a file as
    // the program starts.
    const QDeadlineTimer prazo(120000);
    bool visto = false;
    while (p.state() == QProcess::Running && !(visto = conectado()) && !prazo.hasExpired()) p.waitForFinished(50);
    EXPECT_TRUE(visto);
    if (p.state() == QProcess::Running) {
        ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished(10000);
            ADD_FAILURE() << "the second start did not end on SIGTERM";
        }
    }
    const QString erros = QString::fromUtf8(p.readAllStandardError());
    EXPECT_FALSE(erros.contains(u"não encontrada"_s)) << erros.toStdString();
    EXPECT_FALSE(erros.contains(u"em uso"_s)) << erros.toStdString();
}
