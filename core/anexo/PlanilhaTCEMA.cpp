/*
 * Keeps a table in memory with one record per spreadsheet line, then either writes it out as XML
 * or copies its values into workbook cells. CRIA_XML has to run before rows are appended, since it
 * creates the open set they go into. TransfereXML walks those same records and uses each LINHA as
 * the row part of the cell address.
 */
#include "core/anexo/PlanilhaTCEMA.h"

#include "platform/office/PlanilhaTCE.h"
#include "platform/text/Erro.h"
#include "platform/text/GravacaoAtomica.h"

using namespace Qt::StringLiterals;

QList<FieldDef> PlanilhaTCEMA::Campos() {
    QList<FieldDef> c{FieldDef(u"LINHA"_s, FieldType::Integer), FieldDef(u"TIPO"_s, FieldType::String, 1)};
    for (const char* col : {"B", "C", "D", "E", "F", "G", "H", "I", "J"})
        c << FieldDef(QString::fromLatin1(col), FieldType::Currency);
    return c;
}

void PlanilhaTCEMA::CRIA_XML(const QList<FieldDef>& campos) {
    cds_.Close();
    cds_.SetFileName(QString());
    cds_.ClearFieldDefs();
    cds_.SetIndexFieldNames(QString());
    cds_.SetFieldDefs(campos);
    cds_.CreateDataSet();
}

void PlanilhaTCEMA::AdicionaLinhaXML(int linha, const QString& tipo, const QVariantMap& valores) {
    cds_.Append();
    cds_.FieldByName(u"LINHA"_s).SetValue(linha);
    if (cds_.FindField(u"TIPO"_s).IsValid()) cds_.FieldByName(u"TIPO"_s).SetValue(tipo);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) cds_.FieldByName(it.key()).SetValue(it.value());
    cds_.Post();
}

void PlanilhaTCEMA::SalvaXML() {
    // Raises before any write is tried; SalvaComo has no such check and passes its path straight
    // on.
    if (arquivo_.isEmpty()) throw Erro(u"O caminho do arquivo da planilha do TCE-MA não foi definido."_s);
    SalvaComo(arquivo_);
}

void PlanilhaTCEMA::SalvaComo(const QString& caminho) { arquivos::gravaAtomico(caminho, cds_.XMLData()); }

void PlanilhaTCEMA::TransfereXML(office::PlanilhaTCE& planilha, const QList<CelulaXML>& celulas) {
    if (!cds_.Active()) return;
    const bool temTipo = cds_.FindField(u"TIPO"_s).IsValid();
    // Moves the set's own cursor, which ends past the last row.
    for (cds_.First(); !cds_.Eof(); cds_.Next()) {
        const int linha = cds_.FieldByName(u"LINHA"_s).AsInteger();
        // There is no spreadsheet row 0, so such a record reaches no cell.
        if (linha == 0) continue;
        const QString tipo = temTipo ? cds_.FieldByName(u"TIPO"_s).AsString().trimmed() : QString();
        for (const CelulaXML& c : celulas) {
            // In a set without TIPO, tipo is empty, so only entries that name no type are written.
            if (!c.tipo.isEmpty() && c.tipo != tipo) continue;
            // Column "C" with LINHA 12 gives the cell "C12".
            planilha.numero(c.coluna + QString::number(linha), cds_.FieldByName(c.campo).AsFloat());
        }
    }
}
