#pragma once
// What every benchmark program starts with: the demo installation of the
// scale asked for (argument 1, 10 by default) in the folder asked for
// (argument 2; a temporary one when none), made only when that folder holds
// none yet, and the program pointed at it.
#include <algorithm>

#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>

#include "suite/InstalacaoDemo.h"

namespace bancada {

struct Instalacao {
    int escala = 10;
    QString destino;
    bool ok = false;
};

inline Instalacao preparaInstalacao(int argc, char** argv, const QTemporaryDir& temporaria) {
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

}  // namespace bancada
