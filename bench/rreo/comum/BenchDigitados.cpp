// Times two RREO windows of bimester 6 printed with a typed file grown to a
// chosen size: annex VII with "ANX7_RP_P441.XML" (rows added by hand after
// the default ones: typed months, and one row in four a formula over the
// three rows before it, one in fifty a total) and annex V with
// "ANX5_PREV_KW63.XML" (rows added the same way, typed bimesters), which it
// reads when the typed file stands in for last year's database (printed
// here without that database). The time
// of a print should grow with the file's size, not with its square: each
// size is printed once, after one print with the demo's own files that
// warms the caches, and the wall and CPU times (user + system, the embedded
// engine included) are given with the time per megabyte.
//
// Usage: bench_digitados [scale] [installation folder] [rounds] [sizes in MB]
//   scale 1, 1 round and the sizes "1,5,20" by default; a folder that
//   already holds an installation is used as it is (the typed files are
//   put back as they were after each print).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/comum/ImpressaoPeriodo.h"
#include "bench/comum/InstalacaoBancada.h"
#include "bench/rreo/comum/DigitadoCrescido.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/EstadoExecucao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"
#include "platform/text/GravacaoAtomica.h"
#include "rreo/anexo05/UQuadroV_577.h"
#include "rreo/anexo07/UnitRel07.h"
#include "tests/apoio/RespondedorRoteirizado.h"

using namespace Qt::StringLiterals;

namespace {

double cpuMs() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t k = v.size();
    return k % 2 ? v[k / 2] : (v[k / 2 - 1] + v[k / 2]) / 2;
}

// One typed file and how a row added by hand looks in it.
struct Digitado {
    const char* anexo;
    QString nome;
    bancada::FormaDigitado forma;
    bool semAnterior;  // printed without last year's database
    std::function<std::unique_ptr<JanelaAnexo>()> imprime;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporaria;
    char* args[] = {argv[0], argc > 1 ? argv[1] : const_cast<char*>("1"), argc > 2 ? argv[2] : nullptr};
    const bancada::Instalacao instalacao = bancada::preparaInstalacao(argc > 2 ? 3 : 2, args, temporaria);
    if (!instalacao.ok) return 1;
    const int voltas = bancada::repeticoes(argc, argv, 1);
    std::vector<double> tamanhos;
    for (const QString& t : QString::fromLocal8Bit(argc > 4 ? argv[4] : "1,5,20").split(u','))
        if (t.toDouble() > 0) tamanhos.push_back(t.toDouble());

    bancada::ImpressaoPeriodo ambiente;  // the data module, the connections, the preview answered
    ui::ScriptedResponder respostas;
    const int b6 = 5;
    const Digitado digitados[] = {
        {"VII", u"ANX7_RP_P441.XML"_s, {12, true, true}, false, bancada::anexoDoPeriodo<TForm07>("VII", b6).imprime},
        {"V",
         u"ANX5_PREV_KW63.XML"_s,
         {6, false, false},
         true,
         bancada::anexoDoPeriodo<TFQuadroV_577>("V", b6).imprime},
    };
    const QString pasta = BuscaCaminho(u"D"_s);

    std::printf("Arquivo digitado crescido, 6o bimestre (escala %d), mediana de %d volta(s)\n", instalacao.escala,
                voltas);
    std::printf("%-6s %10s %8s %12s %12s %12s\n", "anexo", "MB", "linhas", "parede (s)", "CPU (s)", "CPU/MB (s)");
    for (const Digitado& g : digitados) {
        const QString arquivo = arquivos::localiza(pasta, g.nome);
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "sem %s\n", qPrintable(arquivo));
            return 1;
        }
        const QByteArray original = f.readAll();
        f.close();
        BaseAnteriorOK = !g.semAnterior;
        g.imprime();  // warms the caches with the demo's own file
        BaseAnteriorOK = true;
        for (double mb : tamanhos) {
            const qint64 tamanho = bancada::cresceDigitado(arquivo, original, g.forma, qint64(mb * 1024 * 1024));
            ClientDataSet contagem;
            contagem.LoadFromFile(arquivo);
            const int linhas = contagem.RecordCount();
            std::vector<double> paredes, cpus;
            bool completa = true;
            for (int v = 0; v < voltas; ++v) {
                QElapsedTimer t;
                t.start();
                const double u = cpuMs();
                BaseAnteriorOK = !g.semAnterior;
                const std::unique_ptr<JanelaAnexo> w = g.imprime();
                BaseAnteriorOK = true;
                paredes.push_back(t.nsecsElapsed() / 1e9);
                cpus.push_back((cpuMs() - u) / 1e3);
                completa = completa && w->UltimaImpressaoCompleta();
            }
            const double mbReal = tamanho / (1024.0 * 1024.0);
            std::printf("%-6s %10.2f %8d %12.2f %12.2f %12.2f%s\n", g.anexo, mbReal, linhas, mediana(paredes),
                        mediana(cpus), mediana(cpus) / mbReal, completa ? "" : "  (impressão incompleta)");
            std::fflush(stdout);
            // The next size starts from the file as the demo made it.
            arquivos::gravaAtomico(arquivo, original);
        }
    }
    qunsetenv("LC101_EXE_DIR");
    return 0;
}
