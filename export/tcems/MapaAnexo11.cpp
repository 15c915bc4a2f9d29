// The column map of RREO annex XI: the template's grupo chooses the file
// (revenue, capital expense, result). The revenue and result files have one
// row, taken whatever the line; the expense rows are found by `ORDEM`, the
// line's own number. A null amount gives "0.00" in the first column and "0"
// in the others.
#include "core/rotinas/Caminhos.h"
#include "export/tcems/MapaColunas.h"
#include "export/tcems/MapasRREO.h"
#include "platform/text/Arquivos.h"

namespace tcems {

namespace {

const QString kReceitas = u"QUADROXI633R.XML"_s;
const QString kDespesas = u"QUADROXI633D.XML"_s;
const QString kApuracao = u"QUADROXI633A.XML"_s;

// Field and the text of its null value.
struct CampoAnexo11 {
    QString campo;
    QString padrao;
};
const QList<CampoAnexo11> kCamposUmaLinha = {
    {u"PREV_ATUAL"_s, PADRAO_COLUNA}, {u"ACUMULADA"_s, u"0"_s}, {u"SALDO"_s, u"0"_s}};
const QList<CampoAnexo11> kCamposDespesa = {
    {u"PREV_ATUAL"_s, PADRAO_COLUNA}, {u"PERIODO"_s, u"0"_s}, {u"ACUMULADA"_s, u"0"_s}, {u"SALDO"_s, u"0"_s}};

QStringList nomes(const QList<CampoAnexo11>& campos) {
    QStringList n;
    for (const CampoAnexo11& c : campos) n << c.campo;
    return n;
}

QStringList colunas(ClientDataSet* linha, const QList<CampoAnexo11>& campos) {
    QStringList r;
    for (const CampoAnexo11& c : campos) r << (linha ? regraTexto(linha->FieldByName(c.campo), c.padrao) : c.padrao);
    return r;
}

// A one-row file: its first row, or the defaults when it has none.
QStringList primeiraLinha(ChamadaAnexo& q, const QString& arquivo) {
    ClientDataSet& d = q.DMMS.carregaDados(arquivo);
    exigeCamposDados(q.DMMS, d, arquivos::localiza(BuscaCaminho(u"D"_s), arquivo), nomes(kCamposUmaLinha),
                     SemLinhas::Aceito);
    d.First();
    return colunas(d.Eof() ? nullptr : &d, kCamposUmaLinha);
}

}  // namespace

QStringList colunasAnexo11RREO(ChamadaAnexo& q, const QString& GRUPO, const QString& LINHA) {
    if (GRUPO == u"1"_s) return primeiraLinha(q, kReceitas);
    if (GRUPO == u"3"_s) return primeiraLinha(q, kApuracao);
    if (GRUPO != u"2"_s) return {};
    // The line's own number is the key: "07" finds 7; a row that is not
    // there leaves the line without columns.
    ClientDataSet* r = linhaDoArquivo(q, kDespesas, u"ORDEM"_s, QVariant(LINHA), nomes(kCamposDespesa));
    if (!r) return {};
    return colunas(r, kCamposDespesa);
}

}  // namespace tcems
