#include "core/DadosParametros.h"

namespace {

DataSetConsulta& prepara(DataSetConsulta& cds, const QString& sql, const QString& tabela, const QStringList& chaves) {
    cds.CommandText = sql;
    cds.TabelaAtualizacao = tabela;
    cds.CamposChave = chaves;
    return cds;
}

}  // namespace

DataSetConsulta cdsPARAM(QStringLiteral("cdsPARAM"));
DataSetConsulta cdsParamEdu(QStringLiteral("cdsParamEdu"));
DataSetConsulta cdsParamOrc(QStringLiteral("cdsParamOrc"));

namespace {

// Statements and update targets, set once at start-up.
const bool configurados = [] {
    prepara(cdsPARAM, QStringLiteral("SELECT * FROM PARAMRELATORIO WHERE ID = 1"), QStringLiteral("PARAMRELATORIO"),
            {QStringLiteral("ID")});
    // The two option tables have no key: the window writes them with its own
    // statements, never through ApplyUpdates.
    prepara(cdsParamEdu, QStringLiteral("SELECT * FROM PARAMEDU"), QString(), {});
    prepara(cdsParamOrc, QStringLiteral("select * from PARAMORC"), QString(), {});
    return true;
}();

}  // namespace
