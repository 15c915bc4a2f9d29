/*
 * Runs the print of the remaining payables annex. The constructor lays the report out once, and
 * whatever depends on the run is filled in at print time. For each print, GeraQuadros builds the
 * table, posts the summary figures, saves the courts' file when asked and then splits the rows
 * between two cursors on the same data: blocks A and B for the main report, block C for the
 * subreport. AjustaRelatorio sets titles and period. After a complete print, messages tell the
 * user that the text and workbook outputs don't exist for this annex.
 */
#include "rgf/anexo06/Unit559Rel06.h"

#include <QFileInfo>
#include <QProgressBar>

#include "core/rcl/ArquivosResumoRGF.h"
#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/EstadoExecucao.h"
#include "core/comum/RegistroJanelas.h"
#include "core/comum/Utilitarios.h"
#include "core/anexo/ExportacaoTexto.h"
#include "core/anexo/JanelaAnexoRGF.h"
#include "core/anexo/LeiauteColunas.h"
#include "core/anexo/ModeloAnexo.h"
#include "core/anexo/PlanilhaTCEAnexo.h"
#include "core/anexo/ProgressoBarra.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Arquivos.h"
#include "platform/ui/Mensagens.h"
#include "rgf/comum/BlocosCaixaRGF.h"
#include "rgf/anexo06/UClasseRGF462RestosPagar.h"

using namespace Qt::StringLiterals;

TFGF_Anx06* FGF_Anx06 = nullptr;

LC101_REGISTRA_JANELA(TFGF_Anx06, "FGF_Anx06");

namespace {

const QString kTitulo = u"DEMONSTRATIVO DOS RESTOS A PAGAR"_s;
const QString kTituloConsolidado = u"DEMONSTRATIVO CONSOLIDADO DOS RESTOS A PAGAR"_s;

// Starts from the common RGF section, with one title for the federal layout and one for the PI
// layout, and adds a line under the titles. AjustaRelatorio later rewrites the annex title in
// both.
leiaute::Secao secao() {
    leiaute::Secao s = JanelaAnexoRGF::SecaoRGF(kTitulo, u"RGF - ANEXO VI (LRF, Art. 55, Inciso III, alínea \"b\")"_s,
                                                u"ANEXO XLII"_s);
    s.titulos.linhas << u"RESTOS A PAGAR INSCRITOS"_s;
    return s;
}
// Constants of one source file are initialised in the order they are written. This one needs
// kTitulo before it and must itself come before kFamiliaAnexo6, which takes its address for the
// labels.
const leiaute::Secao kSecao = secao();

const JanelaAnexo::Familia kFamiliaAnexo6{
    .nomeForm = u"FGF_Anx06"_s,
    .legenda = u"Anexo VI"_s,
    .titulo = u"Demonstrativo dos Restos a Pagar"_s,
    .numero = 6,
    .demonstrativo = JanelaAnexo::Demonstrativo::RGF,
    .itensRG = {u"ANEXO 6 STN"_s, u"ANEXO 42 TCE-PI"_s},
    .temChValor = false,
    .arquivoXML = {},
    .nomeLista = u"FrmImprimeGF"_s,
    // no workbook: the print refuses it with a message
    .planilha = {},
    .celulaCliente = u"A2"_s,
    .celulaPeriodo = u"A6"_s,
    .celulaUnidade = {},
    .celulaFonte = {},
    .padraoPdf = u"STN_RGF_ANX%1.PDF"_s,
    .codigoPublicacao = u"RGF_ANX6"_s,
    .tituloPublicacao = u"Anexo 06 - Demonstr. dos Restos a Pagar"_s,
    .topicoAjuda = u"::/RGF_577_ANEXO_VI.htm"_s,
    .topicoAjudaAudesp = {},
    // no text file: the print refuses it with a message
    .arquivoTexto = {},
    .rotulos = JanelaAnexo::RotulosDasSecoes({&kSecao}),
    .legendaFechar = u"Cancela"_s,
};

const QStringList kMemo{u"ATENÇÃO: "_s,
                        QString(),
                        u"As Informações  deste  relatório são calculadas a partir do Processamento dos"_s,
                        u"Restos a Pagar nos Modulos Balanço(exercício atual)  ou Orçamento (Novo exercício)"_s,
                        u"e da disponibilidade de caixa da contabilidade. "_s,
                        u"Portanto  caso houver divergências nos valores aqui demonstrados,"_s,
                        u"verifique o processamento dos Restos a Pagar."_s};

// The order is that of columns 1 to 5 in `tabela`: the totals take field `c - 1` for column `c`,
// so a column moved there must be moved here too.
const QStringList kValores{u"SALDO_ANT_FINAL_PR"_s, u"INSC_PR"_s, u"SALDO_ANT_FINAL_NP"_s, u"INSC_NP"_s,
                           u"DISPONIBILIDADE"_s};

// Both printed tables share these seven columns and differ only in name prefix and first heading.
// Column 0 is text, 1 to 5 are amounts, and 6 has no field, so MontaRelatorio puts a constant
// there. The two group headings at the end span columns 1 to 2 and 3 to 4.
leiaute::Tabela tabela(const QString& prefixo, const QString& primeira) {
    return {prefixo,
            {{u"VINCODIGONOME"_s, 62, leiaute::Tipo::Texto, {{primeira}}},
             {u"SALDO_ANT_FINAL_PR"_s, 22, leiaute::Tipo::Dinheiro, {{"De Exercícios"}, {"Anteriores"}}},
             {u"INSC_PR"_s, 22, leiaute::Tipo::Dinheiro, {{"Do Exercício"}}},
             {u"SALDO_ANT_FINAL_NP"_s, 22, leiaute::Tipo::Dinheiro, {{"De Exercícios"}, {"Anteriores"}}},
             {u"INSC_NP"_s, 22, leiaute::Tipo::Dinheiro, {{"Do Exercício"}}},
             {u"DISPONIBILIDADE"_s,
              26,
              leiaute::Tipo::Dinheiro,
              {{"DISPONIBILIDADE"},
               {"DE CAIXA"},
               {"LÍQUIDA (ANTES"},
               {"DA INSCRIÇÃO"},
               {"EM RESTOS A "},
               {"PAGAR NÃO "},
               {"PROCESSADOS"},
               {"DO EXERCÍCIO)"}}},
             {QString(),
              27.2,
              leiaute::Tipo::Dinheiro,
              {{"EMPENHOS"},
               {"NÃO"},
               {"LIQUIDADOS"},
               {"CANCELADOS"},
               {"(NÃO"},
               {"INSCRITOS POR"},
               {"INSUFICIÊNCIA"},
               {"FINANCEIRA)"}}}},
            {{u"Liquidados e Não Pagos"_s, 1, 2, 0}, {u"Empenhados e Não Liquidados"_s, 3, 4, 0}}};
}

// The prefixes differ because elements are later fetched from the report by name, and the two
// tables must not share one.
const leiaute::Tabela kRestos = tabela(u"pp"_s, u"DESTINAÇÃO DE RECURSOS"_s);
const leiaute::Tabela kPrevidencia = tabela(u"ppPR"_s, u"REGIME PRÓPRIO DE PREVIDÊNCIA DOS SERVIDORES"_s);

}  // namespace

TFGF_Anx06::TFGF_Anx06(QWidget* dono) : JanelaAnualRGF(kFamiliaAnexo6, kMemo, dono) {
    vinculaInstancia(FGF_Anx06);
    progresso = adicionaBarra(u"progresso"_s);
    cdsAnexoVI.SetFieldDefs(TRGF462RestosPagar::Campos());
    // The print of this window goes on after the frame's sequence.
    disconnect(BtnImprimir, &QPushButton::clicked, nullptr, nullptr);
    // With the earlier connections removed, one click runs this handler alone; it calls the
    // frame's sequence itself, so leaving the old connection would start that sequence a second
    // time.
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { BtnImprimirClick(); });
    // Comes after the field definitions, so the report is laid out over a dataset that already
    // knows its fields.
    MontaRelatorio();
}

TFGF_Anx06::~TFGF_Anx06() = default;

// The parentheses around `%1` are needed because AND binds tighter than OR: without them, "A or B
// and some amount" would let every row of block A through. The amounts tested are the five printed
// ones, so a row holding only a 1 January balance is not printed.
QString TFGF_Anx06::FiltroBloco(const QString& blocos) {
    return u" (%1) AND ((SALDO_ANT_FINAL_PR <> 0) OR (INSC_PR <> 0) OR (SALDO_ANT_FINAL_NP <> 0) OR (INSC_NP <> 0) "
           u"OR (DISPONIBILIDADE <> 0)) "_s.arg(blocos);
}

// Runs once, from the constructor, before any data or unit is known. Hence block titles, number
// formats and the zeros are set in onPrint handlers, which ask for the current state each time.
void TFGF_Anx06::MontaRelatorio() {
    Relatorio = std::make_unique<rpt::Report>(u"Relatorio"_s);
    rpt::Report& rel = *Relatorio;
    rel.page.paper = rpt::Paper::Letter;
    rel.page.setMargins(6.35, 6.35, 6.35, 6.35);
    rel.pipeline = &ppDBPipAnexoVI;
    // Letter paper is 215.9 mm wide; less two margins of 6.35 that leaves 203.2, which the columns
    // fill exactly: 62 + 4 × 22 + 26 + 27.2. Widening one means narrowing another.
    const double largura = rel.page.sizeMm().width() - 2 * 6.35;
    const double y = leiaute::MontaCabecalhoSecao(rel.pageHeader(), largura, kSecao, &ppCliente);
    leiaute::MontaCabecalho(rel.pageHeader(), y + 1, kRestos);
    // Collects the names of the money fields. The subreport's are added further down, and
    // FormatoMonetario then handles both lists in one call.
    QStringList dinheiro = leiaute::MontaDetalhe(rel.detail(), kRestos, &ppDBPipAnexoVI);
    AdicionaRodape(rel.pageFooter(), kSecao.rodape.portaria, largura);

    // The cancelled commitments' column has no source: a constant zero.
    QStringList zeros;
    auto zero = [&](rpt::Band& banda, const QString& nome, const leiaute::Tabela& t, bool negrito) {
        // On the detail line as the fields beside it; on a total line as its sums.
        const QRectF lugar = negrito
                                 ? QRectF(leiaute::Esquerda(t, 6), 0.3, t.colunas[6].largura - 1, 3.4)
                                 : QRectF(leiaute::Esquerda(t, 6) + 0.5, 0, t.colunas[6].largura - 1, t.alturaDetalhe);
        // The caption is only a starting value; the handler at the end of this method replaces it
        // to suit the unit. That handler finds the label through `zeros`, so a label not listed
        // there would keep two decimals in thousands.
        rpt::Label& l = banda.addLabel(nome, lugar, u"0,00"_s,
                                       negrito ? blocos::negrito(6) : rpt::FontSpec{.size = t.tamanhoFonteDetalhe});
        l.alignment = Qt::AlignRight | Qt::AlignVCenter;
        zeros << nome;
    };
    zero(rel.detail(), u"ppLabel73"_s, kRestos, false);

    QStringList somas;
    // Adds one total line to a band: five sums and the constant zero for column 6. With a group
    // name the sums belong to that group; without one they run over the whole report.
    auto somasEm = [&](rpt::Band& banda, const QString& prefixo, const leiaute::Tabela& t, const QString& grupo = {}) {
        for (int c = 1; c <= 5; ++c) {
            const QString nome = prefixo + kValores[c - 1];
            rpt::DBCalc& s = banda.addDBCalc(nome, QRectF(leiaute::Esquerda(t, c), 0.3, t.colunas[c].largura - 1, 3.4),
                                             kValores[c - 1], QString(), grupo);
            s.alignment = Qt::AlignRight | Qt::AlignVCenter;
            s.font = blocos::negrito(6);
            somas << nome;
        }
        zero(banda, prefixo + u"Cancelados"_s, t, true);
    };

    // The group breaks when VINCULADO changes, so rows of one block must be adjacent; GeraQuadros
    // sorts by VINCULADO first for this reason.
    rpt::Group& g = rel.addGroup(u"ppGroup6"_s, u"VINCULADO"_s);
    // Reads the block from the current row at print time. The Active test covers a layout drawn
    // while the table is closed, which then gets an empty code.
    auto bloco = [this] { return cdsAnexoVI.Active() ? cdsAnexoVI.FieldByName(u"VINCULADO"_s).AsString() : QString(); };
    g.header().addLabel(u"ppLabelBloco"_s, QRectF(1, 0.5, largura - 1, 3.4), QString(), blocos::negrito(6)).onPrint =
        [bloco](rpt::Element& e) { static_cast<rpt::Label&>(e).caption = blocos::Titulo(bloco()); };
    g.header().height = 4.2;
    g.footer().addLine(u"ppLinhaBloco"_s, QRectF(0, 0, largura, 0.2));
    g.footer().addLabel(u"ppLabelTotalBloco"_s, QRectF(1, 0.3, 61, 3.4), QString(), blocos::negrito(5.5)).onPrint =
        [bloco](rpt::Element& e) { static_cast<rpt::Label&>(e).caption = blocos::Total(bloco()); };
    somasEm(g.footer(), u"ppSomaBloco"_s, kRestos, u"ppGroup6"_s);
    g.footer().height = 4.5;

    rpt::Band& resumo = rel.summary();
    resumo.addLine(u"ppLinhaTotal"_s, QRectF(0, 0, largura, 0.2));
    resumo.addLabel(u"ppLabelTotal"_s, QRectF(1, 0.3, 61, 3.4), u"TOTAL (III) = (I+II)"_s, blocos::negrito(6));
    // No group is given, so these sums take in both blocks of the main report. Block C is not in
    // them, since it runs on the other cursor.
    somasEm(resumo, u"ppSomaTotal"_s, kRestos);
    resumo.addLine(u"ppLinhaTotal2"_s, QRectF(0, 4, largura, 0.2));
    // Block C sits in the summary band, after the general total, as a report of its own with its
    // own pipeline, headings and total.
    rpt::Report& sub = resumo.addSubReport(u"ppSubPrevidencia"_s, QRectF(0, 7, largura, 5), false).report();
    resumo.height = 13;
    // The page is copied so that the subreport keeps the same printable width, on which its
    // columns and lines are based.
    sub.page = rel.page;
    sub.pipeline = &ppDBPipAnexoVIPR;
    leiaute::MontaCabecalhoRepetido(sub, 0, kPrevidencia);
    dinheiro << leiaute::MontaDetalhe(sub.detail(), kPrevidencia, &ppDBPipAnexoVIPR);
    zero(sub.detail(), u"ppLabelPR73"_s, kPrevidencia, false);
    sub.summary().addLine(u"ppLinhaTotalPR"_s, QRectF(0, 0, largura, 0.2));
    sub.summary().addLabel(u"ppLabelTotalPR"_s, QRectF(1, 0.3, 61, 3.4), u"TOTAL"_s, blocos::negrito(6));
    somasEm(sub.summary(), u"ppSomaPR"_s, kPrevidencia);
    sub.summary().height = 4.5;
    // Attached to the subreport's summary rather than the main one, so the signatures come after
    // block C's total.
    AdicionaAssinaturas(sub.summary(), kSecao.assinaturas, largura, 8);
    // Rewinds the second cursor each time the subreport starts; a later pass over the same report
    // would otherwise find it at the end and print no rows.
    rel.subReport(u"ppSubPrevidencia"_s).onPrint = [this](rpt::Element&) {
        if (cdsAnexoVIPR.Active()) cdsAnexoVIPR.First();
    };

    FormatoMonetario(rel, dinheiro);
    // The sums are not in the list given to FormatoMonetario, so each gets its format here. It is
    // asked for at print time because the unit may change between prints while the layout stays.
    for (const QString& nome : somas)
        rel.element(nome).onPrint = [this](rpt::Element& e) {
            static_cast<rpt::DBCalc&>(e).displayFormat = FormatoValor();
        };
    for (const QString& nome : zeros)
        rel.element(nome).onPrint = [this](rpt::Element& e) {
            static_cast<rpt::Label&>(e).caption = Divisor() == 1000 ? u"0"_s : u"0,00"_s;
        };
}

void TFGF_Anx06::ZeraBarras() { progresso->setValue(0); }

// The order of steps matters: decide the entities, build, post the summary, save the file, and
// only then clone, filter and sort for the report.
void TFGF_Anx06::GeraQuadros(const Periodo& p) {
    const QString excluida = DecideExecucao();  // may choose the chamber: EntidadeCamara after it
    // Kept in a member because Resumo_Limite repeats the build from it with another unit; it must
    // be filled before that call.
    entrada_ = {.UNIDADE = Divisor(),
                .DATA_FIM = p.fim,
                .EMPRESA = QString(),
                .MS = ckms->isChecked(),
                .Ano = dm->AnoCliente().toInt(),
                .EntidadeCamara = EntidadeCamara,
                .EmpresaExcluida = excluida,
                .EST = dm->EstadoCliente(),
                .Conexao = &dm->Conexao};
    // The clone of the previous print shares its rows with the main table, so it is closed before
    // that table is rebuilt. The filter left by that print is switched off for the same reason.
    cdsAnexoVIPR.Close();
    cdsAnexoVI.SetFiltered(false);
    TRGF462RestosPagar::GeraQuadro(cdsAnexoVI, entrada_, anexo::progressoDaBarra(progresso));
    // The summary row first, as the other annexes post theirs: when it is
    // refused the print stops here, with no data file written and nothing
    // printed.
    Resumo_Limite();
    // The whole table, in the unit of the print, for the courts' exports.
    if (MODO_SIGAP || ckms->isChecked()) {
        cdsAnexoVI.SaveToFile(arquivos::localiza(BuscaCaminho(u"D"_s), u"ANX6_RGF_SIGAP.XML"_s));
        // Set only once the file is written: if saving fails with an exception, this print doesn't
        // mark the file as available.
        SIGAP_RGF_ANX6 = true;
    }
    // Cloned after the build, so both cursors see the new rows. Each keeps its own filter, order
    // and position, which lets the subreport run without moving the main report.
    cdsAnexoVIPR.CloneCursor(cdsAnexoVI);
    cdsAnexoVI.SetFilter(FiltroBloco(u"(VINCULADO = 'A') OR (VINCULADO = 'B')"_s));
    cdsAnexoVI.SetFiltered(true);
    // Replaces the builder's order by name alone. Under that order blocks A and B would
    // interleave, and the group would print a heading and subtotal at each change.
    cdsAnexoVI.SetIndexFieldNames(u"VINCULADO;VINCODIGONOME"_s);
    cdsAnexoVIPR.SetFilter(FiltroBloco(u"VINCULADO = 'C'"_s));
    cdsAnexoVIPR.SetFiltered(true);
    cdsAnexoVIPR.SetIndexFieldNames(u"VINCULADO;VINCODIGONOME"_s);
    cdsAnexoVI.First();
    cdsAnexoVIPR.First();
}

// The consolidated title needs both conditions: no chamber chosen and the consolidated option on.
// GeraQuadros may set the chamber, so this relies on running after it. Title and period are
// written to both layouts, as the section holds both.
void TFGF_Anx06::AjustaRelatorio(const Periodo& p) {
    rpt::Report& rel = relatorio();
    const bool consolidado = EntidadeCamara.trimmed().isEmpty() && Consolidado();
    const QString titulo = consolidado ? kTituloConsolidado : kTitulo;
    rel.setCaption(kSecao.titulos.regiao + u"L2"_s, titulo);
    rel.setCaption(kSecao.pi.regiao + u"L1"_s, titulo);
    rel.setCaption(kSecao.titulos.periodo, u"PERIODO: JANEIRO a DEZEMBRO / "_s + p.ano);
    rel.setCaption(kSecao.pi.periodo, u"Referência: JANEIRO a DEZEMBRO /"_s + p.ano);
}

// The messages come last and only after a complete print, so a cancelled or failed one ends
// without them.
void TFGF_Anx06::BtnImprimirClick() {
    JanelaAnexo::BtnImprimirClick();
    if (!UltimaImpressaoCompleta()) return;
    ExecutaProtegido([this] { RecusaSaidas(); });
}

void TFGF_Anx06::Resumo_Limite() {
    // The rows of blocks A and B under the print filter, in reais: at R$ 1000
    // the table is built again in reais, so the summary holds what an R$ 1
    // print would post, never thousands rounded times 1000.
    // The summary's table in reais reads the payables the print read (the
    // print's run).
    ClientDataSet emReais(u"cdsAnexoVIReais"_s);
    // At R$ 1 the print's own table is already in reais and is used directly; only in thousands is
    // the temporary one filled and summed instead.
    ClientDataSet* tabela = &cdsAnexoVI;
    if (Divisor() > 1) {
        // A copy, so that `entrada_` keeps the print's unit. The build below gets no progress bar,
        // leaving the window's bar as the first build left it.
        UClasseRGF462RestosPagar::Entrada reais = entrada_;
        reais.UNIDADE = 1;
        TRGF462RestosPagar::GeraQuadro(emReais, reais);
        tabela = &emReais;
    }
    // Plain sums over the rows, rounded to two places once, when posted. Block C stays out of both
    // figures because of the filter.
    double naoProcessados = 0, disponibilidade = 0;
    tabela->SetFilter(FiltroBloco(u"(VINCULADO = 'A') OR (VINCULADO = 'B')"_s));
    tabela->SetFiltered(true);
    for (tabela->First(); !tabela->Eof(); tabela->Next()) {
        naoProcessados += tabela->FieldByName(u"INSC_NP"_s).AsFloat();
        disponibilidade += tabela->FieldByName(u"DISPONIBILIDADE"_s).AsFloat();
    }
    // The loop may have run on the print's own table and left it at the end, so it is put back on
    // its first row.
    cdsAnexoVI.First();
    PostaResumoRGF({{12, {ArredondaValor(naoProcessados, 2), true, ArredondaValor(disponibilidade, 2)}}});
}

// Two independent notices; a client in MA may see both. The first appears only when text export is
// active and its folder is named and exists.
void TFGF_Anx06::RecusaSaidas() {
    const ExportacaoTexto::Destino destino = ExportacaoTexto::LeDestino();
    if (destino.ativa && !destino.pasta.isEmpty() && QFileInfo(destino.pasta).isDir())
        ui::mensagem(u"Atenção"_s,
                     u"Layout COP - LRF)\r\n\r\nEsse Quadro não é possível Exportar, pois há incompatibilidades com o "
                     u"Layout Disponível.!"_s,
                     ui::Icone::Informacao, ui::Botao::Ok, ui::Botao::Ok, this);
    // The workbook notices concern this state alone, so for the others the method ends here.
    if (dm->EstadoCliente() != u"MA"_s) return;
    // A workbook path that is found brings the advice to type the figures in by hand; an empty one
    // brings the error about the path instead.
    if (!CaminhoPlanilha(familia()).isEmpty())
        ui::mensagem(u"Atenção"_s,
                     u"Esse Quadro não é possível Exportar para a Planilha, Abra o Arquivo por fora do Sistema e "
                     u"Digite as Informações na Planilha \"Anexo VI - RP\" !"_s,
                     ui::Icone::Informacao, ui::Botao::Ok, ui::Botao::Ok, this);
    else
        ui::mensagem(u"Atenção"_s, u"O Caminho da Planilha informado não existe !"_s, ui::Icone::Erro, ui::Botao::Ok,
                     ui::Botao::Ok, this);
}
