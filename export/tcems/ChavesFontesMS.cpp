#include "export/tcems/ChavesFontesMS.h"

#include <QFileInfo>

#include "export/sigap/ValoresFontes.h"

#include <map>

using namespace Qt::StringLiterals;

namespace tcems {

namespace {

using anexo::ChaveFonte;

// A line or row number that names one row.
ChaveFonte uma(const QString& campo) { return ChaveFonte::umaLinhaPorValor(campo); }

// A line or row number that names one row, of those the window writes.
ChaveFonte uma(const QString& campo, const QStringList& conhecidos) {
    return ChaveFonte::umaLinhaPorValor(campo).conhecendo(conhecidos);
}

// RGF annex I's print table holds the rows of the personnel file: its codes
// (RECUR) are the statement's lines, "00090" kept in a year before 2006.
const QStringList kLinhasPessoal{u"00010"_s, u"00020"_s, u"00030"_s, u"00035"_s, u"00040"_s, u"00050"_s,
                                 u"00060"_s, u"00070"_s, u"00080"_s, u"00090"_s, u"00100"_s, u"00101"_s,
                                 u"00110"_s, u"00120"_s, u"00130"_s, u"00140"_s};

// RGF annex VII's summary rows, ORDEM 1 to 12.
const QStringList kLinhasResumoRGF{u"1"_s, u"2"_s, u"3"_s, u"4"_s,  u"5"_s,  u"6"_s,
                                   u"7"_s, u"8"_s, u"9"_s, u"10"_s, u"11"_s, u"12"_s};

// Annex XVI's staging lines for the TCE-MA workbook: 62, the share of the
// health expense in the revenue (the one line read, written once), then the
// spreadsheet line of each row of the health table (0 where it has none,
// SIGAP mode's rows among them) and of its subfunctions.
QStringList linhasPlanilhaSaude() {
    QStringList r{u"62"_s, u"0"_s};
    const std::pair<int, int> faixas[] = {{12, 26}, {31, 39}, {44, 50}, {52, 52}, {59, 59}, {65, 72}};
    for (const auto& [de, ate] : faixas)
        for (int n = de; n <= ate; ++n) r << QString::number(n);
    return r;
}

const std::map<QString, QList<ChaveFonte>>& tabela() {
    static const std::map<QString, QList<ChaveFonte>> t{
        // RREO
        // Rows of the layout without a court line carry line 0.
        {u"RREO_ANX01_REC_462.XML"_s, {uma(u"LINHAMS"_s).repetindo({u"0"_s})}},
        {u"RREO_ANX01_DES_462.XML"_s, {uma(u"ORDEM"_s)}},
        // A subfunction row and a function's own total row share the codes
        // only across the two passes (GRUPO).
        {u"RREO_ANX2_DESPESA.XML"_s,
         {ChaveFonte::umaLinhaPorValor({u"GRUPO"_s, u"FUNCAO"_s, u"CODIGO"_s})
              .podendoFicarEmBranco({u"FUNCAO"_s, u"CODIGO"_s})}},
        {u"ANX3_RCL_RJ36_PRINT.XML"_s, {uma(u"SEQ"_s)}},
        {u"RREO_ANX05_577.XML"_s, {uma(u"SEQ"_s)}},
        {u"RREO_ANX06_462.XML"_s, {uma(u"SEQ"_s)}},
        {u"RREO_ANX07_462.XML"_s, {uma(u"ORDEM"_s)}},
        {u"ANX7_RP_P441.XML"_s, {uma(u"SEQ"_s)}},
        {u"ANX9_MS.XML"_s, {uma(u"ORDEM"_s)}},
        {u"ANX10_577.XML"_s, {uma(u"LINHAMS"_s).repetindo({u"0"_s})}},
        {u"QUADROXI633D.XML"_s, {uma(u"ORDEM"_s)}},
        {u"ANX13_RREO_MS.XML"_s, {uma(u"ANO"_s)}},
        {u"ANX14_RREO.XML"_s, {uma(u"ORDEM"_s)}},
        {u"RREO_ANX16_462.XML"_s, {uma(u"ORDEM"_s)}},
        {u"ANX17_PPP_ESP.XML"_s, {uma(u"SEQ"_s)}},
        {u"ANX17_RESUMO.XML"_s, {ChaveFonte::umaLinhaPorValor({u"GRUPO"_s, u"ORDEM"_s})}},
        {u"ANX10_MDE.XML"_s, {uma(u"SEQ"_s)}},
        {u"ANX11_RESUMOMS.XML"_s, {uma(u"SEQ"_s)}},
        // RGF
        // A row per statement line (SEQ); the chamber's convocation line
        // shares its court code with another line.
        {u"ANX1_RGF_RJ36_PRINT_MS.XML"_s,
         {ChaveFonte::umaLinhaPorValor({u"RECUR"_s, u"SEQ"_s}).podendoFicarEmBranco({u"SEQ"_s}),
          ChaveFonte(u"RECUR"_s).conhecendo(kLinhasPessoal)}},
        {u"P632AX02AMA.XML"_s, {uma(u"LINHAMA"_s, valoresFontes::linhasDividaPrevidenciaria())}},
        // The map adds a row 8 into line 7, though the window writes none.
        {u"P632AX02BMA.XML"_s, {uma(u"ORDEM"_s, valoresFontes::ordensDividaConsolidada() + QStringList{u"8"_s})}},
        {u"P632AX03AMA.XML"_s, {uma(u"SEQ"_s, valoresFontes::seqGarantias())}},
        // Rows of their own accounts may share a court line (the external
        // contractual debt, its SIGAP split and the operations not subject
        // to the limit): the line and the account name one row. On the audit
        // court's ledger every row has line 0 and no account.
        {u"RGF_ANX4.XML"_s,
         {ChaveFonte::umaLinhaPorValor({u"LINHAMS"_s, u"SIGAPLRF_RO"_s})
              .podendoFicarEmBranco({u"SIGAPLRF_RO"_s})
              .repetindo({u"0/"_s}),
          ChaveFonte(u"LINHAMS"_s).conhecendo(valoresFontes::linhasOperacoesCredito())}},
        {u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s, valoresFontes::chavesRecurso()},
        {u"ANX6_RGF_SIGAP.XML"_s, valoresFontes::chavesRecurso()},
        {u"P632AX07MA.XML"_s, {uma(u"ORDEM"_s, kLinhasResumoRGF)}},
        // Found by its line 62 only; the other lines may repeat (0).
        {u"QM58AX16MA.XML"_s, {ChaveFonte(u"LINHA"_s).conhecendo(linhasPlanilhaSaude()).unicos({u"62"_s})}},
        // Read by their first row only, or summed by line: no row is found
        // by a value of its own.
        {u"ANX6_METAFISCAL.XML"_s, {}},
        {u"QUADROXI633R.XML"_s, {}},
        {u"QUADROXI633A.XML"_s, {}},
        {u"ANX17_PPP_DES.XML"_s, {ChaveFonte(u"TITULO"_s)}},
    };
    return t;
}

}  // namespace

QList<ChaveFonte> chavesDaFonte(const QString& arquivo, const QStringList& indice) {
    const QString nome = QFileInfo(arquivo).fileName();
    for (const auto& [declarado, chaves] : tabela())
        if (declarado.compare(nome, Qt::CaseInsensitive) == 0) return chaves;
    QList<ChaveFonte> r;
    for (const QString& campo : indice) r << ChaveFonte(campo);
    return r;
}

}  // namespace tcems
