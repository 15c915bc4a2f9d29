// The column map of RGF annex VII, the simplified statement: the template
// line is the `ORDEM` of a row of "P632AX07MA.XML" (converted to the key's
// integer: "07" finds 7), which gives its amount and its share of the net
// current revenue (on row 12, a second amount).
#include "export/tcems/MapaColunas.h"
#include "export/tcems/MapasRGF.h"

namespace tcems {

namespace {

const QString kAnexo7 = u"P632AX07MA.XML"_s;
const QStringList kCamposAnexo7 = {u"VALOR01"_s, u"VALOR02"_s};

}  // namespace

QStringList colunasAnexo7RGF(ChamadaAnexo& q, const QString&, const QString& LINHA) {
    return colunasDaLinha(linhaDoArquivo(q, kAnexo7, u"ORDEM"_s, QVariant(LINHA), kCamposAnexo7), kCamposAnexo7);
}

}  // namespace tcems
