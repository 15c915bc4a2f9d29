#include "rreo/anexo16/IndiceSaudeAnexo16.h"

#include <QFile>
#include <cmath>

#include "core/Caminhos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"

using namespace Qt::StringLiterals;

const QString kArquivoIndiceSaude = u"ANX16_INDICE_SAUDE.XML"_s;

QString ArquivoIndiceSaude() { return arquivos::localiza(BuscaCaminho(u"D"_s), kArquivoIndiceSaude); }

void Cria_Tabela_Anx16_P441(ClientDataSet& DataSet, const QString& Dir) {
    const QString arquivo = arquivos::localiza(Dir, kArquivoIndiceSaude);
    if (QFile::exists(arquivo)) return;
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
    for (const auto& [nome, seq] : {std::pair{u"% Aplicado"_s, 1}, std::pair{u"% Mínimo a Aplicar"_s, 2}}) {
        DataSet.Append();
        DataSet.FieldByName(u"NOME"_s).SetAsString(nome);
        DataSet.FieldByName(u"SEQ"_s).SetAsFloat(seq);
        DataSet.Post();
    }
    DataSet.SaveToFile(arquivo);
    DataSet.Close();
}

void CarregaIndiceSaude(ClientDataSet& cds) {
    cds.Close();
    cds.SetFileName(QString());
    cds.SetFiltered(false);
    const QString arquivo = ArquivoIndiceSaude();
    cds.LoadFromFile(arquivo);
    cds.SetIndexFieldNames(u"SEQ"_s);
    cds.SetFileName(arquivo);
    cds.First();
}

namespace {
// A currency value keeps four decimals, rounded half to even.
double quatroCasas(double v) { return std::nearbyint(v * 10000.0) / 10000.0; }
}  // namespace

void PreencheAnosSeguintes(ClientDataSet& cds) {
    if (cds.GetState() == ClientDataSet::State::Edit || cds.GetState() == ClientDataSet::State::Insert) cds.Post();
    if (!cds.Locate(u"SEQ"_s, 2)) return;
    const double m = quatroCasas(cds.FieldByName(u"ANO1"_s).AsFloat());
    double anos[4];
    if (m <= 7) {
        anos[0] = 8.6;
        anos[1] = 10.2;
        anos[2] = 11.8;
        anos[3] = 15;
    } else if (m < 15) {
        for (int k = 1; k <= 3; ++k) anos[k - 1] = quatroCasas(m + k * (15 - m) / 5);
        anos[3] = 15;
    } else {
        for (double& a : anos) a = 15;
    }
    cds.Edit();
    for (int k = 0; k < 4; ++k) cds.FieldByName(u"ANO%1"_s.arg(k + 2)).SetAsFloat(anos[k]);
    cds.Post();
}
