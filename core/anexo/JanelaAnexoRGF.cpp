/*
 * Joins the annex frame to a four-month or semester period control and chooses the entity named in
 * the report header. The constructor builds the control inside the frame's period area and then
 * installs it, after which the frame reads the period from it. When the frame sets the labels for
 * a print, the override here looks the name up again, so the header follows the chamber chosen at
 * that moment.
 */
#include "core/anexo/JanelaAnexoRGF.h"

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "platform/db/Auxiliares.h"
#include "platform/text/Numeros.h"

using namespace Qt::StringLiterals;

JanelaAnexoRGF::JanelaAnexoRGF(const Familia& familia, QWidget* dono) : JanelaAnexo(familia, dono) {
    controle_ = new ControleQuadrimestreSemestre(areaPeriodo());
    // These are copies of the control's own pointers, so both names reach the same widgets.
    OP = controle_->OP;
    Panel5 = controle_->Panel5;
    comboQ = controle_->comboQ;
    comboS = controle_->comboS;
    instalaControlePeriodo(controle_);
}

leiaute::Secao JanelaAnexoRGF::SecaoRGF(const QString& titulo, const QString& linhaAnexo, const QString& anexoPI) {
    // `titulo` is the last line of the main block but the middle one of the TCE-PI block, so the
    // two line lists can't be shared.
    return {
        .titulos = {.regiao = u"ppCabSTN"_s,
                    .cliente = u"cli1"_s,
                    .linhas = {u"RELATÓRIO DE GESTÃO FISCAL"_s, u"ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL"_s, titulo},
                    .periodo = u"PERI"_s},
        .linhaAnexo = linhaAnexo,
        .unidade = u"ppunid"_s,
        .pi = {.regiao = u"ppR1"_s,
               .anexo = anexoPI,
               .linhas = {u"RELATÓRIO DE GESTÃO FISCAL"_s, titulo, u"ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"_s},
               .resolucao = u"ppResoPI"_s,
               .periodo = u"PERI1"_s},
        .rodape = {.portaria = u"pplblPortaria"_s},
        .assinaturas = u"ppRegAss1"_s,
    };
}

QString JanelaAnexoRGF::NomeEntidadeRGF() {
    // A code of blanks counts as no chamber and never reaches the number conversion.
    if (EntidadeCamara.trimmed().isEmpty()) return dm->NomeCliente();
    // The chamber's code is bound as a number; text that is none is refused.
    const int empresa = numeros::leInteiro(EntidadeCamara);
    return db::valorUnico(dm->Conexao, u"SELECT TABEMPRESA.NOME FROM TABEMPRESA WHERE EMPRESA = ?"_s, {empresa})
        .toString();
}

void JanelaAnexoRGF::RotulosCliente(const Periodo& p, const QString&) {
    // The name the frame passes is ignored; the base still does the label work.
    JanelaAnexo::RotulosCliente(p, NomeEntidadeRGF());
}
