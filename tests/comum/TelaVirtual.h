#pragma once
// A private virtual X screen (Xvfb) for the tests that need a real screen:
// started on a display number it picks itself, ended with the object. And
// the top-level windows of a screen by their title, read over an X
// connection of the test's own (libxcb). The caller skips when Xvfb is not
// installed (scripts/setup installs the package xvfb).
#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include <xcb/xcb.h>

namespace teste {

class TelaVirtual {
public:
    TelaVirtual() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) return;
        servidor_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp")});
        if (!servidor_.waitForStarted(60000)) return;
        QByteArray numero;
        const QDeadlineTimer limite(120000);
        while (!numero.contains('\n') && !limite.hasExpired() && servidor_.state() == QProcess::Running) {
            servidor_.waitForReadyRead(1000);
            numero += servidor_.readAllStandardOutput();
        }
        if (numero.contains('\n')) tela_ = ':' + numero.trimmed();
    }
    ~TelaVirtual() {
        if (servidor_.state() == QProcess::NotRunning) return;
        servidor_.terminate();
        if (!servidor_.waitForFinished(60000)) servidor_.kill();
        servidor_.waitForFinished(60000);
    }
    TelaVirtual(const TelaVirtual&) = delete;
    TelaVirtual& operator=(const TelaVirtual&) = delete;

    static bool instalado() { return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty(); }
    // The display (":57"); empty when the server did not start.
    const QByteArray& tela() const { return tela_; }
    QString erros() { return QString::fromLocal8Bit(servidor_.readAllStandardError()); }

private:
    QProcess servidor_;
    QByteArray tela_;
};

// Whether a child of the root window of `c`'s screen is viewable and its
// title (WM_NAME) passes `aceita`.
inline bool janelaVisivelCom(xcb_connection_t* c, const std::function<bool(const QByteArray&)>& aceita) {
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&free)> arvore(
        xcb_query_tree_reply(c, xcb_query_tree(c, raiz), nullptr), &free);
    if (!arvore) return false;
    const xcb_window_t* filhas = xcb_query_tree_children(arvore.get());
    for (int i = 0; i < xcb_query_tree_children_length(arvore.get()); ++i) {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> atributos(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, filhas[i]), nullptr), &free);
        if (!atributos || atributos->map_state != XCB_MAP_STATE_VIEWABLE) continue;
        std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> nome(
            xcb_get_property_reply(
                c, xcb_get_property(c, 0, filhas[i], XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr),
            &free);
        if (!nome) continue;
        const int tamanho = xcb_get_property_value_length(nome.get());
        if (aceita(QByteArray(static_cast<const char*>(xcb_get_property_value(nome.get())), tamanho))) return true;
    }
    return false;
}

// The same for the title `titulo` exactly.
inline bool janelaVisivelComTitulo(xcb_connection_t* c, const QByteArray& titulo) {
    return janelaVisivelCom(c, [&](const QByteArray& t) { return t == titulo; });
}

}  // namespace teste
