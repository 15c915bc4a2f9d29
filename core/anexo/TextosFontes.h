#pragma once
// The messages both court exports give for a source data file they refuse:
// one text each, so that the TCE-MS and the SIGAP screens say the same thing.
#include <QString>

namespace anexo {

// A field the export reads as a number is stored with another type.
inline QString TextoCampoDeOutroTipo(const QString& campo, const QString& arquivo) {
    return QStringLiteral("O campo \"%1\" do arquivo \"%2\" não é do tipo esperado.").arg(campo, arquivo);
}

// The source holds no row.
inline QString TextoArquivoSemLinhas(const QString& arquivo) {
    return QStringLiteral("O arquivo \"%1\" não tem linhas.").arg(arquivo);
}

}  // namespace anexo
