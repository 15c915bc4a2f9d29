#pragma once
// The messages both court exports give for a source data file they refuse:
// one text each, so that the TCE-MS and the SIGAP screens say the same thing.
#include <QString>
#include <QStringList>

#include "platform/dataset/DataStore.h"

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

// A source row without a value in a field the export finds its rows by (the
// line number of a data file, its account, its resource code) is damaged:
// taken as data it would send a line of zeros, or leave the row out, under
// "gerado com sucesso". The message for the first such row of `linhas`
// (rows counted from 1, in the file's order), naming the file and the
// field; empty when every row carries them. A field the file lacks is left
// to the field checks, which name it.
inline QString TextoLinhaSemChave(const DataStore& linhas, const QString& arquivo, const QStringList& chaves) {
    QList<int> campos;
    for (const QString& chave : chaves)
        if (const int campo = linhas.fieldIndex(chave); campo >= 0) campos << campo;
    for (size_t i = 0; i < linhas.rows.size(); ++i)
        for (const int campo : campos) {
            const QVariant& valor = linhas.rows[i]->values[size_t(campo)];
            // A text of blanks identifies nothing either.
            if (valor.isValid() && !valor.isNull() &&
                (valor.typeId() != QMetaType::QString || !valor.toString().trimmed().isEmpty()))
                continue;
            return QStringLiteral(
                       "O arquivo \"%1\" está danificado: a linha %2 não tem o campo \"%3\", pelo qual as linhas "
                       "do arquivo são identificadas. Nenhum arquivo foi gerado.")
                .arg(arquivo)
                .arg(i + 1)
                .arg(linhas.defs[campo].name);
        }
    return {};
}

}  // namespace anexo
