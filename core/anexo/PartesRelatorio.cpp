/*
 * Loads the entity and signer rows into two pipelines, attaches footers and signatures to the
 * bands, and sets captions, formats and visibility on a built report. The bands receive the
 * pipelines by address, so CarregaPipelines can refill them in place for the next print.
 * AdicionaAssinaturas records each region's name, and AplicaAssinaturas switches just those
 * recorded, so it has to run after them.
 */
#include "core/anexo/PartesRelatorio.h"

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/anexo/ModeloAnexo.h"
#include "platform/db/Auxiliares.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportPreview.h"

using namespace Qt::StringLiterals;

void PartesRelatorio::CarregaPipelines() {
    // The field names come from the result itself, so each CADCLI column can be printed by name.
    // An empty table leaves the fields defined and no row.
    const db::Resultado cli = db::buscaTodas(dm->Conexao, u"SELECT FIRST 1 * FROM CADCLI"_s);
    QStringList campos;
    for (const db::Campo& c : cli.campos) campos << c.nome;
    ppCliente.clear();
    ppCliente.setFields(campos);
    if (!cli.linhas.isEmpty()) ppCliente.append(QVariantList(cli.linhas.first().begin(), cli.linhas.first().end()));
    const db::Resultado par = db::buscaTodas(dm->Conexao,
                                             u"SELECT FIRST 1 NOME1, CARGO1, NOME2, CARGO2, NOME3, CARGO3, ASSINAR577 "
                                             "FROM PARAMRELATORIO ORDER BY ID"_s);
    ppDBPARAM.clear();
    // Values are appended by position, so this list must keep the order of the SELECT above.
    ppDBPARAM.setFields({"NOME1", "CARGO1", "NOME2", "CARGO2", "NOME3", "CARGO3", "ASSINAR577"});
    if (!par.linhas.isEmpty()) ppDBPARAM.append(QVariantList(par.linhas.first().begin(), par.linhas.first().end()));
}

void PartesRelatorio::AdicionaRodape(rpt::Band& rodape, const QString& nomePortaria, double largura, double y,
                                     const QString& fonte) {
    leiaute::MontaRodape(rodape, largura, {nomePortaria, fonte, y}, &ppCliente);
    // The label exists only once MontaRodape has built it, hence the lookup afterwards.
    if (auto* portaria = rodape.findChild<rpt::Label*>(nomePortaria)) portaria->caption = DescPortaria;
}

void PartesRelatorio::AdicionaAssinaturas(rpt::Band& banda, const QString& nomeRegiao, double largura, double y) {
    leiaute::MontaAssinaturas(banda, nomeRegiao, largura, y, &ppDBPARAM);
    // Building the same region again must not list it twice.
    if (!regioesAssinatura_.contains(nomeRegiao)) regioesAssinatura_ << nomeRegiao;
}

void PartesRelatorio::AplicaAssinaturas(rpt::Report& rel) {
    // A report without signature regions costs no query; otherwise one answer serves all its
    // regions.
    if (regioesAssinatura_.isEmpty()) return;
    const bool assina = leiaute::ImprimeAssinaturas();
    for (const QString& r : regioesAssinatura_)
        if (rpt::Element* e = rel.find(r)) e->visible = assina;
}

namespace leiaute {

bool ImprimeAssinaturas() {
    const QVariant v = db::valorUnico(dm->Conexao, u"SELECT FIRST 1 ASSINAR577 FROM PARAMRELATORIO"_s);
    // A null setting reads as empty text and counts as no; "S " with padding counts as yes, a
    // lowercase "s" does not.
    return v.toString().trimmed() == u"S"_s;
}

void PreviaMaximizada(rpt::Report& rel, double zoom) {
    // The handler runs after this function has returned, so it holds `zoom` by value.
    rel.onPreviewFormCreate = [zoom](rpt::PreviewWindow& w) {
        w.setWindowState(w.windowState() | Qt::WindowMaximized);
        w.setZoom(zoom);
    };
}

void FormatoMonetario(rpt::Report& rel, const QStringList& campos, const std::function<QString()>& formato) {
    for (const QString& nome : campos)
        rel.dbText(nome).onPrint = [formato](rpt::Element& e) {
            static_cast<rpt::DBText&>(e).displayFormat = formato();
        };
}

void RotulosAcumulado(rpt::Report& rel, const QStringList& rotulos, const std::function<QString()>& texto) {
    for (const QString& nome : rotulos)
        rel.label(nome).onPrint = [texto](rpt::Element& e) { static_cast<rpt::Label&>(e).caption = texto(); };
}

void AjustaRegioesTcePI(rpt::Report& rel, const QStringList& regioes, const QStringList& rotulosPeriodo,
                        const QString& referencia, bool tcePI) {
    for (const QString& r : regioes) rel.setVisible(r, tcePI);
    // In the other layout the period labels keep their last caption, which is harmless because
    // their regions are hidden.
    if (tcePI)
        for (const QString& l : rotulosPeriodo) rel.setCaption(l, referencia);
}

void AjustaUnidadePortaria(rpt::Report& rel, const QStringList& rotulosUnidade, const QStringList& rotulosPortaria,
                           const QString& unidade) {
    for (const QString& l : rotulosUnidade) rel.setCaption(l, unidade);
    for (const QString& l : rotulosPortaria) rel.setCaption(l, DescPortaria);
}

}  // namespace leiaute
