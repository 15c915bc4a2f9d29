/*
 * Picks block captions by link letter and scales a table's amounts to the printed unit in place.
 */
#include "rgf/comum/BlocosCaixaRGF.h"

#include "core/anexo/Dinheiro.h"
#include "platform/dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

namespace blocos {

// Any letter other than A or B falls through to the pension scheme.
QString Titulo(const QString& vinculado) {
    if (vinculado == u"A"_s) return u"RECURSOS VINCULADOS"_s;
    if (vinculado == u"B"_s) return u"RECURSOS NÃO VINCULADOS"_s;
    return u"REGIME PRÓPRIO DE PREVIDÊNCIA DO SERVIDORES"_s;
}

QString Total(const QString& vinculado) {
    if (vinculado == u"A"_s) return u"TOTAL DOS RECURSOS VINCULADOS (I)"_s;
    if (vinculado == u"B"_s) return u"TOTAL DOS RECURSOS NÃO VINCULADOS (II)"_s;
    return u"TOTAL REGIME PRÓPRIO DE PREVIDÊNCIA DO SERVIDORES"_s;
}

void DivideValores(ClientDataSet& cds, const QStringList& campos, int divisor) {
    // Done before the divisor is looked at, so callers get an unfiltered table either way, and
    // rows a filter was hiding are divided too.
    cds.SetFiltered(false);
    if (divisor <= 1) return;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        cds.Edit();
        for (const QString& c : campos) {
            Field f = cds.FieldByName(c);
            // A null amount stays null rather than becoming 0.
            if (!f.IsNull()) f.SetAsFloat(anexo::DivideUnidade(f.AsFloat(), divisor));
        }
        cds.Post();
    }
}

rpt::FontSpec negrito(double tamanho) {
    rpt::FontSpec f;
    f.size = tamanho;
    f.bold = true;
    return f;
}

}  // namespace blocos
