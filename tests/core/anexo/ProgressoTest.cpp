// A build's progress reaches a window's gauge, or a gauge in memory, by the
// same rule; nobody watching is allowed.
#include <QProgressBar>
#include <gtest/gtest.h>

#include "core/anexo/Progresso.h"
#include "core/anexo/ProgressoBarra.h"
#include "tests/apoio/MedidorProgresso.h"

namespace {

TEST(QuadroFrame, BarraFicaCheiaAoPassarDoMaximo) {
    QProgressBar barra;
    const anexo::Progresso p = anexo::progressoDaBarra(&barra);
    p.inicia(3);
    EXPECT_EQ(barra.value(), 0);
    for (int i = 0; i < 5; ++i) p.avanca();
    EXPECT_EQ(barra.value(), 3);
    anexo::progressoDaBarra(nullptr).avanca();  // no window, no gauge
    anexo::Progresso().inicia(10);
}

// A gauge whose maximum the caller set (a builder that runs twice on one
// gauge) counts from its minimum, not from the position below it.
TEST(QuadroFrame, BarraNuncaIniciadaContaDoMinimo) {
    QProgressBar barra;
    barra.setMaximum(50);
    anexo::MedidorProgresso medidor;
    medidor.defineMaximo(50);
    for (int i = 0; i < 2; ++i) {
        anexo::progressoDaBarra(&barra).avanca();
        medidor.progresso().avanca();
    }
    EXPECT_EQ(barra.value(), 2);
    EXPECT_EQ(medidor.valor(), 2);
    medidor.progresso().avanca(100);
    EXPECT_EQ(medidor.valor(), 50);
}

}  // namespace
