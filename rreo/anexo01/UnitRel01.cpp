#include "rreo/anexo01/UnitRel01.h"
#include "platform/dataset/PercorreFiltrado.h"

#include <QLayout>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/DadosParametros.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "core/comum/RegistroJanelas.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Arquivos.h"
#include "core/dados/EstadoExecucao.h"
#include "core/anexo/LeiauteColunas.h"
#include "core/anexo/ModeloAnexo.h"
#include "core/anexo/ProgressoBarra.h"
#include "rreo/anexo01/uRREO_ANX1_DESPESA.h"
#include "rreo/anexo01/uRREO_ANX1_RECEITA.h"

TForm01* Form01 = nullptr;

using namespace Qt::StringLiterals;

namespace {

using leiaute::Tipo;

const QString kLinhaAnexo = u"RREO - Anexo I (LRF, Art. 52, Inciso I, alíneas \"a\" e \"b\" do inciso II e §1º)"_s;
const QStringList kTitulos = {u"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s, u"BALANÇO ORÇAMENTÁRIO"_s,
                              u"ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL"_s};

// Heading labels the print changes: the accumulated columns ("JAN A ABR
// 2012") and, at the year's end, the executed percentage and balance.
const QString kAcumuladoReceita = u"ppLabel21"_s;
const QString kAcumuladoEmpenhado = u"ppLabel29"_s;
const QString kAcumuladoLiquidado = u"ppLabel55"_s;
// These three names tie two places together: tabelaDespesa gives them to heading lines and
// AjustaRelatorio looks the lines up by them to change their text.
const QString kPercentualExecutado = u"ppLabel42"_s;
const QString kSaldoVerbo = u"ppLabel40"_s;
const QString kSaldoFormula = u"ppLabel58"_s;
// The expense footer's note of the year's end.
const QString kMemoNota = u"obs"_s;

// Revenue section, A4 portrait. Five amounts of a large city and the
// longest caption ("SALDOS DE EXERCÍCIOS ANTERIORES (UTILIZADOS PARA
// CRÉDITO ADICIONAIS") share the page's width only in the heading's font;
// the caption takes what the amounts leave.
leiaute::Tabela tabelaReceita() {
    constexpr double fonte = 5.5;
    // The width of an amount is derived from the same font size the detail lines get below;
    // changing one without the other would break the fit. The caption column takes the rest of 197
    // mm after five amounts and two 9 mm percentages, so the table is 197 mm wide whatever the
    // amounts need.
    constexpr double v = leiaute::LarguraValor(fonte);
    leiaute::Tabela t{u"ppRec"_s,
                      {{"NOME", 197 - 5 * v - 2 * 9, Tipo::Texto, {{"RECEITAS"}}},
                       {"PREV_INICIAL", v, Tipo::Dinheiro, {{"PREVISÃO"}, {"INICIAL"}}},
                       {"PREV_ATUAL", v, Tipo::Dinheiro, {{"PREVISÃO"}, {"ATUALIZADA"}, {"(a)"}}},
                       {"PERIODO", v, Tipo::Dinheiro, {{"BIMESTRE"}, {"(b)"}}},
                       {"PERC1", 9, Tipo::Percentual, {{"%"}, {"(b/a)"}}},
                       {"ACUMULADA", v, Tipo::Dinheiro, {{"ATÉ BIMESTRE", kAcumuladoReceita}, {"(c)"}}},
                       {"PERC2", 9, Tipo::Percentual, {{"%"}, {"(c/a)"}}},
                       {"AREALIZAR", v, Tipo::Dinheiro, {{"SALDO"}, {"A REALIZAR"}, {"(a-c)"}}}},
                      {{"RECEITAS REALIZADAS", 3, 6, 0}}};
    t.tamanhoFonteDetalhe = fonte;
    return t;
}

// Expense section, A4 landscape.
leiaute::Tabela tabelaDespesa() {
    // The spans at the end count columns from 0, the caption: 4 to 5 are the two commitment
    // columns, 6 to 8 the executed ones, and 6 to 7 the liquidated pair nested one level below
    // "DESPESAS EXECUTADAS". Inserting a column means shifting these indexes too.
    constexpr double v = leiaute::kLarguraValor;
    return {u"ppDes"_s,
            {{"NOME", 78, Tipo::Texto, {{"DESPESAS"}}},
             {"DOT_INICIAL", v, Tipo::Dinheiro, {{"DOTACAO"}, {"INICIAL"}, {"(d)"}}},
             {"CRED_ADD", v, Tipo::Dinheiro, {{"CRÉDITOS"}, {"ADICIONAIS"}, {"(e)"}}},
             {"DOT_ATUAL", v, Tipo::Dinheiro, {{"DOTAÇÃO"}, {"ATUALIZADA"}, {"(f)=(d+e)"}}},
             {"DEMP_PER", v, Tipo::Dinheiro, {{"BIMESTRE"}}},
             {"DEMP_ACUM", v, Tipo::Dinheiro, {{"ATÉ BIMESTRE", kAcumuladoEmpenhado}}},
             {"DLIQ_PER", v, Tipo::Dinheiro, {{"BIMESTRE"}}},
             {"DLIQ_ACUM", v, Tipo::Dinheiro, {{"ATÉ BIMESTRE", kAcumuladoLiquidado}, {"(g)"}}},
             {"RP_NAO_PROCESSADO",
              v,
              Tipo::Dinheiro,
              {{"INSCRITAS EM"}, {"RESTOS A"}, {"PAGAR NÃO"}, {"PROCESSADOS"}, {"(h)"}}},
             {"DLIQ_PERC", 12, Tipo::Percentual, {{"%"}, {"(g/f)", kPercentualExecutado}}},
             {"SALDO", v, Tipo::Dinheiro, {{"SALDO"}, {"LIQUIDAR", kSaldoVerbo}, {"(f-g)", kSaldoFormula}}}},
            {{"DESPESAS EMPENHADAS", 4, 5, 1}, {"DESPESAS EXECUTADAS", 6, 8, 0}, {"DESPESAS LIQUIDADAS", 6, 7, 1}}};
}

// The two sections' fixed parts, by component name.
const leiaute::Secao kSecaoReceita{.titulos = {u"ppCabSTN1"_s, u"ppNomeCliente"_s, kTitulos, u"PERI"_s},
                                   .linhaAnexo = kLinhaAnexo,
                                   .unidade = u"ppunid1"_s,
                                   .pi = {u"ppR1"_s, u"ANEXO XXV"_s, kTitulos, u"ppResoPI"_s, u"PERI1"_s},
                                   .rodape = {.portaria = u"pplblPortaria2"_s},
                                   .assinaturas = u"ppRegAss1"_s};
// The footer text starts at 11.5 because the year-end note above it occupies 0.5 to 10.5 of the
// same band; the revenue section has no note and keeps the default position.
const leiaute::Secao kSecaoDespesa{.titulos = {u"ppCabSTN2"_s, u"ppLabel1"_s, kTitulos, u"ppLabel10"_s},
                                   .linhaAnexo = kLinhaAnexo,
                                   .unidade = u"ppunid2"_s,
                                   .pi = {u"ppR2"_s, u"ANEXO XXV"_s, kTitulos, u"ppResoPI1"_s, u"PERI2"_s},
                                   .rodape = {.portaria = u"pplblPortaria"_s, .y = 11.5},
                                   .assinaturas = u"ppRegAss2"_s};
const leiaute::Secao* const kSecoes[] = {&kSecaoReceita, &kSecaoDespesa};

// The accumulated-column captions, set at print.
const QStringList kRotulosAcumulado = {kAcumuladoReceita, kAcumuladoEmpenhado, kAcumuladoLiquidado};

const QString kNota =
    u"Nota: Durante o exercício, somente as despesas liquidadas são consideradas executadas. No "
    "encerramento do exercício, as despesas não liquidadas inscritas em restos a pagar não processados "
    "são também consideradas executadas. Dessa forma, para maior transparência, as despesas executadas "
    "estão segregadas em:\n"
    ". a) Despesas liquidadas, consideradas aquelas em que houve a entrega do material ou serviço, nos "
    "termos do art. 63 da Lei 4.320/64;\n"
    ". b) Despesas empenhadas mas não liquidadas, inscritas em Restos a Pagar não processados, "
    "consideradas liquidadas no encerramento do exercício, por força do art.35, inciso II da Lei "
    "4.320/64"_s;

// A table value for the staging file: null stays null.
QVariant valorOuNulo(ClientDataSet& cds, const char* campo) {
    const Field f = cds.FieldByName(QLatin1String(campo));
    // An empty QVariant keeps a line that has no figure, such as a title, apart from a line whose
    // figure is zero.
    return f.IsNull() ? QVariant() : QVariant(f.AsFloat());
}

}  // namespace

// Its captions come from the two sections and the accumulated labels defined above. Objects at
// this level are initialized in the order they are written in the file, so this definition has to
// stay below them.
const JanelaAnexo::Familia kFamiliaAnexo1{
    .nomeForm = u"Form01"_s,
    .legenda = u"Anexo I"_s,
    .titulo = u"Balanço Orçamentário"_s,
    .numero = 1,
    .itensRG = {u"ANEXO 1 STN"_s, u"ANEXO 25 TCE-PI"_s},
    .temChValor = true,
    .arquivoXML = u"QM58AX01MA.XML"_s,
    .planilha = u"Anexo I - BO"_s,
    .celulaUnidade = u"J10"_s,
    .celulaFonte = u"A112"_s,
    .codigoPublicacao = u"RREO_ANX1"_s,
    .tituloPublicacao = u"Anexo 01 - Balanço Orçamentário"_s,
    .topicoAjuda = u"::/RREO_577_ANEXO_I.htm"_s,
    .arquivoTexto = u"AN01-560.TXT"_s,
    .rotulos = JanelaAnexo::RotulosDasSecoes({&kSecaoReceita, &kSecaoDespesa}, kRotulosAcumulado),
};

TForm01::TForm01(QWidget* dono) : JanelaAnexoBimestre(kFamiliaAnexo1, dono) {
    vinculaInstancia(Form01);
    chRecIntra = new QCheckBox(u"Detalhar Receita Intra-Orçamentárias"_s, areaOpcoes());
    chRecIntra->setObjectName(u"chRecIntra"_s);
    chDespIntra = new QCheckBox(u"Detalhar Despesa Intra-Orçamentárias"_s, areaOpcoes());
    chDespIntra->setObjectName(u"chDespIntra"_s);
    for (QCheckBox* c : {chRecIntra, chDespIntra}) areaOpcoes()->layout()->addWidget(c);
    progressoREC = adicionaBarra(u"progressoREC"_s);
    progressoDES = adicionaBarra(u"progressoDES"_s);
    // Each half has its own working file here; the pair of files that GeraQuadros saves at its end
    // has other names.
    VinculaArquivoTrabalho(cdsRREO_ANX1_REC, u"RREO_ANX1_RECEITA.XML"_s);
    VinculaArquivoTrabalho(cdsRREO_ANX1_DES, u"RREO_ANX1_DESPESA.XML"_s);
    // The layout is built once for the window's life. Whatever varies from print to print must
    // therefore be set again at each print, as AjustaRelatorio does.
    MontaRelatorio();
}

TForm01::~TForm01() = default;

// One main report holds two sub-reports in its detail band, and a single loop gives each its page,
// headings, detail, group rule, footer and signatures. What differs between the halves comes from
// the entry in the secoes table or from the landscape test.
void TForm01::MontaRelatorio() {
    Relatorio1 = std::make_unique<rpt::Report>(u"Relatorio1"_s);
    rpt::Report& rel = *Relatorio1;
    rpt::Band& corpo = rel.detail();
    // Exactly the room of the two sub-reports, each 5 high, placed at 0 and at 5: revenues print
    // before expenses.
    corpo.height = 10;
    rpt::Report& rec = corpo.addSubReport(u"ppSubReceita"_s, QRectF(0, 0, 100, 5), true).report();
    rpt::Report& des = corpo.addSubReport(u"ppSubDespesa"_s, QRectF(0, 5, 100, 5), true).report();
    QStringList dinheiro;

    // Holds references to the sub-reports and to the fixed sections, so an entry is only good
    // while those live; the table of entries ends with this method.
    struct Secao {
        rpt::Report& r;
        rpt::Pipeline* dados;
        leiaute::Tabela tabela;
        const leiaute::Secao& modelo;
        QString grupo;
    };
    const Secao secoes[] = {
        {rec, &ppDBPipRec, tabelaReceita(), kSecaoReceita, u"ppGrupoRec"_s},
        {des, &ppDBPipDes, tabelaDespesa(), kSecaoDespesa, u"ppGrupoDes"_s},
    };
    for (const Secao& s : secoes) {
        rpt::Report& r = s.r;
        // The expense half is recognized by the address of its report, not by its position in the
        // table.
        const bool paisagem = &r == &des;
        r.pipeline = s.dados;
        r.page.orientation = paisagem ? QPageLayout::Landscape : QPageLayout::Portrait;
        if (paisagem)
            r.page.setMargins(6.35, 6.35, 6.35, 6.35);
        else
            r.page.setMargins(6.35, 3, 6.35, 4);
        // Worked out after the orientation and the margins, on which it depends. On A4 portrait it
        // is 210 - 6.35 - 6.35 = 197.3 mm, just enough for the 197 mm of the revenue table; on A4
        // landscape it is 297 - 12.7 = 284.3 mm.
        const double largura = r.page.sizeMm().width() - r.page.marginLeft - r.page.marginRight;

        rpt::Band& cab = r.pageHeader();
        // The titles' height is returned so that the column headings can start 1 below them,
        // however many title lines the section has.
        const double alturaTitulos = leiaute::MontaCabecalhoSecao(cab, largura, s.modelo, &ppCliente);
        leiaute::MontaCabecalho(cab, alturaTitulos + 1, s.tabela);

        // The names of the money fields of both halves are gathered here, and FormatoMonetario
        // receives them together after the loop.
        dinheiro += leiaute::MontaDetalhe(r.detail(), s.tabela, s.dados);
        // The lines are grouped by the GRUPO field, and each group closes with a thin rule as wide
        // as the table rather than the page. Its name derives from the group's, as in
        // "ppGrupoRecRegra", which keeps the two halves' rules distinct.
        rpt::Group& g = r.addGroup(s.grupo, u"GRUPO"_s);
        g.footer().height = 1;
        g.footer().addLine(s.grupo + u"Regra"_s, QRectF(0, 0.3, leiaute::Largura(s.tabela), 0.1));

        rpt::Band& rodape = r.pageFooter();
        if (paisagem) {
            rpt::Memo& obs = rodape.addMemo(kMemoNota, QRectF(0, 0.5, largura, 10), kNota);
            obs.font.size = 5.5;
            obs.wordWrap = true;
            // Hidden by default; the handler below decides again each time the footer prints, so a
            // change of the option between two prints is followed.
            obs.visible = false;
            rodape.onBeforePrint = [this](rpt::Band& b) {
                // ppFooterBand1BeforePrint: the note only at the year's end
                // with commitments taken as liquidated.
                b.report()->element(kMemoNota).visible = EmpenhadoComoLiquidado();
            };
        }
        AdicionaRodape(rodape, s.modelo.rodape.portaria, largura, s.modelo.rodape.y, s.modelo.rodape.fonte);
        AdicionaAssinaturas(r.summary(), s.modelo.assinaturas, largura);
    }
    FormatoMonetario(rel, dinheiro);
}

// Fills both halves for the period, revenues first, and then saves the pair. The TCE-MS mode
// forces the intra-budget detail in both halves even when their boxes are unchecked. The shared
// payables are computed only for a period that ends in December; in other periods both halves
// receive a null pointer.
void TForm01::GeraQuadros(const Periodo& p) {
    const QString pastaDados = BuscaCaminho(u"D"_s);

    // The TCE-MS mode details the intra-budget blocks of both halves.
    const bool ms = ckms->isChecked();
    // At the year's end both halves read the year-end payables: computed once.
    const auto apagar = p.fim.month() == 12 ? std::make_shared<const uRREO_ANX1_APAGAR::NaoProcessado>(
                                                  uRREO_ANX1_APAGAR::Calcula(dm->sqlClasse.conexao(), p.fim))
                                            : nullptr;
    const uRREO_ANX1_RECEITA::Entrada receita{.DataInicial = p.inicio,
                                              .DataFinal = p.fim,
                                              .Divisor = Divisor(),
                                              .DetalhaIntra = ms || chRecIntra->isChecked() ? u"S"_s : QString(),
                                              .NaoProcessadoPronto = apagar,
                                              .Conexao = &dm->Conexao};
    // Keeps the input of the latest print. The copy shares ownership of the year-end payables, so
    // they stay in memory until another input replaces it.
    uRREO_ANX1_RECEITA::Ultima = receita;
    // A window can print several times: the lines of the previous period are removed before the
    // new ones are built.
    if (cdsRREO_ANX1_REC.Active()) cdsRREO_ANX1_REC.EmptyDataSet();
    TRREO_ANX1_RECEITA::GeraQuadro(cdsRREO_ANX1_REC, receita, anexo::progressoDaBarra(progressoREC));
    // The print walks the revenues through a cursor of its own, cloned again after each build.
    // Clearing the index fields leaves the lines in their stored order, and First puts the cursor
    // at the beginning for the report.
    cdsImpressaoRec.Close();
    cdsImpressaoRec.CloneCursor(cdsRREO_ANX1_REC);
    cdsImpressaoRec.SetIndexFieldNames(QString());
    cdsImpressaoRec.First();

    // The values are given by position, so they must follow the order of Entrada's members. The
    // TCE-MS mode enters twice: inside the intra-budget choice and as a value of its own.
    const uRREO_ANX1_DESPESA::Entrada despesa{
        p.inicio, p.fim,  Divisor(),   ms || chDespIntra->isChecked() ? u"S"_s : QString(), EmpenhadoComoLiquidado(),
        ms,       apagar, &dm->Conexao};
    uRREO_ANX1_DESPESA::Ultima = despesa;
    if (cdsRREO_ANX1_DES.Active()) cdsRREO_ANX1_DES.EmptyDataSet();
    TRREO_ANX1_DESPESA::GeraQuadro(cdsRREO_ANX1_DES, despesa, anexo::progressoDaBarra(progressoDES));

    // Both halves are saved once both are built: a failure while building
    // the expenses (a lost server) leaves the earlier pair of files as it
    // was, never this period's revenues beside another period's expenses.
    cdsRREO_ANX1_REC.SaveToFile(arquivos::localiza(pastaDados, u"RREO_ANX01_REC_462.XML"_s));
    cdsRREO_ANX1_DES.SaveToFile(arquivos::localiza(pastaDados, u"RREO_ANX01_DES_462.XML"_s));
}

// Both wordings are set at every print, because the same report is reused: after bimester 6 has
// put "((g+h)/f)", "EXECUTAR" and "(f-(g+h))" in the headings, a print of bimester 3 must bring
// back "(g/f)", "LIQUIDAR" and "(f-g)".
void TForm01::AjustaRelatorio(const Periodo& p) {
    rpt::Report& rel = *Relatorio1;
    // At the year's end the unprocessed payables count as executed.
    const bool fimDoAno = p.numero == 6;
    rel.setCaption(kPercentualExecutado, fimDoAno ? u"((g+h)/f)"_s : u"(g/f)"_s);
    rel.setCaption(kSaldoVerbo, fimDoAno ? u"EXECUTAR"_s : u"LIQUIDAR"_s);
    rel.setCaption(kSaldoFormula, fimDoAno ? u"(f-(g+h))"_s : u"(f-g)"_s);
}

// Stores each line under its sheet row, LINHAMA, with the mark "R" for revenue or "D" for expense.
// The letters are those of the intermediate storage; PreenchePlanilha decides the final column.
// Both loops leave their data set at its end, so a later reader has to start with First.
void TForm01::GravaPlanilhaIntermediaria(const Periodo&) {
    planilhaXML.CRIA_XML();
    ClientDataSet& rec = cdsRREO_ANX1_REC;
    for (rec.First(); !rec.Eof(); rec.Next())
        planilhaXML.AdicionaLinhaXML(rec.FieldByName(u"LINHAMA"_s).AsInteger(), u"R"_s,
                                     {{u"B"_s, valorOuNulo(rec, "PREV_INICIAL")},
                                      {u"C"_s, valorOuNulo(rec, "PREV_ATUAL")},
                                      {u"E"_s, valorOuNulo(rec, "PERIODO")},
                                      {u"F"_s, valorOuNulo(rec, "PERC1")},
                                      {u"H"_s, valorOuNulo(rec, "ACUMULADA")},
                                      {u"I"_s, valorOuNulo(rec, "PERC2")},
                                      {u"J"_s, valorOuNulo(rec, "AREALIZAR")}});
    // Expenses use all the letters from B to J, while revenues skip D and G. These two extra
    // values are the ones PreenchePlanilha moves only for lines marked "D".
    ClientDataSet& des = cdsRREO_ANX1_DES;
    for (des.First(); !des.Eof(); des.Next())
        planilhaXML.AdicionaLinhaXML(des.FieldByName(u"LINHAMA"_s).AsInteger(), u"D"_s,
                                     {{u"B"_s, valorOuNulo(des, "DOT_INICIAL")},
                                      {u"C"_s, valorOuNulo(des, "CRED_ADD")},
                                      {u"D"_s, valorOuNulo(des, "DOT_ATUAL")},
                                      {u"E"_s, valorOuNulo(des, "DEMP_PER")},
                                      {u"F"_s, valorOuNulo(des, "DEMP_ACUM")},
                                      {u"G"_s, valorOuNulo(des, "DLIQ_PER")},
                                      {u"H"_s, valorOuNulo(des, "DLIQ_ACUM")},
                                      {u"I"_s, valorOuNulo(des, "DLIQ_PERC")},
                                      {u"J"_s, valorOuNulo(des, "SALDO")}});
}

// Each triple gives the sheet's column, the stored column and the mark it is limited to, empty for
// both kinds. In a revenue line PERIODO, stored in E, goes to D, and ACUMULADA, stored in H, goes
// to G. In an expense line D first receives DEMP_PER and is then overwritten with DOT_ATUAL, and G
// passes from DLIQ_ACUM to DLIQ_PER. The two limited triples must therefore stay last.
void TForm01::PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo&) {
    // Every line: B, C, D (bimester), F, G (to date), I, J; an expense line
    // then takes the updated allocation into D and the bimester's
    // liquidation into G.
    planilhaXML.TransfereXML(planilha, {{u"B"_s, u"B"_s, QString()},
                                        {u"C"_s, u"C"_s, QString()},
                                        {u"D"_s, u"E"_s, QString()},
                                        {u"F"_s, u"F"_s, QString()},
                                        {u"G"_s, u"H"_s, QString()},
                                        {u"I"_s, u"I"_s, QString()},
                                        {u"J"_s, u"J"_s, QString()},
                                        {u"D"_s, u"D"_s, u"D"_s},
                                        {u"G"_s, u"G"_s, u"D"_s}});
}

// Makes the text export from the data sets it is given: a line per selected revenue, a line per
// selected expense and one closing line. Each starts with "01", a three-letter kind, a
// 15-character code, and the year and month in which the period ends.
QStringList TForm01::LinhasArquivo(ClientDataSet& receita, ClientDataSet& despesa, const Periodo& p) {
    const QString ano = p.fim.toString(u"yyyy"_s);
    const QString mes = p.fim.toString(u"MM"_s);
    // The forecast and the initial allocation go out only in a period that starts in January;
    // later periods carry zero in their place. The first bimester of 2012 is thus dated "201202"
    // and has the figures, while the second is dated "201204" and has zeros.
    const bool janeiro = p.inicio.month() == 1;
    auto valor = [](ClientDataSet& c, const char* campo) {
        return FormataValorSinal(c.FieldByName(QLatin1String(campo)).AsFloat());
    };
    QStringList linhas;
    // Besides the three orders named, everything from 170 on is left out: order 120 is exported,
    // 130 and 170 are not. The code is the revenue's digits after a leading "4", so digits "11"
    // give "411" before the adjustment to 15 characters.
    PercorreFiltrado(receita, u"ordem <> 1 and ordem <> 130 and ordem <> 140  and ordem < 170"_s, [&] {
        linhas << u"01"_s + u"Rec"_s +
                      AjustaTamanho(15, (u"4"_s + SoNumeros(receita.FieldByName(u"CODIGO"_s).AsString())).trimmed()) +
                      ano + mes + (janeiro ? valor(receita, "PREV_ATUAL") : FormataValorSinal(0)) +
                      valor(receita, "ACUMULADA") + QString(16, QLatin1Char(' '));
    });
    // Unlike the revenues, the expenses have no upper bound: only the orders listed are skipped,
    // so 60 and 61 are left out but 62 or 110 would be exported.
    PercorreFiltrado(
        despesa,
        u"ordem <> 1 and ordem <> 40 and ordem <> 50 and ordem <> 60  and ordem <> 61 and "
        "ordem <> 70 and ordem <> 80 and ordem <> 90 and ordem <> 100"_s,
        [&] {
            // Same beginning as a revenue line, with "3" as the leading digit of the code. Four
            // amounts follow, and their order is part of the file's layout; only the first depends
            // on January.
            linhas << u"01"_s + u"Des"_s +
                          AjustaTamanho(15,
                                        (u"3"_s + SoNumeros(despesa.FieldByName(u"CODIGO"_s).AsString())).trimmed()) +
                          ano + mes + (janeiro ? valor(despesa, "DOT_INICIAL") : FormataValorSinal(0)) +
                          valor(despesa, "CRED_ADD") + valor(despesa, "DLIQ_PER") + valor(despesa, "DEMP_ACUM");
        });
    // Added whatever the data sets hold, with its three amounts fixed at zero, so the list has at
    // least this line.
    linhas << u"01"_s + u"Con"_s + AjustaTamanho(15, u"SUPERAVIT"_s) + ano + mes + FormataValorSinal(0) +
                  FormataValorSinal(0) + FormataValorSinal(0);
    return linhas;
}

// Exports the window's own staging sets, with the figures the latest GeraQuadros left in them and
// the divisor it used.
QStringList TForm01::LinhasExportacao(const Periodo& p) { return LinhasArquivo(cdsRREO_ANX1_REC, cdsRREO_ANX1_DES, p); }

// The text is the same form name that kFamiliaAnexo1 carries in nomeForm; the two have to change
// together.
LC101_REGISTRA_JANELA(TForm01, "Form01");
