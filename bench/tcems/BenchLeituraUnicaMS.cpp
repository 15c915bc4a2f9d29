// Times the TCE-MS annex X (RREO) over a large "ANX10_577.XML": the template
// walk of the demo's line template with the data file kept for the whole
// annex (as a run does), against the same walk reading the file again for
// every template line (as the export did before: the kept copy is dropped
// before each line). Both give the same columns; the reads are counted.
//
// Usage: bench_tcems_leitura [MB ...]
//   1 2 20 by default. No database: a small installation of the data and
//   table-definition folders in a temporary folder.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include "core/dados/UDmMs.h"
#include "export/tcems/TransparenciaMS.h"
#include "platform/dataset/ClientDataSet.h"
#include "suite/TabdefDemo.h"

using namespace Qt::StringLiterals;

namespace {

const QString kAnexo10 = u"ANX10_577.XML"_s;

// An annex X data file of about `mb` megabytes: the rows of the template's
// lines and, after them, rows with long captions up to the size.
qint64 gravaAnexo10(const QString& caminho, double mb) {
    ClientDataSet d(u"d"_s);
    d.AddFieldDef(u"LINHAMS"_s, FieldType::Integer);
    d.AddFieldDef(u"DESCRICAO"_s, FieldType::String, 255);
    for (const char* c : {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADO", "RESTOS", "PERCENTUAL"})
        d.AddFieldDef(QString::fromLatin1(c), FieldType::Float);
    d.CreateDataSet();
    const QString legenda = u"Receita de impostos e transferências vinculadas à educação "_s.repeated(3);
    // About 360 bytes a row in the packet.
    const int linhas = std::max(200, int(mb * 1024 * 1024 / 360));
    for (int i = 1; i <= linhas; ++i) {
        d.Append();
        d.FieldByName(u"LINHAMS"_s).SetAsInteger(i);
        d.FieldByName(u"DESCRICAO"_s).SetAsString(legenda.left(200));
        int n = 0;
        for (const char* c : {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADO", "RESTOS", "PERCENTUAL"})
            d.FieldByName(QString::fromLatin1(c)).SetAsFloat((i % 997) * 1234.56 + ++n);
        d.Post();
    }
    d.SaveToFile(caminho);
    return QFileInfo(caminho).size();
}

struct Medida {
    double segundos = 0;
    int leituras = 0;
    QStringList linhas;
};

Medida mede(tcems::TransparenciaMS& ms, bool releCadaLinha) {
    Medida m;
    ms.leArquivo = [&m](ClientDataSet& destino, const QString& caminho) {
        ++m.leituras;
        destino.LoadFromFile(caminho);
    };
    const tcems::ParAnexo par{u"RREO"_s, u"10"_s};
    const tcems::BlocoColunas bloco = tcems::blocosDoPrograma().at(par);
    ms.blocos[par] = [&ms, bloco, releCadaLinha](tcems::ChamadaAnexo& q, const QString& g, const QString& l) {
        if (releCadaLinha) ms.esqueceDados(kAnexo10);
        return bloco(q, g, l);
    };
    ms.novoDocumento();
    QElapsedTimer t;
    t.start();
    ms.CRIAR_XML(u"RREO"_s, u"10"_s);
    m.segundos = t.nsecsElapsed() / 1e9;
    m.linhas = ms.documento.linhas();
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QList<double> tamanhos;
    for (int i = 1; i < argc; ++i) tamanhos << QString::fromLocal8Bit(argv[i]).toDouble();
    if (tamanhos.isEmpty()) tamanhos = {1, 2, 20};

    QTemporaryDir raiz;
    const QString gorv8 = raiz.filePath(u"GORV_8"_s) + u'/';
    const QString dados = gorv8 + u"ARQ2012/"_s;
    const QString tabdef = gorv8 + u"TABDEF/"_s;
    QDir().mkpath(dados);
    QDir().mkpath(tabdef);
    {
        QFile ini(raiz.filePath(u"gorv.ini"_s));
        if (!ini.open(QIODevice::WriteOnly)) return 1;
        ini.write(u"[GORV]\r\nAno=2012\r\nCaminho_Base_Dados=%1\r\nDLL=\r\n"_s.arg(gorv8).toUtf8());
    }
    qputenv("LC101_EXE_DIR", raiz.path().toLocal8Bit());
    if (const QString erro = demo::criaTabdef(tabdef); !erro.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }

    TDMMS flags;
    flags.NUM_BIM = u"6"_s;
    tcems::TransparenciaMS ms(flags);
    std::printf("%8s %9s | %10s %8s | %10s %8s | %8s\n", "MB", "linhas", "antes (s)", "leituras", "depois (s)",
                "leituras", "razão");
    for (const double mb : tamanhos) {
        const qint64 bytes = gravaAnexo10(dados + kAnexo10, mb);
        const Medida depois = mede(ms, false);
        const Medida antes = mede(ms, true);
        if (antes.linhas != depois.linhas) {
            std::fprintf(stderr, "Os documentos diferem em %.0f MB.\n", mb);
            return 1;
        }
        ClientDataSet contagem;
        contagem.LoadFromFile(dados + kAnexo10);
        std::printf("%8.1f %9d | %10.2f %8d | %10.3f %8d | %8.0f\n", bytes / 1048576.0, contagem.RecordCount(),
                    antes.segundos, antes.leituras, depois.segundos, depois.leituras,
                    antes.segundos / std::max(depois.segundos, 1e-9));
        std::fflush(stdout);
    }
    return 0;
}
