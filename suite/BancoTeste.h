#pragma once
#include <QString>

// Fresh database files built from suite/schema.sql, for the demo
// installation, the tests and the benchmarks. isql-fb runs the script on the embedded
// engine (a plain file path, no server).
//
// Where the script is found (first that exists):
//   1. $LC101_SOURCE_DIR/suite/schema.sql  (set by ctest for every test);
//   2. <LC101_SOURCE_DIR compiled in>/suite/schema.sql (the source tree this
//      library was built from);
//   3. schema.sql next to the running executable (an installed copy).
namespace suite {

// Full path of schema.sql, or an empty text when none of the places has it.
QString caminhoSchema();

// Creates the database file `arquivo` (dialect 3, character set WIN1252,
// owner "UWNCHGY3") and runs schema.sql on it. Returns an empty text on
// success, otherwise what went wrong; on failure no file is left behind.
// An existing file is never overwritten. The new file is a copy of a model:
// the test run's (tests/apoio/BancoModelo.h, named by $LC101_MODELO_BANCO) when it was
// built from the same schema.sql, otherwise one built by this process on its
// first call.
QString criaBancoTeste(const QString& arquivo);

// Runs isql-fb on a script (Windows-1252 text, file names in UTF-8: isql
// runs in a UTF-8 locale); `banco` empty when the
// script itself connects (CREATE DATABASE). Returns isql's error output on
// failure, empty on success.
QString executaIsql(const QString& banco, const QByteArray& script);

// Runs schema.sql `schema` on the new database file `caminho` (removed again
// when it fails); empty on success, otherwise what went wrong.
QString constroiBanco(const QString& caminho, const QString& schema);

// What identifies a version of the schema: its path, time stamp and size.
QString chaveDoSchema(const QString& schema);
// The file beside a model database that holds its schema's key.
QString arquivoChaveModelo(const QString& modelo);

}  // namespace suite
