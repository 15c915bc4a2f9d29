#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "platform/dataset/DataStore.h"

// The XML data-packet form of a client dataset:
//   <?xml version="1.0" encoding="windows-1252" standalone="yes"?>
//   <DATAPACKET Version="2.0"><METADATA><FIELDS>
//     <FIELD attrname="SEQ" fieldtype="i4"/> ... </FIELDS><PARAMS/></METADATA>
//   <ROWDATA><ROW SEQ="1" .../> ...</ROWDATA></DATAPACKET>
// A null is an absent attribute; nested rows are child elements of their ROW,
// wrapped in an element named after the nested field, each row named "ROW" +
// the field name.
namespace data_packet {

// What no writer of these files makes: the largest data file of a print is
// tens of kilobytes (about 33 KB on the demonstration at scales 1 and 3; its
// tables have the same rows at every scale, so a scale of 100 adds only
// digits), a template about 40 KB, and the most fields any of them declares
// is about 40. Typed files grow with what is typed (the benchmarks grow
// annex VII's and XVII's to 20 MB, far beyond any real typing), so the
// bound leaves room for them. A file beyond either bound is refused with
// its name, before it is read (a 2 GB file in a source's place was read
// for minutes).
inline constexpr qint64 kTamanhoMaximo = 64 * 1024 * 1024;
inline constexpr int kMaxCamposDeclarados = 1000;

// Raises DataSetError naming the file when `tamanho` (bytes) is beyond
// kTamanhoMaximo. Loaders call it with the file's size before reading it.
void confereTamanho(qint64 tamanho, const QString& sourceName);

// A check of each row as it is read, before it is stored: `linhas` holds the
// fields and the rows stored so far, `numero` counts the rows from 1 in file
// order. It throws to refuse the file; the rest is not read. A reader that
// knows the fields it finds its rows by stops at the first row without
// them, before a file of millions of such rows fills the memory.
using ConfereLinha = std::function<void(const DataStore& linhas, const DataRow& linha, qsizetype numero)>;

// Reads tolerantly: no encoding declaration means Windows-1252; in a declared
// UTF-8 every valid UTF-8 sequence is read as UTF-8 and every other byte as
// the Windows-1252 character it names (older files declared UTF-8 and were
// written in the code page). A byte Windows-1252 does not define (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) is refused: the file is damaged. Unknown PARAMS,
// attributes and field types (read as text) are accepted; a change log
// (RowState) is applied. Raises DataSetError naming sourceName for anything
// that is not a well-formed packet, holds a value of the wrong type, or is
// beyond the bounds above. A packet has no DOCTYPE: one (internal or
// external entities) is refused before anything after it is read, so no
// entity is ever expanded. `confere` sees every top-level row kept.
std::shared_ptr<DataStore> read(const QByteArray& bytes, const QString& sourceName,
                                const ConfereLinha& confere = {});

// Writes every row in file order, field order as defined, no change log,
// numbers with "." (shortest form that reads back to the same double),
// Windows-1252 bytes with the encoding declared.
QByteArray write(const DataStore& store);

}  // namespace data_packet
