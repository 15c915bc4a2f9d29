#pragma once
// SIGTERM (a desktop logout or shutdown, kill) and SIGINT (Ctrl+C) end the
// program the way its own exit does, on the main thread, between events.
//
// Once a database is attached the Firebird client catches both signals
// itself: left alone it shuts its engine down under the program's feet and
// the process keeps running. Its shutdown callback (fb_shutdown_callback)
// refuses that shutdown and hands the request on; before the first
// attachment the program's own handlers do the same. Either way the signal
// only sets a flag and writes a byte to a pipe that the main thread watches.

#include <QObject>

#include <atomic>

#include <functional>

namespace db {

// Calls `encerra` once, on the thread of `contexto` (the main thread), at the
// first SIGTERM or SIGINT. Installed once per process, before the first
// connection; later calls only replace `encerra`.
void aoSinalDeTermino(QObject* contexto, std::function<void()> encerra);

// A SIGTERM or SIGINT arrived: the program is to end. Safe on any thread and
// at any time, also in the middle of a computation that runs no events
// (a print's steps read it to stop at the next one).
bool terminoSolicitado();

// An exit() the program did not make itself. Qt's windowing layer calls
// exit(1) when the connection to the display breaks (the X server ended);
// the Firebird client's exit handlers then shut its engine down while the
// client's own shutdown thread may be at work, and that race can spin at
// 100 % of a core for good, holding the engine's machine-wide lock that
// every other program using the embedded engine waits for.
//
// From the call on, such an exit runs `fecha` (the program's connections
// closed in order, their transactions rolled back), shuts the engine down
// with no attachment left (given at most a few seconds) and ends the
// process without the client's exit path: status 0 when an end was asked
// for (terminoSolicitado), 1 otherwise. The call comes before the first
// connection, so that it holds from the first box of the start-up on; exit
// handlers run in the reverse order of their registration, so it is
// registered again once the client and its engine have registered theirs
// (the first attachment tried). Later calls only replace `fecha`.
void aoSairSemPedido(std::function<void()> fecha);

// The program's own exit, once it has closed its connections: the engine
// is shut down within the same bound, so that the client's exit handlers
// find nothing left to do (they took up to half a minute after a start-up
// box); should it not end in time, the process ends at once with `codigo`.
// An end that was asked for (terminoSolicitado) then ends the process at
// once with status 0; otherwise the caller exits as usual.
void saidaOrdenada(int codigo);

// While one lives (the build of a print), a request to end stops the
// database work as well: a statement can run for half a minute on a large
// ledger, and the build's next step would come only after it. The
// statement in flight on any connection is then cancelled through the
// engine, and one that would start afterwards is refused; either raises
// OperacaoCancelada (platform/text/OperacaoCancelada.h), as the build's next
// step would. Outside one, statements run to their end: those of the
// program's own end (a setting given back, the rollbacks) must not be cut
// short. They nest; any thread may make one.
class InterrupcaoNoTermino {
public:
    InterrupcaoNoTermino();
    ~InterrupcaoNoTermino();
    InterrupcaoNoTermino(const InterrupcaoNoTermino&) = delete;
    InterrupcaoNoTermino& operator=(const InterrupcaoNoTermino&) = delete;
};

namespace interno {

// Conexao::abre, once an attachment was tried (made or refused).
void conexaoTentada();

// Around one engine call on the attachment `banco` that may run long (a
// statement's prepare, execution or fetch). Inside an InterrupcaoNoTermino,
// raises OperacaoCancelada at once when the program is to end; the call is
// otherwise cancelled by the engine (isc_cancelled, which the layer turns
// into OperacaoCancelada) when the request comes while it runs. The
// engine takes the cancel only from another thread than the call's: a
// thread of this file's sends it. A cancel that came too late for the call
// is withdrawn when it ends, so that it does not cut the next one short.
class ChamadaInterrompivel {
public:
    explicit ChamadaInterrompivel(const unsigned int* banco);
    ~ChamadaInterrompivel();
    ChamadaInterrompivel(const ChamadaInterrompivel&) = delete;
    ChamadaInterrompivel& operator=(const ChamadaInterrompivel&) = delete;

    unsigned int banco() const { return banco_; }
    // Set by the cancelling thread while the call runs on its own: shared
    // between the two threads, so never a const object.
    std::atomic<bool> cancelada{false};

private:
    void encerra();
    unsigned int banco_;
};

}  // namespace interno

}  // namespace db
