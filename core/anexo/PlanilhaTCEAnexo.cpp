/*
 * Fills a copy of the court's workbook as one step of an annex print. Cheap conditions come first
 * and end the step silently: a sheet for the family, a client in MA, a known path. Then the user
 * confirms, the file is checked, and the workbook is opened, written and concluded, in that order.
 * False covers both a skipped and a failed export, so the caller can carry on; the program's end
 * is the one case that throws here.
 */
#include "core/anexo/PlanilhaTCEAnexo.h"

#include <QFileInfo>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/comum/RegistroJanelas.h"
#include "core/anexo/JanelaComRelatorio.h"
#include "core/comum/AguardeVista.h"
#include "platform/db/TerminoPorSinal.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/text/ArquivoIni.h"
#include "platform/text/Arquivos.h"
#include "platform/text/OperacaoCancelada.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

QString CaminhoPlanilha(const FamiliaAnexo& familia) {
    // While the list window is open its box decides, and the ini setting is not consulted even if
    // the box is empty.
    if (janelas::localiza(familia.nomeLista)) return CaixaCaminhoLista(familia.nomeLista);
    // Opened without its list (an export screen): the setting the list
    // would have shown.
    const ArquivoIni mulvane(PastaExecutavel(), u"mulvane.ini"_s);
    if (!mulvane.existe()) return QString();
    // RGF annexes have a path setting of their own; the other families share TCEMA.
    const bool rgf = familia.demonstrativo == FamiliaAnexo::Demonstrativo::RGF;
    return mulvane.le(u"PLANILHA"_s, rgf ? u"TCEMA_P632"_s : u"TCEMA"_s).trimmed();
}

bool ExportaPlanilhaTCE(const FamiliaAnexo& familia, const QString& unidade, const QString& cliente,
                        const QString& periodo, const std::function<void(office::PlanilhaTCE&)>& celulas,
                        QWidget* janela) {
    if (familia.planilha.isEmpty()) return false;
    if (dm->EstadoCliente() != u"MA"_s) return false;
    const QString caminho = CaminhoPlanilha(familia);
    if (caminho.isEmpty()) return false;
    const QString pergunta = !familia.perguntaPlanilha.isEmpty()
                                 ? familia.perguntaPlanilha
                                 : u"Deseja Exportar os Dados para a Planilha do TCE ?\r\n\r\n"
                                   "Obs: Antes de Exportar Verifique se a Planilha esta Fechada"_s;
    if (!ui::pergunta(u"Atenção"_s, pergunta, ui::Icone::Pergunta, ui::Botao::Sim, janela)) return false;
    // isFile also refuses a path that names a folder.
    if (!QFileInfo(caminho).isFile()) {
        ui::mensagem(u"Atenção"_s, u"O Caminho da Planilha informado não existe !"_s, ui::Icone::Erro, ui::Botao::Ok,
                     ui::Botao::Ok, janela);
        return false;
    }
    office::PlanilhaTCE planilha;
    const QString pasta = arquivos::junta(BuscaCaminho(u"D"_s), u"TCEMA"_s);
    // Declared outside the block so that the result outlives the wait window, which is gone before
    // any message below appears. `planilha` is outside too, since the cancel callback refers to
    // it.
    bool aberta = false;
    {
        // An .xls goes through LibreOffice, which takes minutes on a busy
        // machine: the wait window stays up with the events flowing, and
        // the user may give it up.
        AguardeVista aguarde;
        aguarde.cancelavel(u"Preparando a Planilha do TCE-MA"_s, [&planilha] { planilha.cancela(); });
        aberta = planilha.abre(caminho, familia.planilha, pasta);
    }
    // Three outcomes arrive here and are told apart in this order: the program is ending, the user
    // gave up, or opening failed. Only the last has an error to show.
    if (!aberta) {
        // The program's end ended the wait: nothing more of this print.
        if (db::terminoSolicitado()) throw OperacaoCancelada();
        // Given up by the user, who knows it: the rest of the print goes on.
        if (planilha.cancelada()) return false;
        ui::mensagem(u"Atenção"_s, planilha.erro(), ui::Icone::Erro, ui::Botao::Ok, ui::Botao::Ok, janela);
        return false;
    }
    // Client and period are written without a test, so a family with a sheet must name both cells;
    // the unit and source cells may be left empty.
    planilha.texto(familia.celulaCliente, cliente);
    planilha.texto(familia.celulaPeriodo, periodo);
    if (!familia.celulaUnidade.isEmpty()) planilha.texto(familia.celulaUnidade, unidade);
    // The caller's rows go into the open sheet here, and every write has to come before conclui().
    celulas(planilha);
    if (!familia.celulaFonte.isEmpty()) planilha.texto(familia.celulaFonte, u"FONTE: "_s + cliente);
    if (!planilha.conclui()) {
        ui::mensagem(u"Atenção"_s, planilha.erro(), ui::Icone::Erro, ui::Botao::Ok, ui::Botao::Ok, janela);
        return false;
    }
    // The copy is already saved at this point, so failing to show it only informs the user and the
    // result is still true.
    if (!planilha.aberta())
        ui::mensagem(u"Atenção"_s,
                     u"A planilha do TCE-MA foi preenchida e gravada em:\r\n"_s + planilha.copia() +
                         u"\r\nNão foi possível abri-la no programa de planilhas."_s,
                     ui::Icone::Informacao, ui::Botao::Ok, ui::Botao::Ok, janela);
    return true;
}
