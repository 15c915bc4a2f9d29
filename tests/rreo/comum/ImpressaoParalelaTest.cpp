// A whole bimester printed with its tables built on worker threads writes
// the files the prints one after the other write, byte for byte; a build
// that fails, a cancel and the program asked to end stop the run with every
// file either as it was or whole.
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "core/anexo/APagarExecucao.h"
#include "core/anexo/ImpressaoParalela.h"
#include "core/dados/EstadoExecucao.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo01/UnitRel01.h"
#include "rreo/anexo02/UnitRel02.h"
#include "rreo/anexo03/UnitRel03.h"
#include "rreo/anexo05/UQuadroV_577.h"
#include "rreo/anexo06/UnitRel06.h"
#include "rreo/anexo07/UnitRel07.h"
#include "rreo/anexo09/UnitRel09.h"
#include "rreo/anexo10/UQuadroX_577.h"
#include "rreo/anexo11/UnitRel11_Novo.h"
#include "rreo/anexo13/UnitRel13.h"
#include "rreo/anexo14/UnitRel14.h"
#include "rreo/anexo16/UnitRel_16.h"
#include "rreo/anexo17/uPPP.h"
#include "rreo/anexo18/UnitRel18.h"
#include "tests/comum/JanelasDemo.h"

using namespace Qt::StringLiterals;
using teste::janelas::AmbienteJanela;

namespace {

using Janelas = std::vector<std::unique_ptr<JanelaAnexo>>;

template <class J>
std::unique_ptr<JanelaAnexo> preparada(int item) {
    auto w = std::make_unique<J>();
    w->show();
    w->PreparaExportacaoMS(item);
    return w;
}

// Every RREO window of bimester `bimestre` as the TCE-MS screen presets it,
// in the screen's order; the summary of annex XVIII last.
Janelas doBimestre(int bimestre) {
    const int b = bimestre - 1;
    Janelas j;
    j.push_back(preparada<TForm01>(b));
    j.push_back(preparada<TForm02>(b));
    j.push_back(preparada<TForm03>(b));
    j.push_back(preparada<TFQuadroV_577>(b));
    j.push_back(preparada<TForm06>(b));
    j.push_back(preparada<TForm07>(b));
    j.push_back(preparada<TForm09>(b));
    j.push_back(preparada<TFQuadroX_577>(b));
    j.push_back(preparada<TForm11_Novo>(b));
    j.push_back(preparada<TForm13>(0));
    j.push_back(preparada<TForm14>(0));
    j.push_back(preparada<TForm16>(bimestre == 6 ? 1 : 0));
    j.push_back(preparada<TfrmPPP>(b));
    j.push_back(preparada<TForm17>(b));
    return j;
}

QList<JanelaAnexo*> lista(const Janelas& j) {
    QList<JanelaAnexo*> l;
    for (const auto& w : j) l << w.get();
    return l;
}

// Every file of the installation but the databases, their locks and the
// PDFs (which carry the time of their print), by path; of the text exports
// the lines after the header (which carries the time it was written).
QMap<QString, QByteArray> arquivos(const QString& raiz) {
    QMap<QString, QByteArray> r;
    QDirIterator it(raiz, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString sufixo = it.fileInfo().suffix().toUpper();
        if (sufixo == u"FDB"_s || sufixo == u"PDF"_s || sufixo == u"LCK"_s) continue;
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) continue;
        QByteArray conteudo = f.readAll();
        if (sufixo == u"TXT"_s) conteudo = conteudo.mid(conteudo.indexOf('\n') + 1);
        r.insert(caminho.mid(raiz.size()), conteudo);
    }
    return r;
}

// The PDFs' names: each print leaves one.
QStringList pdfs(const QString& raiz) {
    QStringList r;
    QDirIterator it(raiz, {u"*.PDF"_s, u"*.pdf"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) r << it.next().mid(raiz.size());
    r.sort();
    return r;
}

// The files `depois` holds put back as `antes` held them (gone when it
// held none).
void volta(const QString& raiz, const QMap<QString, QByteArray>& antes, const QMap<QString, QByteArray>& depois) {
    for (auto it = depois.cbegin(); it != depois.cend(); ++it) {
        if (antes.value(it.key()) == it.value() && antes.contains(it.key())) continue;
        QFile f(raiz + it.key());
        if (!antes.contains(it.key())) {
            f.remove();
            continue;
        }
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(antes.value(it.key()));
    }
}

// Prints the bimester one annex after the other, in one run of the whole
// period, as the export screens do; how many ran to their end.
int umAposOutro(AmbienteJanela& amb, const Janelas& janelas) {
    const anexo::ExecucaoAPagar periodo(amb.modulo->Conexao, anexo::ExecucaoAPagar::Periodo),
        anterior(amb.modulo->ConexaoAnt, anexo::ExecucaoAPagar::Periodo);
    int n = 0;
    for (const auto& w : janelas) {
        w->BtnImprimirClick();
        if (!w->UltimaImpressaoCompleta()) break;
        ++n;
    }
    return n;
}

int emParalelo(AmbienteJanela& amb, const Janelas& janelas, anexo::ImpressaoParalela& paralela,
               const anexo::Progresso& progresso = {}) {
    const anexo::ExecucaoAPagar periodo(amb.modulo->Conexao, anexo::ExecucaoAPagar::Periodo),
        anterior(amb.modulo->ConexaoAnt, anexo::ExecucaoAPagar::Periodo);
    return paralela.imprime(lista(janelas), progresso);
}

// Every file is as it was before the run, or as the whole period one after
// the other wrote it: none half written, none of another period.
void nadaPelaMetade(const QMap<QString, QByteArray>& antes, const QMap<QString, QByteArray>& inteiro,
                    const QMap<QString, QByteArray>& agora) {
    for (auto it = agora.cbegin(); it != agora.cend(); ++it) {
        // The windows' working copies of their tables, and the copies some
        // builders keep of their table as they go (annex III's of each
        // year, XVI's first without rows), which each build writes anew
        // and nothing else reads.
        static const QStringList copias{u"/RREO_ANX3_RCL.XML"_s, u"/RREO_ANX16.XML"_s, u"/RREO_ANX6.XML"_s,
                                        u"/RREO_ANX7_REC_DES.XML"_s};
        if (it.key().contains(u"/TEMP/"_s) ||
            std::any_of(copias.cbegin(), copias.cend(), [&](const QString& c) { return it.key().endsWith(c); }))
            continue;
        SCOPED_TRACE(it.key().toStdString());
        const bool comoAntes = antes.contains(it.key()) && antes.value(it.key()) == it.value();
        const bool inteiroDoPeriodo = inteiro.contains(it.key()) && inteiro.value(it.key()) == it.value();
        EXPECT_TRUE(comoAntes || inteiroDoPeriodo);
    }
}

TEST(ImpressaoParalela, OBimestreEmParaleloEscreveOsArquivosDosAnexosUmAposOOutro) {
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    amb.modulo->ConexaoAnt.abre();
    const QString raiz = amb.demo.pasta;
    for (const int bimestre : {5, 6}) {
        SCOPED_TRACE(bimestre);
        const QMap<QString, QByteArray> antes = arquivos(raiz);
        ui::ScriptedResponder sequencial;
        const Janelas a = doBimestre(bimestre);
        const anexo::ContagemAPagar antesSequencial = anexo::ContagemAPagarDoProcesso();
        ASSERT_EQ(umAposOutro(amb, a), int(a.size())) << sequencial.textos().join(u" | "_s).toStdString();
        const anexo::ContagemAPagar depoisSequencial = anexo::ContagemAPagarDoProcesso();
        const QMap<QString, QByteArray> esperados = arquivos(raiz);
        const QStringList pdfsEsperados = pdfs(raiz);
        const QStringList caixas = sequencial.textos();

        // Back to the files as they were, so that the run in parallel
        // writes each again.
        volta(raiz, antes, esperados);
        ui::ScriptedResponder paralelo;
        const Janelas b = doBimestre(bimestre);
        anexo::ImpressaoParalela paralela(4);
        anexo::MedidorProgresso medidor;
        ASSERT_EQ(emParalelo(amb, b, paralela, medidor.progresso()), int(b.size()))
            << paralelo.textos().join(u" | "_s).toStdString();
        // The run's tables were filled once per database, by whichever
        // attachment needed each first, and copied into the others': no
        // more fills than one after the other.
        const anexo::ContagemAPagar depoisParalelo = anexo::ContagemAPagarDoProcesso();
        EXPECT_LE(depoisParalelo.preenchimentos - depoisSequencial.preenchimentos,
                  depoisSequencial.preenchimentos - antesSequencial.preenchimentos);
        EXPECT_GT(depoisParalelo.copias, depoisSequencial.copias);
        EXPECT_EQ(medidor.valor(), 2 * int(b.size()));
        // Every build but those printed whole ran on a worker.
        EXPECT_EQ(paralela.construidasNaJanela(), 0);
        EXPECT_EQ(paralelo.textos(), caixas);
        const QMap<QString, QByteArray> escritos = arquivos(raiz);
        EXPECT_EQ(escritos.keys(), esperados.keys());
        for (auto it = esperados.cbegin(); it != esperados.cend(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            EXPECT_TRUE(escritos.value(it.key()) == it.value());
        }
        EXPECT_EQ(pdfs(raiz), pdfsEsperados);
        for (const auto& w : b) EXPECT_TRUE(w->UltimaImpressaoCompleta()) << w->familia().nomeForm.toStdString();
    }
}

// How a run is stopped in the middle: a build that fails, a cancel, the
// program asked to end.
struct Interrupcao {
    const char* nome;
    // Set up before the run; gives what to do once the first annex is built.
    std::function<std::function<void(anexo::ImpressaoParalela&)>(AmbienteJanela&)> prepara;
    bool falha = false;  // a build's failure: its message is shown
};

TEST(ImpressaoParalela, UmaInterrupcaoNoMeioDeixaCadaArquivoComoEraOuInteiro) {
    const Interrupcao casos[] = {
        {"um construtor falha",
         [](AmbienteJanela& amb) {
             // Annex XIV's payments are read through a procedure no other
             // annex of the bimester reads: without it its build fails.
             amb.sql(u"DROP PROCEDURE VIEWVAPAG_ORDPG"_s);
             return std::function<void(anexo::ImpressaoParalela&)>();
         },
         true},
        {"cancelada", [](AmbienteJanela&) { return [](anexo::ImpressaoParalela& p) { p.cancela(); }; }},
        {"programa terminando", [](AmbienteJanela&) { return [](anexo::ImpressaoParalela&) { TerminaAplicacao(); }; }},
    };
    for (const Interrupcao& caso : casos) {
        SCOPED_TRACE(caso.nome);
        AmbienteJanela amb;
        ASSERT_TRUE(amb.pronto());
        amb.modulo->ConexaoAnt.abre();
        const QString raiz = amb.demo.pasta;
        const QMap<QString, QByteArray> antes = arquivos(raiz);
        QMap<QString, QByteArray> inteiro;
        {
            ui::ScriptedResponder r;
            const Janelas a = doBimestre(6);
            ASSERT_EQ(umAposOutro(amb, a), int(a.size())) << r.textos().join(u" | "_s).toStdString();
            inteiro = arquivos(raiz);
        }
        volta(raiz, antes, inteiro);
        const auto depoisDoPrimeiro = caso.prepara(amb);
        ui::ScriptedResponder r;
        const Janelas b = doBimestre(6);
        anexo::ImpressaoParalela paralela(4);
        int passos = 0;
        const anexo::Progresso progresso{{}, [&](int) {
                                             if (++passos == 1 && depoisDoPrimeiro) depoisDoPrimeiro(paralela);
                                         }};
        const int impressas = emParalelo(amb, b, paralela, progresso);
        LimpaTerminacao();
        EXPECT_LT(impressas, int(b.size()));
        if (caso.falha) {
            // The annexes before it (XIV is the eleventh) printed; its
            // message was shown.
            EXPECT_EQ(impressas, 10);
            EXPECT_FALSE(r.textos().isEmpty());
        } else {
            EXPECT_TRUE(paralela.cancelada());
        }
        nadaPelaMetade(antes, inteiro, arquivos(raiz));
    }
}

}  // namespace
