// Credit operations and capital expense (RREO annex XI) and the pension
// scheme's actuarial projection (annex XIII): the two annual RREO files.
#include <functional>

#include "export/sigap/ArquivosRREO.h"
#include "export/sigap/FonteSigap.h"
#include "export/sigap/ValoresFontes.h"
#include "export/sigap/FormatacaoSigap.h"

using namespace Qt::StringLiterals;

namespace sigap {

namespace {

const QString kZero = u"0.00"_s;
// These three names are used both to write a record in linhaCredito and to read it back in
// SOMA_RRANEXO11, so a change of spelling here reaches both sides at once.
const QString kContaLRF = u"rdcContaLRF"_s;
const QString kPrevisao = u"rdcPrevisaoDotacaoAtualizada"_s;
const QString kRealizada = u"rdcRealizadaExecutadaAteBim"_s;

// Adds one record and fills it; the copied rows and the totals both go through here, so they get
// the same fixed fields. adiciona must come first, since define works on the record just added.
// All the values are plain text and the account stands between the two amounts, so swapped
// arguments would still compile and put an amount in the account column.
void linhaCredito(RegistrosSigap& r, const ContextoSigap& ctx, const QString& sinal, const QString& previsao,
                  const QString& conta, const QString& realizada, const QString& descricao) {
    r.adiciona();
    r.define(u"rdcCodigoEntidade"_s, ctx.codigoEntidade());
    r.define(u"rdcMesAnoMovimento"_s, ctx.movimento(ctx.MesRREO));
    r.define(u"rdcConta"_s, kContaPadrao);
    r.define(u"rdcSinal"_s, sinal);
    r.define(kPrevisao, previsao);
    r.define(kContaLRF, conta);
    r.define(kRealizada, realizada);
    r.define(u"rdcExecAteBimInscRestNaoProc"_s, kZero);
    r.define(u"rdcDescricaoContaLRF"_s, descricao);
}

}  // namespace

// Opens the three sources before adding any record, copies them in the order income, expense,
// calculation, and lets SOMA_RRANEXO11 add the closing records from what was copied.
RegistrosSigap RRreceitaOpeCreDespesaCapital(const ContextoSigap& ctx) {
    // The realized-amount column is given two names. The code here sets and reads it by the first,
    // kRealizada.
    RegistrosSigap r(u"RRreceitaOpeCreDespesaCapital"_s,
                     {campo(u"rdcCodigoEntidade"_s, 4), campo(u"rdcMesAnoMovimento"_s, 15), campo(u"rdcConta"_s, 30),
                      campo(u"rdcSinal"_s, 1), campo(kPrevisao, 30), campo(kContaLRF, 30),
                      campo(kRealizada, u"rdcRealizadaExecutadaAteBimestre"_s, 30),
                      campo(u"rdcExecAteBimInscRestNaoProc"_s, 30), campo(u"rdcDescricaoContaLRF"_s, 255)});
    // Empty tables still give the three totals at 0.00: the file's own
    // outcome for a period without credit operations or capital expense.
    // Each row of the annex's three tables once, each known by its number
    // (the expense rows' number gives their account).
    const auto ordem = [](const QStringList& conhecidos) {
        return QList<Chave>{Chave::umaLinhaPorValor(u"ORDEM"_s).conhecendo(conhecidos)};
    };
    FonteSigap receitas(ctx.pastaDados, u"ANX11R_RREO_SIGAP.XML"_s, ordem(valoresFontes::ordensReceitaCredito()), {},
                        SemLinhas::Aceita);
    FonteSigap despesas(ctx.pastaDados, u"ANX11D_RREO_SIGAP.XML"_s, ordem(valoresFontes::ordensDespesaCapital()), {},
                        SemLinhas::Aceita);
    FonteSigap apuracao(ctx.pastaDados, u"ANX11A_RREO_SIGAP.XML"_s, ordem(valoresFontes::ordensRegraDeOuro()), {},
                        SemLinhas::Aceita);
    // The bar's total is the rows of all three sources together, because copia advances the same
    // bar for each of them.
    ctx.barraP1(receitas.quantidade() + despesas.quantidade() + apuracao.quantidade());
    // Walks one source and writes a record for each row. contaESinal takes no argument and reads
    // the row the cursor is on, so it has to be called inside the loop, after First or Next.
    const auto copia = [&](FonteSigap& fonte, const std::function<QPair<QString, QString>()>& contaESinal) {
        ClientDataSet& cds = fonte.cds();
        for (cds.First(); !cds.Eof(); cds.Next()) {
            const auto [conta, sinal] = contaESinal();
            linhaCredito(r, ctx, sinal, fonte.V(u"PREV_ATUAL"_s), conta, fonte.V(u"ACUMULADA"_s),
                         fonte.texto(u"Nome"_s));
            ctx.avancaBarraP1();
        }
    };
    copia(receitas, [] { return qMakePair(u"111010100000000"_s, u"+"_s); });
    copia(despesas, [&] {
        const QString ordem = despesas.texto(u"ORDEM"_s);
        // ORDEM 5 gets the account that SOMA_RRANEXO11 takes as the expense total; 2, 3 and 4 get
        // accounts below it, which are left out of that sum.
        if (ordem == u"5"_s) return qMakePair(u"111020100000000"_s, u"+"_s);
        if (ordem == u"2"_s) return qMakePair(u"111020101000000"_s, u"+"_s);
        if (ordem == u"3"_s) return qMakePair(u"111020102000000"_s, u"-"_s);
        // Whatever is not 5, 2 or 3 ends here. A number added to the known expense rows without a
        // branch of its own would be filed under this account.
        return qMakePair(u"111020103000000"_s, u"-"_s);  // 4
    });
    copia(apuracao, [] { return qMakePair(u"111020104000000"_s, u"N"_s); });
    // Has to follow the three copies: it sums the records already in r, not the sources.
    SOMA_RRANEXO11(r, ctx);
    return r;
}

// Adds up the records' own text and appends two totals and the annex heading. It must run once per
// set of records: the income total's account, 111010000000000, also contains "11101", so a second
// run would count that total as income again.
void SOMA_RRANEXO11(RegistrosSigap& registros, const ContextoSigap& ctx) {
    // Sums are kept in whole ten-thousandths: 0.10 and 0.20 are added as 1000 and 2000, giving
    // exactly 3000, with no binary rounding.
    TotalDezMilesimos receitaPrevista, receitaRealizada, despesaPrevista, despesaExecutada;
    const int n = registros.quantidade();
    for (int i = 0; i < n; ++i) {
        const QString conta = registros.valor(i, kContaLRF);
        const qint64 previsao = DezMilesimos(registros.valor(i, kPrevisao));
        const qint64 realizada = DezMilesimos(registros.valor(i, kRealizada));
        // Income is matched by part of the account, expense below by the whole of it. With ORDEM 5
        // at 900.00 and ORDEM 2 at 1000.00, the expense total is 900.00.
        if (conta.contains(u"11101"_s)) {
            receitaPrevista += previsao;
            receitaRealizada += realizada;
        }
        if (conta.trimmed() == u"111020100000000"_s) {
            despesaPrevista += previsao;
            despesaExecutada += realizada;
        }
    }
    // Both totals are formatted before either row is added: one the file
    // cannot carry stops the run with nothing written.
    const auto V = [&](const TotalDezMilesimos& total, const QString& campo, const QString& conta) {
        return TextoTotal(total, registros.nomeArquivo(), campo, u"da conta "_s + conta);
    };
    // In both arrays position 0 is the forecast and position 1 the realized amount, the order in
    // which linhaCredito is given them below.
    const QString receitas[] = {V(receitaPrevista, kPrevisao, u"111010000000000"_s),
                                V(receitaRealizada, kRealizada, u"111010000000000"_s)};
    const QString despesas[] = {V(despesaPrevista, kPrevisao, u"111020000000000"_s),
                                V(despesaExecutada, kRealizada, u"111020000000000"_s)};
    linhaCredito(registros, ctx, u"+"_s, receitas[0], u"111010000000000"_s, receitas[1], u"RECEITAS"_s);
    linhaCredito(registros, ctx, u"+"_s, despesas[0], u"111020000000000"_s, despesas[1], u"DESPESAS"_s);
    linhaCredito(registros, ctx, u"N"_s, kZero, u"111000000000000"_s, kZero,
                 u"Demonstrativo das Receitas de Operações de Crédito e Despesas de Capital"_s);
}

// Gives one record per projected year and adds no total, so a source with n rows yields n records.
RegistrosSigap RRprojecaoAtuarialRPPS(const ContextoSigap& ctx) {
    RegistrosSigap r(
        u"RRprojecaoAtuarialRPPS"_s,
        {campo(u"parCodigoEntidade"_s, 4), campo(u"parMesAnoMovimento"_s, 15), campo(u"parExercicio"_s, 11),
         campo(u"parReceitaPrevidenciaria"_s, 30), campo(u"parConta"_s, 30), campo(u"parDespesaPrevidenciaria"_s, 30)});
    // A row per year of the projection: any year, no closed set.
    FonteSigap fonte(ctx.pastaDados, u"ANX13_RREO_SIGAP.XML"_s, {Chave::umaLinhaPorValor(u"ANO"_s)},
                     {FieldDef(u"ANO"_s, FieldType::Integer), FieldDef(u"RECEITA"_s, FieldType::Currency),
                      FieldDef(u"DESPESA"_s, FieldType::Currency), FieldDef(u"SALDO"_s, FieldType::Currency)});
    ClientDataSet& cds = fonte.cds();
    ctx.barraP1(fonte.quantidade());
    const QString entidade = ctx.codigoEntidade();
    const QString movimento = ctx.movimento(ctx.MesRREO);
    for (cds.First(); !cds.Eof(); cds.Next()) {
        r.adiciona();
        r.define(u"parCodigoEntidade"_s, entidade);
        r.define(u"parMesAnoMovimento"_s, movimento);
        // The year comes from the row, not from the context: the projection runs over many years,
        // while the movement date is the same in all its records.
        r.define(u"parExercicio"_s, fonte.texto(u"ANO"_s));
        r.define(u"parReceitaPrevidenciaria"_s, fonte.V(u"RECEITA"_s));
        r.define(u"parConta"_s, kContaPadrao);
        r.define(u"parDespesaPrevidenciaria"_s, fonte.V(u"DESPESA"_s));
        ctx.avancaBarraP1();
    }
    return r;
}

}  // namespace sigap
