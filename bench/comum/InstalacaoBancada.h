#pragma once
// What every benchmark program starts with: the demo installation of the
// scale asked for (argument 1, 10 by default) in the folder asked for
// (argument 2; a temporary one when none), made only when that folder holds
// none yet, and the program pointed at it.
//
// The engine runs as the program runs it (SuperClassic, db::motor). To
// compare modes or cache sizes, run the benchmark in alternating processes
// with LC101_BANCADA_MODO=Super (or SuperClassic) and LC101_BANCADA_PAGINAS=<pages
// each attachment caches, SuperClassic only>: read here, before the first
// connection, and by nothing the user runs.
#include <algorithm>

#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include "platform/db/MotorEmbutido.h"
#include "suite/InstalacaoDemo.h"
#include "tests/apoio/MotorDosTestes.h"

namespace bancada {

struct Instalacao {
    int escala = 10;
    QString destino;
    bool ok = false;
};

// The engine's mode and cache that LC101_BANCADA_MODO and
// LC101_BANCADA_PAGINAS ask for, printed.
inline void escolheMotor() {
    const QString modo = qEnvironmentVariable("LC101_BANCADA_MODO");
    if (modo.compare(QStringLiteral("Super"), Qt::CaseInsensitive) == 0) db::motor::escolheModo(db::motor::Modo::Super);
    const int paginas = qEnvironmentVariableIntValue("LC101_BANCADA_PAGINAS");
    if (paginas > 0) db::motor::escolhePaginasCache(paginas);
    if (db::motor::modo() == db::motor::Modo::Super)
        std::printf("Motor: Super (cache do banco no padrão do motor)\n");
    else
        std::printf("Motor: SuperClassic, cache de %d páginas por conexão\n",
                    paginas > 0 ? paginas : db::motor::kPaginasCache);
    std::fflush(stdout);
}

inline Instalacao preparaInstalacao(int argc, char** argv, const QTemporaryDir& temporaria) {
    escolheMotor();
    Instalacao i;
    i.escala = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10;
    i.destino = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporaria.filePath(QStringLiteral("demo"));
    if (!QFileInfo::exists(i.destino + QStringLiteral("/gorv.ini"))) {
        std::printf("Criando a instalação de demonstração (escala %d) em %s...\n", i.escala, qPrintable(i.destino));
        std::fflush(stdout);
        demo::OpcoesDemo o;
        o.destino = i.destino;
        o.escala = i.escala;
        const QString erro = demo::criaInstalacaoDemo(o);
        if (!erro.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(erro));
            return i;
        }
    }
    qputenv("LC101_EXE_DIR", i.destino.toLocal8Bit());
    i.ok = true;
    return i;
}

// How many rounds or pairs to time (argument 3), at least one; `padrao`
// when not given.
inline int repeticoes(int argc, char** argv, int padrao) {
    return argc > 3 ? std::max(1, QString::fromLocal8Bit(argv[3]).toInt()) : padrao;
}

// The command line of the benchmarks that grow a file: [installation
// folder] [pairs] [sizes in MB]: a scale-1 demo (a temporary one when no
// folder is given), 3 pairs and "1,5,10,20" by default.
struct PorTamanho {
    Instalacao instalacao;
    int pares = 3;
    std::vector<double> tamanhos;
};

inline PorTamanho argumentosPorTamanho(int argc, char** argv, const QTemporaryDir& temporaria) {
    PorTamanho r;
    char* args[] = {argv[0], const_cast<char*>("1"), argc > 1 ? argv[1] : nullptr};
    r.instalacao = preparaInstalacao(argc > 1 ? 3 : 2, args, temporaria);
    if (argc > 2) r.pares = std::max(1, QString::fromLocal8Bit(argv[2]).toInt());
    for (const QString& t : QString::fromLocal8Bit(argc > 3 ? argv[3] : "1,5,10,20").split(u','))
        if (t.toDouble() > 0) r.tamanhos.push_back(t.toDouble());
    return r;
}

}  // namespace bancada
