// Personnel-expense limit return, consolidated debt and the debt adjustment
// trajectory (RGF annexes I and II).
#include "export/sigap/ArquivosRGF.h"
#include "export/sigap/FonteSigap.h"
#include "export/sigap/ValoresFontes.h"

using namespace Qt::StringLiterals;

namespace sigap {

namespace {

// Written for amounts that do not apply: the period kind a debt row does not use, and every amount
// of the group records.
const QString kZero = u"0.00"_s;

}  // namespace

// Turns each source row into one record: the amounts come from the source, while entity, period
// and years come from the context. Unlike the debt file, there are no group records, and the
// layout names no account element.
RegistrosSigap RGFRetLimDespesaPessoal(const ContextoSigap& ctx) {
    RegistrosSigap r(
        u"RGFretornoLimiteDespesaPessoal"_s,
        {campo(u"ldpCodigoEntidade"_s, 4), campo(u"ldpMesanoMovimento"_s, u"ldpMesAnoMovimento"_s, 20),
         campo(u"ldpSinal"_s, 1), campo(u"ldp1oQuadExercicio"_s, 4), campo(u"ldp1oQuadLimite"_s, 30),
         campo(u"ldp1oQuadPorcentagemDTP"_s, 30), campo(u"ldp1oQuadRedutor"_s, 30), campo(u"ldp2oQuadExercicio"_s, 4),
         campo(u"ldp2oQuadLimite"_s, 30), campo(u"ldp2oQuadRedutor"_s, 30), campo(u"ldp2oQuadPorcentagemDTP"_s, 30),
         campo(u"ldpOcorrenciaExercicio"_s, 4), campo(u"ldpOcorrenciaQuadLimite"_s, 30),
         campo(u"ldpOcorrenciaQuadExcedente"_s, 30), campo(u"ldpOcorrenciaPorcentagemDTP"_s, 30),
         campo(u"ldpDataOcorrenciaExcedente"_s, 20)});
    // Types given for the source's columns: nine amounts, three years and a date. A column read
    // below with fonte.V must keep the same name here.
    QList<FieldDef> declarados;
    for (const QString& f : {u"Quad1Lim"_s, u"Quad1PercDTP"_s, u"Quad1Redutor"_s, u"Quad2Lim"_s, u"Quad2Redutor"_s,
                             u"Quad2PercDTP"_s, u"OcorrQuadLim"_s, u"OcorrQuadExcedente"_s, u"OcorrPercDTP"_s})
        declarados << FieldDef(f, FieldType::Float);
    for (const QString& f : {u"Quad2Exercicio"_s, u"OcorrExercicio"_s, u"Quad1Exercicio"_s})
        declarados << FieldDef(f, FieldType::Integer);
    declarados << FieldDef(u"DataOcorrExcedente"_s, FieldType::DateTime);
    // One row of amounts, each of which may be empty: nothing identifies it.
    FonteSigap fonte(ctx.pastaDados, u"ANX1_RGF_RJ36_RETLIMSIGAP.XML"_s, {}, declarados);
    ClientDataSet& cds = fonte.cds();
    ctx.barraP1(fonte.quantidade());
    const QString movimento = ctx.movimento(ctx.MesRGF);
    for (cds.First(); !cds.Eof(); cds.Next()) {
        r.adiciona();
        r.define(u"ldpCodigoEntidade"_s, ctx.codigoEntidade());
        r.define(u"ldpMesanoMovimento"_s, movimento);
        r.define(u"ldpSinal"_s, u"+"_s);
        // The three year elements of the record all take the context's year; the source's own year
        // columns are not read.
        r.define(u"ldp1oQuadExercicio"_s, ctx.AnoSIGAP);
        r.define(u"ldp1oQuadLimite"_s, fonte.V(u"Quad1Lim"_s));
        r.define(u"ldp1oQuadPorcentagemDTP"_s, fonte.V(u"Quad1PercDTP"_s));
        r.define(u"ldp1oQuadRedutor"_s, fonte.V(u"Quad1Redutor"_s));
        r.define(u"ldp2oQuadExercicio"_s, ctx.AnoSIGAP);
        r.define(u"ldp2oQuadLimite"_s, fonte.V(u"Quad2Lim"_s));
        r.define(u"ldp2oQuadRedutor"_s, fonte.V(u"Quad2Redutor"_s));
        r.define(u"ldp2oQuadPorcentagemDTP"_s, fonte.V(u"Quad2PercDTP"_s));
        r.define(u"ldpOcorrenciaExercicio"_s, ctx.AnoSIGAP);
        r.define(u"ldpOcorrenciaQuadLimite"_s, fonte.V(u"OcorrQuadLim"_s));
        r.define(u"ldpOcorrenciaQuadExcedente"_s, fonte.V(u"OcorrQuadExcedente"_s));
        r.define(u"ldpOcorrenciaPorcentagemDTP"_s, fonte.V(u"OcorrPercDTP"_s));
        // The same period text as ldpMesanoMovimento above, taken from the context.
        r.define(u"ldpDataOcorrenciaExcedente"_s, movimento);
        ctx.avancaBarraP1();
    }
    return r;
}

namespace {

// Layout of the debt file, whose records come from two sources and a fixed list. The account
// element goes by ContaLRF, without the dcl prefix of the others, in define and as the last
// argument; dclContaLRF is only its second name.
RegistrosSigap leiauteDivida() {
    return RegistrosSigap(
        u"RGFdividaConsolidadaLiquida"_s,
        {campo(u"dclCodigoEntidade"_s, 4), campo(u"dclMesAnoMovimento"_s, 15), campo(u"dclSinal"_s, 1),
         campo(u"dclSaldoExercicioAnterior"_s, 30), campo(u"dclSaldoAte1oQuad"_s, 30),
         campo(u"dclSaldoAte2oQuad"_s, 30), campo(u"dclSaldoAte3oQuad"_s, 30),
         campo(u"dclSaldoAte1oSem"_s, u"dclSaldoAte1oSemestre"_s, 30),
         campo(u"dclSaldoAte2oSem"_s, u"dclSaldoAte2oSemestre"_s, 30), campo(u"ContaLRF"_s, u"dclContaLRF"_s, 30),
         campo(u"dclDescricaoContaLRF"_s, 255), campo(u"dclConta"_s, 30)},
        u"ContaLRF"_s);
}

// The five period balances, unsigned: quadrimesters for "Q", else semesters.
void periodosDivida(RegistrosSigap& r, FonteSigap& fonte, const QString& q1, const QString& q2, const QString& q3) {
    // The column names are parameters because the two debt sources name them differently (QUADR1
    // and QUAD1). The caller must have added the record already, and `fonte` must stand on the row
    // being copied.
    if (fonte.texto(u"TIPOGERACAO"_s).trimmed() == u"Q"_s) {
        r.define(u"dclSaldoAte1oQuad"_s, fonte.V(q1, true));
        r.define(u"dclSaldoAte2oQuad"_s, fonte.V(q2, true));
        r.define(u"dclSaldoAte3oQuad"_s, fonte.V(q3, true));
        r.define(u"dclSaldoAte1oSem"_s, kZero);
        r.define(u"dclSaldoAte2oSem"_s, kZero);
    } else {
        r.define(u"dclSaldoAte1oQuad"_s, kZero);
        r.define(u"dclSaldoAte2oQuad"_s, kZero);
        r.define(u"dclSaldoAte3oQuad"_s, kZero);
        // Semesters reuse the first two columns and ignore `q3`: values of -10 and 20 become 10
        // and 20 in the semester elements, since the flag drops the sign and dclSinal has to carry
        // it.
        r.define(u"dclSaldoAte1oSem"_s, fonte.V(q1, true));
        r.define(u"dclSaldoAte2oSem"_s, fonte.V(q2, true));
    }
}

}  // namespace

// Builds one file in three steps that fix the record order: the consolidated debt rows, the
// pension debt rows, then five group records. The first source lives in its own block, so it is
// gone before the second is opened.
RegistrosSigap RGFDividaConsolidadaLiquida(const ContextoSigap& ctx) {
    RegistrosSigap r = leiauteDivida();
    const QString entidade = ctx.codigoEntidade();
    const QString movimento = ctx.movimento(ctx.MesRGF);
    ctx.barraP1(0);
    {
        // A row per line of the window's table.
        FonteSigap fonte(ctx.pastaDados, u"ANX2_RGF_SIGAP.XML"_s,
                         {Chave::umaLinhaPorValor(u"ORDEM"_s).conhecendo(valoresFontes::ordensDividaConsolidada())},
                         {FieldDef(u"SIGAPLRF_RO"_s, FieldType::String, 40), FieldDef(u"ORDEM"_s, FieldType::Integer),
                          FieldDef(u"EXER_ANT"_s, FieldType::Float), FieldDef(u"TIPOGERACAO"_s, FieldType::String, 1),
                          FieldDef(u"QUADR1"_s, FieldType::Float), FieldDef(u"QUADR2"_s, FieldType::Float),
                          FieldDef(u"QUADR3"_s, FieldType::Float), FieldDef(u"NOME"_s, FieldType::String, 80)});
        ClientDataSet& cds = fonte.cds();
        ctx.barraP1(fonte.quantidade());
        for (cds.First(); !cds.Eof(); cds.Next()) {
            const QString conta = fonte.texto(u"SIGAPLRF_RO"_s);
            // Rows of the table without an account yield no record, but the bar still advances for
            // them because its maximum counts every source row.
            if (!conta.trimmed().isEmpty()) {
                QString sinal = u"+"_s;
                const double ordem = fonte.numero(u"ORDEM"_s);
                // ORDEM is declared as an integer, and whole numbers this small are exact in a
                // double, so comparing with == is reliable here.
                if (ordem == 20 || ordem == 23) sinal = u"-"_s;
                const QString c = conta.trimmed();
                // Tested after the order numbers, so "N" wins: a row with ORDEM 20 and one of
                // these accounts ends up as "N", not "-".
                if (c == u"202010300000000"_s || c == u"202010500000000"_s || c == u"202010600000000"_s) sinal = u"N"_s;
                r.adiciona();
                r.define(u"dclCodigoEntidade"_s, entidade);
                r.define(u"dclMesAnoMovimento"_s, movimento);
                r.define(u"dclSinal"_s, sinal);
                // Keeps the sign of the source, whereas the period balances that follow are
                // written unsigned.
                r.define(u"dclSaldoExercicioAnterior"_s, fonte.V(u"EXER_ANT"_s));
                periodosDivida(r, fonte, u"QUADR1"_s, u"QUADR2"_s, u"QUADR3"_s);
                r.define(u"ContaLRF"_s, conta);
                r.define(u"dclDescricaoContaLRF"_s, fonte.texto(u"NOME"_s));
                r.define(u"dclConta"_s, kContaPadrao);
            }
            ctx.avancaBarraP1();
        }
    }
    // The pension debt has its own keys and column names: LINHAMA identifies the row, and
    // EXERC_ANT, QUAD1 to QUAD3 and DESCRICAO stand where the first source has EXER_ANT, QUADR1 to
    // QUADR3 and NOME.
    FonteSigap prev(ctx.pastaDados, u"ANX2_RGF_PREV_SIGAP.XML"_s,
                    {Chave::umaLinhaPorValor(u"LINHAMA"_s).conhecendo(valoresFontes::linhasDividaPrevidenciaria())});
    ClientDataSet& cds = prev.cds();
    for (cds.First(); !cds.Eof(); cds.Next()) {
        // This second part moves the progress with passo, as the bar was sized for the first
        // source only.
        ctx.passo();
        const QString conta = prev.texto(u"SIGAPLRF_RO"_s);
        QString sinal = u"+"_s;
        const QString c = conta.trimmed();
        // Here the sign depends on the account alone, with no order number involved; accounts not
        // listed in these two tests keep "+".
        if (c == u"202040200000000"_s || c == u"202040204000000"_s) sinal = u"-"_s;
        if (c == u"202040400000000"_s) sinal = u"N"_s;
        r.adiciona();
        r.define(u"dclCodigoEntidade"_s, entidade);
        r.define(u"dclMesAnoMovimento"_s, movimento);
        r.define(u"dclSinal"_s, sinal);
        r.define(u"dclSaldoExercicioAnterior"_s, prev.V(u"EXERC_ANT"_s));
        periodosDivida(r, prev, u"QUAD1"_s, u"QUAD2"_s, u"QUAD3"_s);
        r.define(u"ContaLRF"_s, conta);
        r.define(u"dclDescricaoContaLRF"_s, prev.texto(u"DESCRICAO"_s));
        r.define(u"dclConta"_s, kContaPadrao);
    }
    // Fixed group records carry "N" and "0.00" in every amount.
    const QList<QPair<QString, QString>> grupos = {
        {u"202010000000000"_s, u"DÍVIDA CONSOLIDADA - DC (I)"_s},
        {u"202020000000000"_s, u"Detalhamento da Dívida Contratual"_s},
        {u"202000000000000"_s, u"Demonstrativo da Dívida Consolidada Líquida"_s},
        {u"202030000000000"_s, u"Outros Valores Não Integrantes da DC"_s},
        {u"202040000000000"_s, u"Dívida Consolidada Previdênciária"_s}};
    // The six amounts are set explicitly, so a group record has the same elements filled as a
    // source record.
    for (const auto& [conta, descricao] : grupos) {
        r.adiciona();
        r.define(u"dclCodigoEntidade"_s, entidade);
        r.define(u"dclMesAnoMovimento"_s, movimento);
        r.define(u"dclSinal"_s, u"N"_s);
        for (const QString& f : {u"dclSaldoExercicioAnterior"_s, u"dclSaldoAte1oQuad"_s, u"dclSaldoAte2oQuad"_s,
                                 u"dclSaldoAte3oQuad"_s, u"dclSaldoAte1oSem"_s, u"dclSaldoAte2oSem"_s})
            r.define(f, kZero);
        r.define(u"ContaLRF"_s, conta);
        r.define(u"dclDescricaoContaLRF"_s, descricao);
        r.define(u"dclConta"_s, kContaPadrao);
    }
    return r;
}

// Writes a record for the "DCL" row of the limits file and skips its other kinds. The rows are
// walked twice: once to count the selected ones, once to write them.
RegistrosSigap RGFTrajetoriaAjusteDividaConsolidada(const ContextoSigap& ctx) {
    RegistrosSigap r(u"RGFtrajetoriaAjusteDividaConsolidada"_s,
                     {campo(u"tdcCodigoEntidade"_s, 4), campo(u"tdcMesAnoMovimento"_s, 20), campo(u"tdcExercicio"_s, 4),
                      campo(u"tdc1oQuadDCLsRCL"_s, 30), campo(u"tdc2oQuadDCLsRCL"_s, 30),
                      campo(u"tdc3oQuadDCLsRCL"_s, 30), campo(u"tdcLimiteDeEndividamento"_s, 30)});
    // The limits file holds the kinds its windows type, one row of debt.
    Chave tipo(u"TIPO"_s);
    // Three kinds are known to the key, but only "DCL" is declared unique, as it is the only one
    // this function uses.
    tipo.conhecendo({u"DCL"_s, u"DGC"_s, u"OPE"_s}).unicos({u"DCL"_s});
    FonteSigap fonte(ctx.pastaDados, u"ANX2_RGF_LIMITES_SIGAP.XML"_s, {tipo},
                     {FieldDef(u"SEQ"_s, FieldType::Integer), FieldDef(u"TIPO"_s, FieldType::String, 3),
                      FieldDef(u"DISCRICAO"_s, FieldType::String, 45), FieldDef(u"SALD_ANT"_s, FieldType::Float),
                      FieldDef(u"QUAD1"_s, FieldType::Float), FieldDef(u"QUAD2"_s, FieldType::Float),
                      FieldDef(u"QUAD3"_s, FieldType::Float)});
    ClientDataSet& cds = fonte.cds();
    // The bar needs its maximum before the first step, and the source's row count would be too
    // high: with one row each of DCL, DGC and OPE it must be 1, not 3.
    int selecionadas = 0;
    for (cds.First(); !cds.Eof(); cds.Next())
        if (fonte.texto(u"TIPO"_s) == u"DCL"_s) ++selecionadas;
    ctx.barraP1(selecionadas);
    const QString movimento = ctx.movimento(ctx.MesRGF);
    for (cds.First(); !cds.Eof(); cds.Next()) {
        // Must stay the same test as in the counting loop, or the bar would not end at its
        // maximum.
        if (fonte.texto(u"TIPO"_s) != u"DCL"_s) continue;
        r.adiciona();
        r.define(u"tdcCodigoEntidade"_s, ctx.codigoEntidade());
        r.define(u"tdcMesAnoMovimento"_s, movimento);
        r.define(u"tdcExercicio"_s, ctx.AnoSIGAP);
        r.define(u"tdc1oQuadDCLsRCL"_s, fonte.V(u"QUAD1"_s));
        r.define(u"tdc2oQuadDCLsRCL"_s, fonte.V(u"QUAD2"_s));
        r.define(u"tdc3oQuadDCLsRCL"_s, fonte.V(u"QUAD3"_s));
        // The limit is a fixed text, the same in every record, and is not read from the source.
        r.define(u"tdcLimiteDeEndividamento"_s, u"120.00"_s);
        ctx.avancaBarraP1();
        ctx.repinta();
    }
    return r;
}

}  // namespace sigap
