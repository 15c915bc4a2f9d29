// Nominal result and fiscal debt (RREO annex VI).
#include <QStringList>
#include <array>
#include <cstdlib>

#include "export/sigap/ArquivosRREO.h"
#include "export/sigap/FonteSigap.h"
#include "export/sigap/ValoresFontes.h"
#include "export/sigap/FormatacaoSigap.h"

using namespace Qt::StringLiterals;

namespace sigap {

namespace {

const QString kZero = u"0.00"_s;
const QString kConta = u"rndContaLRF"_s;

QString sinalDaLinha(FonteSigap& fonte, const QString& conta) {
    static const QStringList kGrupos = {u"106010400000000"_s, u"106010700000000"_s, u"106040400000000"_s,
                                        u"106040700000000"_s};
    static const QStringList kDeducoes = {u"106010200000000"_s, u"106010204000000"_s, u"106040200000000"_s,
                                          u"106040204000000"_s};
    if (kGrupos.contains(conta)) return u"N"_s;
    if (kDeducoes.contains(conta)) return u"-"_s;
    if (fonte.negativo(u"G"_s)) return u"-"_s;
    return u"+"_s;
}

// The deduction parents and their sub-rows a, b and c: the parent's change in
// the bimester is |a| + |b| - |c|, each the sub-row's G - E.
struct Deducao {
    QString pai;
    std::array<QString, 3> filhas;
};
const Deducao kDeducoes[] = {
    {u"106010200000000"_s, {u"106010201000000"_s, u"106010203000000"_s, u"106010204000000"_s}},
    {u"106040200000000"_s, {u"106040201000000"_s, u"106040203000000"_s, u"106040204000000"_s}},
};

}  // namespace

RegistrosSigap RRresultadoNominalDivida(const ContextoSigap& ctx) {
    RegistrosSigap r(u"RRresultadoNominalDivida"_s,
                     {campo(u"rndCodigoEntidade"_s, 4), campo(u"rndMesAnoMovimento"_s, 15), campo(u"rndSinal"_s, 1),
                      campo(u"rndSaldoExercicioAnterior"_s, 30), campo(u"rndSaldoAteBimestre"_s, 30),
                      campo(u"rndSaldoBimestreAnterior"_s, 30), campo(u"rndSaldoBimestre"_s, 30),
                      campo(u"rndValorUnico"_s, 30), campo(kConta, 30), campo(u"rndDescricaoContaLRF"_s, 255)},
                     kConta);
    const QString entidade = ctx.codigoEntidade();
    const QString movimento = ctx.movimento(ctx.MesRREO);
    const auto novo = [&](const QString& sinal) {
        r.adiciona();
        r.define(u"rndCodigoEntidade"_s, entidade);
        r.define(u"rndMesAnoMovimento"_s, movimento);
        r.define(u"rndSinal"_s, sinal);
    };

    // A spreadsheet line may hold several rows (the pension debt's three),
    // each of its own account: the line and the account name one row. The
    // audit court's ledger gives its rows no account.
    FonteSigap fonte(ctx.pastaDados, u"ANX6_RREO_SIGAP.XML"_s,
                     {Chave::umaLinhaPorValor({u"LINHA"_s, u"SIGAPLRF_RO"_s}).podendoFicarEmBranco({u"SIGAPLRF_RO"_s}),
                      Chave(u"LINHA"_s).conhecendo(valoresFontes::linhasResultadoNominal())},
                     {FieldDef(u"C"_s, FieldType::Currency), FieldDef(u"E"_s, FieldType::Currency),
                      FieldDef(u"G"_s, FieldType::Currency), FieldDef(u"SIGAPLRF_RO"_s, FieldType::String, 30),
                      FieldDef(u"DESCRLRF_RO"_s, FieldType::String, 255)});
    ClientDataSet& cds = fonte.cds();
    ctx.barraP1(fonte.quantidade());
    // Each annex row's change in the bimester, G - E, by account (first row of an account).
    QHash<QString, TotalDezMilesimos> variacao;
    // An unsigned amount of a sum kept in ten-thousandths.
    const auto semSinal = [&](const TotalDezMilesimos& total, const QString& conta) {
        return TextoTotal(total, r.nomeArquivo(), u"rndSaldoBimestre"_s, u"da conta "_s + conta, true);
    };
    for (cds.First(); !cds.Eof(); cds.Next()) {
        const QString conta = fonte.texto(u"SIGAPLRF_RO"_s);
        TotalDezMilesimos mudanca(fonte.dezMilesimos(u"G"_s));
        mudanca -= fonte.dezMilesimos(u"E"_s);
        if (!variacao.contains(conta.trimmed())) variacao.insert(conta.trimmed(), mudanca);
        novo(sinalDaLinha(fonte, conta.trimmed()));
        r.define(u"rndSaldoExercicioAnterior"_s, fonte.V(u"C"_s, true));
        r.define(u"rndSaldoAteBimestre"_s, fonte.V(u"G"_s, true));
        r.define(u"rndSaldoBimestreAnterior"_s, fonte.V(u"E"_s, true));
        r.define(u"rndSaldoBimestre"_s, semSinal(mudanca, conta.trimmed()));
        r.define(u"rndValorUnico"_s, kZero);
        r.define(kConta, conta);
        r.define(u"rndDescricaoContaLRF"_s, fonte.texto(u"DESCRLRF_RO"_s));
        ctx.avancaBarraP1();
    }

    for (const Deducao& d : kDeducoes) {
        int pai = -1;
        for (int i = 0; i < r.quantidade() && pai < 0; ++i)
            if (r.valor(i, kConta).trimmed() == d.pai) pai = i;
        if (pai < 0) continue;
        const auto valor = [&](const QString& conta) {
            const TotalDezMilesimos v = variacao.value(conta);
            // A change already out of range stays out in its absolute value.
            return v.cabe() ? TotalDezMilesimos(std::llabs(v.valor())) : v;
        };
        TotalDezMilesimos deducao = valor(d.filhas[0]) + valor(d.filhas[1]);
        const TotalDezMilesimos terceira = valor(d.filhas[2]);
        if (terceira.cabe())
            deducao -= terceira.valor();
        else
            deducao += terceira;
        r.redefine(pai, u"rndSaldoBimestre"_s, semSinal(deducao, d.pai));
    }

    // The nominal-result target typed on the annex window: the first row;
    // none typed, "0.00". No row is found by a value of its own.
    FonteSigap meta(ctx.pastaDados, u"ANX6_METAFISCAL.XML"_s, {}, {}, SemLinhas::Aceita);
    meta.cds().First();
    const bool temMeta = !meta.cds().Eof();
    novo(temMeta && meta.negativo(u"VALOR"_s) ? u"-"_s : u"+"_s);
    const QString valorMeta = temMeta ? meta.V(u"VALOR"_s, true) : kZero;
    r.define(u"rndSaldoExercicioAnterior"_s, kZero);
    r.define(u"rndSaldoAteBimestre"_s, kZero);
    r.define(u"rndSaldoBimestreAnterior"_s, kZero);
    r.define(u"rndSaldoBimestre"_s, valorMeta);
    r.define(u"rndValorUnico"_s, valorMeta);
    r.define(kConta, u"106030100000000"_s);
    r.define(u"rndDescricaoContaLRF"_s,
             u"Meta de Resultado Nominal Fixada no anexo das metas fiscais da LDO p/ o exercício de referência"_s);

    const QList<QPair<QString, QString>> grupos = {{u"106010000000000"_s, u"Dívida Fiscal Líquida"_s},
                                                   {u"106020000000000"_s, u"RESULTADO NOMINAL"_s},
                                                   {u"106030000000000"_s, u"Discriminação da Meta Fiscal"_s},
                                                   {u"106040000000000"_s, u"Dívida Fiscal Líquida Previdênciária"_s},
                                                   {u"106000000000000"_s, u"Demonstrativo do Resultado Nominal"_s}};
    for (const auto& [conta, descricao] : grupos) {
        novo(u"N"_s);
        for (const QString& f : {u"rndSaldoExercicioAnterior"_s, u"rndSaldoAteBimestre"_s,
                                 u"rndSaldoBimestreAnterior"_s, u"rndSaldoBimestre"_s, u"rndValorUnico"_s})
            r.define(f, kZero);
        r.define(kConta, conta);
        r.define(u"rndDescricaoContaLRF"_s, descricao);
    }
    return r;
}

}  // namespace sigap
