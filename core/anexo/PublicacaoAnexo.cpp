/*
 * Hands an annex's report to the print service, with the publication data taken from its family.
 */
#include "core/anexo/PublicacaoAnexo.h"

#include "core/comum/ServicosImpressao.h"
#include "platform/text/Arquivos.h"

using namespace Qt::StringLiterals;

void GravaPdfEPublica(rpt::Report& rel, const FamiliaAnexo& familia, const QString& nomePdf, const QString& periodo) {
    // Any statement other than RGF is published as RREO.
    const bool rgf = familia.demonstrativo == FamiliaAnexo::Demonstrativo::RGF;
    GravaPDFPublica(rel, arquivos::localiza(PastaPaginasPDF(), nomePdf), rgf ? u"RGF"_s : u"RREO"_s,
                    familia.codigoPublicacao, familia.tituloPublicacao, periodo);
}
