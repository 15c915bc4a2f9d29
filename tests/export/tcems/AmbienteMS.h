#pragma once
// A small installation for the transparency export: "gorv.ini" pointing at a
// data tree with the year's data folder ("D") and the table-definition
// folder ("TD"), an output folder, the flags and the export module. No
// database: the writer reads files only.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/dados/UDmMs.h"
#include "export/tcems/RegrasValor.h"
#include "export/tcems/TransparenciaMS.h"
#include "platform/dataset/ClientDataSet.h"
#include "tests/ImprimeQString.h"

namespace teste {

using namespace Qt::StringLiterals;

inline QByteArray leArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void gravaArquivo(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

inline QString fixture(const QString& nome) { return QStringLiteral(LC101_FIXTURES_DIR "/") + nome; }

// Every entry of a folder (hidden ones too), to show that no temporary file
// was left behind.
inline QStringList conteudoDaPasta(const QString& pasta) {
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A line of bytes as a person can read it: bytes outside ASCII as \xNN.
inline std::string legivel(const QByteArray& linha) {
    std::string s;
    for (const char c : linha) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            s += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            s += hex;
        }
    }
    return s;
}

// The lines around the first difference of two files, for a failure message.
inline std::string diferenca(const QByteArray& esperado, const QByteArray& obtido) {
    const QList<QByteArray> a = esperado.split('\n'), b = obtido.split('\n');
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (a.value(i) == b.value(i)) continue;
        std::string s = "first difference at line " + std::to_string(i + 1) + ":\n";
        for (qsizetype j = std::max<qsizetype>(0, i - 2); j < std::min(n, i + 3); ++j) {
            s += "  expected " + std::to_string(j + 1) + ": " + legivel(a.value(j)) + "\n";
            s += "  obtained " + std::to_string(j + 1) + ": " + legivel(b.value(j)) + "\n";
        }
        return s;
    }
    return "the files differ";
}

// xmllint's verdict on `arquivo` against the hand-written schema: empty when valid.
inline QString validaEsquema(const QString& arquivo) {
    QProcess p;
    p.start(u"xmllint"_s, {u"--noout"_s, u"--nonet"_s, u"--schema"_s, fixture(u"lrf.xsd"_s), arquivo});
    if (!p.waitForFinished(60000)) return u"xmllint não terminou"_s;
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return {};
    return QString::fromLocal8Bit(p.readAllStandardError() + p.readAllStandardOutput());
}

struct AmbienteMS {
    QTemporaryDir raiz;
    QString dados;   // BuscaCaminho("D")
    QString tabdef;  // BuscaCaminho("TD")
    QString saida;   // the folder typed on the screen, with its separator
    TDMMS flags;
    tcems::TransparenciaMS ms{flags};

    AmbienteMS() {
        const QString gorv8 = raiz.filePath(u"GORV_8"_s) + u'/';
        dados = gorv8 + u"ARQ2012/"_s;
        tabdef = gorv8 + u"TABDEF/"_s;
        saida = raiz.filePath(u"Exporta"_s) + u'/';
        for (const QString& p : {dados, tabdef, saida}) QDir().mkpath(p);
        gravaArquivo(raiz.filePath(u"gorv.ini"_s),
                     u"[GORV]\r\nAno=2012\r\nCaminho_Base_Dados=%1\r\nDLL=\r\n"_s.arg(gorv8).toUtf8());
        qputenv("LC101_EXE_DIR", raiz.path().toLocal8Bit());
    }
    ~AmbienteMS() { qunsetenv("LC101_EXE_DIR"); }

    void copiaModelo(const QString& nome) {
        QFile::remove(tabdef + nome);
        ASSERT_TRUE(QFile::copy(fixture(nome), tabdef + nome)) << nome.toStdString();
    }
};

// A data file of the annex windows' kind: the fields, then each row's values
// in field order (a shorter row leaves its last fields null).
inline void gravaTabela(const QString& arquivo, const QList<FieldDef>& campos, const QList<QVariantList>& linhas) {
    ClientDataSet d(u"d"_s);
    d.SetFieldDefs(campos);
    d.CreateDataSet();
    for (const QVariantList& l : linhas) {
        d.Append();
        for (int i = 0; i < l.size(); ++i) d.Fields(i).SetValue(l[i]);
        d.Post();
    }
    d.SaveToFile(arquivo);
}

// The same with the key field first and float amounts after it.
inline void gravaTabela(const QString& arquivo, const FieldDef& chave, const QStringList& valores,
                        const QList<QVariantList>& linhas) {
    QList<FieldDef> campos{chave};
    for (const QString& v : valores) campos << FieldDef(v, FieldType::Float);
    gravaTabela(arquivo, campos, linhas);
}

// `n` columns of the "0.00" placeholder.
inline QStringList zeros(int n) { return QStringList(n, u"0.00"_s); }

// The test's annex data file "DADOS_TESTE.XML": one row per template line
// number, with a float, a money and a text amount.
inline void gravaDadosTeste(const QString& pasta) {
    const QVariant nulo;
    gravaTabela(pasta + u"DADOS_TESTE.XML"_s,
                {{u"LINHA"_s, FieldType::Integer},
                 {u"PREV"_s, FieldType::Float},
                 {u"ATUAL"_s, FieldType::Currency},
                 {u"TEXTO"_s, FieldType::String, 20}},
                {{1, 1500.5, nulo, u"12,5"_s},
                 {7, 1e-7, -80.0, nulo},
                 {10, 0.0, 1234567.89, u"7"_s},
                 {2, 1e15, 0.5, u"-3,25"_s}});
}

// A column map for the tests: the row of the line's number in
// "DADOS_TESTE.XML", by the text rule, the raw text rule and the text rule of
// a text field, then the running sum of PREV over the annex (held in
// RETIDO1); three placeholders for a missing row. Records the numbers it gets.
inline tcems::BlocoColunas blocoDeTeste(QStringList* chamadas = nullptr) {
    return [chamadas](tcems::ChamadaAnexo& q, const QString& GRUPO, const QString& LINHA) -> QStringList {
        if (chamadas) *chamadas << q.ANX + u':' + GRUPO + u'/' + LINHA;
        ClientDataSet& d = q.DMMS.carregaDados(u"dados_teste.xml"_s, u"LINHA"_s);
        if (!d.FindKey({LINHA})) return {tcems::marcador(), tcems::marcador(), tcems::marcador(u"0"_s)};
        q.RETIDO1 += d.FieldByName(u"PREV"_s).AsFloat();
        return {tcems::regraTexto(d.FieldByName(u"PREV"_s)), tcems::regraTextoCru(d.FieldByName(u"ATUAL"_s)),
                tcems::regraTexto(d.FieldByName(u"TEXTO"_s)), tcems::regraFloat(q.RETIDO1)};
    };
}

}  // namespace teste
