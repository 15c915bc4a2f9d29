#include "platform/text/Win1252.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace win1252 {

QString decode(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1252");
    return decoder.decode(bytes);
}

QString decodeAceitandoUtf8(const QByteArray& bytes) {
    const bool soAscii = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
    if (!soAscii) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString texto = utf8.decode(bytes);
        if (!utf8.hasError()) return texto;
    }
    return decode(bytes);
}

namespace {

// One character through an encoder of its own, so that an unmappable one
// gives nothing instead of the encoder's substitution byte, whatever came
// before it.
QByteArray umCaractere(QStringView c) {
    QStringEncoder encoder("windows-1252");
    QByteArray piece = encoder.encode(c);
    if (encoder.hasError() || (piece == QByteArray(1, '\x1a') && c.front() != QChar(0x1a))) return {};
    return piece;
}

}  // namespace

QByteArray encode(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    // ASCII is its own byte; any other character is asked of the encoder
    // once per text, not once per occurrence: the files are mostly ASCII,
    // and an encoder call costs far more than a character.
    QHash<char16_t, QByteArray> vistos;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (u < 0x80) {
            out.append(char(u));
        } else if (QChar::isSurrogate(u)) {
            // Beyond the code page: a pair is one character, a stray half another.
            if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
            out.append('?');
        } else {
            auto it = vistos.constFind(u);
            if (it == vistos.cend()) {
                const QByteArray piece = umCaractere(QStringView(text).mid(i, 1));
                it = vistos.insert(u, piece.isEmpty() ? QByteArray(1, '?') : piece);
            }
            out.append(*it);
        }
    }
    return out;
}

QString naoRepresentaveis(const QString& text) {
    QString fora;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (u < 0x80) continue;
        // A pair is one character beyond the code page; a stray half is one too.
        const qsizetype tamanho =
            QChar::isHighSurrogate(u) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QStringView c = QStringView(text).mid(i, tamanho);
        i += tamanho - 1;
        if ((QChar::isSurrogate(u) || umCaractere(c).isEmpty()) && !fora.contains(c)) fora += c;
    }
    return fora;
}

}  // namespace win1252
