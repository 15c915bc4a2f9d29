/*
 * Swaps CADCLI.RD_DESPESANIVEL for the module's value and later puts the kept one back, both
 * through a query lent by the caller.
 */
#include "core/dados/NivelDespesaModulo.h"

#include "platform/db/Consulta.h"

using namespace Qt::StringLiterals;

void NivelDespesaModulo::aplica(db::Consulta& Q) {
    Q.fecha();
    Q.setSql(u"SELECT RD_DESPESANIVEL FROM CADCLI"_s);
    Q.abre();
    const QVariant original = Q.eof() ? QVariant() : Q.valor(u"RD_DESPESANIVEL"_s);
    Q.fecha();
    Q.setSql(u"SELECT COALESCE(RD,'F') AS \"RD\" FROM PARAMEDU"_s);
    Q.abre();
    QString modulo = Q.eof() ? QString() : Q.valor(u"RD"_s).toString().trimmed();
    Q.fecha();
    if (modulo.isEmpty()) modulo = u"F"_s;
    Q.setSql(u"UPDATE CADCLI SET RD_DESPESANIVEL = :RD"_s);
    Q.setParametro(u"RD"_s, modulo);
    Q.executa();
    Q.fecha();
    // Recorded only once the UPDATE has succeeded. Call restaura before another aplica, or the
    // module's value replaces the original kept here.
    original_ = original;
    alterado_ = true;
}

void NivelDespesaModulo::restaura(db::Consulta& Q) {
    if (!alterado_) return;
    // Cleared before the UPDATE, so a later call does not repeat one that threw.
    alterado_ = false;
    Q.fecha();
    Q.setSql(u"UPDATE CADCLI SET RD_DESPESANIVEL = :RD"_s);
    // exactly what was there, NULL as NULL
    Q.setParametro(u"RD"_s, original_.isNull() ? QVariant() : original_);
    Q.executa();
    Q.fecha();
}
