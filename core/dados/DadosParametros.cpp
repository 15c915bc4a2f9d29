#include "core/dados/DadosParametros.h"

using namespace Qt::StringLiterals;

namespace {

DataSetConsulta& prepara(DataSetConsulta& cds, const QString& sql, const QString& tabela, const QStringList& chaves) {
    cds.CommandText = sql;
    cds.TabelaAtualizacao = tabela;
    cds.CamposChave = chaves;
    return cds;
}

}  // namespace

DataSetConsulta cdsPARAM(u"cdsPARAM"_s);
DataSetConsulta cdsParamEdu(u"cdsParamEdu"_s);
DataSetConsulta cdsParamOrc(u"cdsParamOrc"_s);

namespace {

// Statements and update targets, set once at start-up.
const bool configurados = [] {
    prepara(cdsPARAM, u"SELECT * FROM PARAMRELATORIO WHERE ID = 1"_s, u"PARAMRELATORIO"_s, {u"ID"_s});
    // The two option tables have no key: the window writes them with its own
    // statements, never through ApplyUpdates.
    prepara(cdsParamEdu, u"SELECT * FROM PARAMEDU"_s, QString(), {});
    prepara(cdsParamOrc, u"select * from PARAMORC"_s, QString(), {});
    return true;
}();

}  // namespace
