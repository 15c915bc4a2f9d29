// Cash availability and remaining payables per earmarked resource (RGF
// annexes V and VI), with their total rows.
#include "export/sigap/ArquivosRGF.h"
#include "export/sigap/FonteSigap.h"
#include "export/sigap/FormatacaoSigap.h"
#include "export/sigap/ValoresFontes.h"

#include <array>

using namespace Qt::StringLiterals;

namespace sigap {

namespace {

// Amount text of the heading row that sums nothing; the other total rows get their texts from
// TextoTotal.
const QString kZero = u"0.00"_s;
// Both row builders write this one code in detail and total rows alike; nothing from the source's
// VINCODIGO column goes into it.
const QString kRecursoVinculado = u"000000"_s;

// Column definitions common to the two sources of this file. Each call returns a new list, so each
// caller can append its own amount columns without touching the other's.
QList<FieldDef> camposVinculo() {
    return {FieldDef(u"VINGRUPO"_s, FieldType::String, 3), FieldDef(u"VINCODIGO"_s, FieldType::String, 3),
            FieldDef(u"VINCODIGONOME"_s, FieldType::String, 40), FieldDef(u"VINCULADO"_s, FieldType::String, 1)};
}

// --- cash availability -------------------------------------------------------

const QString kBrutaCaixa = u"dcxDisponibilidadeCaixaBruta"_s;
// The two amount elements are named once because the layout, the row builder and SOMA_RGFANEXO5
// must agree on them: the totals are read back from the rows by these names.
const QString kObrigacoes = u"dcxObrigacoesFinanceiras"_s;

// Appends one row and fills all nine elements of the layout. The amounts arrive as finished text,
// so detail rows pass what the source gives and total rows what TextoTotal made. The row stays the
// current one after the return, which lets the caller still replace an element.
void linhaCaixa(RegistrosSigap& r, const ContextoSigap& ctx, const QString& conta, const QString& descricao,
                const QString& sinal, const QString& bruta, const QString& obrigacoes) {
    r.adiciona();
    r.define(u"dcxCodigoEntidade"_s, ctx.codigoEntidade());
    r.define(u"dcxMesAnoMovimento"_s, ctx.movimento(ctx.MesRGF));
    r.define(u"dcxSinal"_s, sinal);
    r.define(kBrutaCaixa, bruta);
    r.define(kObrigacoes, obrigacoes);
    r.define(u"dcxContaLRF"_s, conta);
    r.define(u"dcxDescricaoContaLRF"_s, descricao);
    r.define(u"dcxConta"_s, kContaPadrao);
    r.define(u"dcxRecursoVinculado"_s, kRecursoVinculado);
}

// --- remaining payables ----------------------------------------------------

// The six amounts: element, source field.
const std::array<std::pair<const char16_t*, const char16_t*>, 6> kValoresRestos = {{
    {u"resProcessadoExercicioAnterior", u"SALDO_ANT_PR"},
    {u"resProcessadoExercicioAtual", u"PROCESSADO"},
    {u"resNaoProcExercicioAnterior", u"SALDO_ANT_NP"},
    {u"resNaoProcExercicioAtual", u"NPROCESSADO"},
    {u"resDisponibilidadeCaixaLiquida", u"DISPONIBILIDADE"},
    {u"resEmpenhosNaoLiquidadoCanc", u"ANULADO"},
}};

using SeisSomas = std::array<TotalDezMilesimos, 6>;

// Appends one row of remaining payables. The six texts in `valores` must stand in the order of
// kValoresRestos, because only the index ties an amount to its element: valores[2] lands in
// resNaoProcExercicioAnterior, which detail rows fill from SALDO_ANT_NP.
void linhaRestos(RegistrosSigap& r, const ContextoSigap& ctx, const QString& conta, const QString& descricao,
                 const QString& sinal, const std::array<QString, 6>& valores) {
    r.adiciona();
    r.define(u"resCodigoEntidade"_s, ctx.codigoEntidade());
    r.define(u"resMesAnoMovimento"_s, ctx.movimento(ctx.MesRGF));
    r.define(u"resSinal"_s, sinal);
    for (size_t i = 0; i < kValoresRestos.size(); ++i)
        r.define(QString::fromUtf16(kValoresRestos[i].first), valores[i]);
    r.define(u"resContaLRF"_s, conta);
    r.define(u"resDescricaoContaLRF"_s, descricao);
    r.define(u"resConta"_s, kContaPadrao);
    r.define(u"resCodigoRecursoVinculado"_s, kRecursoVinculado);
}

// The six totals of the row of `conta`, as the file carries them.
std::array<QString, 6> textos(const RegistrosSigap& r, const SeisSomas& s, const QString& conta) {
    std::array<QString, 6> t;
    // Converts all six before anything is returned, so a total that cannot be written stops the
    // run before linhaRestos adds the row. The file name, element and account passed along say
    // which total it was.
    for (size_t i = 0; i < t.size(); ++i)
        t[i] = TextoTotal(s[i], r.nomeArquivo(), QString::fromUtf16(kValoresRestos[i].first), u"da conta "_s + conta);
    return t;
}

}  // namespace

// Writes one detail row per source row, then lets SOMA_RGFANEXO5 append five total rows computed
// from those details. The kind in VINCULADO alone decides the account, the description and the
// accounting code.
RegistrosSigap RGFdisponibilidadeCaixa(const ContextoSigap& ctx) {
    RegistrosSigap r(
        u"RGFdisponibilidadeCaixa"_s,
        {campo(u"dcxCodigoEntidade"_s, 4), campo(u"dcxMesAnoMovimento"_s, 15), campo(u"dcxSinal"_s, 1),
         campo(kBrutaCaixa, 30), campo(kObrigacoes, 30), campo(u"dcxContaLRF"_s, 15),
         campo(u"dcxDescricaoContaLRF"_s, 255), campo(u"dcxConta"_s, 30), campo(u"dcxRecursoVinculado"_s, 30)},
        u"dcxContaLRF"_s);
    ctx.barraP1(0);
    QList<FieldDef> declarados = camposVinculo();
    for (const QString& f : {u"CAIXA"_s, u"OBRIGACOES"_s, u"LIQUIDO"_s}) declarados << FieldDef(f, FieldType::Float);
    FonteSigap fonte(ctx.pastaDados, u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s, valoresFontes::chavesRecurso(), declarados);
    ClientDataSet& cds = fonte.cds();
    ctx.barraP1(fonte.quantidade());
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const QString vinculado = fonte.texto(u"VINCULADO"_s);
        QString conta, descricao, contaContabil;
        // The account chosen here also decides which total the row joins, since SOMA_RGFANEXO5
        // looks for its leading digits: "A" gives 205010101000000, which contains 2050101 and so
        // counts as earmarked; "B" contains 2050102, and the last branch 2050104. A changed
        // account needs the matching change there.
        if (vinculado == u"A"_s) {
            conta = u"205010101000000"_s;
            descricao = u"Desdobramento - Identificação do Recurso Vinculado"_s;
            contaContabil = u"11251000000000000000"_s;
        } else if (vinculado == u"B"_s) {
            conta = u"205010201000000"_s;
            descricao = u"Desdobramento - Identificação do Recurso Não Vinculado"_s;
            contaContabil = u"41325020000000000000"_s;
        } else {  // "C": the source knows no other kind
            conta = u"205010400000000"_s;
            descricao = u"Regime Próprio de Previdência dos Servidores"_s;
            contaContabil = u"41914210000000000000"_s;
        }
        linhaCaixa(r, ctx, conta, descricao, u"+"_s, fonte.V(u"CAIXA"_s), fonte.V(u"OBRIGACOES"_s));
        // Replaces the kContaPadrao that linhaCaixa has just written. It must follow that call and
        // precede the next row, because define works on the row added last. Total rows keep the
        // default.
        r.define(u"dcxConta"_s, contaContabil);
        ctx.avancaBarraP1();
    }
    // Must come after the loop: the totals are read from the rows already in `r`, not from the
    // source.
    SOMA_RGFANEXO5(r, ctx);
    return r;
}

// Sums the detail rows in `r` by account and appends the totals to the same `r`. Call it once,
// with nothing but detail rows present: the total account 205010100000000 itself contains 2050101,
// so a second call would count the earlier total as a detail.
void SOMA_RGFANEXO5(RegistrosSigap& r, const ContextoSigap& ctx) {
    TotalDezMilesimos vinculadoBruta, vinculadoObrig, livreBruta, livreObrig, rppsBruta, rppsObrig;
    // Taken before any total is appended, so the loop covers the detail rows only.
    const int detalhes = r.quantidade();
    for (int i = 0; i < detalhes; ++i) {
        const QString conta = r.valor(i, u"dcxContaLRF"_s);
        // The amounts are parsed from the text already stored in the row, so the totals add up
        // what the detail rows of the file show.
        const qint64 bruta = DezMilesimos(r.valor(i, kBrutaCaixa));
        const qint64 obrig = DezMilesimos(r.valor(i, kObrigacoes));
        if (conta.contains(u"2050101"_s)) {
            vinculadoBruta += bruta;
            vinculadoObrig += obrig;
        }
        if (conta.contains(u"2050102"_s)) {
            livreBruta += bruta;
            livreObrig += obrig;
        }
        if (conta.contains(u"2050104"_s)) {
            rppsBruta += bruta;
            rppsObrig += obrig;
        }
    }
    // Every total is formatted before its row is added: one that the file
    // cannot carry stops the run with nothing written.
    const auto total = [&](const std::pair<QString, QString>& contaEDescricao, const QString& sinal,
                           const TotalDezMilesimos& bruta, const TotalDezMilesimos& obrigacoes) {
        const QString linha = u"da conta "_s + contaEDescricao.first;
        const QString textoBruta = TextoTotal(bruta, r.nomeArquivo(), kBrutaCaixa, linha);
        const QString textoObrigacoes = TextoTotal(obrigacoes, r.nomeArquivo(), kObrigacoes, linha);
        linhaCaixa(r, ctx, contaEDescricao.first, contaEDescricao.second, sinal, textoBruta, textoObrigacoes);
    };
    // The first two totals are the plain sums of their groups. With earmarked rows of 100 and 40,
    // free rows of 50 and pension rows of 25, these two rows carry 140 and 50.
    total({u"205010100000000"_s, u"Recursos Vinculados"_s}, u"+"_s, vinculadoBruta, vinculadoObrig);
    total({u"205010200000000"_s, u"Recursos Não Vinculados"_s}, u"+"_s, livreBruta, livreObrig);
    // Leaves the pension scheme out: 140 + 50 = 190 in the same example. "N" marks this row and
    // the two after it, while the two group totals above carry "+".
    total({u"205010300000000"_s, u"Total dos Recursos"_s}, u"N"_s, vinculadoBruta + livreBruta,
          vinculadoObrig + livreObrig);
    // The only total that takes in the pension scheme: 140 + 50 + 25 = 215. The pension amounts
    // get no total row of their own; their detail rows already stand under 205010400000000.
    total({u"205010000000000"_s, u"Destinação dos Recursos"_s}, u"N"_s, vinculadoBruta + livreBruta + rppsBruta,
          vinculadoObrig + livreObrig + rppsObrig);
    // Top heading of the annex: fixed zeros, so no TextoTotal call is needed.
    linhaCaixa(r, ctx, u"205000000000000"_s, u"Destinação dos Recursos"_s, u"N"_s, kZero, kZero);
}

// Works like RGFdisponibilidadeCaixa: one detail row per source row, then the totals from
// SOMA_RGFANEXO6, which reads them back from `r`.
RegistrosSigap RGFRestosPagar(const ContextoSigap& ctx) {
    // Where campo takes two names, the code fills and reads the element by the first one. The
    // first names must therefore match those in kValoresRestos.
    QList<CampoSaida> campos = {campo(u"resCodigoEntidade"_s, 4),
                                campo(u"resMesAnoMovimento"_s, 15),
                                campo(u"resSinal"_s, 1),
                                campo(u"resProcessadoExercicioAnterior"_s, 30),
                                campo(u"resProcessadoExercicioAtual"_s, 30),
                                campo(u"resNaoProcExercicioAnterior"_s, u"resNaoProcessadoExercicioAnterior"_s, 30),
                                campo(u"resNaoProcExercicioAtual"_s, u"resNaoProcessadoExercicioAtual"_s, 30),
                                campo(u"resDisponibilidadeCaixaLiquida"_s, 30),
                                campo(u"resEmpenhosNaoLiquidadoCanc"_s, u"resEmpenhosNaoLiquidadoCancelado"_s, 30),
                                campo(u"resContaLRF"_s, 30),
                                campo(u"resDescricaoContaLRF"_s, 255),
                                campo(u"resConta"_s, 30),
                                campo(u"resCodigoRecursoVinculado"_s, 30)};
    RegistrosSigap r(u"RGFrestosPagar"_s, campos, u"resContaLRF"_s);
    QList<FieldDef> declarados = camposVinculo();
    for (const QString& f :
         {u"APAGAR"_s, u"PROCESSADO"_s, u"NPROCESSADO"_s, u"SALDO_ANT_FINAL_PR"_s, u"SALDO_ANT_FINAL_NP"_s,
          u"SALDO_ANT_FINAL_TOTAL"_s, u"SALDO_ANT_PR"_s, u"SALDO_ANT_NP"_s, u"SALDO_ANT_TOTAL"_s, u"INSC_PR"_s,
          u"INSC_NP"_s, u"PAGO"_s, u"PAGO_ANT_PR"_s, u"PAGO_ANT_NP"_s, u"ANULADO"_s, u"DISPONIBILIDADE"_s})
        declarados << FieldDef(f, FieldType::Float);
    FonteSigap fonte(ctx.pastaDados, u"ANX6_RGF_SIGAP.XML"_s, valoresFontes::chavesRecurso(), declarados);
    ClientDataSet& cds = fonte.cds();
    for (cds.First(); !cds.Eof(); cds.Next()) {
        ctx.passo();
        std::array<QString, 6> valores;
        // Reads the source columns in the order of kValoresRestos, the order linhaRestos expects.
        for (size_t i = 0; i < valores.size(); ++i) valores[i] = fonte.V(QString::fromUtf16(kValoresRestos[i].second));
        const QString vinculado = fonte.texto(u"VINCULADO"_s);
        QString conta;
        // Kinds "A" and "B" keep the resource name from the source; the last branch replaces it
        // with a fixed text.
        QString descricao = fonte.texto(u"VINCODIGONOME"_s);
        if (vinculado == u"A"_s) {
            conta = u"206010101000000"_s;
        } else if (vinculado == u"B"_s) {
            conta = u"206010201000000"_s;
        } else {  // "C": the source knows no other kind
            conta = u"206010300000000"_s;
            descricao = u"Total dos Recursos"_s;
        }
        linhaRestos(r, ctx, conta, descricao, u"+"_s, valores);
    }
    SOMA_RGFANEXO6(r, ctx);
    return r;
}

// Sums the six amounts of the detail rows per group and appends six rows. As in annex V, it must
// run once and after all details, since its own account 206010100000000 contains 2060101 and would
// be summed again.
void SOMA_RGFANEXO6(RegistrosSigap& r, const ContextoSigap& ctx) {
    SeisSomas vinculados{}, livres{}, total{}, zeros{};
    const int detalhes = r.quantidade();
    for (int i = 0; i < detalhes; ++i) {
        const QString conta = r.valor(i, u"resContaLRF"_s);
        // Decided once per row, then applied to its six amounts. A row whose account contains
        // neither code adds to no sum.
        const bool vinculado = conta.contains(u"2060101"_s);
        const bool livre = conta.contains(u"2060102"_s);
        for (size_t k = 0; k < kValoresRestos.size(); ++k) {
            const qint64 v = DezMilesimos(r.valor(i, QString::fromUtf16(kValoresRestos[k].first)));
            if (vinculado) vinculados[k] += v;
            if (livre) livres[k] += v;
        }
    }
    // Derived from the finished group sums, so it has to follow the loop. With 140 earmarked and
    // 10 free in PROCESSADO, total[1] becomes 150.
    for (size_t k = 0; k < total.size(); ++k) total[k] = vinculados[k] + livres[k];
    const auto linhaTotal = [&](const QString& conta, const QString& descricao, const QString& sinal,
                                const SeisSomas& somas) {
        // All six texts are made before the row is added, so a failing total leaves no half-filled
        // row behind.
        const std::array<QString, 6> valores = textos(r, somas, conta);
        linhaRestos(r, ctx, conta, descricao, sinal, valores);
    };
    linhaTotal(u"206010100000000"_s, u"Recursos Vinculados"_s, u"+"_s, vinculados);
    linhaTotal(u"206010200000000"_s, u"Recursos Não Vinculados"_s, u"+"_s, livres);
    linhaTotal(u"206010300000000"_s, u"Destinação dos Recursos"_s, u"N"_s, total);
    // This row and the two after it pass the untouched `zeros`, so their six amounts are zero
    // whatever the details hold; only the first of them carries "+".
    linhaTotal(u"206010400000000"_s, u"Regime Próprio de Previdência dos Servidores"_s, u"+"_s, zeros);
    linhaTotal(u"206000000000000"_s, u"Demonstrativo do Restos a Pagar"_s, u"N"_s, zeros);
    linhaTotal(u"206010000000000"_s, u"Destinação dos Recursos"_s, u"N"_s, zeros);
}

}  // namespace sigap
