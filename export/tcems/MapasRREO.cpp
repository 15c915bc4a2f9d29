// The column maps of RREO annexes I, III and VI. Each is a key table and a
// list of fields with their default; the few computed columns (annex I's
// percentage sums and recomputed balances, annex III's twelve-month total)
// are computed here and never written into the loaded rows, so nothing
// computed for one line reaches the next.
#include "export/tcems/MapasRREO.h"

#include "core/rotinas/Caminhos.h"
#include "export/tcems/MapaColunas.h"
#include "platform/text/Arquivos.h"

namespace tcems {

namespace {

const QString kReceitaAnexo1 = u"RREO_ANX01_REC_462.XML"_s;
const QString kDespesaAnexo1 = u"RREO_ANX01_DES_462.XML"_s;
const QString kAnexo3 = u"ANX3_RCL_RJ36_PRINT.XML"_s;
const QString kAnexo6 = u"RREO_ANX06_462.XML"_s;
const QString kMetaAnexo6 = u"ANX6_METAFISCAL.XML"_s;

// Annex I revenue: the line is its own `LINHAMS`.
const QStringList kCamposReceita = {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s,  u"PERC1"_s,
                                    u"ACUMULADA"_s,    u"PERC2"_s,      u"AREALIZAR"_s};
enum { R_PERC1 = 3, R_PERC2 = 5, R_AREALIZAR = 6 };

// Annex I expense: lines 131 to 163 to their `ORDEM`; any other line has no row.
const TabelaChaves kChavesDespesa{{{131, 135, 1},
                                   {136, 139, 10},
                                   {140, 140, 20},
                                   {141, 141, 30},
                                   {142, 146, 1001},
                                   {147, 150, 1010},
                                   {151, 151, 1020},
                                   {152, 152, 1030},
                                   {153, 153, 50},
                                   {154, 157, 60},
                                   {158, 160, 70},
                                   {161, 161, 80},
                                   {162, 162, 90},
                                   {163, 163, 100}},
                                  false};

// The expense columns; `RP_NAO_PROCESSADO` only in the 6th bimester.
QStringList camposDespesa(bool sextoBimestre) {
    QStringList c{u"DOT_INICIAL"_s, u"CRED_ADD"_s, u"DOT_ATUAL"_s, u"DEMP_PER"_s,
                  u"DEMP_ACUM"_s,   u"DLIQ_PER"_s, u"DLIQ_ACUM"_s};
    if (sextoBimestre) c << u"RP_NAO_PROCESSADO"_s;
    c << u"DLIQ_PERC"_s << u"SALDO"_s;
    return c;
}

// Annex III: lines the layout does not print have no row (key 0 is in no file).
const TabelaChaves kChavesAnexo3{
    {{24, 24, 0}, {26, 26, 0}, {27, 27, 0}, {28, 29, 27}, {30, 30, 0}, {31, 31, 0}, {32, 32, 0}, {33, 33, 30}}, true};

// Annex VI: the pension-scheme rows follow the target line.
const TabelaChaves kChavesAnexo6{{{12, 22, 20}}, true};
const QStringList kCamposAnexo6 = {u"EXER_ANT"_s, u"BIM_ANT"_s, u"BIM_ATUAL"_s};
// The nominal result itself has no balance of the previous year.
const QStringList kCamposResultadoNominal = {u"BIM_ANT"_s, u"BIM_ATUAL"_s};
constexpr int kChaveResultadoNominal = 10;
constexpr int kChaveMeta = 11;

QString mes(int n) { return u"VALOR%1"_s.arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

QStringList colunasAnexo1RREO(ChamadaAnexo& q, const QString& GRUPO, const QString& LINHA) {
    if (GRUPO == u"1"_s) {
        ClientDataSet* r = linhaDoArquivo(q, kReceitaAnexo1, u"LINHAMS"_s, LINHA, kCamposReceita);
        if (!r) return repete(kCamposReceita.size());
        QStringList c = colunasDaLinha(r, kCamposReceita);
        // Lines 125 to 127: the percentages of 127 are the sums of 125 and 126.
        if (LINHA == u"125"_s) {
            q.RETIDO1 = valorDe(*r, u"PERC1"_s);
            q.RETIDO2 = valorDe(*r, u"PERC2"_s);
        } else if (LINHA == u"126"_s) {
            q.RETIDO1 += valorDe(*r, u"PERC1"_s);
            q.RETIDO2 += valorDe(*r, u"PERC2"_s);
        } else if (LINHA == u"127"_s) {
            c[R_PERC1] = regraFloat(q.RETIDO1);
            c[R_PERC2] = regraFloat(q.RETIDO2);
        }
        c[R_AREALIZAR] = regraFloat(valorDe(*r, u"PREV_ATUAL"_s) - valorDe(*r, u"ACUMULADA"_s));
        return c;
    }
    const QStringList campos = camposDespesa(q.DMMS.flags.NUM_BIM == u"6"_s);
    ClientDataSet* r = linhaDoArquivo(q, kDespesaAnexo1, u"ORDEM"_s, chaveDaLinha(kChavesDespesa, LINHA), campos);
    QStringList c = colunasDaLinha(r, campos);
    // The balance of the appropriation, except on the totals with refinancing,
    // surplus and grand total, which keep the stored one.
    if (r && !linhaEntre(LINHA, 161, 163))
        c.last() = regraFloat(valorDe(*r, u"DOT_ATUAL"_s) - valorDe(*r, u"DLIQ_ACUM"_s));
    return c;
}

QStringList colunasAnexo3RREO(ChamadaAnexo& q, const QString&, const QString& LINHA) {
    // Bimester 3: July of the previous year to June; otherwise the exercise year.
    const int primeiro = q.DMMS.flags.NUM_BIM == u"3"_s ? 7 : 13;
    QStringList meses;
    for (int m = primeiro; m < primeiro + 12; ++m) meses << mes(m);
    ClientDataSet* r =
        linhaDoArquivo(q, kAnexo3, u"SEQ"_s, chaveDaLinha(kChavesAnexo3, LINHA), meses + QStringList{u"PREV_ATUAL"_s});
    if (!r) return repete(14);
    QStringList c = colunasDaLinha(r, meses);
    q.RETIDO1 = 0;
    for (const QString& m : meses) q.RETIDO1 += valorDe(*r, m);
    c << regraFloat(q.RETIDO1) << regraTexto(r->FieldByName(u"PREV_ATUAL"_s));
    return c;
}

QStringList colunasAnexo6RREO(ChamadaAnexo& q, const QString&, const QString& LINHA) {
    const std::optional<QVariant> chave = chaveDaLinha(kChavesAnexo6, LINHA);
    const int numero = chave->toInt();
    if (numero == kChaveMeta) {
        // The target typed on the annex window: the file's first row.
        ClientDataSet& meta = q.DMMS.carregaDados(q.DMMS.CDSXML2, kMetaAnexo6);
        exigeCamposDados(q.DMMS, meta, arquivos::localiza(BuscaCaminho(u"D"_s), kMetaAnexo6), {u"VALOR"_s},
                         SemLinhas::Aceito);
        meta.First();
        return {meta.Eof() ? PADRAO_COLUNA : regraTexto(meta.FieldByName(u"VALOR"_s))};
    }
    const QStringList& campos = numero == kChaveResultadoNominal ? kCamposResultadoNominal : kCamposAnexo6;
    return colunasDaLinha(linhaDoArquivo(q, kAnexo6, u"SEQ"_s, chave, kCamposAnexo6), campos);
}

}  // namespace tcems
