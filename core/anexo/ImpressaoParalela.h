#pragma once
// A whole period's annexes printed in order, with their tables built at once.
//
// Each annex's print is three steps (JanelaAnexo: IniciaImpressao,
// ConstroiQuadros, ConcluiImpressao). The run takes the first step of every
// window on the window thread before anything is built, so that what a
// window's options write for its builder (annex XVI's deduction mode in
// PARAMORC) is settled first. The builds then run on worker threads, each
// with a data module of its own (`dm` on that thread: its own attachments
// to both years' databases, inside runs of the whole period), taking the
// annexes in order; the window thread prints them in order as each build
// ends. The files are those of the prints one after the other.
//
// While an annex is built its window paints nothing (updates off) and its
// message boxes are kept: one that only informs is answered with its one
// button and shown in the annex's turn, before its print; one that asks a
// question sends the build back to the window thread, where it runs again
// in its turn. A window that reads what other annexes of the run wrote, or
// prints in an order of its own (ConstroiEmParalelo false), is printed
// whole in its turn.
//
// A build that fails ends the run in its turn, with its message, as the
// prints one after the other would: the annexes before it are printed, no
// later one is, and the builds after it stop at their next progress step.
// Whatever a build writes goes through the atomic writer, so no file is
// left half written. `cancela`, and the program asked to end, stop every
// build at its next progress step and the run before its next print.
#include <QList>

#include <atomic>
#include <memory>

#include "core/anexo/Progresso.h"

class JanelaAnexo;

namespace anexo {

class ImpressaoParalela {
public:
    // `trabalhadores` threads at most, at least one.
    explicit ImpressaoParalela(int trabalhadores);
    ~ImpressaoParalela();
    ImpressaoParalela(const ImpressaoParalela&) = delete;
    ImpressaoParalela& operator=(const ImpressaoParalela&) = delete;

    // Prints `janelas` (made and preset by the caller, on the window thread,
    // and alive until this returns) in their order; the window thread's
    // `dm` must be attached. `progresso` counts two steps per annex (its
    // tables built, its print done) and is called on the window thread.
    // Returns how many printed to their end, in order: fewer than all when
    // one failed, was refused, or the run was cancelled.
    int imprime(const QList<JanelaAnexo*>& janelas, const Progresso& progresso = {});

    // From the window thread (a button, the program asked to end): the
    // builds stop at their next step, and no further annex is printed.
    void cancela();
    bool cancelada() const;

    // How many annexes' tables were built on the window thread after a
    // worker gave them back (a question asked), in the last run. For tests
    // and benchmarks.
    int construidasNaJanela() const { return naJanela_; }

private:
    struct Estado;
    std::unique_ptr<Estado> estado_;
    int trabalhadores_;
    std::atomic<bool> cancelada_{false};
    int naJanela_ = 0;
};

// The workers a whole period takes by default: two (one on a machine of
// one core). Measured on bimester 6 (the period benchmarks' ways 3 to 5,
// on 8 shared cores): two kept the CPU near the run one after the other's
// and the wall time within a tenth of four's; four and eight cost a third
// to three quarters more CPU (each attachment reads the same pages into a
// cache of its own) for little or no wall time.
int TrabalhadoresDoPeriodo();

}  // namespace anexo
