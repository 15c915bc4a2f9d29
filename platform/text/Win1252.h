#pragma once
#include <QByteArray>
#include <QString>

// The database, the exports, the INI files and the hand-off records all speak
// Windows-1252; inside the program everything is QString. These two calls are
// the only place where the conversion happens.
namespace win1252 {

QString decode(const QByteArray& bytes);

// Text that may have come in UTF-8 instead (a line typed in an editor of
// this system, which saves so; a message that names a file as the file
// system names it): UTF-8 when the bytes are valid UTF-8 beyond ASCII,
// Windows-1252 otherwise. Windows-1252 text is valid UTF-8 only where a
// letter such as "Ã" comes before a sign such as "£", which no folder or
// name of the suite's files has.
QString decodeAceitandoUtf8(const QByteArray& bytes);

// Characters Windows-1252 cannot hold become '?' (the raw encoder would give
// the control byte 0x1A, which a receiving system would take for end of file).
QByteArray encode(const QString& text);

// The characters of `text` that Windows-1252 cannot hold, each once, in the
// order they first appear; empty when it holds them all. A text that must
// come back as it was (a folder's path in a settings file) is refused with
// these named instead of being written with '?' in their place.
QString naoRepresentaveis(const QString& text);

}  // namespace win1252
