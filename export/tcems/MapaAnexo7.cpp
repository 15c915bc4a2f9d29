// The column map of RREO annex VII, the primary result: "RREO_ANX07_462.XML"
// by `ORDEM` (a float: the table has a sub-row 16.1), four columns up to
// line 37 and six after it (the payables of the expense side), and the
// target line from the typed primary-result file.
#include "core/rotinas/Caminhos.h"
#include "export/tcems/MapaColunas.h"
#include "export/tcems/MapasRREO.h"
#include "platform/text/Arquivos.h"

namespace tcems {

namespace {

const QString kAnexo7 = u"RREO_ANX07_462.XML"_s;
const QString kDigitado = u"ANX7_RP_P441.XML"_s;

// Lines 7, 8, 17, 18, 22 and 23 take key 0, which no row carries.
const TabelaChaves kChaves{
    {{1, 6, 1},    {7, 7, 0},    {8, 8, 0},    {9, 16, 7},   {17, 17, 0},  {18, 18, 0},  {19, 19, 16.1},
     {20, 20, 15}, {21, 21, 16}, {22, 22, 0},  {23, 23, 0},  {24, 35, 17}, {36, 36, 30}, {37, 37, 40},
     {38, 51, 50}, {52, 52, 65}, {53, 53, 70}, {54, 54, 80}, {55, 55, 90}, {56, 56, 100}},
    true};
const QStringList kReceita = {u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADA"_s, u"ACUM_ANTER"_s};
const QStringList kDespesa = {u"PREV_ATUAL"_s,        u"PERIODO"_s,    u"ACUMULADA"_s,
                              u"RP_NAO_PROCESSADO"_s, u"ACUM_ANTER"_s, u"RP_NAO_PROCESSADO_ANTER"_s};
constexpr double kChaveMeta = 100;
constexpr int kUltimaLinhaReceita = 37;

}  // namespace

QStringList colunasAnexo7RREO(ChamadaAnexo& q, const QString&, const QString& LINHA) {
    const std::optional<QVariant> chave = chaveDaLinha(kChaves, LINHA);
    if (chave && chave->toDouble() == kChaveMeta) {
        // The target typed on the annex window, kept in reais.
        ClientDataSet& dig = q.DMMS.carregaDados(q.DMMS.CDSXML2, kDigitado, u"SEQ"_s);
        exigeCamposDados(q.DMMS, dig, arquivos::localiza(BuscaCaminho(u"D"_s), kDigitado), {u"SEQ"_s, u"VALOR01"_s});
        if (!dig.Locate(u"SEQ"_s, kChaveMeta)) return repete(1);
        return {regraTexto(dig.FieldByName(u"VALOR01"_s))};
    }
    const QStringList& campos = LINHA.toInt() > kUltimaLinhaReceita ? kDespesa : kReceita;
    return colunasDaLinha(linhaDoArquivo(q, kAnexo7, u"ORDEM"_s, chave, campos), campos);
}

}  // namespace tcems
