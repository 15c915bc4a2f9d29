/*
 * Prints annex IV as two tables drawn from one dataset: the credit operations, then the check of
 * the limits in a subreport. GeraQuadros builds the whole table in cdsOPC, applies the limits,
 * posts the summary and writes the requested copies. It then clones a second cursor, cdsAPURACAO,
 * and gives each cursor its own filter on GRUPO. The report, the spreadsheet and the export rely
 * on that split, so they follow a completed GeraQuadros.
 */
#include "rgf/anexo04/Unit559Rel04.h"

#include <QFile>
#include <QProgressBar>

#include "core/rcl/ArquivosResumoRGF.h"
#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/EstadoExecucao.h"
#include "core/comum/RegistroJanelas.h"
#include "core/anexo/LeiauteColunas.h"
#include "core/anexo/ModeloAnexo.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/ProgressoBarra.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Arquivos.h"
#include "platform/text/GravacaoAtomica.h"
#include "rgf/anexo04/LimitesAnexo4RGF.h"
#include "rgf/anexo04/uRGF_ANX4.h"

using namespace Qt::StringLiterals;

TFGF_Anx04* FGF_Anx04 = nullptr;

LC101_REGISTRA_JANELA(TFGF_Anx04, "FGF_Anx04");

namespace {

// kSecao below reads this string and kFamiliaAnexo4 reads kSecao; constants in a file are
// initialised from top to bottom, so the order matters.
const QString kTitulo = u"DEMONSTRATIVO DAS OPERAÇÕES DE CRÉDITO"_s;

// The title block, the court's region, the legal line, footer and signatures.
const leiaute::Secao kSecao = JanelaAnexoRGF::SecaoRGF(
    kTitulo, u"RGF - ANEXO IV (LRF, art. 55, inciso I, alínea \"d\" e inciso III alínea \"c\")"_s, u"ANEXO XL"_s);

const JanelaAnexo::Familia kFamiliaAnexo4{
    .nomeForm = u"FGF_Anx04"_s,
    .legenda = u"Anexo IV"_s,
    .titulo = u"Demonstrativo das Operações de Crédito"_s,
    .numero = 4,
    .demonstrativo = JanelaAnexo::Demonstrativo::RGF,
    .itensRG = {u"ANEXO 4 STN"_s, u"ANEXO 40 TCE-PI"_s},
    .nomeLista = u"FrmImprimeGF"_s,
    .planilha = u"Anexo IV - Op de Crédito"_s,
    .celulaCliente = u"A2"_s,
    .celulaPeriodo = u"A6"_s,
    .celulaUnidade = u"C8"_s,
    .celulaFonte = u"A48"_s,
    .padraoPdf = kPadraoPdfRGF,
    .codigoPublicacao = u"RGF_ANX4"_s,
    .tituloPublicacao = u"Anexo 04 - Operações de Crédito"_s,
    .topicoAjuda = u"::/RGF_577_ANEXO_IV.htm"_s,
    .topicoAjudaAudesp = u"::/RGF_577_ANEXO_IV_AUDESP.htm"_s,
    .arquivoTexto = u"AN04-559.TXT"_s,
    .rotulos = JanelaAnexo::RotulosDasSecoes({&kSecao}),
    .legendaFechar = u"Cancela"_s,
};

// ColunaLimite and AjustaColunasGrade refer to these columns by field name, so a name changed here
// must change there too.
const JanelaLimitesRGF::Limites kLimites{
    .arquivo = QString::fromLatin1(kArquivoLimitesOperacoes),
    .tipo = u"OPE"_s,
    .legenda = u"Digite os Limites (%) da RCL com as Operações de Crédito\ndefinido por Resolução do Senado Federal"_s,
    .colunas = {{u"DISCRICAO"_s, u"Discrição"_s, 152, true, true},
                {u"QUAD1"_s, u"Até o 1º Quadrimestre"_s},
                {u"QUAD2"_s, u"Até o 2º Quadrimestre"_s},
                {u"QUAD3"_s, u"Até o 3º Quadrimestre"_s}},
};

// The operations: realised in the period and up to its end.
const leiaute::Tabela kOperacoes{
    u"ppOPC"_s,
    {{u"NOME"_s, 123, leiaute::Tipo::Texto, {{"OPERAÇÕES DE CRÉDITO"}}},
     {u"PERIODO"_s, 40, leiaute::Tipo::Dinheiro, {{"No Quadrimestre", "ppquadro1B"}, {"de Referência"}}},
     {u"ACUMULADO"_s, 40.3, leiaute::Tipo::Dinheiro, {{"Até o Quadrimestre", "ppquadro1C"}, {"de Referência (a)"}}}},
    {{u"VALOR REALIZADO"_s, 1, 2, 0}}};

// The limits check: value and share of the RCL.
const leiaute::Tabela kApuracao{u"ppAPU"_s,
                                {{u"NOME"_s, 155.3, leiaute::Tipo::Texto, {{"APURAÇÃO DO CUMPRIMENTO DOS LIMITES"}}},
                                 {u"PERIODO"_s, 26, leiaute::Tipo::Dinheiro, {{"VALOR"}}},
                                 {u"ACUMULADO"_s, 22, leiaute::Tipo::Dinheiro, {{"% SOBRE A RCL"}}}},
                                {}};

}  // namespace

TFGF_Anx04::TFGF_Anx04(QWidget* dono) : JanelaLimitesRGF(kFamiliaAnexo4, kLimites, dono) {
    vinculaInstancia(FGF_Anx04);
    progresso = adicionaBarra(u"progresso"_s);
    MontaRelatorio();
}

TFGF_Anx04::~TFGF_Anx04() = default;

void TFGF_Anx04::MontaRelatorio() {
    Relatorio = std::make_unique<rpt::Report>(u"Relatorio"_s);
    rpt::Report& rel = *Relatorio;
    rel.page.paper = rpt::Paper::Letter;
    rel.page.setMargins(6.35, 6.35, 6.35, 6.35);
    rel.pipeline = &ppDBPipOPC;
    const double largura = rel.page.sizeMm().width() - 2 * 6.35;
    const double y = leiaute::MontaCabecalhoSecao(rel.pageHeader(), largura, kSecao, &ppCliente);
    leiaute::MontaCabecalho(rel.pageHeader(), y + 1, kOperacoes);
    QStringList dinheiro = leiaute::MontaDetalhe(rel.detail(), kOperacoes, &ppDBPipOPC);
    AdicionaRodape(rel.pageFooter(), kSecao.rodape.portaria, largura);
    // Under the source text when the audit court's ledger is used.
    const double yAudesp = rel.pageFooter().height;
    // Placed at the height the footer had after AdicionaRodape, and the footer then grows by 4 mm
    // to hold the 3.5 mm label. If the footer ended at 10 mm, the label would take 10 to 13.5 and
    // the footer would end at 14.
    rpt::Label& audesp = rel.pageFooter().addLabel(u"ppAudesp"_s, QRectF(0, yAudesp, 30, 3.5), u"audesp"_s);
    audesp.visible = false;
    rel.pageFooter().height = yAudesp + 4;

    // The limits part follows the operations, then the signatures.
    rpt::Report& sub = rel.summary().addSubReport(u"ppSubApuracao"_s, QRectF(0, 2, largura, 5), false).report();
    rel.summary().height = 8;
    // Copies the paper and margins, so it has to come after they are set on the main report.
    sub.page = rel.page;
    sub.pipeline = &ppDBPipAPURACAO;
    leiaute::MontaCabecalhoRepetido(sub, 0, kApuracao);
    // The subreport's money fields join the same list, so that the single FormatoMonetario call at
    // the end receives those of both tables.
    dinheiro << leiaute::MontaDetalhe(sub.detail(), kApuracao, &ppDBPipAPURACAO);
    // The signatures go in the subreport's summary, not the main one, so that they come after the
    // last row of the limits check.
    AdicionaAssinaturas(sub.summary(), kSecao.assinaturas, largura);
    // The limits rows are read through their own cursor, which a previous pass may have left at
    // the end; it goes back to the first row each time the subreport prints. Before a first print
    // the cursor is closed and is left alone.
    rel.subReport(u"ppSubApuracao"_s).onPrint = [this](rpt::Element&) {
        if (cdsAPURACAO.Active()) cdsAPURACAO.First();
    };
    FormatoMonetario(rel, dinheiro);
}

// Semesters use the last two limit columns: the 1st reads QUAD2 and the 2nd QUAD3, while
// quadrimester n reads QUADn. AjustaColunasGrade titles the grid by the same rule, so the two must
// change together, or a limit typed under one heading would be applied to another period.
QString TFGF_Anx04::ColunaLimite(const PeriodoAnexo& p) {
    if (p.tipo == PeriodoAnexo::Tipo::Semestre) return p.numero == 1 ? u"QUAD2"_s : u"QUAD3"_s;
    return u"QUAD%1"_s.arg(p.numero);
}

void TFGF_Anx04::AjustaColunasGrade() {
    QList<ColunaGrade>& colunas = DBGrid1->modelo()->colunas();
    // The visible semester box decides the mode. Each property is set for both modes, so going
    // back to quadrimesters restores the widths, titles and the QUAD1 column.
    const bool semestre = comboS->isVisible();
    for (ColunaGrade& c : colunas) {
        // The description gains 114 in width while QUAD1 is hidden.
        if (c.campo.compare(u"DISCRICAO"_s, Qt::CaseInsensitive) == 0) c.largura = semestre ? 266 : 152;
        if (c.campo.compare(u"QUAD1"_s, Qt::CaseInsensitive) == 0) c.visivel = !semestre;
        if (c.campo.compare(u"QUAD2"_s, Qt::CaseInsensitive) == 0)
            c.titulo = semestre ? u"Até o 1º Semestre"_s : u"Até o 2º Quadrimestre"_s;
        if (c.campo.compare(u"QUAD3"_s, Qt::CaseInsensitive) == 0)
            c.titulo = semestre ? u"Até o 2º Semestre"_s : u"Até o 3º Quadrimestre"_s;
    }
    DBGrid1->modelo()->colunasMudaram();
    DBGrid1->aplicaColunas();
}

void TFGF_Anx04::ZeraBarras() { progresso->setValue(0); }

// Returns a reference that the caller may write to. With the box unchecked the write lands in
// descarte_, and the base class's flag keeps its value.
bool& TFGF_Anx04::FlagMS() {
    // Set only by a print made for the TCE-MS export; another print leaves it.
    return ckms->isChecked() ? JanelaLimitesRGF::FlagMS() : descarte_;
}

// The order matters: the limits need the built table and the RCL, the summary needs the limits,
// and the copies are taken from the finished table. Splitting it by filter comes last, since the
// earlier steps look up rows of both parts.
void TFGF_Anx04::GeraQuadros(const Periodo& p) {
    const bool audesp = UsaAudesp == u"S"_s;
    uRGF_ANX4::Entrada e;
    e.DataInicial = p.inicio;
    e.DataFinal = p.fim;
    e.Divisor = Divisor();
    e.TIPOGERACAO = TIPOGERACAO();
    e.UsaAudesp = UsaAudesp;
    e.EntidadeCamara = EntidadeCamara;
    e.ModoSigap = MODO_SIGAP;
    e.Conexao = &dm->Conexao;
    uRGF_ANX4::Ultima = e;

    // This cursor is a clone over the previous print's data, so it is released before that table
    // is built again.
    cdsAPURACAO.Close();
    // The previous print left cdsOPC showing only GRUPO 1, which would keep AplicaLimitesAnexo4
    // from finding the rows of the limits part.
    cdsOPC.SetFiltered(false);
    TRGF_ANX4::GeraQuadro(cdsOPC, e, anexo::progressoDaBarra(progresso));

    // The RCL of the period, in the print's unit; without it the print ends.
    const RCLPeriodoRGF rcl = RCL(p);
    const QString coluna = ColunaLimite(p);
    // The grid holds one row per kind of limit: SEQ 3 is the general one and SEQ 4 that of revenue
    // anticipation, both taken from the period's column.
    const LimitesOperacoes limites{Limite(coluna, 3), Limite(coluna, 4)};
    // Only this call gets the RCL in the print's unit. ResumoAnexo4 receives it in reais, because
    // it works the table out again in reais when the print is in thousands.
    AplicaLimitesAnexo4(cdsOPC, anexo::DivideUnidade(rcl.figura, e.Divisor), limites, audesp, e.Divisor);
    // Totals in reais, only after a computation that completed.
    PostaResumoRGF(ResumoAnexo4(cdsOPC, e, rcl.figura, limites));

    // The TCE-MS and SIGAP copies are written together: a failed write
    // leaves both as the last completed print left them.
    const QString pasta = BuscaCaminho(u"D"_s);
    const QByteArray tabela = cdsOPC.XMLData();
    QList<std::pair<QString, QByteArray>> copias;
    if (ckms->isChecked()) copias << std::pair{arquivos::localiza(pasta, u"RGF_ANX4.XML"_s), tabela};
    if (MODO_SIGAP) copias << std::pair{arquivos::localiza(pasta, u"ANX4_RGF_SIGAP.XML"_s), tabela};
    if (!copias.isEmpty()) arquivos::gravaAtomicoJuntos(copias);
    // Set after the write, so a failed one does not mark the SIGAP data as produced.
    if (MODO_SIGAP) SIGAP_RGF_ANX4 = true;

    // The clone shares the rows of cdsOPC but has its own position and filter, so both parts can
    // be read without a second copy of the data. A row belongs to the operations with GRUPO 1 and
    // to the limits check with anything above; GRUPO 0 would appear in neither.
    cdsAPURACAO.CloneCursor(cdsOPC);
    cdsOPC.SetFilter(u"GRUPO = 1"_s);
    cdsOPC.SetFiltered(true);
    cdsAPURACAO.SetFilter(u"GRUPO > 1"_s);
    cdsAPURACAO.SetFiltered(true);
    cdsOPC.First();
    cdsAPURACAO.First();
}

void TFGF_Anx04::AjustaRelatorio(const Periodo& p) {
    rpt::Report& rel = relatorio();
    const bool semestre = p.tipo == PeriodoAnexo::Tipo::Semestre;
    rel.setCaption(u"ppquadro1B"_s, semestre ? u"No Semestre"_s : u"No Quadrimestre"_s);
    rel.setCaption(u"ppquadro1C"_s, semestre ? u"Até o Semestre"_s : u"Até o Quadrimestre"_s);
    // Set at each print in both directions, since the same report object may serve a print with
    // the court's ledger and then one without it.
    rel.label(u"ppAudesp"_s).visible = UsaAudesp == u"S"_s;
}

void TFGF_Anx04::PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo&) {
    // Both cursors are walked because each filter hides the other's rows. In the limits part,
    // column C receives a percentage instead of an amount.
    for (ClientDataSet* cds : {&cdsOPC, &cdsAPURACAO})
        for (cds->First(); !cds->Eof(); cds->Next()) {
            const int linha = cds->FieldByName(u"LINHAMA"_s).AsInteger();
            if (linha == 0) continue;
            planilha.numero(u"B%1"_s.arg(linha), cds->FieldByName(u"PERIODO"_s).AsFloat());
            planilha.numero(u"C%1"_s.arg(linha), cds->FieldByName(u"ACUMULADO"_s).AsFloat());
        }
}

QStringList TFGF_Anx04::LinhasExportacao(const Periodo& p) {
    // Both parts of the table, in its order.
    cdsOPC.SetFiltered(false);
    // LinhasExportacaoAnexo4 goes through whatever rows the cursor shows, so with the filter on it
    // would leave out the limits part. The filter is put back afterwards because the report and
    // PreenchePlanilha expect cdsOPC to hold the operations alone.
    const QStringList linhas = LinhasExportacaoAnexo4(cdsOPC, p.fim);
    cdsOPC.SetFilter(u"GRUPO = 1"_s);
    cdsOPC.SetFiltered(true);
    return linhas;
}
