// What the file builders accept of their sources: the declared fields of the
// consolidated-debt, nominal-result and health sources (an amount stored as
// text is refused naming the file and the field, never written as it
// stands), and a source without rows (refused, but for the files whose
// empty form has an outcome of its own).
#include <QFile>
#include <sys/resource.h>
#include <functional>
#include <tuple>
#include <gtest/gtest.h>

#include "export/sigap/ArquivosRGF.h"
#include "export/sigap/ArquivosRREO.h"
#include "export/sigap/Publicidade.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Erro.h"
#include "platform/dataset/FieldValues.h"
#include "tests/ImprimeQString.h"
#include "tests/comum/PipeNomeado.h"
#include "tests/export/sigap/ApoioSigap.h"

using namespace Qt::StringLiterals;
using namespace sigap;

namespace {

using Construtor = std::function<RegistrosSigap(const ContextoSigap&)>;

QString mensagemDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const Erro& e) {
        return e.mensagem();
    }
    return u"<sem erro>"_s;
}

// The fixture's fields of `arquivo` with `campo` made text, and one row of
// the fixture's first row (the amount as text: "8e+06").
void campoComoTexto(const teste_sigap::PastaDados& dados, const QString& arquivo, const QString& campo) {
    ClientDataSet cds;
    cds.LoadFromFile(dados.caminho(arquivo));
    QList<FieldDef> campos = cds.FieldDefs();
    QVariantList linha;
    cds.First();
    for (int i = 0; i < campos.size(); ++i) {
        if (campos[i].name == campo) {
            campos[i] = FieldDef(campo, FieldType::String, 20);
            linha << u"8e+06"_s;
        } else {
            linha << cds.Fields(i).Value();
        }
    }
    dados.grava(arquivo, campos, {linha});
}

// The fixture's fields of `arquivo`, no row.
void semLinhas(const teste_sigap::PastaDados& dados, const QString& arquivo) {
    ClientDataSet cds;
    cds.LoadFromFile(dados.caminho(arquivo));
    dados.grava(arquivo, cds.FieldDefs(), {});
}

}  // namespace

TEST(FontesSigap, CampoDeclaradoDeOutroTipoNomeiaArquivoECampo) {
    teste_sigap::PastaDados dados;
    const ContextoSigap ctx = teste_sigap::contexto(dados.pasta(), QString());
    const struct {
        QString arquivo, campo;
        Construtor construtor;
    } casos[] = {
        {u"ANX2_RGF_SIGAP.XML"_s, u"EXER_ANT"_s, RGFDividaConsolidadaLiquida},
        {u"ANX2_RGF_SIGAP.XML"_s, u"QUADR2"_s, RGFDividaConsolidadaLiquida},
        {u"ANX2_RGF_SIGAP.XML"_s, u"ORDEM"_s, RGFDividaConsolidadaLiquida},
        {u"ANX6_RREO_SIGAP.XML"_s, u"G"_s, RRresultadoNominalDivida},
        {u"ANX6_RREO_SIGAP.XML"_s, u"C"_s, RRresultadoNominalDivida},
        {u"ANX16_RREO_SIGAP.XML"_s, u"ACUMULADA"_s, RRreceitaDespesaSAUDE},
        {u"ANX16_RREO_SIGAP.XML"_s, u"NPROCESSADO"_s, RRreceitaDespesaSAUDE},
    };
    for (const auto& c : casos) {
        dados.restaura();
        campoComoTexto(dados, c.arquivo, c.campo);
        EXPECT_EQ(mensagemDe([&] { c.construtor(ctx); }),
                  u"O campo \"%1\" do arquivo \"%2\" não é do tipo esperado."_s.arg(c.campo, c.arquivo));
    }
    // The fixture as it is passes.
    dados.restaura();
    for (const auto& c : casos)
        EXPECT_EQ(mensagemDe([&] { c.construtor(ctx); }), u"<sem erro>"_s) << c.arquivo.toStdString();
}

namespace {

struct FonteDoArquivo {
    QString arquivo;
    Construtor construtor;
    bool aceitaSemLinhas;
};

// Every source file of the SIGAP files, with a builder that reads it.
const FonteDoArquivo kFontes[] = {
    {u"ANX6_RREO_SIGAP.XML"_s, RRresultadoNominalDivida, false},
    {u"ANX16_RREO_SIGAP.XML"_s, RRreceitaDespesaSAUDE, false},
    {u"PublicacaoSIGAP.XML"_s, Publicidade, false},
    {u"ANX1_RGF_RJ36_RETLIMSIGAP.XML"_s, RGFRetLimDespesaPessoal, false},
    {u"ANX2_RGF_LIMITES_SIGAP.XML"_s, RGFTrajetoriaAjusteDividaConsolidada, false},
    {u"ANX2_RGF_SIGAP.XML"_s, RGFDividaConsolidadaLiquida, false},
    {u"ANX2_RGF_PREV_SIGAP.XML"_s, RGFDividaConsolidadaLiquida, false},
    {u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s, RGFdisponibilidadeCaixa, false},
    {u"ANX6_RGF_SIGAP.XML"_s, RGFRestosPagar, false},
    {u"ANX03_P632.XML"_s, RGFGarantiaContraGarantia, false},
    {u"ANX4_RGF_SIGAP.XML"_s, RGFOperacaoCredito, false},
    {u"ANX9_RREO_SIGAP.XML"_s, RRrestosUnidadeorcamentaria, false},
    {u"ANX13_RREO_SIGAP.XML"_s, RRprojecaoAtuarialRPPS, false},
    // Nothing typed: no target, "0.00".
    {u"ANX6_METAFISCAL.XML"_s, RRresultadoNominalDivida, true},
    // The three groups of education, the three totals of annex XI.
    {u"ANX10_RREO_SIGAP.XML"_s, RRreceitaDespesaMDE, true},
    {u"ANX11R_RREO_SIGAP.XML"_s, RRreceitaOpeCreDespesaCapital, true},
    {u"ANX11D_RREO_SIGAP.XML"_s, RRreceitaOpeCreDespesaCapital, true},
    {u"ANX11A_RREO_SIGAP.XML"_s, RRreceitaOpeCreDespesaCapital, true},
};

}  // namespace

TEST(FontesSigap, FonteSemLinhasRecusadaSalvoAsDeResultadoProprio) {
    teste_sigap::PastaDados dados;
    ContextoSigap ctx = teste_sigap::contexto(dados.pasta(), QString());
    for (const auto& c : kFontes) {
        dados.restaura();
        semLinhas(dados, c.arquivo);
        EXPECT_EQ(mensagemDe([&] { c.construtor(ctx); }),
                  c.aceitaSemLinhas ? u"<sem erro>"_s : u"O arquivo \"%1\" não tem linhas."_s.arg(c.arquivo));
    }
}

// A row without the field its builder finds or classifies its rows by (the
// row's number, its account, its resource code) is a damaged source: taken
// as data it sent records of 0.00, or left rows out, "com sucesso". The
// message names the file, the row and the field.
TEST(FontesSigap, LinhaSemChaveRecusadaNomeandoArquivoLinhaECampo) {
    teste_sigap::PastaDados dados;
    const ContextoSigap ctx = teste_sigap::contexto(dados.pasta(), QString());
    const struct {
        QString arquivo;
        Construtor construtor;
        QString chave;
        QByteArray linha;  // put after the fixture's rows
    } casos[] = {
        {u"ANX6_RREO_SIGAP.XML"_s, RRresultadoNominalDivida, u"LINHA"_s, "<ROW/>"},
        {u"ANX16_RREO_SIGAP.XML"_s, RRreceitaDespesaSAUDE, u"ORDEM"_s, "<ROW/>"},
        {u"PublicacaoSIGAP.XML"_s, Publicidade, u"DataRef"_s, "<ROW Entidade=\"12\" Descricao=\"x\"/>"},
        {u"ANX2_RGF_LIMITES_SIGAP.XML"_s, RGFTrajetoriaAjusteDividaConsolidada, u"TIPO"_s, "<ROW QUAD1=\"5\"/>"},
        {u"ANX2_RGF_SIGAP.XML"_s, RGFDividaConsolidadaLiquida, u"ORDEM"_s,
         "<ROW EXER_ANT=\"5\" SIGAPLRF_RO=\"202010100000000\"/>"},
        {u"ANX2_RGF_PREV_SIGAP.XML"_s, RGFDividaConsolidadaLiquida, u"LINHAMA"_s,
         "<ROW SIGAPLRF_RO=\"202040100000000\"/>"},
        {u"ANX4_RGF_SIGAP.XML"_s, RGFOperacaoCredito, u"SIGAPLRF_RO"_s, "<ROW ORDEM=\"9\" SIGAPLRF_RO=\"  \"/>"},
        {u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s, RGFdisponibilidadeCaixa, u"VINCODIGO"_s, "<ROW/>"},
        {u"ANX6_RGF_SIGAP.XML"_s, RGFRestosPagar, u"VINCODIGO"_s, "<ROW/>"},
        {u"ANX03_P632.XML"_s, RGFGarantiaContraGarantia, u"SIGAPLRF_RO"_s, "<ROW/>"},
        {u"ANX4_RGF_SIGAP.XML"_s, RGFOperacaoCredito, u"SIGAPLRF_RO"_s, "<ROW/>"},
        {u"ANX3_RCL_TOT.XML"_s, RGFOperacaoCredito, u"ANO"_s, "<ROW/>"},
        {u"ANX9_RREO_SIGAP.XML"_s, RRrestosUnidadeorcamentaria, u"ORDEM"_s, "<ROW/>"},
        {u"ANX10_RREO_SIGAP.XML"_s, RRreceitaDespesaMDE, u"SEQ"_s, "<ROW/>"},
        {u"ANX11R_RREO_SIGAP.XML"_s, RRreceitaOpeCreDespesaCapital, u"ORDEM"_s, "<ROW/>"},
        {u"ANX11D_RREO_SIGAP.XML"_s, RRreceitaOpeCreDespesaCapital, u"ORDEM"_s, "<ROW/>"},
        {u"ANX11A_RREO_SIGAP.XML"_s, RRreceitaOpeCreDespesaCapital, u"ORDEM"_s, "<ROW/>"},
        {u"ANX13_RREO_SIGAP.XML"_s, RRprojecaoAtuarialRPPS, u"ANO"_s, "<ROW/>"},
    };
    for (const auto& c : casos) {
        dados.restaura();
        ClientDataSet fixture;
        fixture.LoadFromFile(dados.caminho(c.arquivo));
        const int linha = fixture.RecordCount() + 1;
        QByteArray b = teste_sigap::le(dados.caminho(c.arquivo));
        ASSERT_TRUE(b.contains("</ROWDATA>")) << c.arquivo.toStdString();
        b.replace("</ROWDATA>", c.linha + "\n</ROWDATA>");
        {
            QFile f(dados.caminho(c.arquivo));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(b);
        }
        EXPECT_EQ(mensagemDe([&] { c.construtor(ctx); }),
                  u"O arquivo \"%1\" está danificado: a linha %2 não tem o campo \"%3\", pelo qual as linhas do "
                  u"arquivo são identificadas. Nenhum arquivo foi gerado."_s.arg(c.arquivo)
                      .arg(linha)
                      .arg(c.chave));
    }
}

// A key whose value the builder does not know, or repeated where it names
// one row, is a damaged source as a row without it is: the limits file's
// unknown kind left the trajectory file without records and its repeated
// "DCL" wrote the same record again, "com sucesso". The message names the
// file, the row, the field and the value.
TEST(FontesSigap, ChaveDesconhecidaOuRepetidaRecusadaNomeandoArquivoLinhaEValor) {
    teste_sigap::PastaDados dados;
    const ContextoSigap ctx = teste_sigap::contexto(dados.pasta(), QString());
    const struct {
        QString arquivo;
        Construtor construtor;
        QByteArray linha;  // put after the fixture's rows
        QString campo;
        QString valor;
        int anterior;  // the row of the first use of a repeated value; 0: unknown
    } casos[] = {
        {u"ANX2_RGF_LIMITES_SIGAP.XML"_s, RGFTrajetoriaAjusteDividaConsolidada,
         "<ROW SEQ=\"9\" TIPO=\"XYZ\" QUAD1=\"5\"/>", u"TIPO"_s, u"XYZ"_s, 0},
        {u"ANX2_RGF_LIMITES_SIGAP.XML"_s, RGFTrajetoriaAjusteDividaConsolidada,
         "<ROW SEQ=\"9\" TIPO=\"dcl\" QUAD1=\"5\"/>", u"TIPO"_s, u"dcl"_s, 0},
        {u"ANX2_RGF_LIMITES_SIGAP.XML"_s, RGFTrajetoriaAjusteDividaConsolidada,
         "<ROW SEQ=\"9\" TIPO=\"DCL\" QUAD1=\"5\"/>", u"TIPO"_s, u"DCL"_s, 2},
        {u"ANX11D_RREO_SIGAP.XML"_s, RRreceitaOpeCreDespesaCapital, "<ROW ORDEM=\"7\" PREV_ATUAL=\"9\"/>",
         u"ORDEM"_s, u"7"_s, 0},
        {u"ANX11D_RREO_SIGAP.XML"_s, RRreceitaOpeCreDespesaCapital, "<ROW ORDEM=\"2\" PREV_ATUAL=\"9\"/>",
         u"ORDEM"_s, u"2"_s, 1},
        {u"ANX11A_RREO_SIGAP.XML"_s, RRreceitaOpeCreDespesaCapital, "<ROW ORDEM=\"6\"/>", u"ORDEM"_s, u"6"_s, 1},
        {u"ANX13_RREO_SIGAP.XML"_s, RRprojecaoAtuarialRPPS, "<ROW ANO=\"2012\" RECEITA=\"1\"/>", u"ANO"_s,
         u"2012"_s, 1},
        {u"ANX3_RCL_TOT.XML"_s, RGFOperacaoCredito, "<ROW ANO=\"2012\" SALD_ANT=\"1\"/>", u"ANO"_s, u"2012"_s, 2},
        {u"ANX10_RREO_SIGAP.XML"_s, RRreceitaDespesaMDE, "<ROW QUADRO=\"1\" SEQ=\"1\"/>", u"SEQ"_s, u"1"_s, 1},
        {u"ANX16_RREO_SIGAP.XML"_s, RRreceitaDespesaSAUDE, "<ROW ORDEM=\"1\"/>", u"ORDEM"_s, u"1"_s, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString() + " " + c.linha.toStdString());
        dados.restaura();
        ClientDataSet fixture;
        fixture.LoadFromFile(dados.caminho(c.arquivo));
        const int linha = fixture.RecordCount() + 1;
        QByteArray b = teste_sigap::le(dados.caminho(c.arquivo));
        b.replace("</ROWDATA>", c.linha + "\n</ROWDATA>");
        {
            QFile f(dados.caminho(c.arquivo));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(b);
        }
        const QString esperada =
            c.anterior == 0
                ? u"O arquivo \"%1\" está danificado: a linha %2 traz no campo \"%3\" o valor \"%4\", que não é um "
                  u"dos que identificam as linhas deste arquivo. Nenhum arquivo foi gerado."_s.arg(c.arquivo)
                      .arg(linha)
                      .arg(c.campo, c.valor)
                : u"O arquivo \"%1\" está danificado: a linha %2 repete no campo \"%3\" o valor \"%4\" da linha "
                  u"%5, e esse valor identifica uma linha só. Nenhum arquivo foi gerado."_s.arg(c.arquivo)
                      .arg(linha)
                      .arg(c.campo, c.valor)
                      .arg(c.anterior);
        EXPECT_EQ(mensagemDe([&] { c.construtor(ctx); }), esperada);
    }
}

// A source with a DOCTYPE is damaged: refused naming the file before any
// entity is expanded; a file of two million rows without the key stops at
// the first, before the rest is stored (its memory stays small).
TEST(FontesSigap, DoctypeOuMilhoesDeLinhasSemChaveRecusadosLogo) {
    teste_sigap::PastaDados dados;
    const ContextoSigap ctx = teste_sigap::contexto(dados.pasta(), QString());
    const QString arquivo = u"ANX2_RGF_LIMITES_SIGAP.XML"_s;
    const QByteArray fixture = teste_sigap::le(dados.caminho(arquivo));
    const auto grava = [&](const QByteArray& b) {
        QFile f(dados.caminho(arquivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    };
    QByteArray comDoctype = fixture;
    comDoctype.replace("<DATAPACKET", "<!DOCTYPE DATAPACKET [<!ENTITY e \"" + QByteArray(4000, 'x') +
                                          "\">]>\n<DATAPACKET");
    comDoctype.replace("DISCRICAO=\"", "DISCRICAO=\"&e;&e;&e;&e;");
    grava(comDoctype);
    EXPECT_EQ(mensagemDe([&] { RGFTrajetoriaAjusteDividaConsolidada(ctx); }),
              u"O arquivo \"%1\" não é um pacote de dados válido: traz uma declaração DOCTYPE (entidades), que um "
              u"pacote de dados não tem; nada foi lido dele (linha 2)."_s.arg(dados.caminho(arquivo)));

    QByteArray milhoes = fixture.left(fixture.indexOf("<ROWDATA>") + 9);
    milhoes.reserve(milhoes.size() + 2000000 * 7 + 32);
    for (int i = 0; i < 2000000; ++i) milhoes += "<ROW/>\n";
    milhoes += "</ROWDATA></DATAPACKET>\n";
    grava(milhoes);
    // Stored, the rows took 1 to 2 GB; the file and its text take tens of
    // megabytes. The process's peak memory grows by far less than the rows
    // would take.
    const auto picoEmMB = [] {
        rusage uso{};
        getrusage(RUSAGE_SELF, &uso);
        return uso.ru_maxrss / 1024;
    };
    const long antes = picoEmMB();
    EXPECT_EQ(mensagemDe([&] { RGFTrajetoriaAjusteDividaConsolidada(ctx); }),
              u"O arquivo \"%1\" está danificado: a linha 1 não tem o campo \"TIPO\", pelo qual as linhas do "
              u"arquivo são identificadas. Nenhum arquivo foi gerado."_s.arg(arquivo));
    EXPECT_LT(picoEmMB() - antes, 300);
}

// A named pipe in a source's place: refused at once with the message that
// names the file, as a folder there is; nothing waits for a writer.
TEST(FontesSigap, PipeNomeadoNoLugarDaFonteRecusadoDeImediato) {
    teste_sigap::PastaDados dados;
    const ContextoSigap ctx = teste_sigap::contexto(dados.pasta(), QString());
    for (const auto& c : kFontes) {
        dados.restaura();
        QFile::remove(dados.caminho(c.arquivo));
        teste::PipeNomeado pipe(dados.caminho(c.arquivo));
        ASSERT_TRUE(pipe.criado());
        QString mensagem;
        EXPECT_TRUE(pipe.semEsperar([&] { mensagem = mensagemDe([&] { c.construtor(ctx); }); }))
            << c.arquivo.toStdString();
        EXPECT_EQ(mensagem,
                  u"Não foi possível ler o arquivo %1: não é um arquivo comum (é um pipe nomeado, um "
                  u"dispositivo ou um soquete) e não pode ser lido."_s.arg(dados.caminho(c.arquivo)));
    }
}

namespace {

// The cash file's source with the given (VINCULADO, CAIXA, OBRIGACOES) rows.
void fonteCaixa(const teste_sigap::PastaDados& dados, const QList<std::tuple<QString, double, double>>& linhas) {
    QList<QVariantList> l;
    int codigo = 100;
    for (const auto& [vinculado, caixa, obrigacoes] : linhas)
        l << QVariantList{u"001"_s, QString::number(++codigo), u"Recurso"_s, vinculado, caixa, obrigacoes, 0.0};
    dados.grava(u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s,
                {{u"VINGRUPO"_s, FieldType::String, 3},
                 {u"VINCODIGO"_s, FieldType::String, 3},
                 {u"VINCODIGONOME"_s, FieldType::String, 40},
                 {u"VINCULADO"_s, FieldType::String, 1},
                 {u"CAIXA"_s, FieldType::Float},
                 {u"OBRIGACOES"_s, FieldType::Float},
                 {u"LIQUIDO"_s, FieldType::Float}},
                l);
}

QString valorDaConta(const RegistrosSigap& r, const QString& conta, const QString& campo) {
    for (int i = 0; i < r.quantidade(); ++i)
        if (r.valor(i, u"dcxContaLRF"_s) == conta) return r.valor(i, campo);
    return u"<sem linha>"_s;
}

}  // namespace

// An amount the file cannot carry stops the builder with the file, the field
// and the row: never cut to the field's 30 characters, never a total that
// wraps into a plausible negative. The files carry amounts below 10^13.
TEST(FontesSigap, ValorQueOArquivoNaoComportaNomeiaArquivoCampoELinha) {
    teste_sigap::PastaDados dados;
    const ContextoSigap ctx = teste_sigap::contexto(dados.pasta(), QString());
    const QString fonte = u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s;
    const QString texto =
        u"O campo \"%1\" %2 do arquivo \"%3\" tem um valor que não cabe no documento: %4. Nenhum "
        u"arquivo foi gerado."_s;

    // The largest amounts: two unbound rows of 4,999,999,999,999.99 make a
    // total of 9,999,999,999,999.98, the last one the file carries.
    fonteCaixa(dados, {{u"B"_s, 4999999999999.99, -9999999999999.99}, {u"B"_s, 4999999999999.99, 0.0}});
    const RegistrosSigap caixa = RGFdisponibilidadeCaixa(ctx);
    EXPECT_EQ(valorDaConta(caixa, u"205010200000000"_s, u"dcxDisponibilidadeCaixaBruta"_s), u"9999999999999.98"_s);
    EXPECT_EQ(valorDaConta(caixa, u"205010000000000"_s, u"dcxDisponibilidadeCaixaBruta"_s), u"9999999999999.98"_s);
    EXPECT_EQ(valorDaConta(caixa, u"205010200000000"_s, u"dcxObrigacoesFinanceiras"_s), u"-9999999999999.99"_s);

    // One cent more in the total, or a row of 10^13, or 1E308 (which cut to
    // 30 characters read as a 30-digit amount without its decimals).
    fonteCaixa(dados, {{u"B"_s, 4999999999999.99, 0.0}, {u"B"_s, 4999999999999.99, 0.0}, {u"B"_s, 0.02, 0.0}});
    EXPECT_EQ(mensagemDe([&] { RGFdisponibilidadeCaixa(ctx); }),
              texto.arg(u"dcxDisponibilidadeCaixaBruta"_s, u"da conta 205010200000000"_s,
                        u"RGFdisponibilidadeCaixa.xml"_s, u"a soma passa de 13 dígitos inteiros"_s));
    fonteCaixa(dados, {{u"A"_s, 1.0, 2.0}, {u"B"_s, 3.0, -1e13}});
    EXPECT_EQ(mensagemDe([&] { RGFdisponibilidadeCaixa(ctx); }),
              texto.arg(u"OBRIGACOES"_s, u"da linha 2"_s, fonte, u"-10000000000000"_s));
    fonteCaixa(dados, {{u"A"_s, 1.0, 2.0}, {u"B"_s, 3.0, 4.0}, {u"B"_s, 1e308, 0.0}});
    EXPECT_EQ(mensagemDe([&] { RGFdisponibilidadeCaixa(ctx); }),
              texto.arg(u"CAIXA"_s, u"da linha 3"_s, fonte, u"1E308"_s));

    // The remaining payables: four resources of 3,000,000,000,000.00
    // processed in the year, bound: 12,000,000,000,000.00 is beyond the
    // file's amounts.
    ClientDataSet restos;
    restos.LoadFromFile(dados.caminho(u"ANX6_RGF_SIGAP.XML"_s));
    QList<QVariantList> linhas;
    for (int i = 0; i < 4; ++i) {
        QVariantList l;
        for (const FieldDef& d : restos.FieldDefs())
            l << (d.name == u"VINCULADO"_s          ? QVariant(u"A"_s)
                  : d.name == u"PODER"_s            ? QVariant(u"E"_s)
                  : d.name == u"VINCODIGO"_s        ? QVariant(QString::number(i + 1))
                  : d.name == u"PROCESSADO"_s       ? QVariant(3e12)
                  : field_values::isNumeric(d.type) ? QVariant(0.0)
                                                    : QVariant(u"1"_s));
        linhas << l;
    }
    dados.grava(u"ANX6_RGF_SIGAP.XML"_s, restos.FieldDefs(), linhas);
    EXPECT_EQ(mensagemDe([&] { RGFRestosPagar(ctx); }),
              texto.arg(u"resProcessadoExercicioAtual"_s, u"da conta 206010100000000"_s, u"RGFrestosPagar.xml"_s,
                        u"a soma passa de 13 dígitos inteiros"_s));
}
