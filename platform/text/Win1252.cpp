#include "platform/text/Win1252.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

namespace win1252 {

QString decode(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1252");
    return decoder.decode(bytes);
}

QByteArray encode(const QString& text) {
    // One character through an encoder of its own, so that an unmappable one
    // becomes '?' instead of the encoder's substitution byte, whatever came
    // before it.
    const auto umCaractere = [](QStringView c) {
        QStringEncoder encoder("windows-1252");
        QByteArray piece = encoder.encode(c);
        if (encoder.hasError() || (piece == QByteArray(1, '\x1a') && c.front() != QChar(0x1a)))
            return QByteArray(1, '?');
        return piece;
    };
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
            if (it == vistos.cend()) it = vistos.insert(u, umCaractere(QStringView(text).mid(i, 1)));
            out.append(*it);
        }
    }
    return out;
}

}  // namespace win1252
