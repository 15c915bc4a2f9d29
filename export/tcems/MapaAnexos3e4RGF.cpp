// The column maps of RGF annexes III (guarantees, "P632AX03AMA.XML" by
// `SEQ`) and IV (credit operations, "RGF_ANX4.XML" by `LINHAMS`): the line
// number is the key, converted to the key field's integer ("07" finds 7).
#include "export/tcems/MapaColunas.h"
#include "export/tcems/MapasRGF.h"

namespace tcems {

namespace {

const QString kAnexo3 = u"P632AX03AMA.XML"_s;
const QString kAnexo4 = u"RGF_ANX4.XML"_s;

// The previous year's balance and one column per period of the year; the
// third quadrimester has no column in a semester run.
const QStringList kPeriodosAnexo3 = {u"EXER_ANT"_s, u"QUADR1"_s, u"QUADR2"_s, u"QUADR3"_s};
const QStringList kCamposAnexo4 = {u"PERIODO"_s, u"ACUMULADO"_s};

}  // namespace

QStringList colunasAnexo3RGF(ChamadaAnexo& q, const QString&, const QString& LINHA) {
    const QStringList campos = q.DMMS.flags.SEMESTRE ? kPeriodosAnexo3.first(3) : kPeriodosAnexo3;
    return colunasDaLinha(linhaDoArquivo(q, kAnexo3, u"SEQ"_s, QVariant(LINHA), campos), campos);
}

QStringList colunasAnexo4RGF(ChamadaAnexo& q, const QString&, const QString& LINHA) {
    return colunasDaLinha(linhaDoArquivo(q, kAnexo4, u"LINHAMS"_s, QVariant(LINHA), kCamposAnexo4), kCamposAnexo4);
}

}  // namespace tcems
