#include "core/anexo/ImpressaoParalela.h"

#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <bit>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "core/anexo/APagarExecucao.h"
#include "core/anexo/JanelaAnexo.h"
#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/rotinas/OperacaoCancelada.h"
#include "platform/db/TerminoPorSinal.h"
#include "platform/ui/Mensagens.h"

namespace anexo {

namespace {

// Raised by a box that asks a question on a worker thread: the build goes
// back to the window thread. Not an std::exception, so that a window's
// handler of errors does not take it for one of its own.
struct PrecisaDaJanela {};

// One annex of the run.
struct Vaga {
    enum class Fase { Espera, Construindo, Pronta, NaJanela, Falhou };

    JanelaAnexo* janela = nullptr;
    bool paralela = false;               // built by a worker
    std::atomic<bool> cancelada{false};  // its build stops at its next step
    // Written by the worker that builds it, read by the window thread once
    // `fase` says the build ended (both under the run's lock).
    Fase fase = Fase::Espera;
    std::exception_ptr falha;
    std::vector<std::pair<ui::Caixa, QWidget*>> caixas;
    bool pediuJanela = false;
};

bool terminada(Vaga::Fase f) { return f == Vaga::Fase::Pronta || f == Vaga::Fase::NaJanela || f == Vaga::Fase::Falhou; }

// The boxes of a build on a worker thread: kept for the annex's turn when
// they only inform, the build sent back to the window thread when they ask.
class Gravador : public ui::Respondedor {
public:
    Vaga* vaga = nullptr;

    ui::Resposta responde(const ui::Caixa& caixa, QWidget* dono) override {
        const bool soInforma =
            caixa.tipo == ui::TipoCaixa::Mensagem && std::popcount(unsigned(caixa.botoes.toInt())) == 1;
        if (!soInforma || !vaga) {
            if (vaga) vaga->pediuJanela = true;
            throw PrecisaDaJanela();
        }
        vaga->caixas.emplace_back(caixa, dono);
        return {caixa.padrao, QString()};
    }
};

}  // namespace

struct ImpressaoParalela::Estado {
    std::mutex trava;
    std::vector<std::unique_ptr<Vaga>> vagas;
    size_t proxima = 0;  // the next annex a worker takes
    bool parar = false;  // no worker takes another
    QObject contexto;    // on the window thread: the workers' notices arrive here
    QEventLoop* laco = nullptr;
    std::vector<std::thread> threads;

    // Stops every build of an annex from `inicio` on, and the taking of new ones.
    void para(size_t inicio) {
        std::lock_guard l(trava);
        parar = true;
        for (size_t i = inicio; i < vagas.size(); ++i) vagas[i]->cancelada = true;
    }

    void avisaJanela() {
        QMetaObject::invokeMethod(
            &contexto,
            [this] {
                if (laco) laco->quit();
            },
            Qt::QueuedConnection);
    }

    // A worker: a data module of its own and runs of the whole period on
    // both its connections, then the annexes in order until none is left.
    void trabalha(const Tdm& principal, const std::shared_ptr<PartilhaAPagar>& partilha) {
        std::unique_ptr<Tdm> modulo;
        std::unique_ptr<ExecucaoAPagar> execucao, execucaoAnterior;
        std::exception_ptr semModulo;
        try {
            modulo = std::make_unique<Tdm>(principal, Tdm::DeTrabalho{});
            execucao = std::make_unique<ExecucaoAPagar>(modulo->Conexao, ExecucaoAPagar::Periodo, partilha);
            execucaoAnterior = std::make_unique<ExecucaoAPagar>(modulo->ConexaoAnt, ExecucaoAPagar::Periodo, partilha);
        } catch (...) {
            semModulo = std::current_exception();
        }
        Gravador gravador;
        const ui::RespondedorDaThread respondedor(gravador);
        for (;;) {
            Vaga* v = nullptr;
            {
                std::lock_guard l(trava);
                while (proxima < vagas.size() && !vagas[proxima]->paralela) ++proxima;
                if (parar || proxima >= vagas.size()) break;
                v = vagas[proxima++].get();
                v->fase = Vaga::Fase::Construindo;
            }
            gravador.vaga = v;
            std::exception_ptr falha;
            try {
                const CancelamentoDaThread cancelamento(v->cancelada);
                if (semModulo) std::rethrow_exception(semModulo);
                Progresso::verificaCancelamento();
                v->janela->ConstroiQuadros();
            } catch (const PrecisaDaJanela&) {
            } catch (...) {
                falha = std::current_exception();
            }
            gravador.vaga = nullptr;
            {
                std::lock_guard l(trava);
                if (v->pediuJanela) {
                    v->fase = Vaga::Fase::NaJanela;
                } else if (falha) {
                    v->fase = Vaga::Fase::Falhou;
                    v->falha = falha;
                    // The run ends at this annex: the later ones stop.
                    parar = true;
                    bool depois = false;
                    for (const auto& outra : vagas) {
                        if (depois) outra->cancelada = true;
                        if (outra.get() == v) depois = true;
                    }
                } else {
                    v->fase = Vaga::Fase::Pronta;
                }
            }
            avisaJanela();
        }
        execucaoAnterior.reset();
        execucao.reset();
        modulo.reset();
    }
};

ImpressaoParalela::ImpressaoParalela(int trabalhadores) : trabalhadores_(std::max(1, trabalhadores)) {}

ImpressaoParalela::~ImpressaoParalela() = default;

void ImpressaoParalela::cancela() {
    cancelada_ = true;
    if (estado_) estado_->para(0);
}

bool ImpressaoParalela::cancelada() const { return cancelada_; }

int ImpressaoParalela::imprime(const QList<JanelaAnexo*>& janelas, const Progresso& progresso) {
    cancelada_ = false;
    naJanela_ = 0;
    estado_ = std::make_unique<Estado>();
    Estado& e = *estado_;
    progresso.inicia(2 * int(janelas.size()));

    // Every window's first step before any build: a refusal ends the run
    // there, and what the options write for the builders is written.
    // (The refused window told why; the ones before it are printed.)
    int paralelas = 0;
    for (JanelaAnexo* janela : janelas) {
        auto v = std::make_unique<Vaga>();
        v->janela = janela;
        v->paralela = janela->ConstroiEmParalelo();
        if (v->paralela) {
            if (!janela->IniciaImpressao()) break;
            ++paralelas;
        }
        e.vagas.push_back(std::move(v));
    }

    std::vector<QPointer<JanelaAnexo>> semPintura;
    for (const auto& v : e.vagas)
        if (v->paralela) {
            v->janela->setUpdatesEnabled(false);
            semPintura.emplace_back(v->janela);
        }
    // The run's tables are filled once per database: by the first attachment
    // that needs one (a worker's, or the window thread's own run), then
    // copied into the others'.
    Tdm& principal = *dm;
    const std::shared_ptr<PartilhaAPagar> partilha = NovaPartilhaAPagar();
    const PartilhaNaExecucao partilhaAno(principal.Conexao, partilha), partilhaAnterior(principal.ConexaoAnt, partilha);
    const int n = std::min(trabalhadores_, paralelas);
    for (int i = 0; i < n; ++i)
        e.threads.emplace_back([&e, &principal, &partilha] { e.trabalha(principal, partilha); });

    QTimer relogio;
    relogio.setInterval(200);
    QObject::connect(&relogio, &QTimer::timeout, &e.contexto, [&e] {
        if (e.laco) e.laco->quit();
    });
    relogio.start();
    // The program asked to end counts as a cancel.
    const auto interrompida = [this] {
        if (!cancelada_ && (TerminacaoSolicitada() || db::terminoSolicitado())) cancela();
        return cancelada_.load();
    };

    int impressas = 0;
    for (size_t i = 0; i < e.vagas.size(); ++i) {
        if (interrompida()) break;
        Vaga& v = *e.vagas[i];
        JanelaAnexo* janela = v.janela;
        if (!v.paralela) {
            janela->BtnImprimirClick();
            progresso.avanca(2);
            if (!janela->UltimaImpressaoCompleta()) break;
            ++impressas;
            continue;
        }
        for (;;) {
            {
                std::lock_guard l(e.trava);
                if (terminada(v.fase)) break;
            }
            if (interrompida()) break;
            QEventLoop laco;
            e.laco = &laco;
            laco.exec();
            e.laco = nullptr;
        }
        if (interrompida()) break;
        janela->setUpdatesEnabled(true);
        progresso.avanca();
        const bool naJanela = v.fase == Vaga::Fase::NaJanela;
        if (naJanela) ++naJanela_;
        const bool ok = janela->ConcluiImpressao(
            [&v, janela, naJanela] {
                if (naJanela) {
                    janela->ConstroiQuadros();
                    return;
                }
                for (const auto& [caixa, dono] : v.caixas) ui::mostra(caixa, dono);
                if (v.falha) std::rethrow_exception(v.falha);
            },
            [] {});
        progresso.avanca();
        if (!ok) break;
        ++impressas;
    }
    e.para(0);
    for (std::thread& t : e.threads) t.join();
    for (const QPointer<JanelaAnexo>& janela : semPintura)
        if (janela) janela->setUpdatesEnabled(true);
    estado_.reset();
    return impressas;
}

int TrabalhadoresDoPeriodo() { return std::clamp(QThread::idealThreadCount(), 1, 2); }

}  // namespace anexo
