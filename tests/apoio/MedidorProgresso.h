#pragma once
// A gauge in memory for a build run without a window, following the
// window's gauge rule (anexo::posicaoAvancada): position -1 and maximum 100
// until the build says otherwise.
//
//   anexo::MedidorProgresso barra;
//   TRGF_ANX4::GeraQuadro(cds, entrada, barra.progresso());
//   EXPECT_EQ(barra.valor(), barra.maximo());
#include "core/anexo/Progresso.h"

namespace anexo {

class MedidorProgresso {
public:
    MedidorProgresso() = default;
    MedidorProgresso(const MedidorProgresso&) = delete;
    MedidorProgresso& operator=(const MedidorProgresso&) = delete;

    // Callbacks on this gauge; it must outlive the build.
    Progresso progresso() {
        return {[this](int maximo) {
                    maximo_ = maximo;
                    valor_ = 0;
                },
                [this](int passos) { valor_ = posicaoAvancada(valor_, 0, maximo_, passos); }};
    }
    void defineMaximo(int Maximo) { maximo_ = Maximo; }
    int valor() const { return valor_; }
    int maximo() const { return maximo_; }

private:
    int valor_ = -1;
    int maximo_ = 100;
};

}  // namespace anexo
