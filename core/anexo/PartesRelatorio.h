#pragma once

// The parts every annex report shares besides its section template
// (core/anexo/ModeloAnexo.h): the footer and signature regions with the rows
// they print (the entity and the signers, read at each print), the money
// format that follows the unit, the accumulated-column captions, the TCE-PI
// regions, the unit and ordinance labels, and the maximized preview.
//
// The annex frame gives its windows the footer and the signatures
// (`PartesRelatorio`), so that a window builds its report with
//   AdicionaRodape(rel.pageFooter(), kSecao.rodape.portaria, largura, kSecao.rodape.y, kSecao.rodape.fonte);
//   AdicionaAssinaturas(rel.summary(), kSecao.assinaturas, largura);
// and the frame loads the rows and shows the signatures at each print.

#include <QString>
#include <QStringList>

#include <functional>

#include "platform/report/ReportPipeline.h"

namespace rpt {
class Report;
class Band;
}  // namespace rpt

class PartesRelatorio {
public:
    // The entity row (CLNT1, CID, ...) and the signatures (NOME1, CARGO1,
    // ...) the report's footer and summary print; loaded by CarregaPipelines.
    rpt::RowsPipeline ppCliente{QStringLiteral("ppCliente")};
    rpt::RowsPipeline ppDBPARAM{QStringLiteral("ppDBPARAM")};
    void CarregaPipelines();

    // The footer every annex report has: the source text, the client's name
    // and the ordinance label `nomePortaria`.
    void AdicionaRodape(rpt::Band& rodape, const QString& nomePortaria, double largura, double y = 1,
                        const QString& fonte = QStringLiteral("Fonte : GORV - Contabilidade -"));
    // The signature region `nomeRegiao`: three name and office pairs.
    void AdicionaAssinaturas(rpt::Band& banda, const QString& nomeRegiao, double largura, double y = 4);
    // Shows the signature regions added above only when ASSINAR577 is "S".
    void AplicaAssinaturas(rpt::Report& rel);

private:
    QStringList regioesAssinatura_;
};

namespace leiaute {

// Signatures print only when PARAMRELATORIO.ASSINAR577 is "S".
bool ImprimeAssinaturas();

// The preview opens maximized at `zoom` percent.
void PreviaMaximizada(rpt::Report& rel, double zoom);

// Each money field of `campos` takes the display format `formato()` gives
// each time it prints (the unit may change between prints).
void FormatoMonetario(rpt::Report& rel, const QStringList& campos, const std::function<QString()>& formato);

// The accumulated-column captions ("ATÉ BIMESTRE" in the layout) print as
// `texto()` ("JAN A ABR 2012" for the period of the print).
void RotulosAcumulado(rpt::Report& rel, const QStringList& rotulos, const std::function<QString()>& texto);

// The TCE-PI regions are shown only in the TCE-PI layout (`tcePI`), with
// their period labels set to `referencia`.
void AjustaRegioesTcePI(rpt::Report& rel, const QStringList& regioes, const QStringList& rotulosPeriodo,
                        const QString& referencia, bool tcePI);

// Unit labels set to `unidade` ("R$ Milhares" / "R$ 1"), ordinance labels
// to DescPortaria.
void AjustaUnidadePortaria(rpt::Report& rel, const QStringList& rotulosUnidade, const QStringList& rotulosPortaria,
                           const QString& unidade);

}  // namespace leiaute
