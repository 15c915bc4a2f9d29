/*
 * Window of RGF annex V: it builds the printed report, fills its table and writes the exports. The
 * constructor builds the layout once, and each generation runs GeraQuadros, which has
 * TRGF462DispCaixa fill cdsAnexoV, keeps a copy in reais in tabelaReais_ and only then divides the
 * amounts by the chosen unit. The same rows are then shown through two cursors: cdsAnexoV holds
 * blocks A and B for the main report, and its clone cdsAnexoVPR holds block C for the sub-report.
 * LinhasExportacao reads the copy in reais, so it depends on GeraQuadros having run.
 */
#include "rgf/anexo05/Unit559Rel05.h"

#include <QFile>
#include <QLayout>
#include <QProgressBar>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/EstadoExecucao.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "core/comum/RegistroJanelas.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/JanelaAnexoRGF.h"
#include "core/anexo/LeiauteColunas.h"
#include "core/anexo/ModeloAnexo.h"
#include "core/anexo/ProgressoBarra.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Arquivos.h"
#include "rgf/comum/BlocosCaixaRGF.h"
#include "rgf/anexo05/UClasseRGF462DispCaixa.h"
#include "rgf/anexo05/UParamObrigacoes.h"

using namespace Qt::StringLiterals;

TFGF_Anx05* FGF_Anx05 = nullptr;

LC101_REGISTRA_JANELA(TFGF_Anx05, "FGF_Anx05");

namespace {

const QString kTitulo = u"DEMONSTRATIVO DA DISPONIBILIDADE DE CAIXA"_s;
const QString kTituloConsolidado = u"DEMONSTRATIVO CONSOLIDADO DA DISPONIBILIDADE DE CAIXA"_s;

// Built from kTitulo, and kFamiliaAnexo5 below takes its address. These constants are initialised
// from top to bottom, so their order has to stay.
const leiaute::Secao kSecao =
    JanelaAnexoRGF::SecaoRGF(kTitulo, u"RGF - Anexo V (LRF, Art. 55, Inciso III alínea \"a\")"_s, u"ANEXO XLI"_s);

const JanelaAnexo::Familia kFamiliaAnexo5{
    .nomeForm = u"FGF_Anx05"_s,
    .legenda = u"Anexo V"_s,
    .titulo = u"Demonstrativo da Disponibilidade de Caixa"_s,
    .numero = 5,
    .demonstrativo = JanelaAnexo::Demonstrativo::RGF,
    .itensRG = {u"ANEXO 5 STN"_s, u"ANEXO 41 TCE-PI"_s},
    .temChValor = false,
    .arquivoXML = {},
    .nomeLista = u"FrmImprimeGF"_s,
    .planilha = u"Anexo V - Disponibilidade"_s,
    .celulaCliente = u"A2"_s,
    .celulaPeriodo = u"A6"_s,
    .celulaUnidade = u"D8"_s,
    .celulaFonte = u"A39"_s,
    // annual: no period in the name
    .padraoPdf = u"STN_RGF_ANX%1.PDF"_s,
    .codigoPublicacao = u"RGF_ANX5"_s,
    .tituloPublicacao = u"Anexo 05 - Disponibilidade de Caixa"_s,
    .topicoAjuda = u"::/RGF_577_ANEXO_V.htm"_s,
    .topicoAjudaAudesp = {},
    .arquivoTexto = u"AN05-559.TXT"_s,
    .rotulos = JanelaAnexo::RotulosDasSecoes({&kSecao}),
    .legendaFechar = u"Cancela"_s,
};

// memoConsolidacao replaces the entries at indexes 3 and 4 when the report is consolidated, so
// adding or removing a line above them would make it overwrite the wrong text.
const QStringList kMemoInicial{u"ATENÇÃO:"_s,
                               QString(),
                               u"As Informações deste relatório são calculadas a partir dos Lançamentos da"_s,
                               u"Contabilidade. No caso do Poder Executivo, serão"_s,
                               u"excluidos do relatório contas correntes e  empenhos"_s,
                               u"da Entidade cujo o tipo for Câmara"_s};

// The order must match the money columns of tabela(): the report loops pair column c with
// kValores[c - 1], column 0 being the text. GeraQuadros also divides exactly these fields by the
// unit.
const QStringList kValores{u"CAIXA"_s, u"OBRIGACOES"_s, u"LIQUIDO"_s};

leiaute::Tabela tabela(const QString& prefixo, const QString& primeira) {
    return {prefixo,
            {{u"VINCODIGONOME"_s, 95, leiaute::Tipo::Texto, {{primeira}}},
             {u"CAIXA"_s, 36, leiaute::Tipo::Dinheiro, {{"DISPONIBILIDADE"}, {"DE CAIXA"}, {"BRUTA"}, {"(a)"}}},
             {u"OBRIGACOES"_s, 36, leiaute::Tipo::Dinheiro, {{"OBRIGAÇÕES"}, {"FINANCEIRAS"}, {"(b)"}}},
             {u"LIQUIDO"_s,
              36.2,
              leiaute::Tipo::Dinheiro,
              {{"DISPONIBILIDADE"}, {"DE CAIXA"}, {"LÍQUIDA"}, {"(c) = (a-b)"}}}},
            {}};
}

const leiaute::Tabela kDisponibilidade = tabela(u"pp"_s, u"DESTINAÇÃO DE RECURSOS"_s);
const leiaute::Tabela kPrevidencia = tabela(u"ppPR"_s, u"REGIME PRÓPRIO DE PREVIDÊNCIA DOS SERVIDORES"_s);

}  // namespace

TFGF_Anx05::TFGF_Anx05(QWidget* dono) : JanelaAnualRGF(kFamiliaAnexo5, kMemoInicial, dono) {
    vinculaInstancia(FGF_Anx05);
    RzBitBtn1 = new QPushButton(u"Parâmetros (Obrigações Financeiras)"_s, PnConsolida);
    RzBitBtn1->setObjectName(u"RzBitBtn1"_s);
    PnConsolida->layout()->addWidget(RzBitBtn1);
    connect(RzBitBtn1, &QPushButton::clicked, this, [this] { RzBitBtn1Click(); });
    progresso = adicionaBarra(u"progresso"_s);
    // The dataset gets its fields here, before any table is generated, and MontaRelatorio then
    // ties the report to them.
    cdsAnexoV.SetFieldDefs(TRGF462DispCaixa::Campos());
    MontaRelatorio();
}

TFGF_Anx05::~TFGF_Anx05() = default;

// Keeps the rows of the given blocks that have some amount. The parentheses around %1 matter: AND
// binds tighter than OR, so without them "A or B" would let the all-zero rows of A through. A row
// with cash 100 and obligations 100 has a net of 0 and still stays.
QString TFGF_Anx05::FiltroBloco(const QString& blocos) {
    return u" (%1) AND ((CAIXA <> 0) OR (OBRIGACOES <> 0) OR (LIQUIDO <> 0)) "_s.arg(blocos);
}

void TFGF_Anx05::MontaRelatorio() {
    Relatorio = std::make_unique<rpt::Report>(u"Relatorio"_s);
    rpt::Report& rel = *Relatorio;
    rel.page.paper = rpt::Paper::Letter;
    rel.page.setMargins(6.35, 6.35, 6.35, 6.35);
    rel.pipeline = &ppDBPipAnexoV;
    const double largura = rel.page.sizeMm().width() - 2 * 6.35;
    const double y = leiaute::MontaCabecalhoSecao(rel.pageHeader(), largura, kSecao, &ppCliente);
    leiaute::MontaCabecalho(rel.pageHeader(), y + 1, kDisponibilidade);
    QStringList dinheiro = leiaute::MontaDetalhe(rel.detail(), kDisponibilidade, &ppDBPipAnexoV);
    AdicionaRodape(rel.pageFooter(), kSecao.rodape.portaria, largura);
    const double yAudesp = rel.pageFooter().height;
    // Hidden by default; AjustaRelatorio shows it when UsaAudesp is "S". It sits below whatever
    // AdicionaRodape placed, hence the height read just before and the 4 mm added after.
    rel.pageFooter().addLabel(u"ppAudesp"_s, QRectF(0, yAudesp, 30, 3.5), u"audesp"_s).visible = false;
    rel.pageFooter().height = yAudesp + 4;

    // One block per VINCULADO: its caption, its rows and its totals.
    QStringList somas;
    // The group breaks when VINCULADO changes, so the rows must arrive sorted by it. GeraQuadros
    // sets that index; in the builder's own order, by VINCODIGONOME, the blocks would interleave
    // and each caption and total could repeat.
    rpt::Group& g = rel.addGroup(u"ppGroup6"_s, u"VINCULADO"_s);
    // Read when the caption prints, not when the layout is built, because the constructor runs
    // before there are rows. A closed dataset gives an empty block.
    auto bloco = [this] { return cdsAnexoV.Active() ? cdsAnexoV.FieldByName(u"VINCULADO"_s).AsString() : QString(); };
    rpt::Label& cab =
        g.header().addLabel(u"ppLabelBloco"_s, QRectF(1, 0.5, largura - 1, 3.4), QString(), blocos::negrito(6));
    cab.onPrint = [bloco](rpt::Element& e) { static_cast<rpt::Label&>(e).caption = blocos::Titulo(bloco()); };
    g.header().height = 4.2;
    rpt::Label& rod =
        g.footer().addLabel(u"ppLabelTotalBloco"_s, QRectF(1, 0.3, 94, 3.4), QString(), blocos::negrito(6));
    rod.onPrint = [bloco](rpt::Element& e) { static_cast<rpt::Label&>(e).caption = blocos::Total(bloco()); };
    g.footer().addLine(u"ppLinhaBloco"_s, QRectF(0, 0, largura, 0.2));
    for (int c = 1; c <= 3; ++c) {
        const QString nome = u"ppSomaBloco"_s + kValores[c - 1];
        // The group's name as last argument ties the sum to the block; the sums of the summary
        // band below leave it out and run over the whole report.
        rpt::DBCalc& s = g.footer().addDBCalc(
            nome, QRectF(leiaute::Esquerda(kDisponibilidade, c), 0.3, kDisponibilidade.colunas[c].largura - 1, 3.4),
            kValores[c - 1], QString(), u"ppGroup6"_s);
        s.alignment = Qt::AlignRight | Qt::AlignVCenter;
        s.font = blocos::negrito(6);
        somas << nome;
    }
    g.footer().height = 4.5;

    // TOTAL (III) = (I+II) over both blocks, then the pension scheme apart.
    rpt::Band& resumo = rel.summary();
    resumo.addLine(u"ppLinhaTotal"_s, QRectF(0, 0, largura, 0.2));
    resumo.addLabel(u"ppLabelTotal"_s, QRectF(1, 0.3, 94, 3.4), u"TOTAL (III) = (I+II)"_s, blocos::negrito(6));
    for (int c = 1; c <= 3; ++c) {
        const QString nome = u"ppSomaTotal"_s + kValores[c - 1];
        // Covers I + II only, because the filter on cdsAnexoV leaves block C out. Loosening that
        // filter would add the pension scheme to this total.
        rpt::DBCalc& s = resumo.addDBCalc(
            nome, QRectF(leiaute::Esquerda(kDisponibilidade, c), 0.3, kDisponibilidade.colunas[c].largura - 1, 3.4),
            kValores[c - 1]);
        s.alignment = Qt::AlignRight | Qt::AlignVCenter;
        s.font = blocos::negrito(6);
        somas << nome;
    }
    resumo.addLine(u"ppLinhaTotal2"_s, QRectF(0, 4, largura, 0.2));
    // Has its own pipeline over block C, so its detail and totals are independent of the main
    // table. It ends at 7 + 5 = 12 mm, within the band's 13.
    rpt::Report& sub = resumo.addSubReport(u"ppSubPrevidencia"_s, QRectF(0, 7, largura, 5), false).report();
    resumo.height = 13;
    sub.page = rel.page;
    sub.pipeline = &ppDBPipAnexoVPR;
    leiaute::MontaCabecalhoRepetido(sub, 0, kPrevidencia);
    dinheiro << leiaute::MontaDetalhe(sub.detail(), kPrevidencia, &ppDBPipAnexoVPR);
    sub.summary().addLabel(u"ppLabelTotalPR"_s, QRectF(1, 0.3, 94, 3.4), u"TOTAL"_s, blocos::negrito(6));
    sub.summary().addLine(u"ppLinhaTotalPR"_s, QRectF(0, 0, largura, 0.2));
    for (int c = 1; c <= 3; ++c) {
        const QString nome = u"ppSomaPR"_s + kValores[c - 1];
        rpt::DBCalc& s = sub.summary().addDBCalc(
            nome, QRectF(leiaute::Esquerda(kPrevidencia, c), 0.3, kPrevidencia.colunas[c].largura - 1, 3.4),
            kValores[c - 1]);
        s.alignment = Qt::AlignRight | Qt::AlignVCenter;
        s.font = blocos::negrito(6);
        somas << nome;
    }
    sub.summary().height = 4.5;
    // The signatures belong to the sub-report's summary so that they come after the pension
    // scheme's total, not between the two tables.
    AdicionaAssinaturas(sub.summary(), kSecao.assinaturas, largura, 8);
    // Puts the clone back on its first row whenever the sub-report prints, since an earlier
    // printing may have left the cursor at the end.
    rel.subReport(u"ppSubPrevidencia"_s).onPrint = [this](rpt::Element&) {
        if (cdsAnexoVPR.Active()) cdsAnexoVPR.First();
    };
    FormatoMonetario(rel, dinheiro);
    // The format is asked for at print time: the layout is built once, while the format may change
    // between generations.
    for (const QString& nome : somas)
        rel.element(nome).onPrint = [this](rpt::Element& e) {
            static_cast<rpt::DBCalc&>(e).displayFormat = FormatoValor();
        };
}

void TFGF_Anx05::AoMostrar() {
    // The filter file with its defaults for the client's state.
    ExecutaProtegido([] {
        ClientDataSet plano(u"CdsPlanoC"_s), detalhe(u"CdsDetalhe"_s);
        obrigacoes::CriaSeFaltar(plano, detalhe, dm->EstadoCliente());
        // Detaches the detail from its master before both local datasets are destroyed.
        detalhe.SetDataSetField(nullptr);
    });
    JanelaAnualRGF::AoMostrar();
}

void TFGF_Anx05::RzBitBtn1Click() {
    TFrmParamObrigacoes janela(this);
    janela.exec();
}

// Starts from a fresh copy of kMemoInicial each time, so going back from consolidated to a single
// power restores the first text. The last line is the same in both.
void TFGF_Anx05::memoConsolidacao(bool consolidado) {
    QStringList linhas = kMemoInicial;
    if (consolidado) {
        linhas[3] = u"Contabilidade. Quando Consolidado, serão"_s;
        linhas[4] = u"incluídos no relatório contas correntes e  empenhos"_s;
    }
    Memo1->setPlainText(linhas.join(u'\n'));
}

void TFGF_Anx05::btnConsolidadoClick() {
    JanelaAnualRGF::btnConsolidadoClick();
    memoConsolidacao(true);
}

void TFGF_Anx05::btnPoderClick() {
    JanelaAnualRGF::btnPoderClick();
    memoConsolidacao(false);
}

void TFGF_Anx05::ZeraBarras() { progresso->setValue(0); }

// The entity name passed in is ignored, and the labels take the one from NomeEntidadeRGF.
void TFGF_Anx05::RotulosCliente(const Periodo& p, const QString&) {
    JanelaAnexo::RotulosCliente(p, JanelaAnexoRGF::NomeEntidadeRGF());
}

void TFGF_Anx05::GeraQuadros(const Periodo&) {
    progresso->setMaximum(24);
    progresso->setValue(0);
    const QString excluida = DecideExecucao();  // may choose the chamber: EntidadeCamara after it
    // A client year that is not a number becomes 0 here, without an error, because toInt returns 0
    // on failure.
    const UClasseRGF462DispCaixa::Entrada entrada{.MS = ckms->isChecked(),
                                                  .Ano = dm->AnoCliente().toInt(),
                                                  .EntidadeCamara = EntidadeCamara,
                                                  .EmpresaExcluida = excluida,
                                                  .EST = dm->EstadoCliente(),
                                                  .Conexao = &dm->Conexao};

    // On a second run the clone still shares the rows of cdsAnexoV, so it is closed before the
    // table is rebuilt. The block filter of the previous run is also lifted, so that the file and
    // the copy below take the whole table.
    cdsAnexoVPR.Close();
    cdsAnexoV.SetFiltered(false);
    TRGF462DispCaixa::GeraQuadro(cdsAnexoV, entrada, anexo::progressoDaBarra(progresso));

    // The whole table, in reais, for the courts' exports and the text file.
    if (MODO_SIGAP || ckms->isChecked()) {
        cdsAnexoV.SaveToFile(arquivos::localiza(BuscaCaminho(u"D"_s), u"ANX5_RGF_P557_DispCaixaSIGAP.XML"_s));
        // The flag belongs to the SIGAP mode alone: with only the split by power checked, the file
        // is written and the flag stays as it was.
        if (MODO_SIGAP) SIGAP_RGF_ANX5 = true;
    }
    // The copy must be taken before the division. With a divisor of 1000, cash of 1,234,000
    // becomes 1,234 on the report, while the text file still gets 1,234,000.
    tabelaReais_ = cdsAnexoV.XMLData();
    blocos::DivideValores(cdsAnexoV, kValores, Divisor());

    // The clone shares the rows but has its own filter, index and position, so the divided amounts
    // reach both tables and each one moves through its own blocks.
    cdsAnexoVPR.CloneCursor(cdsAnexoV);
    cdsAnexoV.SetFilter(FiltroBloco(u"(VINCULADO = 'A') OR (VINCULADO = 'B')"_s));
    cdsAnexoV.SetFiltered(true);
    cdsAnexoV.SetIndexFieldNames(u"VINCULADO;VINCODIGONOME"_s);
    cdsAnexoVPR.SetFilter(FiltroBloco(u"VINCULADO = 'C'"_s));
    cdsAnexoVPR.SetFiltered(true);
    cdsAnexoVPR.SetIndexFieldNames(u"VINCULADO;VINCODIGONOME"_s);
    cdsAnexoV.First();
    cdsAnexoVPR.First();
}

void TFGF_Anx05::AjustaRelatorio(const Periodo& p) {
    rpt::Report& rel = relatorio();
    // The consolidated title needs both conditions: once a chamber is chosen, the report covers
    // that entity alone and keeps the plain title. A code of only spaces counts as none.
    const bool consolidado = EntidadeCamara.trimmed().isEmpty() && Consolidado();
    const QString titulo = consolidado ? kTituloConsolidado : kTitulo;
    rel.setCaption(kSecao.titulos.regiao + u"L2"_s, titulo);
    rel.setCaption(kSecao.pi.regiao + u"L1"_s, titulo);
    rel.setCaption(kSecao.titulos.periodo, u"Referência: JANEIRO a DEZEMBRO /"_s + p.ano);
    rel.label(u"ppAudesp"_s).visible = UsaAudesp == u"S"_s;
}

void TFGF_Anx05::PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) {
    // Header, unit and source only: the court's rows are assets and
    // liabilities, which this table does not have.
    planilha.texto(u"A6"_s, u"PERIODO: JANEIRO a DEZEMBRO /"_s + p.ano);
}

// Writes one line per row with some amount, block by block in the order A, B, C, sorted by name
// inside each. Works on a dataset of its own, so the filters and positions of the report's cursors
// are not touched.
QStringList TFGF_Anx05::LinhasExportacao(const Periodo& p) {
    ClientDataSet t;
    t.SetXMLData(tabelaReais_);
    t.SetIndexFieldNames(u"VINCULADO;VINCODIGONOME"_s);
    QStringList linhas;
    for (const auto& [bloco, tipo] :
         {std::pair{u"A"_s, u"RecVincDis"_s}, std::pair{u"B"_s, u"RecNVinDis"_s}, std::pair{u"C"_s, u"RecDisRPPS"_s}}) {
        t.SetFilter(FiltroBloco(u"VINCULADO = '%1'"_s.arg(bloco)));
        t.SetFiltered(true);
        for (t.First(); !t.Eof(); t.Next()) {
            // Group and code joined, for example "110" and "000" giving "110000". The line carries
            // it twice, at widths 10 and 15. The net amount is not written, only cash and
            // obligations.
            const QString codigo = t.FieldByName(u"VINGRUPO"_s).AsString() + t.FieldByName(u"VINCODIGO"_s).AsString();
            linhas << u"05"_s + u"   "_s + AjustaTamanho(15, tipo) + p.fim.toString(u"yyyy"_s) +
                          p.fim.toString(u"MM"_s) + FormataValorSinal(t.FieldByName(u"CAIXA"_s).AsFloat()) +
                          FormataValorSinal(t.FieldByName(u"OBRIGACOES"_s).AsFloat()) + AjustaTamanho(10, codigo) +
                          AjustaTamanho(15, codigo) + AjustaTamanho(80, t.FieldByName(u"VINCODIGONOME"_s).AsString());
        }
        t.SetFiltered(false);
    }
    return linhas;
}
