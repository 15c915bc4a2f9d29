#pragma once
// The data tree of a demo copy (GORV_8: the years' data folders, the pages,
// the exports, the table definitions) moved onto a file system that can be
// made full, for printing a window on a full disk. gorv.ini points at the
// moved tree; the database files stay on the ordinary disk, linked from it,
// so that the engine keeps working while no data file can be written.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

#include <functional>

#include "platform/text/ArquivoIni.h"
#include "platform/ui/Mensagens.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/DemoCompartilhada.h"
#include "tests/comum/SistemaCheio.h"

namespace teste {

using namespace Qt::StringLiterals;

struct DadosNoSistemaCheio {
    SistemaCheio fs;
    QString dados;  // the moved GORV_8/

    explicit DadosNoSistemaCheio(const CopiaDemo& demo) : dados(fs.caminho(u"GORV_8/"_s)) {
        const QString origem = QDir(demo.dados).absolutePath();
        QDir().mkpath(dados);
        QDirIterator it(origem, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString de = it.next();
            const QString para = dados + de.mid(origem.size() + 1);
            if (it.fileInfo().isDir())
                QDir().mkpath(para);
            else if (de.endsWith(u".FDB"_s, Qt::CaseInsensitive))
                EXPECT_TRUE(QFile::link(de, para)) << para.toStdString();
            else
                EXPECT_TRUE(QFile::copy(de, para)) << para.toStdString();
        }
        const ArquivoIni ini(demo.pasta, u"gorv.ini"_s);
        ini.grava(u"GORV"_s, u"Caminho_Base_Dados"_s, dados);
        ini.grava(u"EXPORTACAO"_s, u"PUBLICA"_s, dados + u"EXPORTA/"_s);
    }

    // The bytes of every file of the tree, hidden ones included (a failed
    // write leaves no temporary file), the database links and the filler
    // left out.
    QMap<QString, QByteArray> retrato() const {
        QMap<QString, QByteArray> m;
        QDirIterator it(fs.pasta(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (it.fileInfo().isSymLink() || it.fileName() == u".enchimento"_s) continue;
            QFile arq(f);
            EXPECT_TRUE(arq.open(QIODevice::ReadOnly)) << f.toStdString();
            m.insert(QDir(fs.pasta()).relativeFilePath(f), arq.readAll());
        }
        return m;
    }

    // No box of `r` takes a write failure for a damaged file: none asks the
    // user to delete a file (the structure warning's "Exclua o arquivo"),
    // which would lose the typed figures of a file that is whole.
    static void confereQueNenhumaCaixaPedeExclusao(const ui::ScriptedResponder& r) {
        for (const QString& texto : r.textos()) EXPECT_FALSE(texto.contains(u"Exclua"_s)) << texto.toStdString();
    }

    // Prints with `imprime` (true when the print ran to its end) on the
    // ordinary tree, then again with the file system full: the second print
    // shows one message, the write failure naming a file of the tree and the
    // disk's reason, never the structure warning that asks the user to delete
    // a file; every file stays byte-identical and no temporary file remains.
    void confereImpressaoNoDiscoCheio(const std::function<bool()>& imprime) {
        if (!fs.tmpfs()) GTEST_SKIP() << "needs a tmpfs (root): a file-size limit would stop the database too";
        {
            ui::ScriptedResponder r;
            ASSERT_TRUE(imprime()) << r.textos().join(u" | "_s).toStdString();
        }
        const QMap<QString, QByteArray> antes = retrato();
        ui::ScriptedResponder r;
        fs.enche();
        const bool completa = imprime();
        fs.esvazia();
        EXPECT_FALSE(completa);
        confereQueNenhumaCaixaPedeExclusao(r);
        ASSERT_EQ(r.caixas().size(), 1) << r.textos().join(u" | "_s).toStdString();
        const QString texto = r.caixas().first().texto;
        EXPECT_TRUE(texto.contains(u"Não foi possível gravar o arquivo "_s + dados)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(fs.motivoEsperado())) << texto.toStdString();
        const QMap<QString, QByteArray> depois = retrato();
        EXPECT_EQ(depois.keys(), antes.keys()) << "files lost or temporary files left";
        for (auto a = antes.cbegin(); a != antes.cend(); ++a)
            EXPECT_TRUE(depois.value(a.key()) == a.value()) << a.key().toStdString() << " changed";
    }
};

}  // namespace teste
