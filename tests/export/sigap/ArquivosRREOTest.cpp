// The rules of the six RREO files that the golden files hold, stated where a
// reader looks for them, and what the fixtures cannot show: empty sources,
// other periods, strict sources refused, an empty entity code.
#include <QMap>
#include <functional>
#include <gtest/gtest.h>

#include "export/sigap/ArquivosRREO.h"
#include "export/sigap/Publicidade.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Erro.h"
#include "tests/ImprimeQString.h"
#include "tests/export/sigap/ApoioSigap.h"

using namespace Qt::StringLiterals;
using namespace sigap;

namespace {

// Returned by value, so a test can overwrite the year, the months, the entity code or the progress
// callbacks in its own copy without affecting another test.
ContextoSigap fixture() { return teste_sigap::contexto(teste_sigap::pastaDadosFixture(), QString()); }

// Record position by the value of a field (the first record that has it).
int linhaDe(const RegistrosSigap& r, const QString& campo, const QString& valor) {
    // Scans by record index, the order in which records were added, which need not be the order of
    // ordemEscrita().
    for (int i = 0; i < r.quantidade(); ++i)
        if (r.valor(i, campo) == valor) return i;
    // Callers outside the absence check hand this result straight to valor(), so they rely on the
    // account being present in the fixture.
    return -1;
}

// Turns the outcome of f into text that can be compared. Just Erro and what derives from it is
// caught; another exception type goes through to the test framework and fails the test there.
QString mensagemDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const Erro& e) {  // a data set's or a conversion's error too
        return e.mensagem();
    }
    // This marker contains no file or field name, so a builder that accepts a damaged source fails
    // the contains() checks of the caller instead of passing with an empty text.
    return u"<sem erro>"_s;
}

// Layout of the target file, for writing it with no rows: the file then exists and has its fields,
// which is a different case from a missing file.
const QList<FieldDef> kCamposMeta = {{u"NOME"_s, FieldType::String, 100}, {u"VALOR"_s, FieldType::Currency}};
// One layout serves the three annex XI tables (revenue, expense, result), which
// FontesVaziasDaoSoOsTotais writes empty.
const QList<FieldDef> kCamposAnexo11 = {{u"ORDEM"_s, FieldType::Integer},
                                        {u"NOME"_s, FieldType::String, 80},
                                        {u"PREV_ATUAL"_s, FieldType::Float},
                                        {u"ACUMULADA"_s, FieldType::Float}};

}  // namespace

TEST(ResultadoNominal, SinaisValoresSemSinalEDeducoes) {
    const RegistrosSigap r = RRresultadoNominalDivida(fixture());
    // Finds records by account, so the checks below do not depend on where the builder places each
    // one.
    const auto linha = [&](const QString& conta) { return linhaDe(r, u"rndContaLRF"_s, conta); };
    // A negative G: sign "-", every amount written without it.
    const int resultado = linha(u"106020100000000"_s);
    EXPECT_EQ(r.valor(resultado, u"rndSinal"_s), u"-"_s);
    EXPECT_EQ(r.valor(resultado, u"rndSaldoAteBimestre"_s), u"77.50"_s);
    EXPECT_EQ(r.valor(resultado, u"rndSaldoExercicioAnterior"_s), u"0.00"_s);  // C and E empty
    // "N" wins over a negative G; the deduction parent is "-" with a positive G.
    EXPECT_EQ(r.valor(linha(u"106010400000000"_s), u"rndSinal"_s), u"N"_s);
    EXPECT_EQ(r.valor(linha(u"106010200000000"_s), u"rndSinal"_s), u"-"_s);
    // a = -10.00, b = 5.00, c = -3.00: |a| + |b| - |c| = 12.00; sub-rows all missing: 0.00.
    EXPECT_EQ(r.valor(linha(u"106010200000000"_s), u"rndSaldoBimestre"_s), u"12.00"_s);
    EXPECT_EQ(r.valor(linha(u"106040200000000"_s), u"rndSaldoBimestre"_s), u"0.00"_s);
    // The target: first row of the target file, sign from its value.
    const int meta = linha(u"106030100000000"_s);
    EXPECT_EQ(r.valor(meta, u"rndSinal"_s), u"-"_s);
    EXPECT_EQ(r.valor(meta, u"rndValorUnico"_s), u"1234.56"_s);
    // A row without an account comes first, then the group "106000000000000".
    EXPECT_EQ(r.valor(r.ordemEscrita()[0], u"rndContaLRF"_s), u""_s);
    // ordemEscrita() yields record indexes in the order of writing, hence each entry goes back
    // through valor() rather than being used as a position in the file.
    EXPECT_EQ(r.valor(r.ordemEscrita()[1], u"rndContaLRF"_s), u"106000000000000"_s);
}

TEST(ResultadoNominal, MetaVaziaEPaiSemLinha) {
    teste_sigap::PastaDados dados;
    // An empty row list keeps the target file present. Removing it would raise an error, as the
    // "meta ausente" case further down expects.
    dados.grava(u"ANX6_METAFISCAL.XML"_s, kCamposMeta, {});
    dados.grava(u"ANX6_RREO_SIGAP.XML"_s,
                {{u"LINHA"_s, FieldType::Integer},
                 {u"C"_s, FieldType::Currency},
                 {u"E"_s, FieldType::Currency},
                 {u"G"_s, FieldType::Currency},
                 {u"SIGAPLRF_RO"_s, FieldType::String, 30},
                 {u"DESCRLRF_RO"_s, FieldType::String, 255}},
                {{14, QVariant(), 2.0, -8.0, u"106010201000000"_s, u"sub-linha sem pai"_s}});
    // The one annex row is a sub-row of account 106010200000000, which has no row here. Its C is
    // null, E is 2.00 and G is -8.00.
    const RegistrosSigap r = RRresultadoNominalDivida(teste_sigap::contexto(dados.pasta(), QString()));
    // The single annex row, the target record, which is made even when the target file has no
    // rows, and five records that the builder adds by itself.
    ASSERT_EQ(r.quantidade(), 1 + 1 + 5);
    // The amount agrees with G less E: -8.00 - 2.00 = -10.00, written as 10.00 because amounts in
    // this file carry no sign.
    EXPECT_EQ(r.valor(0, u"rndSaldoBimestre"_s), u"10.00"_s);  // nothing recomputed without the parent
    const int meta = linhaDe(r, u"rndContaLRF"_s, u"106030100000000"_s);
    // With no target row the value counts as zero, and zero takes "+", not "N" or a blank.
    EXPECT_EQ(r.valor(meta, u"rndSinal"_s), u"+"_s);
    EXPECT_EQ(r.valor(meta, u"rndSaldoBimestre"_s), u"0.00"_s);
    EXPECT_EQ(r.valor(meta, u"rndValorUnico"_s), u"0.00"_s);
}

TEST(ArquivosRREO, DataDoMovimentoPorBimestreESemestre) {
    // The dates must be the last day of the month: February gives 29 in 2012, a leap year, and 28
    // in 2011. The first two cases also use different months for the two periods, so a builder
    // that reads the wrong one is noticed.
    const struct {
        QString ano, mes, semestre, bimestral, saude;
    } casos[] = {
        {u"2012"_s, u"02"_s, u"06"_s, u"2012-02-29"_s, u"2012-06-30"_s},
        {u"2011"_s, u"02"_s, u"06"_s, u"2011-02-28"_s, u"2011-06-30"_s},
        {u"2012"_s, u"12"_s, u"12"_s, u"2012-12-31"_s, u"2012-12-31"_s},
    };
    for (const auto& c : casos) {
        ContextoSigap ctx = fixture();
        ctx.AnoSIGAP = c.ano;
        ctx.MesRREO = c.mes;
        ctx.MesSemestreRREO = c.semestre;
        EXPECT_EQ(RRresultadoNominalDivida(ctx).valor(0, u"rndMesAnoMovimento"_s), c.bimestral);
        EXPECT_EQ(RRreceitaDespesaMDE(ctx).valor(0, u"rdmMesAnoMovimento"_s), c.bimestral);
        // The health file follows MesSemestreRREO, not MesRREO: with months 02 and 06 in 2012 it
        // is dated 2012-06-30 while the other two say 2012-02-29.
        EXPECT_EQ(RRreceitaDespesaSAUDE(ctx).valor(0, u"rdsMesAnoMovimento"_s), c.saude);
    }
}

TEST(ArquivosRREO, BarraDeArquivoContaCadaLinhaDaFonte) {
    ContextoSigap ctx = fixture();
    // Starting at -1 makes the first case fail if its builder does not announce a total at all,
    // since no expected count is negative.
    int total = -1, avancos = 0;
    // Announcing a total also restarts the step count, so one context can serve all six builders.
    // A builder that announced twice would be left with the last total and the steps made after
    // it.
    ctx.defineP1 = [&](int n) {
        total = n;
        avancos = 0;
    };
    ctx.avancaP1 = [&] { ++avancos; };
    // These are source rows, not records written: MDE counts 7 rows but writes 9 records. The
    // credit builder reads three tables and must announce their rows as one total of 6.
    const struct {
        const char* arquivo;
        std::function<RegistrosSigap(const ContextoSigap&)> construtor;
        int linhas;
    } casos[] = {
        {"nominal", RRresultadoNominalDivida, 9},
        {"restos", RRrestosUnidadeorcamentaria, 4},
        {"MDE", RRreceitaDespesaMDE, 7},
        {"saúde", RRreceitaDespesaSAUDE, 9},
        {"crédito", RRreceitaOpeCreDespesaCapital, 6},
        {"projeção", RRprojecaoAtuarialRPPS, 3},
    };
    for (const auto& c : casos) {
        c.construtor(ctx);
        EXPECT_EQ(total, c.linhas) << c.arquivo;
        EXPECT_EQ(avancos, c.linhas) << c.arquivo;  // the skipped education row too
    }
}

TEST(Educacao, LinhaSemContaFicaDeFora) {
    const RegistrosSigap r = RRreceitaDespesaMDE(fixture());
    EXPECT_EQ(r.quantidade(), 6 + 3);  // seven rows, one without an account, three groups
    // Here -1 is the wanted answer: the description of the skipped row must not appear in any
    // record.
    EXPECT_EQ(linhaDe(r, u"rdmDescricaoContaLRF"_s, u"Linha sem conta SIGAP"_s), -1);
    // SEQ 167 is "-" with a positive ACUMULADO.
    const int pagamentos = linhaDe(r, u"rdmContaLRF"_s, u"110010920000000"_s);
    EXPECT_EQ(r.valor(pagamentos, u"rdmSinal"_s), u"-"_s);
}

TEST(Educacao, FonteVaziaDaOsTresGrupos) {
    teste_sigap::PastaDados dados;
    ClientDataSet cds;
    // The field list is taken from the fixture file itself, so the rewritten file differs by its
    // missing rows and not by its layout.
    cds.LoadFromFile(dados.caminho(u"ANX10_RREO_SIGAP.XML"_s));
    dados.grava(u"ANX10_RREO_SIGAP.XML"_s, cds.FieldDefs(), {});
    const RegistrosSigap r = RRreceitaDespesaMDE(teste_sigap::contexto(dados.pasta(), QString()));
    ASSERT_EQ(r.quantidade(), 3);
    QStringList contas;
    // Account and sign are joined while walking the writing order, so the single comparison below
    // checks the order, the accounts and the signs together.
    for (const int i : r.ordemEscrita()) contas << r.valor(i, u"rdmContaLRF"_s) + u" "_s + r.valor(i, u"rdmSinal"_s);
    EXPECT_EQ(contas, (QStringList{u"110000000000000 N"_s, u"110010000000000 N"_s, u"110010100000000 N"_s}));
}

TEST(Restos, UnidadeDoOrgaoEGrupoIntraOrcamentario) {
    const RegistrosSigap r = RRrestosUnidadeorcamentaria(fixture());
    ASSERT_EQ(r.quantidade(), 4);  // every row, in the annex's order, no group record
    const QStringList unidades = {u"01"_s, u"01002"_s, u"010031"_s, u"0"_s};
    const QStringList intra = {u"0"_s, u"0"_s, u"1"_s, u"0"_s};
    for (int i = 0; i < 4; ++i) {
        // The four unit codes all differ, so reading them through the writing order exposes any
        // swap of rows.
        EXPECT_EQ(r.valor(r.ordemEscrita()[i], u"ruoCodigoUnidadeOrcamentaria"_s), unidades[i]);
        EXPECT_EQ(r.valor(i, u"ruoNraOrcamentario"_s), intra[i]);
    }
    // Unlike the nominal result file, which keeps the sign in a field of its own, this amount is
    // written with its minus.
    EXPECT_EQ(r.valor(2, u"ruoNaoProcessadoPagar"_s), u"-3.99"_s);
}

TEST(Credito, TotaisDaReceitaEDaDespesaLiquida) {
    const RegistrosSigap r = RRreceitaOpeCreDespesaCapital(fixture());
    const int n = r.quantidade();
    // Six annex rows plus three totals. The totals are added last, so the checks below count back
    // from n: revenue, expense, then the group.
    ASSERT_EQ(n, 6 + 3);
    EXPECT_EQ(r.valor(n - 3, u"rdcContaLRF"_s), u"111010000000000"_s);
    EXPECT_EQ(r.valor(n - 3, u"rdcPrevisaoDotacaoAtualizada"_s), u"1000.50"_s);
    // DESPESAS is the net capital expense alone (4850.00), not the gross expense,
    // deductions and result row added to it.
    EXPECT_EQ(r.valor(n - 2, u"rdcContaLRF"_s), u"111020000000000"_s);
    EXPECT_EQ(r.valor(n - 2, u"rdcPrevisaoDotacaoAtualizada"_s), u"4850.00"_s);
    EXPECT_EQ(r.valor(n - 2, u"rdcRealizadaExecutadaAteBim"_s), u"1185.10"_s);
    EXPECT_EQ(r.valor(n - 1, u"rdcContaLRF"_s), u"111000000000000"_s);
    EXPECT_EQ(r.valor(n - 1, u"rdcSinal"_s), u"N"_s);
}

TEST(Credito, SomaDosValoresTruncadosEmDezMilesimos) {
    // Two revenue records and two net expense records, amounts as the file holds them.
    RegistrosSigap r(u"RRreceitaOpeCreDespesaCapital"_s,
                     {campo(u"rdcCodigoEntidade"_s, 4), campo(u"rdcMesAnoMovimento"_s, 15), campo(u"rdcConta"_s, 30),
                      campo(u"rdcSinal"_s, 1), campo(u"rdcPrevisaoDotacaoAtualizada"_s, 30),
                      campo(u"rdcContaLRF"_s, 30), campo(u"rdcRealizadaExecutadaAteBim"_s, 30),
                      campo(u"rdcExecAteBimInscRestNaoProc"_s, 30), campo(u"rdcDescricaoContaLRF"_s, 255)});
    // Each entry holds the account, the updated forecast and the amount realized. The accounts
    // matter most, because they decide which total a record enters.
    const QList<QStringList> linhas = {{u"111010100000000"_s, u"0.10"_s, u"-0.20"_s},
                                       {u"111010100000000"_s, u"0.20"_s, u"0.10"_s},
                                       {u"111020100000000"_s, u"-1.99"_s, u"3.00"_s},
                                       {u"111020101000000"_s, u"100.00"_s, u"100.00"_s},
                                       {u"111020104000000"_s, u"7.00"_s, u"7.00"_s}};
    for (const QStringList& l : linhas) {
        // define() takes no record index, so the record has to be added before its fields are set.
        r.adiciona();
        r.define(u"rdcContaLRF"_s, l[0]);
        r.define(u"rdcPrevisaoDotacaoAtualizada"_s, l[1]);
        r.define(u"rdcRealizadaExecutadaAteBim"_s, l[2]);
    }
    // Called once all five records exist, since it sums what is already there and appends the
    // three totals at indexes 5, 6 and 7.
    SOMA_RRANEXO11(r, fixture());
    ASSERT_EQ(r.quantidade(), 8);
    // Both records of account 111010100000000 add up: 0.10 + 0.20 = 0.30, and in the next check
    // -0.20 + 0.10 = -0.10, with the minus kept.
    EXPECT_EQ(r.valor(5, u"rdcPrevisaoDotacaoAtualizada"_s), u"0.30"_s);
    EXPECT_EQ(r.valor(5, u"rdcRealizadaExecutadaAteBim"_s), u"-0.10"_s);
    // Only account 111020100000000 enters the expense total. Adding the 100.00 and 7.00 of the
    // other two expense accounts would give 105.01 instead of -1.99.
    EXPECT_EQ(r.valor(6, u"rdcPrevisaoDotacaoAtualizada"_s), u"-1.99"_s);
    EXPECT_EQ(r.valor(6, u"rdcRealizadaExecutadaAteBim"_s), u"3.00"_s);
    // The group record carries zero; it does not add up the revenue and expense totals above it.
    EXPECT_EQ(r.valor(7, u"rdcPrevisaoDotacaoAtualizada"_s), u"0.00"_s);
}

TEST(Credito, FontesVaziasDaoSoOsTotais) {
    teste_sigap::PastaDados dados;
    for (const QString& n : {u"ANX11R_RREO_SIGAP.XML"_s, u"ANX11D_RREO_SIGAP.XML"_s, u"ANX11A_RREO_SIGAP.XML"_s})
        dados.grava(n, kCamposAnexo11, {});
    const RegistrosSigap r = RRreceitaOpeCreDespesaCapital(teste_sigap::contexto(dados.pasta(), QString()));
    // The totals are written even when there is nothing to sum, each with 0.00 rather than a
    // blank.
    ASSERT_EQ(r.quantidade(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.valor(i, u"rdcPrevisaoDotacaoAtualizada"_s), u"0.00"_s);
        EXPECT_EQ(r.valor(i, u"rdcRealizadaExecutadaAteBim"_s), u"0.00"_s);
    }
}

TEST(ArquivosRREO, FonteAusenteOuForaDoLeiauteNomeiaArquivoECampo) {
    teste_sigap::PastaDados dados;
    // Built once for all cases: it points to the folder, and each case changes the files there
    // before its builder runs.
    const ContextoSigap ctx = teste_sigap::contexto(dados.pasta(), QString());
    // Rewrites a source without one field and without rows, so the refusal has to come from
    // checking the layout, not from reading a value.
    const auto semCampo = [&](const QString& arquivo, const QString& campo) {
        ClientDataSet cds;
        cds.LoadFromFile(dados.caminho(arquivo));
        QList<FieldDef> campos;
        for (const FieldDef& d : cds.FieldDefs())
            if (d.name != campo) campos << d;
        dados.grava(arquivo, campos, {});
    };
    // Keeps the field's name and position but makes it text, which a check by name alone would let
    // through.
    const auto outroTipo = [&](const QString& arquivo, const QString& campo) {
        ClientDataSet cds;
        cds.LoadFromFile(dados.caminho(arquivo));
        QList<FieldDef> campos = cds.FieldDefs();
        for (FieldDef& d : campos)
            if (d.name == campo) d = FieldDef(campo, FieldType::String, 10);
        dados.grava(arquivo, campos, {});
    };
    const struct {
        const char* caso;
        std::function<void()> estraga;
        std::function<RegistrosSigap(const ContextoSigap&)> construtor;
        // Fragments the message must contain: the file, and for layout errors the field too. The
        // full wording is left free.
        QStringList naMensagem;
    } casos[] = {
        {"meta ausente",
         [&] { QFile::remove(dados.caminho(u"ANX6_METAFISCAL.XML"_s)); },
         RRresultadoNominalDivida,
         {u"ANX6_METAFISCAL.XML"_s}},
        {"anexo XVI ausente",
         [&] { QFile::remove(dados.caminho(u"ANX16_RREO_SIGAP.XML"_s)); },
         RRreceitaDespesaSAUDE,
         {u"ANX16_RREO_SIGAP.XML"_s}},
        {"anexo XI sem a tabela de apuração",
         [&] { QFile::remove(dados.caminho(u"ANX11A_RREO_SIGAP.XML"_s)); },
         RRreceitaOpeCreDespesaCapital,
         {u"ANX11A_RREO_SIGAP.XML"_s}},
        {"restos sem ORGAO",
         [&] { semCampo(u"ANX9_RREO_SIGAP.XML"_s, u"ORGAO"_s); },
         RRrestosUnidadeorcamentaria,
         {u"ANX9_RREO_SIGAP.XML"_s, u"ORGAO"_s}},
        {"restos com UNIDADE em texto",
         [&] { outroTipo(u"ANX9_RREO_SIGAP.XML"_s, u"UNIDADE"_s); },
         RRrestosUnidadeorcamentaria,
         {u"ANX9_RREO_SIGAP.XML"_s, u"UNIDADE"_s}},
        {"educação sem LINHARR",
         [&] { semCampo(u"ANX10_RREO_SIGAP.XML"_s, u"LINHARR"_s); },
         RRreceitaDespesaMDE,
         {u"ANX10_RREO_SIGAP.XML"_s, u"LINHARR"_s}},
        {"educação com SEQ em texto",
         [&] { outroTipo(u"ANX10_RREO_SIGAP.XML"_s, u"SEQ"_s); },
         RRreceitaDespesaMDE,
         {u"ANX10_RREO_SIGAP.XML"_s, u"SEQ"_s}},
        {"projeção sem SALDO",
         [&] { semCampo(u"ANX13_RREO_SIGAP.XML"_s, u"SALDO"_s); },
         RRprojecaoAtuarialRPPS,
         {u"ANX13_RREO_SIGAP.XML"_s, u"SALDO"_s}},
        {"projeção com DESPESA em texto",
         [&] { outroTipo(u"ANX13_RREO_SIGAP.XML"_s, u"DESPESA"_s); },
         RRprojecaoAtuarialRPPS,
         {u"ANX13_RREO_SIGAP.XML"_s, u"DESPESA"_s}},
    };
    for (const auto& c : casos) {
        // Undoes the damage of the case before. Otherwise a file removed earlier could raise the
        // error first, and the message would name the wrong source.
        dados.restaura();
        c.estraga();
        const QString m = mensagemDe([&] { c.construtor(ctx); });
        for (const QString& parte : c.naMensagem) EXPECT_TRUE(m.contains(parte)) << c.caso << ": " << m.toStdString();
    }
}

TEST(ArquivosRREO, CodigoDeEntidadeVazioDa0000) {
    ContextoSigap ctx = fixture();
    ctx.CodEntidade = QString();
    // The entity field's name has to be given per builder: MDE uses rdsCodigoEntidade, as the
    // health file does, although its other fields seen here start with rdm.
    const QList<QPair<std::function<RegistrosSigap(const ContextoSigap&)>, QString>> casos = {
        {RRresultadoNominalDivida, u"rndCodigoEntidade"_s}, {RRrestosUnidadeorcamentaria, u"ruoCodigoEntidade"_s},
        {RRreceitaDespesaMDE, u"rdsCodigoEntidade"_s},      {RRreceitaOpeCreDespesaCapital, u"rdcCodigoEntidade"_s},
        {RRprojecaoAtuarialRPPS, u"parCodigoEntidade"_s},   {RRreceitaDespesaSAUDE, u"rdsCodigoEntidade"_s}};
    for (const auto& [construtor, campoEntidade] : casos) {
        const RegistrosSigap r = construtor(ctx);
        // Without this a builder that returned no records would skip the loop below and pass
        // unchecked.
        ASSERT_GT(r.quantidade(), 0);
        for (int i = 0; i < r.quantidade(); ++i)
            EXPECT_EQ(r.valor(i, campoEntidade), u"0000"_s) << r.nomeArquivo().toStdString();
    }
    // The publication file is still made: no row of the fixture is of entity 0.
    const RegistrosSigap publicidade = Publicidade(ctx);
    EXPECT_EQ(publicidade.quantidade(), 0);
    // With no records the content still has three line ends, so an empty publication file is not a
    // file of zero bytes.
    EXPECT_EQ(publicidade.conteudo().count("\r\n"), 3);
}
