#pragma once
#include <QVariant>
#include <QVector>

#include "platform/db/Consulta.h"

namespace db {

// All the rows of a query, with their column descriptions.
struct Resultado {
    QVector<Campo> campos;
    QVector<QVector<QVariant>> linhas;
    int indiceCampo(const QString& nome) const;  // -1 when absent
};

// One-call helpers over Consulta; the parameters go by position, in the order
// they occur in the text (":NOME" or "?").

// First column of the first row; an invalid QVariant when there is no row or
// the value is NULL.
QVariant valorUnico(Conexao& conexao, const QString& sql, const QVariantList& parametros = {});
// Runs a statement that returns no rows; gives the rows it changed.
int executaSql(Conexao& conexao, const QString& sql, const QVariantList& parametros = {});
// Every row of a query.
Resultado buscaTodas(Conexao& conexao, const QString& sql, const QVariantList& parametros = {});
// Every row from the current position of an open query to its end.
void buscaRestantes(Consulta& consulta, Resultado& destino);

}  // namespace db
