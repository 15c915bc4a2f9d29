// RREO annex XIII's template gives only its `anexo` and `grupo`: the lines
// are the projection's years of "ANX13_RREO_MS.XML", up to 2044, in every
// grupo, each with its revenue, expense, balance and their result.
#include "core/rotinas/Caminhos.h"
#include "export/tcems/MapaColunas.h"
#include "export/tcems/MapasRREO.h"
#include "platform/text/Arquivos.h"

namespace tcems {

namespace {

const QString kModelo = u"ID_ANX13_RREO.XML"_s;
const QString kAnexo13 = u"ANX13_RREO_MS.XML"_s;
// The court's layout takes the years up to this one.
constexpr int kUltimoAno = 2044;

}  // namespace

void escreveAnexo13RREO(ChamadaAnexo& q) {
    const QString dados = arquivos::localiza(BuscaCaminho(u"D"_s), kAnexo13);
    // The template has no lines: every grupo takes the projection's years.
    q.DMMS.percorreModelo(q, kModelo, false, [&dados](ChamadaAnexo& c, const QString&) {
        TransparenciaMS& ms = c.DMMS;
        // Loaded for every grupo: unfiltered, whatever the last one left.
        ClientDataSet& d = ms.carregaDados(kAnexo13, u"ANO"_s);
        exigeCamposDados(ms, d, dados, {u"ANO"_s, u"RECEITA"_s, u"DESPESA"_s, u"SALDO"_s});
        d.SetFilter(u"ANO <= %1"_s.arg(kUltimoAno));
        d.SetFiltered(true);
        for (d.First(); !d.Eof(); d.Next()) {
            ms.z = &ms.x->acrescenta(u"linha"_s);
            ms.z->acrescentaInteiro(u"exercicio"_s, d.FieldByName(u"ANO"_s).AsLargeInt());
            for (const char* campo : {"RECEITA", "DESPESA", "SALDO"})
                ms.z->acrescenta(u"coluna"_s, regraTexto(d.FieldByName(QLatin1String(campo))));
            // The result has no default: a zero difference reads "0".
            ms.z->acrescenta(u"coluna"_s, regraFloat(valorDe(d, u"RECEITA"_s) - valorDe(d, u"DESPESA"_s)));
        }
        d.SetFilter(QString());
        d.SetFiltered(false);
        return true;
    });
}

}  // namespace tcems
