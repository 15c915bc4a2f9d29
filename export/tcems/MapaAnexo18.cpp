// The column map of RREO annex XVIII, the simplified summary: the line
// number alone picks the source. Most lines read the summary file
// "ANX17_RESUMO.XML" by `ORDEM` within one section (the held filter
// `FILTRO_GRUPO`), whose columns depend on the section; the payables lines
// read "ANX9_MS.XML", the education minimums "ANX10_MDE.XML" and the annex XI
// lines "ANX11_RESUMOMS.XML". The grupo is never looked at.
#include <limits>

#include "core/rotinas/Caminhos.h"
#include "export/tcems/MapaColunas.h"
#include "export/tcems/MapasRREO.h"
#include "platform/text/Arquivos.h"

namespace tcems {

namespace {

const QString kResumo = u"ANX17_RESUMO.XML"_s;
const QString kRestos = u"ANX9_MS.XML"_s;
const QString kEducacao = u"ANX10_MDE.XML"_s;
const QString kResumoXI = u"ANX11_RESUMOMS.XML"_s;

// `ORDEM` of the summary row of each summary line; lines 5 and 6 are crossed
// on purpose (the deficit is row 5, the earlier balances row 4).
const TabelaChaves kChavesResumo{{{2, 2, 1},
                                  {3, 3, 2},
                                  {4, 4, 3},
                                  {5, 5, 5},
                                  {6, 6, 4},
                                  {8, 13, 6},
                                  {14, 15, 11},
                                  {16, 16, 13},
                                  {17, 24, 14},
                                  {25, 26, 22},
                                  {40, 44, 24},
                                  {45, 47, 30},
                                  {48, 49, 34},
                                  {50, 50, 36}},
                                 false};

// The section of a summary line: ranges by the line's number, single lines
// by their exact text.
struct SecaoResumo {
    int primeira;
    int ultima;
    bool porFaixa;
    QString filtro;
};
const QList<SecaoResumo> kSecoes = {
    {std::numeric_limits<int>::min(), 13, true, u"GRUPO = 1"_s},
    {14, 15, false, u"GRUPO = 2"_s},
    {16, 16, false, u"GRUPO = 3"_s},
    {17, 24, true, u"GRUPO = 4"_s},
    {25, 26, false, u"GRUPO = 5"_s},
    {40, 47, true, u"GRUPO = 13"_s},
    {48, 49, false, u"GRUPO = 14"_s},
    {50, 50, false, u"GRUPO = 15"_s},
};

// The amounts each section writes, in order; a filter outside the table
// writes nothing.
const QMap<QString, QStringList> kCamposSecao = {
    {u"GRUPO = 1"_s, {u"PERIODO"_s, u"ACUMULADA"_s}},
    {u"GRUPO = 2"_s, {u"PERIODO"_s, u"ACUMULADA"_s}},
    {u"GRUPO = 3"_s, {u"ACUMULADA"_s}},
    {u"GRUPO = 4"_s, {u"PERIODO"_s, u"ACUMULADA"_s}},
    {u"GRUPO = 5"_s, {u"PREV_INICIAL"_s, u"ACUMULADA"_s, u"PERC"_s}},
    {u"GRUPO = 13"_s, {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADA"_s}},
    {u"GRUPO = 14"_s, {u"ACUMULADA"_s, u"SALDO"_s}},
    {u"GRUPO = 15"_s, {u"ACUMULADA"_s, u"PERC"_s, u"SALDO"_s}},
};
const QStringList kCamposResumo = {u"GRUPO"_s,   u"ORDEM"_s,     u"PREV_INICIAL"_s, u"PREV_ATUAL"_s,
                                   u"PERIODO"_s, u"ACUMULADA"_s, u"PERC"_s,         u"SALDO"_s};

// Remaining payables: the row of each line and the prefix of its amounts
// ("PR_" processed, "NP_" unprocessed).
struct LinhaRestos {
    QString linha;
    int ordem;
    QString prefixo;
};
const QList<LinhaRestos> kLinhasRestos = {
    {u"27"_s, 1, u"PR_"_s}, {u"28"_s, 2, u"PR_"_s}, {u"29"_s, 17, u"PR_"_s},
    {u"30"_s, 1, u"NP_"_s}, {u"31"_s, 2, u"NP_"_s}, {u"32"_s, 17, u"NP_"_s},
};
const QStringList kCamposRestos = {u"ORDEM"_s,   u"NP_INSCANTERIOR"_s, u"NP_INSCDEZ"_s,      u"NP_CANC"_s,
                                   u"NP_PAGO"_s, u"NP_APAGAR"_s,       u"PR_INSCANTERIOR"_s, u"PR_INSCDEZ"_s,
                                   u"PR_CANC"_s, u"PR_PAGO"_s,         u"PR_APAGAR"_s};

QString caminhoDados(const QString& arquivo) { return arquivos::localiza(BuscaCaminho(u"D"_s), arquivo); }

int numeroDaLinha(const QString& LINHA) {
    bool ok = false;
    const int n = LINHA.trimmed().toInt(&ok);
    if (!ok) throw ErroExportacaoMS(u"A linha \"%1\" do anexo 18 do RREO não é um número inteiro."_s.arg(LINHA));
    return n;
}

// Lines "34" to "37": the education minimums of annex X.
QStringList colunasEducacao(ChamadaAnexo& q, const QString& LINHA) {
    if (LINHA == u"35"_s || LINHA == u"37"_s) return repete(3);
    const bool fundeb = LINHA == u"36"_s;
    ClientDataSet& d = q.DMMS.carregaDados(kEducacao, u"SEQ"_s);
    // The FUNDEB minimum is stored as text ("60%").
    exigeCamposDados(q.DMMS, d, caminhoDados(kEducacao), {u"ACUMULADO"_s, u"APLICADO"_s}, SemLinhas::Erro,
                     {u"MINIMO"_s});
    if (!d.FindKey({fundeb ? 2 : 1})) return repete(3);
    // The 25% of the tax revenue is fixed by law; the FUNDEB share is the
    // stored percentage without its sign.
    const QString minimo = fundeb ? regraTexto(d.FieldByName(u"MINIMO"_s)).remove(u'%') : u"25.00"_s;
    return {regraTexto(d.FieldByName(u"ACUMULADO"_s)), minimo, regraTexto(d.FieldByName(u"APLICADO"_s))};
}

// Lines "1" and "7": the sums of `PERIODO` and of `ACUMULADA` over the
// section-1 rows `primeira` to `ultima`; a missing row adds nothing.
QStringList somasResumo(ClientDataSet& d, int primeira, int ultima) {
    d.SetFilter(u"GRUPO = 1"_s);
    d.SetFiltered(true);
    QStringList r;
    for (const QString& campo : {u"PERIODO"_s, u"ACUMULADA"_s}) {
        double soma = 0;
        for (int ordem = primeira; ordem <= ultima; ++ordem)
            if (d.FindKey({ordem})) soma += valorDe(d, campo);
        r << regraFloat(soma);
    }
    return r;
}

// Lines "38" and "39": the annex XI rows, written only for clients in MS.
QStringList colunasResumoXI(ChamadaAnexo& q, const QString& LINHA) {
    if (!arquivos::existe(BuscaCaminho(u"D"_s), kResumoXI)) return repete(2);
    ClientDataSet& d = q.DMMS.carregaDados(kResumoXI, u"SEQ"_s);
    // An optional file: missing or without rows, the defaults.
    exigeCamposDados(q.DMMS, d, caminhoDados(kResumoXI), {u"ACUMULADA"_s, u"SALDO"_s}, SemLinhas::Aceito);
    return colunasDaLinha(d.FindKey({LINHA == u"38"_s ? 1 : 5}) ? &d : nullptr, {u"ACUMULADA"_s, u"SALDO"_s});
}

// Lines 27 to 33 other than "38"/"39": the remaining payables of annex IX.
// A missing row writes no `coluna`.
QStringList colunasRestos(ChamadaAnexo& q, const QString& LINHA) {
    if (!arquivos::existe(BuscaCaminho(u"D"_s), kRestos)) return repete(4);
    ClientDataSet& d = q.DMMS.carregaDados(kRestos, u"ORDEM"_s);
    exigeCamposDados(q.DMMS, d, caminhoDados(kRestos), kCamposRestos, SemLinhas::Aceito);
    if (LINHA == u"33"_s) {
        if (!d.FindKey({1})) return {};
        const auto soma = [&d](const QStringList& campos) {
            double s = 0;
            for (const QString& c : campos) s += valorDe(d, c);
            return regraFloat(s);
        };
        return {soma({u"NP_INSCANTERIOR"_s, u"NP_INSCDEZ"_s, u"PR_INSCANTERIOR"_s, u"PR_INSCDEZ"_s}),
                soma({u"NP_CANC"_s, u"PR_CANC"_s}), soma({u"NP_PAGO"_s, u"PR_PAGO"_s}),
                soma({u"NP_APAGAR"_s, u"PR_APAGAR"_s})};
    }
    for (const LinhaRestos& l : kLinhasRestos) {
        if (l.linha != LINHA) continue;
        if (!d.FindKey({l.ordem})) return {};
        const QString& p = l.prefixo;
        return {regraFloat(valorDe(d, p + u"INSCANTERIOR"_s) + valorDe(d, p + u"INSCDEZ"_s)),
                regraTextoCru(d.FieldByName(p + u"CANC"_s)), regraTextoCru(d.FieldByName(p + u"PAGO"_s)),
                regraTextoCru(d.FieldByName(p + u"APAGAR"_s))};
    }
    return {};  // "027", "034" and the like
}

// The section of a summary line, or none (the held filter stays).
std::optional<QString> secaoDaLinha(const QString& LINHA, int numero) {
    for (const SecaoResumo& s : kSecoes) {
        if (s.porFaixa ? (numero >= s.primeira && numero <= s.ultima) : linhaEntre(LINHA, s.primeira, s.ultima))
            return s.filtro;
    }
    return std::nullopt;
}

}  // namespace

QStringList colunasAnexo18RREO(ChamadaAnexo& q, const QString&, const QString& LINHA) {
    if (linhaEntre(LINHA, 34, 37)) return colunasEducacao(q, LINHA);
    if (LINHA == u"51"_s) return repete(1);

    // Every other line needs the summary file, even those read elsewhere.
    ClientDataSet& resumo = q.DMMS.carregaDados(kResumo, u"ORDEM"_s);
    exigeCamposDados(q.DMMS, resumo, caminhoDados(kResumo), kCamposResumo);
    if (LINHA == u"1"_s) return somasResumo(resumo, 1, 5);
    if (LINHA == u"7"_s) return somasResumo(resumo, 6, 11);

    const int numero = numeroDaLinha(LINHA);
    if (numero >= 27 && numero <= 39)
        return LINHA == u"38"_s || LINHA == u"39"_s ? colunasResumoXI(q, LINHA) : colunasRestos(q, LINHA);

    if (const std::optional<QString> secao = secaoDaLinha(LINHA, numero)) q.FILTRO_GRUPO = *secao;
    const QStringList campos = kCamposSecao.value(q.FILTRO_GRUPO);
    if (campos.isEmpty()) return {};
    resumo.SetFilter(q.FILTRO_GRUPO);
    resumo.SetFiltered(true);
    const std::optional<QVariant> chave = chaveDaLinha(kChavesResumo, LINHA);
    return colunasDaLinha(chave && resumo.FindKey({*chave}) ? &resumo : nullptr, campos);
}

}  // namespace tcems
