#pragma once
#include <QByteArray>
#include <QString>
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

// Reads tolerantly: no encoding declaration means Windows-1252, and so does a
// declared UTF-8 whose bytes are not UTF-8 (the whole file); unknown
// PARAMS, attributes and field types (read as text) are accepted; a change log
// (RowState) is applied. Raises DataSetError naming sourceName for anything
// that is not a well-formed packet or holds a value of the wrong type.
std::shared_ptr<DataStore> read(const QByteArray& bytes, const QString& sourceName);

// Writes every row in file order, field order as defined, no change log,
// numbers with "." (shortest form that reads back to the same double),
// Windows-1252 bytes with the encoding declared.
QByteArray write(const DataStore& store);

}  // namespace data_packet
