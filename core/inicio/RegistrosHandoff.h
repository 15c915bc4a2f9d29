#pragma once
#include <QByteArray>
#include <QString>
#include <array>

class CifraTexto;

// The two records of the login hand-off, byte for byte. Every field is a
// length-prefixed Windows-1252 string (one length byte, then at most the
// field's characters, the rest of the field zero) holding the hexadecimal
// cipher text of its plain value; a cipher text longer than the field is cut.
namespace handoff {

struct CampoRegistro {
    int deslocamento;
    int caracteres;  // the field takes caracteres + 1 bytes
};

// Request: 303 bytes.
inline constexpr CampoRegistro kPedidoHandle{0, 100};
inline constexpr CampoRegistro kPedidoToken{101, 100};
inline constexpr CampoRegistro kPedidoGrupo{202, 100};
inline constexpr int kTamanhoPedido = 303;

// Reply: at least 890 bytes. Six login texts, the token echo, the logged-in
// flag, a field nobody reads and the permission flag.
inline constexpr std::array<CampoRegistro, 6> kRespostaTextos{
    {{0, 120}, {121, 100}, {222, 120}, {343, 100}, {444, 100}, {545, 100}}};
inline constexpr CampoRegistro kRespostaToken{646, 100};
inline constexpr CampoRegistro kRespostaLogado{747, 10};
inline constexpr CampoRegistro kRespostaNaoLido{758, 100};
inline constexpr CampoRegistro kRespostaPermissao{859, 30};
inline constexpr int kTamanhoResposta = 890;

// Writes `texto` (cut to the field) into its field of `registro`.
void gravaCampo(QByteArray& registro, CampoRegistro campo, const QString& texto);
// Reads a field's text; a length byte above the field counts as the field's
// length, and a record too short for the field reads as empty.
QString leCampo(const QByteArray& registro, CampoRegistro campo);

// Plain values of the request.
struct PedidoHandoff {
    QString handle;
    QString token;
    QString grupo;

    QByteArray codifica(const CifraTexto& cifra) const;
    // Plain values, each cut to its field's length.
    static PedidoHandoff decifra(const QByteArray& registro, const CifraTexto& cifra);
};

// Plain values of the reply.
struct RespostaHandoff {
    std::array<QString, 6> textos;
    QString token;
    QString logado;
    QString naoLido;  // travels as it is: the module never reads it
    QString permissao;

    QByteArray codifica(const CifraTexto& cifra) const;
    static RespostaHandoff decifra(const QByteArray& registro, const CifraTexto& cifra);
};

}  // namespace handoff
