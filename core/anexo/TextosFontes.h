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

// An amount the court document cannot carry (not finite, or beyond the
// digits of its field): `linha` says which row ("da linha 3", "da linha 21
// do grupo 1 do anexo 5"), `valor` is the amount as read.
inline QString TextoValorForaDoDocumento(const QString& arquivo, const QString& campo, const QString& linha,
                                         const QString& valor) {
    return QStringLiteral(
               "O campo \"%1\" %2 do arquivo \"%3\" tem um valor que não cabe no documento: %4. "
               "Nenhum arquivo foi gerado.")
        .arg(campo, linha, arquivo, valor);
}

}  // namespace anexo
