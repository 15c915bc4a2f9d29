/*
 * Each one-call helper runs a local Consulta, whose destructor releases the statement on return or
 * on an exception, so results are copied out first.
 */
#include "platform/db/Auxiliares.h"

namespace db {

int Resultado::indiceCampo(const QString& nome) const {
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i].nome.compare(nome, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant valorUnico(Conexao& conexao, const QString& sql, const QVariantList& parametros) {
    Consulta q(conexao);
    q.setSql(sql);
    // An empty list skips the count check of setParametros; parameters in the text then go as
    // NULL.
    if (!parametros.isEmpty()) q.setParametros(parametros);
    q.abre();
    return q.eof() ? QVariant() : q.valor(0);
}

int executaSql(Conexao& conexao, const QString& sql, const QVariantList& parametros) {
    Consulta q(conexao);
    q.setSql(sql);
    if (!parametros.isEmpty()) q.setParametros(parametros);
    return q.executa();
}

// Rows already in destino stay and new ones follow; the column list is replaced.
void buscaRestantes(Consulta& consulta, Resultado& destino) {
    destino.campos = consulta.campos();
    for (; !consulta.eof(); consulta.proximo()) destino.linhas.append(consulta.linha());
}

Resultado buscaTodas(Conexao& conexao, const QString& sql, const QVariantList& parametros) {
    Consulta q(conexao);
    q.setSql(sql);
    if (!parametros.isEmpty()) q.setParametros(parametros);
    q.abre();
    Resultado r;
    buscaRestantes(q, r);
    return r;
}

}  // namespace db
