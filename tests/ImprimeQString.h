#pragma once
// Makes GoogleTest print QString values as readable text in failure messages
// instead of a dump of 2-byte objects. Include it in any test file.
#include <QString>

#include <ostream>

inline void PrintTo(const QString& texto, std::ostream* os) { *os << '"' << texto.toStdString() << '"'; }
