// Times the SIGAP export run ("Gerar &XML" on the screen's RGF or RREO tab,
// every annual file included, the files written) with one of its annex data
// files grown to 1, 5, 10 and 20 MB, against the floor of one plain pass
// over the same file: loaded, every amount of every row summed. The run
// should cost its other files (the same at every size) plus a constant
// multiple of that floor: its time per megabyte should not grow with the
// size.
//
// The data folder holds the SIGAP test fixtures (entity 12, 2012, second
// quadrimester and second bimester). A grown file keeps its own rows and
// then holds rows as a real one holds more of them: the file's rows copied in
// turn, amounts varied, and the marks of each
// source (a budget unit of its own, an earmarked resource of its own, a
// publication of another entity or period).
//
// Each size is timed in alternating pairs (the plain pass first in one pair,
// the run first in the next). For each source and size: the medians of the
// wall and CPU times (user + system), the run's CPU time per megabyte above
// the run with the fixture's own file, and the ratio run / plain pass (wall:
// min, median, max over the pairs); the machine's load average at the start
// and the end.
//
// Usage: bench_sigap_fonte [installation folder] [pairs] [sizes in MB] [sources]
//   a temporary scale-1 demo, 3 pairs, "1,5,10,20" and every source below
//   by default; sources by file name, comma-separated.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/comum/InstalacaoBancada.h"
#include "bench/comum/ParesAlternados.h"
#include "bench/rreo/comum/DigitadoCrescido.h"
#include "core/dados/EstadoExecucao.h"
#include "core/rotinas/Caminhos.h"
#include "export/sigap/USIGAP_RO.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/ui/Mensagens.h"
#include "tests/apoio/RespondedorRoteirizado.h"

using namespace Qt::StringLiterals;

namespace {

struct Fonte {
    QString arquivo;
    bool rgf;  // run on the RGF tab, else on the RREO tab
    // The marks of the `i`-th added row, set over the copied values.
    std::function<void(ClientDataSet&, int)> marcas;
};

// A resource is its group and code together: 900,000 of them, in groups
// from 100 on (the fixtures' are below).
void recurso(ClientDataSet& d, int i) {
    d.FieldByName(u"VINGRUPO"_s).SetAsString(QString::number(100 + i / 1000 % 900));
    d.FieldByName(u"VINCODIGO"_s).SetAsString(u"%1"_s.arg(i % 1000, 3, 10, QLatin1Char('0')));
    d.FieldByName(u"VINCODIGONOME"_s).SetAsString(u"Recurso de Convênio nº %1"_s.arg(i));
}

const std::vector<Fonte>& fontes() {
    static const std::vector<Fonte> f = {
        // Remaining payables by budget unit: one row per unit (a power and
        // a unit of its own, three million of them; the row's order and
        // group stay those of the copied row, the only ones the window
        // writes).
        {u"ANX9_RREO_SIGAP.XML"_s, false,
         [](ClientDataSet& d, int i) {
             d.FieldByName(u"PODER"_s).SetAsString(u"%1"_s.arg(i / 30000 % 100, 2, 10, QLatin1Char('0')));
             d.FieldByName(u"ORGAO"_s)
                 .SetAsString(
                     u"%1.%2"_s.arg(i % 3 + 1, 2, 10, QLatin1Char('0')).arg(i % 10000, 4, 10, QLatin1Char('0')));
             d.FieldByName(u"NOME"_s).SetAsString(u"Unidade Orçamentária nº %1"_s.arg(i));
         }},
        // Cash and remaining payables by earmarked resource: one row per resource.
        {u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s, true, recurso},
        {u"ANX6_RGF_SIGAP.XML"_s, true, recurso},
        // The publication register: every entity's publications of every
        // period, this entity's of this bimester one in some 2,500.
        {u"PublicacaoSIGAP.XML"_s, false,
         [](ClientDataSet& d, int i) {
             d.FieldByName(u"Entidade"_s).SetAsInteger(10 + i % 41);
             const QDate ref = QDate(2008 + i / 12 % 5, i % 12 + 1, 1).addMonths(1).addDays(-1);
             d.FieldByName(u"DataRef"_s).SetAsDate(ref);
             d.FieldByName(u"DataPub"_s).SetAsDate(ref.addDays(15));
             d.FieldByName(u"Descricao"_s).SetAsString(u"Diário Oficial do Município, edição nº %1"_s.arg(i));
         }},
    };
    return f;
}

bool ehValor(FieldType t) { return t == FieldType::Float || t == FieldType::Currency; }

// Appends rows copied from `modelos` in turn: amounts varied, then the
// source's marks (which make each row's key its own: the export refuses a
// repeated key, and a line number its window does not write).
bancada::Acrescenta acrescentaCopias(const std::vector<QVariantList>& modelos, const Fonte& fonte) {
    return [&modelos, &fonte](ClientDataSet& d, int inicio, int n) {
        for (int i = inicio; i < inicio + n; ++i) {
            const QVariantList& m = modelos[size_t(i) % modelos.size()];
            d.Append();
            for (int k = 0; k < d.FieldCount(); ++k) {
                Field f = d.Fields(k);
                const QString nome = f.FieldName().toUpper();
                if (ehValor(f.DataType()) && !m[k].isNull())
                    f.SetAsFloat(std::round((m[k].toDouble() * (1 + i % 13 / 10.0) + i % 7 * 0.125) * 1000) / 1000);
                else
                    f.SetValue(m[k]);
            }
            fonte.marcas(d, i);
            d.Post();
        }
    };
}

// The floor: the file read once, every amount of every row summed.
void passagemSimples(const QString& arquivo) {
    ClientDataSet d;
    d.LoadFromFile(arquivo);
    std::vector<Field> valores;
    for (int k = 0; k < d.FieldCount(); ++k)
        if (ehValor(d.Fields(k).DataType())) valores.push_back(d.Fields(k));
    double total = 0;
    for (d.First(); !d.Eof(); d.Next())
        for (const Field& f : valores) total += f.AsFloat();
    volatile double guarda = total;
    (void)guarda;
}

QByteArray le(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporaria;
    const auto [instalacao, pares, tamanhos] = bancada::argumentosPorTamanho(argc, argv, temporaria);
    if (!instalacao.ok) return 1;
    const QStringList escolhidas =
        argc > 4 ? QString::fromLocal8Bit(argv[4]).split(u',', Qt::SkipEmptyParts) : QStringList();

    // The fixture data files in the year's data folder.
    const QString pastaDados = BuscaCaminho(u"D"_s);
    const QDir fixtures(QStringLiteral(LC101_SIGAP_DADOS));
    for (const QString& n : fixtures.entryList(QDir::Files)) {
        QFile::remove(arquivos::localiza(pastaDados, n));
        QFile::copy(fixtures.filePath(n), pastaDados + n);
    }
    QTemporaryDir saida;

    // The screen as the user leaves it before "Gerar &XML": period chosen,
    // every annex printed, the annual files asked for.
    ui::ScriptedResponder respostas;
    TFrmSigapRO tela;
    tela.show();
    TFrmSigapRO::Estado().CodEntidade = u"12"_s;
    TFrmSigapRO::Estado().AnoSIGAP = u"2012"_s;
    tela.ComboBox2->setCurrentIndex(1);
    tela.ComboBox2Change();
    tela.combomes->setCurrentIndex(1);
    tela.combomesChange();
    tela.CkAnualRGF->setChecked(true);
    tela.CkAnualRREO->setChecked(true);
    tela.EdtLocal->setText(saida.path() + u"/"_s);
    bool completas = true;
    const auto execucao = [&](bool rgf) {
        return [&, rgf] {
            SIGAP_RGF_ANX1 = SIGAP_RGF_ANX2 = SIGAP_RGF_ANX3 = SIGAP_RGF_ANX4 = SIGAP_RGF_ANX5 = SIGAP_RGF_ANX6 = true;
            SIGAP_ANX6 = SIGAP_ANX9 = SIGAP_ANX10 = SIGAP_ANX11 = SIGAP_ANX13 = SIGAP_ANX16 = true;
            respostas.limpa();
            rgf ? tela.BtnGerarRGFClick() : tela.BtnGerarRREOClick();
            const QStringList textos = respostas.textos();
            const bool completa = textos.size() == 1 && textos.front().contains(u"gerados com sucesso"_s);
            // The first run that fails says why (a timing of a refusal is
            // no timing of the run).
            if (!completa && completas) std::printf("ATENÇÃO: %s\n", qPrintable(textos.join(u" | "_s)));
            completas = completas && completa;
        };
    };

    std::printf("Exportação SIGAP (TCE-RO) com um arquivo de dados crescido, escala %d, %d par(es) por tamanho\n",
                instalacao.escala, pares);
    std::printf("carga (loadavg) no início: %s\n", bancada::cargaMedia().constData());
    for (const Fonte& fonte : fontes()) {
        if (!escolhidas.isEmpty() && !escolhidas.contains(fonte.arquivo, Qt::CaseInsensitive)) continue;
        const QString arquivo = arquivos::localiza(pastaDados, fonte.arquivo);
        const QByteArray original = le(arquivo);
        std::vector<QVariantList> modelos;
        {
            ClientDataSet d;
            d.SetXMLData(original, arquivo);
            for (d.First(); !d.Eof(); d.Next()) {
                QVariantList linha;
                for (int k = 0; k < d.FieldCount(); ++k) linha << d.Fields(k).Value();
                modelos.push_back(linha);
            }
        }
        const auto roda = execucao(fonte.rgf);
        roda();  // warms the caches
        std::vector<double> base;
        for (int i = 0; i < 3; ++i) base.push_back(bancada::medeParedeECpu(roda).cpu);
        const double cpuSemCrescer = bancada::mediana(base);
        std::printf("\n%s (execução do %s): com o arquivo da fixture, CPU %.3f s\n", qPrintable(fonte.arquivo),
                    fonte.rgf ? "RGF" : "RREO", cpuSemCrescer);
        bancada::cabecalhoPorTamanho("exec");
        for (const double mb : tamanhos) {
            const qint64 tamanho =
                bancada::cresceArquivo(arquivo, original, acrescentaCopias(modelos, fonte), qint64(mb * 1024 * 1024));
            ClientDataSet contagem;
            contagem.LoadFromFile(arquivo);
            const int linhas = contagem.RecordCount();
            contagem.Close();
            bancada::linhaPorTamanho(tamanho / (1024.0 * 1024.0), linhas, pares, cpuSemCrescer, roda,
                                     [&] { passagemSimples(arquivo); });
        }
        arquivos::gravaAtomico(arquivo, original);
    }
    std::printf("\ncarga (loadavg) no fim: %s\n", bancada::cargaMedia().constData());
    if (!completas) std::printf("ATENÇÃO: alguma execução não terminou com a mensagem de sucesso\n");
    qunsetenv("LC101_EXE_DIR");
    return 0;
}
