#pragma once
// The model database of a test run and the scripts the tests run on their
// databases (beside the stand-in database's files, suite/BancoTeste.h).
#include <QString>

namespace suite {

// Builds the model database of a test run at `arquivo` (replacing an older
// one) with a key file beside it ("<arquivo>.chave") that names the schema
// version; ctest runs it once before the tests. Returns an empty text on
// success, otherwise what went wrong (the older model is then left as it was).
QString criaModeloBanco(const QString& arquivo);

// Runs a SQL script (statements ended by ";") on an existing database file
// with isql-fb. Returns isql's error output on failure, empty on success.
QString executaScript(const QString& arquivo, const QString& script);

}  // namespace suite
