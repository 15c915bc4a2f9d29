// Times the TCE-MS column maps of RGF annexes V and VI (the executive
// templates, every line summing the rows its power and court code choose)
// on the demo installation of a chosen scale, with year-end data files of
// many rows spread over the resource table, against a plain pass: both
// files and the resource table read once, then for every template line one
// loop over the rows with the same tests written out by hand. Alternating
// pairs; prints the ratio's minimum, median and maximum.
//
// Usage: bench_tcems_rgf [scale] [installation folder] [pairs] [rows]
//   scale 10, 7 pairs and 20000 rows per file by default; a folder that
//   already holds an installation is used as it is.
#include <QApplication>
#include <QHash>
#include <QTemporaryDir>

#include <cstdio>

#include "bench/comum/InstalacaoBancada.h"
#include "bench/comum/ParesAlternados.h"
#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/UDmMs.h"
#include "export/tcems/TransparenciaMS.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/text/Arquivos.h"
#include "platform/ui/Mensagens.h"
#include "tests/apoio/RespondedorRoteirizado.h"

using namespace Qt::StringLiterals;

namespace {

const QStringList kCaixa{u"CAIXA"_s, u"OBRIGACOES"_s, u"LIQUIDO"_s};
const QStringList kRestos{u"SALDO_ANT_FINAL_PR"_s, u"INSC_PR"_s, u"SALDO_ANT_FINAL_NP"_s, u"INSC_NP"_s,
                          u"DISPONIBILIDADE"_s};

struct Recurso {
    QString grupo, codigo;
};

// `linhas` rows over the resources in turn: power E, L or P (the pension
// fund's rows "C"), amounts that vary with the row.
void gravaArquivo(const QString& arquivo, const QStringList& valores, const QList<Recurso>& recursos, int linhas) {
    ClientDataSet d(u"d"_s);
    d.AddFieldDef(u"VINGRUPO"_s, FieldType::String, 3);
    d.AddFieldDef(u"VINCODIGO"_s, FieldType::String, 3);
    d.AddFieldDef(u"VINCODIGONOME"_s, FieldType::String, 40);
    d.AddFieldDef(u"VINCULADO"_s, FieldType::String, 1);
    for (const QString& v : valores) d.AddFieldDef(v, FieldType::Float);
    d.AddFieldDef(u"PODER"_s, FieldType::String, 1);
    d.CreateDataSet();
    for (int i = 0; i < linhas; ++i) {
        const Recurso& r = recursos[i % recursos.size()];
        const int poder = (i / recursos.size()) % 3;
        d.Append();
        d.FieldByName(u"VINGRUPO"_s).SetAsString(r.grupo);
        d.FieldByName(u"VINCODIGO"_s).SetAsString(r.codigo);
        d.FieldByName(u"VINCODIGONOME"_s).SetAsString(u"RECURSO "_s + r.grupo + r.codigo);
        d.FieldByName(u"VINCULADO"_s).SetAsString(poder == 2 ? u"C"_s : i % 2 ? u"A"_s : u"B"_s);
        for (qsizetype v = 0; v < valores.size(); ++v) d.FieldByName(valores[v]).SetAsFloat((i % 997) * 1.25 + v);
        d.FieldByName(u"PODER"_s).SetAsString(poder == 0 ? u"E"_s : poder == 1 ? u"L"_s : u"P"_s);
        d.Post();
    }
    d.SaveToFile(arquivo);
}

// The plain pass: the same rows chosen by hand-written tests.
struct PassoSimples {
    QStringList linhas;  // the template's line numbers, in order

    double rodar(const QString& arquivo, const QStringList& valores) {
        ClientDataSet d(u"d"_s);
        d.LoadFromFile(arquivo);
        QHash<QString, QString> codigos;
        const db::Resultado r = db::buscaTodas(dm->Conexao, u"select * from vincodigo "_s);
        const int g = r.indiceCampo(u"VINGRUPO"_s), c = r.indiceCampo(u"VINCODIGO"_s),
                  t = r.indiceCampo(u"VINCODIGO_TCE"_s);
        for (const auto& l : r.linhas) codigos.insert(l[g].toString() + u'|' + l[c].toString(), l[t].toString());
        double total = 0;
        for (const QString& linha : linhas) {
            for (d.First(); !d.Eof(); d.Next()) {
                const QString poder = d.FieldByName(u"PODER"_s).AsString();
                const auto it = codigos.constFind(d.FieldByName(u"VINGRUPO"_s).AsString() + u'|' +
                                                  d.FieldByName(u"VINCODIGO"_s).AsString());
                const bool achou = it != codigos.constEnd();
                const bool ordinario = achou && (it->trimmed().isEmpty() || *it == u"1"_s);
                bool entra = false;
                if (linha == u"1"_s || linha == u"20"_s)
                    entra = poder == u"E"_s && achou && !ordinario;
                else if (linha == u"21"_s)
                    entra = poder == u"E"_s && ordinario;
                else if (linha == u"22"_s)
                    entra = poder == u"L"_s && ordinario;
                else if (linha == u"23"_s)
                    entra = (poder == u"E"_s || poder == u"L"_s) && ordinario;
                else if (linha == u"24"_s)
                    entra = poder == u"E"_s || poder == u"L"_s;
                else if (linha == u"25"_s)
                    entra = d.FieldByName(u"VINCULADO"_s).AsString() == u"C"_s;
                else
                    entra = poder == u"E"_s && achou && it->trimmed() == linha;
                if (entra)
                    for (const QString& v : valores) total += d.FieldByName(v).AsFloat();
            }
        }
        return total;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir temporaria;
    const bancada::Instalacao instalacao = bancada::preparaInstalacao(argc, argv, temporaria);
    if (!instalacao.ok) return 1;
    const int pares = bancada::repeticoes(argc, argv, 7);
    const int linhas = argc > 4 ? std::max(1, QString::fromLocal8Bit(argv[4]).toInt()) : 20000;
    ui::ScriptedResponder respostas;
    Tdm modulo;
    modulo.Conexao.abre();

    QList<Recurso> recursos;
    for (const auto& l : db::buscaTodas(modulo.Conexao, u"SELECT VINGRUPO, VINCODIGO FROM VINCODIGO"_s).linhas)
        recursos << Recurso{l[0].toString(), l[1].toString()};
    const QString dados = BuscaCaminho(u"D"_s);
    const QString anexo5 = arquivos::junta(dados, u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s);
    const QString anexo6 = arquivos::junta(dados, u"ANX6_RGF_SIGAP.XML"_s);
    gravaArquivo(anexo5, kCaixa, recursos, linhas);
    gravaArquivo(anexo6, kRestos, recursos, linhas);
    std::printf("%d recursos; %d linhas por arquivo; %d pares alternados.\n", int(recursos.size()), linhas, pares);

    TDMMS flags;
    tcems::TransparenciaMS ms(flags);
    // The template's lines, from a first run.
    PassoSimples simples;
    ms.novoDocumento();
    ms.CRIAR_XML(u"RGF"_s, u"5E"_s);
    for (const auto& g : ms.documento.raiz().filhos().front()->filhos())
        for (const auto& l : g->filhos())
            if (l->nome() == u"linha"_s) simples.linhas << l->filho(u"numero"_s)->texto();
    std::printf("Linhas do modelo: %d.\n", int(simples.linhas.size()));

    volatile double sorvedouro = 0;
    bancada::comparaEmPares(
        u"RGF V e VI (executivo)"_s,
        [&] {
            ms.novoDocumento();
            ms.CRIAR_XML(u"RGF"_s, u"5E"_s);
            ms.CRIAR_XML(u"RGF"_s, u"6E"_s);
        },
        [&] { sorvedouro = sorvedouro + simples.rodar(anexo5, kCaixa) + simples.rodar(anexo6, kRestos); }, pares);
    return 0;
}
