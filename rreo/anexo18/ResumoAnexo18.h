#pragma once
// The simplified summary's data file, "ANX17_RESUMO.XML": one line per
// summary figure, keyed by GRUPO and ORDEM (ORDEM 11 occurs twice), made of
// 35 fixed lines that the summary computation fills and of the payables
// lines it appends. The TCE-MS export reads it too; "ANX11_RESUMOMS.XML"
// holds the two annex XI lines the summary prints. The summary's computation
// (CalculoAnexo18.h) makes it in memory and writes it whole.
//
// Fields: NATU (1), GRUPO, ORDEM (integers), DISCRICAO (100), PREV_INICIAL,
// PREV_ATUAL, PERIODO, ACUMULADA, PERC, SALDO (currency), LINHAMA (integer,
// the TCE-MA line before the window's offsets).
#include <QList>
#include <QString>

#include "platform/dataset/FieldDef.h"
#include "platform/text/Erro.h"

class ClientDataSet;

namespace resumo18 {

QList<FieldDef> CamposResumo();
// SEQ, NOME (80), ACUMULADA, SALDO.
QList<FieldDef> CamposLinhasAnexo11();

// The summary made anew in memory (no file bound): the fields above and the
// 35 fixed lines with zero values, for a computation that fills it and then
// writes the file once, whole, over the earlier one.
void CriaResumoAnexo18(ClientDataSet& Cds);

// A summary whose structure does not fit: the text names the file and asks
// the user to delete it ("Ocorreram erros na estrutura do arquivo XML ...").
class ErroEstrutura : public Erro {
public:
    explicit ErroEstrutura(const QString& Arquivo);
};

// Writes every field of the line (GRUPO, ORDEM), appended when absent. A
// dataset that cannot take the line is left as it was (the edit cancelled)
// and ErroEstrutura names its file.
struct Linha {
    QString NATU;
    int GRUPO = 0, ORDEM = 0;
    QString DISCRICAO;
    double PREV_INICIAL = 0, PREV_ATUAL = 0, PERIODO = 0, ACUMULADA = 0, PERC = 0, SALDO = 0;
    int LINHAMA = 0;
};
void GravaLinhaResumoAnexo18(ClientDataSet& Cds, const Linha& L);

// The fixed lines, in the file's order.
const QList<Linha>& LinhasFixas();

}  // namespace resumo18
