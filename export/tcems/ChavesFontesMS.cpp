#include "export/tcems/ChavesFontesMS.h"

#include <QFileInfo>

#include <map>

using namespace Qt::StringLiterals;

namespace tcems {

namespace {

using anexo::ChaveFonte;

// A line or row number that names one row.
ChaveFonte uma(const QString& campo) { return ChaveFonte::umaLinhaPorValor(campo); }

// A row per resource, kind and power: a copy of one would be summed into its
// line again (a posting may carry no resource group). The lines choose the
// rows by power, the chamber's ("L"), the executive's ("E"), the pension
// fund's ("P") or none (a file the window did not split by power, whose rows
// count only in the pension scheme's line), and by kind, earmarked ("A"),
// free ("B") or the pension scheme's ("C"): a row of another power or kind
// would be left out of its lines without a word.
const QList<ChaveFonte> kRecurso{
    ChaveFonte::umaLinhaPorValor({u"VINGRUPO"_s, u"VINCODIGO"_s, u"VINCULADO"_s, u"PODER"_s})
        .podendoFicarEmBranco({u"VINGRUPO"_s, u"PODER"_s}),
    ChaveFonte(u"PODER"_s).conhecendo({QString(), u"E"_s, u"L"_s, u"P"_s}).podendoFicarEmBranco({u"PODER"_s}),
    ChaveFonte(u"VINCULADO"_s).conhecendo({u"A"_s, u"B"_s, u"C"_s})};

const std::map<QString, QList<ChaveFonte>>& tabela() {
    static const std::map<QString, QList<ChaveFonte>> t{
        // RREO
        // Rows of the layout without a court line carry line 0.
        {u"RREO_ANX01_REC_462.XML"_s, {uma(u"LINHAMS"_s).repetindo({u"0"_s})}},
        {u"RREO_ANX01_DES_462.XML"_s, {uma(u"ORDEM"_s)}},
        // A subfunction row and a function's own total row share the codes
        // only across the two passes (GRUPO).
        {u"RREO_ANX2_DESPESA.XML"_s,
         {ChaveFonte::umaLinhaPorValor({u"GRUPO"_s, u"FUNCAO"_s, u"CODIGO"_s})
              .podendoFicarEmBranco({u"FUNCAO"_s, u"CODIGO"_s})}},
        {u"ANX3_RCL_RJ36_PRINT.XML"_s, {uma(u"SEQ"_s)}},
        {u"RREO_ANX05_577.XML"_s, {uma(u"SEQ"_s)}},
        {u"RREO_ANX06_462.XML"_s, {uma(u"SEQ"_s)}},
        {u"RREO_ANX07_462.XML"_s, {uma(u"ORDEM"_s)}},
        {u"ANX7_RP_P441.XML"_s, {uma(u"SEQ"_s)}},
        {u"ANX9_MS.XML"_s, {uma(u"ORDEM"_s)}},
        {u"ANX10_577.XML"_s, {uma(u"LINHAMS"_s).repetindo({u"0"_s})}},
        {u"QUADROXI633D.XML"_s, {uma(u"ORDEM"_s)}},
        {u"ANX13_RREO_MS.XML"_s, {uma(u"ANO"_s)}},
        {u"ANX14_RREO.XML"_s, {uma(u"ORDEM"_s)}},
        {u"RREO_ANX16_462.XML"_s, {uma(u"ORDEM"_s)}},
        {u"ANX17_PPP_ESP.XML"_s, {uma(u"SEQ"_s)}},
        {u"ANX17_RESUMO.XML"_s, {ChaveFonte::umaLinhaPorValor({u"GRUPO"_s, u"ORDEM"_s})}},
        {u"ANX10_MDE.XML"_s, {uma(u"SEQ"_s)}},
        {u"ANX11_RESUMOMS.XML"_s, {uma(u"SEQ"_s)}},
        // RGF
        // A row per statement line (SEQ); the chamber's convocation line
        // shares its court code with another line.
        {u"ANX1_RGF_RJ36_PRINT_MS.XML"_s,
         {ChaveFonte::umaLinhaPorValor({u"RECUR"_s, u"SEQ"_s}).podendoFicarEmBranco({u"SEQ"_s})}},
        {u"P632AX02AMA.XML"_s, {uma(u"LINHAMA"_s)}},
        {u"P632AX02BMA.XML"_s, {uma(u"ORDEM"_s)}},
        {u"P632AX03AMA.XML"_s, {uma(u"SEQ"_s)}},
        // Rows of their own accounts may share a court line (the external
        // contractual debt, its SIGAP split and the operations not subject
        // to the limit): the line and the account name one row.
        {u"RGF_ANX4.XML"_s,
         {ChaveFonte::umaLinhaPorValor({u"LINHAMS"_s, u"SIGAPLRF_RO"_s}).podendoFicarEmBranco({u"SIGAPLRF_RO"_s})}},
        {u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s, kRecurso},
        {u"ANX6_RGF_SIGAP.XML"_s, kRecurso},
        {u"P632AX07MA.XML"_s, {uma(u"ORDEM"_s)}},
        // Read by their first row only, or summed by line: no row is found
        // by a value of its own.
        {u"ANX6_METAFISCAL.XML"_s, {}},
        {u"QUADROXI633R.XML"_s, {}},
        {u"QUADROXI633A.XML"_s, {}},
        {u"QM58AX16MA.XML"_s, {ChaveFonte(u"LINHA"_s)}},
        {u"ANX17_PPP_DES.XML"_s, {ChaveFonte(u"TITULO"_s)}},
    };
    return t;
}

}  // namespace

QList<ChaveFonte> chavesDaFonte(const QString& arquivo, const QStringList& indice) {
    const QString nome = QFileInfo(arquivo).fileName();
    for (const auto& [declarado, chaves] : tabela())
        if (declarado.compare(nome, Qt::CaseInsensitive) == 0) return chaves;
    QList<ChaveFonte> r;
    for (const QString& campo : indice) r << ChaveFonte(campo);
    return r;
}

}  // namespace tcems
