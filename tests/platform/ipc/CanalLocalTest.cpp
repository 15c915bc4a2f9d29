#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QSemaphore>
#include <QThread>
#include <functional>

#include "platform/ipc/CanalLocal.h"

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
    ipc::ClienteCanal c(dir.filePath(QStringLiteral("ninguem")));
    EXPECT_FALSE(c.localizaJanela());
}

TEST(CanalLocal, PedidoERespostaSincronos) {
    QTemporaryDir dir;
    const QString nome = dir.filePath(QStringLiteral("principal"));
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
    const QString nome = dir.filePath(QStringLiteral("antigo"));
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
