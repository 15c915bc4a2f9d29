/*
 * Turns the plain values of the hand-off request and reply into fixed-layout byte records and
 * back. Each codifica starts from a zeroed record of full size, enciphers a value and stores it
 * with gravaCampo; each decifra reads with leCampo and deciphers. Both directions must name the
 * same field for the same value, and naoLido skips the cipher in both.
 */
#include "core/inicio/RegistrosHandoff.h"

#include "platform/ipc/CifraTexto.h"
#include "platform/text/Win1252.h"

namespace handoff {

void gravaCampo(QByteArray& registro, CampoRegistro campo, const QString& texto) {
    // For kPedidoGrupo this is 202 + 100 + 1 = 303, the end of the request. A shorter record is
    // first padded with zeros so that the writes below stay inside it.
    const int fim = campo.deslocamento + campo.caracteres + 1;
    if (registro.size() < fim) registro.append(QByteArray(fim - registro.size(), '\0'));
    const QByteArray bytes = win1252::encode(texto).left(campo.caracteres);
    // Counted after the cut, so the length byte never exceeds the field; the longest field
    // declared holds 120 bytes.
    registro[campo.deslocamento] = static_cast<char>(bytes.size());
    for (int i = 0; i < campo.caracteres; ++i)
        registro[campo.deslocamento + 1 + i] = i < bytes.size() ? bytes[i] : '\0';
}

QString leCampo(const QByteArray& registro, CampoRegistro campo) {
    if (registro.size() <= campo.deslocamento) return {};
    // Read as unsigned, or a length byte above 127 would turn negative.
    int tamanho = static_cast<unsigned char>(registro[campo.deslocamento]);
    tamanho = std::min(tamanho, campo.caracteres);
    return win1252::decode(registro.mid(campo.deslocamento + 1, tamanho));
}

namespace {

QString decifraCampo(const QByteArray& registro, CampoRegistro campo, const CifraTexto& cifra) {
    // This cut applies to the plain text; the one in leCampo applied to the cipher text.
    return cifra.CriptoHexToText(leCampo(registro, campo)).left(campo.caracteres);
}

void cifraCampo(QByteArray& registro, CampoRegistro campo, const QString& valor, const CifraTexto& cifra) {
    gravaCampo(registro, campo, cifra.TextToCriptoHex(valor));
}

}  // namespace

QByteArray PedidoHandoff::codifica(const CifraTexto& cifra) const {
    QByteArray r(kTamanhoPedido, '\0');
    cifraCampo(r, kPedidoHandle, handle, cifra);
    cifraCampo(r, kPedidoToken, token, cifra);
    cifraCampo(r, kPedidoGrupo, grupo, cifra);
    return r;
}

PedidoHandoff PedidoHandoff::decifra(const QByteArray& registro, const CifraTexto& cifra) {
    return {decifraCampo(registro, kPedidoHandle, cifra), decifraCampo(registro, kPedidoToken, cifra),
            decifraCampo(registro, kPedidoGrupo, cifra)};
}

QByteArray RespostaHandoff::codifica(const CifraTexto& cifra) const {
    QByteArray r(kTamanhoResposta, '\0');
    for (size_t i = 0; i < textos.size(); ++i) cifraCampo(r, kRespostaTextos[i], textos[i], cifra);
    cifraCampo(r, kRespostaToken, token, cifra);
    cifraCampo(r, kRespostaLogado, logado, cifra);
    gravaCampo(r, kRespostaNaoLido, naoLido);
    cifraCampo(r, kRespostaPermissao, permissao, cifra);
    return r;
}

RespostaHandoff RespostaHandoff::decifra(const QByteArray& registro, const CifraTexto& cifra) {
    RespostaHandoff r;
    for (size_t i = 0; i < r.textos.size(); ++i) r.textos[i] = decifraCampo(registro, kRespostaTextos[i], cifra);
    r.token = decifraCampo(registro, kRespostaToken, cifra);
    r.logado = decifraCampo(registro, kRespostaLogado, cifra);
    r.naoLido = leCampo(registro, kRespostaNaoLido);
    r.permissao = decifraCampo(registro, kRespostaPermissao, cifra);
    return r;
}

}  // namespace handoff
