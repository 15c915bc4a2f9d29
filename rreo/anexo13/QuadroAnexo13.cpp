/*
 * Turns the typed projection into the table as printed. CarregaDigitado reads the typed file into
 * a dataset of its own, MontaTabela copies those rows into the caller's CDS, and GeraQuadro then
 * divides the amounts and saves the outcome under another name, so the typed file is not changed
 * by a print. RESULTADO is not copied from the file: it depends on the OnCalcFields the caller
 * must have set before loading.
 */
#include "rreo/anexo13/QuadroAnexo13.h"

#include "core/anexo/Dinheiro.h"
#include "core/rotinas/EstruturaDigitacao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"

using namespace Qt::StringLiterals;

namespace quadro13 {

// This list drives the row copy and the division, so a name added here must also be in
// CamposDigitados and CamposTabela.
const QStringList& Valores() {
    static const QStringList valores{u"RECEITA"_s, u"DESPESA"_s, u"SALDO"_s};
    return valores;
}

QList<FieldDef> CamposDigitados() {
    return {FieldDef(u"ANO"_s, FieldType::Integer), FieldDef(u"RECEITA"_s, FieldType::Currency),
            FieldDef(u"DESPESA"_s, FieldType::Currency), FieldDef(u"SALDO"_s, FieldType::Currency)};
}

QList<FieldDef> CamposTabela() {
    FieldDef resultado(u"RESULTADO"_s, FieldType::Currency);
    resultado.internalCalc = true;
    return {FieldDef(u"ANO"_s, FieldType::Integer), FieldDef(u"RECEITA"_s, FieldType::Currency),
            FieldDef(u"DESPESA"_s, FieldType::Currency), resultado, FieldDef(u"SALDO"_s, FieldType::Currency)};
}

void MontaTabela(ClientDataSet& CDS, ClientDataSet& Arquivo) {
    try {
        // The structure is checked before CDS is rebuilt; a file that fails it closes CDS, so rows
        // of an earlier load are not taken for this one's.
        digitacao::VerificaEstrutura(Arquivo, CamposDigitados());
    } catch (...) {
        CDS.Close();
        throw;
    }
    // Built anew on each load because GeraQuadro may have left the amounts as floats in R$ 1000;
    // the definitions must be back to currency before rows in reais go in.
    CDS.Close();
    CDS.SetFileName(QString());
    CDS.ClearIndexDefs();
    CDS.SetFieldDefs(CamposTabela());
    CDS.CreateDataSet();
    CDS.AddIndex(u"INDICE"_s, u"ANO"_s);
    CDS.SetIndexName(u"INDICE"_s);
    for (Arquivo.First(); !Arquivo.Eof(); Arquivo.Next()) {
        CDS.Append();
        CDS.FieldByName(u"ANO"_s).SetValue(Arquivo.FieldByName(u"ANO"_s).Value());
        for (const QString& c : Valores()) CDS.FieldByName(c).SetValue(Arquivo.FieldByName(c).Value());
        CDS.Post();
    }
    CDS.First();
}

void CarregaDigitado(ClientDataSet& CDS, const QString& Arquivo) {
    ClientDataSet arquivo(u"cdsAnx13"_s);
    try {
        arquivo.LoadFromFile(Arquivo);
    } catch (...) {
        CDS.Close();
        throw;
    }
    MontaTabela(CDS, arquivo);
}

void GeraQuadro(ClientDataSet& CDS, const Entrada& Entrada) {
    CarregaDigitado(CDS, arquivos::localiza(Entrada.Pasta, QString::fromLatin1(kArquivoDigitado)));
    // The result too is the one in reais divided once, never the difference
    // of two quotients.
    anexo::DivideCamposNaUnidade(CDS, Valores() + QStringList{u"RESULTADO"_s}, Entrada.Divisor);
    CDS.First();
    CDS.SaveToFile(arquivos::localiza(Entrada.Pasta, u"ANX13_RREO.XML"_s));
}

}  // namespace quadro13
