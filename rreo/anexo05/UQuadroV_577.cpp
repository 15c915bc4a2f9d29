/*
 * Prints the pension-fund annex for one bimester and feeds its report, workbook and text file.
 * GeraQuadros has the table built in reais, saves it, and makes a second copy divided by the
 * print's unit. The report sections and the workbook read that copy, while the text export reads
 * the table in reais. The report is laid out once in the constructor with named, empty labels;
 * RotulosCliente and AjustaRelatorio fill them for each print. GeraQuadros has to run before the
 * workbook or the export, since both read what it leaves in the tables.
 */
#include "rreo/anexo05/UQuadroV_577.h"

#include <QLayout>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/EstadoExecucao.h"
#include "core/comum/RegistroJanelas.h"
#include "core/comum/Utilitarios.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/LeiauteColunas.h"
#include "core/anexo/ModeloAnexo.h"
#include "core/anexo/ProgressoBarra.h"
#include "platform/dataset/Filtro.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Arquivos.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo05/ExportacaoAnexo5.h"
#include "rreo/anexo05/LinhasAnexo5.h"
#include "rreo/anexo05/uRREO_ANX5.h"

// The window's one instance; the constructor binds it through vinculaInstancia.
TFQuadroV_577* FQuadroV_577 = nullptr;

using namespace Qt::StringLiterals;

namespace {

const QString kArquivoDados = u"RREO_ANX05_577.XML"_s;

// The columns GeraQuadros divides by the print's unit. An amount column missing here would print
// in reais beside the scaled ones.
const QStringList kValores{
    u"PREV_INICIAL"_s,      u"PREV_ATUAL"_s,           u"PERIODO"_s, u"ACUMULADO"_s, u"ACUMULADO_ANT"_s,
    u"RP_NAO_PROCESSADO"_s, u"RP_NAO_PROCESSADO_ANT"_s};

const QStringList kTitulos{u"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s,
                           u"DEMONSTRATIVOS DAS RECEITAS E DESPESAS PREVIDENCIÁRIAS"_s,
                           u"DO REGIME PRÓPRIO DOS SERVIDORES PÚBLICOS"_s};

// The names given here are the handles used later: RotulosCliente writes to "PERI" and "cli1" by
// name. kTitulos must stay above, because objects of one file are initialised from top to bottom
// and this one copies it.
const leiaute::Secao kSecao{
    .titulos = {.regiao = u"ppCabSTN"_s, .cliente = u"cli1"_s, .linhas = kTitulos, .periodo = u"PERI"_s},
    .linhaAnexo = u"RREO - Anexo V (LRF, Artigo 53, Incisos II)"_s,
    .unidade = u"ppunid"_s,
    .pi = {.regiao = u"ppR1"_s,
           .anexo = u"ANEXO XXVIII"_s,
           .linhas = kTitulos,
           .resolucao = u"ppResoPI"_s,
           .periodo = u"PERI1"_s},
    .rodape = {.portaria = u"pplblPortaria"_s, .fonte = u"FONTE: GORV - Contabilidade"_s},
    .assinaturas = u"ppRegAss1"_s,
};

// The captions that follow the bimester, by label.
const QStringList kRotulosAcumulado{u"ppQ1ACUMULADO"_s, u"ppLabel28"_s, u"ppLabel38"_s, u"ppLabel62"_s, u"ppLabel78"_s};
// Same sections in the same order as the list above, a year earlier. The names must match those
// given to the columns in MontaRelatorio, since captions are set by name.
const QStringList kRotulosAcumuladoAnt{u"ppQ1ACUMULADO_ANT"_s, u"ppLabel29"_s, u"ppLabel39"_s, u"ppLabel63"_s,
                                       u"ppLabel79"_s};
// The expense section's current-year band, then the assets' closing-balance column; the next list
// holds their last-year counterparts.
const QStringList kRotulosAno{u"ppLabel55"_s, u"ppLabel73"_s};
const QStringList kRotulosAnoAnt{u"ppLabel53"_s, u"ppLabel75"_s};

// Built into the report on every layout but shown only when AjustaRelatorio finds the
// committed-as-settled option on.
const QString kNota =
    u"Nota: Durante o exercício, somente as despesas liquidadas são consideradas executadas. No encerramento do "
    "exercício, as despesas não liquidadas inscritas em restos a pagar não processados são também consideradas "
    "executadas. Dessa forma, para maior transparência, as despesas executadas estão segregadas em:\n"
    ". a) Despesas liquidadas, consideradas aquelas em que houve a entrega do material ou serviço, nos termos do art. "
    "63 da Lei 4.320/64;\n"
    ". b) Despesas empenhadas mas não liquidadas, inscritas em Restos a Pagar não processados, consideradas "
    "liquidadas no encerramento do exercício, por força do art.35, inciso II da Lei 4.320/64"_s;

// The caption column takes what the amounts leave. On a 297 mm page with margins of 6.35 the width
// is 284.3, so five columns of 28 leave 144.3 for the caption and the expense section's seven of
// 24 leave 116.3.
constexpr double kValor = 28;         // an amount column of the five-amount sections, millimetres
constexpr double kValorDespesa = 24;  // of the expense sections

QString pastaDados() { return BuscaCaminho(u"D"_s); }

// The revenue-like sections: caption, forecasts, the bimester, the year so
// far and last year's same months.
leiaute::Tabela tabelaReceita(const QString& prefixo, double largura, const QList<leiaute::LinhaTitulo>& titulo,
                              const QString& acumulado, const QString& anterior, const QString& faixa,
                              bool dotacao = false) {
    // Whatever the five amounts leave. A wider kValor narrows the caption, and the deepest lines
    // are indented by leading blanks inside that same width.
    const double wNome = largura - 5 * kValor;
    // Columns count from 0 with the caption, so the band 3 to 5 covers the bimester and the two
    // accumulated amounts. A title with empty text and a name is a label that AjustaRelatorio
    // fills in.
    return {prefixo,
            {{u"NOME"_s, wNome, leiaute::Tipo::Texto, titulo},
             {u"PREV_INICIAL"_s, kValor, leiaute::Tipo::Dinheiro, {{dotacao ? "DOTAÇÃO" : "PREVISÃO"}, {"INICIAL"}}},
             {u"PREV_ATUAL"_s, kValor, leiaute::Tipo::Dinheiro, {{dotacao ? "DOTAÇÃO" : "PREVISÃO"}, {"ATUALIZADA"}}},
             {u"PERIODO"_s, kValor, leiaute::Tipo::Dinheiro, {{"No Bimestre"}}},
             {u"ACUMULADO"_s, kValor, leiaute::Tipo::Dinheiro, {{"", acumulado}}},
             {u"ACUMULADO_ANT"_s, kValor, leiaute::Tipo::Dinheiro, {{"", anterior}}}},
            {{faixa, 3, 5, 0}}};
}

// Each block of the report reads its own clone of the printed table.
void clonaFiltrado(ClientDataSet& cds, ClientDataSet& fonte, const QString& filtro) {
    // Closed first so that a second print attaches to the new table and not to the previous one.
    // Each clone carries its own filter and position, which lets several sections walk one table
    // independently.
    cds.Close();
    cds.CloneCursor(fonte);
    cds.SetIndexFieldNames(u"SEQ"_s);
    filtra(cds, filtro);
}

}  // namespace

// RotulosDasSecoes reads kSecao while this object is being initialised, so this definition has to
// stay below it.
const JanelaAnexo::Familia kFamiliaAnexo5{
    .nomeForm = u"FQuadroV_577"_s,
    .legenda = u"Anexo V"_s,
    .titulo = u"Receita e Despesa Previdenciária"_s,
    .numero = 5,
    .itensRG = {u"ANEXO 5 STN"_s, u"ANEXO 28 TCE-PI"_s},
    .temChValor = true,
    .arquivoXML = u"QM58AX05MA.XML"_s,
    .planilha = u"Anexo V - RPPS"_s,
    .celulaUnidade = u"H10"_s,
    .celulaFonte = u"A122"_s,
    .codigoPublicacao = u"RREO_ANX5"_s,
    .tituloPublicacao = u"Anexo 05 - Receita e Despesa Previdenciária"_s,
    .topicoAjuda = u"::/RREO_577_ANEXO_V.htm"_s,
    .arquivoTexto = u"AN05-560.TXT"_s,
    .rotulos = JanelaAnexo::RotulosDasSecoes({&kSecao}),
};

// The report must exist before any print, because RotulosCliente and AjustaRelatorio write
// straight to its labels. GeraQuadros likewise expects the bar to be there.
TFQuadroV_577::TFQuadroV_577(QWidget* dono) : JanelaAnexoBimestre(kFamiliaAnexo5, dono) {
    vinculaInstancia(FQuadroV_577);
    progresso = adicionaBarra(u"progresso"_s);
    MontaRelatorio();
}

TFQuadroV_577::~TFQuadroV_577() = default;


// NomesMeses counts from 1, so 2 * b is the bimester's last month: bimester 3 gives entry 6 and
// "Jan a Jun" with the year. Valid for b from 1 to 6.
QString TFQuadroV_577::RotuloAcumulado(int b, int ano) {
    return u"Jan a %1 %2"_s.arg(NomesMeses[2 * b].left(3)).arg(ano);
}

// The month before the bimester starts: bimester 3 (May and June) gives entry 4, April. For
// bimester 1 the sum would give entry 0, so entry 1 is used, with the same year.
QString TFQuadroV_577::RotuloMesAnterior(int b, int ano) {
    return u"%1 %2"_s.arg(NomesMeses[b == 1 ? 1 : 2 * b - 2].left(3)).arg(ano);
}

QString TFQuadroV_577::TextoPeriodo(const QString& textoCombo, int b, int ano) {
    // Drops the first three characters of the combo's text and keeps at most 50 of the rest.
    return u"PERIODO: Janeiro a "_s + NomesMeses[2 * b] + u' ' + QString::number(ano) + u"/BIMESTRE "_s +
           textoCombo.mid(3, 50);
}

void TFQuadroV_577::RotulosCliente(const Periodo& p, const QString& cliente) {
    // Kept in a member because PreenchePlanilha writes the same text into the workbook, so this
    // has to run first.
    textoPeriodo_ = TextoPeriodo(p.textoControle, p.numero, p.ano.toInt());
    Rel->setCaption(u"PERI"_s, textoPeriodo_);
    Rel->setCaption(u"cli1"_s, cliente);
}

// ---- the print ----------------------------------------------------------------

void TFQuadroV_577::GeraQuadros(const Periodo& p) {
    // Last year's database, by the year of the configuration file.
    baseAnterior_ = false;
    // Last year's database is optional. A year that is not a number leaves `ok` false and the
    // connection is not even tried; with 2012 configured, the file looked for is GORV2011.FDB.
    if (BaseAnteriorOK) {
        bool ok = false;
        const int ano = LeConfiguracaoGorv().Ano.trimmed().toInt(&ok);
        baseAnterior_ = ok && dm->TestaConexao(u"GORV%1.FDB"_s.arg(ano - 1), u"DA"_s);
    }

    // The court's staging file is made anew, empty: the workbook is filled
    // from the table itself.
    planilhaXML.CRIA_XML({FieldDef(u"LINHA"_s, FieldType::Integer), FieldDef(u"B"_s, FieldType::Currency),
                          FieldDef(u"C"_s, FieldType::Currency), FieldDef(u"D"_s, FieldType::Currency),
                          FieldDef(u"E"_s, FieldType::Currency), FieldDef(u"F"_s, FieldType::Currency),
                          FieldDef(u"G"_s, FieldType::Currency), FieldDef(u"I"_s, FieldType::Currency)});

    // The clones go before the table they were cloned from, so that none is left attached to data
    // about to be replaced.
    for (ClientDataSet* c : {&cdsDADOS1, &cdsDADOS2, &cdsDADOS3, &cdsDADOS4, &cdsDADOS5, &cdsDADOS6, &cdsDADOS7})
        c->Close();
    cdsImpressao.Close();
    // One step per layout line; the formulas do not move the bar.
    progresso->setMaximum(anexo5::NumeroLinhas());
    progresso->setValue(0);
    // Both connections are always handed over; the flag tells the builder whether last year's may
    // be used.
    const uRREO_ANX5::Entrada e{p.inicio, p.fim, baseAnterior_, pastaDados(), &dm->Conexao, &dm->ConexaoAnt};
    uRREO_ANX5::Ultima = e;
    try {
        TRREO_ANX5::GeraQuadro(cdsREC_DESP, e, anexo::progressoDaBarra(progresso));
    } catch (const ErroLinhaAnexo5& erro) {
        // The line's own message; nothing is written and the print stops.
        ui::mostraMensagem(erro.mensagem(), this);
        // Thrown after the message so the caller stops the print as a cancelled one. Only this
        // error type is handled here; others pass through. The save comes later, so the previous
        // data file stays as it was.
        throw OperacaoCancelada();
    }
    // Every line and formula done: the data file, in reais.
    cdsREC_DESP.SetIndexFieldNames(u"SEQ"_s);
    // Saved before any scaling: the file holds reais whatever unit the user prints in.
    cdsREC_DESP.SaveToFile(arquivos::localiza(pastaDados(), kArquivoDados));

    // The report's copy, in the print's unit.
    cdsImpressao.SetXMLData(cdsREC_DESP.XMLData(), kArquivoDados);
    // Only the copy is scaled, so cdsREC_DESP stays in reais for the text export. Subtotals are
    // divided like any other value and the formulas are not run again. With a divisor of 1 the
    // loop would change nothing and is skipped.
    const int divisor = Divisor();
    if (divisor != 1)
        for (cdsImpressao.First(); !cdsImpressao.Eof(); cdsImpressao.Next()) {
            cdsImpressao.Edit();
            for (const QString& c : kValores) {
                Field f = cdsImpressao.FieldByName(c);
                f.SetAsFloat(anexo::DivideUnidade(f.AsFloat(), divisor));
            }
            cdsImpressao.Post();
        }
    // Last, so that the sections are cloned from the copy once its values are final.
    PreparaSecoes();
}

// Eight blocks go into seven sections, one clone for each pipeline of the report. A line whose
// block is in none of these filters would be in the table but not on paper.
void TFQuadroV_577::PreparaSecoes() {
    cdsImpressao.SetIndexFieldNames(u"SEQ"_s);
    clonaFiltrado(cdsDADOS1, cdsImpressao, u"QUADRO = 1"_s);
    // Block 3 is the single result line, 50. Its number is above those of block 2, so it prints
    // right under the expense.
    clonaFiltrado(cdsDADOS2, cdsImpressao, u"QUADRO = 2 OR QUADRO = 3"_s);
    clonaFiltrado(cdsDADOS3, cdsImpressao, u"QUADRO = 4"_s);
    clonaFiltrado(cdsDADOS4, cdsImpressao, u"QUADRO = 5"_s);
    clonaFiltrado(cdsDADOS5, cdsImpressao, u"QUADRO = 6"_s);
    clonaFiltrado(cdsDADOS6, cdsImpressao, u"QUADRO = 7"_s);
    clonaFiltrado(cdsDADOS7, cdsImpressao, u"QUADRO = 8"_s);
}

// Fills what depends on the period. The layout is built only once, so every caption with a month
// or a year must be set again here, or the previous print's would remain.
void TFQuadroV_577::AjustaRelatorio(const Periodo& p) {
    rpt::Report& rel = *Rel;
    const int ano = p.ano.toInt();
    for (const QString& l : kRotulosAcumulado) rel.setCaption(l, RotuloAcumulado(p.numero, ano));
    for (const QString& l : kRotulosAcumuladoAnt) rel.setCaption(l, RotuloAcumulado(p.numero, ano - 1));
    for (const QString& l : kRotulosAno) rel.setCaption(l, u"Em %1"_s.arg(ano));
    for (const QString& l : kRotulosAnoAnt) rel.setCaption(l, u"Em %1"_s.arg(ano - 1));
    rel.setCaption(u"ppLabel68"_s, RotuloMesAnterior(p.numero, ano));
    // Set on each print in both directions, so the note also disappears when the option is turned
    // off.
    rel.setVisible(u"obs"_s, EmpenhadoComoLiquidado());
}

void TFQuadroV_577::PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) {
    const int ano = p.ano.toInt();
    // The period as the report prints it (the frame's text differs in its blanks).
    planilha.texto(u"A8"_s, textoPeriodo_);
    // The heading cells of the current-year column, one for each section that has it; the next
    // loop does the same for last year.
    for (const char* c : {"F13", "F44", "F68", "D83", "F91", "F117"})
        planilha.texto(QLatin1String(c), RotuloAcumulado(p.numero, ano));
    for (const char* c : {"H13", "H44", "H68", "G83", "H91", "H117"})
        planilha.texto(QLatin1String(c), RotuloAcumulado(p.numero, ano - 1));
    planilha.texto(u"B82"_s, RotuloMesAnterior(p.numero, ano));

    // The rows from the table, in the print's unit, in spreadsheet order.
    ClientDataSet q;
    // A clone of its own, so that sorting by spreadsheet row and walking to the end does not
    // disturb the report's cursors. It comes from the scaled copy, so workbook and paper show the
    // same amounts.
    q.CloneCursor(cdsImpressao);
    q.SetIndexFieldNames(u"LINHAMA"_s);
    auto valor = [&q](const QString& campo) { return q.FieldByName(campo).AsFloat(); };
    for (q.First(); !q.Eof(); q.Next()) {
        const int linha = q.FieldByName(u"LINHAMA"_s).AsInteger();
        // Zero means the line has no place in the workbook.
        if (linha == 0) continue;
        const QString n = QString::number(linha + 2);
        // Rows 78 to 86 of LINHAMA hold the reserve and the assets, which have other columns.
        // Anything outside that range has the usual five amounts.
        if (linha < 78 || linha > 86) {
            planilha.numero(u"B"_s + n, valor(u"PREV_INICIAL"_s));
            planilha.numero(u"C"_s + n, valor(u"PREV_ATUAL"_s));
            planilha.numero(u"D"_s + n, valor(u"PERIODO"_s));
            planilha.numero(u"F"_s + n, valor(u"ACUMULADO"_s));
            planilha.numero(u"H"_s + n, valor(u"ACUMULADO_ANT"_s));
        } else if (linha >= 82 && linha <= 85) {
            planilha.numero(u"C"_s + n, valor(u"PREV_ATUAL"_s));
            planilha.numero(u"F"_s + n, valor(u"ACUMULADO"_s));
            planilha.numero(u"I"_s + n, valor(u"ACUMULADO_ANT"_s));
        } else if (linha == 78) {
            planilha.numero(u"D"_s + n, valor(u"ACUMULADO"_s));
        }
    }
}

QStringList TFQuadroV_577::LinhasExportacao(const Periodo& p) {
    // The table in reais, not the print copy, so the text file does not change with the chosen
    // unit.
    return anexo5::LinhasExportacao(cdsREC_DESP, p.inicio, p.fim);
}

// ---- the report -----------------------------------------------------------------

void TFQuadroV_577::MontaRelatorio() {
    Rel = std::make_unique<rpt::Report>(u"Rel"_s);
    rpt::Report& rel = *Rel;
    rel.page.paper = rpt::Paper::A4;
    rel.page.orientation = QPageLayout::Landscape;
    rel.page.setMargins(6.35, 6.35, 6.35, 6.35);
    // Block 1 drives the main report; the remaining blocks hang from its summary and print after
    // its last row.
    rel.pipeline = &ppDADOS1;
    const double largura = rel.page.sizeMm().width() - 2 * 6.35;
    // Collects the names of the amount fields as each section is built, so that one call at the
    // end formats them all.
    QStringList dinheiro;

    rpt::Band& cab = rel.pageHeader();
    leiaute::MontaCabecalhoSecao(cab, largura, kSecao, &ppCliente);

    // Block 1, the fund's revenue: the report's own rows, under their heading.
    const leiaute::Tabela receitas =
        tabelaReceita(u"ppQ1"_s, largura, {{"RECEITAS PREVIDENCIÁRIAS "}}, u"ppQ1ACUMULADO"_s, u"ppQ1ACUMULADO_ANT"_s,
                      u"RECEITAS REALIZADAS"_s);
    leiaute::MontaCabecalhoRepetido(rel, 1, receitas);
    dinheiro += leiaute::MontaDetalhe(rel.detail(), receitas, &ppDADOS1);

    // The other sections, one after the other in the summary.
    rpt::Band& sum = rel.summary();
    double y = 0;
    // Adds one section with its own data, repeated heading and detail. The order of the calls is
    // the order on paper, since `y` moves down 5 mm each time. A section built without it would
    // also miss the money format.
    auto secao = [&](const QString& nome, PipelineDataSet& pipeline, const leiaute::Tabela& t) -> rpt::Report& {
        rpt::Report& r = sum.addSubReport(nome, QRectF(0, y, largura, 5), false).report();
        r.pipeline = &pipeline;
        leiaute::MontaCabecalhoRepetido(r, 3, t);
        dinheiro += leiaute::MontaDetalhe(r.detail(), t, &pipeline);
        y += 5;
        return r;
    };

    // Blocks 2 and 3: the expense and the pension result.
    const double wNomeDespesa = largura - 7 * kValorDespesa;
    // The bands nest in three levels, the last number being the level: one over columns 3 to 7,
    // then 3 to 5 for this year and 6 to 7 for last year, then 3 to 4 for the settled amounts.
    const leiaute::Tabela despesas{
        u"ppQ2"_s,
        {{u"NOME"_s, wNomeDespesa, leiaute::Tipo::Texto, {{"DESPESAS PREVIDENCIÁRIAS"}}},
         {u"PREV_INICIAL"_s, kValorDespesa, leiaute::Tipo::Dinheiro, {{"DOTAÇÃO"}, {"INICIAL"}}},
         {u"PREV_ATUAL"_s, kValorDespesa, leiaute::Tipo::Dinheiro, {{"DOTAÇÃO"}, {"ATUALIZADA"}}},
         {u"PERIODO"_s, kValorDespesa, leiaute::Tipo::Dinheiro, {{"No Bimestre"}}},
         {u"ACUMULADO"_s, kValorDespesa, leiaute::Tipo::Dinheiro, {{"", "ppLabel38"}}},
         {u"RP_NAO_PROCESSADO"_s, kValorDespesa, leiaute::Tipo::Dinheiro, {{"RESTOS A PAGAR"}, {"NÃO PROCESSADO"}}},
         {u"ACUMULADO_ANT"_s, kValorDespesa, leiaute::Tipo::Dinheiro, {{"LIQUIDADAS"}, {"", "ppLabel39"}}},
         {u"RP_NAO_PROCESSADO_ANT"_s,
          kValorDespesa,
          leiaute::Tipo::Dinheiro,
          {{"RESTOS A PAGAR"}, {"NÃO PROCESSADO"}}}},
        {{u"DESPESAS EXECUTADAS"_s, 3, 7, 0}, {u""_s, 3, 5, 1}, {u""_s, 6, 7, 1}, {u"LIQUIDADAS"_s, 3, 4, 2}}};
    secao(u"SUBDESPESA"_s, ppDADOS2, despesas);
    // The year captions over each half of the executed expense.
    rel.label(u"ppQ2F1"_s).setObjectName(u"ppLabel55"_s);
    // Bands are named by prefix and position from 0, so F1 and F2 are the two blank year bands of
    // level 1. Renaming them lets AjustaRelatorio find them; a band inserted before them would
    // shift these names.
    rel.label(u"ppQ2F2"_s).setObjectName(u"ppLabel53"_s);

    // Block 4: the contributions to the fund.
    secao(u"SUBAPORTES"_s, ppDADOS3,
          tabelaReceita(u"ppQ3"_s, largura,
                        {{"APORTES DE RECURSOS PARA O REGIME PRÓPRIO DE"}, {"PREVIDÊNCIA DO SERVIDOR"}}, u"ppLabel62"_s,
                        u"ppLabel63"_s, u"RECEITAS REALIZADAS"_s));

    // Block 5: the budget reserve.
    const leiaute::Tabela reserva{
        u"ppQ4"_s,
        {{u"NOME"_s, largura - kValor, leiaute::Tipo::Texto, {{"RESERVA ORÇAMENTÁRIA DO RPPS"}}},
         {u"ACUMULADO"_s, kValor, leiaute::Tipo::Dinheiro, {{"PREVISÃO"}, {"ORÇAMENTÁRIA"}}}},
        {}};
    // The reserve's one amount is read from ACUMULADO although its heading says forecast; the
    // workbook takes it from the same column.
    secao(u"SUBRESERVA"_s, ppDADOS4, reserva);

    // Block 6: the fund's assets, balances before and at the end of the bimester.
    const leiaute::Tabela bens{u"ppQ5"_s,
                               {{u"NOME"_s, largura - 3 * kValor, leiaute::Tipo::Texto, {{"BENS E DIREITOS DO RPPS"}}},
                                {u"PREV_ATUAL"_s, kValor, leiaute::Tipo::Dinheiro, {{"", "ppLabel68"}}},
                                {u"ACUMULADO"_s, kValor, leiaute::Tipo::Dinheiro, {{"", "ppLabel73"}}},
                                {u"ACUMULADO_ANT"_s, kValor, leiaute::Tipo::Dinheiro, {{"", "ppLabel75"}}}},
                               {{u"PERÍODO DE REFERÊNCIA"_s, 1, 3, 0}}};
    // For assets, PREV_ATUAL carries the balance before the bimester, not a forecast, which is why
    // its caption is a month set on each print.
    secao(u"SUBBENS"_s, ppDADOS5, bens);

    // Block 7: the intra-budget revenue.
    secao(u"SUBRECINTRA"_s, ppDADOS6,
          tabelaReceita(u"ppQ6"_s, largura, {{"RECEITAS INTRA-ORÇAMENTÁRIAS - RPPS"}}, u"ppLabel28"_s, u"ppLabel29"_s,
                        u"RECEITAS REALIZADAS"_s));

    // Block 8: the intra-budget expense, then the note and the signatures.
    const double wNome8 = largura - 5 * kValor;
    // Five amounts only: unlike the main expense section, this one has no columns for unprocessed
    // commitments.
    const leiaute::Tabela intra{u"ppQ7"_s,
                                {{u"NOME"_s, wNome8, leiaute::Tipo::Texto, {{"DESPESAS INTRA-ORÇAMENTÁRIAS - RPPS"}}},
                                 {u"PREV_INICIAL"_s, kValor, leiaute::Tipo::Dinheiro, {{"DOTAÇÃO"}, {"INICIAL"}}},
                                 {u"PREV_ATUAL"_s, kValor, leiaute::Tipo::Dinheiro, {{"DOTAÇÃO"}, {"ATUALIZADA"}}},
                                 {u"PERIODO"_s, kValor, leiaute::Tipo::Dinheiro, {{"No Bimestre"}}},
                                 {u"ACUMULADO"_s, kValor, leiaute::Tipo::Dinheiro, {{"", "ppLabel78"}}},
                                 {u"ACUMULADO_ANT"_s, kValor, leiaute::Tipo::Dinheiro, {{"", "ppLabel79"}}}},
                                {{u"DESPESAS LIQUIDADAS"_s, 3, 5, 0}}};
    rpt::Report& r7 = secao(u"SUBDESINTRA"_s, ppDADOS7, intra);
    // The note and the signatures sit in the last section's summary, so they follow its rows. A
    // section added after this one would print below the signatures.
    rpt::Band& fim = r7.summary();
    rpt::Memo& obs = fim.addMemo(u"obs"_s, QRectF(0, 2, largura, 12), kNota);
    obs.wordWrap = true;
    obs.font.size = 6;
    // Hidden until AjustaRelatorio decides. It ends at 14 mm, above the signatures that start at
    // 16.
    obs.visible = false;
    fim.height = 15;
    AdicionaAssinaturas(fim, kSecao.assinaturas, largura, 16);

    // Must follow the last section, as `dinheiro` is complete only then.
    FormatoMonetario(rel, dinheiro);
    AdicionaRodape(rel.pageFooter(), kSecao.rodape.portaria, largura, kSecao.rodape.y, kSecao.rodape.fonte);
}

LC101_REGISTRA_JANELA(TFQuadroV_577, "FQuadroV_577");
