#include "platform/db/TerminoPorSinal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <ibase.h>
#include <unistd.h>

namespace db {

namespace {

int tubo[2] = {-1, -1};
std::function<void()> acao;
bool encerrou = false;

// Async-signal-safe: one byte into the pipe, errno kept.
void avisa() {
    const int salvo = errno;
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(tubo[1], &c, 1);
    errno = salvo;
}

void aoSinal(int) { avisa(); }

// The client's shutdown on a signal is refused: the program ends itself,
// its transactions rolled back and its connections closed in order.
int aoDesligarMotor(const int motivo, const int, void*) {
    if (motivo != fb_shutrsn_signal) return 0;
    avisa();
    return 1;
}

}  // namespace

void aoSinalDeTermino(QObject* contexto, std::function<void()> encerra) {
    acao = std::move(encerra);
    if (tubo[0] >= 0) return;
    if (::pipe2(tubo, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* vigia = new QSocketNotifier(tubo[0], QSocketNotifier::Read, contexto);
    QObject::connect(vigia, &QSocketNotifier::activated, vigia, [] {
        char lixo[64];
        while (::read(tubo[0], lixo, sizeof lixo) > 0) {
        }
        if (encerrou || !acao) return;
        encerrou = true;
        acao();
    });
    struct sigaction sa {};
    sa.sa_handler = aoSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
    ISC_STATUS_ARRAY status{};
    fb_shutdown_callback(status, aoDesligarMotor, fb_shut_confirmation, nullptr);
}

}  // namespace db
