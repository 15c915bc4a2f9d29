/*
 * Decides whether the program may run by asking the main module over a local channel.
 * MODULO_LIBERADO resets the three global flags, sends the request, hands a reply to WMCopyData
 * and then draws its result from the flags. WMCopyData depends on pedido_ as it was sent, because
 * it compares the token in it with the one that came back.
 */
#include "core/inicio/uJVRModulo.h"

#include <QFileInfo>

#include "core/inicio/RegistrosHandoff.h"
#include "platform/ipc/ConstantesHandoff.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

bool HandoffLogado = false;
bool HandoffPermissao = false;
bool HandoffRespostaRecebida = false;

int TfrmJVRModulo::EsperaRespostaMs = 10000;

namespace {

const QString kSoPeloPrincipal = u"Este Módulo só poderá ser aberto pelo Módulo Principal!!!\rOperação Cancelada!!!"_s;
const QString kEntreComUsuario = u"Entre com o Usuário e Senha no Módulo Principal!!!\rOperação Cancelada!!!"_s;
const QString kSemPermissao = u"Usuário não tem permissão para abrir o Módulo!!!"_s;
const QString kAtualizePrincipal =
    u"Efetue a atualização do Módulo Principal para a Versão 8.21.14.418 ou superior!!!"_s;

void aviso(const QString& texto) { ui::mensagem(u"Atenção"_s, texto, ui::Icone::Aviso); }

}  // namespace

TfrmJVRModulo::TfrmJVRModulo(QStringList argumentos, QObject* parent)
    : QObject(parent), CripAutentica(QString::fromLatin1(handoff::kChave)), argumentos_(std::move(argumentos)) {
    setObjectName(u"frmJVRModulo"_s);
}

bool TfrmJVRModulo::modoDesenvolvedor() const {
    // value(2) gives an empty string when the command line is shorter, so no length check is
    // needed.
    return argumentos_.value(2) == QLatin1String(handoff::kChaveDesenvolvedor);
}

quint64 TfrmJVRModulo::Handle() const { return static_cast<quint64>(QCoreApplication::applicationPid()); }

bool TfrmJVRModulo::MODULO_LIBERADO() {
    HandoffRespostaRecebida = false;
    HandoffPermissao = false;
    // A second exchange in the same run must not inherit the first one's answer.
    HandoffLogado = false;
    bool resultado = false;
    try {
        if (modoDesenvolvedor()) {
            // The master user, with every right, without the main module.
            HandoffLogado = HandoffPermissao = HandoffRespostaRecebida = true;
        } else {
            ipc::ClienteCanal canal;
            if (!canal.localizaJanela()) {
                HandoffLogado = false;
                aviso(kSoPeloPrincipal);
                // Set although nothing arrived, or the check at the end would add the update
                // warning to the one just shown.
                HandoffRespostaRecebida = true;
            } else {
                const QString handle = QString::number(Handle());
                const QString executavel = QFileInfo(argumentos_.value(0)).fileName();
                handoff::PedidoHandoff pedido{handle, QString::fromLatin1(handoff::kToken) + handle,
                                              handoff::grupoDoExecutavel(executavel)};
                pedido_ = pedido.codifica(CripAutentica);
                const auto resposta = canal.enviaMensagem({0, Handle(), pedido_}, EsperaRespostaMs);
                // Without a reply in time the flag stays false, which leads to the update warning
                // below.
                if (resposta) WMCopyData(*resposta);
            }
        }
        resultado = HandoffLogado;
        // Only a logged-in user is told about the missing right; the other refusals have already
        // shown their own box.
        if (HandoffLogado && !HandoffPermissao) {
            aviso(kSemPermissao);
            resultado = false;
        }
        if (!HandoffRespostaRecebida) {
            aviso(kAtualizePrincipal);
            resultado = false;
        }
    } catch (...) {
        aviso(kSoPeloPrincipal);
        resultado = false;
    }
    return resultado;
}

void TfrmJVRModulo::WMCopyData(const ipc::MensagemCopia& mensagem) {
    HandoffRespostaRecebida = true;
    const auto resposta = handoff::RespostaHandoff::decifra(mensagem.dados, CripAutentica);
    // In developer mode the flags were set beforehand and a reply does not change them.
    if (modoDesenvolvedor()) return;
    // Read back from the record sent, not rebuilt, so that this token has gone through the same
    // cuts to the field's length as the echoed one.
    const QString meuToken = CripAutentica.CriptoHexToText(handoff::leCampo(pedido_, handoff::kPedidoToken))
                                 .left(handoff::kPedidoToken.caracteres);
    if (meuToken != resposta.token) {
        HandoffLogado = false;
        aviso(kSoPeloPrincipal);
    } else if (resposta.logado == QLatin1String("F")) {
        HandoffLogado = false;
        aviso(kEntreComUsuario);
    } else {
        HandoffLogado = true;
    }
    // Only an exact "T" grants the right. It can be true even after a token mismatch, but
    // MODULO_LIBERADO takes its result from HandoffLogado first.
    HandoffPermissao = resposta.permissao == QLatin1String("T");
}
