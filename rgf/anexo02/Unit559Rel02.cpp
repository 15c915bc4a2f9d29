/*
 * Runs the window of the net consolidated debt statement: it takes the pension link and the
 * limits, computes two tables, prints them as one report and exports them. GeraQuadros drives the
 * computation: the debt table, the pension table, the revenue rows, the limit row that depends on
 * them, the summary and, last, the files. The member colunas_, set there, says how many period
 * columns the report shows and which one the summary takes. Rows are found by their ORDEM number,
 * which ties this code to the builder's numbering. The sheet and text exports read the same
 * finished tables.
 */
#include "rgf/anexo02/Unit559Rel02.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QRegularExpressionValidator>

#include <tuple>

#include "core/rcl/ArquivosResumoRGF.h"
#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/EstadoExecucao.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "core/comum/RegistroJanelas.h"
#include "core/comum/Utilitarios.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/LeiauteColunas.h"
#include "core/anexo/ModeloAnexo.h"
#include "core/anexo/ProgressoBarra.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Arquivos.h"
#include "platform/text/ErroConversao.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/text/Numeros.h"
#include "platform/ui/Mensagens.h"
#include "rgf/anexo02/RazaoDividaRGF.h"
#include "rgf/anexo02/uRGF_ANX2.h"
#include "rgf/anexo02/uRGF_ANX2_PR.h"

using namespace Qt::StringLiterals;

TFGF_Anx02* FGF_Anx02 = nullptr;

LC101_REGISTRA_JANELA(TFGF_Anx02, "FGF_Anx02");

namespace {

const QString kTitulo = u"DEMONSTRATIVO DA DÍVIDA CONSOLIDADA LÍQUIDA"_s;

const leiaute::Secao kSecao =
    JanelaAnexoRGF::SecaoRGF(kTitulo, u"RGF - ANEXO II (LRF, art. 55, inciso I, alínea \"b\")"_s, u"ANEXO XXXVIII"_s);

// Uses kSecao, which in turn uses kTitulo. Objects of one source file are initialised in the order
// they are written, so the three must keep this order.
const JanelaAnexo::Familia kFamiliaAnexo2{
    .nomeForm = u"FGF_Anx02"_s,
    .legenda = u"Anexo II"_s,
    .titulo = u"Demonstrativo da Dívida Consolidada"_s,
    .numero = 2,
    .demonstrativo = JanelaAnexo::Demonstrativo::RGF,
    .itensRG = {u"ANEXO 2 STN"_s, u"ANEXO 38 TCE-PI"_s},
    .nomeLista = u"FrmImprimeGF"_s,
    .planilha = u"Anexo II - Dívida"_s,
    .celulaCliente = u"A2"_s,
    .celulaPeriodo = u"A6"_s,
    .celulaUnidade = u"J8"_s,
    .celulaFonte = u"A52"_s,
    .padraoPdf = kPadraoPdfRGF,
    .codigoPublicacao = u"RGF_ANX2"_s,
    .tituloPublicacao = u"Anexo 02 - Dívida Consolidada Líquida"_s,
    .topicoAjuda = u"::/RGF_577_ANEXO_II.htm"_s,
    .topicoAjudaAudesp = u"::/RGF_577_ANEXO_II_AUDESP.htm"_s,
    .arquivoTexto = u"AN02-559.TXT"_s,
    .rotulos = JanelaAnexo::RotulosDasSecoes({&kSecao}),
    .legendaFechar = u"Cancela"_s,
};

// The column names are shared: CompletaLimite reads the limits by them, and AjustaColunasGrade
// finds the grid columns by the QUAD names.
const JanelaLimitesRGF::Limites kLimites{
    .arquivo = QString::fromLatin1(kArquivoLimitesDivida),
    .tipo = u"DCL"_s,
    .legenda = u"Digite os Limites (%) da RCL com a Dívida Consolidada\ndefinido por Resolução do Senado Federal"_s,
    .colunas = {{u"SALD_ANT"_s, u"Saldo Anterior  "_s},
                {u"QUAD1"_s, u"Até o 1º Quadrimestre "_s},
                {u"QUAD2"_s, u"Até o 2º Quadrimestre "_s},
                {u"QUAD3"_s, u"Até o 3º Quadrimestre "_s}},
};

// Position 0 is the previous year and 1 to 3 are the periods, the same layout as the arrays of
// four values and as colunas_. The two tables name their columns differently, so code that serves
// both is given one of these two lists.
const QStringList kValores{u"EXER_ANT"_s, u"QUADR1"_s, u"QUADR2"_s, u"QUADR3"_s};
const QStringList kValoresPrev{u"EXERC_ANT"_s, u"QUAD1"_s, u"QUAD2"_s, u"QUAD3"_s};

// The consolidated debt: the previous year's balance and the balance at the
// end of each period of the year.
const leiaute::Tabela kDivida{u"ppDCL"_s,
                              {{u"NOME"_s, 83.2, leiaute::Tipo::Texto, {{"CÁCULO DA DÍVIDA CONSOLIDADA LÍQUIDA"}}},
                               {u"EXER_ANT"_s, 30, leiaute::Tipo::Dinheiro, {{"SALDO EXERCÍCIO"}, {"ANTERIOR"}}},
                               {u"QUADR1"_s, 30, leiaute::Tipo::Dinheiro, {{"", "ppquadro1"}}},
                               {u"QUADR2"_s, 30, leiaute::Tipo::Dinheiro, {{"", "ppquadro2"}}},
                               {u"QUADR3"_s, 30, leiaute::Tipo::Dinheiro, {{"", "ppquadro3"}}}},
                              {{u"SALDO DO EXERCÍCIO"_s, 2, 4, 0}}};
// The name follows the table's, ppDCL and then F0, as ppPREVF0 does for ppPREV. AjustaRelatorio
// finds the band by it to add the year, so a renamed table needs a new name here.
const QString kSaldoExercicio = u"ppDCLF0"_s;  // the band over the period columns

// The pension regime's debt.
const leiaute::Tabela kPrevidencia{
    u"ppPREV"_s,
    {{u"DESCRICAO"_s, 83.2, leiaute::Tipo::Texto, {{"REGIME PREVIDENCIÁRIO"}}},
     {u"EXERC_ANT"_s, 30, leiaute::Tipo::Dinheiro, {{"Saldo Exercicio"}, {"Anterior"}}},
     {u"QUAD1"_s, 30, leiaute::Tipo::Dinheiro, {{"Até o 1º ", "ppPrev1"}, {"Quadrimestre", "ppPrevPeriodo1"}}},
     {u"QUAD2"_s, 30, leiaute::Tipo::Dinheiro, {{"Até o 2º ", "ppPrev2"}, {"Quadrimestre", "ppPrevPeriodo2"}}},
     {u"QUAD3"_s, 30, leiaute::Tipo::Dinheiro, {{"Até o 3º ", "ppPrev3"}, {"Quadrimestre", "ppPrevPeriodo3"}}}},
    {{u"SALDO DO EXERCICIO"_s, 2, 4, 0}}};
const QString kSaldoExercicioPrev = u"ppPREVF0"_s;

// The periods of a kind: first and last day of each column.
QList<std::pair<QDate, QDate>> periodosDoAno(bool semestre, int ano) {
    // MontaPrevidencia runs its builder once per pair, in this order, so two semesters leave the
    // third period column without a source.
    if (semestre) return {{QDate(ano, 1, 1), QDate(ano, 6, 30)}, {QDate(ano, 7, 1), QDate(ano, 12, 31)}};
    return {{QDate(ano, 1, 1), QDate(ano, 4, 30)},
            {QDate(ano, 5, 1), QDate(ano, 8, 31)},
            {QDate(ano, 9, 1), QDate(ano, 12, 31)}};
}

// A missing row counts as zero. Locate moves the cursor, so a loop walking the same table must not
// call this.
double valorDe(ClientDataSet& cds, int ordem, const QString& campo) {
    return cds.Locate(u"ORDEM"_s, ordem) ? cds.FieldByName(campo).AsFloat() : 0.0;
}

// All four columns are written, zeros included, so a period that was not computed loses any
// earlier figure. A table without the row is left as it is.
void gravaValores(ClientDataSet& cds, int ordem, const std::array<double, 4>& v) {
    if (!cds.Locate(u"ORDEM"_s, ordem)) return;
    cds.Edit();
    for (int i = 0; i < 4; ++i) cds.FieldByName(kValores[i]).SetAsFloat(v[i]);
    cds.Post();
}

}  // namespace

// The constructor and MontaPrevidencia both take the fields from here, so the two definitions
// cannot drift apart. Some names differ from the builder's: its NOME becomes DESCRICAO and its
// EXER_ANT becomes EXERC_ANT.
QList<FieldDef> TFGF_Anx02::CamposPrevidencia() {
    return {FieldDef(u"DESCRICAO"_s, FieldType::String, 100), FieldDef(u"EXPORTAR"_s, FieldType::String, 10),
            FieldDef(u"EXERC_ANT"_s, FieldType::Float),       FieldDef(u"QUAD1"_s, FieldType::Float),
            FieldDef(u"QUAD2"_s, FieldType::Float),           FieldDef(u"QUAD3"_s, FieldType::Float),
            FieldDef(u"LINHAMA"_s, FieldType::Integer),       FieldDef(u"SIGAPLRF_RO"_s, FieldType::String, 40),
            FieldDef(u"TIPOGERACAO"_s, FieldType::String, 2)};
}

TFGF_Anx02::TFGF_Anx02(QWidget* dono) : JanelaLimitesRGF(kFamiliaAnexo2, kLimites, dono) {
    vinculaInstancia(FGF_Anx02);

    PAINELVINCULO = new QWidget(areaOpcoes());
    PAINELVINCULO->setObjectName(u"PAINELVINCULO"_s);
    auto* h = new QHBoxLayout(PAINELVINCULO);
    h->setContentsMargins(0, 0, 0, 0);
    auto* legenda = new QLabel(u"Vinculo:\nPREVIDENCIÁRIO:"_s, PAINELVINCULO);
    h->addWidget(legenda);
    // Digits only: the link goes to the ledger's statements as a pattern.
    auto* digitos = new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,3}"_s), PAINELVINCULO);
    // Each code under its own caption, as in RREO VI's panel.
    const struct {
        QLineEdit** campo;
        QString nome, rotulo;
    } campos[] = {{&VINGRUPO, u"VINGRUPO"_s, u"Grupo:"_s}, {&VINCODIGO, u"VINCODIGO"_s, u"Código:"_s}};
    // Each entry points to the member itself, so the loop can create the edit and store it there.
    // Three characters is also the most VinculoPrevidencia accepts for a part. Both edits share
    // one validator, which belongs to the panel because setValidator takes no ownership.
    for (const auto& c : campos) {
        *c.campo = new QLineEdit(PAINELVINCULO);
        (*c.campo)->setObjectName(c.nome);
        (*c.campo)->setMaxLength(3);
        (*c.campo)->setValidator(digitos);
        (*c.campo)->setFixedWidth(40);
        auto* rotulo = new QLabel(c.rotulo, PAINELVINCULO);
        rotulo->setBuddy(*c.campo);
        h->addWidget(rotulo);
        h->addWidget(*c.campo);
    }
    h->addStretch();
    areaOpcoes()->layout()->addWidget(PAINELVINCULO);

    Memo1 = new QLabel(
        u"ATENÇÃO: \n\nAs Informações deste relatório são calculadas a partir dos \n"
        u"Lançamentos   do  Diário  Razão,  e  do  Calculo  da Receita Corrente \n"
        u"Líquida (LRF, Art. 53, inciso I - Anexo III - RREO) portanto  caso houver\n"
        u"divergências nos valores aqui demonstrados - Recalcule o Anexo III da RREO\n"
        u"->\"Receita Corrente Líquida\"."_s,
        areaOpcoes());
    Memo1->setObjectName(u"Memo1"_s);
    areaOpcoes()->layout()->addWidget(Memo1);
    progresso = adicionaBarra(u"progresso"_s);

    CdsPrevTemp.SetFieldDefs(CamposPrevidencia());
    MontaRelatorio();
}

TFGF_Anx02::~TFGF_Anx02() = default;

// Answers for the record cdsDCL stands on, so it is meant for the moment the report prints that
// row. A false leaves the amount out; whether a dash takes its place is decided in the detail
// band.
bool TFGF_Anx02::mostraValor(const QString& campo) {
    if (!cdsDCL.Active()) return false;
    const int ordem = cdsDCL.FieldByName(u"ORDEM"_s).AsInteger();
    if (ordem == 79 || ordem == 110) return false;  // headings
    // The deductions never print at or below zero: a shortfall is shown as
    // row 130.
    if (ordem == 20) return cdsDCL.FieldByName(campo).AsFloat() > 0;
    return true;
}

void TFGF_Anx02::MontaRelatorio() {
    Relatorio = std::make_unique<rpt::Report>(u"Relatorio"_s);
    rpt::Report& rel = *Relatorio;
    rel.page.paper = rpt::Paper::Letter;
    rel.page.setMargins(6.35, 6.35, 6.35, 6.35);
    rel.pipeline = &ppDBPipDCL;
    const double largura = rel.page.sizeMm().width() - 2 * 6.35;
    const double y = leiaute::MontaCabecalhoSecao(rel.pageHeader(), largura, kSecao, &ppCliente);
    leiaute::MontaCabecalho(rel.pageHeader(), y + 1, kDivida);

    // A rule closes each block of rows.
    rpt::Group& bloco = rel.addGroup(u"grupoGRUPO"_s, u"GRUPO"_s);
    bloco.footer().addLine(u"ppLinhaGrupo"_s, QRectF(0, 0, leiaute::Largura(kDivida), 0.2));
    bloco.footer().height = 0.5;
    leiaute::MontaDetalhe(rel.detail(), kDivida, &ppDBPipDCL);
    // Each amount has a dash in its place, printed where the amount is not
    // (the detail band decides both); the typed limit prints beside the
    // limit row only.
    QList<std::tuple<int, rpt::Element*, rpt::Element*>> colunas;
    // Column 0 is the row's name, so the amounts start at 1 and c - 1 is their index in kValores.
    for (int c = 1; c < kDivida.colunas.size(); ++c) {
        rpt::DBText& valor = rel.dbText(leiaute::NomeCampo(kDivida, c));
        // Rows 50 and 60 are percentages of the RCL: two decimals in either
        // unit (they come from the amounts in reais).
        valor.onPrint = [this](rpt::Element& e) {
            // One element prints this column for every row, so the format is chosen anew each
            // time; otherwise the percentage format of row 50 would stay on for the amounts after
            // it.
            const int ordem = cdsDCL.Active() ? cdsDCL.FieldByName(u"ORDEM"_s).AsInteger() : 0;
            static_cast<rpt::DBText&>(e).displayFormat =
                ordem == 50 || ordem == 60 ? FormatoPercentual() : FormatoValor();
        };
        const double x = leiaute::Esquerda(kDivida, c);
        rpt::Label& traco =
            rel.detail().addLabel(u"ppTraco"_s + kDivida.colunas[c].campo,
                                  QRectF(x + 0.5, 0, kDivida.colunas[c].largura - 1, kDivida.alturaDetalhe), u"-"_s);
        traco.font.size = kDivida.tamanhoFonteDetalhe;
        traco.alignment = Qt::AlignRight | Qt::AlignVCenter;
        colunas << std::tuple{c - 1, &valor, &traco};
    }
    rpt::Label& perc = rel.detail().addLabel(u"PERC"_s, QRectF(60, 0, 23, kDivida.alturaDetalhe), QString());
    perc.font.size = kDivida.tamanhoFonteDetalhe;
    perc.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The label lies over the right end of the name column and shows beside row 70 alone. Limites
    // gives it its text before the print.
    perc.onPrint = [this](rpt::Element& e) {
        e.visible = cdsDCL.Active() && cdsDCL.FieldByName(u"ORDEM"_s).AsInteger() == 70;
    };
    // In the first quadrimester colunas_ is 1: indexes 0 and 1 print, while 2 and 3 stay blank,
    // without a dash. The dash belongs to row 20, so the headings, which mostraValor also refuses,
    // stay empty. The list is captured by copy because the local one ends with this method; the
    // elements it points to belong to the report.
    rel.detail().onBeforePrint = [this, colunas](rpt::Band&) {
        const int ordem = cdsDCL.Active() ? cdsDCL.FieldByName(u"ORDEM"_s).AsInteger() : 0;
        for (const auto& [i, valor, traco] : colunas) {
            const bool coluna = i <= colunas_;
            const bool mostra = coluna && mostraValor(kValores[i]);
            valor->visible = mostra;
            traco->visible = coluna && !mostra && ordem == 20;
        }
    };
    AdicionaRodape(rel.pageFooter(), kSecao.rodape.portaria, largura);
    // Read after AdicionaRodape, so that the label goes below what the footer already holds; the
    // height is then raised to make room for it.
    const double yAudesp = rel.pageFooter().height;
    rpt::Label& audesp = rel.pageFooter().addLabel(u"ppAudesp"_s, QRectF(0, yAudesp, 30, 3.5), u"audesp"_s);
    audesp.visible = false;
    rel.pageFooter().height = yAudesp + 4;

    // Under the consolidated debt its signatures, then the pension table
    // with its own.
    AdicionaAssinaturas(rel.summary(), u"ppRegAss2"_s, largura);
    // Each block starts from the height the summary has reached, so the signatures have to be
    // added before this is read, and the height raised again once the subreport is in place.
    const double ySub = rel.summary().height + 4;
    rpt::Report& sub = rel.summary().addSubReport(u"ppSubPrevidencia"_s, QRectF(0, ySub, largura, 5), false).report();
    rel.summary().height = ySub + 6;
    // Takes the page as it stands now, so the paper and the margins must have been set before this
    // line.
    sub.page = rel.page;
    sub.pipeline = &ppDBPipPREV;
    rpt::Label& titulo = sub.title().addLabel(u"ppTituloPrev"_s, QRectF(0, 0, leiaute::Largura(kPrevidencia), 4),
                                              u"CÁLCULO DA DÍVIDA CONSOLIDADA LÍQUIDA PREVIDENCIÁRIA"_s);
    titulo.font.size = 7;
    titulo.font.bold = true;
    titulo.alignment = Qt::AlignCenter;
    leiaute::MontaCabecalhoRepetido(sub, 4.5, kPrevidencia);
    QStringList dinheiroPrev = leiaute::MontaDetalhe(sub.detail(), kPrevidencia, &ppDBPipPREV);
    rpt::Memo& nota = sub.summary().addMemo(
        u"ppNotaPrev"_s, QRectF(0, 1, largura, 7),
        u"Nota: Quando as deduções forem negativas, o valor é demonstrado como Insuficiência Financeira, entre as "
        u"obrigações não integrantes da dívida consolidada, e a linha das deduções recebe um traço."_s,
        true);
    nota.font.size = 6;
    sub.summary().height = 8;
    AdicionaRodape(sub.summary(), u"pplblPortaria1"_s, largura, 9);
    AdicionaAssinaturas(sub.summary(), u"ppRegAss1"_s, largura, sub.summary().height + 2);
    // Other code walks the same table and leaves its cursor elsewhere; the rewind makes the
    // subreport start at the first row in each print.
    rel.subReport(u"ppSubPrevidencia"_s).onPrint = [this](rpt::Element&) {
        if (CdsPrevTemp.Active()) CdsPrevTemp.First();
    };
    // The pension columns get one format for all rows. The debt columns are not handled this way
    // because their percentage rows need another.
    FormatoMonetario(sub, dinheiroPrev);
}

void TFGF_Anx02::AjustaColunasGrade() {
    QList<ColunaGrade>& colunas = DBGrid1->modelo()->colunas();
    // The visible semester combo tells which kind of period is in use. The titles and the
    // visibility are set in both cases, so switching back to quadrimesters restores them; QUAD3 is
    // hidden because a year has two semesters.
    const bool semestre = comboS->isVisible();
    for (ColunaGrade& c : colunas) {
        if (c.campo.compare(u"QUAD1"_s, Qt::CaseInsensitive) == 0)
            c.titulo = semestre ? u"Até o 1º Semestre "_s : u"Até o 1º Quadrimestre "_s;
        if (c.campo.compare(u"QUAD2"_s, Qt::CaseInsensitive) == 0)
            c.titulo = semestre ? u"Até o 2º Semestre "_s : u"Até o 2º Quadrimestre "_s;
        if (c.campo.compare(u"QUAD3"_s, Qt::CaseInsensitive) == 0) c.visivel = !semestre;
    }
    DBGrid1->modelo()->colunasMudaram();
    DBGrid1->aplicaColunas();
}

void TFGF_Anx02::ZeraBarras() { progresso->setValue(0); }

void TFGF_Anx02::GeraQuadros(const Periodo& p) {
    // The link is checked before anything is computed.
    QString vinculo;
    try {
        vinculo = razaoDivida::VinculoPrevidencia(VINGRUPO->text(), VINCODIGO->text());
    } catch (const ErroConversao&) {
        ui::mostraMensagem(
            u"Atenção: o Vínculo Previdenciário deve ser informado apenas com números (até três "
            u"dígitos no grupo e três no código)!"_s,
            this);
        // The message has already given the reason; throwing here ends the print while the tables
        // of the previous one are still untouched.
        throw OperacaoCancelada();
    }
    progresso->setMaximum(320);
    progresso->setValue(0);
    const bool semestre = p.tipo == PeriodoAnexo::Tipo::Semestre;
    // Semester 1 gives 1 and any other gives 2; a quadrimester's number is held between 1 and 3,
    // so the name QUADR plus this number is always a real column. It is set this early because the
    // builder's input, the summary and the report's layout all read it.
    colunas_ = semestre ? (p.numero == 1 ? 1 : 2) : std::clamp(p.numero, 1, 3);
    const anexo::Progresso passo = anexo::progressoDaBarra(progresso);

    uRGF_ANX2::Entrada e;
    e.PeriodoFinal = p.fim;
    e.Divisor = Divisor();
    e.TipoPeriodo = semestre ? 1 : 0;
    e.VinculoPrevidencia = vinculo;
    e.TIPOGERACAO = TIPOGERACAO();
    e.UNIDADE = Divisor();
    e.SEMESTRE = colunas_;
    e.UsaAudesp = UsaAudesp;
    e.EntidadeCamara = EntidadeCamara;
    e.ModoSigap = MODO_SIGAP;
    e.Conexao = &dm->Conexao;
    uRGF_ANX2::Ultima = e;
    TRGF_ANX2::GeraQuadro(cdsDCL, e, passo);
    // RCL and Limites write rows 40, 50, 60 and 70 into cdsDCL after this. The builder's own file
    // gets the state kept here, while P632AX02BMA.XML gets the completed table.
    const QByteArray comoConstruida = cdsDCL.XMLData();  // before the RCL rows

    const QByteArray ultimaPrevidencia = MontaPrevidencia(p, vinculo);

    const RCLPeriodoRGF rcl = RCL(p);
    // Must come after RCL, since row 70 is a percentage of the revenue that RCL has just put in
    // row 40.
    Limites();
    // Totals in reais, only after a computation that completed, and before
    // any file of the annex: a summary refused leaves them all as they were.
    Resumo_Limite(p, e, rcl);

    // The files of the two courts' exports and the builders' tables, written
    // together: a print refused or cancelled before here leaves them all as
    // they were.
    const QString pasta = BuscaCaminho(u"D"_s);
    const QByteArray divida = cdsDCL.XMLData(), previdencia = CdsPrevTemp.XMLData();
    QList<std::pair<QString, QByteArray>> arquivosAnexo{
        {arquivos::localiza(pasta, u"P632AX02AMA.XML"_s), previdencia},
        {arquivos::localiza(pasta, u"P632AX02BMA.XML"_s), divida},
        {arquivos::localiza(pasta, QString::fromLatin1(uRGF_ANX2::kArquivoAnexo2RGF)), comoConstruida},
        {arquivos::localiza(pasta, QString::fromLatin1(uRGF_ANX2_PR::kArquivoPrevidenciaAnexo2RGF)), ultimaPrevidencia}};
    if (MODO_SIGAP)
        arquivosAnexo << std::pair{arquivos::localiza(pasta, u"ANX2_RGF_SIGAP.XML"_s), divida}
                      << std::pair{arquivos::localiza(pasta, u"ANX2_RGF_PREV_SIGAP.XML"_s), previdencia}
                      << std::pair{arquivos::localiza(pasta, u"ANX2_RGF_LIMITES_SIGAP.XML"_s), CarregaLimites().XMLData()};
    arquivos::gravaAtomicoJuntos(arquivosAnexo);
    // A file of an older version that no print writes any more.
    QFile::remove(arquivos::localiza(pasta, u"ANX2_RGF_DCL.XML"_s));
    // The flag follows the write, so an exception while saving leaves it as it was.
    if (MODO_SIGAP) SIGAP_RGF_ANX2 = true;
    // The lookups by row number have moved the cursor, so both tables go back to their first row
    // for whatever reads them next.
    cdsDCL.First();
    CdsPrevTemp.First();
}

// The first run covers the whole year and supplies the list of rows, their names and the previous
// balance; one more run per period supplies the balances, matched by SEQ. The return value is the
// packet of the last run, that of the year's final period, which GeraQuadros saves as the
// builder's file.
QByteArray TFGF_Anx02::MontaPrevidencia(const Periodo& p, const QString& vinculo) {
    const bool semestre = p.tipo == PeriodoAnexo::Tipo::Semestre;
    const anexo::Progresso passo = anexo::progressoDaBarra(progresso);
    uRGF_ANX2_PR::Entrada e;
    e.PeriodoInicial = QDate(p.ano.toInt(), 1, 1);
    e.PeriodoFinal = QDate(p.ano.toInt(), 12, 31);
    e.Divisor = Divisor();
    e.VinculoPrevidencia = vinculo;
    e.TipoGeracao = TIPOGERACAO();
    e.UsaAudesp = UsaAudesp;
    e.EntidadeCamara = EntidadeCamara;
    e.Conexao = &dm->Conexao;
    // Keeps the whole-year input: the loop further down changes the dates in e only after this
    // copy was made.
    uRGF_ANX2_PR::Ultima = e;
    if (cdsPREV.Active()) cdsPREV.EmptyDataSet();
    TRGF_ANX2_PR::GeraQuadro(cdsPREV, e, passo);
    ClientDataSet* ultima = &cdsPREV;

    // Every period of the kind, whatever the chosen one: the TCE-MS export
    // and the text file take them all.
    QList<QHash<int, double>> porPeriodo;
    for (const auto& [inicio, fim] : periodosDoAno(semestre, p.ano.toInt())) {
        e.PeriodoInicial = inicio;
        e.PeriodoFinal = fim;
        if (CdsAux.Active()) CdsAux.EmptyDataSet();
        TRGF_ANX2_PR::GeraQuadro(CdsAux, e, passo);
        ultima = &CdsAux;
        QHash<int, double> saldos;
        // SEQ is the key that joins the runs. A number that a period does not have reads as 0 when
        // the columns are filled.
        for (CdsAux.First(); !CdsAux.Eof(); CdsAux.Next())
            saldos.insert(CdsAux.FieldByName(u"SEQ"_s).AsInteger(), CdsAux.FieldByName(u"BIM_ATUAL"_s).AsFloat());
        porPeriodo << saldos;
    }

    CdsPrevTemp.Close();
    CdsPrevTemp.SetFieldDefs(CamposPrevidencia());
    CdsPrevTemp.CreateDataSet();
    for (cdsPREV.First(); !cdsPREV.Eof(); cdsPREV.Next()) {
        const int seq = cdsPREV.FieldByName(u"SEQ"_s).AsInteger();
        CdsPrevTemp.Append();
        CdsPrevTemp.FieldByName(u"DESCRICAO"_s).SetAsString(cdsPREV.FieldByName(u"NOME"_s).AsString());
        CdsPrevTemp.FieldByName(u"EXPORTAR"_s).SetAsString(cdsPREV.FieldByName(u"EXPORTAR"_s).AsString());
        CdsPrevTemp.FieldByName(u"EXERC_ANT"_s).SetAsFloat(cdsPREV.FieldByName(u"EXER_ANT"_s).AsFloat());
        CdsPrevTemp.FieldByName(u"LINHAMA"_s).SetAsInteger(cdsPREV.FieldByName(u"LINHAMA"_s).AsInteger());
        CdsPrevTemp.FieldByName(u"SIGAPLRF_RO"_s).SetAsString(cdsPREV.FieldByName(u"SIGAPLRF_RO"_s).AsString());
        CdsPrevTemp.FieldByName(u"TIPOGERACAO"_s).SetAsString(cdsPREV.FieldByName(u"TIPOGERACAO"_s).AsString());
        // With semesters porPeriodo has two entries, so QUAD1 takes January to June, QUAD2 July to
        // December, and QUAD3 gets 0. Later periods are filled even when the first one is printed;
        // AjustaRelatorio hides them on paper.
        for (int k = 1; k <= 3; ++k)
            CdsPrevTemp.FieldByName(u"QUAD%1"_s.arg(k))
                .SetAsFloat(k <= porPeriodo.size() ? porPeriodo[k - 1].value(seq) : 0.0);
        CdsPrevTemp.Post();
    }
    return ultima->XMLData();
}

// The base class finds the revenue and this override also fills the rows that depend on it. The
// figures are returned because Resumo_Limite needs them again for a table in reais.
RCLPeriodoRGF TFGF_Anx02::RCL(const Periodo& p) {
    progresso->setValue(progresso->value() + 1);
    const RCLPeriodoRGF rcl = JanelaLimitesRGF::RCL(p);
    CompletaRCL(cdsDCL, rcl, p, Divisor());
    return rcl;
}

// Works on the table and unit it is given, not on cdsDCL and Divisor(), so that Resumo_Limite can
// run it on a second table with d equal to 1.
void TFGF_Anx02::CompletaRCL(ClientDataSet& cds, const RCLPeriodoRGF& rcl, const Periodo& p, int d) {
    const TipoPeriodoRGF tipo =
        p.tipo == PeriodoAnexo::Tipo::Semestre ? TipoPeriodoRGF::Semestre : TipoPeriodoRGF::Quadrimestre;
    // The RCL of the previous year and of each period of the year up to the
    // chosen one, and the debt's share of it where it is above 0.
    std::array<double, 4> receita{}, base{};
    // The array base stays in reais whatever the unit, with the previous year at position 0.
    // Periods without a figure keep 0, and the bound of three in the loop protects the array.
    base[0] = rcl.saldoAnterior;
    const QStringList campos = CamposRCLPeriodo(tipo, p.numero);
    for (int i = 0; i < campos.size() && i < 3; ++i) base[i + 1] = rcl.campos.value(campos[i]);
    // In the unit with the four decimals of reais the RCL's figures keep: in
    // thousands rounded once, when printed.
    for (int i = 0; i < 4; ++i) receita[i] = base[i] > 0 ? anexo::ComoMoedaNaUnidade(base[i] / d, d) : 0.0;
    gravaValores(cds, 40, receita);
    for (const auto& [alvo, origem] : {std::pair{50, 1}, std::pair{60, 30}}) {
        std::array<double, 4> percentual{};
        // Dividing base by d brings the revenue to the table's unit: a debt of 2,500 in thousands
        // against a revenue of 10,000,000 reais is 2,500 / 10,000 * 100 = 25. It uses base rather
        // than row 40, so the rounding of that row does not enter. Where the revenue is zero or
        // negative the share stays 0 and nothing is divided.
        for (int i = 0; i < 4; ++i)
            if (base[i] > 0) percentual[i] = ArredondaValor(valorDe(cds, origem, kValores[i]) / (base[i] / d) * 100, 4);
        gravaValores(cds, alvo, percentual);
    }
}

void TFGF_Anx02::Limites() {
    CompletaLimite(cdsDCL, Divisor());
    // With a limit of 120 the label reads "<120% >".
    relatorio().setCaption(u"PERC"_s, u"<"_s + numeros::geral(Limite(u"QUAD1"_s)) + u"% >"_s);
}

void TFGF_Anx02::CompletaLimite(ClientDataSet& cds, int d) {
    std::array<double, 4> limite{};
    const QString colunas[] = {u"SALD_ANT"_s, u"QUAD1"_s, u"QUAD2"_s, u"QUAD3"_s};
    // Each column has its own limit: 120 over a revenue of 10,000 gives 12,000. The revenue is
    // read from row 40, already in the table's unit, so CompletaRCL must have run on the same
    // table, and d is needed only for the rounding.
    for (int i = 0; i < 4; ++i)
        limite[i] = anexo::ComoMoedaNaUnidade(Limite(colunas[i]) * valorDe(cds, 40, kValores[i]) / 100, d);
    gravaValores(cds, 70, limite);
}

void TFGF_Anx02::Resumo_Limite(const Periodo& p, const uRGF_ANX2::Entrada& e, const RCLPeriodoRGF& rcl) {
    // At R$ 1000 the table is built again in reais, so the summary holds what
    // an R$ 1 print would post, never thousands rounded times 1000.
    ClientDataSet emReais(u"cdsDCLReais"_s);
    ClientDataSet* tabela = &cdsDCL;
    if (e.Divisor > 1) {
        // A copy, so the caller's input keeps its unit; both unit fields change together because
        // GeraQuadros gives them the same value. The revenue and limit rows are filled again as
        // well, since that is done outside the builder. No progress is passed, so this second
        // build does not move the bar.
        uRGF_ANX2::Entrada reais = e;
        reais.Divisor = reais.UNIDADE = 1;
        TRGF_ANX2::GeraQuadro(emReais, reais);
        CompletaRCL(emReais, rcl, p, 1);
        CompletaLimite(emReais, 1);
        tabela = &emReais;
    }
    // Picks the chosen period's column. From it the summary gets row 30, the amount behind the
    // percentage in row 60, and row 70, the limit it is held against.
    const QString coluna = u"QUADR%1"_s.arg(colunas_);
    PostaResumoRGF({{4, {valorDe(*tabela, 30, coluna)}}, {5, {valorDe(*tabela, 70, coluna)}}});
}

void TFGF_Anx02::AjustaRelatorio(const Periodo& p) {
    rpt::Report& rel = relatorio();
    const bool semestre = p.tipo == PeriodoAnexo::Tipo::Semestre;
    rel.setCaption(kSaldoExercicio, u"SALDO DO EXERCÍCIO "_s + p.ano);
    rel.setCaption(kSaldoExercicioPrev, u"SALDO DO EXERCICIO "_s + p.ano);
    // The report is built once, in the constructor, and used for every print, so each caption and
    // visibility is set both ways: a column hidden for the first period has to come back for the
    // second.
    for (int c = 1; c <= 3; ++c) {
        const bool mostra = c <= colunas_;
        const QString cabecalho = u"ppquadro%1"_s.arg(c);
        rel.setCaption(cabecalho, semestre ? u"Até o %1º Semestre"_s.arg(c) : u"Até o %1º Quadrimestre"_s.arg(c));
        rel.label(cabecalho).visible = mostra;
        rel.setCaption(u"ppPrevPeriodo%1"_s.arg(c), semestre ? u"Semestre"_s : u"Quadrimestre"_s);
        rel.label(u"ppPrev%1"_s.arg(c)).visible = mostra;
        rel.label(u"ppPrevPeriodo%1"_s.arg(c)).visible = mostra;
        // The pension detail has no handler that decides row by row, so the column's element
        // itself is switched off. The debt amounts are left to the detail band, which compares
        // them with colunas_.
        rel.find(leiaute::NomeCampo(kPrevidencia, u"QUAD%1"_s.arg(c)))->visible = mostra;
    }
    const bool audesp = UsaAudesp == u"S"_s;
    rel.label(u"ppAudesp"_s).visible = audesp;
    rel.setCaption(u"pplblPortaria1"_s, DescPortaria);
}

void TFGF_Anx02::PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo&) {
    // Rows that share a line of the court's sheet overwrite each other.
    for (cdsDCL.First(); !cdsDCL.Eof(); cdsDCL.Next()) {
        // LINHAMA is the line on the sheet, and 0 marks a row that has none. With 12, the previous
        // balance goes to B12 and the first two periods to E12 and F12.
        const int linha = cdsDCL.FieldByName(u"LINHAMA"_s).AsInteger();
        if (linha == 0) continue;
        planilha.numero(u"B%1"_s.arg(linha), cdsDCL.FieldByName(u"EXER_ANT"_s).AsFloat());
        planilha.numero(u"E%1"_s.arg(linha), cdsDCL.FieldByName(u"QUADR1"_s).AsFloat());
        planilha.numero(u"F%1"_s.arg(linha), cdsDCL.FieldByName(u"QUADR2"_s).AsFloat());
    }
    for (CdsPrevTemp.First(); !CdsPrevTemp.Eof(); CdsPrevTemp.Next()) {
        const int linha = CdsPrevTemp.FieldByName(u"LINHAMA"_s).AsInteger();
        if (linha == 0) continue;
        planilha.numero(u"B%1"_s.arg(linha), CdsPrevTemp.FieldByName(u"EXERC_ANT"_s).AsFloat());
        planilha.numero(u"E%1"_s.arg(linha), CdsPrevTemp.FieldByName(u"QUAD1"_s).AsFloat());
        planilha.numero(u"F%1"_s.arg(linha), CdsPrevTemp.FieldByName(u"QUAD2"_s).AsFloat());
    }
}

QStringList TFGF_Anx02::LinhasExportacao(const Periodo& p) {
    // The previous balance goes out only for a period that does not start in
    // January, as the receiving layout expects.
    const bool janeiro = p.inicio.month() == 1;
    QStringList linhas;
    // The list campos names the previous balance first and then the periods, which lets both
    // tables share this code although their fields differ. A row without an EXPORTAR code gives no
    // line.
    auto linha = [&](ClientDataSet& cds, const QStringList& campos) {
        const QString codigo = cds.FieldByName(u"EXPORTAR"_s).AsString();
        if (codigo.trimmed().isEmpty()) return;
        double periodos = 0;
        for (int k = 1; k <= 3; ++k) periodos += cds.FieldByName(campos[k]).AsFloat();
        // For a period that ends on 31 August 2024 the line opens with 02, Con, the code adjusted
        // to ten characters, 2024 and 08. Four signed amounts follow, the second and the fourth
        // fixed at 0.
        linhas << u"02"_s + u"Con"_s + AjustaTamanho(10, codigo) + p.fim.toString(u"yyyy"_s) + p.fim.toString(u"MM"_s) +
                      FormataValorSinal(janeiro ? 0.0 : cds.FieldByName(campos[0]).AsFloat()) + FormataValorSinal(0) +
                      FormataValorSinal(periodos) + FormataValorSinal(0);
    };
    for (cdsDCL.First(); !cdsDCL.Eof(); cdsDCL.Next()) linha(cdsDCL, kValores);
    for (CdsPrevTemp.First(); !CdsPrevTemp.Eof(); CdsPrevTemp.Next()) linha(CdsPrevTemp, kValoresPrev);
    return linhas;
}
