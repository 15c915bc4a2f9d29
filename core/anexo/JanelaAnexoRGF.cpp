#include "core/anexo/JanelaAnexoRGF.h"

#include "core/BaseDados.h"
#include "core/EstadoExecucao.h"
#include "platform/db/Auxiliares.h"
#include "platform/text/Numeros.h"

using namespace Qt::StringLiterals;

JanelaAnexoRGF::JanelaAnexoRGF(const Familia& familia, QWidget* dono) : JanelaAnexo(familia, dono) {
    controle_ = new ControleQuadrimestreSemestre(areaPeriodo());
    OP = controle_->OP;
    Panel5 = controle_->Panel5;
    comboQ = controle_->comboQ;
    comboS = controle_->comboS;
    instalaControlePeriodo(controle_);
}

QString JanelaAnexoRGF::NomeEntidadeRGF() {
    if (EntidadeCamara.trimmed().isEmpty()) return dm->NomeCliente();
    // The chamber's code is bound as a number; text that is none is refused.
    const int empresa = numeros::leInteiro(EntidadeCamara);
    return db::valorUnico(dm->Conexao, u"SELECT TABEMPRESA.NOME FROM TABEMPRESA WHERE EMPRESA = ?"_s, {empresa})
        .toString();
}

void JanelaAnexoRGF::RotulosCliente(const Periodo& p, const QString&) {
    JanelaAnexo::RotulosCliente(p, NomeEntidadeRGF());
}
