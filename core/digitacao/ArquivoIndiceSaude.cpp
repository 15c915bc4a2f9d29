/*
 * Creates the health percentage table with its two labelled rows when the folder has none. The
 * first existence test spares the usual case the lock; the second, under the lock, keeps
 * percentages already typed from being replaced by an empty table.
 */
#include "core/digitacao/ArquivoIndiceSaude.h"

#include <QFile>

#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"
#include "platform/text/TravaArquivo.h"

using namespace Qt::StringLiterals;

const QString kArquivoIndiceSaude = u"ANX16_INDICE_SAUDE.XML"_s;

void Cria_Tabela_Anx16_P441(ClientDataSet& DataSet, const QString& Dir) {
    const QString arquivo = arquivos::localiza(Dir, kArquivoIndiceSaude);
    if (QFile::exists(arquivo)) return;
    // Another copy making it at the same time: the second finds it made.
    const arquivos::TravaArquivo trava(arquivo);
    if (QFile::exists(arquivo)) return;
    // The scratch data set may arrive open or tied to a file, so it is released before its fields
    // are redefined.
    DataSet.Close();
    DataSet.SetFileName(QString());
    DataSet.SetFieldDefs({{"NOME", FieldType::String, 20},
                          {"ANO1", FieldType::Float},
                          {"ANO2", FieldType::Float},
                          {"ANO3", FieldType::Float},
                          {"ANO4", FieldType::Float},
                          {"ANO5", FieldType::Float},
                          {"SEQ", FieldType::Float}});
    DataSet.CreateDataSet();
    // ANO1 to ANO5 are not set, so both rows start with null percentages.
    for (const auto& [nome, seq] : {std::pair{u"% Aplicado"_s, 1}, std::pair{u"% Mínimo a Aplicar"_s, 2}}) {
        DataSet.Append();
        DataSet.FieldByName(u"NOME"_s).SetAsString(nome);
        DataSet.FieldByName(u"SEQ"_s).SetAsFloat(seq);
        DataSet.Post();
    }
    DataSet.SaveToFile(arquivo);
    DataSet.Close();
}
