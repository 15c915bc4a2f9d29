#include "export/tcems/ChavesFontesMS.h"

#include <QFileInfo>

#include "export/sigap/ValoresFontes.h"

#include <map>

#include "core/digitacao/ArquivosDigitacaoRREO.h"
#include "core/digitacao/ArquivosPPP.h"
#include "core/rcl/DadosRCL.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Numeros.h"

using namespace Qt::StringLiterals;

namespace tcems {

namespace {

using anexo::ChaveFonte;

// A line or row number that names one row.
ChaveFonte uma(const QString& campo) { return ChaveFonte::umaLinhaPorValor(campo); }

using valoresFontes::faixas;

// A line or row number that names one row, one of `conhecidos`.
ChaveFonte uma(const QString& campo, const QStringList& conhecidos) { return uma(campo).conhecendo(conhecidos); }

// The rows of the annex III print are those of its typed file, made from the
// built-in row definitions.
QStringList sequenciasAnexo3() {
    QStringList r;
    for (int seq : dadosrcl::SequenciasAnx3_RCL_RJ36()) r << QString::number(seq);
    return r;
}

// The rows of annex VII's typed file are its default rows (none is added by
// hand), row 16.1 among them.
QStringList sequenciasDigitadasAnexo7() {
    ClientDataSet padrao(u"padraoAnexo7"_s);
    for (const FieldDef& f : CamposAnx7_RP_P441()) padrao.AddFieldDef(f);
    padrao.CreateDataSet();
    LinhasPadraoAnx7_RP_P441(padrao);
    QStringList r;
    for (padrao.First(); !padrao.Eof(); padrao.Next())
        r << numeros::geral(padrao.FieldByName(u"SEQ"_s).AsFloat(), u'.');
    return r;
}

// The fixed rows of the PPP commitments (the grid adds none).
QStringList sequenciasPPP() { return faixas({{1, int(ppp::TitulosESP().size())}}); }

// RGF annex I's print table holds the rows of the personnel file: its codes
// (RECUR) are the statement's lines, "00090" kept in a year before 2006.
const QStringList kLinhasPessoal{u"00010"_s, u"00020"_s, u"00030"_s, u"00035"_s, u"00040"_s, u"00050"_s,
                                 u"00060"_s, u"00070"_s, u"00080"_s, u"00090"_s, u"00100"_s, u"00101"_s,
                                 u"00110"_s, u"00120"_s, u"00130"_s, u"00140"_s};

// RGF annex VII's summary rows, ORDEM 1 to 12.
const QStringList kLinhasResumoRGF = faixas({{1, 12}});

// Annex XVI's staging lines for the TCE-MA workbook: 62, the share of the
// health expense in the revenue (the one line read, written once), then the
// spreadsheet line of each row of the health table (0 where it has none,
// SIGAP mode's rows among them) and of its subfunctions.
QStringList linhasPlanilhaSaude() {
    return QStringList{u"62"_s} + faixas({{0, 0}, {12, 26}, {31, 39}, {44, 50}, {52, 52}, {59, 59}, {65, 72}});
}

const std::map<QString, QList<ChaveFonte>>& tabela() {
    static const std::map<QString, QList<ChaveFonte>> t{
        // RREO
        // The lines each window writes, in every layout, power, year and
        // bimester: a number no line of the window has is a damaged file,
        // never a line left at zeros. Most windows' layouts live with the
        // windows (rreo/), out of this library's reach: the ranges below
        // follow them, and a line added to a layout is added here too.
        //
        // Annex I's revenue layout (uRREO_ANX1_RECEITA), with and without the
        // detail of taxes and intra-budget revenue; rows without a court line
        // carry line 0.
        {u"RREO_ANX01_REC_462.XML"_s,
         {uma(u"LINHAMS"_s, faixas({{0, 34}, {36, 90}, {92, 130}})).repetindo({u"0"_s})}},
        // Annex I's expense layout (uRREO_ANX1_DESPESA), with and without the
        // intra-budget detail (rows 1001 to 1030).
        {u"RREO_ANX01_DES_462.XML"_s,
         {uma(u"ORDEM"_s, faixas({{1, 5}, {10, 13}, {20, 20}, {30, 30}, {40, 40}, {50, 50}, {60, 63}, {70, 72},
                                  {80, 80}, {90, 90}, {100, 100}, {1001, 1005}, {1010, 1013}, {1020, 1020},
                                  {1030, 1030}}))}},
        // A subfunction row and a function's own total row share the codes
        // only across the two passes (GRUPO): the three totals (0, 2, 4),
        // the rows outside (1) and inside (3) the intra-budget modality. The
        // codes are the database's functions and subfunctions: any value.
        {u"RREO_ANX2_DESPESA.XML"_s,
         {ChaveFonte::umaLinhaPorValor({u"GRUPO"_s, u"FUNCAO"_s, u"CODIGO"_s})
              .podendoFicarEmBranco({u"FUNCAO"_s, u"CODIGO"_s}),
          ChaveFonte(u"GRUPO"_s).conhecendo(faixas({{0, 4}}))}},
        {u"ANX3_RCL_RJ36_PRINT.XML"_s, {uma(u"SEQ"_s, sequenciasAnexo3())}},
        // Annex V's 86 lines, in eight blocks (LinhasAnexo5).
        {u"RREO_ANX05_577.XML"_s,
         {uma(u"SEQ"_s, faixas({{1, 27}, {30, 47}, {50, 50}, {60, 68}, {70, 70}, {75, 78}, {80, 101}, {110, 113}}))}},
        // Annex VI on either ledger (uRREO_ANX6); the SIGAP layout adds rows
        // 9000 and 9001.
        {u"RREO_ANX06_462.XML"_s, {uma(u"SEQ"_s, faixas({{1, 10}, {20, 30}, {9000, 9001}}))}},
        // Annex VII with and without the deduction accounts
        // (uRREO_ANX7_REC_DES); row 16.1 is the current agreements'
        // transfers, row 100 the target.
        {u"RREO_ANX07_462.XML"_s,
         {uma(u"ORDEM"_s, faixas({{1, 28}, {30, 30}, {40, 40}, {50, 63}, {65, 65}, {70, 70}, {80, 80}, {90, 90},
                                  {100, 100}}) << u"16.1"_s)}},
        {u"ANX7_RP_P441.XML"_s, {uma(u"SEQ"_s, sequenciasDigitadasAnexo7())}},
        // The run's own annex IX table (calculaAnexo9RREO): the summary
        // lines and the six expense groups under each administration.
        {u"ANX9_MS.XML"_s, {uma(u"ORDEM"_s, faixas({{1, 26}}))}},
        // Annex X's 113 lines (LinhasAnexo10); the SIGAP layout's group rows
        // carry line 0.
        {u"ANX10_577.XML"_s, {uma(u"LINHAMS"_s, faixas({{0, 65}, {68, 114}})).repetindo({u"0"_s})}},
        // Annex XI's expense rows (UnitRel11_Novo).
        {u"QUADROXI633D.XML"_s, {uma(u"ORDEM"_s, valoresFontes::ordensDespesaCapital())}},
        // The projection's years follow the exercise: any year.
        {u"ANX13_RREO_MS.XML"_s, {uma(u"ANO"_s)}},
        // Annex XIV's rows (uRREO_ANX14_REC_DES).
        {u"ANX14_RREO.XML"_s, {uma(u"ORDEM"_s, faixas({{1, 14}}))}},
        // Annex XVI (uRREO_ANX16): its lines, up to twelve subfunctions and
        // the others' row (37 to 49), and the SIGAP layout's rows from 9980.
        {u"RREO_ANX16_462.XML"_s, {uma(u"ORDEM"_s, valoresFontes::ordensSaude())}},
        {u"ANX17_PPP_ESP.XML"_s, {uma(u"SEQ"_s, sequenciasPPP())}},
        // The summary's sections (ResumoAnexo18): its fixed lines and the
        // payables lines of sections 6 and 7, numbered on from 37 as many as
        // annex IX has rows (any line number there).
        {u"ANX17_RESUMO.XML"_s,
         {ChaveFonte::umaLinhaPorValor({u"GRUPO"_s, u"ORDEM"_s}),
          ChaveFonte(u"GRUPO"_s).conhecendo(faixas({{1, 7}, {13, 15}}))}},
        // The two minimums of annex X (UQuadroX_577) and the two annex XI
        // lines the summary prints (CalculoAnexo18).
        {u"ANX10_MDE.XML"_s, {uma(u"SEQ"_s, faixas({{1, 2}}))}},
        {u"ANX11_RESUMOMS.XML"_s, {uma(u"SEQ"_s, {u"1"_s, u"5"_s})}},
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
