// Times annex VII's print (bimester 6, through its window) with its typed
// file "ANX7_RP_P441.XML" grown to 1, 5, 10 and 20 MB (rows added by hand,
// bench/rreo/comum/DigitadoCrescido.h), against the floor of one plain pass
// over the same file: loaded, each row's twelve months summed, saved once.
// The print should cost the builder's statements (the same at every size)
// plus about that floor: its time per megabyte should not grow with the
// size.
//
// Each size is timed in alternating pairs (the plain pass first in one pair,
// the print first in the next); before each run the grown file is put back
// as grown (untimed), so that every print computes the formula rows and
// writes the file, as the first print after the rows were typed does. For
// each size: the medians of the wall and CPU times (user + system, the
// embedded engine included), the print's CPU time per megabyte above the
// statements (the print with the demo's own file), and the ratio print /
// plain pass (min, median, max over the pairs); the machine's load average
// at the start and the end.
//
// Usage: bench_anexo7_digitado [installation folder] [pairs] [sizes in MB]
//   a temporary scale-1 demo, 3 pairs and "1,5,10,20" by default; a folder
//   that already holds an installation is used as it is (the typed file is
//   put back as it was at the end).
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/comum/ImpressaoPeriodo.h"
#include "bench/comum/InstalacaoBancada.h"
#include "bench/comum/ParesAlternados.h"
#include "bench/rreo/comum/DigitadoCrescido.h"
#include "core/dados/EstadoExecucao.h"
#include "core/rotinas/Caminhos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"
#include "platform/text/GravacaoAtomica.h"
#include "rreo/anexo07/UnitRel07.h"
#include "tests/apoio/RespondedorRoteirizado.h"

using namespace Qt::StringLiterals;

namespace {

QByteArray le(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The floor: the file read once, every row's months summed, written once.
void passagemSimples(const QString& arquivo) {
    ClientDataSet d;
    d.LoadFromFile(arquivo);
    std::vector<Field> meses;
    for (int m = 1; m <= 12; ++m) meses.push_back(d.FieldByName(u"VALOR%1"_s.arg(m, 2, 10, QLatin1Char('0'))));
    double total = 0;
    for (d.First(); !d.Eof(); d.Next())
        for (const Field& f : meses) total += f.AsFloat();
    volatile double guarda = total;
    (void)guarda;
    d.SaveToFile(arquivo);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporaria;
    const auto [instalacao, pares, tamanhos] = bancada::argumentosPorTamanho(argc, argv, temporaria);
    if (!instalacao.ok) return 1;

    bancada::ImpressaoPeriodo ambiente;  // the data module, the connections, the preview answered
    ui::ScriptedResponder respostas;
    const auto imprime = bancada::anexoDoPeriodo<TForm07>("VII", 5).imprime;
    const QString arquivo = arquivos::localiza(BuscaCaminho(u"D"_s), u"ANX7_RP_P441.XML"_s);
    const QByteArray original = le(arquivo);
    if (original.isEmpty()) {
        std::fprintf(stderr, "sem %s\n", qPrintable(arquivo));
        return 1;
    }
    bool completas = true;
    auto impressao = [&] {
        const std::unique_ptr<JanelaAnexo> w = imprime();
        completas = completas && w->UltimaImpressaoCompleta();
    };

    // The statements alone: the print with the demo's own typed file.
    impressao();  // warms the caches
    std::vector<double> base;
    for (int i = 0; i < 3; ++i) base.push_back(bancada::medeParedeECpu(impressao).cpu);
    const double cpuSemArquivo = bancada::mediana(base);

    std::printf("Anexo VII com \"ANX7_RP_P441.XML\" crescido, 6o bimestre (escala %d), %d par(es) por tamanho\n",
                instalacao.escala, pares);
    std::printf("carga (loadavg) no início: %s\n", bancada::cargaMedia().constData());
    std::printf("impressão com o arquivo da demonstração: CPU %.2f s\n", cpuSemArquivo);
    bancada::cabecalhoPorTamanho("impr");
    for (const double mb : tamanhos) {
        const qint64 tamanho = bancada::cresceDigitado(arquivo, original, {12, true, true}, qint64(mb * 1024 * 1024));
        const QByteArray crescido = le(arquivo);
        ClientDataSet contagem;
        contagem.LoadFromFile(arquivo);
        const int linhas = contagem.RecordCount();
        contagem.Close();
        // The print may rewrite its typed file: each side starts from the grown one.
        bancada::linhaPorTamanho(
            tamanho / (1024.0 * 1024.0), linhas, pares, cpuSemArquivo, impressao, [&] { passagemSimples(arquivo); },
            [&] { arquivos::gravaAtomico(arquivo, crescido); });
    }
    arquivos::gravaAtomico(arquivo, original);
    std::printf("carga (loadavg) no fim: %s\n", bancada::cargaMedia().constData());
    if (!completas) std::printf("ATENÇÃO: alguma impressão não chegou ao fim\n");
    qunsetenv("LC101_EXE_DIR");
    return 0;
}
