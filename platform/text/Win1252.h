#pragma once
#include <QByteArray>
#include <QString>

// The database, the exports, the INI files and the hand-off records all speak
// Windows-1252; inside the program everything is QString. These two calls are
// the only place where the conversion happens.
namespace win1252 {

QString decode(const QByteArray& bytes);

// Characters Windows-1252 cannot hold become '?' (the raw encoder would give
// the control byte 0x1A, which a receiving system would take for end of file).
QByteArray encode(const QString& text);

}  // namespace win1252
