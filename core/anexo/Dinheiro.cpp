#include "core/anexo/Dinheiro.h"

#include <cmath>

#include "core/rotinas/Rotinas.h"
#include "platform/dataset/ClientDataSet.h"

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

void DivideCamposNaUnidade(ClientDataSet& CDS, const QStringList& Campos, int Divisor) {
    if (Divisor == 0 || Divisor == 1) return;
    // Every row in the order it is stored, whatever the table's index and
    // filter: its own packet.
    ClientDataSet reais;
    reais.SetXMLData(CDS.XMLData());
    QList<FieldDef> campos = reais.FieldDefs();
    QList<bool> divide;
    for (FieldDef& c : campos) {
        divide << Campos.contains(c.name, Qt::CaseInsensitive);
        if (divide.last()) c.type = FieldType::Float;
    }
    ClientDataSet unidade;
    unidade.SetFieldDefs(campos);
    unidade.CreateDataSet();
    for (reais.First(); !reais.Eof(); reais.Next()) {
        unidade.Append();
        for (int i = 0; i < campos.size(); ++i) {
            const Field f = reais.Fields(i);
            if (f.IsNull()) continue;
            if (divide[i])
                unidade.Fields(i).SetAsFloat(DivideUnidade(f.AsFloat(), Divisor));
            else
                unidade.Fields(i).SetValue(f.Value());
        }
        unidade.Post();
    }
    CDS.SetXMLData(unidade.XMLData());
}

}  // namespace anexo
