#include "platform/text/Win1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace win1252 {

QString decode(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1252");
    return decoder.decode(bytes);
}

QByteArray encode(const QString& text) {
    QStringEncoder encoder("windows-1252");
    QByteArray out;
    out.reserve(text.size());
    // Encode character by character so that an unmappable one can be
    // replaced by '?' instead of the encoder's substitution byte.
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        QByteArray piece = encoder.encode(QStringView(text).mid(i, len));
        if (encoder.hasError() || (piece == QByteArray(1, '\x1a') && text.at(i) != QChar(0x1a))) {
            out.append('?');
            encoder = QStringEncoder("windows-1252");
        } else {
            out.append(piece);
        }
        i += len - 1;
    }
    return out;
}

}  // namespace win1252
