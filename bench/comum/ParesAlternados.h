#pragma once
// The comparison every benchmark program makes: a builder against its
// baseline of plain aggregate queries over the same rows, each run once to
// warm the cache, then timed in alternating pairs so that a busy machine
// weighs on both alike. Prints the medians and the ratio's minimum, median
// and maximum over the pairs.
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
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Returns the median ratio builder / baseline.
inline double comparaEmPares(const QString& nome, const std::function<void()>& construtor,
                             const std::function<void()>& base, int pares) {
    construtor();
    base();
    std::vector<double> tc, tb, razoes;
    for (int i = 0; i < pares; ++i) {
        tc.push_back(milissegundos(construtor));
        tb.push_back(milissegundos(base));
        razoes.push_back(tb.back() > 0 ? tc.back() / tb.back() : 0.0);
    }
    const double c = mediana(tc), b = mediana(tb), r = mediana(razoes);
    std::printf("%-28s builder %9.1f ms   baseline %9.1f ms   ratio min %5.2f  median %5.2f  max %5.2f\n",
                qPrintable(nome), c, b, *std::min_element(razoes.begin(), razoes.end()), r,
                *std::max_element(razoes.begin(), razoes.end()));
    std::fflush(stdout);
    return r;
}

}  // namespace bancada
