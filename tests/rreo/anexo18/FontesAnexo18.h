/*
 * Builds the folder of source files that the tests put in place before they open the summary
 * window. gravaFontes makes the folder and then calls grava once for each file with a field list
 * and rows; grava fills an in-memory dataset and saves it under the given name. The files tie in
 * with one another at a few points, so a figure changed in one may have to change in another and
 * in the tests that expect it. The bimester passed in is stamped on the rows of annexes VI, VII
 * and IX and should be the one the test then prints.
 */
#pragma once
// The data files the simplified summary reads, written small and by hand
// for the tests: every figure a distinct value, so that a line copied from
// the wrong source or column shows.
#include <QDir>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"

namespace anexo18 {

using namespace Qt::StringLiterals;

using Linha = std::vector<std::pair<const char*, QVariant>>;

// A file with the given fields (types from the values) and rows.
inline void grava(const QString& pasta, const QString& nome,
                  const std::vector<std::pair<const char*, FieldType>>& campos, const std::vector<Linha>& linhas) {
    ClientDataSet cds;
    // Only text fields take a length. 100 characters leave room for the longest description
    // written below; a longer one needs this raised.
    for (const auto& [c, t] : campos) cds.AddFieldDef(QLatin1String(c), t, t == FieldType::String ? 100 : 0);
    cds.CreateDataSet();
    for (const Linha& l : linhas) {
        cds.Append();
        // A row names just the fields it fills and the rest stay unset. Each name must be among
        // the file's declared fields.
        for (const auto& [c, v] : l) cds.FieldByName(QLatin1String(c)).SetValue(v);
        cds.Post();
    }
    cds.SaveToFile(arquivos::localiza(pasta, nome));
}

// Every source of a print of bimester `b` of 2012 in R$ 1.
inline void gravaFontes(const QString& pasta, int b) {
    QDir().mkpath(pasta);
    const auto F = FieldType::Float;
    const auto I = FieldType::Integer;
    const auto S = FieldType::String;
    // The summary takes these rows by ORDEM: 140 for the forecasts and the receipts, 200 and 180
    // for single accumulated figures.
    grava(pasta, u"RREO_ANX01_REC_462.XML"_s,
          {{"ORDEM", I}, {"PREV_INICIAL", F}, {"PREV_ATUAL", F}, {"PERIODO", F}, {"ACUMULADA", F}},
          {{{"ORDEM", 140},
            {"PREV_INICIAL", 1000.11},
            {"PREV_ATUAL", 1100.22},
            {"PERIODO", 150.33},
            {"ACUMULADA", 450.44}},
           {{"ORDEM", 180}, {"PERIODO", 5.55}, {"ACUMULADA", 6.66}},
           {{"ORDEM", 200}, {"ACUMULADA", 77.77}}});
    // Row 80 is consistent in itself: 900.1 + 50.2 = 950.3. Its 380.7 plus the 69.74 of row 90
    // gives 450.44, the accumulated receipts of row 140 above. Row 100 differs from row 80 by 1 in
    // both committed columns, so a figure read from the wrong row shows.
    grava(pasta, u"RREO_ANX01_DES_462.XML"_s,
          {{"ORDEM", I},
           {"DOT_INICIAL", F},
           {"CRED_ADD", F},
           {"DOT_ATUAL", F},
           {"DEMP_PER", F},
           {"DEMP_ACUM", F},
           {"DLIQ_PER", F},
           {"DLIQ_ACUM", F}},
          {{{"ORDEM", 80},
            {"DOT_INICIAL", 900.1},
            {"CRED_ADD", 50.2},
            {"DOT_ATUAL", 950.3},
            {"DEMP_PER", 120.4},
            {"DEMP_ACUM", 400.5},
            {"DLIQ_PER", 110.6},
            {"DLIQ_ACUM", 380.7}},
           {{"ORDEM", 90}, {"DLIQ_ACUM", 69.74}},
           {{"ORDEM", 100}, {"DEMP_PER", 121.4}, {"DEMP_ACUM", 401.5}}});
    // The 2011 row holds only ones, so a read of the wrong year stands out. In 2012 the last digit
    // is the bimester: 5003 is the third.
    grava(pasta, u"ANX3_RCL_TOT.XML"_s,
          {{"ANO", I}, {"BIM1", F}, {"BIM2", F}, {"BIM3", F}, {"BIM4", F}, {"BIM5", F}, {"BIM6", F}},
          {{{"ANO", 2011}, {"BIM1", 1}, {"BIM2", 1}, {"BIM3", 1}, {"BIM4", 1}, {"BIM5", 1}, {"BIM6", 1}},
           {{"ANO", 2012},
            {"BIM1", 5001},
            {"BIM2", 5002},
            {"BIM3", 5003},
            {"BIM4", 5004},
            {"BIM5", 5005},
            {"BIM6", 5006}}});
    // Rows 27, 47 and 50 are revenue, expense and result: 30.1 - 20.2 = 9.9 in the period and 90.1
    // - 60.2 = 29.9 accumulated.
    grava(pasta, u"RREO_ANX05_577.XML"_s, {{"SEQ", I}, {"PERIODO", F}, {"ACUMULADO", F}},
          {{{"SEQ", 27}, {"PERIODO", 30.1}, {"ACUMULADO", 90.1}},
           {{"SEQ", 47}, {"PERIODO", 20.2}, {"ACUMULADO", 60.2}},
           {{"SEQ", 50}, {"PERIODO", 9.9}, {"ACUMULADO", 29.9}}});
    // Annexes VI and IX keep the bimester as text, annex VII as an integer, so both forms are
    // needed.
    const QString bim = QString::number(b);
    // Row 10 is the one the summary shows. Against the target of -1000 in ANX6_METAFISCAL.XML,
    // -250 makes 25 percent.
    grava(pasta, u"RREO_ANX06_462.XML"_s, {{"SEQ", I}, {"BIM_ATUAL", F}, {"BIMESTRE", S}, {"UNIDADE", I}},
          {{{"SEQ", 1}, {"BIM_ATUAL", 1.0}, {"BIMESTRE", bim}, {"UNIDADE", 1}},
           {{"SEQ", 10}, {"BIM_ATUAL", -250.0}, {"BIMESTRE", bim}, {"UNIDADE", 1}}});
    grava(pasta, u"RREO_ANX07_462.XML"_s, {{"ORDEM", F}, {"ACUMULADA", F}, {"BIMESTRE", I}, {"UNIDADE", I}},
          {{{"ORDEM", 80.0}, {"ACUMULADA", 300.0}, {"BIMESTRE", b}, {"UNIDADE", 1}}});
    // Each power's balance follows from its other columns, with cancellations negative: 3 + 10 - 1
    // - 4 = 8 and 6 + 20 - 2 - 8 = 16 for the first, 30 + 100 - 10 - 40 = 80 and 0 + 200 - 20 - 80
    // = 100 for the second. The 999 of the total row and the 10 of the GRUPO 2 row must stay out
    // of the sums over the powers.
    grava(pasta, u"RREO_ANX09_462.XML"_s,
          {{"GRUPO", I},
           {"NOME", S},
           {"RP_ANT", F},
           {"RP_EXER", F},
           {"RP_CANC", F},
           {"RP_PAGO", F},
           {"RP_APAGAR", F},
           {"RPN_ANT", F},
           {"RPN_EXER", F},
           {"RPN_CANC", F},
           {"RPN_PAGO", F},
           {"RPN_APAGAR", F},
           {"BIM", S},
           {"UNIDADE", I}},
          {{{"GRUPO", 0}, {"NOME", u"TOTAL"_s}, {"RP_EXER", 999.0}},
           {{"GRUPO", 1},
            {"NOME", u"PODER LEGISLATIVO (exceto Intra-Orçam.)-(I)"_s},
            {"RP_ANT", 3.0},
            {"RP_EXER", 10.0},
            {"RP_CANC", -1.0},
            {"RP_PAGO", 4.0},
            {"RP_APAGAR", 8.0},
            {"RPN_ANT", 6.0},
            {"RPN_EXER", 20.0},
            {"RPN_CANC", -2.0},
            {"RPN_PAGO", 8.0},
            {"RPN_APAGAR", 16.0},
            {"BIM", bim},
            {"UNIDADE", 1}},
           {{"GRUPO", 2}, {"NOME", u"Câmara Municipal"_s}, {"RP_EXER", 10.0}, {"BIM", bim}, {"UNIDADE", 1}},
           {{"GRUPO", 1},
            {"NOME", u"PODER EXECUTIVO"_s},
            {"RP_ANT", 30.0},
            {"RP_EXER", 100.0},
            {"RP_CANC", -10.0},
            {"RP_PAGO", 40.0},
            {"RP_APAGAR", 80.0},
            {"RPN_ANT", 0.0},
            {"RPN_EXER", 200.0},
            {"RPN_CANC", -20.0},
            {"RPN_PAGO", 80.0},
            {"RPN_APAGAR", 100.0},
            {"BIM", bim},
            {"UNIDADE", 1}}});
    grava(pasta, u"QUADROXI633R.XML"_s, {{"ORDEM", I}, {"NOME", S}, {"PERIODO", F}, {"ACUMULADA", F}, {"SALDO", F}},
          {{{"ORDEM", 1},
            {"NOME", u"RECEITAS DE OPERAÇÕES DE CRÉDITO"_s},
            {"PERIODO", 0.0},
            {"ACUMULADA", 700.0},
            {"SALDO", 300.0}}});
    // Here the large figure is in PERIODO and ACUMULADA holds 1, the reverse of the revenue file,
    // so the two cannot be read by the same column unnoticed.
    grava(pasta, u"QUADROXI633D.XML"_s, {{"ORDEM", I}, {"NOME", S}, {"PERIODO", F}, {"ACUMULADA", F}, {"SALDO", F}},
          {{{"ORDEM", 5},
            {"NOME", u"DESPESAS DE CAPITAL LÍQUIDA"_s},
            {"PERIODO", 650.0},
            {"ACUMULADA", 1.0},
            {"SALDO", 350.0}}});
    // Own health spending is 280 + 20 = 300, which is 15 percent of the 2000 in row 1.
    grava(pasta, u"RREO_ANX16_462.XML"_s, {{"ORDEM", I}, {"ACUMULADA", F}, {"NPROCESSADO", F}, {"UNIDADE", I}},
          {{{"ORDEM", 1}, {"ACUMULADA", 2000.0}, {"UNIDADE", 1}},
           {{"ORDEM", 33}, {"ACUMULADA", 280.0}, {"NPROCESSADO", 20.0}, {"UNIDADE", 1}}});
    grava(pasta, u"ANX6_METAFISCAL.XML"_s, {{"VALOR", FieldType::Currency}}, {{{"VALOR", -1000.0}}});
    grava(pasta, u"ANX7_RP_P441.XML"_s, {{"SEQ", F}, {"NORDE", S}, {"VALOR01", FieldType::Currency}},
          {{{"SEQ", 1.0}, {"NORDE", u"A"_s}, {"VALOR01", 5.0}},
           {{"SEQ", 100.0}, {"NORDE", u"M"_s}, {"VALOR01", 1200.0}}});
    std::vector<Linha> projecao;
    // Receipts grow by 1 a year and expenses by 2, so each year has its own pair: 2012 gives 1001
    // and 902. The years must reach at least 2047, the 35th of the projection.
    for (int a = 2011; a <= 2085; ++a)
        projecao.push_back({{"ANO", a}, {"RECEITA", 1000.0 + a - 2011}, {"DESPESA", 900.0 + 2 * (a - 2011)}});
    grava(pasta, u"ANX13_RREO_RJ36.XML"_s, {{"ANO", I}, {"RECEITA", F}, {"DESPESA", F}}, projecao);
    // The 15.0 agrees with the 300 / 2000 of annex XVI's file.
    grava(pasta, u"ANX16_INDICE_SAUDE.XML"_s, {{"SEQ", I}, {"ANO5", F}},
          {{{"SEQ", 1}, {"ANO5", 7.0}}, {{"SEQ", 2}, {"ANO5", 15.0}}});
    // MINIMO is text and reaches the output with its percent sign. Without this file the summary
    // refuses to print.
    grava(pasta, u"ANX10_MDE.XML"_s, {{"SEQ", I}, {"NOME", S}, {"ACUMULADO", F}, {"MINIMO", S}, {"APLICADO", F}},
          {{{"SEQ", 1},
            {"NOME", u"Mínimo Anual de 25% das Receitas de Impostos na MDE"_s},
            {"ACUMULADO", 800.0},
            {"MINIMO", u"25%"_s},
            {"APLICADO", 26.5}},
           {{"SEQ", 2},
            {"NOME", u"Mínimo Anual de 60% do FUNDEB na Remuneração do Magistério"_s},
            {"ACUMULADO", 600.0},
            {"MINIMO", u"60%"_s},
            {"APLICADO", 71.25}}});
}

}  // namespace anexo18
