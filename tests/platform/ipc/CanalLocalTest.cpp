#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QSemaphore>
#include <QThread>
#include <functional>

#include <QFile>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/ipc/CanalLocal.h"
#include "suite/peer/ServidorCanal.h"

using namespace Qt::StringLiterals;

namespace {

// Runs a listening side on its own thread, as the main module is another
// process: `comportamento` decides what it does with each message.
class LadoPrincipal : public QThread {
public:
    LadoPrincipal(QString nome, std::function<void(QLocalSocket*, const ipc::MensagemCopia&)> f)
        : nome_(std::move(nome)), f_(std::move(f)) {}
    void run() override {
        ipc::ServidorCanal servidor;
        ok = servidor.escuta(nome_);
        QObject::connect(&servidor, &ipc::ServidorCanal::mensagemRecebida, &servidor,
                         [this](QLocalSocket* s, const ipc::MensagemCopia& m) { f_(s, m); });
        pronto.release();
        exec();
    }
    QSemaphore pronto;
    bool ok = false;

private:
    QString nome_;
    std::function<void(QLocalSocket*, const ipc::MensagemCopia&)> f_;
};

}  // namespace

TEST(CanalLocal, QuadroIdaEVoltaEQuadroIncompleto) {
    ipc::MensagemCopia m{0, 4242, QByteArray("\x00\x01pedido", 8)};
    QByteArray q = ipc::empacota(m);
    QByteArray parte = q.left(q.size() - 1);
    ipc::MensagemCopia lida;
    EXPECT_FALSE(ipc::desempacota(parte, lida));
    q += ipc::empacota({7, 1, QByteArray()});
    ASSERT_TRUE(ipc::desempacota(q, lida));
    EXPECT_EQ(lida.dwData, 0u);
    EXPECT_EQ(lida.wParam, 4242u);
    EXPECT_EQ(lida.dados, m.dados);
    ASSERT_TRUE(ipc::desempacota(q, lida));
    EXPECT_EQ(lida.dwData, 7u);
    EXPECT_TRUE(q.isEmpty());
    QByteArray lixo("XXXX\0\0\0\x10", 8);
    EXPECT_THROW(ipc::desempacota(lixo, lida), std::runtime_error);
}

TEST(CanalLocal, SemNinguemEscutandoNaoAchaAJanela) {
    QTemporaryDir dir;
    ipc::ClienteCanal c(dir.filePath(u"ninguem"_s));
    EXPECT_FALSE(c.localizaJanela());
}

TEST(CanalLocal, PedidoERespostaSincronos) {
    QTemporaryDir dir;
    const QString nome = dir.filePath(u"principal"_s);
    LadoPrincipal lado(nome, [](QLocalSocket* s, const ipc::MensagemCopia& m) {
        ipc::ServidorCanal::responde(s, {0, m.wParam, m.dados + "-resposta"});
    });
    lado.start();
    lado.pronto.acquire();
    ASSERT_TRUE(lado.ok);
    ipc::ClienteCanal c(nome);
    ASSERT_TRUE(c.localizaJanela());
    const auto r = c.enviaMensagem({0, 99, QByteArray("pedido")}, 5000);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->dados, QByteArray("pedido-resposta"));
    EXPECT_EQ(r->wParam, 99u);
    lado.quit();
    lado.wait();
}

TEST(CanalLocal, LadoQueFechaOuSeCalaNaoResponde) {
    QTemporaryDir dir;
    const QString nome = dir.filePath(u"antigo"_s);
    LadoPrincipal lado(nome, [](QLocalSocket* s, const ipc::MensagemCopia& m) {
        if (m.dwData == 1)
            s->disconnectFromServer();  // an older main module: ignores it
                                        // dwData 2: stays silent
    });
    lado.start();
    lado.pronto.acquire();
    {
        ipc::ClienteCanal c(nome);
        ASSERT_TRUE(c.localizaJanela());
        EXPECT_FALSE(c.enviaMensagem({1, 1, QByteArray("x")}, 5000).has_value());
    }
    {
        ipc::ClienteCanal c(nome);
        ASSERT_TRUE(c.localizaJanela());
        EXPECT_FALSE(c.enviaMensagem({2, 1, QByteArray("x")}, 300).has_value());
    }
    lado.quit();
    lado.wait();
}

namespace {

// A process listening on `caminho` as user `uid` (the same user when -1),
// with a plain socket: it accepts whatever connects and never answers.
class OutroProcesso {
public:
    OutroProcesso(const QString& caminho, int uid) {
        int canos[2];
        if (::pipe(canos) != 0) return;
        const QByteArray c = QFile::encodeName(caminho);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(canos[0]);
            if (uid >= 0 && (::setgid(uid) != 0 || ::setuid(uid) != 0)) ::_exit(2);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un end{};
            end.sun_family = AF_UNIX;
            std::strncpy(end.sun_path, c.constData(), sizeof end.sun_path - 1);
            if (::bind(fd, reinterpret_cast<sockaddr*>(&end), sizeof end) != 0 || ::listen(fd, 8) != 0) ::_exit(3);
            (void)!::write(canos[1], "p", 1);
            for (;;) {
                const int cliente = ::accept(fd, nullptr, nullptr);
                (void)cliente;
            }
        }
        ::close(canos[1]);
        char b = 0;
        pronto_ = ::read(canos[0], &b, 1) == 1;
        ::close(canos[0]);
    }
    ~OutroProcesso() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool pronto() const { return pronto_; }

private:
    pid_t pid_ = -1;
    bool pronto_ = false;
};

}  // namespace

// Any local process could bind the main module's name first and answer
// "logged in, allowed": the module talks only to a process of its own user.
TEST(CanalLocal, SocketDeOutroUsuarioERecusado) {
    if (::geteuid() != 0) GTEST_SKIP() << "precisa de root para rodar um processo como outro usuário";
    QTemporaryDir d;
    ASSERT_EQ(::chmod(QFile::encodeName(d.path()).constData(), 0777), 0);
    const QString alheio = d.filePath(u"alheio"_s);
    OutroProcesso outro(alheio, 65534);
    ASSERT_TRUE(outro.pronto());
    EXPECT_FALSE(ipc::ClienteCanal(alheio).localizaJanela());
    EXPECT_EQ(ipc::ClienteCanal(alheio).enviaMensagem({0, 1, "pedido"}, 500), std::nullopt);

    // The same plain socket run by this user is found.
    const QString proprio = d.filePath(u"proprio"_s);
    OutroProcesso mesmo(proprio, -1);
    ASSERT_TRUE(mesmo.pronto());
    EXPECT_TRUE(ipc::ClienteCanal(proprio).localizaJanela());
}

// The default name lies in the user's runtime folder (0700), never in the
// shared temporary folder; the socket file is 0700 too.
TEST(CanalLocal, CanalNaPastaPrivadaDoUsuarioComModo0700) {
    qunsetenv("LC101_GORV8_SOCKET");
    const QString padrao = ipc::nomeCanalPrincipal();
    EXPECT_EQ(padrao, ipc::pastaDoUsuario() + u"/TFrmPrincipalGORV8"_s);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(ipc::pastaDoUsuario()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());

    qputenv("LC101_GORV8_SOCKET", "gorv8_teste_nome");
    EXPECT_EQ(ipc::nomeCanalPrincipal(), ipc::pastaDoUsuario() + u"/gorv8_teste_nome"_s);
    qunsetenv("LC101_GORV8_SOCKET");

    QTemporaryDir d;
    const QString caminho = d.filePath(u"gorv8"_s);
    ipc::ServidorCanal servidor;
    ASSERT_TRUE(servidor.escuta(caminho)) << servidor.erro().toStdString();
    ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// The main module's side does the same: a request from another user's
// process (the socket's mode aside) is dropped unanswered.
TEST(CanalLocal, PedidoDeOutroUsuarioNaoERespondido) {
    if (::geteuid() != 0) GTEST_SKIP() << "precisa de root para rodar um processo como outro usuário";
    QTemporaryDir d;
    ASSERT_EQ(::chmod(QFile::encodeName(d.path()).constData(), 0777), 0);
    const QString caminho = d.filePath(u"gorv8"_s);
    ipc::ServidorCanal servidor;
    int recebidos = 0;
    QObject::connect(&servidor, &ipc::ServidorCanal::mensagemRecebida, &servidor,
                     [&](QLocalSocket* s, const ipc::MensagemCopia& m) {
                         ++recebidos;
                         ipc::ServidorCanal::responde(s, m);
                     });
    ASSERT_TRUE(servidor.escuta(caminho));
    ASSERT_EQ(::chmod(QFile::encodeName(caminho).constData(), 0777), 0);
    const QByteArray quadro = ipc::empacota({0, 7, "pedido"});
    const QByteArray c = QFile::encodeName(caminho);

    // The child's exit code: 0 no answer, 1 an answer, 2-4 set-up failures.
    auto pedeComo = [&](int uid) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (uid >= 0 && (::setgid(uid) != 0 || ::setuid(uid) != 0)) ::_exit(2);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un end{};
            end.sun_family = AF_UNIX;
            std::strncpy(end.sun_path, c.constData(), sizeof end.sun_path - 1);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&end), sizeof end) != 0) ::_exit(3);
            if (::write(fd, quadro.constData(), quadro.size()) != quadro.size()) ::_exit(4);
            timeval espera{3, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof espera);
            char b[64];
            ::_exit(::read(fd, b, sizeof b) > 0 ? 1 : 0);
        }
        // The child ends by itself (its read times out after 3 s); a child
        // still running after a generous bound counts as a failure, never as
        // the status 0 of an unanswered request.
        int estado = 0;
        pid_t fim = 0;
        QElapsedTimer relogio;
        relogio.start();
        while ((fim = ::waitpid(pid, &estado, WNOHANG)) == 0 && relogio.elapsed() < 60000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(10);
        }
        if (fim != pid) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &estado, 0);
            return -1;
        }
        return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    };
    EXPECT_EQ(pedeComo(65534), 0);
    EXPECT_EQ(recebidos, 0);
    EXPECT_EQ(pedeComo(-1), 1) << "o próprio usuário é respondido";
    EXPECT_EQ(recebidos, 1);
}
