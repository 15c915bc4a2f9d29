#pragma once
// The temporary folder of this process (where the copies of a demo go) moved
// into a folder with accents, blanks and quotes while it lives, as a
// Brazilian user's folders have them:
//
//   const teste::TemporariaComAcentos temporaria;  // TMPDIR is temporaria.pasta
//   const teste::DemoCompartilhada::Copia copia = ...;
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace teste {

struct TemporariaComAcentos {
    QTemporaryDir raiz;
    QByteArray antes = qgetenv("TMPDIR");
    QString pasta = raiz.filePath(QStringLiteral("Prefeitura de São José/Instalação ção \"d'Ávila\""));
    TemporariaComAcentos() {
        QDir().mkpath(pasta);
        qputenv("TMPDIR", QFile::encodeName(pasta));
    }
    ~TemporariaComAcentos() {
        if (antes.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", antes);
    }
    TemporariaComAcentos(const TemporariaComAcentos&) = delete;
    TemporariaComAcentos& operator=(const TemporariaComAcentos&) = delete;
};

}  // namespace teste
