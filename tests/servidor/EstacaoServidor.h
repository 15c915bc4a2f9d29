#pragma once
// A workstation of a municipality that keeps the suite's database on a
// server: a copy of the demo installation without database files of its
// own, whose gorv.ini names the server ("127.0.0.1/port"), the database
// folder as the server sees it, and its own local data folder.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include "platform/text/ArquivoIni.h"

namespace teste {

// Copies `origem` (an installation) to `destino` and points its gorv.ini at
// the databases under `pastaBancos` (the installation's "GORV_8/" folder
// that the server opens) through `servidor`. The data folders are its own,
// or those under `dadosCompartilhados` (a "GORV_8/" folder that another
// workstation uses too, as a share on the server). Empty on success, else
// why not.
inline QString criaEstacao(const QString& origem, const QString& destino, const QString& servidor,
                           const QString& pastaBancos, const QString& dadosCompartilhados = {}) {
    QDirIterator it(origem, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    QDir().mkpath(destino);
    while (it.hasNext()) {
        const QString de = it.next();
        const QString para = destino + de.mid(origem.size());
        if (it.fileInfo().isDir()) {
            QDir().mkpath(para);
        } else if (!de.endsWith(QStringLiteral(".FDB"), Qt::CaseInsensitive) && !QFile::copy(de, para)) {
            return QStringLiteral("não foi possível copiar ") + de;
        }
    }
    const QString dados = dadosCompartilhados.isEmpty() ? destino + QStringLiteral("/GORV_8/") : dadosCompartilhados;
    const ArquivoIni ini(destino, QStringLiteral("gorv.ini"));
    ini.grava(QStringLiteral("GORV"), QStringLiteral("Servidor"), servidor);
    ini.grava(QStringLiteral("GORV"), QStringLiteral("SO_Servidor"), QStringLiteral("LINUX"));
    ini.grava(QStringLiteral("GORV"), QStringLiteral("Caminho_Base_Dados"), pastaBancos);
    ini.grava(QStringLiteral("GORV"), QStringLiteral("Diretorio_Servidor"), dados);
    ini.grava(QStringLiteral("EXPORTACAO"), QStringLiteral("PUBLICA"), dados + QStringLiteral("EXPORTA/"));
    return {};
}

}  // namespace teste
