#include "export/tcems/MapaAnexo1RGF.h"

#include "export/tcems/MapaColunas.h"

namespace tcems {

namespace {

const QString kAnexo1 = u"ANX1_RGF_RJ36_PRINT_MS.XML"_s;

// The `RECUR` of template lines 1 to 15; "00090" is no line of the
// statement.
const QStringList kChaves = {u"00010"_s, u"00020"_s, u"00030"_s, u"00035"_s, u"00040"_s,
                             u"00050"_s, u"00060"_s, u"00070"_s, u"00080"_s, u"00100"_s,
                             u"00101"_s, u"00110"_s, u"00120"_s, u"00130"_s, u"00140"_s};
const QStringList kCamposDespesa = {u"TOTAL"_s, u"PREV_ATUAL"_s};
const QStringList kCamposLimites = {u"TOTAL"_s};

}  // namespace

QStringList colunasAnexo1RGF(ChamadaAnexo& q, const QString& GRUPO, const QString& LINHA) {
    // Exact texts: "01" is not line 1.
    int linha = 0;
    for (int n = 1; n <= kChaves.size(); ++n)
        if (LINHA == QString::number(n)) linha = n;
    const bool despesa = GRUPO == u"1"_s && linha >= 1 && linha <= 10;
    const bool limites = (GRUPO == u"2"_s || GRUPO == u"3"_s) && linha >= 11 && linha <= 15;
    const QStringList& campos = limites ? kCamposLimites : kCamposDespesa;
    // The file is loaded for every line, so a missing one is told whatever
    // line comes first.
    ClientDataSet* row = linhaDoArquivo(q, kAnexo1, u"RECUR"_s,
                                        despesa || limites ? std::optional<QVariant>(kChaves[linha - 1]) : std::nullopt,
                                        campos, {u"RECUR"_s});
    if (!row) return {};
    return colunasDaLinha(row, campos);
}

}  // namespace tcems
