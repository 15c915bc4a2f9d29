#pragma once
// Account tests done in memory. A builder reads its ledgers once, summed by
// the codes its rows test, and gives every row the sum of the codes its masks
// accept. A mask is the pattern of a SQL LIKE ("%" any run, "_" one
// character), so a row gets exactly what "CODRE LIKE '112%'" would have
// summed.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace anexo {

// SQL LIKE without an escape character: "%" matches any run of characters,
// "_" exactly one; every other character matches itself (case counts).
bool CasaMascara(const QString& Texto, const QString& Mascara);

// A row's account test: at least one of `mascaras` and none of `exceto`
// (both lists separated by "|"). A null code (absent column) passes no test,
// as a LIKE on NULL is never true.
class CondicaoCodigo {
public:
    CondicaoCodigo() = default;
    CondicaoCodigo(const char* mascaras, const char* exceto);
    bool vazia() const { return mascaras_.isEmpty(); }
    bool aceita(const QVariant& codigo) const;

private:
    QStringList mascaras_;
    QStringList exceto_;
};

}  // namespace anexo
