/*
 * Completes, prints and exports a simplified fiscal statement from rows already posted into a
 * shared summary file. The constructor lays the report out once. Each run of GeraQuadros then has
 * CALCULO_LIMITES_RCL write limits and shares into that file, loads it into cdsPrint, saves a
 * copy, scales the amounts to the chosen unit and filters out the year-end block when it does not
 * apply. The order matters: the shares must be in the file before it is loaded, and the copy saved
 * before the amounts are scaled. AjustaRelatorio and PreenchePlanilha depend on the captions, the
 * rows and the fimDoAno_ flag of the current run.
 */
#include "rgf/anexo07/Unit559Rel08.h"

#include <QFile>
#include <QGroupBox>
#include <QProgressBar>
#include <QVBoxLayout>
#include <optional>

#include "core/rcl/ArquivosResumoRGF.h"
#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/ErroBanco.h"
#include "core/rotinas/EstruturaDigitacao.h"
#include "core/dados/EstadoExecucao.h"
#include "core/rcl/RCLPeriodoRGF.h"
#include "core/comum/RegistroJanelas.h"
#include "core/comum/Utilitarios.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/ModeloAnexo.h"
#include "platform/db/Auxiliares.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Arquivos.h"
#include "platform/text/TravaArquivo.h"
#include "platform/ui/Mensagens.h"
#include "rgf/comum/BlocosCaixaRGF.h"

using namespace Qt::StringLiterals;

TFGF_Anx07* FGF_Anx07 = nullptr;

LC101_REGISTRA_JANELA(TFGF_Anx07, "FGF_Anx07");

namespace {

const QString kTitulo = u"DEMONSTRATIVO SIMPLIFICADO DO RELATÓRIO DE GESTÃO FISCAL"_s;
const QString kTituloConsolidado = u"DEMONSTRATIVO CONSOLIDADO SIMPLIFICADO DO RELATÓRIO DE GESTÃO FISCAL"_s;
const QString kCopia = u"P632AX07MA.XML"_s;

const leiaute::Secao kSecao = JanelaAnexoRGF::SecaoRGF(kTitulo, u"LRF, Art. 48 - Anexo VII"_s, u"ANEXO XLIII"_s);

// Must stay below kSecao: rotulos is built from its address, and namespace-scope objects of one
// file are initialised in the order they are defined.
const JanelaAnexo::Familia kFamiliaAnexo7{
    .nomeForm = u"FGF_Anx07"_s,
    .legenda = u"ANEXO VII - Demonstrativo Simplificado do Relatório de Gestão Fiscal"_s,
    .titulo = u"Demonstrativo Simplificado do Relatório de Gestão Fiscal"_s,
    .numero = 7,
    .demonstrativo = JanelaAnexo::Demonstrativo::RGF,
    .itensRG = {u"ANEXO 7 STN"_s, u"ANEXO 43 TCE-PI"_s},
    .temChValor = false,
    .arquivoXML = {},
    .nomeLista = u"FrmImprimeGF"_s,
    .planilha = u"ANEXO VII - Limites"_s,
    .celulaCliente = u"A2"_s,
    .celulaPeriodo = u"A6"_s,
    .celulaUnidade = u"C8"_s,
    .celulaFonte = u"A31"_s,
    .padraoPdf = kPadraoPdfRGF,
    .codigoPublicacao = u"RGF_ANX7"_s,
    .tituloPublicacao = u"Anexo 07 - Demonstr. Simplificado do Relatório de Gestão Fiscal"_s,
    .topicoAjuda = {},
    .topicoAjudaAudesp = {},
    .arquivoTexto = {},
    .rotulos = JanelaAnexo::RotulosDasSecoes({&kSecao}),
    .legendaFechar = u"Cancela"_s,
};

// Any group outside 1 to 4 takes the caption of group 5, including the 0 that the report's
// callbacks pass while cdsPrint is closed.
QString tituloBloco(int grupo) {
    switch (grupo) {
        case 1:
            return u"DESPESA COM PESSOAL"_s;
        case 2:
            return u"DÍVIDA CONSOLIDADA"_s;
        case 3:
            return u"GARANTIAS DE VALORES"_s;
        case 4:
            return u"OPERAÇÕES DE CRÉDITO"_s;
        default:
            return u"RESTOS A PAGAR"_s;
    }
}

// The Senate limits as shares of the RCL, by summary row.
const QMap<int, double> kLimites{{5, 120}, {7, 22}, {10, 16}, {11, 7}};

// Widths of the description and the two amounts.
constexpr double kDescricao = 121.2, kValor = 41;

}  // namespace

TFGF_Anx07::TFGF_Anx07(QWidget* dono) : JanelaAnexoRGF(kFamiliaAnexo7, dono) {
    vinculaInstancia(FGF_Anx07);
    auto* prazo = new QLabel(
        u"PRAZO DE ENTREGA: QUADRIMESTRAL - SEMESTRAL\r\nAté 30 dias após o quadrimestre de "
        u"referência\r\nAté 30 dias após o semestre de referência"_s,
        this);
    prazo->setObjectName(u"LabelPrazo"_s);
    auto* opcoes = static_cast<QVBoxLayout*>(areaOpcoes()->layout());
    opcoes->addWidget(prazo);
    auto* memo = new QLabel(
        u"ATENÇÃO: \n\nAs informações deste relatório são calculadas a partir dos Anexos I ao VI  "
        u"RGF.\nCaso haja divergências nos valores recalcule os Anexos RGF para o periodo desejado."_s,
        this);
    memo->setObjectName(u"Memo1"_s);
    memo->setWordWrap(true);
    opcoes->addWidget(memo);
    auto* painel = new QGroupBox(u"Como Gerar os Anexos Sitados Acima?"_s, this);
    painel->setObjectName(u"PnComoGerar"_s);
    auto* h = new QHBoxLayout(painel);
    rbConsolidado = new QRadioButton(u"Consolidado"_s, painel);
    rbConsolidado->setObjectName(u"rbConsolidado"_s);
    rbEntidade = new QRadioButton(u"Por Entidade"_s, painel);
    rbEntidade->setObjectName(u"rbEntidade"_s);
    rbEntidade->setChecked(true);
    h->addWidget(rbConsolidado);
    h->addWidget(rbEntidade);
    opcoes->addWidget(painel);
    spHelp->setVisible(false);
    progresso = adicionaBarra(u"progresso"_s);
    // relatorio() dereferences Relatorio without a test, so the report has to exist before the
    // constructor ends.
    MontaRelatorio();
}

TFGF_Anx07::~TFGF_Anx07() = default;

void TFGF_Anx07::MontaRelatorio() {
    Relatorio = std::make_unique<rpt::Report>(u"Relatorio"_s);
    rpt::Report& rel = *Relatorio;
    rel.page.paper = rpt::Paper::Letter;
    rel.page.setMargins(6.35, 6.35, 6.35, 6.35);
    rel.pipeline = &ppDBPipPrint;
    // A portrait Letter sheet is 215.9 mm wide, so 203.2 mm remain between the margins: exactly
    // the 121.2 of the description plus two amounts of 41. Widening one column means narrowing
    // another.
    const double largura = rel.page.sizeMm().width() - 2 * 6.35;
    leiaute::MontaCabecalhoSecao(rel.pageHeader(), largura, kSecao, &ppCliente);
    AdicionaRodape(rel.pageFooter(), kSecao.rodape.portaria, largura);

    // One block per GRUPO: its caption over the two column heads, which the
    // remaining payables (group 5) replace with their own.
    auto grupo = [this] { return cdsPrint.Active() ? cdsPrint.FieldByName(u"GRUPO"_s).AsInteger() : 0; };
    // A new block starts when GRUPO changes, so the rows must arrive sorted by it; the GRUPO;ORDEM
    // index set in GeraQuadros sees to that.
    rpt::Group& g = rel.addGroup(u"ppGroup1"_s, u"GRUPO"_s);
    rpt::Band& cab = g.header();
    cab.addShape(u"ppFundoBloco"_s, QRectF(0, 1, largura, 9)).fill = QColor(230, 230, 230);
    rpt::Label& tit = cab.addLabel(u"Tit"_s, QRectF(1, 1, kDescricao - 2, 9), QString(), blocos::negrito(6.5));
    tit.onPrint = [grupo](rpt::Element& e) { static_cast<rpt::Label&>(e).caption = tituloBloco(grupo()); };
    for (int i = 0; i < 2; ++i) {
        rpt::Label& v = cab.addLabel(i == 0 ? u"Valor"_s : u"Valor2"_s, QRectF(kDescricao + i * kValor, 1, kValor, 9),
                                     QString(), blocos::negrito(5));
        v.alignment = Qt::AlignCenter;
        v.wordWrap = true;
        v.onPrint = [grupo, i](rpt::Element& e) {
            const bool restos = grupo() == 5;
            static_cast<rpt::Label&>(e).caption =
                i == 0 ? (restos ? u"INSCRIÇÃO EM RESTOS A PAGAR NÃO PROCESSADOS DO EXERCÍCIO"_s : u"V A L O R"_s)
                       : (restos ? u"DISPONIBILIDADE DE CAIXA LÍQUIDA (ANTES DA INSCRIÇÃO EM RESTOS A PAGAR NÃO "
                                   u"PROCESSADOS DO EXERCÍCIO)"_s
                                 : u"% SOBRE A RCL"_s);
        };
    }
    cab.height = 11;

    rpt::Band& det = rel.detail();
    det.addDBText(u"ppDBText1"_s, QRectF(1, 0, kDescricao - 2, 3.6), u"DISCRICAO"_s, QString(), &ppDBPipPrint)
        .font.size = 6.5;
    for (int i = 0; i < 2; ++i) {
        rpt::DBText& t =
            det.addDBText(i == 0 ? u"ppDBText4"_s : u"ppDBText5"_s, QRectF(kDescricao + i * kValor, 0, kValor - 1, 3.6),
                          i == 0 ? u"VALOR01"_s : u"VALOR02"_s, QString(), &ppDBPipPrint);
        t.font.size = 6.5;
        t.alignment = Qt::AlignRight | Qt::AlignVCenter;
        t.onPrint = [this, i, grupo](rpt::Element& e) {
            // Percentages keep two decimals; amounts follow the unit.
            static_cast<rpt::DBText&>(e).displayFormat = i == 1 && grupo() != 5 ? FormatoPercentual() : FormatoValor();
        };
    }
    det.height = 3.8;
    AdicionaAssinaturas(rel.summary(), kSecao.assinaturas, largura, 6);
}

void TFGF_Anx07::ZeraBarras() { progresso->setValue(0); }

// Limit rows are computed first and then get their share like the others. With an RCL of
// 1,000,000, row 7 becomes 220,000 with a share of 22, while a row outside kLimites holding
// 540,000 keeps its amount and gets 54.
void TFGF_Anx07::CALCULO_LIMITES_RCL(double rcl) {
    if (rcl <= 0) return;
    // The percentages are of the figures the file holds when they are
    // written: computed under the file's lock, so that an annex posted by
    // another copy meanwhile is neither lost nor left without its share.
    PostaResumoRGF([rcl](ClientDataSet& cds) {
        QMap<int, ValoresResumo> linhas;
        for (cds.First(); !cds.Eof(); cds.Next()) {
            const int ordem = cds.FieldByName(u"ORDEM"_s).AsInteger();
            // Row 12 holds two amounts, so its VALOR02 must not be overwritten with a share.
            if (ordem >= 12) continue;
            double v = cds.FieldByName(u"VALOR01"_s).AsFloat();
            // The stored amount of a limit row is replaced, not added to, so running the same
            // period again gives the same figures.
            if (kLimites.contains(ordem)) v = ArredondaValor(rcl * kLimites[ordem] / 100, 4);
            linhas.insert(ordem, {v, true, ArredondaValor(v / rcl * 100, 4)});
        }
        return linhas;
    });
}

// Writes to the summary file and to the copy as well as filling cdsPrint. A second run starts
// again from the file's reais, not from rows already scaled.
void TFGF_Anx07::GeraQuadros(const Periodo& p) {
    progresso->setMaximum(15);
    progresso->setValue(5);
    const RCLPeriodoRGF rcl = LeRCLPeriodoRGF(
        p.tipo == PeriodoAnexo::Tipo::Semestre ? TipoPeriodoRGF::Semestre : TipoPeriodoRGF::Quadrimestre, p.numero,
        p.ano);
    // Stopping here, before the limits are posted, leaves the summary file and the copy as they
    // were. The message is shown first because the exception is thrown without one.
    if (!rcl.ok) {
        ui::mostraMensagem(rcl.mensagem, this);
        throw OperacaoCancelada();
    }
    progresso->setValue(10);
    CALCULO_LIMITES_RCL(rcl.figura);
    progresso->setValue(15);

    const QString pasta = BuscaCaminho(u"D"_s);
    cdsPrint.Close();
    // An earlier run may have left the GRUPO <> 5 filter on, which would hide row 12 from the
    // steps below.
    cdsPrint.SetFiltered(false);
    cdsPrint.LoadFromFile(arquivos::localiza(pasta, QString::fromLatin1(kArquivoResumoRGF)));
    cdsPrint.AddIndex(u"INDICE"_s, u"GRUPO;ORDEM"_s);
    cdsPrint.SetIndexName(u"INDICE"_s);
    // The twelve rows as printed, in reais; for TCE-MS with row 12 reworked
    // (the totals read first). Written and reworked as one step under the
    // file's lock, so that a copy printing at the same time does not leave
    // its rows with this one's row 12 or the other way round.
    const std::optional<TotaisMS> ms = ckms->isChecked() ? std::optional(LeTotaisMS()) : std::nullopt;
    {
        const QString copia = arquivos::localiza(pasta, kCopia);
        const arquivos::TravaArquivo trava(copia);
        cdsPrint.SaveToFile(copia);
        // Reads the copy back from disk, so it comes after the save, and takes no lock itself: it
        // relies on trava still being held. Without ckms checked, the copy keeps the summary
        // file's own row 12.
        if (ms) RetrabalhaCopiaMS(*ms);
    }

    // In thousands: every amount (row 12's two are amounts), not the shares,
    // with the four decimals of reais the file keeps, in a float field: a
    // currency one would round the thousands to four decimals before the
    // print rounds them.
    if (Divisor() != 1) {
        anexo::CamposNaUnidade(cdsPrint, {u"VALOR01"_s, u"VALOR02"_s}, Divisor());
        auto divide = [this](const QString& campo) {
            Field f = cdsPrint.FieldByName(campo);
            f.SetAsFloat(anexo::ComoMoedaNaUnidade(f.AsFloat() / Divisor(), Divisor()));
        };
        // Only amounts are edited, not the index keys GRUPO and ORDEM, so posting a row does not
        // move it and the loop meets each row once.
        for (cdsPrint.First(); !cdsPrint.Eof(); cdsPrint.Next()) {
            cdsPrint.Edit();
            divide(u"VALOR01"_s);
            // With a divisor of 1000, row 5's 1,200,000 becomes 1,200 while its share of 120
            // stays; in group 5 both figures are divided.
            if (cdsPrint.FieldByName(u"GRUPO"_s).AsInteger() == 5) divide(u"VALOR02"_s);
            cdsPrint.Post();
        }
    }
    // The remaining payables only at the year's end.
    fimDoAno_ = p.fim.month() == 12 && p.fim.day() == 31;
    // Comes after the division so that the hidden rows are scaled too: PreenchePlanilha lifts the
    // filter and reads them.
    if (!fimDoAno_) {
        cdsPrint.SetFilter(u"GRUPO <> 5"_s);
        cdsPrint.SetFiltered(true);
    }
    cdsPrint.First();
}

TFGF_Anx07::TotaisMS TFGF_Anx07::LeTotaisMS() {
    // The TCE-MS export reads its row 12 from the database's own totals.
    const bool porEntidade = rbEntidade->isChecked();
    const QString entidade = u" AND B.EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI) "_s;
    // A null RPROC counts as 'N', and COALESCE turns the sum of no rows into 0.
    const QVariant inscritos =
        db::valorUnico(dm->Conexao,
                       // "+ 0": from the few '3211' sheets to their commitments, not
                       // every commitment to its sheet.
                       u"SELECT CAST(COALESCE(SUM(A.VADEM),0) AS NUMERIC(14,2)) AS VALOR FROM DESPES A INNER JOIN "
                       u"DESDIS B ON B.FICHA + 0 = A.FICHA WHERE B.BALCO LIKE '3211%' AND (B.RPROC = 'N' OR B.RPROC "
                       u"IS NULL) AND A.VADEM > 0 "_s +
                           (porEntidade ? entidade : QString()));
    const QVariant saldo = db::valorUnico(
        dm->Conexao, u"SELECT SUM(SALDOINICIAL) AS VALOR FROM DESCON "_s +
                         (porEntidade ? u"WHERE EMPRESA = (SELECT CADCLI.EMPRESA FROM CADCLI) "_s : QString()));
    return {inscritos.toDouble(), saldo.toDouble()};
}

// Works on a dataset of its own, so cdsPrint keeps the summary file's row 12 and the printed
// figures do not depend on this rework.
void TFGF_Anx07::RetrabalhaCopiaMS(const TotaisMS& ms) {
    ClientDataSet copia(u"cdsCopia"_s);
    const QString arquivo = arquivos::localiza(BuscaCaminho(u"D"_s), kCopia);
    copia.LoadFromFile(arquivo);
    // Reusing an existing row 12 avoids a second one. The key fields are written on both paths, so
    // an appended row ends up complete.
    if (copia.Locate(u"ORDEM"_s, 12))
        copia.Edit();
    else
        copia.Append();
    copia.FieldByName(u"GRUPO"_s).SetAsInteger(5);
    copia.FieldByName(u"ORDEM"_s).SetAsInteger(12);
    copia.FieldByName(u"DISCRICAO"_s).SetAsString(u"VALOR TOTAL"_s);
    copia.FieldByName(u"VALOR01"_s).SetAsCurrency(ms.inscritos);
    copia.FieldByName(u"VALOR02"_s).SetAsFloat(ms.saldo);
    copia.Post();
    copia.SaveToFile(arquivo);
}

void TFGF_Anx07::AjustaRelatorio(const Periodo& p) {
    rpt::Report& rel = relatorio();
    const QString titulo = rbConsolidado->isChecked() ? kTituloConsolidado : kTitulo;
    rel.setCaption(kSecao.titulos.regiao + u"L2"_s, titulo);
    rel.setCaption(kSecao.pi.regiao + u"L1"_s, titulo);
    // The number fills %1 and the year follows as text: semester 2 gives "PERIODO: ATÉ O 2º
    // SEMESTRE DE " and then the year.
    const QString ate = p.tipo == PeriodoAnexo::Tipo::Semestre ? u"PERIODO: ATÉ O %1º SEMESTRE DE "_s.arg(p.numero)
                                                               : u"PERIODO: ATÉ O %1º QUADRIMESTRE DE "_s.arg(p.numero);
    rel.setCaption(kSecao.titulos.periodo, ate + p.ano);
}

// Needs GeraQuadros and AjustaRelatorio to have run: the rows are already in the print's unit, and
// the period text is taken from the report's caption.
void TFGF_Anx07::PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo&) {
    planilha.texto(u"A6"_s, relatorio().label(kSecao.titulos.periodo).caption);
    cdsPrint.SetFiltered(false);
    for (cdsPrint.First(); !cdsPrint.Eof(); cdsPrint.Next()) {
        const int linha = cdsPrint.FieldByName(u"LINHAMA"_s).AsInteger();
        // LINHAMA is one more than the sheet row, so 12 goes to B11 and C11; a row with 0 is left
        // out of the workbook.
        if (linha == 0) continue;
        planilha.numero(u"B%1"_s.arg(linha - 1), cdsPrint.FieldByName(u"VALOR01"_s).AsFloat());
        planilha.numero(u"C%1"_s.arg(linha - 1), cdsPrint.FieldByName(u"VALOR02"_s).AsFloat());
    }
    // Puts back the filter lifted above if GeraQuadros had set it, so a later print hides the
    // remaining payables again.
    if (!fimDoAno_) cdsPrint.SetFiltered(true);
}
