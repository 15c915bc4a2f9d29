#include <array>
#include <exception>

#include "core/digitacao/ArquivoIndiceSaude.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"
#include "suite/DadosDemoCenarioSaude.h"

using namespace Qt::StringLiterals;

namespace demo {

QString gravaIndiceSaude(const QString& pastaDados) {
    // Years - 4 .. - 1 as the earlier reports closed them; the exercise's own
    // figure is the participation line the annex computes, so it is left
    // empty. A municipality applies at least 15 % since 2004.
    const std::array<double, 4> aplicado{18.73, 19.41, 20.86, 21.52};
    try {
        ClientDataSet cds;
        Cria_Tabela_Anx16_P441(cds, pastaDados);
        const QString arquivo = arquivos::localiza(pastaDados, kArquivoIndiceSaude);
        cds.LoadFromFile(arquivo);
        for (cds.First(); !cds.Eof(); cds.Next()) {
            const bool minimo = cds.FieldByName(u"SEQ"_s).AsInteger() == 2;
            cds.Edit();
            for (int i = 0; i < 5; ++i) {
                if (minimo)
                    cds.FieldByName(u"ANO%1"_s.arg(i + 1)).SetAsFloat(15);
                else if (i < 4)
                    cds.FieldByName(u"ANO%1"_s.arg(i + 1)).SetAsFloat(aplicado[i]);
            }
            cds.Post();
        }
        cds.SaveToFile(arquivo);
    } catch (const std::exception& e) {
        return u"Não foi possível gravar os percentuais mínimos da saúde: "_s + QString::fromUtf8(e.what());
    }
    return {};
}

}  // namespace demo
