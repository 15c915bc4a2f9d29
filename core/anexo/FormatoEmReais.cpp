/*
 * Hooks handlers onto report fields so that format and unit are worked out as each field prints.
 */
#include "core/anexo/FormatoEmReais.h"

#include "core/anexo/Dinheiro.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Numeros.h"

namespace leiaute {

void FormatoMonetarioEmReais(rpt::Report& rel, const QStringList& campos, const std::function<QString()>& formato,
                             const std::function<int()>& divisor) {
    for (const QString& nome : campos) {
        rpt::DBText& campo = rel.dbText(nome);
        campo.onPrint = [formato](rpt::Element& e) { static_cast<rpt::DBText&>(e).displayFormat = formato(); };
        // `formato` and `divisor` are captured by copy, as the parameters are gone by print time.
        campo.onGetText = [&campo, formato, divisor](QString& texto) {
            const QVariant valor = campo.value();
            // A null amount leaves `texto` as received, not turned into a zero.
            if (!valor.isValid() || valor.isNull()) return;
            texto = numeros::formata(formato(), anexo::DivideUnidade(valor.toDouble(), divisor()));
        };
    }
}

}  // namespace leiaute
