#pragma once
#include <QString>

// Text cipher used only by the login hand-off: plain text in, hexadecimal
// cipher text out, and back, under a key that both sides share.
//
// The suite's own algorithm is not available to us, so this is a stand-in of
// ours: each Windows-1252 byte is mixed with the key byte at its position and
// with the previous cipher byte, then written as two upper-case hex digits.
// Deciphering with another key gives other text, never an error.
class CifraTexto {
public:
    explicit CifraTexto(QString chave = {}) : Key(std::move(chave)) {}

    QString Key;

    QString TextToCriptoHex(const QString& texto) const;

    // Throws std::invalid_argument when `hex` holds anything but pairs of
    // hexadecimal digits.
    QString CriptoHexToText(const QString& hex) const;
};
