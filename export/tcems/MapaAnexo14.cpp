// The column map of RREO annex XIV, the asset sales: "ANX14_RREO.XML" by
// `ORDEM`, the updated forecast, the realised amount and the balance, with a
// "0" column more in the application grupo ("2"). Missing rows and empty
// amounts other than the forecast give "0".
#include "export/tcems/MapaColunas.h"
#include "export/tcems/MapasRREO.h"

namespace tcems {

namespace {

const QString kAnexo14 = u"ANX14_RREO.XML"_s;

// Line 10 takes key 0, which no row carries; lines past 12 have none.
const TabelaChaves kChaves{{{1, 3, 2}, {4, 9, 6}, {10, 10, 0}, {11, 11, 12}, {12, 12, 14}}, false};
const QStringList kCampos = {u"PREV_ATUAL"_s, u"ACUMULADA"_s, u"SALDO"_s};
const QString kZero = u"0"_s;

}  // namespace

QStringList colunasAnexo14RREO(ChamadaAnexo& q, const QString& GRUPO, const QString& LINHA) {
    const bool aplicacao = GRUPO == u"2"_s;
    ClientDataSet* r = linhaDoArquivo(q, kAnexo14, u"ORDEM"_s, chaveDaLinha(kChaves, LINHA), kCampos);
    if (!r) return repete(aplicacao ? 4 : 3, kZero);
    QStringList c{regraTexto(r->FieldByName(u"PREV_ATUAL"_s)), regraTexto(r->FieldByName(u"ACUMULADA"_s), kZero)};
    if (aplicacao) c << kZero;
    c << regraTexto(r->FieldByName(u"SALDO"_s), kZero);
    return c;
}

}  // namespace tcems
