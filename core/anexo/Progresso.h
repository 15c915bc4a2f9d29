#pragma once
// How a table builder tells how far it got, without knowing who watches: a
// window's gauge, a test, or nobody. It needs no widgets.
#include <functional>

namespace anexo {

// Raises OperacaoCancelada when the program was asked to end (a SIGTERM or
// SIGINT, a desktop logout): a print or an export stops at its next step,
// as a cancelled operation does, instead of running for minutes to its end
// while the desktop waits. Nothing is written by halves: every file is
// written whole or not at all.
void paraSeTerminoSolicitado();

// The two signals of a build: `inicia` gives the number of steps expected
// (the position goes back to 0), `avanca` reports steps done. Either may be
// empty; a default-made value watches nothing. Each is a step at which the
// build stops when the program is ending (paraSeTerminoSolicitado).
struct Progresso {
    std::function<void(int Maximo)> aoIniciar;
    std::function<void(int Passos)> aoAvancar;

    void inicia(int Maximo) const {
        paraSeTerminoSolicitado();
        if (aoIniciar) aoIniciar(Maximo);
    }
    void avanca(int Passos = 1) const {
        paraSeTerminoSolicitado();
        if (aoAvancar) aoAvancar(Passos);
    }
};

// The gauge rule: the position after `Passos` more steps, kept within
// Minimo and Maximo, so the gauge stays full once the maximum is reached. A
// gauge never set yet stands below its minimum and counts from there.
int posicaoAvancada(int Atual, int Minimo, int Maximo, int Passos);

}  // namespace anexo
