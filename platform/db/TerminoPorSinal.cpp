#include "platform/db/TerminoPorSinal.h"

#include <QSocketNotifier>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <future>
#include <ibase.h>
#include <memory>
#include <thread>
#include <unistd.h>

namespace db {

namespace {

int tubo[2] = {-1, -1};
std::function<void()> acao;
bool encerrou = false;
std::atomic<bool> pedido{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

std::function<void()> fechamento;
std::atomic<bool> ordenada{false};

// Async-signal-safe: the flag, one byte into the pipe, errno kept.
void avisa() {
    const int salvo = errno;
    pedido.store(true);
    const char c = 1;
    if (tubo[1] >= 0) {
        [[maybe_unused]] const ssize_t n = ::write(tubo[1], &c, 1);
    }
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

// How long the engine's own shutdown may take at such an exit.
constexpr auto kEsperaDesligamento = std::chrono::seconds(10);

void aoSair() {
    if (ordenada.load() || !fechamento) return;
    ordenada.store(true);
    try {
        fechamento();
    } catch (...) {
        // Ending anyway: what could not be closed goes with the process.
    }
    // With no attachment left, the engine is shut down once, on a thread of
    // its own, so that what it shares with other processes (the lock
    // table) is left in order; should that hang or spin, the process ends
    // anyway when the wait is over.
    auto desligou = std::make_shared<std::promise<void>>();
    std::future<void> fim = desligou->get_future();
    std::thread([desligou] {
        fb_shutdown(5000, fb_shutrsn_exit_called);
        desligou->set_value();
    }).detach();
    fim.wait_for(kEsperaDesligamento);
    std::fflush(nullptr);
    std::_Exit(pedido.load() ? 0 : 1);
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

bool terminoSolicitado() { return pedido.load(); }

void aoSairSemPedido(std::function<void()> fecha) {
    fechamento = std::move(fecha);
    static const bool registrado = std::atexit(aoSair) == 0;
    (void)registrado;
}

void saidaOrdenada() { ordenada.store(true); }

}  // namespace db
