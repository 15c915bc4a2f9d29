// The column map of RREO annex X: the template's grupo chooses the columns
// of the row of "ANX10_577.XML" whose `LINHAMS` is the line's number. Every
// grupo that reads a row loads the file itself, so that no grupo depends on
// another coming before it in the template.
#include "export/tcems/MapaColunas.h"
#include "export/tcems/MapasRREO.h"

namespace tcems {

namespace {

const QString kAnexo10 = u"ANX10_577.XML"_s;

// Revenue and expense grupos: the five columns, with the payables to
// inscribe before the percentage in the expense grupos of the 6th bimester.
const QStringList kGruposCompletos = {u"1"_s, u"2"_s, u"3"_s, u"5"_s, u"8"_s, u"9"_s, u"11"_s};
const QStringList kGruposComRestos = {u"5"_s, u"9"_s, u"11"_s};
// Single-value grupos: the amount up to the bimester.
const QStringList kGruposAcumulado = {u"6"_s, u"7"_s, u"10"_s, u"13"_s};
// The payables of MDE: the balance and the cancellations.
const QString kGrupoRestos = u"12"_s;
// A grupo of headings: one zero column whatever the file holds.
const QString kGrupoTitulos = u"4"_s;

QStringList camposDoGrupo(const QString& GRUPO, const QString& NUM_BIM) {
    if (kGruposCompletos.contains(GRUPO)) {
        QStringList c{u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"PERIODO"_s, u"ACUMULADO"_s};
        if (NUM_BIM == u"6"_s && kGruposComRestos.contains(GRUPO)) c << u"RESTOS"_s;
        c << u"PERCENTUAL"_s;
        return c;
    }
    if (kGruposAcumulado.contains(GRUPO)) return {u"ACUMULADO"_s};
    if (GRUPO == kGrupoRestos) return {u"PERIODO"_s, u"ACUMULADO"_s};
    return {};
}

}  // namespace

QStringList colunasAnexo10RREO(ChamadaAnexo& q, const QString& GRUPO, const QString& LINHA) {
    if (GRUPO == kGrupoTitulos) return repete(1);
    const QStringList campos = camposDoGrupo(GRUPO, q.DMMS.flags.NUM_BIM);
    if (campos.isEmpty()) return {};
    // The line's own number is the key: "07" finds 7; a text that is no
    // number fails the conversion, which names the file.
    return colunasDaLinha(linhaDoArquivo(q, kAnexo10, u"LINHAMS"_s, QVariant(LINHA), campos), campos);
}

}  // namespace tcems
