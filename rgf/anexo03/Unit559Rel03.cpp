/*
 * Lays out the annex III report once, when the window is built, and fills it again at each print.
 * A showing puts a table of fixed rows in tabela_; GeraQuadros loads it into cdsDGC, adds the
 * ledger sums, the RCL and the limits, posts the summary, writes the files and only then stores
 * the result back in tabela_. AjustaRelatorio, PreenchePlanilha and LinhasExportacao work on the
 * cdsDGC or colunas_ that GeraQuadros leaves, so they need a completed run of it first.
 */
#include "rgf/anexo03/Unit559Rel03.h"

#include <QLabel>
#include <QLayout>
#include <QProgressBar>

#include "core/rcl/ArquivosResumoRGF.h"
#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/EstadoExecucao.h"
#include "core/comum/RegistroJanelas.h"
#include "core/anexo/LeiauteColunas.h"
#include "core/anexo/ModeloAnexo.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Arquivos.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/text/Numeros.h"
#include "rgf/anexo03/QuadroAnexo3RGF.h"

using namespace Qt::StringLiterals;

TFGF_Anx03* FGF_Anx03 = nullptr;

LC101_REGISTRA_JANELA(TFGF_Anx03, "FGF_Anx03");

namespace {

// Constants in one file are initialised from top to bottom: kSecao reads kTitulo and
// kFamiliaAnexo3 reads kSecao, so the three must stay in this order.
const QString kTitulo = u"DEMONSTRATIVO DAS GARANTIAS E CONTRAGARANTIAS DE VALORES"_s;

// The title block, the court's region, the legal line, footer and signatures.
const leiaute::Secao kSecao = JanelaAnexoRGF::SecaoRGF(
    kTitulo, u"RGF - ANEXO III (LRF, art. 55, inciso I, alínea \"c\" e art. 40, § 1º)"_s, u"ANEXO XXXIX"_s);

const JanelaAnexo::Familia kFamiliaAnexo3{
    .nomeForm = u"FGF_Anx03"_s,
    .legenda = u"Anexo III"_s,
    .titulo = u"Demostrativo das Garantias e Contragarantias de Valores"_s,
    .numero = 3,
    .demonstrativo = JanelaAnexo::Demonstrativo::RGF,
    .itensRG = {u"ANEXO 3 STN"_s, u"ANEXO 39 TCE-PI"_s},
    .nomeLista = u"FrmImprimeGF"_s,
    .planilha = u"Anexo III - Garantias"_s,
    .celulaCliente = u"A2"_s,
    .celulaPeriodo = u"A6"_s,
    .celulaUnidade = u"J8"_s,
    .celulaFonte = u"A31"_s,
    .padraoPdf = kPadraoPdfRGF,
    .codigoPublicacao = u"RGF_ANX3"_s,
    .tituloPublicacao = u"Anexo 03 - Garantias e Contragarantia de Valores"_s,
    .topicoAjuda = u"::/RGF_577_ANEXO_III.htm"_s,
    .topicoAjudaAudesp = u"::/RGF_577_ANEXO_III_AUDESP.htm"_s,
    .arquivoTexto = u"AN03-559.TXT"_s,
    .rotulos = JanelaAnexo::RotulosDasSecoes({&kSecao}),
    .legendaFechar = u"Cancela"_s,
};

// The field names in colunas are the ones GeraQuadros passes to Limite; renaming one here means
// renaming it there too.
const JanelaLimitesRGF::Limites kLimites{
    .arquivo = QString::fromLatin1(kArquivoLimitesDivida),
    .tipo = u"DGC"_s,
    .legenda =
        u"Digite os Limites (%) da RCL com as Garantias e Contragarantias de Valores\ndefinido por "
        u"Resolução do Senado Federal"_s,
    .colunas = {{u"SALD_ANT"_s, u"Saldo Anterior"_s},
                {u"QUAD1"_s, u"Até o 1º Quadrimestre"_s},
                {u"QUAD2"_s, u"Até o 2º Quadrimestre"_s},
                {u"QUAD3"_s, u"Até o 3º Quadrimestre"_s}},
};

// The heading of each block (repeated at each NATU): the block's name, the
// previous year's balance and the period columns the print shows.
const leiaute::Tabela kGarantias{u"ppDGC"_s,
                                 {{u"NOME"_s, 83.3, leiaute::Tipo::Texto, {{"", "ppLabel4"}}},
                                  {u"EXER_ANT"_s, 30, leiaute::Tipo::Dinheiro, {{"SALDO EXERCÍCIO ANTERIOR"}}},
                                  {u"QUADR1"_s, 30, leiaute::Tipo::Dinheiro, {{"", "ppquadro1"}}},
                                  {u"QUADR2"_s, 30, leiaute::Tipo::Dinheiro, {{"", "ppquadro2"}}},
                                  {u"QUADR3"_s, 30, leiaute::Tipo::Dinheiro, {{"", "ppquadro3"}}}},
                                 {{u"SALDO DO EXERCÍCIO"_s, 2, 4, 0}}};
// The band over the period columns: "SALDO DO EXERCÍCIO " + the year.
const QString kSaldoExercicio = u"ppDGCF0"_s;

}  // namespace

TFGF_Anx03::TFGF_Anx03(QWidget* dono) : JanelaLimitesRGF(kFamiliaAnexo3, kLimites, dono) {
    vinculaInstancia(FGF_Anx03);
    Memo1 = new QLabel(
        u"ATENÇÃO: \n\nAs Informações deste relatório são calculadas a partir dos \n"
        u"Lançamentos   do  Diário  Razão,  e  do  Calculo  da Receita Corrente \n"
        u"Líquida (LRF, Art. 53, inciso I - Anexo III - RREO) portanto  caso houver\n"
        u"divergências nos valores aqui demonstrados - Recalcule  o 1º e o 6º Bimestre  \n"
        u"do Anexo III da RREO ->\"Receita Corrente Líquida\"."_s,
        areaOpcoes());
    Memo1->setObjectName(u"Memo1"_s);
    areaOpcoes()->layout()->addWidget(Memo1);
    // The class gives progresso no initial value, so nothing that reaches ZeraBarras or
    // GeraQuadros may run before this line.
    progresso = adicionaBarra(u"progresso"_s);
    MontaRelatorio();
}

// Defined here, where rpt::Report is a complete type, because the unique_ptr in Relatorio needs
// that to delete it.
TFGF_Anx03::~TFGF_Anx03() = default;

void TFGF_Anx03::MontaRelatorio() {
    Relatorio = std::make_unique<rpt::Report>(u"Relatorio"_s);
    rpt::Report& rel = *Relatorio;
    rel.page.paper = rpt::Paper::Letter;
    rel.page.setMargins(6.35, 6.35, 6.35, 6.35);
    // The report points at members of this window. Relatorio is declared after ppDBPipDGC and
    // cdsDGC, so it is destroyed before them; keep that declaration order.
    rel.pipeline = &ppDBPipDGC;
    // A portrait Letter page is 215.9 mm wide, which leaves 203.2 mm between the margins. The
    // columns of kGarantias fill that width: 83.3 + 4 x 30. A wider column has to take its space
    // from another.
    const double largura = rel.page.sizeMm().width() - 2 * 6.35;
    const double y = leiaute::MontaCabecalhoSecao(rel.pageHeader(), largura, kSecao, &ppCliente);

    // Guarantees given, then counter-guarantees received, each under its
    // own heading; a rule closes each block of rows.
    rpt::Group& natureza = rel.addGroup(u"grupoNATU"_s, u"NATU"_s);
    natureza.reprintHeader = true;
    leiaute::MontaCabecalho(natureza.header(), 2, kGarantias);
    (void)y;
    rpt::Group& bloco = rel.addGroup(u"grupoGRUPO"_s, u"GRUPO"_s);
    bloco.footer().addLine(u"ppLinhaGrupo"_s, QRectF(0, 0, leiaute::Largura(kGarantias), 0.2));
    bloco.footer().height = 0.5;
    // The field names gathered here go to FormatoMonetario at the end of the method. This call
    // also comes before the PERC label, which takes its height from the finished detail band.
    QStringList dinheiro = leiaute::MontaDetalhe(rel.detail(), kGarantias, &ppDBPipDGC);
    // The typed limit beside the limit row.
    rpt::Label& perc = rel.detail().addLabel(u"PERC"_s, QRectF(60, 0, 23, rel.detail().height), QString());
    perc.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // Decided row by row from the current record: the label shows beside SEQ 10 alone. It spans 60
    // to 83 mm, inside the 83.3 mm of the NOME column, so the caption of that row has to leave
    // this end free. The Active test covers a layout drawn before any table is loaded.
    perc.onPrint = [this](rpt::Element& e) {
        e.visible = cdsDGC.Active() && cdsDGC.FieldByName(u"SEQ"_s).AsInteger() == 10;
    };
    // kGarantias gives ppLabel4 an empty caption, and the block's name is worked out here from the
    // row being printed. A NATU other than "A", or a closed table, gives the heading of the
    // guarantees received.
    rel.label(u"ppLabel4"_s).onPrint = [this](rpt::Element& e) {
        static_cast<rpt::Label&>(e).caption = cdsDGC.Active() && cdsDGC.FieldByName(u"NATU"_s).AsString() == u"A"_s
                                                  ? u"GARANTIAS CONCEDIDAS"_s
                                                  : u"CONTRAGARANTIAS RECEBIDAS"_s;
    };
    AdicionaRodape(rel.pageFooter(), kSecao.rodape.portaria, largura);
    AdicionaAssinaturas(rel.summary(), kSecao.assinaturas, largura);
    FormatoMonetario(rel, dinheiro);
}

void TFGF_Anx03::AoMostrar() {
    JanelaLimitesRGF::AoMostrar();
    // The fixed rows, in memory only: the file keeps the last complete
    // print's table, which the TCE-RO export reads, until a print replaces it.
    ClientDataSet fixas;
    MontaTabela_Anx3_P632(fixas, MODO_SIGAP, TIPOGERACAO());
    // Showing the window again drops the figures of its earlier prints from memory, so columns of
    // earlier periods carry over only between prints of the same showing.
    tabela_ = fixas.XMLData();
}

void TFGF_Anx03::ZeraBarras() { progresso->setValue(0); }

// An exception at any step before the files are written leaves tabela_ and both files as the last
// complete print left them. The next print then starts again from those figures and not from a
// half-filled cdsDGC.
void TFGF_Anx03::GeraQuadros(const Periodo& p) {
    progresso->setMaximum(4);
    progresso->setValue(0);
    ano_ = p.ano;
    const TipoPeriodoRGF tipo =
        p.tipo == PeriodoAnexo::Tipo::Semestre ? TipoPeriodoRGF::Semestre : TipoPeriodoRGF::Quadrimestre;
    // Sets how many period columns are computed, posted and shown: the 2nd semester and the 2nd
    // quadrimester both give 2.
    colunas_ = ColunasDoPeriodo(tipo, p.numero);

    cdsDGC.Close();
    // With no file name the table lives in memory, and the annex files are written only by the
    // joint write further down.
    cdsDGC.SetFileName(QString());
    if (tabela_.isEmpty())
        MontaTabela_Anx3_P632(cdsDGC, MODO_SIGAP, TIPOGERACAO());  // a window printed before it was shown
    else
        cdsDGC.SetXMLData(tabela_);
    // Gera_Despesa expects the table open and indexed on SEQ, so the index is set after either way
    // of loading it.
    cdsDGC.SetIndexFieldNames(u"SEQ"_s);

    // The values are matched to the struct by position. The period number, year and divisor are
    // neighbouring integers, so swapping two of them would still compile.
    const EntradaAnexo3RGF e{tipo, p.numero, p.ano.toInt(), Divisor(), UsaAudesp, EntidadeCamara, &dm->Conexao};
    Gera_Despesa(cdsDGC, e);
    progresso->setValue(1);
    // The RCL stays in reais here: CompletaAnexo3RGF divides it by the unit, and the summary needs
    // the undivided figure as well.
    const RCLPeriodoRGF rcl = RCL(p);
    progresso->setValue(2);
    const LimitesGarantias limites{Limite(u"SALD_ANT"_s), Limite(u"QUAD1"_s), Limite(u"QUAD2"_s), Limite(u"QUAD3"_s)};
    CompletaAnexo3RGF(cdsDGC, rcl, limites, Divisor());
    progresso->setValue(3);
    relatorio().setCaption(u"PERC"_s, u"<"_s + numeros::geral(Limite(u"QUAD1"_s)) + u"% >"_s);

    // Totals in reais, only after a computation that completed, and before
    // any file of the annex: a summary refused leaves them all as they were.
    PostaResumoRGF(ResumoAnexo3RGF(cdsDGC, e, rcl, limites, colunas_));

    // The table and its TCE-MS copy, written together.
    const QByteArray tabela = cdsDGC.XMLData();
    const QString pasta = BuscaCaminho(u"D"_s);
    arquivos::gravaAtomicoJuntos({{arquivos::localiza(pasta, QString::fromLatin1(kArquivoAnexo3RGF)), tabela},
                                  {arquivos::localiza(pasta, u"P632AX03AMA.XML"_s), tabela}});
    // Comes after the write, so a print whose files could not be saved does not become the
    // starting point of the next one. The SIGAP flag below waits for the write for the same
    // reason.
    tabela_ = tabela;
    if (MODO_SIGAP) SIGAP_RGF_ANX3 = true;
    cdsDGC.First();
    progresso->setValue(4);
}

void TFGF_Anx03::AjustaRelatorio(const Periodo& p) {
    rpt::Report& rel = relatorio();
    const bool semestre = p.tipo == PeriodoAnexo::Tipo::Semestre;
    rel.setCaption(kSaldoExercicio, u"SALDO DO EXERCÍCIO "_s + p.ano);
    const QString nomes[] = {u"ppquadro1"_s, u"ppquadro2"_s, u"ppquadro3"_s};
    // All three columns are set at each print, shown or hidden, because the same report object
    // serves successive periods. After a 1st quadrimester, a 3rd one has to bring columns 2 and 3
    // back.
    for (int c = 1; c <= 3; ++c) {
        const bool mostra = c <= colunas_;
        rel.setCaption(nomes[c - 1], semestre ? u"Até o %1º Semestre"_s.arg(c) : u"Até o %1º Quadrimestre"_s.arg(c));
        rel.label(nomes[c - 1]).visible = mostra;
        // Heading and amount are separate elements and must be switched together, or a hidden
        // column would still print its figures.
        rel.find(leiaute::NomeCampo(kGarantias, u"QUADR%1"_s.arg(c)))->visible = mostra;
    }
}

void TFGF_Anx03::PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo&) {
    for (cdsDGC.First(); !cdsDGC.Eof(); cdsDGC.Next()) {
        // LINHAMA is the row of the spreadsheet model, and 0 marks a table row with no place in
        // it. With LINHAMA 14, EXER_ANT goes to B14 and QUADR1 to E14.
        const int linha = cdsDGC.FieldByName(u"LINHAMA"_s).AsInteger();
        if (linha == 0) continue;
        planilha.numero(u"B%1"_s.arg(linha), cdsDGC.FieldByName(u"EXER_ANT"_s).AsFloat());
        planilha.numero(u"E%1"_s.arg(linha), cdsDGC.FieldByName(u"QUADR1"_s).AsFloat());
        planilha.numero(u"H%1"_s.arg(linha), cdsDGC.FieldByName(u"QUADR2"_s).AsFloat());
    }
}

QStringList TFGF_Anx03::LinhasExportacao(const Periodo& p) {
    return LinhasExportacaoAnexo3(cdsDGC, p.inicio, p.fim, colunas_);
}
