// The seven RGF files and the publication file, built from the fixture data
// files: each compared byte for byte with its golden file, validated against
// its schema and read back by a parser.
#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "export/sigap/ArquivosRGF.h"
#include "export/sigap/ArquivosRREO.h"
#include "export/sigap/Publicidade.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Erro.h"
#include "platform/text/ErroConversao.h"
#include "platform/ui/Mensagens.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/export/sigap/ApoioSigap.h"

using namespace Qt::StringLiterals;
using namespace sigap;

namespace {

using Construtor = std::function<RegistrosSigap(const ContextoSigap&)>;

struct Arquivo {
    const char* nome;
    Construtor construtor;
};

const Arquivo kArquivos[] = {
    {"RGFretornoLimiteDespesaPessoal", RGFRetLimDespesaPessoal},
    {"RGFdividaConsolidadaLiquida", RGFDividaConsolidadaLiquida},
    {"RGFtrajetoriaAjusteDividaConsolidada", RGFTrajetoriaAjusteDividaConsolidada},
    {"RGFgarantiaContragarantia", RGFGarantiaContraGarantia},
    {"RGFoperacaoCredito", RGFOperacaoCredito},
    {"RGFdisponibilidadeCaixa", RGFdisponibilidadeCaixa},
    {"RGFrestosPagar", RGFRestosPagar},
    {"Publicidade", Publicidade},
};

const Arquivo kArquivosRREO[] = {
    {"RRresultadoNominalDivida", RRresultadoNominalDivida},
    {"RRrestosUnidadeOrcamentaria", RRrestosUnidadeorcamentaria},
    {"RRreceitaDespesaMDE", RRreceitaDespesaMDE},
    {"RRreceitaOpeCreDespesaCapital", RRreceitaOpeCreDespesaCapital},
    {"RRprojecaoAtuarialRPPS", RRprojecaoAtuarialRPPS},
    {"RRreceitaDespesaSAUDE", RRreceitaDespesaSAUDE},
};

class ArquivoSigap : public ::testing::TestWithParam<Arquivo> {};

}  // namespace

TEST_P(ArquivoSigap, IgualAoEsperadoValidoELegivel) {
    const Arquivo& a = GetParam();
    QTemporaryDir saida;
    const ContextoSigap ctx = teste_sigap::contexto(teste_sigap::pastaDadosFixture(), saida.path() + u"/"_s);
    const RegistrosSigap registros = a.construtor(ctx);
    const QString raiz = QString::fromLatin1(a.nome);
    ASSERT_EQ(registros.nomeArquivo(), raiz + u".xml"_s);
    ui::ScriptedResponder respostas;
    ASSERT_EQ(GerarXML(ctx.PastaXML, registros), QString());
    const QString caminho = ctx.PastaXML + raiz + u".xml"_s;
    const QByteArray bytes = teste_sigap::le(caminho);
    EXPECT_TRUE(teste_sigap::igualAoEsperado(raiz + u".xml"_s, bytes));
    EXPECT_TRUE(teste_sigap::validaEsquema(caminho, raiz));
    // Windows-1252 bytes: no UTF-8 pair for an accented letter ("Ã" alone is 0xC3 there).
    EXPECT_FALSE(teste_sigap::temParUtf8(bytes)) << "par UTF-8 no arquivo";
    // Read back, the file gives the records of the set, in the writing order.
    const QList<QStringList> lidos = teste_sigap::registrosLidos(bytes, raiz);
    ASSERT_EQ(lidos.size(), registros.quantidade());
    const std::vector<int> ordem = registros.ordemEscrita();
    for (int i = 0; i < registros.quantidade(); ++i) EXPECT_EQ(lidos[i], registros.registro(ordem[i])) << "registro " << i;
}

INSTANTIATE_TEST_SUITE_P(RGFePublicidade, ArquivoSigap, ::testing::ValuesIn(kArquivos),
                         [](const ::testing::TestParamInfo<Arquivo>& i) { return std::string(i.param.nome); });
INSTANTIATE_TEST_SUITE_P(RREO, ArquivoSigap, ::testing::ValuesIn(kArquivosRREO),
                         [](const ::testing::TestParamInfo<Arquivo>& i) { return std::string(i.param.nome); });

// The schemas have teeth: an amount without its two decimals, an element out
// of its place, a long sign or a date in another form are refused.
TEST(EsquemasSigap, RecusamDesviosDoLeiaute) {
    const QByteArray bom = teste_sigap::le(teste_sigap::fixtures(u"esperado/RGFoperacaoCredito.xml"_s));
    ASSERT_FALSE(bom.isEmpty());
    const QList<QPair<QByteArray, QByteArray>> desvios = {
        {"<opcValorUnico>50.00</opcValorUnico>", "<opcValorUnico>50.0</opcValorUnico>"},
        {"<opcSinal>+</opcSinal>", "<opcSinal>+-</opcSinal>"},
        {"<opcMesAnoMovimento>2012-08-31</opcMesAnoMovimento>", "<opcMesAnoMovimento>31/08/2012</opcMesAnoMovimento>"},
        {"<opcCodigoEntidade>0012</opcCodigoEntidade>\r\n<opcMesAnoMovimento>2012-08-31</opcMesAnoMovimento>",
         "<opcMesAnoMovimento>2012-08-31</opcMesAnoMovimento>\r\n<opcCodigoEntidade>0012</opcCodigoEntidade>"},
        {"<opcCodigoEntidade>0012</opcCodigoEntidade>", "<opcCodigoEntidade>012</opcCodigoEntidade>"},
    };
    QTemporaryDir dir;
    const QString caminho = dir.filePath(u"RGFoperacaoCredito.xml"_s);
    for (const auto& [de, para] : desvios) {
        ASSERT_TRUE(bom.contains(de)) << de.toStdString();
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(bom).replace(de, para));
        f.close();
        EXPECT_FALSE(teste_sigap::validaEsquema(caminho, u"RGFoperacaoCredito"_s)) << para.toStdString();
    }
}

// The rules the golden files show, stated where a reader looks for them.
TEST(ArquivosRGF, SinaisDaDividaEPeriodosSemSinal) {
    const ContextoSigap ctx = teste_sigap::contexto(teste_sigap::pastaDadosFixture(), QString());
    const RegistrosSigap r = RGFDividaConsolidadaLiquida(ctx);
    QMap<QString, int> porConta;
    for (int i = 0; i < r.quantidade(); ++i) porConta.insert(r.valor(i, u"ContaLRF"_s), i);
    // ORDEM 20 gives "-", except where the account makes it "N".
    EXPECT_EQ(r.valor(porConta[u"202010200000000"_s], u"dclSinal"_s), u"-"_s);
    EXPECT_EQ(r.valor(porConta[u"202010500000000"_s], u"dclSinal"_s), u"N"_s);
    EXPECT_EQ(r.valor(porConta[u"202030100000000"_s], u"dclSinal"_s), u"-"_s);  // ORDEM 23
    // Prior-year balance keeps its sign; period balances lose it.
    EXPECT_EQ(r.valor(porConta[u"202010200000000"_s], u"dclSaldoExercicioAnterior"_s), u"-1500.25"_s);
    EXPECT_EQ(r.valor(porConta[u"202010100000000"_s], u"dclSaldoAte1oQuad"_s), u"1500.25"_s);
    // The blank-account debt row is left out: 4 debt rows, 4 pension rows, 5 groups; the
    // pension row without an account is kept and sorts first.
    EXPECT_EQ(r.quantidade(), 4 + 4 + 5);
    EXPECT_EQ(r.valor(r.ordemEscrita().front(), u"dclDescricaoContaLRF"_s), u"Sem conta"_s);
}

TEST(ArquivosRGF, OperacaoDeCreditoSaldoDaRCLEValorUnico) {
    const ContextoSigap ctx = teste_sigap::contexto(teste_sigap::pastaDadosFixture(), QString());
    const RegistrosSigap r = RGFOperacaoCredito(ctx);
    // Row 1: negative accumulated amount: sign "-", periods unsigned.
    EXPECT_EQ(r.valor(0, u"opcSinal"_s), u"-"_s);
    EXPECT_EQ(r.valor(0, u"opcSaldoExercicioAnterior"_s), u"-10.50"_s);
    EXPECT_EQ(r.valor(0, u"opcExecAteQuadrimReferencia"_s), u"250.50"_s);
    EXPECT_EQ(r.valor(0, u"opcValorUnico"_s), u"0.00"_s);
    // Row 2, the net current revenue: the 2012 balance of the revenue
    // replaces its own; row 3, another row of the limits, keeps its own.
    EXPECT_EQ(r.valor(1, u"opcContaLRF"_s), u"204020100000000"_s);
    EXPECT_EQ(r.valor(1, u"opcSaldoExercicioAnterior"_s), u"123456.78"_s);
    EXPECT_EQ(r.valor(2, u"opcContaLRF"_s), u"204020200000000"_s);
    EXPECT_EQ(r.valor(2, u"opcSaldoExercicioAnterior"_s), u"1.00"_s);
    EXPECT_EQ(r.valor(1, u"opcValorUnico"_s), u"50.00"_s);
    EXPECT_EQ(r.valor(2, u"opcValorUnico"_s), u"20.00"_s);
    EXPECT_EQ(r.valor(2, u"opcPrevistoQuadrimReferencia"_s), u"0.00"_s);
    EXPECT_EQ(r.valor(2, u"opcPrevistoSemestReferencia"_s), u"20.00"_s);
}

TEST(ArquivosRGF, TotaisSomamOsValoresJaTruncados) {
    const ContextoSigap ctx = teste_sigap::contexto(teste_sigap::pastaDadosFixture(), QString());
    const RegistrosSigap caixa = RGFdisponibilidadeCaixa(ctx);
    auto linhaCaixa = [&](const QString& conta) {
        for (int i = 0; i < caixa.quantidade(); ++i)
            if (caixa.valor(i, u"dcxContaLRF"_s) == conta)
                return caixa.valor(i, u"dcxDisponibilidadeCaixaBruta"_s) + u" "_s +
                       caixa.valor(i, u"dcxObrigacoesFinanceiras"_s);
        return u"<sem linha>"_s;
    };
    EXPECT_EQ(linhaCaixa(u"205010100000000"_s), u"0.00 0.00"_s);  // 0,005 + 0,006 each way
    EXPECT_EQ(linhaCaixa(u"205010200000000"_s), u"500.50 -100.25"_s);
    EXPECT_EQ(linhaCaixa(u"205010300000000"_s), u"500.50 -100.25"_s);  // without the pension scheme
    EXPECT_EQ(linhaCaixa(u"205010000000000"_s), u"802.49 -50.25"_s);   // with the two "C" rows
    EXPECT_EQ(linhaCaixa(u"205000000000000"_s), u"0.00 0.00"_s);

    const RegistrosSigap restos = RGFRestosPagar(ctx);
    const int n = restos.quantidade();
    ASSERT_EQ(n, 5 + 6);
    // The six appended rows, in order: bound, unbound, total, pension, two headings.
    EXPECT_EQ(restos.valor(n - 6, u"resProcessadoExercicioAnterior"_s), u"11.12"_s);
    EXPECT_EQ(restos.valor(n - 6, u"resEmpenhosNaoLiquidadoCanc"_s), u"0.00"_s);
    EXPECT_EQ(restos.valor(n - 6, u"resDisponibilidadeCaixaLiquida"_s), u"-49.50"_s);
    EXPECT_EQ(restos.valor(n - 4, u"resProcessadoExercicioAnterior"_s), u"112.11"_s);
    EXPECT_EQ(restos.valor(n - 4, u"resEmpenhosNaoLiquidadoCanc"_s), u"5.00"_s);
    // The "C" rows keep the total's account and their own amounts.
    for (int i : {3, 4}) {
        EXPECT_EQ(restos.valor(i, u"resContaLRF"_s), u"206010300000000"_s);
        EXPECT_EQ(restos.valor(i, u"resDescricaoContaLRF"_s), u"Total dos Recursos"_s);
    }
}

// A limits file with rows but none of "DCL" gives a trajectory file of the
// declaration and the root tags only. (A source without rows is refused:
// FontesSigapTest.cpp.)
TEST(ArquivosRGF, LimitesSemLinhaDCLDaoSoADeclaracao) {
    teste_sigap::PastaDados dados;
    dados.grava(u"ANX2_RGF_LIMITES_SIGAP.XML"_s,
                {{u"SEQ"_s, FieldType::Integer},
                 {u"TIPO"_s, FieldType::String, 3},
                 {u"DISCRICAO"_s, FieldType::String, 45},
                 {u"SALD_ANT"_s, FieldType::Float},
                 {u"QUAD1"_s, FieldType::Float},
                 {u"QUAD2"_s, FieldType::Float},
                 {u"QUAD3"_s, FieldType::Float}},
                {{1, u"DGC"_s, u"x"_s, 1.0, 1.0, 1.0, 1.0}, {3, u"OPE"_s, u"y"_s, 1.0, 1.0, 1.0, 1.0}});
    const ContextoSigap ctx = teste_sigap::contexto(dados.pasta(), QString());
    EXPECT_EQ(RGFTrajetoriaAjusteDividaConsolidada(ctx).conteudo().count("\r\n"), 3);
}

TEST(ArquivosRGF, FonteAusenteOuDefeituosaNomeiaOArquivoEOCampo) {
    teste_sigap::PastaDados dados;
    const ContextoSigap ctx = teste_sigap::contexto(dados.pasta(), QString());
    auto mensagem = [&](const std::function<void()>& f) -> QString {
        try {
            f();
        } catch (const DataSetError& e) {
            return e.mensagem();
        } catch (const ErroConversao& e) {
            return e.mensagem();
        } catch (const Erro& e) {
            return e.mensagem();
        }
        return u"<sem erro>"_s;
    };
    // Missing file.
    QFile::remove(dados.caminho(u"ANX03_P632.XML"_s));
    EXPECT_TRUE(mensagem([&] { RGFGarantiaContraGarantia(ctx); }).contains(u"ANX03_P632.XML"_s));
    // Corrupt file.
    QFile corrompido(dados.caminho(u"ANX4_RGF_SIGAP.XML"_s));
    ASSERT_TRUE(corrompido.open(QIODevice::WriteOnly | QIODevice::Truncate));
    corrompido.write("<DATAPACKET><METADATA>");
    corrompido.close();
    EXPECT_TRUE(mensagem([&] { RGFOperacaoCredito(ctx); }).contains(u"ANX4_RGF_SIGAP.XML"_s));
    // A strict source without a declared field.
    dados.grava(u"ANX2_RGF_LIMITES_SIGAP.XML"_s, {{u"SEQ"_s, FieldType::Integer}, {u"TIPO"_s, FieldType::String, 3}},
                {});
    const QString semCampo = mensagem([&] { RGFTrajetoriaAjusteDividaConsolidada(ctx); });
    EXPECT_TRUE(semCampo.contains(u"ANX2_RGF_LIMITES_SIGAP.XML"_s) && semCampo.contains(u"DISCRICAO"_s))
        << semCampo.toStdString();
    // A declared amount stored as text.
    QList<FieldDef> caixa = {{u"VINGRUPO"_s, FieldType::String, 3},
                             {u"VINCODIGO"_s, FieldType::String, 3},
                             {u"VINCODIGONOME"_s, FieldType::String, 40},
                             {u"VINCULADO"_s, FieldType::String, 1},
                             {u"CAIXA"_s, FieldType::String, 10},
                             {u"OBRIGACOES"_s, FieldType::Float},
                             {u"LIQUIDO"_s, FieldType::Float}};
    dados.grava(u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s, caixa, {});
    const QString tipo = mensagem([&] { RGFdisponibilidadeCaixa(ctx); });
    EXPECT_EQ(tipo, u"O campo \"CAIXA\" do arquivo \"ANX5_RGF_P557_DispCaixaSIGAP.XML\" não é do tipo esperado."_s);
    // A value that is no number, in a source without a fixed list.
    dados.grava(u"ANX03_P632.XML"_s,
                {{u"SIGAPLRF_RO"_s, FieldType::String, 30},
                 {u"EXER_ANT"_s, FieldType::String, 20},
                 {u"TIPOGERACAO"_s, FieldType::String, 1},
                 {u"NOME"_s, FieldType::String, 80}},
                {{u"203010100000000"_s, u"12,x"_s, u"Q"_s, u"Aval"_s}});
    const QString numero = mensagem([&] { RGFGarantiaContraGarantia(ctx); });
    EXPECT_TRUE(numero.contains(u"is not a valid floating point value"_s) && numero.contains(u"EXER_ANT"_s) &&
                numero.contains(u"ANX03_P632.XML"_s))
        << numero.toStdString();
    // A missing pension file: the debt file is not built at all.
    QFile::remove(dados.caminho(u"ANX2_RGF_PREV_SIGAP.XML"_s));
    EXPECT_TRUE(mensagem([&] { RGFDividaConsolidadaLiquida(ctx); }).contains(u"ANX2_RGF_PREV_SIGAP.XML"_s));
}

TEST(Publicidade, SelecionaPorEntidadeEDataDeReferenciaEmTexto) {
    teste_sigap::PastaDados dados;
    // The generator may store codes and dates as text.
    dados.grava(u"PublicacaoSIGAP.XML"_s,
                {{u"Entidade"_s, FieldType::String, 6},
                 {u"DataRef"_s, FieldType::String, 12},
                 {u"Descricao"_s, FieldType::String, 255},
                 {u"Exercicio"_s, FieldType::String, 4},
                 {u"DataPub"_s, FieldType::String, 10},
                 {u"TipoComunic"_s, FieldType::String, 2},
                 {u"TipoRel"_s, FieldType::String, 2}},
                {{u"0012"_s, u" 30/04/2012 "_s, u"sim"_s, u"2012"_s, u"05/05/2012"_s, u"1"_s, u"2"_s},
                 {u"012"_s, u"30/04/2012"_s, u"sim também"_s, u"2012"_s, u""_s, u"10"_s, u""_s},
                 {u"0013"_s, u"30/04/2012"_s, u"outra entidade"_s, u"2012"_s, u""_s, u"1"_s, u"2"_s},
                 {u"12"_s, u"31/03/2012"_s, u"outra data"_s, u"2012"_s, u""_s, u"1"_s, u"2"_s}});
    ContextoSigap ctx = teste_sigap::contexto(dados.pasta(), QString());
    int total = -1, avancos = 0;
    ctx.defineP1 = [&](int n) { total = n; };
    ctx.avancaP1 = [&] { ++avancos; };
    const RegistrosSigap r = Publicidade(ctx);
    ASSERT_EQ(r.quantidade(), 2);
    EXPECT_EQ(total, 2);
    EXPECT_EQ(avancos, 2);
    EXPECT_EQ(r.valor(0, u"pubCodigoEntidade"_s), u"0012"_s);
    EXPECT_EQ(r.valor(0, u"pubDataPublicacao"_s), u"2012-05-05"_s);
    EXPECT_EQ(r.valor(1, u"pubCodigoEntidade"_s), u"0012"_s);
    EXPECT_EQ(r.valor(1, u"pubDataPublicacao"_s), u""_s);
    EXPECT_EQ(r.valor(1, u"pubTipoMeioComunicacao"_s), u"10"_s);
    EXPECT_EQ(r.valor(1, u"pubTipoRelatorioFiscal"_s), u"00"_s);
    // No row for the entity and the date: declaration and root tags only.
    ctx.MesRREO = u"06"_s;
    EXPECT_EQ(Publicidade(ctx).conteudo().count("\r\n"), 3);
}
