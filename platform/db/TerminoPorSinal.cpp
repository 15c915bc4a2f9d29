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
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/text/OperacaoCancelada.h"

namespace db {

namespace {

int tubo[2] = {-1, -1};
std::function<void()> acao;
bool encerrou = false;
std::atomic<bool> pedido{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

std::function<void()> fechamento;
std::atomic<bool> ordenada{false};

// The engine calls that may be cancelled, and the builds that ask for it.
std::mutex chamadasMutex;
std::vector<interno::ChamadaInterrompivel*> chamadas;
std::atomic<int> interrupcoes{0};
// Wakes the thread that cancels them (a signal handler may not call the
// engine, and the engine takes the cancel only from another thread).
int tuboCancela[2] = {-1, -1};

// Async-signal-safe: the flag, one byte into each pipe, errno kept.
void avisa() {
    const int salvo = errno;
    pedido.store(true);
    const char c = 1;
    for (const int fd : {tubo[1], tuboCancela[1]}) {
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t n = ::write(fd, &c, 1);
        }
    }
    errno = salvo;
}

// On the cancelling thread: every call in flight inside a build that asked
// for it is cancelled by the engine.
void cancelaChamadas() {
    const std::lock_guard<std::mutex> l(chamadasMutex);
    if (interrupcoes.load() == 0) return;
    for (interno::ChamadaInterrompivel* c : chamadas) {
        if (c->cancelada.exchange(true)) continue;
        ISC_STATUS_ARRAY status;
        isc_db_handle banco = c->banco();
        fb_cancel_operation(status, &banco, fb_cancel_raise);
    }
}

void iniciaCancelamento() {
    if (::pipe2(tuboCancela, O_CLOEXEC) != 0) return;
    // The handler never waits on a full pipe: a byte already there is enough.
    ::fcntl(tuboCancela[1], F_SETFL, ::fcntl(tuboCancela[1], F_GETFL) | O_NONBLOCK);
    std::thread([] {
        char c;
        for (;;) {
            const ssize_t n = ::read(tuboCancela[0], &c, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            cancelaChamadas();
        }
    }).detach();
}

// Withdraws a cancel the engine may still hold for the attachment: disabling
// the cancel clears a pending one.
void retiraCancelamento(unsigned int banco) {
    ISC_STATUS_ARRAY status;
    isc_db_handle h = banco;
    fb_cancel_operation(status, &h, fb_cancel_disable);
    fb_cancel_operation(status, &h, fb_cancel_enable);
}

void aoSinal(int) { avisa(); }

// The client's shutdown on a signal is refused: the program ends itself,
// its transactions rolled back and its connections closed in order.
int aoDesligarMotor(const int motivo, const int, void*) {
    if (motivo != fb_shutrsn_signal) return 0;
    avisa();
    return 1;
}

// How long the engine's own shutdown may take at the end.
constexpr auto kEsperaDesligamento = std::chrono::seconds(10);

// With no attachment left, the engine is shut down once, on a thread of its
// own, so that what it shares with other processes (the lock table) is left
// in order. True when it ended within the bound; should it hang or spin,
// the caller ends the process when the wait is over.
bool desligaMotor() {
    auto desligou = std::make_shared<std::promise<void>>();
    std::future<void> fim = desligou->get_future();
    std::thread([desligou] {
        fb_shutdown(5000, fb_shutrsn_exit_called);
        desligou->set_value();
    }).detach();
    return fim.wait_for(kEsperaDesligamento) == std::future_status::ready;
}

[[noreturn]] void terminaJa(int codigo) {
    std::fflush(nullptr);
    std::_Exit(codigo);
}

void aoSair() {
    if (ordenada.exchange(true) || !fechamento) return;
    try {
        fechamento();
    } catch (...) {
        // Ending anyway: what could not be closed goes with the process.
    }
    desligaMotor();
    terminaJa(pedido.load() ? 0 : 1);
}

// Registered again once the client has started: exit handlers run in the
// reverse order of their registration, and the client and its engine
// register theirs at the first attachment.
std::once_flag registroDepoisDoMotor;

}  // namespace

void aoSinalDeTermino(QObject* contexto, std::function<void()> encerra) {
    acao = std::move(encerra);
    if (tubo[0] >= 0) return;
    if (::pipe2(tubo, O_CLOEXEC | O_NONBLOCK) != 0) return;
    iniciaCancelamento();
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

void saidaOrdenada(int codigo) {
    ordenada.store(true);
    if (!desligaMotor()) terminaJa(codigo);
    // An end that was asked for ends here, with status 0: what is left (the
    // application object) may still meet a display that is gone, and Qt
    // then calls exit(1).
    if (pedido.load()) terminaJa(0);
}

InterrupcaoNoTermino::InterrupcaoNoTermino() { interrupcoes.fetch_add(1); }

InterrupcaoNoTermino::~InterrupcaoNoTermino() { interrupcoes.fetch_sub(1); }

namespace interno {

void conexaoTentada() {
    if (!fechamento) return;
    std::call_once(registroDepoisDoMotor, [] { std::atexit(aoSair); });
}

ChamadaInterrompivel::ChamadaInterrompivel(const unsigned int* banco) : banco_(*banco) {
    {
        const std::lock_guard<std::mutex> l(chamadasMutex);
        chamadas.push_back(this);
    }
    // Registered first, then the request read: a request that the
    // cancelling thread handled before the registration is seen here.
    if (pedido.load() && interrupcoes.load() > 0) {
        encerra();
        throw OperacaoCancelada();
    }
}

ChamadaInterrompivel::~ChamadaInterrompivel() { encerra(); }

void ChamadaInterrompivel::encerra() {
    bool retira = false;
    {
        const std::lock_guard<std::mutex> l(chamadasMutex);
        std::erase(chamadas, this);
        retira = cancelada.exchange(false);
    }
    if (retira) retiraCancelamento(banco_);
}

}  // namespace interno

}  // namespace db
