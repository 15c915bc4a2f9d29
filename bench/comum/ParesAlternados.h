#pragma once
// The comparison every benchmark program makes: a builder against its
// baseline of plain aggregate queries over the same rows, each run once to
// warm the cache, then timed in alternating pairs (the baseline first in one
// pair, the builder first in the next) so that a busy machine weighs on both
// alike. Prints the medians and the ratio's minimum, median and maximum over
// the pairs.
#include <QElapsedTimer>
#include <QString>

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

// Returns the median ratio builder / baseline.
inline double comparaEmPares(const QString& nome, const std::function<void()>& construtor,
                             const std::function<void()>& base, int pares) {
    construtor();
    base();
    std::vector<double> tc, tb, razoes;
    for (int i = 0; i < std::max(1, pares); ++i) {
        double c = 0, b = 0;
        if (i % 2 == 0) {
            b = milissegundos(base);
            c = milissegundos(construtor);
        } else {
            c = milissegundos(construtor);
            b = milissegundos(base);
        }
        tc.push_back(c);
        tb.push_back(b);
        razoes.push_back(b > 0 ? c / b : 0.0);
    }
    const double r = mediana(razoes);
    std::printf("%-34s builder %9.1f ms   baseline %9.1f ms   ratio min %5.2f  median %5.2f  max %5.2f\n",
                qPrintable(nome), mediana(tc), mediana(tb), *std::min_element(razoes.begin(), razoes.end()), r,
                *std::max_element(razoes.begin(), razoes.end()));
    std::fflush(stdout);
    return r;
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
