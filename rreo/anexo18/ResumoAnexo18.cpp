/*
 * Builds the summary dataset in memory: the field definitions, then one row for each fixed line,
 * written through GravaLinhaResumoAnexo18. That function updates the row with the same GRUPO and
 * ORDEM or appends one, so the fixed lines need distinct pairs, and a line written twice stays one
 * row. A failure while writing a row is turned into ErroEstrutura with the dataset's file name.
 */
#include "rreo/anexo18/ResumoAnexo18.h"

#include "platform/dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

namespace resumo18 {

// GravaLinhaResumoAnexo18 sets these fields by name, so a field renamed or removed here has to
// change there too. NATU holds a single character, which limits a family code to one letter.
QList<FieldDef> CamposResumo() {
    return {FieldDef(u"NATU"_s, FieldType::String, 1),        FieldDef(u"GRUPO"_s, FieldType::Integer),
            FieldDef(u"ORDEM"_s, FieldType::Integer),         FieldDef(u"DISCRICAO"_s, FieldType::String, 100),
            FieldDef(u"PREV_INICIAL"_s, FieldType::Currency), FieldDef(u"PREV_ATUAL"_s, FieldType::Currency),
            FieldDef(u"PERIODO"_s, FieldType::Currency),      FieldDef(u"ACUMULADA"_s, FieldType::Currency),
            FieldDef(u"PERC"_s, FieldType::Currency),         FieldDef(u"SALDO"_s, FieldType::Currency),
            FieldDef(u"LINHAMA"_s, FieldType::Integer)};
}

// The amounts are Float here, while the summary's own are Currency.
QList<FieldDef> CamposLinhasAnexo11() {
    return {FieldDef(u"SEQ"_s, FieldType::Integer), FieldDef(u"NOME"_s, FieldType::String, 80),
            FieldDef(u"ACUMULADA"_s, FieldType::Float), FieldDef(u"SALDO"_s, FieldType::Float)};
}

const QList<Linha>& LinhasFixas() {
    // Fills only the key, the caption and LINHAMA; the six amounts keep the zero defaults of
    // Linha.
    auto l = [](const char* natu, int grupo, int ordem, int linhama, const char16_t* nome) {
        Linha x;
        x.NATU = QString::fromLatin1(natu);
        x.GRUPO = grupo;
        x.ORDEM = ordem;
        x.LINHAMA = linhama;
        x.DISCRICAO = QString::fromUtf16(nome);
        return x;
    };
    // Built once, on the first call, and shared by reference afterwards. ORDEM alone does not
    // identify a line: (1, 11) is the budget surplus and (2, 11) the committed expense. In family
    // P, ORDEM 14 and 18 are the regime titles, and the report blanks their amounts by these
    // numbers, so renumbering them means changing TForm17::MontaRelatorio too.
    static const QList<Linha> linhas = {
        l("A", 1, 1, 10, u"Previsão Inicial da Receita"),
        l("A", 1, 2, 11, u"Previsão Atualizada da Receita"),
        l("A", 1, 3, 12, u"Receitas Realizadas"),
        l("A", 1, 4, 13, u"Saldos de Exercícios Anteriores"),
        l("A", 1, 5, 14, u"Deficit Orçamentário"),
        l("B", 1, 6, 16, u"Dotação Inicial"),
        l("B", 1, 7, 17, u"Créditos Adicionais"),
        l("B", 1, 8, 18, u"Dotação Atualizada"),
        l("B", 1, 9, 19, u"Despesas Empenhadas"),
        l("B", 1, 10, 20, u"Despesas Líquidadas"),
        l("B", 1, 11, 21, u"Superavit Orçamentário"),
        l("C", 2, 11, 23, u"Despesas Empenhadas"),
        l("C", 2, 12, 24, u"Despesas Líquidadas"),
        l("R", 3, 13, 26, u"Receita Corrente Líquida"),
        l("P", 4, 14, 29, u"REGIME GERAL DE PREVIDÊNCIA SOCIAL"),
        l("P", 4, 15, 30, u"   Receitas Previdenciárias (I)"),
        l("P", 4, 16, 31, u"   Despesas Previdenciárias (II)"),
        l("P", 4, 17, 32, u"   Resultado Previdenciário (III)=(I-II)"),
        l("P", 4, 18, 33, u"REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL DOS SERVIDORES PÚBLICOS"),
        l("P", 4, 19, 34, u"   Receitas Previdenciárias (IV)"),
        l("P", 4, 20, 35, u"   Despesas Previdenciárias (V)"),
        l("P", 4, 21, 36, u"   Resultado Previdenciário (VI)=(IV-V)"),
        l("N", 5, 22, 42, u"Resultado Nominal"),
        l("N", 5, 23, 43, u"Resultado Primário"),
        l("G", 13, 24, 65, u"REGIME GERAL DE PREVIDÊNCIA SOCIAL"),
        l("G", 13, 25, 66, u"   Receitas Previdenciárias (I)"),
        l("G", 13, 26, 67, u"   Despesas Previdenciárias (II)"),
        l("G", 13, 27, 68, u"   Resultado Previdenciário (I-II)"),
        l("G", 13, 28, 69, u"REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL DOS SERVIDORES PÚBLICOS"),
        l("G", 13, 30, 70, u"   Receitas Previdenciárias (IV)"),
        l("G", 13, 31, 71, u"   Despesas Previdenciárias (V)"),
        l("G", 13, 32, 72, u"   Resultado Previdenciário (IV-V)"),
        l("H", 14, 34, 74, u"Receita de Capital Resultante de Alienação de Ativos"),
        l("H", 14, 35, 75, u"Aplicação dos Recursos da Alienação de Ativos"),
        l("S", 15, 36, 80, u"Despesas Próprias com Ações e Serviços Públicos de Saúde"),
    };
    return linhas;
}

ErroEstrutura::ErroEstrutura(const QString& Arquivo)
    : Erro(
          u"Ocorreram erros na estrutura do arquivo XML usados para emitir esse relatório.\n"
          u"Exclua o arquivo:\n"_s +
          Arquivo + u"\nSe necessário Digite as informações novamente."_s) {}

void GravaLinhaResumoAnexo18(ClientDataSet& Cds, const Linha& L) {
    try {
        // Both keys are compared, so writing (2, 11) does not touch the row (1, 11). An existing
        // row has all its fields replaced, amounts included: the caller must pass the complete
        // line, since a value left at its default overwrites the stored one with 0.
        if (Cds.Locate(u"GRUPO;ORDEM"_s, QVariantList{L.GRUPO, L.ORDEM}))
            Cds.Edit();
        else
            Cds.Append();
        Cds.FieldByName(u"NATU"_s).SetAsString(L.NATU);
        Cds.FieldByName(u"GRUPO"_s).SetAsInteger(L.GRUPO);
        Cds.FieldByName(u"ORDEM"_s).SetAsInteger(L.ORDEM);
        Cds.FieldByName(u"DISCRICAO"_s).SetAsString(L.DISCRICAO);
        Cds.FieldByName(u"PREV_INICIAL"_s).SetAsCurrency(L.PREV_INICIAL);
        Cds.FieldByName(u"PREV_ATUAL"_s).SetAsCurrency(L.PREV_ATUAL);
        Cds.FieldByName(u"PERIODO"_s).SetAsCurrency(L.PERIODO);
        Cds.FieldByName(u"ACUMULADA"_s).SetAsCurrency(L.ACUMULADA);
        Cds.FieldByName(u"PERC"_s).SetAsCurrency(L.PERC);
        Cds.FieldByName(u"SALDO"_s).SetAsCurrency(L.SALDO);
        Cds.FieldByName(u"LINHAMA"_s).SetAsInteger(L.LINHAMA);
        Cds.Post();
    } catch (const std::exception&) {
        // Cancel is called only with an edit or insertion pending. A failure before that, in
        // Locate for example, finds the dataset still browsing or closed, with nothing to undo.
        if (Cds.Active() && Cds.GetState() != ClientDataSet::State::Browse) Cds.Cancel();
        throw ErroEstrutura(Cds.FileName());
    }
}

void CriaResumoAnexo18(ClientDataSet& Cds) {
    // The dataset may come from an earlier computation, so its file name and filter are dropped
    // before the fields are defined. A filter left on could hide the rows being added, and Locate
    // has to find them.
    Cds.Close();
    Cds.SetFileName(QString());
    Cds.SetFiltered(false);
    Cds.SetFilter(QString());
    Cds.SetFieldDefs(CamposResumo());
    Cds.CreateDataSet();
    // The dataset is new and empty and the pairs are distinct, so each call appends; the rows keep
    // the order of the list.
    for (const Linha& l : LinhasFixas()) GravaLinhaResumoAnexo18(Cds, l);
}

}  // namespace resumo18
