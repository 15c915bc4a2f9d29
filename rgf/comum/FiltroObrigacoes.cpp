/*
 * Creates, loads and checks a table of account patterns, and turns its active chart into include
 * and exclude lists. The data is a master-detail pair: plano holds the charts, and detalhe shows
 * the contas nested in plano's current row, so plano's position decides which patterns are read or
 * added. Carrega comes first, creating the file when it is missing; LeFiltro then works on the two
 * open datasets.
 */
#include "rgf/comum/FiltroObrigacoes.h"

#include <QFile>
#include <QRegularExpression>

#include "core/rotinas/Caminhos.h"
#include "platform/text/Arquivos.h"
#include "platform/text/TravaArquivo.h"

using namespace Qt::StringLiterals;

namespace obrigacoes {

namespace {
const QString kFiltra = u"FILTRA"_s;
const QString kNaoFiltra = u"NÃO FILTRA"_s;

// campos and valores are matched by position, so valores needs at least as many items.
void acrescenta(ClientDataSet& cds, const QStringList& campos, const QStringList& valores) {
    cds.Append();
    for (int i = 0; i < campos.size(); ++i) cds.FieldByName(campos[i]).SetAsString(valores[i]);
    cds.Post();
}
}  // namespace

QString CaminhoArquivo() { return arquivos::localiza(BuscaCaminho(u"D"_s), QString::fromLatin1(kArquivo)); }

bool EstadoSiafi(const QString& estado) {
    static const QStringList siafi{u"SP"_s, u"PA"_s, u"MT"_s, u"RO"_s, u"AL"_s};
    return siafi.contains(estado.trimmed().toUpper());
}

QList<FieldDef> Campos() {
    FieldDef contas(u"contas"_s, FieldType::Nested);
    contas.children = {FieldDef(u"TIPO"_s, FieldType::String, 10), FieldDef(u"CONTA"_s, FieldType::String, 20)};
    return {FieldDef(u"tipoplano"_s, FieldType::String, 10), FieldDef(u"Ativo"_s, FieldType::String, 1), contas};
}

void CriaPadrao(ClientDataSet& plano, ClientDataSet& detalhe, const QString& estado) {
    CriaPadrao(plano, detalhe, estado, BuscaCaminho(u"D"_s));
}

void CriaPadrao(ClientDataSet& plano, ClientDataSet& detalhe, const QString& estado, const QString& pasta) {
    const bool siafi = EstadoSiafi(estado);
    // The detail is detached before its master is closed and rebuilt, and attached again once the
    // new contas field exists.
    detalhe.SetDataSetField(nullptr);
    plano.Close();
    plano.SetFiltered(false);
    plano.SetFieldDefs(Campos());
    plano.CreateDataSet();
    detalhe.SetDataSetField(&plano, u"contas"_s);
    const QStringList chart{u"tipoplano"_s, u"Ativo"_s}, filtro{u"TIPO"_s, u"CONTA"_s};
    acrescenta(plano, chart, {u"SIAFI"_s, siafi ? u"S"_s : u"N"_s});
    // Goes under the SIAFI row just posted, which is still plano's current one. The three patterns
    // after the GORV row nest there the same way, so the order of these calls matters.
    acrescenta(detalhe, filtro, {kFiltra, u"211%"_s});
    // LeFiltro takes only 'S' as active, so the state decides which of the two default charts it
    // reads.
    acrescenta(plano, chart, {u"GORV"_s, siafi ? u"F"_s : u"S"_s});
    acrescenta(detalhe, filtro, {kFiltra, u"323%"_s});
    acrescenta(detalhe, filtro, {kFiltra, u"324%"_s});
    acrescenta(detalhe, filtro, {kNaoFiltra, u"3237%"_s});
    plano.SaveToFile(arquivos::localiza(pasta, QString::fromLatin1(kArquivo)));
}

bool CriaSeFaltar(ClientDataSet& plano, ClientDataSet& detalhe, const QString& estado) {
    const QString arquivo = CaminhoArquivo();
    if (QFile::exists(arquivo)) return false;
    // Two copies making it at once: the second finds it made.
    const arquivos::TravaArquivo trava(arquivo);
    if (QFile::exists(arquivo)) return false;
    CriaPadrao(plano, detalhe, estado);
    return true;
}

void Carrega(ClientDataSet& plano, ClientDataSet& detalhe, const QString& estado) {
    if (CriaSeFaltar(plano, detalhe, estado)) return;
    detalhe.SetDataSetField(nullptr);
    plano.Close();
    plano.SetFiltered(false);
    plano.LoadFromFile(CaminhoArquivo());
    detalhe.SetDataSetField(&plano, u"contas"_s);
}

const QStringList& Tipos() {
    static const QStringList tipos{kFiltra, kNaoFiltra};
    return tipos;
}

bool PadraoValido(const QString& conta) {
    static const QRegularExpression forma(u"^[0-9%_]+$"_s);
    return forma.match(conta).hasMatch();
}

bool TipoValido(const QString& tipo) { return Tipos().contains(tipo); }

QString MotivoRecusa(const QString& tipo, const QString& conta) {
    if (!TipoValido(tipo))
        return u"Tipo de filtro \"%1\" inválido para a conta \"%2\": escolha \"FILTRA\" ou \"NÃO FILTRA\"."_s.arg(
            tipo, conta);
    if (!PadraoValido(conta)) return u"Conta \"%1\" inválida: use apenas dígitos, \"%\" e \"_\"."_s.arg(conta);
    return {};
}

// Leaves plano filtered on the active charts; Carrega and CriaPadrao lift that filter. With
// several charts active, only the first is read.
Filtro LeFiltro(ClientDataSet& plano, ClientDataSet& detalhe) {
    Filtro f;
    plano.SetFilter(u"ATIVO = 'S' "_s);
    plano.SetFiltered(true);
    plano.First();
    if (plano.Eof()) return f;
    f.tipoplano = plano.FieldByName(u"tipoplano"_s).AsString();
    for (detalhe.First(); !detalhe.Eof(); detalhe.Next()) {
        const QString tipo = detalhe.FieldByName(u"TIPO"_s).AsString();
        const QString conta = detalhe.FieldByName(u"CONTA"_s).AsString();
        // The first refused row ends the read with its reason, and no partial filter is returned.
        if (const QString motivo = MotivoRecusa(tipo, conta); !motivo.isEmpty())
            throw ErroFiltro(
                u"O arquivo \"%1\" tem um filtro que não pode ser usado.\r%2\rCorrija-o em "
                u"\"Parâmetros (Obrigações Financeiras)\"."_s.arg(QString::fromLatin1(kArquivo), motivo));
        (tipo == kFiltra ? f.incluir : f.excluir) << conta;
    }
    return f;
}

}  // namespace obrigacoes
