#pragma once
// The demo installation for the end-to-end tests of the annex windows. It is
// built once per build of the test program (ctest runs every test in a
// process of its own, so the one copy lives next to the executable, keyed by
// the executable's time stamp, behind a lock), and every test works on a
// fresh copy of it: Firebird's embedded engine lets one process at a time
// open a database file.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/text/ArquivoIni.h"
#include "suite/InstalacaoDemo.h"

namespace teste {

// The installation built for this executable; empty (with a test failure)
// when it could not be built.
// `escala` multiplies the demo's events and amounts (3: amounts in the
// hundreds of millions, for the layout of the printed annexes).
inline QString InstalacaoDemoCompartilhada(int escala = 1) {
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    const QString base = exe.absolutePath() + QStringLiteral("/demo-compartilhada");
    const QString chave = QString::number(exe.lastModified().toMSecsSinceEpoch()) +
                          (escala == 1 ? QString() : QStringLiteral("-x%1").arg(escala));
    const QString destino = base + QLatin1Char('/') + chave;
    QDir().mkpath(base);
    QLockFile trava(base + QStringLiteral("/.trava"));
    trava.setStaleLockTime(15 * 60 * 1000);
    if (!trava.lock()) {
        ADD_FAILURE() << "demo installation lock";
        return {};
    }
    if (!QFileInfo::exists(destino + QStringLiteral("/gorv.ini"))) {
        // installations of older builds go
        const QString build = QString::number(exe.lastModified().toMSecsSinceEpoch());
        for (const QString& velha : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (!velha.startsWith(build)) QDir(base + QLatin1Char('/') + velha).removeRecursively();
        demo::OpcoesDemo o;
        o.destino = destino;
        o.escala = escala;
        o.sobrescrever = true;
        const QString erro = demo::criaInstalacaoDemo(o);
        if (!erro.isEmpty()) {
            ADD_FAILURE() << erro.toStdString();
            return {};
        }
    }
    return destino;
}

// A test's own copy of the demo installation, with gorv.ini pointing at it,
// and LC101_EXE_DIR set to it while the copy lives.
struct CopiaDemo {
    QTemporaryDir raiz;
    QString pasta;    // the installation (gorv.ini)
    QString dados;    // .../GORV_8/
    QString banco;    // the current year's database file
    QString exporta;  // the text-export folder

    explicit CopiaDemo(int escala = 1) {
        const QString origem = InstalacaoDemoCompartilhada(escala);
        if (origem.isEmpty()) return;
        pasta = raiz.filePath(QStringLiteral("demo"));
        QDirIterator it(origem, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        QDir().mkpath(pasta);
        while (it.hasNext()) {
            const QString de = it.next();
            const QString para = pasta + de.mid(origem.size());
            if (it.fileInfo().isDir())
                QDir().mkpath(para);
            else
                EXPECT_TRUE(QFile::copy(de, para)) << para.toStdString();
        }
        dados = pasta + QStringLiteral("/GORV_8/");
        banco = dados + QStringLiteral("ARQ2012/GORV2012.FDB");
        exporta = dados + QStringLiteral("EXPORTA/");
        const ArquivoIni ini(pasta, QStringLiteral("gorv.ini"));
        ini.grava(QStringLiteral("GORV"), QStringLiteral("Caminho_Base_Dados"), dados);
        ini.grava(QStringLiteral("EXPORTACAO"), QStringLiteral("PUBLICA"), exporta);
        qputenv("LC101_EXE_DIR", pasta.toLocal8Bit());
    }
    ~CopiaDemo() { qunsetenv("LC101_EXE_DIR"); }
};

}  // namespace teste
