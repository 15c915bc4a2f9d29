// The wait windows on a real X screen whose window manager is slow to map a
// new window, as on a loaded desktop: once the window is back to its
// caller, whose work then runs no event loop, the screen itself shows it
// painted, its text drawn. The test starts a private Xvfb, plays a window
// manager that maps each window a few seconds after it is asked to (longer
// than the old two-second wait), runs the window in a child process on that
// screen (this program again, in child mode) and reads the screen's pixels
// while the child "works".
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include <xcb/xcb.h>

#include "core/comum/AguardeVista.h"
#include "core/comum/Utilitarios.h"
#include "tests/comum/TelaVirtual.h"

using namespace Qt::StringLiterals;

namespace {

constexpr const char* kModoFilho = "LC101_AGUARDE_FILHO";
constexpr const char* kReferencia = "LC101_AGUARDE_REFERENCIA";

// How long the window manager holds a window before it maps it: longer than
// the two seconds the wait used to give the desktop.
constexpr auto kAtrasoGerenciador = std::chrono::milliseconds(3500);

// A window manager that maps every window `kAtrasoGerenciador` after its
// map request and grants every configure request. Runs in a thread of its
// own on its own connection.
class GerenciadorLento {
public:
    explicit GerenciadorLento(const QByteArray& tela) {
        c_ = xcb_connect(tela.constData(), nullptr);
        if (xcb_connection_has_error(c_)) return;
        raiz_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const uint32_t mascara = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        if (xcb_generic_error_t* e = xcb_request_check(
                c_, xcb_change_window_attributes_checked(c_, raiz_, XCB_CW_EVENT_MASK, &mascara))) {
            free(e);
            return;
        }
        pronto_ = true;
        thread_ = std::thread([this] { roda(); });
    }
    ~GerenciadorLento() {
        parar_ = true;
        if (thread_.joinable()) thread_.join();
        if (c_) xcb_disconnect(c_);
    }
    bool pronto() const { return pronto_; }
    xcb_connection_t* conexao() const { return c_; }
    xcb_window_t raiz() const { return raiz_; }

private:
    void roda() {
        using relogio = std::chrono::steady_clock;
        std::vector<std::pair<xcb_window_t, relogio::time_point>> pendentes;
        while (!parar_) {
            while (xcb_generic_event_t* ev = xcb_poll_for_event(c_)) {
                const int tipo = ev->response_type & ~0x80;
                if (tipo == XCB_MAP_REQUEST) {
                    pendentes.push_back(
                        {reinterpret_cast<xcb_map_request_event_t*>(ev)->window, relogio::now() + kAtrasoGerenciador});
                } else if (tipo == XCB_CONFIGURE_REQUEST) {
                    const auto* r = reinterpret_cast<xcb_configure_request_event_t*>(ev);
                    uint32_t valores[4];
                    uint16_t mascara = 0;
                    int n = 0;
                    if (r->value_mask & XCB_CONFIG_WINDOW_X) mascara |= XCB_CONFIG_WINDOW_X, valores[n++] = r->x;
                    if (r->value_mask & XCB_CONFIG_WINDOW_Y) mascara |= XCB_CONFIG_WINDOW_Y, valores[n++] = r->y;
                    if (r->value_mask & XCB_CONFIG_WINDOW_WIDTH)
                        mascara |= XCB_CONFIG_WINDOW_WIDTH, valores[n++] = r->width;
                    if (r->value_mask & XCB_CONFIG_WINDOW_HEIGHT)
                        mascara |= XCB_CONFIG_WINDOW_HEIGHT, valores[n++] = r->height;
                    xcb_configure_window(c_, r->window, mascara, valores);
                    xcb_flush(c_);
                }
                free(ev);
            }
            for (auto it = pendentes.begin(); it != pendentes.end();) {
                if (relogio::now() >= it->second) {
                    xcb_map_window(c_, it->first);
                    xcb_flush(c_);
                    it = pendentes.erase(it);
                } else {
                    ++it;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t raiz_ = 0;
    bool pronto_ = false;
    std::atomic<bool> parar_{false};
    std::thread thread_;
};

// The screen's pixels in `area`, read from the X server.
QImage lePixels(xcb_connection_t* c, xcb_window_t raiz, const QRect& area) {
    xcb_get_image_cookie_t pedido =
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, raiz, static_cast<int16_t>(area.x()),
                      static_cast<int16_t>(area.y()), static_cast<uint16_t>(area.width()),
                      static_cast<uint16_t>(area.height()), ~0u);
    std::unique_ptr<xcb_get_image_reply_t, decltype(&free)> resposta(xcb_get_image_reply(c, pedido, nullptr), &free);
    if (!resposta || resposta->depth != 24) return {};
    const int bytes = xcb_get_image_data_length(resposta.get());
    if (bytes < area.width() * area.height() * 4) return {};
    // 24 bits in 32-bit pixels, the server's order on this machine: as RGB32.
    return QImage(xcb_get_image_data(resposta.get()), area.width(), area.height(), area.width() * 4,
                  QImage::Format_RGB32)
        .copy();
}

// Child mode: shows the wait window of `caso` on the screen of $DISPLAY,
// saves how the window paints itself, says where it is, then "works": runs
// no event loop until the parent writes a line.
void filho(const QString& caso) {
    std::unique_ptr<QDialog> aguarde;
    std::unique_ptr<AguardeVista> vista;
    QWidget* janela = nullptr;
    if (caso == u"MostraAguarde"_s) {
        aguarde = MostraAguarde();
        janela = aguarde.get();
    } else {
        vista = std::make_unique<AguardeVista>();
        janela = frmAguardeVista;
    }
    janela->grab().toImage().save(qEnvironmentVariable(kReferencia), "PNG");
    const QRect g = janela->geometry();
    std::printf("calculando %d %d %d %d\n", g.x(), g.y(), g.width(), g.height());
    std::fflush(stdout);
    std::string linha;
    std::getline(std::cin, linha);
}

// The share of the window's pixels that the screen shows as the window
// paints itself (each channel within 24); how many of the text's dark pixels
// are dark on the screen too, and how many of the light background's are
// light there (a black window has the first, not the second).
struct Comparacao {
    double iguais = 0;
    int textoReferencia = 0;
    int textoNaTela = 0;
    int fundoReferencia = 0;
    int fundoNaTela = 0;
};
Comparacao compara(const QImage& tela, const QImage& referencia) {
    Comparacao r;
    const QImage a = tela.convertToFormat(QImage::Format_RGB32);
    const QImage b = referencia.convertToFormat(QImage::Format_RGB32);
    int iguais = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const QColor pa(a.pixel(x, y)), pb(b.pixel(x, y));
            if (std::abs(pa.red() - pb.red()) <= 24 && std::abs(pa.green() - pb.green()) <= 24 &&
                std::abs(pa.blue() - pb.blue()) <= 24)
                ++iguais;
            if (pb.lightness() < 90) {
                ++r.textoReferencia;
                if (pa.lightness() < 90) ++r.textoNaTela;
            } else if (pb.lightness() > 180) {
                ++r.fundoReferencia;
                if (pa.lightness() > 180) ++r.fundoNaTela;
            }
        }
    r.iguais = double(iguais) / (b.width() * b.height());
    return r;
}

}  // namespace

TEST(AguardeNaTela, TextoDesenhadoNaTelaMesmoComODesktopLentoParaMostrar) {
    if (qEnvironmentVariableIsSet(kModoFilho)) {
        filho(qEnvironmentVariable(kModoFilho));
        return;
    }
    if (!teste::TelaVirtual::instalado())
        GTEST_SKIP() << "Xvfb is not installed; scripts/setup installs the package xvfb";
    teste::TelaVirtual virtual_;
    const QByteArray tela = virtual_.tela();
    ASSERT_FALSE(tela.isEmpty()) << "Xvfb gave no display number: " << virtual_.erros().toStdString();

    GerenciadorLento gerenciador(tela);
    ASSERT_TRUE(gerenciador.pronto()) << "no window manager on " << tela.constData();

    // The ordinance-109 tables' window ("Calculando...") and the annexes' one.
    for (const QString& caso : {u"MostraAguarde"_s, u"AguardeVista"_s}) {
        SCOPED_TRACE(caso.toStdString());
        QTemporaryDir pasta;
        const QString referencia = pasta.filePath(u"referencia.png"_s);
        QProcess filho;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        ambiente.insert(u"DISPLAY"_s, QString::fromLatin1(tela));
        ambiente.insert(QString::fromLatin1(kModoFilho), caso);
        ambiente.insert(QString::fromLatin1(kReferencia), referencia);
        filho.setProcessEnvironment(ambiente);
        filho.start(QCoreApplication::applicationFilePath(),
                    {u"--gtest_filter=AguardeNaTela.TextoDesenhadoNaTelaMesmoComODesktopLentoParaMostrar"_s});
        ASSERT_TRUE(filho.waitForStarted(60000));
        QByteArray saida;
        const QDeadlineTimer limite(120000);
        while (!saida.contains("calculando ") || !saida.endsWith('\n')) {
            if (limite.hasExpired() || filho.state() != QProcess::Running) break;
            filho.waitForReadyRead(1000);
            saida += filho.readAllStandardOutput();
        }
        const QByteArray linha = saida.mid(saida.indexOf("calculando ")).trimmed();
        const QList<QByteArray> partes = linha.split(' ');
        ASSERT_EQ(partes.size(), 5) << saida.constData() << filho.readAllStandardError().constData();
        const QRect area(partes[1].toInt(), partes[2].toInt(), partes[3].toInt(), partes[4].toInt());

        // The child is "working" now: what the screen shows is all the user
        // will see until the work ends. The server may still be drawing
        // what the child sent it: look again for a while (the child runs no
        // event loop, so a window it did not paint stays unpainted).
        const QImage pintada(referencia);
        ASSERT_EQ(pintada.size(), area.size());
        QImage naTela;
        Comparacao c;
        const QDeadlineTimer limiteTela(15000);
        do {
            naTela = lePixels(gerenciador.conexao(), gerenciador.raiz(), area);
            if (!naTela.isNull()) c = compara(naTela, pintada);
            if (c.iguais > 0.97) break;
            QThread::msleep(100);
        } while (!limiteTela.hasExpired());
        filho.write("\n");
        filho.closeWriteChannel();
        EXPECT_TRUE(filho.waitForFinished(120000));

        ASSERT_FALSE(naTela.isNull()) << "could not read the screen at " << area.x() << "," << area.y();
        EXPECT_GT(c.iguais, 0.97) << "the screen does not show the window as it paints itself";
        EXPECT_GT(c.textoReferencia, 100);
        EXPECT_GT(c.textoNaTela, c.textoReferencia * 9 / 10) << "its text is not on the screen";
        EXPECT_GT(c.fundoNaTela, c.fundoReferencia * 9 / 10) << "its light background is not on the screen";
    }
}
