#pragma once
// What the whole-period benchmarks share: every annex of a period printed as
// its window prints it (the period preset as the TCE-MS screen presets it,
// the print button, the preview answered at once, the PDF written), in one
// process, in three ways:
//   - "procedimento": every statement on the payables reads the procedure
//     (the reuse turned off);
//   - "por impressão": as the program prints an annex window, each print one
//     run, its payables computed once;
//   - "período numa execução": the whole period in one run, as the annexes
//     printed from an export screen;
//   - "em paralelo, K": the whole period in one run with its tables built
//     by K workers at once and printed in order (anexo::ImpressaoParalela),
//     K = 2, 4 and 8 (ways 3, 4 and 5): only each round's total, wall and
//     CPU, beside the period one after the other.
// For each it prints each annex's time and share, the total (and each
// round's, min / median / max), the time spent filling the run's tables, and
// the machine's load; then two floors, each way's CPU as a multiple of each:
// one plain scan of every movement table of both years' databases (a
// COUNT(*), which reads every row but no amount), and every movement table
// summed by month (plain grouped sums of its amounts: the least work that
// reads what the annexes add up).
#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "bench/comum/ParesAlternados.h"
#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/dados/UDmMs.h"
#include "core/anexo/APagarExecucao.h"
#include "core/anexo/ImpressaoParalela.h"
#include "core/anexo/JanelaAnexo.h"
#include "platform/db/Auxiliares.h"
#include "platform/report/ReportPreview.h"
#include "platform/text/Erro.h"
#include "platform/ui/Mensagens.h"

namespace bancada {

struct AnexoDoPeriodo {
    const char* nome;
    // Creates, shows and presets the window, ready to print.
    std::function<std::unique_ptr<JanelaAnexo>()> cria;
    // Creates, presets and prints the window; gives the finished window.
    std::function<std::unique_ptr<JanelaAnexo>()> imprime;
};

// A window of class J shown, preset as the TCE-MS screen does (`item`, and
// `tipo` for the RGF).
template <class J>
AnexoDoPeriodo anexoDoPeriodo(const char* nome, int item, int tipo = 0, bool comPeriodo = true) {
    auto cria = [item, tipo, comPeriodo] {
        auto w = std::make_unique<J>();
        w->show();
        if (comPeriodo) w->PreparaExportacaoMS(item, tipo);
        return std::unique_ptr<JanelaAnexo>(std::move(w));
    };
    return {nome, cria, [cria] {
                auto w = cria();
                w->BtnImprimirClick();
                return w;
            }};
}

// The ways of the benchmark: 0 to 2 one annex after the other, 3 to 5 in
// parallel with these workers.
inline constexpr int kModos = 6;
inline int trabalhadoresDoModo(int modo) { return modo < 3 ? 0 : 1 << (modo - 2); }

// The movement tables a period reads, each read once in both years'
// databases for the floors: its date and its amounts.
struct TabelaMovimento {
    const char* nome;
    const char* data;
    const char* somas;
};
inline const TabelaMovimento kTabelasMovimento[] = {
    {"RECEIT", "DTLAN", "SUM(VAREC)"},
    {"RECALP", "DTLAN", "SUM(VALOR)"},
    {"DESPES", "DATAE", "SUM(VADEM)"},
    {"LIQUIDACAO", "DTLIQ", "SUM(VALOR)"},
    {"RATEIO_PAGAMENTO", "DTLAN", "SUM(VALOR)"},
    {"DESALD", "DTLAN", "SUM(VALOR)"},
    {"ORDCAI", "DTLAN", "SUM(CREDI), SUM(DEBIT)"},
    {"CONDIA", "DATAE", "SUM(CREDI), SUM(DEBIT)"},
};

// A floor's statement on one table: every row counted, or the amounts
// summed by month.
inline QString leituraPiso(const TabelaMovimento& t, bool somada) {
    const QString nome = QLatin1String(t.nome);
    if (!somada) return QStringLiteral("SELECT COUNT(*) FROM ") + nome;
    const QString mes =
        QStringLiteral("EXTRACT(YEAR FROM %1) * 100 + EXTRACT(MONTH FROM %1)").arg(QLatin1String(t.data));
    return QStringLiteral("SELECT ") + mes + QStringLiteral(", ") + QLatin1String(t.somas) + QStringLiteral(" FROM ") +
           nome + QStringLiteral(" GROUP BY 1");
}

class ImpressaoPeriodo {
public:
    ImpressaoPeriodo() {
        modulo.Conexao.abre();
        modulo.ConexaoAnt.abre();
        DMMS = &ms;
        AnoExercicio = QStringLiteral("2012");
        DescPortaria = QStringLiteral("Portaria Nº 249 de 2010");
        EntidadeCamara.clear();
        rpt::setPreviewRunner([](rpt::PreviewWindow&) {});
    }
    ~ImpressaoPeriodo() {
        rpt::setPreviewRunner({});
        DMMS = nullptr;
    }

    // Prints `anexos` once in each of the ways `modos` names (0 to 5 as
    // above; the first three by default), `voltas` times (alternating the ways),
    // and prints the medians of the wall time and of the process's CPU time
    // (user + system, every thread: the embedded engine works in this
    // process), which a loaded machine distorts less.
    void mede(const QByteArray& periodo, const std::vector<AnexoDoPeriodo>& anexos, int voltas,
              std::vector<int> modos = {0, 1, 2}) {
        const int n = static_cast<int>(anexos.size());
        std::vector<std::vector<std::vector<double>>> tempos(kModos, std::vector<std::vector<double>>(n));
        std::vector<std::vector<std::vector<double>>> cpus(kModos, std::vector<std::vector<double>>(n));
        std::vector<std::vector<double>> preenchimento(kModos);
        std::vector<int> falhas(kModos, 0);
        {
            std::vector<double> t, u;
            imprimeTodos(anexos, modos.back(), t, u, nullptr, falhas[modos.back()]);  // warms the cache
        }
        std::printf("carga (loadavg) no início: %s", cargaMaquina().constData());
        const int k = static_cast<int>(modos.size());
        for (int v = 0; v < voltas; ++v)
            for (int j = 0; j < k; ++j) {
                const int modo = modos[(v % 2 == 0) ? j : k - 1 - j];
                std::vector<double> t, u;
                double p = 0;
                imprimeTodos(anexos, modo, t, u, &p, falhas[modo]);
                for (int i = 0; i < n; ++i) {
                    tempos[modo][i].push_back(t[i]);
                    cpus[modo][i].push_back(u[i]);
                }
                preenchimento[modo].push_back(p);
            }
        const char* nomes[] = {"procedimento",         "por impressão",        "período numa execução",
                               "em paralelo, 2 trab.", "em paralelo, 4 trab.", "em paralelo, 8 trab."};
        const std::vector<int> todos = modos;
        modos.erase(std::remove_if(modos.begin(), modos.end(), [](int m) { return m >= 3; }), modos.end());
        std::printf("\n%s: medianas de %d volta(s), em segundos (parede / CPU)\n", periodo.constData(), voltas);
        std::printf("%-20s", "anexo");
        for (int m : modos) std::printf(" %30s", nomes[m]);
        std::printf("\n");
        std::vector<double> total(kModos, 0), totalCpu(kModos, 0);
        std::vector<std::vector<double>> med(kModos, std::vector<double>(n)), medCpu(kModos, std::vector<double>(n));
        for (int m : modos)
            for (int i = 0; i < n; ++i) {
                total[m] += (med[m][i] = mediana(tempos[m][i]) / 1000);
                totalCpu[m] += (medCpu[m][i] = mediana(cpus[m][i]) / 1000);
            }
        for (int i = 0; i < n; ++i) {
            std::printf("%-20s", anexos[i].nome);
            for (int m : modos)
                std::printf(" %9.2f (%3.0f%%) / %9.2f (%3.0f%%)", med[m][i], 100 * med[m][i] / total[m], medCpu[m][i],
                            100 * medCpu[m][i] / totalCpu[m]);
            std::printf("\n");
        }
        std::printf("%-20s", "total");
        for (int m : modos) std::printf(" %16.2f / %16.2f", total[m], totalCpu[m]);
        std::printf("\n");
        // Each round's total, min / median / max; the parallel ways' against
        // the period one after the other (way 2), median over median.
        std::vector<double> medianaParede(kModos, 0), medianaCpu(kModos, 0);
        for (int m : todos) {
            std::vector<double> p, c;
            for (int v = 0; v < voltas; ++v) {
                double sp = 0, sc = 0;
                for (int i = 0; i < n; ++i) {
                    sp += tempos[m][i][v];
                    sc += cpus[m][i][v];
                }
                p.push_back(sp / 1000);
                c.push_back(sc / 1000);
            }
            std::printf("%s, CPU de cada volta, na ordem:", nomes[m]);
            for (double x : c) std::printf(" %.2f", x);
            std::printf("\n");
            std::sort(p.begin(), p.end());
            std::sort(c.begin(), c.end());
            std::printf(
                "%s, total por volta (mín / mediana / máx): parede %.2f / %.2f / %.2f s, CPU %.2f / %.2f / %.2f s\n",
                nomes[m], p.front(), mediana(p), p.back(), c.front(), mediana(c), c.back());
            medianaParede[m] = mediana(p);
            medianaCpu[m] = mediana(c);
        }
        if (std::count(todos.begin(), todos.end(), 2) && medianaParede[2] > 0 && medianaCpu[2] > 0)
            for (int m : todos)
                if (m >= 3)
                    std::printf("%s / período numa execução (medianas): parede %.2f x, CPU %.2f x\n", nomes[m],
                                medianaParede[m] / medianaParede[2], medianaCpu[m] / medianaCpu[2]);
        for (int m : modos) {
            if (m == 0) continue;
            const double p = mediana(preenchimento[m]) / 1000;
            std::printf("%s: a pagar calculado em %.2f s (%.0f%% do total)\n", nomes[m], p, 100 * p / total[m]);
        }
        // Without the run's table the procedure's work is what the reuse
        // saves, plus the one computation the run still makes: round by
        // round (the two ways ran next to each other), in CPU, which the
        // load distorts less. The procedure's work is at least that one
        // computation: a round whose total came out lower on the procedure
        // says only that the load hid the difference, and is said so.
        if (std::count(modos.begin(), modos.end(), 0) && std::count(modos.begin(), modos.end(), 1)) {
            std::vector<double> estimativas;
            for (int v = 0; v < voltas; ++v) {
                double diferenca = 0;
                for (int i = 0; i < n; ++i) diferenca += cpus[0][i][v] - cpus[1][i][v];
                estimativas.push_back((diferenca + preenchimento[1][v]) / 1000);
            }
            const double p1 = mediana(preenchimento[1]) / 1000, e = mediana(estimativas);
            std::sort(estimativas.begin(), estimativas.end());
            if (e >= p1)
                std::printf(
                    "%s: a pagar estimado em %.2f s de CPU (%.0f%% do total; por volta %.2f a %.2f s: a CPU menos a "
                    "de \"%s\", mais o seu cálculo)\n",
                    nomes[0], e, totalCpu[0] > 0 ? 100 * e / totalCpu[0] : 0.0, estimativas.front(), estimativas.back(),
                    nomes[1]);
            else
                std::printf(
                    "%s: a pagar sem estimativa: a carga encobriu a diferença entre as duas maneiras (a CPU menos a de "
                    "\"%s\", mais o seu cálculo, deu %.2f s, menos que o cálculo, %.2f s)\n",
                    nomes[0], nomes[1], e, p1);
        }
        // A print never costs more than the procedure: each annex's print
        // (CPU) over the same print with every statement on the procedure.
        if (std::count(modos.begin(), modos.end(), 0) && std::count(modos.begin(), modos.end(), 1)) {
            std::printf("uma impressão / procedimento (CPU):");
            for (int i = 0; i < n; ++i)
                std::printf(" %s %.2f", anexos[i].nome, medCpu[0][i] > 0 ? medCpu[1][i] / medCpu[0][i] : 0.0);
            std::printf("\n");
        }
        // The floors: every movement table of both years read once,
        // plainly; the two kinds alternate, as the ways did.
        std::vector<double> pisoParede[2], pisoCpu[2];
        for (int v = 0; v < std::max(voltas, 1); ++v)
            for (int j = 0; j < 2; ++j) {
                const int somada = v % 2 == 0 ? j : 1 - j;
                QElapsedTimer t;
                t.start();
                const double u = cpuMs();
                for (db::Conexao* c : {&modulo.Conexao, &modulo.ConexaoAnt})
                    for (const TabelaMovimento& tabela : kTabelasMovimento) {
                        try {
                            db::buscaTodas(*c, leituraPiso(tabela, somada));
                        } catch (const Erro& e) {
                            if (v == 0)
                                std::printf("  piso: %s sem leitura (%s)\n", tabela.nome, qPrintable(e.mensagem()));
                        }
                    }
                pisoParede[somada].push_back(t.nsecsElapsed() / 1e6);
                pisoCpu[somada].push_back(cpuMs() - u);
            }
        const char* pisos[] = {"piso (uma varredura simples de cada tabela de movimento dos dois anos, COUNT(*))",
                               "piso somado (cada tabela de movimento dos dois anos somada por mês)"};
        for (int somada = 0; somada < 2; ++somada) {
            const double piso = mediana(pisoCpu[somada]) / 1000;
            std::printf("%s: %.2f s parede / %.2f s CPU\n", pisos[somada], mediana(pisoParede[somada]) / 1000, piso);
        }
        for (int m : todos) {
            const double piso = mediana(pisoCpu[0]) / 1000, somado = mediana(pisoCpu[1]) / 1000;
            const double cpu = m < 3 ? totalCpu[m] : medianaCpu[m];
            std::printf("%s: CPU = %.1f x o piso, %.1f x o piso somado\n", nomes[m], piso > 0 ? cpu / piso : 0.0,
                        somado > 0 ? cpu / somado : 0.0);
        }
        std::printf("carga (loadavg) no fim: %s", cargaMaquina().constData());
        const anexo::ContagemAPagar c = anexo::ContagemAPagarDoProcesso();
        std::printf(
            "a pagar calculado %d vez(es) no processo (%d somado(s) ao grão dos anexos); %d tabela(s) copiada(s) de "
            "outra anexação em paralelo, em %.2f s\n",
            c.preenchimentos, c.preenchimentosSomados, c.copias, c.nanossegundosCopias / 1e9);
        for (int m = 0; m < kModos; ++m)
            if (falhas[m]) std::printf("ATENÇÃO: %d impressão(ões) incompleta(s) em \"%s\"\n", falhas[m], nomes[m]);
    }

    // The ways named on the command line (argument 4: "012", "2345"...),
    // the first three by default.
    static std::vector<int> modosDaLinha(int argc, char** argv) {
        std::vector<int> modos;
        if (argc > 4)
            for (const char* p = argv[4]; *p; ++p)
                if (*p >= '0' && *p < '0' + kModos && !std::count(modos.begin(), modos.end(), *p - '0'))
                    modos.push_back(*p - '0');
        if (modos.empty()) modos = {0, 1, 2};
        return modos;
    }

private:
    static double mediana(std::vector<double> v) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        const size_t k = v.size();
        return k % 2 ? v[k / 2] : (v[k / 2 - 1] + v[k / 2]) / 2;
    }

    static QByteArray cargaMaquina() {
        QFile f(QStringLiteral("/proc/loadavg"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?\n");
    }

    static double cpuMs() { return cpuMilissegundos(); }

    void imprimeTodos(const std::vector<AnexoDoPeriodo>& anexos, int modo, std::vector<double>& tempos,
                      std::vector<double>& cpu, double* preenchimento, int& falhas) {
        anexo::ReaproveitaAPagar(modo != 0);
        std::unique_ptr<anexo::ExecucaoAPagar> periodo, periodoAnterior;
        if (modo >= 2) {
            periodo = std::make_unique<anexo::ExecucaoAPagar>(modulo.Conexao, anexo::ExecucaoAPagar::Periodo);
            periodoAnterior =
                std::make_unique<anexo::ExecucaoAPagar>(modulo.ConexaoAnt, anexo::ExecucaoAPagar::Periodo);
        }
        const qint64 antes = anexo::ContagemAPagarDoProcesso().nanossegundos;
        if (modo >= 3) {
            // In parallel: the windows made and preset, then the run; the
            // round's total is put on the first annex.
            QElapsedTimer t;
            t.start();
            const double u = cpuMs();
            std::vector<std::unique_ptr<JanelaAnexo>> janelas;
            QList<JanelaAnexo*> lista;
            for (const AnexoDoPeriodo& a : anexos) {
                janelas.push_back(a.cria());
                lista << janelas.back().get();
            }
            anexo::ImpressaoParalela paralela(trabalhadoresDoModo(modo));
            const int impressas = paralela.imprime(lista);
            tempos.assign(anexos.size(), 0);
            cpu.assign(anexos.size(), 0);
            tempos[0] = t.nsecsElapsed() / 1e6;
            cpu[0] = cpuMs() - u;
            if (impressas < lista.size()) {
                ++falhas;
                std::printf("  em paralelo: impressão incompleta em %s (%s)\n", anexos[size_t(impressas)].nome,
                            qPrintable(respostas.textos().join(QStringLiteral(" | "))));
            }
            if (paralela.construidasNaJanela())
                std::printf("  em paralelo: %d anexo(s) construído(s) de novo na janela\n",
                            paralela.construidasNaJanela());
        }
        for (const AnexoDoPeriodo& a : anexos) {
            if (modo >= 3) break;
            QElapsedTimer t;
            t.start();
            const double u = cpuMs();
            const anexo::ContagemAPagar c0 = anexo::ContagemAPagarDoProcesso();
            const std::unique_ptr<JanelaAnexo> w = a.imprime();
            tempos.push_back(t.nsecsElapsed() / 1e6);
            cpu.push_back(cpuMs() - u);
            // Which prints fill the run's tables on their own (a date, or
            // the liquidations, read twice in one print).
            const anexo::ContagemAPagar c1 = anexo::ContagemAPagarDoProcesso();
            if (modo == 1 && preenchimento && c1.preenchimentos > c0.preenchimentos)
                std::printf("  por impressão, %s: %d preenchimento(s) (%d somado(s)), %.2f s\n", a.nome,
                            c1.preenchimentos - c0.preenchimentos, c1.preenchimentosSomados - c0.preenchimentosSomados,
                            (c1.nanossegundos - c0.nanossegundos) / 1e9);
            if (!w->UltimaImpressaoCompleta()) {
                ++falhas;
                std::printf("  %s: impressão incompleta (%s)\n", a.nome,
                            qPrintable(respostas.textos().join(QStringLiteral(" | "))));
            }
        }
        periodo.reset();
        periodoAnterior.reset();
        if (preenchimento) *preenchimento = (anexo::ContagemAPagarDoProcesso().nanossegundos - antes) / 1e6;
        anexo::ReaproveitaAPagar(true);
    }

    ui::ScriptedResponder respostas;
    Tdm modulo;
    TDMMS ms;
};

}  // namespace bancada
