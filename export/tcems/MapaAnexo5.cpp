// The column map of RREO annex V: the template line's row of
// "RREO_ANX05_577.XML" by `SEQ` (the template numbers the lines one after the
// other, the table by block), and the columns of its block.
#include "export/tcems/MapaColunas.h"
#include "export/tcems/MapasRREO.h"

namespace tcems {

namespace {

const QString kAnexo5 = u"RREO_ANX05_577.XML"_s;

// Template lines to `SEQ`; the revenue lines 1 to 27 are their own.
const TabelaChaves kChavesAnexo5{{{28, 45, 30},
                                  {46, 46, 50},
                                  {47, 47, 60},
                                  {48, 55, 61},
                                  {56, 56, 70},
                                  {57, 60, 75},
                                  {61, 80, 80},
                                  {81, 82, 100},
                                  {83, 86, 110}},
                                 true};

// The reserve's forecast; the assets' balances; the expense with its
// payables (template lines 28 to 46); everything else.
const QStringList kCamposReserva = {u"ACUMULADO"_s};
const QStringList kCamposBens = {u"PREV_ATUAL"_s, u"ACUMULADO_ANT"_s, u"ACUMULADO"_s};
const QStringList kCamposDespesa = {
    u"PREV_INICIAL"_s,  u"PREV_ATUAL"_s,           u"PERIODO"_s, u"ACUMULADO"_s, u"RP_NAO_PROCESSADO"_s,
    u"ACUMULADO_ANT"_s, u"RP_NAO_PROCESSADO_ANT"_s};
const QStringList kCamposLinha = {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADO"_s, u"ACUMULADO_ANT"_s};
constexpr int kReserva = 70;
constexpr int kPrimeiroBem = 75;
constexpr int kUltimoBem = 78;

}  // namespace

QStringList colunasAnexo5RREO(ChamadaAnexo& q, const QString&, const QString& LINHA) {
    const std::optional<QVariant> chave = chaveDaLinha(kChavesAnexo5, LINHA);
    const int numero = chave ? chave->toInt() : 0;
    const QStringList& campos = numero == kReserva                               ? kCamposReserva
                                : numero >= kPrimeiroBem && numero <= kUltimoBem ? kCamposBens
                                : linhaEntre(LINHA, 28, 46)                      ? kCamposDespesa
                                                                                 : kCamposLinha;
    return colunasDaLinha(linhaDoArquivo(q, kAnexo5, u"SEQ"_s, chave, campos), campos);
}

}  // namespace tcems
