/*
 * Turns text into upper-case hexadecimal and back with a chained byte cipher. Both directions
 * start from the seed semente derives from the key and carry the previous cipher byte along, so
 * the two loops must stay exact mirrors.
 */
#include "platform/ipc/CifraTexto.h"

#include <stdexcept>

#include "platform/text/Win1252.h"

using namespace Qt::StringLiterals;

namespace {

QByteArray chaveBytes(const QString& chave) {
    QByteArray k = win1252::encode(chave);
    // The loops index with i % k.size(), so the key needs at least one byte.
    if (k.isEmpty()) k = QByteArray(1, '\0');
    return k;
}

unsigned char semente(const QByteArray& k) {
    unsigned s = 0x5A;
    for (char c : k) s = (s * 31 + static_cast<unsigned char>(c)) & 0xFF;
    return static_cast<unsigned char>(s);
}

}  // namespace

QString CifraTexto::TextToCriptoHex(const QString& texto) const {
    const QByteArray k = chaveBytes(Key);
    const QByteArray claro = win1252::encode(texto);
    QByteArray cifrado(claro.size(), '\0');
    unsigned char anterior = semente(k);
    for (qsizetype i = 0; i < claro.size(); ++i) {
        const auto b = static_cast<unsigned char>(claro[i]);
        // Plain 0x41, key byte 0x23, previous 0xF0: the XOR gives 0x62, the sum 0x152 is cut to
        // 0x52. Back: 0x52 - 0xF0 is cut to 0x62, XOR 0x23 gives 0x41.
        const auto c =
            static_cast<unsigned char>(((b ^ static_cast<unsigned char>(k[i % k.size()])) + anterior) & 0xFF);
        cifrado[i] = static_cast<char>(c);
        anterior = c;
    }
    return QString::fromLatin1(cifrado.toHex().toUpper());
}

QString CifraTexto::CriptoHexToText(const QString& hex) const {
    if (hex.size() % 2 != 0) throw std::invalid_argument("texto cifrado com número ímpar de dígitos");
    // Checked beforehand because QByteArray::fromHex skips invalid characters instead of reporting
    // them.
    for (QChar ch : hex)
        if (!ch.isDigit() && !u"ABCDEFabcdef"_s.contains(ch))
            throw std::invalid_argument("texto cifrado com caractere não hexadecimal");
    const QByteArray k = chaveBytes(Key);
    const QByteArray cifrado = QByteArray::fromHex(hex.toLatin1());
    QByteArray claro(cifrado.size(), '\0');
    unsigned char anterior = semente(k);
    for (qsizetype i = 0; i < cifrado.size(); ++i) {
        const auto c = static_cast<unsigned char>(cifrado[i]);
        claro[i] = static_cast<char>(((c - anterior) & 0xFF) ^ static_cast<unsigned char>(k[i % k.size()]));
        anterior = c;
    }
    return win1252::decode(claro);
}
