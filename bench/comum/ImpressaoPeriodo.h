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
//     printed from an export screen.
// For each it prints each annex's time and share, the total (and each
// round's, min / median / max), the time spent filling the run's tables, and
// the machine's load. Each round also reads two floors after its ways: one
// plain scan of every movement table of both years' databases (a COUNT(*),
// which reads every row but no amount), and every movement table summed by
// month (plain grouped sums of its amounts: the least work that reads what
// the annexes add up); each way's CPU is given as a multiple of the floors
// of its own round, min / median / max over the rounds, so that a load that
// changes during the run weighs on both alike.
#include <QApplication>
#include <QByteArray>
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

// The ways of the benchmark, 0 to 2 as above.
inline constexpr int kModos = 3;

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

// "min / median / max" of `v`, in `formato` each.
inline QByteArray faixa(std::vector<double> v, const char* formato = "%.2f") {
    if (v.empty()) return "-";
    std::sort(v.begin(), v.end());
    const auto num = [formato](double x) { return QString::asprintf(formato, x).toUtf8(); };
    return num(v.front()) + " / " + num(mediana(v)) + " / " + num(v.back());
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

    // Prints `anexos` once in each of the ways `modos` names (0 to 2 as
    // above, all by default), `voltas` times (alternating the ways), each
    // round followed by its floors, and prints the medians of the wall time
    // and of the process's CPU time (user + system, every thread: the
    // embedded engine works in this process), which a loaded machine
    // distorts less.
    void mede(const QByteArray& periodo, const std::vector<AnexoDoPeriodo>& anexos, int voltas,
              const std::vector<int>& modos = {0, 1, 2}) {
        const int n = static_cast<int>(anexos.size());
        // [way][annex][round]
        std::vector<std::vector<std::vector<double>>> tempos(kModos, std::vector<std::vector<double>>(n));
        std::vector<std::vector<std::vector<double>>> cpus = tempos;
        std::vector<std::vector<double>> preenchimento(kModos);
        std::vector<double> pisoParede[2], pisoCpu[2];  // [summed][round]
        std::vector<int> falhas(kModos, 0);
        {
            std::vector<double> t, u;
            imprimeTodos(anexos, modos.back(), t, u, nullptr, falhas[modos.back()]);  // warms the cache
        }
        std::printf("carga (loadavg) no início: %s\n", cargaMedia().constData());
        const int k = static_cast<int>(modos.size());
        for (int v = 0; v < voltas; ++v) {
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
            // The round's floors, the two kinds alternating as the ways do.
            for (int j = 0; j < 2; ++j) {
                const int somada = v % 2 == 0 ? j : 1 - j;
                const ParedeECpu t = medeParedeECpu([&] { lePiso(somada, v == 0); });
                pisoParede[somada].push_back(t.parede);
                pisoCpu[somada].push_back(t.cpu);
            }
        }
        const char* nomes[] = {"procedimento", "por impressão", "período numa execução"};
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
        // Each round's total, min / median / max, and its CPU as a multiple
        // of the same round's floors.
        std::vector<std::vector<double>> cpuPorVolta(kModos);
        for (int m : modos) {
            std::vector<double> p, c, xPiso, xSomado;
            for (int v = 0; v < voltas; ++v) {
                double sp = 0, sc = 0;
                for (int i = 0; i < n; ++i) {
                    sp += tempos[m][i][v];
                    sc += cpus[m][i][v];
                }
                p.push_back(sp / 1000);
                c.push_back(sc / 1000);
                if (pisoCpu[0][v] > 0) xPiso.push_back(c.back() / pisoCpu[0][v]);
                if (pisoCpu[1][v] > 0) xSomado.push_back(c.back() / pisoCpu[1][v]);
            }
            cpuPorVolta[m] = c;
            std::printf("%s, CPU de cada volta, na ordem:", nomes[m]);
            for (double x : c) std::printf(" %.2f", x);
            std::printf("\n%s, total por volta (mín / mediana / máx): parede %s s, CPU %s s\n", nomes[m],
                        faixa(p).constData(), faixa(c).constData());
            std::printf("%s, CPU sobre os pisos da sua volta (mín / mediana / máx): %s x o piso, %s x o piso somado\n",
                        nomes[m], faixa(xPiso, "%.1f").constData(), faixa(xSomado, "%.1f").constData());
        }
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
        const bool ambas = std::count(modos.begin(), modos.end(), 0) && std::count(modos.begin(), modos.end(), 1);
        if (ambas) {
            std::vector<double> estimativas;
            for (int v = 0; v < voltas; ++v)
                estimativas.push_back(cpuPorVolta[0][v] - cpuPorVolta[1][v] + preenchimento[1][v] / 1000);
            const double p1 = mediana(preenchimento[1]) / 1000, e = mediana(estimativas);
            if (e >= p1)
                std::printf(
                    "%s: a pagar estimado em %.2f s de CPU (%.0f%% do total; por volta %s s: a CPU menos a de "
                    "\"%s\", mais o seu cálculo)\n",
                    nomes[0], e, totalCpu[0] > 0 ? 100 * e / totalCpu[0] : 0.0, faixa(estimativas).constData(),
                    nomes[1]);
            else
                std::printf(
                    "%s: a pagar sem estimativa: a carga encobriu a diferença entre as duas maneiras (a CPU menos a de "
                    "\"%s\", mais o seu cálculo, deu %.2f s, menos que o cálculo, %.2f s)\n",
                    nomes[0], nomes[1], e, p1);
        }
        // A print never costs more than the procedure: each annex's print
        // (CPU) over the same print with every statement on the procedure.
        if (ambas) {
            std::printf("uma impressão / procedimento (CPU):");
            for (int i = 0; i < n; ++i)
                std::printf(" %s %.2f", anexos[i].nome, medCpu[0][i] > 0 ? medCpu[1][i] / medCpu[0][i] : 0.0);
            std::printf("\n");
        }
        const char* pisos[] = {"piso (uma varredura simples de cada tabela de movimento dos dois anos, COUNT(*))",
                               "piso somado (cada tabela de movimento dos dois anos somada por mês)"};
        for (int somada = 0; somada < 2; ++somada) {
            std::vector<double> parede = pisoParede[somada], cpu = pisoCpu[somada];
            std::printf("%s, por volta (mín / mediana / máx): parede %s s, CPU %s s\n", pisos[somada],
                        faixa(parede).constData(), faixa(cpu).constData());
        }
        std::printf("carga (loadavg) no fim: %s\n", cargaMedia().constData());
        const anexo::ContagemAPagar c = anexo::ContagemAPagarDoProcesso();
        std::printf("a pagar calculado %d vez(es) no processo (%d somado(s) ao grão dos anexos)\n", c.preenchimentos,
                    c.preenchimentosSomados);
        for (int m = 0; m < kModos; ++m)
            if (falhas[m]) std::printf("ATENÇÃO: %d impressão(ões) incompleta(s) em \"%s\"\n", falhas[m], nomes[m]);
    }

    // The ways named on the command line (argument 4: "012", "10"...), all
    // three by default.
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
    // One floor: every movement table of both years read once, plainly
    // (`somada` 0) or summed by month (1); a table that cannot be read is
    // said so when `avisa`.
    void lePiso(int somada, bool avisa) {
        for (db::Conexao* c : {&modulo.Conexao, &modulo.ConexaoAnt})
            for (const TabelaMovimento& tabela : kTabelasMovimento) {
                try {
                    db::buscaTodas(*c, leituraPiso(tabela, somada));
                } catch (const Erro& e) {
                    if (avisa) std::printf("  piso: %s sem leitura (%s)\n", tabela.nome, qPrintable(e.mensagem()));
                }
            }
    }

    void imprimeTodos(const std::vector<AnexoDoPeriodo>& anexos, int modo, std::vector<double>& tempos,
                      std::vector<double>& cpu, double* preenchimento, int& falhas) {
        anexo::ReaproveitaAPagar(modo != 0);
        std::unique_ptr<anexo::ExecucaoAPagar> periodo, periodoAnterior;
        if (modo == 2) {
            periodo = std::make_unique<anexo::ExecucaoAPagar>(modulo.Conexao, anexo::ExecucaoAPagar::Periodo);
            periodoAnterior =
                std::make_unique<anexo::ExecucaoAPagar>(modulo.ConexaoAnt, anexo::ExecucaoAPagar::Periodo);
        }
        const qint64 antes = anexo::ContagemAPagarDoProcesso().nanossegundos;
        for (const AnexoDoPeriodo& a : anexos) {
            const anexo::ContagemAPagar c0 = anexo::ContagemAPagarDoProcesso();
            std::unique_ptr<JanelaAnexo> w;
            const ParedeECpu t = medeParedeECpu([&] { w = a.imprime(); });
            tempos.push_back(t.parede * 1000);
            cpu.push_back(t.cpu * 1000);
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
