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
// the machine's load. Ways 0 and 1 run annex by annex, each annex printed
// in both ways twice in mirror order, each way's cheaper print of the two
// kept (see imprimeEmPares), so that the prints compared are a moment
// apart, whatever the process and the machine did in between. Each round also reads two floors after its ways: one
// plain scan of every movement table of both years' databases (a COUNT(*),
// which reads every row but no amount), and every movement table summed by
// month (plain grouped sums of its amounts: the least work that reads what
// the annexes add up); each way's CPU is given as a multiple of the floors
// of its own round, min / median / max over the rounds, so that a load that
// changes during the run weighs on both alike. Each annex's print is also
// given beside its own summed floor: the summed reads of the movement tables
// its prints read (the engine's per-table counters of both attachments), so
// that the annex furthest from its floor is the next to look at.
#include <QApplication>
#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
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
#include "tests/apoio/ContagemExecucao.h"
#include "tests/apoio/PreviaTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"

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

// The engine's counters of one attachment, or their difference over a
// print: pages fetched from its cache, read into it, marked (changed);
// records read (sequentially or by an index); record versions cleaned
// (backed out, purged, expunged: the garbage another statement left).
struct ContadoresMotor {
    double buscas = 0, leituras = 0, marcas = 0, registros = 0, limpezas = 0;
    ContadoresMotor operator-(const ContadoresMotor& o) const {
        return {buscas - o.buscas, leituras - o.leituras, marcas - o.marcas, registros - o.registros,
                limpezas - o.limpezas};
    }
    ContadoresMotor operator+(const ContadoresMotor& o) const {
        return {buscas + o.buscas, leituras + o.leituras, marcas + o.marcas, registros + o.registros,
                limpezas + o.limpezas};
    }
};

inline ContadoresMotor contadoresMotor(db::Conexao& c) {
    if (!c.conectada()) return {};
    const db::Resultado r =
        db::buscaTodas(c, QStringLiteral("SELECT I.MON$PAGE_FETCHES, I.MON$PAGE_READS, I.MON$PAGE_MARKS, "
                                         "R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS, "
                                         "R.MON$RECORD_BACKOUTS + R.MON$RECORD_PURGES + R.MON$RECORD_EXPUNGES "
                                         "FROM MON$ATTACHMENTS A JOIN MON$IO_STATS I ON I.MON$STAT_ID = A.MON$STAT_ID "
                                         "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID "
                                         "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    if (r.linhas.isEmpty()) return {};
    const auto& l = r.linhas.first();
    return {l[0].toDouble(), l[1].toDouble(), l[2].toDouble(), l[3].toDouble(), l[4].toDouble()};
}

// The records read so far on `c`'s attachment from each movement table,
// by its place in kTabelasMovimento (views and procedures count as the
// tables they read).
inline std::vector<double> registrosPorTabela(db::Conexao& c) {
    constexpr int n = std::size(kTabelasMovimento);
    std::vector<double> r(n, 0);
    if (!c.conectada()) return r;
    const db::Resultado linhas = db::buscaTodas(
        c, QStringLiteral("SELECT TRIM(T.MON$TABLE_NAME), R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS "
                          "FROM MON$ATTACHMENTS A JOIN MON$TABLE_STATS T ON T.MON$STAT_ID = A.MON$STAT_ID "
                          "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
                          "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    for (const auto& l : linhas.linhas)
        for (int i = 0; i < n; ++i)
            if (l[0].toString() == QLatin1String(kTabelasMovimento[i].nome)) r[i] += l[1].toDouble();
    return r;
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
    // above, all by default): every way once untimed (the warm-up), then
    // `voltas` timed rounds, each followed by its floors. In a round, ways 0
    // and 1 print each annex in mirrored pairs, the first way turning from
    // annex to annex and from round to round; way 2 runs the whole period
    // before the pairs in one round and after them in the next. Prints the
    // medians of the wall time and of the process's CPU time (user +
    // system, every thread: the embedded engine works in this process),
    // which a loaded machine distorts less, and per annex the ratio of one
    // print to the procedure, round by round, in the process's CPU and in
    // the window thread's.
    void mede(const QByteArray& periodo, const std::vector<AnexoDoPeriodo>& anexos, int voltas,
              const std::vector<int>& modos = {0, 1, 2}) {
        const int n = static_cast<int>(anexos.size());
        // [way][annex][round]
        std::vector<std::vector<std::vector<double>>> tempos(kModos, std::vector<std::vector<double>>(n));
        std::vector<std::vector<std::vector<double>>> cpus = tempos, cpusDaLinha = tempos;
        std::vector<std::vector<std::vector<ContadoresMotor>>> motor(kModos,
                                                                     std::vector<std::vector<ContadoresMotor>>(n));
        std::vector<std::vector<double>> preenchimento(kModos);
        std::vector<double> pisoParede[2], pisoCpu[2];  // [summed][round]
        std::vector<int> falhas(kModos, 0);
        for (int m : modos) imprimeTodos(anexos, m, falhas[m]);  // warms every way
        std::printf("carga (loadavg) no início: %s\n", cargaMedia().constData());
        const bool emPares = std::count(modos.begin(), modos.end(), 0) && std::count(modos.begin(), modos.end(), 1);
        std::vector<int> inteiros;  // the ways that run as a whole pass
        for (int m : modos)
            if (!emPares || m == 2) inteiros.push_back(m);
        const int k = static_cast<int>(inteiros.size());
        const auto guarda = [&](int modo, const Volta& r) {
            for (int i = 0; i < n; ++i) {
                tempos[modo][i].push_back(r.impressoes[i].parede);
                cpus[modo][i].push_back(r.impressoes[i].cpu);
                cpusDaLinha[modo][i].push_back(r.impressoes[i].cpuDaLinha);
                motor[modo][i].push_back(r.motor[i]);
            }
            preenchimento[modo].push_back(r.preenchimento);
        };
        for (int v = 0; v < voltas; ++v) {
            // The order of the round: the pairs (annex I's first way
            // named) before way 2 in even rounds, after it in odd ones.
            const bool paresPrimeiro = v % 2 == 0;
            QByteArrayList ordem;
            for (int j = 0; j < k; ++j) ordem << QByteArray::number(inteiros[(v + j) % k]);
            if (emPares) {
                const QByteArray pares = QByteArray("0 e 1 em pares (") + (v % 2 ? "1" : "0") + " primeiro)";
                ordem.insert(paresPrimeiro ? 0 : ordem.size(), pares);
            }
            std::printf("volta %d: %s\n", v + 1, ordem.join(", depois ").constData());
            std::fflush(stdout);
            const auto pares = [&] {
                if (!emPares) return;
                const auto [procedimento, porImpressao] = imprimeEmPares(anexos, v, falhas);
                guarda(0, procedimento);
                guarda(1, porImpressao);
            };
            if (paresPrimeiro) pares();
            for (int j = 0; j < k; ++j) {
                const int modo = inteiros[(v + j) % k];
                guarda(modo, imprimeTodos(anexos, modo, falhas[modo]));
            }
            if (!paresPrimeiro) pares();
            // The round's floors, the two kinds alternating as the ways do.
            for (int j = 0; j < 2; ++j) {
                const int somada = (v + j) % 2;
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
                total[m] += (med[m][i] = mediana(tempos[m][i]));
                totalCpu[m] += (medCpu[m][i] = mediana(cpus[m][i]));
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
        // What the engine did in each print (both attachments, medians over
        // the rounds): thousands of page fetches, pages read into the cache,
        // pages marked, thousands of records read, record versions cleaned.
        std::printf(
            "\nmotor, medianas por impressão (mil buscas de página / leituras / marcas / mil registros / "
            "versões limpas)\n");
        for (int i = 0; i < n; ++i) {
            std::printf("%-20s", anexos[i].nome);
            for (int m : modos) {
                std::vector<double> b, l, mc, r, g;
                for (const ContadoresMotor& c : motor[m][i]) {
                    b.push_back(c.buscas / 1e3);
                    l.push_back(c.leituras);
                    mc.push_back(c.marcas);
                    r.push_back(c.registros / 1e3);
                    g.push_back(c.limpezas);
                }
                std::printf("  %8.0f %7.0f %6.0f %7.0f %6.0f", mediana(b), mediana(l), mediana(mc), mediana(r),
                            mediana(g));
            }
            std::printf("\n");
        }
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
                p.push_back(sp);
                c.push_back(sc);
                if (pisoCpu[0][v] > 0) xPiso.push_back(sc / pisoCpu[0][v]);
                if (pisoCpu[1][v] > 0) xSomado.push_back(sc / pisoCpu[1][v]);
            }
            cpuPorVolta[m] = c;
            std::printf("%s, CPU de cada volta, na ordem:", nomes[m]);
            for (double x : c) std::printf(" %.2f", x);
            std::printf("\n%s, total por volta (mín / mediana / máx): parede %s s, CPU %s s\n", nomes[m],
                        faixa(p).constData(), faixa(c).constData());
            std::printf("%s, CPU sobre os pisos da sua volta (mín / mediana / máx): %s x o piso, %s x o piso somado\n",
                        nomes[m], faixa(xPiso, "%.1f").constData(), faixa(xSomado, "%.1f").constData());
        }
        imprimePisosPorAnexo(anexos, modos, medCpu);
        for (int m : modos) {
            if (m == 0) continue;
            const double p = mediana(preenchimento[m]);
            std::printf("%s: a pagar calculado em %.2f s (%.0f%% do total)\n", nomes[m], p, 100 * p / total[m]);
        }
        const bool ambas = std::count(modos.begin(), modos.end(), 0) && std::count(modos.begin(), modos.end(), 1);
        if (ambas) {
            // Without the run's table the procedure's work is what the reuse
            // saves, plus the one computation the run still makes: round by
            // round, in CPU, which the load distorts less. The procedure's
            // work is at least that one computation: a round whose total came
            // out lower on the procedure says only that the load hid the
            // difference, and is said so.
            std::vector<double> estimativas;
            for (int v = 0; v < voltas; ++v)
                estimativas.push_back(cpuPorVolta[0][v] - cpuPorVolta[1][v] + preenchimento[1][v]);
            const double p1 = mediana(preenchimento[1]), e = mediana(estimativas);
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
            // A print never costs more than the procedure: each annex's print
            // (CPU) over the same print with every statement on the
            // procedure, in the same round.
            // The process's CPU and the window thread's: what the other
            // threads add shows as the difference.
            std::printf(
                "\numa impressão / procedimento (CPU, no mesmo par; mín / mediana / máx; do processo | da linha de "
                "janelas)\n");
            const auto razoesDe = [&](const std::vector<std::vector<std::vector<double>>>& c, int i) {
                std::vector<double> razoes;
                for (int v = 0; v < voltas; ++v)
                    if (c[0][i][v] > 0) razoes.push_back(c[1][i][v] / c[0][i][v]);
                return razoes;
            };
            const auto totaisDe = [&](const std::vector<std::vector<std::vector<double>>>& c) {
                std::vector<double> razoes;
                for (int v = 0; v < voltas; ++v) {
                    double a = 0, b = 0;
                    for (int i = 0; i < n; ++i) {
                        a += c[0][i][v];
                        b += c[1][i][v];
                    }
                    if (a > 0) razoes.push_back(b / a);
                }
                return razoes;
            };
            for (int i = 0; i < n; ++i)
                std::printf("  %-20s %-20s | %s\n", anexos[i].nome, faixa(razoesDe(cpus, i)).constData(),
                            faixa(razoesDe(cpusDaLinha, i)).constData());
            std::printf("  %-20s %-20s | %s\n", "total", faixa(totaisDe(cpus)).constData(),
                        faixa(totaisDe(cpusDaLinha)).constData());
        }
        const char* pisos[] = {"piso (uma varredura simples de cada tabela de movimento dos dois anos, COUNT(*))",
                               "piso somado (cada tabela de movimento dos dois anos somada por mês)"};
        for (int somada = 0; somada < 2; ++somada)
            std::printf("%s, por volta (mín / mediana / máx): parede %s s, CPU %s s\n", pisos[somada],
                        faixa(pisoParede[somada]).constData(), faixa(pisoCpu[somada]).constData());
        std::printf("carga (loadavg) no fim: %s\n", cargaMedia().constData());
        const anexo::ContagemAPagar c = anexo::ContagemAPagarDoProcesso();
        std::printf("a pagar calculado %d vez(es) no processo (%d somado(s) ao grão dos anexos)\n", c.preenchimentos,
                    c.preenchimentosSomados);
        for (int m = 0; m < kModos; ++m)
            if (falhas[m]) std::printf("ATENÇÃO: %d impressão(ões) incompleta(s) em \"%s\"\n", falhas[m], nomes[m]);
        std::fflush(stdout);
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
        int banco = 0;
        for (db::Conexao* c : {&modulo.Conexao, &modulo.ConexaoAnt}) {
            int i = 0;
            for (const TabelaMovimento& tabela : kTabelasMovimento) {
                try {
                    const ParedeECpu t = medeParedeECpu([&] { db::buscaTodas(*c, leituraPiso(tabela, somada)); });
                    if (somada) pisoDaTabela[{banco, i}].push_back(t.cpu);
                } catch (const Erro& e) {
                    if (avisa) std::printf("  piso: %s sem leitura (%s)\n", tabela.nome, qPrintable(e.mensagem()));
                }
                ++i;
            }
            ++banco;
        }
    }

    // Per annex, the median CPU of its print in each way beside its own
    // summed floor: the median summed read of each movement table, of
    // each database, that its prints read, added up.
    void imprimePisosPorAnexo(const std::vector<AnexoDoPeriodo>& anexos, const std::vector<int>& modos,
                              const std::vector<std::vector<double>>& medCpu) {
        const char* bancos[] = {"", " (ano anterior)"};
        std::printf(
            "\nCPU de cada impressão (mediana) ao lado do piso somado das tabelas de movimento que ela lê "
            "(em segundos; x o seu piso)\n");
        const int n = static_cast<int>(anexos.size());
        int longe = -1;
        double maior = 0;
        for (int i = 0; i < n; ++i) {
            double piso = 0;
            QByteArrayList nomes;
            for (const auto& [banco, tabela] : tabelasDoAnexo[anexos[i].nome]) {
                piso += mediana(pisoDaTabela[{banco, tabela}]);
                nomes << QByteArray(kTabelasMovimento[tabela].nome) + bancos[banco];
            }
            std::printf("%-20s piso %6.2f", anexos[i].nome, piso);
            for (int m : modos) {
                const double x = piso > 0 ? medCpu[m][i] / piso : 0;
                std::printf("  %6.2f (%5.1fx)", medCpu[m][i], x);
                if (m == modos.front() && x > maior) {
                    maior = x;
                    longe = i;
                }
            }
            std::printf("  %s\n", nomes.isEmpty() ? "nenhuma" : nomes.join(", ").constData());
        }
        if (longe >= 0) std::printf("mais longe do seu piso: %s (%.1fx)\n", anexos[longe].nome, maior);
    }

    // One round of one way: each annex's wall and CPU seconds and engine
    // counters, and the seconds spent filling the run's tables.
    struct Volta {
        std::vector<ParedeECpu> impressoes;
        std::vector<ContadoresMotor> motor;
        double preenchimento = 0;
    };

    ContadoresMotor contadores() { return contadoresMotor(modulo.Conexao) + contadoresMotor(modulo.ConexaoAnt); }

    // One print of `a` in way `modo` (way 2: inside the caller's run)
    // into `r`: its times, its engine counters, its fills.
    void imprimeUm(const AnexoDoPeriodo& a, int modo, int& falhas, Volta& r) {
        anexo::ReaproveitaAPagar(modo != 0);
        const anexo::ContagemAPagar c0 = anexo::ContagemAPagarDoProcesso();
        const std::vector<double> t0[] = {registrosPorTabela(modulo.Conexao), registrosPorTabela(modulo.ConexaoAnt)};
        const ContadoresMotor m0 = contadores();
        std::unique_ptr<JanelaAnexo> w;
        r.impressoes.push_back(medeParedeECpu([&] { w = a.imprime(); }));
        r.motor.push_back(contadores() - m0);
        const std::vector<double> t1[] = {registrosPorTabela(modulo.Conexao), registrosPorTabela(modulo.ConexaoAnt)};
        for (int banco = 0; banco < 2; ++banco)
            for (size_t t = 0; t < t0[banco].size(); ++t)
                if (t1[banco][t] > t0[banco][t]) tabelasDoAnexo[a.nome].insert({banco, static_cast<int>(t)});
        // Which prints fill the run's tables on their own (a date, or the
        // liquidations, read twice in one print).
        const anexo::ContagemAPagar c1 = anexo::ContagemAPagarDoProcesso();
        r.preenchimento += (c1.nanossegundos - c0.nanossegundos) / 1e9;
        if (modo == 1 && c1.preenchimentos > c0.preenchimentos)
            std::printf("  por impressão, %s: %d preenchimento(s) (%d somado(s)), %.2f s\n", a.nome,
                        c1.preenchimentos - c0.preenchimentos, c1.preenchimentosSomados - c0.preenchimentosSomados,
                        (c1.nanossegundos - c0.nanossegundos) / 1e9);
        if (!w->UltimaImpressaoCompleta()) {
            ++falhas;
            std::printf("  %s: impressão incompleta (%s)\n", a.nome,
                        qPrintable(respostas.textos().join(QStringLiteral(" | "))));
        }
        anexo::ReaproveitaAPagar(true);
    }

    // Every annex in one way, one after the other; way 2 inside one run of
    // the whole period on both attachments.
    Volta imprimeTodos(const std::vector<AnexoDoPeriodo>& anexos, int modo, int& falhas) {
        Volta r;
        std::unique_ptr<anexo::ExecucaoAPagar> periodo, periodoAnterior;
        if (modo == 2) {
            anexo::ReaproveitaAPagar(true);
            periodo = std::make_unique<anexo::ExecucaoAPagar>(modulo.Conexao, anexo::ExecucaoAPagar::Periodo);
            periodoAnterior =
                std::make_unique<anexo::ExecucaoAPagar>(modulo.ConexaoAnt, anexo::ExecucaoAPagar::Periodo);
        }
        const qint64 antes = anexo::ContagemAPagarDoProcesso().nanossegundos;
        for (const AnexoDoPeriodo& a : anexos) imprimeUm(a, modo, falhas, r);
        periodo.reset();
        periodoAnterior.reset();
        r.preenchimento = (anexo::ContagemAPagarDoProcesso().nanossegundos - antes) / 1e9;
        return r;
    }

    // Ways 0 and 1 annex by annex: each annex printed four times in a row,
    // the ways in mirror order (0 1 1 0, or 1 0 0 1: the way that goes first
    // turns from annex to annex and from round `volta` to the next), each
    // way's print of the two the one that took less CPU. A drift in the
    // process or the machine weighs on both ways alike, and a print slowed
    // by something else on the machine is not the one kept.
    std::pair<Volta, Volta> imprimeEmPares(const std::vector<AnexoDoPeriodo>& anexos, int volta,
                                           std::vector<int>& falhas) {
        Volta r[2];
        for (size_t i = 0; i < anexos.size(); ++i) {
            const int a = static_cast<int>((volta + i) % 2), b = 1 - a;
            Volta x[2];
            for (int modo : {a, b, b, a}) imprimeUm(anexos[i], modo, falhas[modo], x[modo]);
            for (int modo : {0, 1}) {
                const int menor = x[modo].impressoes[1].cpu < x[modo].impressoes[0].cpu ? 1 : 0;
                r[modo].impressoes.push_back(x[modo].impressoes[menor]);
                r[modo].motor.push_back(x[modo].motor[menor]);
                r[modo].preenchimento += x[modo].preenchimento / 2;
            }
        }
        return {r[0], r[1]};
    }

    ui::ScriptedResponder respostas;
    Tdm modulo;
    TDMMS ms;
    // (database: 0 the year's, 1 the previous year's; place in
    // kTabelasMovimento): the summed floor's CPU of each round, and the
    // tables each annex's prints read.
    std::map<std::pair<int, int>, std::vector<double>> pisoDaTabela;
    std::map<QByteArray, std::set<std::pair<int, int>>> tabelasDoAnexo;
};

}  // namespace bancada
