#include "core/anexo/Dinheiro.h"

#include <cmath>
#include <functional>

#include "core/rotinas/Rotinas.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataPacket.h"

using namespace Qt::StringLiterals;

namespace anexo {

qint64 Centavos(const QVariant& Valor) {
    if (!Valor.isValid() || Valor.isNull()) return 0;
    return std::llround(Valor.toDouble() * 100.0);
}

int CasasNaUnidade(int Divisor) {
    int casas = 2;
    for (int d = Divisor; d >= 10; d /= 10) ++casas;
    return casas;
}

double DivideUnidade(double Valor, int Divisor) {
    const int d = Divisor == 0 ? 1 : Divisor;
    return ArredondaValor(Valor / d, CasasNaUnidade(d));
}

double ReaisNaUnidade(qint64 CentavosValor, int Divisor) {
    // One division, so the result is the nearest double to the exact quotient.
    return static_cast<double>(CentavosValor) / (100.0 * (Divisor == 0 ? 1 : Divisor));
}

double ComoMoedaNaUnidade(double ValorNaUnidade, int Divisor) {
    return ArredondaValor(ValorNaUnidade, CasasNaUnidade(Divisor) + 2);
}

namespace {

// The table's fields `Campos` as float ones (a currency one changes its
// type), each value of theirs passed through `valor` when given: through the
// table's packet, so every row is reached in its stored order, with its
// other fields as they were.
void MudaCampos(ClientDataSet& Tabela, const QStringList& Campos, const std::function<double(double)>& valor) {
    const std::shared_ptr<DataStore> linhas = data_packet::read(Tabela.XMLData(), Tabela.Name());
    QList<int> campos;
    bool mudou = false;
    for (const QString& campo : Campos) {
        const int i = linhas->fieldIndex(campo);
        if (i < 0) continue;
        campos << i;
        if (linhas->defs[i].type != FieldType::Currency) continue;
        linhas->defs[i].type = FieldType::Float;
        mudou = true;
    }
    if (valor)
        for (const auto& linha : linhas->rows)
            for (const int i : campos) {
                QVariant& v = linha->values[static_cast<size_t>(i)];
                if (v.isValid() && !v.isNull()) v = valor(v.toDouble());
            }
    if (mudou || (valor && !campos.isEmpty())) Tabela.SetXMLData(data_packet::write(*linhas));
}

}  // namespace

void CamposNaUnidade(ClientDataSet& Tabela, const QStringList& Campos, int Divisor) {
    if (Divisor <= 1) return;
    MudaCampos(Tabela, Campos, nullptr);
}

void DivideCamposNaUnidade(ClientDataSet& CDS, const QStringList& Campos, int Divisor) {
    if (Divisor <= 1) return;
    MudaCampos(CDS, Campos, [Divisor](double reais) { return DivideUnidade(reais, Divisor); });
}

void MarcaUnidade(ClientDataSet& Tabela, int Divisor) {
    const int unidade = Divisor == 0 ? 1 : Divisor;
    for (Tabela.First(); !Tabela.Eof(); Tabela.Next()) {
        Tabela.Edit();
        Tabela.FieldByName(u"UNIDADE"_s).SetAsInteger(unidade);
        Tabela.Post();
    }
}

}  // namespace anexo
