// The RREO annex XVII writer on the two typed tables written here: the
// commitments by `SEQ`, the expense rows by title, the grupo of the two
// `ente` lines, and the errors that stop the run. The expected texts are
// worked out by hand.
#include <gtest/gtest.h>

#include "core/digitacao/ArquivosPPP.h"
#include "export/tcems/CodigosAnexo.h"
#include "export/tcems/MapasRREO.h"
#include "platform/ui/Mensagens.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/export/tcems/AmbienteMS.h"

namespace {

using namespace Qt::StringLiterals;
using teste::AmbienteMS;

const QVariant nulo;

using teste::gravaTabela;
using teste::zeros;

// The commitments: rows 1 and 9 (9 without its bimester), 16 missing.
void gravaEspecificacao(const QString& pasta) {
    gravaTabela(pasta + ppp::kArquivoESP, ppp::CamposESP(),
                {
                    // SEQ, TITULO, SALDO_INICIAL, BIMESTRE, ACUMULADA, SALDO
                    {9, u"GARANTIAS DE PPP (II)"_s, 400000.5, nulo, 1234.25, 401234.75},
                    {1, u"TOTAL DE ATIVOS"_s, 1850000.0, 0.0, 150000.0, 2000000.0},
                    {2, u"Direitos Futuros"_s, 1.0, 2.0, 3.0, 4.0},
                });
}

// The expense table without the state companies' row; every row has SEQ 1:
// the title alone tells them apart.
void gravaDespesas(const QString& pasta) {
    auto linha = [](const QString& titulo, const QVariantList& anos) { return QVariantList{1, titulo} + anos; };
    gravaTabela(pasta + ppp::kArquivoDES, ppp::CamposDES(),
                {
                    linha(u"TOTAL DAS DESPESAS"_s,
                          {0.25, 1000.25, 2000.25, 3000.25, nulo, 5000.25, 6000.25, nulo, 8000.25, 9000.25, 10000.25}),
                    linha(u"Do Ente Federado"_s, {0.0, 240000.0, 1500.75, 264000.0, nulo, 300000.0, 312000.0, 324000.0,
                                                  336000.0, 348000.0, -0.5}),
                    linha(u"RECEITA CORRENTE LÍQUIDA (RCL)"_s,
                          {171000000.0, 180000000.0, 180000000.0, 180000000.0, 180000000.0, 180000000.0, 180000000.0,
                           180000000.0, 180000000.0, 180000000.0, 180000000.0}),
                    linha(u"TOTAL DAS DESPESAS / RCL (%)"_s,
                          {0.0, 240000.0 / 180000000.0 * 100, 0.0008, 0.15, 0.16, 0.17, 0.18, 0.19, 0.2, 0.21, 0.22}),
                    // a title that differs in case only is another row
                    linha(u"do ente federado"_s, {9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0, 9.0}),
                });
}

}  // namespace

TEST(MapaAnexo17RREO, ColunasPorGrupoELinha) {
    AmbienteMS a;
    gravaEspecificacao(a.dados);
    gravaDespesas(a.dados);
    tcems::ChamadaAnexo q{a.ms, u"RREO"_s, u"17"_s};
    struct Caso {
        QString grupo, linha;
        QStringList esperado;
    };
    const Caso casos[] = {
        {u"1"_s, u"1"_s, {u"1850000"_s, u"0"_s, u"150000"_s, u"2000000"_s}},
        // a null bimester gives "0.00" in its place only
        {u"1"_s, u"9"_s, {u"400000.5"_s, u"0.00"_s, u"1234.25"_s, u"401234.75"_s}},
        // the line number is converted to the integer key
        {u"1"_s, u"02"_s, {u"1"_s, u"2"_s, u"3"_s, u"4"_s}},
        {u"1"_s, u"16"_s, zeros(4)},
        // three different rows of the expense table; an empty COLUNA04 is "0.00"
        {u"3"_s,
         u"18"_s,
         {u"0.25"_s, u"1000.25"_s, u"2000.25"_s, u"3000.25"_s, u"0.00"_s, u"5000.25"_s, u"6000.25"_s, u"0.00"_s,
          u"8000.25"_s, u"9000.25"_s, u"10000.25"_s}},
        {u"3"_s, u"19"_s, QStringList{u"171000000"_s} + QStringList(10, u"180000000"_s)},
        {u"3"_s,
         u"20"_s,
         {u"0"_s, u"0.133333333333333"_s, u"0.0008"_s, u"0.15"_s, u"0.16"_s, u"0.17"_s, u"0.18"_s, u"0.19"_s, u"0.2"_s,
          u"0.21"_s, u"0.22"_s}},
        // no columns: another line of grupo 3, other grupos, "3" written otherwise
        {u"3"_s, u"21"_s, {}},
        {u"3"_s, u"1"_s, {}},
        {u"03"_s, u"18"_s, {}},
        {u"4"_s, u"1"_s, {}},
        {u"2"_s, u"18"_s, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(tcems::colunasAnexo17RREO(q, c.grupo, c.linha), c.esperado)
            << c.grupo.toStdString() << "/" << c.linha.toStdString();
}

// Grupo "02" is grupo 2: its template line is not read; the entity's line
// and the state companies' line (missing from the table: eleven "0.00") take
// its place. Captions of lines are folded, those of grupos are not.
TEST(EscritorAnexo17RREO, DocumentoDouradoValidoPeloEsquema) {
    AmbienteMS a;
    a.copiaModelo(u"ID_ANX17_RREO.XML"_s);
    gravaEspecificacao(a.dados);
    gravaDespesas(a.dados);
    a.ms.novoDocumento();
    a.ms.CRIAR_XML(u"RREO"_s, u"17"_s);
    const QString arquivo = a.saida + u"ANEXO17.XML"_s;
    a.ms.SALVA_ARQUIVO(a.ms.documento.linhas(), arquivo, u"ISO"_s);
    EXPECT_EQ(teste::validaEsquema(arquivo), QString());
    const QByteArray esperado = teste::leArquivo(teste::fixture(u"ANX17_DOURADO.XML"_s));
    const QByteArray obtido = teste::leArquivo(arquivo);
    EXPECT_EQ(obtido, esperado) << teste::diferenca(esperado, obtido);
}

// A missing, damaged or incomplete table stops the run with the message
// naming the file; the document of an earlier run stays as it was.
TEST(EscritorAnexo17RREO, TabelaAusenteOuDanificadaParaAGeracao) {
    struct Caso {
        const char* nome;
        std::function<void(AmbienteMS&)> estraga;
        QString motivo;  // %D% is the data folder
    };
    const QList<Caso> casos{
        {"especificacao ausente", [](AmbienteMS& a) { QFile::remove(a.dados + ppp::kArquivoESP); },
         u"Não foi possível abrir o arquivo \"%D%ANX17_PPP_ESP.XML\": o arquivo não existe."_s},
        {"despesas ausentes", [](AmbienteMS& a) { QFile::remove(a.dados + ppp::kArquivoDES); },
         u"Não foi possível abrir o arquivo \"%D%ANX17_PPP_DES.XML\": o arquivo não existe."_s},
        {"despesas truncadas",
         [](AmbienteMS& a) {
             const QByteArray b = teste::leArquivo(a.dados + ppp::kArquivoDES);
             teste::gravaArquivo(a.dados + ppp::kArquivoDES, b.left(b.size() / 2));
         },
         u"O arquivo \"%D%ANX17_PPP_DES.XML\" não é um pacote de dados válido"_s},
        {"despesas sem um ano",
         [](AmbienteMS& a) {
             QByteArray b = teste::leArquivo(a.dados + ppp::kArquivoDES);
             teste::gravaArquivo(a.dados + ppp::kArquivoDES, b.replace("COLUNA10", "COLUNA11"));
         },
         u"O arquivo \"%D%ANX17_PPP_DES.XML\" não tem o campo \"COLUNA10\"."_s},
        {"especificacao sem o saldo",
         [](AmbienteMS& a) {
             QByteArray b = teste::leArquivo(a.dados + ppp::kArquivoESP);
             teste::gravaArquivo(a.dados + ppp::kArquivoESP, b.replace("\"SALDO\"", "\"SALDOS\""));
         },
         u"O arquivo \"%D%ANX17_PPP_ESP.XML\" não tem o campo \"SALDO\"."_s},
    };
    for (const Caso& c : casos) {
        AmbienteMS a;
        a.copiaModelo(u"ID_ANX17_RREO.XML"_s);
        gravaEspecificacao(a.dados);
        gravaDespesas(a.dados);
        // The other annexes of the 6th bimester write nothing here.
        for (const tcems::CodigoAnexo& codigo : tcems::codigosAnexo())
            if (codigo.par != tcems::ParAnexo{u"RREO"_s, u"17"_s})
                a.ms.escritores[codigo.par] = [](tcems::ChamadaAnexo&) {};
        for (int n = 1; n <= 18; ++n) a.flags.AnexoRREO(n) = true;
        a.flags.NUM_BIM = u"6"_s;
        a.flags.BIM_3 = true;
        {
            ui::ScriptedResponder r;
            ASSERT_TRUE(a.ms.CRIAR_ATE_50_BIM(a.saida)) << r.textos().value(0).toStdString();
        }
        const QString documento = a.saida + tcems::ARQUIVO_BIMESTRAL;
        const QByteArray anterior = teste::leArquivo(documento);
        ASSERT_TRUE(anterior.contains("<ente>Do Ente Federado</ente>"));
        c.estraga(a);
        ui::ScriptedResponder r;
        EXPECT_FALSE(a.ms.CRIAR_ATE_50_BIM(a.saida)) << c.nome;
        ASSERT_EQ(r.textos().size(), 1) << c.nome;
        const QString motivo = QString(c.motivo).replace(u"%D%"_s, a.dados);
        EXPECT_TRUE(r.textos()[0].startsWith(u"Erro ao Gerar o XML!!!\rErro: "_s + motivo))
            << c.nome << ": " << r.textos()[0].toStdString();
        EXPECT_EQ(teste::leArquivo(documento), anterior) << c.nome;
        EXPECT_EQ(teste::conteudoDaPasta(a.saida), QStringList{tcems::ARQUIVO_BIMESTRAL}) << c.nome;
    }
}
