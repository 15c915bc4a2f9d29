/*
 * Drives the annex III window from the typed amounts and the builder tables to the printed report,
 * the stored figure, the spreadsheet and the export lines. The constructor lays out one report in
 * two sections that read the same cursor, with month columns left unbound until a print.
 * GeraQuadros then builds last year's and this year's tables, has CalculoRCL join them, and calls
 * TIT_CAMP to point the twelve month columns at the chosen window. Closing the preview stores the
 * results it left in RCL and RCLAnterior. The spreadsheet and the export reuse N and the tables of
 * that same run, so they depend on GeraQuadros having gone first.
 */
#include "rreo/anexo03/UnitRel03.h"

#include <QFile>
#include <QLayout>

#include "core/rcl/ArquivosRCL.h"
#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/EstadoExecucao.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "core/comum/RegistroJanelas.h"
#include "core/comum/Utilitarios.h"
#include "core/anexo/LeiauteColunas.h"
#include "core/anexo/ModeloAnexo.h"
#include "core/anexo/ProgressoBarra.h"
#include "platform/db/Auxiliares.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportPreview.h"
#include "platform/text/Arquivos.h"
#include "platform/text/Erro.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo03/uRREO_ANX3_RCL.h"

TForm03* Form03 = nullptr;

using namespace Qt::StringLiterals;

namespace {

// Holds the amounts typed by the user; it is created at show when missing and rewritten at print
// when it has no rows.
const QString kArquivoDados = u"ANX3_RCL_RJ36_Dados.XML"_s;

QString pastaDados() { return BuscaCaminho(u"D"_s); }

// Columns run over two years: k from 1 to 12 is January to December of last year, 13 to 24 the
// same months of the exercise year.
QString coluna(int k) { return CalculoRCL::Coluna(k); }

// There is no WHERE, so every CADCLI row gets 'N'. It runs at show and again before each builder
// run, which keeps the flag in step with the check box that is never offered.
void UpdateFundeb(db::Conexao& c) { db::executaSql(c, u"UPDATE CADCLI SET RREO_RCL_FUNDEB = 'N'"_s); }

const QStringList kTitulos = {u"DEMONSTRATIVO DA RECEITA CORRENTE LÍQUIDA"_s,
                              u"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s,
                              u"ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"_s};
const QString kLinhaAnexo = u"RREO - Anexo III (LRF, Art. 53, inciso I)"_s;
const QString kFonte = u"FONTE: GORV - Contabilidade"_s;

// The two sections' fixed parts, by component name. The court's region
// carries no titles: the title block stays, with the court's strip under it.
const leiaute::Secao kSecao1{.titulos = {u"ppCabSTN1"_s, u"ppcli4"_s, kTitulos, u"pperi4"_s},
                             .linhaAnexo = kLinhaAnexo,
                             .unidade = u"ppunid"_s,
                             .pi = {u"ppR1"_s, u"ANEXO XXVII"_s, {}, u"ppResoPI"_s, u"PERI1"_s},
                             .rodape = {.portaria = u"pplblPortaria"_s, .fonte = kFonte},
                             .assinaturas = u"ppRegAss1"_s};
const leiaute::Secao kSecao2{.titulos = {u"ppCabSTN2"_s, u"ppcli5"_s, kTitulos, u"PPERI5"_s},
                             .linhaAnexo = kLinhaAnexo,
                             .unidade = u"ppunid2"_s,
                             .pi = {u"ppR2"_s, u"ANEXO XXVII"_s, {}, u"ppResoPI1"_s, u"peri2"_s},
                             .rodape = {.portaria = u"pplblPortaria2"_s, .fonte = kFonte},
                             .assinaturas = u"ppRegAss2"_s};
// The position is the section number used below: 0 is the main report, 1 the subreport.
const leiaute::Secao* const kSecoes[] = {&kSecao1, &kSecao2};

const QString kSubSecao2 = u"ppSubReport2"_s;  // the second section
// The split of the twelve months: the first section takes 1 to 7, the second starts at 7 + 1 = 8.
constexpr int kMesesSecao1 = 7;

// Month heading `MES`j and month field `CAMPO`j (two digits); TIT_CAMP sets
// the caption and the column at print.
QString nomeMes(int j) { return u"MES%1"_s.arg(j, 2, 10, QLatin1Char('0')); }
// These names tie the layout to TIT_CAMP, which looks the elements up by them; both sides must go
// through this function.
QString nomeCampo(int j) { return u"CAMPO%1"_s.arg(j, 2, 10, QLatin1Char('0')); }

// The columns of a section: the caption, then months 1-7 (first section)
// or 8-12, the total and the estimate (second), all of one width, that of
// a large city's yearly total; the caption takes what they leave.
leiaute::Tabela tabelaSecao(int secao, double largura) {
    const double wMes = leiaute::kLarguraValor;
    // Seven value columns are taken off in both sections: seven months in the first, and five
    // months, total and estimate (5 + 1 + 1) in the second. The row captions therefore have the
    // same width in both.
    const double wNome = largura - kMesesSecao1 * wMes;
    leiaute::Tabela t;
    t.prefixo = secao == 0 ? u"ppcli4"_s : u"ppcli5"_s;
    t.colunas << leiaute::Coluna{u"NOCAT"_s, wNome, leiaute::Tipo::Texto, {{u"ESPECIFICAÇÃO"_s}}};
    const int primeiro = secao == 0 ? 1 : kMesesSecao1 + 1;
    const int ultimo = secao == 0 ? kMesesSecao1 : 12;
    // coluna(1) is only a placeholder that makes each column a data field; TIT_CAMP binds the real
    // column at every print, since it depends on the bimester.
    for (int j = primeiro; j <= ultimo; ++j)
        t.colunas << leiaute::Coluna{coluna(1), wMes, leiaute::Tipo::Dinheiro, {{QString(), nomeMes(j)}}, nomeCampo(j)};
    if (secao == 1) {
        // No field name here, because the total is not stored in the print table: ppVariable1 is
        // placed over this column and adds it up row by row. Its heading is fixed, as TIT_CAMP
        // stops at month 12.
        t.colunas << leiaute::Coluna{QString(), wMes, leiaute::Tipo::Dinheiro, {{u"TOTAL"_s, nomeMes(13)}}};
        t.colunas << leiaute::Coluna{u"PREV_ATUAL"_s,
                                     wMes,
                                     leiaute::Tipo::Dinheiro,
                                     {{u"PREVISÃO"_s}, {u"ATUALIZADA"_s, nomeMes(14)}},
                                     u"ppPrevAtual"_s};
    }
    // The band covers received revenue only. In the second section the columns are caption 0,
    // months 1 to 5, total 6 and estimate 7, so 8 - 2 = 6 ends it at the total and leaves the
    // estimate outside.
    const int ultimaFaixa = secao == 0 ? kMesesSecao1 : t.colunas.size() - 2;
    t.faixas << leiaute::Faixa{u"EVOLUÇÃO DA RECEITA REALIZADA NOS ÚLTIMOS 12 MESES"_s, 1, ultimaFaixa, 0};
    return t;
}

}  // namespace

// The period labels take the twelve-month window (RotulosCliente).
const JanelaAnexo::Familia kFamiliaAnexo3{
    .nomeForm = u"Form03"_s,
    .legenda = u"Anexo III"_s,
    .titulo = u"Receita Corrente Líquida"_s,
    .numero = 3,
    .itensRG = {u"ANEXO 3 STN"_s, u"ANEXO 27 TCE-PI"_s},
    .planilha = u"Anexo III - RCL"_s,
    .celulaUnidade = u"O10"_s,
    .celulaFonte = u"A41"_s,
    .codigoPublicacao = u"RREO_ANX4"_s,
    .tituloPublicacao = u"Anexo 04 - Receita Corrente Líquida"_s,
    .topicoAjuda = u"::/RREO_577_ANEXO_III.htm"_s,
    .arquivoTexto = u"AN03-560.TXT"_s,
    .rotulos = JanelaAnexo::RotulosDasSecoes({&kSecao1, &kSecao2}),
};

TForm03::TForm03(QWidget* dono) : JanelaAnexoBimestre(kFamiliaAnexo3, dono) {
    vinculaInstancia(Form03);
    chFundeb = new QCheckBox(u"Dedução do FUNDEB \nConforme Layout AUDESP"_s, areaOpcoes());
    chFundeb->setObjectName(u"chFundeb"_s);
    areaOpcoes()->layout()->addWidget(chFundeb);
    progressoREC = adicionaBarra(u"progressoREC"_s);
    VinculaArquivoTrabalho(cdsRCLant, u"RREO_ANX3_RCL_ANT.XML"_s);
    VinculaArquivoTrabalho(cdsRCL, u"RREO_ANX3_RCL.XML"_s);
    MontaRelatorio();
}

TForm03::~TForm03() = default;

// Accepts months counted on past December: 13 gives (13 - 1) % 12 = 0, "JAN/" again. k must be at
// least 1, since 0 would index before the array.
QString TForm03::Mes(int k) {
    static const char* const kMeses[] = {"JAN/", "FEV/", "MAR/", "ABR/", "MAI/", "JUN/",
                                         "JUL/", "AGO/", "SET/", "OUT/", "NOV/", "DEZ/"};
    return QLatin1String(kMeses[(k - 1) % 12]);
}

// The window opens in the month after the bimester, one year earlier: bimester 3 of 2012 gives
// Mes(7) and Mes(6), "JUL/2011 A JUN/2012". Bimester 6 needs its own case because Mes(13) is
// January of the same year, not of the year before.
QString TForm03::PeriodoDozeMeses(int b, int ano) {
    if (b == 6) return u"JAN/%1 A DEZ/%1"_s.arg(ano);
    return (Mes(2 * b + 1) + QString::number(ano - 1) + u" A "_s + Mes(2 * b) + QString::number(ano)).toUpper();
}

QString TForm03::ArquivoImpressao() { return CalculoRCL().ArquivoImpressao(); }

// ---- the report -------------------------------------------------------------

void TForm03::MontaRelatorio() {
    Relatorio = std::make_unique<rpt::Report>(u"Relatorio"_s);
    rpt::Report& rel = *Relatorio;
    rel.page.setMargins(6.35, 6.35, 6.35, 6.35);
    rel.pipeline = &DBPipPrint;
    const double largura = rel.page.sizeMm().width() - 2 * 6.35;

    // The first section shows seven months, the second the last five, the
    // total and the updated estimate.
    // The first section's signatures print under its rows, before the
    // second section.
    constexpr double kAlturaAssinaturas = 20;
    // The subreport sits in the summary band, so it prints after the last row of the first
    // section, below the height kept for the signatures. It takes over the page settings, which is
    // why the margins are set before this point.
    rpt::Report& sub = rel.summary().addSubReport(kSubSecao2, QRectF(0, kAlturaAssinaturas, largura, 5), true).report();
    sub.page = rel.page;
    sub.pipeline = &DBPipPrint;
    QStringList dinheiro;
    for (int secao = 0; secao < 2; ++secao) {
        rpt::Report& r = secao == 0 ? rel : sub;
        const leiaute::Secao& modelo = *kSecoes[secao];
        const leiaute::Tabela t = tabelaSecao(secao, largura);
        rpt::Band& cab = r.pageHeader();
        const double y = leiaute::MontaCabecalhoSecao(cab, largura, modelo, &ppCliente);
        leiaute::MontaCabecalho(cab, y + 1, t);
        // The money field names of both sections are gathered here and given their format in one
        // call after the loop.
        dinheiro += leiaute::MontaDetalhe(r.detail(), t, &DBPipPrint);
        if (secao == 1) {
            // ppVariable1: the window's twelve months of the row.
            const int total = t.colunas.size() - 2;
            // Inset by 0.5 on the left and narrowed by 1, which leaves the same gap on both sides
            // of the column.
            rpt::Variable& v = r.detail().addVariable(
                u"ppVariable1"_s,
                QRectF(leiaute::Esquerda(t, total) + 0.5, 0, t.colunas[total].largura - 1, t.alturaDetalhe));
            v.font.size = t.tamanhoFonteDetalhe;
            v.alignment = Qt::AlignRight | Qt::AlignVCenter;
            // Runs while the report prints, not here, so it reads N and the cursor's row as they
            // stand then; TIT_CAMP must have set N for this print.
            v.onCalc = [this](rpt::Variable& var, QVariant& valor) {
                // ppVariable1Calc
                double soma = 0;
                // Twelve columns ending at N: with N = 14 it adds columns 3 to 14, March of last
                // year to February of this one.
                for (int k = N - 11; k <= N; ++k) soma += cdsPrint.FieldByName(coluna(k)).AsFloat();
                valor = soma;
                var.displayFormat = FormatoValor();
            };
        }
        AdicionaRodape(r.pageFooter(), modelo.rodape.portaria, largura, modelo.rodape.y, modelo.rodape.fonte);
        AdicionaAssinaturas(r.summary(), modelo.assinaturas, largura, 1);
    }
    // Both sections share one cursor, which the first has read to its end; without the rewind the
    // second would have no rows to show.
    rel.subReport(kSubSecao2).onPrint = [this](rpt::Element&) {
        // ppSubReport2Print: the second section starts again at the first row.
        if (cdsPrint.Active()) cdsPrint.First();
    };
    FormatoMonetario(rel, dinheiro);
}

// ---- show -------------------------------------------------------------------

void TForm03::AoMostrar() {
    try {
        ClientDataSet tmp;
        Cria_Tabela_Anx3_RCL_RJ36_CONF(tmp, pastaDados());
        // Written only when missing, so that opening the window never replaces amounts already
        // typed.
        if (!QFile::exists(arquivos::localiza(pastaDados(), kArquivoDados)))
            Cria_Tabela_Anx3_RCL_RJ36_Dados(tmp, pastaDados());
    } catch (const OperacaoCancelada&) {
        // Leaves the rest of the show undone, including the FUNDEB reset below; a refused write,
        // in contrast, is reported and the show goes on.
        return;  // the structure warning was shown
    } catch (const arquivos::ErroGravacao&) {
        // The disk or the folder refused the file, which stays whole: said
        // once, as a print says it; the rest of the show still runs.
        TrataErroBanco(mensagemDaExcecao(std::current_exception()));
    }
    chFundeb->setVisible(false);
    chFundeb->setChecked(false);
    ExecutaProtegido([] { UpdateFundeb(dm->Conexao); });
}

// ---- print ------------------------------------------------------------------

bool TForm03::DigitadoSemLinhas() {
    const QString arquivo = arquivos::localiza(pastaDados(), kArquivoDados);
    if (!QFile::exists(arquivo)) return false;
    ClientDataSet dados;
    try {
        dados.LoadFromFile(arquivo);
    } catch (const DataSetError&) {
        // An unreadable file counts as not empty, otherwise GeraQuadros would write fresh rows
        // over it.
        return false;  // the print table's load tells it
    }
    return dados.IsEmpty();
}

void TForm03::RotulosCliente(const Periodo& p, const QString& cliente) {
    // The base labels go first, so that the twelve-month text is what remains in the period label
    // of both sections.
    JanelaAnexoBimestre::RotulosCliente(p, cliente);
    rpt::Report& rel = *Relatorio;
    const QString periodo = PeriodoDozeMeses(p.numero, p.ano.toInt());
    for (const leiaute::Secao* s : kSecoes) rel.setCaption(s->titulos.periodo, periodo);
}

void TForm03::GeraQuadros(const Periodo& p) {
    // Kept in members because TIT_CAMP, the missing-database message and GravaRCL need them, the
    // last one only when the preview closes.
    bimestre_ = p.numero;
    ano_ = p.ano.toInt();
    // A typed file without rows is one where nothing was typed: its rows are
    // written from the definitions, as for a missing file, so that the
    // databases' figures print and the RCL stored is theirs (without rows
    // every builder row would be dropped and the RCL stored as 0).
    if (DigitadoSemLinhas()) {
        ClientDataSet tmp;
        Cria_Tabela_Anx3_RCL_RJ36_Dados(tmp, pastaDados());
    }
    progressoREC->setMaximum(50);
    progressoREC->setValue(0);

    // Last year's months, when its database is there.
    AnteriorIgnorado = !BaseAnteriorOK;
    // When last year's database is missing this block is skipped, and Calcula below gets a null
    // pointer instead of cdsRCLant, which may still hold rows from an earlier print.
    if (BaseAnteriorOK) {
        if (!dm->ConexaoAnt.conectada()) dm->ConexaoAnt.abre();
        // The two shared queries are closed before they change connection.
        dm->sqlClasse.fecha();
        dm->qrClasse.fecha();
        dm->sqlClasse.setConexao(dm->ConexaoAnt);
        dm->qrClasse.setConexao(dm->ConexaoAnt);
        UpdateFundeb(dm->Conexao);
        const uRREO_ANX3_RCL::Entrada anterior{QString::number(ano_ - 1), &dm->ConexaoAnt};
        uRREO_ANX3_RCL::Ultima = anterior;
        if (cdsRCLant.Active()) cdsRCLant.EmptyDataSet();
        TRREO_ANX3_RCL::GeraQuadro(cdsRCLant, anterior, anexo::progressoDaBarra(progressoREC));
    }

    // This year's, always in reais.
    dm->sqlClasse.fecha();
    dm->qrClasse.fecha();
    // Points the shared queries back to this year's database, since the block above may have left
    // them on last year's.
    dm->sqlClasse.setConexao(dm->Conexao);
    dm->qrClasse.setConexao(dm->Conexao);
    UpdateFundeb(dm->Conexao);
    const uRREO_ANX3_RCL::Entrada atual{QString::number(ano_), &dm->Conexao};
    uRREO_ANX3_RCL::Ultima = atual;
    if (cdsRCL.Active()) cdsRCL.EmptyDataSet();
    TRREO_ANX3_RCL::GeraQuadro(cdsRCL, atual, anexo::progressoDaBarra(progressoREC));

    // The print table in memory, written once; the report reads it without
    // the employer-contribution row.
    const CalculoRCL::Resultado r =
        calculo.Calcula(BaseAnteriorOK ? &cdsRCLant : nullptr, cdsRCL, bimestre_, Divisor());
    // Held until the preview closes, when GravaRCL stores them.
    RCLAnterior = r.RCLAnterior;
    RCL = r.RCL;
    TIT_CAMP();
    cdsPrint.Close();
    // The filter and the index are set on the clone, so the employer-contribution row is hidden
    // from the report while calculo's own table keeps it.
    cdsPrint.CloneCursor(calculo.tabela());
    cdsPrint.SetIndexFieldNames(u"SEQ"_s);
    cdsPrint.SetFilter(u"SEQ<>%1"_s.arg(CalculoRCL::kLinhaPatronal));
    cdsPrint.SetFiltered(true);
    cdsPrint.First();
}

// Binds the window to the fixed month columns. With N = 14, j = 1 gives k = 3, March of last year,
// and j = 12 gives k = 14, which is Mes(2) of this year. Headings and fields are set from the same
// k, so they cannot drift apart.
void TForm03::TIT_CAMP() {
    N = CalculoRCL::UltimaColuna(bimestre_);
    rpt::Report& rel = *Relatorio;
    for (int j = 1; j <= 12; ++j) {
        const int k = N - 12 + j;
        const QString rotulo = k <= 12 ? Mes(k) + QString::number(ano_ - 1) : Mes(k - 12) + QString::number(ano_);
        rel.setCaption(nomeMes(j), rotulo);
        rel.dbText(nomeCampo(j)).field = coluna(k);
    }
}

void TForm03::AjustaRelatorio(const Periodo&) {
    progressoREC->setValue(0);
    if (AnteriorIgnorado)
        ui::mensagem(u"Atenção"_s,
                     u"A Base de Dados do ano anterior (%1) não está disponível: os meses de %1 "
                     "trazem apenas os valores digitados, e o saldo do ano anterior da RCL é a "
                     "soma desses valores."_s.arg(ano_ - 1),
                     ui::Icone::Informacao, ui::Botao::Ok, ui::Botao::Ok, this);
}

void TForm03::AoFecharPrevia(const Periodo&) { GravaRCL(); }

// Uses what the last GeraQuadros left in the members; before a first print the year and bimester
// are still 0.
void TForm03::GravaRCL() { CalculoRCL::GravaRCL(ano_, bimestre_, RCL, RCLAnterior); }

// ---- side outputs -----------------------------------------------------------

void TForm03::PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo&) {
    rpt::Report& rel = *Relatorio;
    planilha.texto(u"A8"_s, rel.label(kSecao1.titulos.periodo).caption);
    // Months go into B to M; N and O, written apart below, take the total and the updated
    // estimate.
    static const char* const kColunas[] = {"B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M"};
    for (int j = 0; j < 12; ++j)
        planilha.texto(QLatin1String(kColunas[j]) + u"13"_s, rel.label(nomeMes(j + 1)).caption);
    planilha.texto(u"O13"_s, QString::number(ano_));
    ClientDataSet CDSXml;
    // Reads the saved print table rather than cdsPrint, so the report's filter does not apply and
    // the report's cursor stays where it is.
    CDSXml.LoadFromFile(ArquivoImpressao());
    CDSXml.SetIndexFieldNames(u"SEQ"_s);
    for (CDSXml.First(); !CDSXml.Eof(); CDSXml.Next()) {
        // TIPO is used as the row number on the sheet: "15" fills B15 to O15. Blank or "0" means
        // the line has no place there and is skipped.
        const QString r = CDSXml.FieldByName(u"TIPO"_s).AsString().trimmed();
        if (r.isEmpty() || r == QLatin1String("0")) continue;
        double soma = 0;
        for (int j = 0; j < 12; ++j) {
            // Same window as the report: j = 0 reads column N - 11 and j = 11 reads column N, so
            // each value falls under the heading written in row 13.
            const double v = CDSXml.FieldByName(coluna(N - 11 + j)).AsFloat();
            soma += v;
            planilha.numero(QLatin1String(kColunas[j]) + r, v);
        }
        planilha.numero(u"N"_s + r, soma);
        planilha.numero(u"O"_s + r, CDSXml.FieldByName(u"PREV_ATUAL"_s).AsFloat());
    }
}

// The exercise year's computed amounts of the two months of the bimester,
// in reais (the builder's table), without the typed ones.
QStringList TForm03::LinhasExportacao(const Periodo& p) {
    const QString ano = p.fim.toString(u"yyyy"_s);
    const bool janeiro = p.inicio.month() == 1;
    QStringList linhas;
    ClientDataSet& c = cdsRCL;
    // The filter and index of cdsRCL are changed for the export and put back at the end, so the
    // table is returned as it was found.
    const QString filtroAntes = c.Filter();
    const bool filtradoAntes = c.Filtered();
    const QString indiceAntes = c.IndexFieldNames();
    c.SetIndexFieldNames(u"SEQ"_s);
    // Lines without an export code, such as the builder's IRRF line, stay out.
    c.SetFilter(u" exportar <> '' "_s);
    c.SetFiltered(true);
    // Months are the outer loop: all lines of the first month come out before those of the second.
    for (const QDate& mes : {p.inicio, p.fim}) {
        const bool primeiro = mes == p.inicio;
        for (c.First(); !c.Eof(); c.Next()) {
            // The estimate is a yearly figure, so it goes out only with January; the other months,
            // February included, carry 0.
            const double estimativa = primeiro && janeiro ? c.FieldByName(u"PREV_ATUAL"_s).AsFloat() : 0.0;
            // The order of the pieces is the record's layout: "03", three blanks, the code fitted
            // to 10, year, two-digit month, estimate, amount, five blanks. The amount comes from
            // the column of the month's number, so April reads VALOR4.
            linhas << u"03"_s + QString(3, QLatin1Char(' ')) +
                          AjustaTamanho(10, c.FieldByName(u"EXPORTAR"_s).AsString()) + ano + mes.toString(u"MM"_s) +
                          FormataValorSinal(estimativa) +
                          FormataValorSinal(c.FieldByName(u"VALOR%1"_s.arg(mes.month())).AsFloat()) +
                          QString(5, QLatin1Char(' '));
        }
    }
    c.SetFiltered(filtradoAntes);
    c.SetFilter(filtroAntes);
    c.SetIndexFieldNames(indiceAntes);
    return linhas;
}

LC101_REGISTRA_JANELA(TForm03, "Form03");
