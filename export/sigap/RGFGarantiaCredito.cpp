// Guarantees and counter-guarantees, credit operations (RGF annexes III and IV).
#include "export/sigap/ArquivosRGF.h"
#include "export/sigap/FonteSigap.h"
#include "export/sigap/ValoresFontes.h"

using namespace Qt::StringLiterals;

namespace sigap {

namespace {

// Text for amounts that do not apply to a row: the unused period kind, the group rows and a limit
// row without a prior-year balance.
const QString kZero = u"0.00"_s;

}  // namespace

// Copies each source row into one record, choosing the period elements by the generation kind,
// then appends three fixed group records. The group amounts are constant zeros and not sums, so no
// pass over the finished rows is needed.
RegistrosSigap RGFGarantiaContraGarantia(const ContextoSigap& ctx) {
    RegistrosSigap r(u"RGFgarantiaContragarantia"_s,
                     {campo(u"gacCodigoEntidade"_s, 4), campo(u"gacMesAnoMovimento"_s, 15), campo(u"gacSinal"_s, 1),
                      campo(u"gacSaldoExercicioAnterior"_s, 30), campo(u"gacSaldoAte1oQuad"_s, 30),
                      campo(u"gacSaldoAte2oQuad"_s, 30), campo(u"gacSaldoAte3oQuad"_s, 30),
                      campo(u"gacSaldoAte1oSem"_s, 30), campo(u"gacSaldoAte2oSem"_s, 30), campo(u"gacContaLRF"_s, 30),
                      campo(u"gacDescricaoContaLRF"_s, 255), campo(u"gacConta"_s, 30)},
                     u"gacContaLRF"_s);
    // Entity and period are the same for every record, so they are fetched once and reused by the
    // group records at the end.
    const QString entidade = ctx.codigoEntidade();
    const QString movimento = ctx.movimento(ctx.MesRGF);
    // A row per account of the window's fixed rows.
    FonteSigap fonte(ctx.pastaDados, u"ANX03_P632.XML"_s,
                     {Chave::umaLinhaPorValor(u"SIGAPLRF_RO"_s).conhecendo(valoresFontes::contasGarantias())});
    ClientDataSet& cds = fonte.cds();
    ctx.barraP1(fonte.quantidade());
    for (cds.First(); !cds.Eof(); cds.Next()) {
        // The account is written as the source holds it; the trimmed copy serves only the
        // comparison below, so padding cannot hide a group account.
        const QString conta = fonte.texto(u"SIGAPLRF_RO"_s);
        const QString c = conta.trimmed();
        // These three accounts come from the source with real balances but are marked "N" like the
        // fixed groups below; every other source row gets "+", whatever the sign of its balances.
        const bool grupo = c == u"203010300000000"_s || c == u"203010500000000"_s || c == u"203020300000000"_s;
        r.adiciona();
        r.define(u"gacCodigoEntidade"_s, entidade);
        r.define(u"gacMesAnoMovimento"_s, movimento);
        r.define(u"gacSinal"_s, grupo ? u"N"_s : u"+"_s);
        r.define(u"gacSaldoExercicioAnterior"_s, fonte.V(u"EXER_ANT"_s));
        // Balances keep their sign in this file; another generation kind
        // leaves the five period elements empty.
        const QString tipo = fonte.texto(u"TIPOGERACAO"_s).trimmed();
        // The source has one set of period columns for both kinds. For "Q", QUADR1 to QUADR3 fill
        // the three quadrimester elements and the semester ones get "0.00".
        if (tipo == u"Q"_s) {
            r.define(u"gacSaldoAte1oQuad"_s, fonte.V(u"QUADR1"_s));
            r.define(u"gacSaldoAte2oQuad"_s, fonte.V(u"QUADR2"_s));
            r.define(u"gacSaldoAte3oQuad"_s, fonte.V(u"QUADR3"_s));
            r.define(u"gacSaldoAte1oSem"_s, kZero);
            r.define(u"gacSaldoAte2oSem"_s, kZero);
        } else if (tipo == u"S"_s) {
            // For "S", the same QUADR1 and QUADR2 hold the semesters: values of 10 and 20 go to
            // gacSaldoAte1oSem and gacSaldoAte2oSem, the three quadrimester elements get "0.00",
            // and QUADR3 is not read.
            r.define(u"gacSaldoAte1oQuad"_s, kZero);
            r.define(u"gacSaldoAte2oQuad"_s, kZero);
            r.define(u"gacSaldoAte3oQuad"_s, kZero);
            r.define(u"gacSaldoAte1oSem"_s, fonte.V(u"QUADR1"_s));
            r.define(u"gacSaldoAte2oSem"_s, fonte.V(u"QUADR2"_s));
        }
        r.define(u"gacContaLRF"_s, conta);
        r.define(u"gacDescricaoContaLRF"_s, fonte.texto(u"NOME"_s));
        r.define(u"gacConta"_s, kContaPadrao);
        ctx.avancaBarraP1();
    }
    // These accounts are added by the code after all source rows, in this order, with the overall
    // heading last.
    const QList<QPair<QString, QString>> grupos = {
        {u"203010000000000"_s, u"Garantias Concedidas"_s},
        {u"203020000000000"_s, u"Contragarantias Recebidas"_s},
        {u"203000000000000"_s, u"Demonstrativo das Garantias e Contragarantias de Valores"_s}};
    for (const auto& [conta, descricao] : grupos) {
        r.adiciona();
        r.define(u"gacCodigoEntidade"_s, entidade);
        r.define(u"gacMesAnoMovimento"_s, movimento);
        r.define(u"gacSinal"_s, u"N"_s);
        // Must name all six amount elements of the layout; one added to the layout has to be added
        // here too, or the group records would leave it undefined.
        for (const QString& f : {u"gacSaldoExercicioAnterior"_s, u"gacSaldoAte1oQuad"_s, u"gacSaldoAte2oQuad"_s,
                                 u"gacSaldoAte3oQuad"_s, u"gacSaldoAte1oSem"_s, u"gacSaldoAte2oSem"_s})
            r.define(f, kZero);
        r.define(u"gacContaLRF"_s, conta);
        r.define(u"gacDescricaoContaLRF"_s, descricao);
        r.define(u"gacConta"_s, kContaPadrao);
    }
    return r;
}

// Looks up the prior-year balance first, then writes one record per source row and three zero
// group records. The balance is needed by a single account, 204020100000000, but is read once
// before the loop so the second source need not be open while the rows are built.
RegistrosSigap RGFOperacaoCredito(const ContextoSigap& ctx) {
    // Five elements have two names; define uses the first, shorter spelling, such as
    // opcPrevistoAteQuadimReferencia, so that spelling must be kept in the calls below.
    RegistrosSigap r(u"RGFoperacaoCredito"_s,
                     {campo(u"opcCodigoEntidade"_s, 4), campo(u"opcMesAnoMovimento"_s, 15), campo(u"opcSinal"_s, 1),
                      campo(u"opcSaldoExercicioAnterior"_s, 30), campo(u"opcPrevistoQuadrimReferencia"_s, 30),
                      campo(u"opcPrevistoAteQuadimReferencia"_s, u"opcPrevistoAteQuadrimReferencia"_s, 30),
                      campo(u"opcExecAteQuadrimReferencia"_s, u"opcExecutadoAteQuadrimReferencia"_s, 30),
                      campo(u"opcPrevistoSemestReferencia"_s, u"opcPrevistoSemestreReferencia"_s, 30),
                      campo(u"opcPrevistoAteSemestReferencia"_s, u"opcPrevistoAteSemestreReferencia"_s, 30),
                      campo(u"opcExecutadoAteSemestReferencia"_s, u"opcExecutadoAteSemestreReferencia"_s, 30),
                      campo(u"opcContaLRF"_s, 15), campo(u"opcDescricaoContaLRF"_s, 255), campo(u"opcConta"_s, 30),
                      campo(u"opcValorUnico"_s, 30)},
                     u"opcContaLRF"_s);
    const QString entidade = ctx.codigoEntidade();
    const QString movimento = ctx.movimento(ctx.MesRGF);
    // A row per account of the window's table (a table of the audit court's
    // ledger has no accounts: its rows have no key).
    FonteSigap fonte(ctx.pastaDados, u"ANX4_RGF_SIGAP.XML"_s,
                     {Chave::umaLinhaPorValor(u"SIGAPLRF_RO"_s).conhecendo(valoresFontes::contasOperacoesCredito())});
    // The prior-year balance of the limit row: SALD_ANT of the exercise
    // year's net-current-revenue totals, "0.00" without such a row.
    QString saldoAnteriorRCL = kZero;
    {
        // A row per year: any year, no closed set.
        FonteSigap rcl(ctx.pastaDados, u"ANX3_RCL_TOT.XML"_s, {Chave::umaLinhaPorValor(u"ANO"_s)});
        ClientDataSet& t = rcl.cds();
        // Stops at the first row whose year equals the context's year, both trimmed. If no row
        // matches, saldoAnteriorRCL keeps its "0.00".
        for (t.First(); !t.Eof(); t.Next())
            if (rcl.texto(u"ANO"_s).trimmed() == ctx.AnoSIGAP.trimmed()) {
                saldoAnteriorRCL = rcl.V(u"SALD_ANT"_s);
                break;
            }
    }
    ClientDataSet& cds = fonte.cds();
    for (cds.First(); !cds.Eof(); cds.Next()) {
        ctx.passo();
        r.adiciona();
        r.define(u"opcCodigoEntidade"_s, entidade);
        r.define(u"opcMesAnoMovimento"_s, movimento);
        // The sign comes from ACUMULADO alone. The period amounts below are read unsigned, so an
        // ACUMULADO of -1500 shows as "-" here and as 1500 in the amount elements.
        r.define(u"opcSinal"_s, fonte.negativo(u"ACUMULADO"_s) ? u"-"_s : u"+"_s);
        // Read without the unsigned flag, so this balance keeps its own sign, unlike the two
        // amounts below.
        r.define(u"opcSaldoExercicioAnterior"_s, fonte.V(u"EXERC_ANT"_s));
        const QString periodo = fonte.V(u"PERIODO"_s, true);
        const QString acumulado = fonte.V(u"ACUMULADO"_s, true);
        // Any kind other than "Q" is treated as semesters here, while the guarantees above test
        // for "S" explicitly.
        const bool quadrimestres = fonte.texto(u"TIPOGERACAO"_s).trimmed() == u"Q"_s;
        // Each record fills one trio of elements and zeroes the other. For "Q" with PERIODO 10 and
        // ACUMULADO 30, the quadrimester elements get 10, 30 and 30 and the semester ones "0.00";
        // the accumulated amount serves both the planned and the executed element.
        r.define(u"opcPrevistoQuadrimReferencia"_s, quadrimestres ? periodo : kZero);
        r.define(u"opcPrevistoAteQuadimReferencia"_s, quadrimestres ? acumulado : kZero);
        r.define(u"opcExecAteQuadrimReferencia"_s, quadrimestres ? acumulado : kZero);
        r.define(u"opcPrevistoSemestReferencia"_s, quadrimestres ? kZero : periodo);
        r.define(u"opcPrevistoAteSemestReferencia"_s, quadrimestres ? kZero : acumulado);
        r.define(u"opcExecutadoAteSemestReferencia"_s, quadrimestres ? kZero : acumulado);
        const QString conta = fonte.texto(u"SIGAPLRF_RO"_s);
        // Only accounts under 20402 carry the single value: 204020100000000 gets the period
        // amount, an account beginning with 20401 gets "0.00".
        r.define(u"opcValorUnico"_s, conta.trimmed().startsWith(u"20402"_s) ? periodo : kZero);
        r.define(u"opcContaLRF"_s, conta);
        r.define(u"opcDescricaoContaLRF"_s, fonte.texto(u"NOME"_s));
        r.define(u"opcConta"_s, kContaPadrao);
        // Reads the account back from the record just filled, so it must follow the define of
        // opcContaLRF. The second define then replaces the EXERC_ANT balance written earlier in
        // this record.
        if (r.valor(r.quantidade() - 1, u"opcContaLRF"_s) == u"204020100000000"_s)
            r.define(u"opcSaldoExercicioAnterior"_s, saldoAnteriorRCL);
    }
    // Fixed group records, appended after the source rows from the more specific accounts to the
    // overall heading.
    const QList<QPair<QString, QString>> grupos = {{u"204020000000000"_s, u"Apuração do Cumprimento dos Limites"_s},
                                                   {u"204010000000000"_s, u"Operações de Crédito"_s},
                                                   {u"204000000000000"_s, u"Demonstrativo das Operações de Crédito"_s}};
    for (const auto& [conta, descricao] : grupos) {
        r.adiciona();
        r.define(u"opcCodigoEntidade"_s, entidade);
        r.define(u"opcMesAnoMovimento"_s, movimento);
        r.define(u"opcSinal"_s, u"N"_s);
        // Covers all eight amounts, opcValorUnico included, so no amount of a group record stays
        // undefined.
        for (const QString& f :
             {u"opcSaldoExercicioAnterior"_s, u"opcPrevistoQuadrimReferencia"_s, u"opcPrevistoAteQuadimReferencia"_s,
              u"opcExecAteQuadrimReferencia"_s, u"opcPrevistoSemestReferencia"_s, u"opcPrevistoAteSemestReferencia"_s,
              u"opcExecutadoAteSemestReferencia"_s, u"opcValorUnico"_s})
            r.define(f, kZero);
        r.define(u"opcContaLRF"_s, conta);
        r.define(u"opcDescricaoContaLRF"_s, descricao);
        r.define(u"opcConta"_s, kContaPadrao);
    }
    return r;
}

}  // namespace sigap
