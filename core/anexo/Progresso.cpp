#include "core/anexo/Progresso.h"

#include <QtGlobal>
#include <algorithm>

#include "core/rotinas/OperacaoCancelada.h"
#include "platform/db/TerminoPorSinal.h"

namespace anexo {

void paraSeTerminoSolicitado() {
    if (db::terminoSolicitado()) throw OperacaoCancelada();
}

namespace {
thread_local const std::atomic<bool>* cancelamento = nullptr;
}

void Progresso::verificaCancelamento() {
    paraSeTerminoSolicitado();
    if (cancelamento && cancelamento->load(std::memory_order_relaxed)) throw OperacaoCancelada();
}

CancelamentoDaThread::CancelamentoDaThread(const std::atomic<bool>& cancelado) : anterior_(cancelamento) {
    cancelamento = &cancelado;
}

CancelamentoDaThread::~CancelamentoDaThread() { cancelamento = anterior_; }

int posicaoAvancada(int Atual, int Minimo, int Maximo, int Passos) {
    const qint64 novo = qint64(std::max(Atual, Minimo)) + Passos;
    return static_cast<int>(std::clamp<qint64>(novo, Minimo, std::max(Minimo, Maximo)));
}

Progresso MedidorProgresso::progresso() {
    return {[this](int maximo) {
                maximo_ = maximo;
                valor_ = 0;
            },
            [this](int passos) { valor_ = posicaoAvancada(valor_, 0, maximo_, passos); }};
}

}  // namespace anexo
