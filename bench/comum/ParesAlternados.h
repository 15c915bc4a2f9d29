#pragma once
// The comparison every benchmark program makes: a builder against its
// baseline of plain aggregate queries over the same rows, each run once to
// warm the cache, then timed in alternating pairs (the baseline first in one
// pair, the builder first in the next) so that a busy machine weighs on both
// alike. Prints the medians and the ratio's minimum, median and maximum over
// the pairs.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace bancada {

inline double milissegundos(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

inline double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    if (n == 0) return 0.0;
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// CPU time of the whole process so far (user + system, every thread: the
// embedded engine works in this process), in milliseconds.
inline double cpuMilissegundos() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

// CPU time of the calling thread so far, in milliseconds: what the window
// thread spent, the engine's work for its statements included (an embedded
// attachment works in the thread that calls it), without the other threads.
inline double cpuDaLinhaMilissegundos() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The wall and CPU seconds of one call.
// `cpuDaLinha`: the calling thread's share of `cpu`.
struct ParedeECpu {
    double parede = 0, cpu = 0, cpuDaLinha = 0;
};

inline ParedeECpu medeParedeECpu(const std::function<void()>& f) {
    const double u = cpuMilissegundos(), l = cpuDaLinhaMilissegundos();
    const double p = milissegundos(f);
    return {p / 1e3, (cpuMilissegundos() - u) / 1e3, (cpuDaLinhaMilissegundos() - l) / 1e3};
}

// `base` and `construtor` timed in `pares` alternating pairs (`base` first
// in the even ones), `antes` run untimed before each call: each call's wall
// and CPU seconds, and the ratio construtor / base of each pair.
struct MedidasEmPares {
    std::vector<double> paredeBase, cpuBase, paredeConstrutor, cpuConstrutor, razoes, razoesCpu;
};

inline MedidasEmPares medeEmPares(int pares, const std::function<void()>& base, const std::function<void()>& construtor,
                                  const std::function<void()>& antes = {}) {
    MedidasEmPares m;
    const auto mede = [&](const std::function<void()>& f, std::vector<double>& parede, std::vector<double>& cpu) {
        if (antes) antes();
        const ParedeECpu t = medeParedeECpu(f);
        parede.push_back(t.parede);
        cpu.push_back(t.cpu);
    };
    for (int i = 0; i < std::max(1, pares); ++i) {
        if (i % 2 == 0) {
            mede(base, m.paredeBase, m.cpuBase);
            mede(construtor, m.paredeConstrutor, m.cpuConstrutor);
        } else {
            mede(construtor, m.paredeConstrutor, m.cpuConstrutor);
            mede(base, m.paredeBase, m.cpuBase);
        }
        m.razoes.push_back(m.paredeBase.back() > 0 ? m.paredeConstrutor.back() / m.paredeBase.back() : 0.0);
        m.razoesCpu.push_back(m.cpuBase.back() > 0 ? m.cpuConstrutor.back() / m.cpuBase.back() : 0.0);
    }
    return m;
}

// The machine's load average (/proc/loadavg: 1, 5 and 15 minutes, ...).
inline QByteArray cargaMedia() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray("?");
}

// Returns the median ratio builder / baseline (wall time). The CPU times and
// their ratio are printed beside it: a loaded machine distorts them less.
inline double comparaEmPares(const QString& nome, const std::function<void()>& construtor,
                             const std::function<void()>& base, int pares) {
    construtor();
    base();
    const MedidasEmPares m = medeEmPares(pares, base, construtor);
    const std::vector<double>&razoes = m.razoes, &razoesCpu = m.razoesCpu;
    const double r = mediana(razoes);
    std::printf("%-34s builder %9.1f ms   baseline %9.1f ms   ratio min %5.2f  median %5.2f  max %5.2f\n",
                qPrintable(nome), mediana(m.paredeConstrutor) * 1e3, mediana(m.paredeBase) * 1e3,
                *std::min_element(razoes.begin(), razoes.end()), r, *std::max_element(razoes.begin(), razoes.end()));
    std::printf("%-34s CPU     %9.1f ms   baseline %9.1f ms   ratio min %5.2f  median %5.2f  max %5.2f\n", "",
                mediana(m.cpuConstrutor) * 1e3, mediana(m.cpuBase) * 1e3,
                *std::min_element(razoesCpu.begin(), razoesCpu.end()), mediana(razoesCpu),
                *std::max_element(razoesCpu.begin(), razoesCpu.end()));
    std::fflush(stdout);
    return r;
}

// The table of a run over a file grown to several sizes, against one plain
// pass over the same file: its header (`execucao` names the run's columns:
// "exec" gives "exec. s" and "CPU/MB exec") and, for each size, one row
// timed in alternating pairs (the plain pass first in one pair, the run
// first in the next): medians of wall and CPU seconds of both, the run's
// CPU per MB above `cpuSemArquivo` (the run with the file as shipped) and
// the ratio run / plain pass (wall) over the pairs. `antes`, when given,
// runs untimed before each timed call (a run that may rewrite its file
// starts again from the grown one).
inline void cabecalhoPorTamanho(const char* execucao) {
    std::printf("%6s %7s | %9s %9s | %9s %9s | %11s | %5s %5s %5s\n", "MB", "linhas",
                qPrintable(QString::fromUtf8(execucao) + QStringLiteral(". s")), "CPU s", "simples s", "CPU s",
                qPrintable(QStringLiteral("CPU/MB ") + QString::fromUtf8(execucao)), "min", "med", "max");
}

inline void linhaPorTamanho(double mb, int linhas, int pares, double cpuSemArquivo,
                            const std::function<void()>& execucao, const std::function<void()>& passagem,
                            const std::function<void()>& antes = {}) {
    const MedidasEmPares m = medeEmPares(pares, passagem, execucao, antes);
    const std::vector<double>&pe = m.paredeConstrutor, &ce = m.cpuConstrutor, &ps = m.paredeBase, &cs = m.cpuBase,
          &razoes = m.razoes;
    std::printf("%6.2f %7d | %9.2f %9.2f | %9.2f %9.2f | %11.2f | %5.2f %5.2f %5.2f\n", mb, linhas, mediana(pe),
                mediana(ce), mediana(ps), mediana(cs), (mediana(ce) - cpuSemArquivo) / mb,
                *std::min_element(razoes.begin(), razoes.end()), mediana(razoes),
                *std::max_element(razoes.begin(), razoes.end()));
    std::fflush(stdout);
}

// Peak resident memory of the process so far, in MB (VmHWM).
inline double picoMemoriaMb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char linha[256];
    double kb = 0;
    while (std::fgets(linha, sizeof linha, f))
        if (std::sscanf(linha, "VmHWM: %lf", &kb) == 1) break;
    std::fclose(f);
    return kb / 1024.0;
}

}  // namespace bancada
