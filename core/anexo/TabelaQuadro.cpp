/*
 * Prepares, checks and saves the dataset that a statement builder fills. A builder validates its
 * dates and its connection, has the table made again empty, fills it, and saves it at the end.
 */
#include "core/anexo/TabelaQuadro.h"

#include "core/rotinas/Caminhos.h"
#include "core/rotinas/EstruturaDigitacao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"
#include "platform/text/ErroConversao.h"

using namespace Qt::StringLiterals;

namespace anexo {

namespace {

bool mesmosCampos(const QList<FieldDef>& atuais, const QList<FieldDef>& campos) {
    // Equal sizes are required first, so one index is valid in both lists.
    if (atuais.size() != campos.size()) return false;
    for (int i = 0; i < campos.size(); ++i)
        if (atuais[i].name.compare(campos[i].name, Qt::CaseInsensitive) != 0 || atuais[i].type != campos[i].type)
            return false;
    return true;
}

// Qt formats an invalid date as an empty text, so it is the name in brackets that tells which date
// was refused.
void confereData(const QDate& data, const char* nome) {
    if (!data.isValid())
        throw ErroConversao(
            u"'%1' is not a valid date (%2)"_s.arg(data.toString(u"dd.MM.yyyy"_s), QString::fromLatin1(nome)));
}

}  // namespace

void RecriaQuadro(ClientDataSet& CDS, const QList<FieldDef>& Campos) {
    CDS.SetFiltered(false);
    if (CDS.Active()) CDS.EmptyDataSet();
    // Nothing is saved before the build: a bound file keeps the last
    // complete table until the dataset is next written.
    digitacao::FechaSemGravar(CDS);
    if (!mesmosCampos(CDS.FieldDefs(), Campos)) CDS.SetFieldDefs(Campos);
    CDS.CreateDataSet();
    CDS.EmptyDataSet();
}

void SalvaNaPastaDados(ClientDataSet& CDS, const QString& Nome) {
    CDS.SaveToFile(arquivos::localiza(BuscaCaminho(u"D"_s), Nome));
}

void ConferePeriodo(const QDate& DataInicial, const QDate& DataFinal) {
    // Checked first, so when both dates are invalid the error names DataInicial.
    confereData(DataInicial, "DataInicial");
    confereData(DataFinal, "DataFinal");
}

db::Conexao& ConexaoDaEntrada(db::Conexao* Conexao) {
    // Past this point builders hold a reference and need no null check of their own.
    if (!Conexao) throw ErroEntrada(u"Nenhuma base de dados foi informada para o demonstrativo."_s);
    return *Conexao;
}

}  // namespace anexo
