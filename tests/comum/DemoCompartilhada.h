#pragma once
// The demo installation for the end-to-end tests (annex windows, exports,
// the audit courts' layouts). It is built once per build of the test program
// and client state (ctest runs every test in a process of its own, so the
// installations live next to the executable, keyed by the executable's time
// stamp, behind a lock), and every test works on a fresh copy of it:
// Firebird's embedded engine lets one process at a time open a database file.
// A user who cannot write beside the executable (the suite run as a user
// who is not the build's owner) keeps them under the temporary folder
// instead, at the executable's path inside a folder of the user's own.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/text/ArquivoIni.h"
#include "suite/InstalacaoDemo.h"

namespace teste {

using namespace Qt::StringLiterals;

// The installation built for this executable and the client's state ("GO",
// "MS", "RO", "SP", "MA", "PI": the courts whose layouts the program knows);
// empty (with a test failure) when it could not be built. `escala`
// multiplies the demo's events and amounts (3: amounts in the hundreds of
// millions, for the layout of the printed annexes).
inline QString InstalacaoDemoCompartilhada(const QString& estado = u"GO"_s, int escala = 1) {
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    const QString base = QFileInfo(exe.absolutePath()).isWritable()
                             ? exe.absolutePath() + u"/demo-compartilhada"_s
                             : QDir::tempPath() + u"/lc101-demos-%1"_s.arg(::getuid()) + exe.absolutePath() +
                                   u"/demo-compartilhada"_s;
    // Test programs of one folder share `base`: each keeps its own builds
    // apart, so that one never removes what another is copying.
    const QString programa = exe.fileName() + u'-';
    const QString chave = programa + QString::number(exe.lastModified().toMSecsSinceEpoch());
    const QString pastaBuild = base + u'/' + chave;
    const QString destino = pastaBuild + u'/' + estado + (escala == 1 ? QString() : u"-x%1"_s.arg(escala));
    QDir().mkpath(base);
    QLockFile trava(base + u"/.trava"_s);
    trava.setStaleLockTime(15 * 60 * 1000);
    if (!trava.lock()) {
        ADD_FAILURE() << "demo installation lock";
        return {};
    }
    if (!QFileInfo::exists(destino + u"/gorv.ini"_s)) {
        // this program's installations of older builds go (and those named
        // by the build's time alone, as they were once)
        for (const QString& velha : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool soNumero = false;
            velha.toLongLong(&soNumero);
            if (velha != chave && (velha.startsWith(programa) || soNumero))
                QDir(base + u'/' + velha).removeRecursively();
        }
        demo::OpcoesDemo o;
        o.destino = destino;
        o.estado = estado;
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

// A test's own copy of the demo installation of `estado` (at `escala`),
// with gorv.ini pointing at it, and LC101_EXE_DIR set to it while the copy
// lives.
struct CopiaDemo {
    QTemporaryDir raiz;
    QString pasta;    // the installation (gorv.ini)
    QString dados;    // .../GORV_8/
    QString banco;    // the current year's database file
    QString exporta;  // the text-export folder

    explicit CopiaDemo(const QString& estado = u"GO"_s, int escala = 1) {
        const QString origem = InstalacaoDemoCompartilhada(estado, escala);
        if (origem.isEmpty()) return;
        pasta = raiz.filePath(u"demo"_s);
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
        dados = pasta + u"/GORV_8/"_s;
        banco = dados + u"ARQ2012/GORV2012.FDB"_s;
        exporta = dados + u"EXPORTA/"_s;
        const ArquivoIni ini(pasta, u"gorv.ini"_s);
        ini.grava(u"GORV"_s, u"Caminho_Base_Dados"_s, dados);
        ini.grava(u"EXPORTACAO"_s, u"PUBLICA"_s, exporta);
        qputenv("LC101_EXE_DIR", pasta.toLocal8Bit());
    }
    ~CopiaDemo() { qunsetenv("LC101_EXE_DIR"); }
};

}  // namespace teste
