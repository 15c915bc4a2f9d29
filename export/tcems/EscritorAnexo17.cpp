// RREO annex XVII (public-private partnerships) walks its template with one
// exception: the grupo numbered 2 is not read from the template but holds
// the expense of the entity and of its non-dependent state companies, one
// `linha` each with its `ente` and the eleven years of the expense table.
// The other grupos take their columns from the typed tables: grupo "1" the
// commitments by `SEQ`, grupo "3" the expense total, the net current revenue
// and their ratio by title. Nothing here reads the period: the amounts are
// the ones the user typed.
#include "core/digitacao/ArquivosPPP.h"
#include "core/rotinas/Caminhos.h"
#include "export/tcems/MapaColunas.h"
#include "export/tcems/MapasRREO.h"
#include "platform/text/Arquivos.h"

namespace tcems {

namespace {

// The title of the expense table's row in place `n` (1 to 5) of the annex
// window's fixed list.
const QString& tituloDespesa(int n) { return ppp::TitulosDES().at(n - 1); }

// Grupo "3": line -> place of its row's title.
struct LinhaDespesa {
    int linha;
    int titulo;
};
constexpr LinhaDespesa kLinhasGrupo3[] = {{18, 3}, {19, 4}, {20, 5}};

// The eleven years of the expense row titled `titulo`, loaded anew into
// `destino`; eleven "0.00" when no row has that title.
QStringList anosDaDespesa(TransparenciaMS& ms, ClientDataSet& destino, const QString& titulo) {
    ClientDataSet& d = ms.carregaDados(destino, ppp::kArquivoDES, u"TITULO"_s);
    exigeCamposDados(ms, d, arquivos::localiza(BuscaCaminho(u"D"_s), ppp::kArquivoDES), ppp::ValoresDES());
    return colunasDaLinha(d.FindKey({titulo}) ? &d : nullptr, ppp::ValoresDES());
}

// Grupo 2: the entity's line, then the state companies' line, found or not.
void linhasDosEntes(ChamadaAnexo& q) {
    TransparenciaMS& ms = q.DMMS;
    for (const int titulo : {1, 2}) {
        ms.z = &ms.x->acrescenta(u"linha"_s);
        ms.z->acrescenta(u"ente"_s, tituloDespesa(titulo));
        for (const QString& c : anosDaDespesa(ms, ms.CDSXML2, tituloDespesa(titulo))) ms.z->acrescenta(u"coluna"_s, c);
    }
}

}  // namespace

QStringList colunasAnexo17RREO(ChamadaAnexo& q, const QString& GRUPO, const QString& LINHA) {
    if (GRUPO == u"1"_s) {
        ClientDataSet* linha =
            linhaDoArquivo(q, ppp::kArquivoESP, u"SEQ"_s, QVariant(LINHA), QStringList{u"SEQ"_s} + ppp::ValoresESP());
        return colunasDaLinha(linha, ppp::ValoresESP());
    }
    if (GRUPO == u"3"_s) {
        for (const LinhaDespesa& l : kLinhasGrupo3)
            if (LINHA == QString::number(l.linha)) return anosDaDespesa(q.DMMS, q.DMMS.CdsXML, tituloDespesa(l.titulo));
        // Any other line of the grupo has no columns, but the file must be
        // there all the same.
        q.DMMS.carregaDados(ppp::kArquivoDES, u"TITULO"_s);
    }
    return {};
}

void escreveAnexo17RREO(ChamadaAnexo& q) {
    q.DMMS.percorreModelo(q, u"ID_ANX17_RREO.XML"_s, true, [](ChamadaAnexo& c, const QString& GRUPO) {
        // The template's numbers are integers by now: " 02" is grupo 2.
        if (GRUPO.trimmed().toLongLong() != 2) return false;
        linhasDosEntes(c);
        return true;
    });
}

}  // namespace tcems
