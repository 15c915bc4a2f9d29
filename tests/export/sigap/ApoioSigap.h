#pragma once
// What the SIGAP tests share: the fixture folders, a builder context on the
// fixture data files, golden-file comparison with a readable diff, schema
// validation with xmllint and reading a written file back.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "export/sigap/ContextoSigap.h"
#include "platform/dataset/ClientDataSet.h"

namespace teste_sigap {

inline QString fixtures(const QString& nome = QString()) {
    return QStringLiteral(LC101_FIXTURES_DIR) + (nome.isEmpty() ? QString() : QStringLiteral("/") + nome);
}
inline QString pastaDadosFixture() { return fixtures(QStringLiteral("dados/")); }
inline QString esquema(const QString& raiz) {
    return QStringLiteral(LC101_SOURCE_DIR "/tests/export/sigap/esquemas/") + raiz + QStringLiteral(".xsd");
}

// The screen state of the fixtures: entity 12, exercise 2012, second
// quadrimester, second bimester.
inline sigap::ContextoSigap contexto(const QString& pastaDados, const QString& pastaXML) {
    sigap::ContextoSigap c;
    c.CodEntidade = QStringLiteral("12");
    c.AnoSIGAP = QStringLiteral("2012");
    c.MesRGF = QStringLiteral("08");
    c.MesRREO = QStringLiteral("04");
    c.MesSemestreRREO = QStringLiteral("06");
    c.pastaDados = pastaDados;
    c.PastaXML = pastaXML;
    return c;
}

// The closing message of a run that wrote every file into `pasta`
// ("RGF" or "RREO"): it names the folder.
inline QString sucesso(const QString& familia, const QString& pasta) {
    return QStringLiteral("Arquivos de %1 gerados com sucesso\rPasta: %2").arg(familia, pasta);
}

inline QByteArray le(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

// A copy of the fixture data folder that a test may change.
struct PastaDados {
    QTemporaryDir dir;
    PastaDados() { restaura(); }
    // Every fixture data file as it is in the source tree.
    void restaura() const {
        for (const QString& n : QDir(pastaDadosFixture()).entryList(QDir::Files)) {
            QFile::remove(caminho(n));
            QFile::copy(pastaDadosFixture() + n, caminho(n));
        }
    }
    QString pasta() const { return dir.path() + QStringLiteral("/"); }
    QString caminho(const QString& nome) const { return pasta() + nome; }
    // Replaces a data file with a packet of the given fields and rows.
    void grava(const QString& nome, const QList<FieldDef>& campos, const QList<QVariantList>& linhas) const {
        ClientDataSet cds;
        cds.SetFieldDefs(campos);
        cds.CreateDataSet();
        for (const QVariantList& l : linhas) {
            cds.Append();
            for (int i = 0; i < l.size(); ++i) cds.Fields(i).SetValue(l[i]);
            cds.Post();
        }
        QFile::remove(caminho(nome));
        cds.SaveToFile(caminho(nome));
    }
};

// Whether the bytes hold a UTF-8 pair of a Latin-1 letter (0xC2 or 0xC3 and a
// continuation byte): a file meant as Windows-1252 then went out as UTF-8.
inline bool temParUtf8(const QByteArray& bytes) {
    for (qsizetype i = 0; i + 1 < bytes.size(); ++i) {
        const auto a = uchar(bytes[i]), b = uchar(bytes[i + 1]);
        if ((a == 0xC2 || a == 0xC3) && b >= 0x80 && b <= 0xBF) return true;
    }
    return false;
}

// Byte comparison with the golden file fixtures/esperado/<nome>. On a
// difference the message lists the first differing lines. With
// LC101_ATUALIZA_ESPERADOS=1 the golden file is rewritten instead (review it
// before committing).
inline ::testing::AssertionResult igualAoEsperado(const QString& nome, const QByteArray& obtido) {
    const QString caminho = fixtures(QStringLiteral("esperado/") + nome);
    if (qEnvironmentVariableIntValue("LC101_ATUALIZA_ESPERADOS") == 1) {
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        if (f.open(QIODevice::WriteOnly)) f.write(obtido);
        return ::testing::AssertionSuccess();
    }
    const QByteArray esperado = le(caminho);
    if (esperado == obtido) return ::testing::AssertionSuccess();
    const QList<QByteArray> e = esperado.split('\n'), o = obtido.split('\n');
    QString diff;
    int mostradas = 0;
    for (qsizetype i = 0; i < std::max(e.size(), o.size()) && mostradas < 8; ++i) {
        const QByteArray a = i < e.size() ? e[i] : QByteArray("<fim>");
        const QByteArray b = i < o.size() ? o[i] : QByteArray("<fim>");
        if (a == b) continue;
        diff += QStringLiteral("linha %1\n  esperado: %2\n  obtido:   %3\n")
                    .arg(i + 1)
                    .arg(QString::fromLatin1(a.toPercentEncoding(" <>/=.-+:&;\"?!_")),
                         QString::fromLatin1(b.toPercentEncoding(" <>/=.-+:&;\"?!_")));
        ++mostradas;
    }
    return ::testing::AssertionFailure() << nome.toStdString() << " difere do esperado (" << esperado.size()
                                         << " bytes esperados, " << obtido.size() << " obtidos):\n"
                                         << diff.toStdString();
}

// xmllint against the hand-written schema of the root.
inline ::testing::AssertionResult validaEsquema(const QString& arquivo, const QString& raiz) {
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), esquema(raiz), arquivo});
    if (!p.waitForStarted(30000))
        return ::testing::AssertionFailure() << "xmllint não encontrado (pacote libxml2-utils)";
    if (!p.waitForFinished(30000)) return ::testing::AssertionFailure() << "xmllint não terminou";
    if (p.exitCode() == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << p.readAllStandardError().toStdString();
}

// The records of a flat file read back by an XML parser: per record, the
// element texts in file order.
inline QList<QStringList> registrosLidos(const QByteArray& conteudo, const QString& raiz) {
    QList<QStringList> registros;
    QXmlStreamReader xml(conteudo);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QStringLiteral("Elem") + raiz) {
            QStringList campos;
            while (xml.readNextStartElement()) campos << xml.readElementText();
            registros << campos;
        }
    }
    if (xml.hasError()) registros << QStringList{QStringLiteral("ERRO: ") + xml.errorString()};
    return registros;
}

}  // namespace teste_sigap
