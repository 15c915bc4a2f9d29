/*
 * Prints the net current revenue statement (RCL) for the twelve months ending with the chosen
 * bimester. A builder fills one table per year, and both are added to the typed amounts in a print
 * file whose columns 1 to 12 hold last year and 13 to 24 the current one. Formula rows are
 * computed in that file, row 30 yields the two totals kept for storage, and only then are the
 * amounts divided by 1000 when that unit is chosen. The report and the worksheet find their months
 * through N, the window's last column. Closing the preview stores the totals; the text export
 * reads the builder's table instead.
 */
#include "rreo/anexos_1_2_3_6/UnitRel03.h"

#include <QFile>
#include <QLayout>

#include "core/ArquivosRCL.h"
#include "core/BaseDados.h"
#include "core/Caminhos.h"
#include "core/ErroBanco.h"
#include "core/EstadoExecucao.h"
#include "core/FormatadoresTexto.h"
#include "core/FormulaLinhas.h"
#include "core/RegistroJanelas.h"
#include "core/Utilitarios.h"
#include "core/anexo/ProgressoBarra.h"
#include "platform/db/Auxiliares.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportPreview.h"
#include "platform/text/Arquivos.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexos_1_2_3_6/uRREO_ANX3_RCL.h"

TForm03* Form03 = nullptr;

using namespace Qt::StringLiterals;

namespace {

// CalcDig overwrites this file from the typed-data file at each print, so nothing written here
// lasts beyond the next run. Typed amounts live in kArquivoDados, which this code creates when
// missing and otherwise only reads.
const QString kArquivoImpressao = QStringLiteral("ANX3_RCL_RJ36_PRINT.XML");
const QString kArquivoDados = QStringLiteral("ANX3_RCL_RJ36_Dados.XML");
// Holds one row per year, with a column for each bimester's RCL and one for the previous year's
// balance; GravaRCL maintains it.
const QString kArquivoTotal = QStringLiteral("ANX3_RCL_TOT.XML");
constexpr int kLinhaRCL = 30;       // "RECEITA CORRENTE LÍQUIDA (I)-(II)"
constexpr int kLinhaPatronal = 26;  // counts in the deductions, never printed

QString pastaDados() { return BuscaCaminho(QStringLiteral("D")); }

// Print-table columns are padded to two digits: 3 gives VALOR03 and 14 gives VALOR14. The
// builder's tables use unpadded names (VALOR3), so this helper must not be used on them.
QString coluna(int k) { return QStringLiteral("VALOR%1").arg(k, 2, 10, QLatin1Char('0')); }

// The 24 month columns and the estimate: what the formula rows compute.
QStringList colunasFormula() {
    // PassoFormulas and Acerto_Valores share this list, so a column added here is both computed by
    // the formulas and divided by 1000.
    QStringList c = formula::ColunasValor(24);
    c << QStringLiteral("PREV_ATUAL");
    return c;
}

// AbreImpressao loads the same dataset twice in one print. The filter and the index definitions of
// the previous load are dropped first, so that the new file comes in whole and the index can be
// added again.
void carrega(ClientDataSet& cds, const QString& arquivo) {
    cds.Close();
    cds.SetFilter(QString());
    cds.SetFiltered(false);
    cds.ClearIndexDefs();
    cds.SetIndexFieldNames(QString());
    cds.LoadFromFile(arquivo);
}

// There is no WHERE clause, so the flag is set to 'N' on every CADCLI row. It is written when the
// window is shown and again before each builder run.
void UpdateFundeb(db::Conexao& c) { db::executaSql(c, QStringLiteral("UPDATE CADCLI SET RREO_RCL_FUNDEB = 'N'")); }

// Sum of the columns first..last of the row SEQ 30, 0 when there is none.
double somaRCL(ClientDataSet& cds, int primeira, int ultima) {
    // Locate leaves the dataset on row 30, so a caller that goes on to walk the rows has to
    // reposition it.
    if (!cds.Locate(QStringLiteral("SEQ"), kLinhaRCL)) return 0;
    double s = 0;
    for (int k = primeira; k <= ultima; ++k) s += cds.FieldByName(coluna(k)).AsFloat();
    // The stored columns carry four decimals; rounding to two happens once, after the sum, so that
    // the monthly roundings do not pile up.
    return ArredondaValor(s, 2);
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
    .rotulos = {.cliente = {u"ppcli4"_s, u"ppcli5"_s},
                .regioesPI = {u"ppR1"_s, u"ppR2"_s},
                .periodoPI = {u"PERI1"_s, u"peri2"_s},
                .unidade = {u"ppunid"_s, u"ppunid2"_s},
                .portaria = {u"pplblPortaria"_s, u"pplblPortaria2"_s}},
};

TForm03::TForm03(QWidget* dono) : JanelaAnexoBimestre(kFamiliaAnexo3, dono) {
    vinculaInstancia(Form03);
    chFundeb = new QCheckBox(QStringLiteral("Dedução do FUNDEB \nConforme Layout AUDESP"), areaOpcoes());
    chFundeb->setObjectName(QStringLiteral("chFundeb"));
    areaOpcoes()->layout()->addWidget(chFundeb);
    progressoREC = adicionaBarra(QStringLiteral("progressoREC"));
    VinculaArquivoTrabalho(cdsRCLant, QStringLiteral("RREO_ANX3_RCL_ANT.XML"));
    VinculaArquivoTrabalho(cdsRCL, QStringLiteral("RREO_ANX3_RCL.XML"));
    // The layout is built once per window. What changes from one print to the next, such as month
    // headings, bound columns and period captions, is set later by TIT_CAMP and RotulosCliente.
    MontaRelatorio();
}

TForm03::~TForm03() = default;

// Takes a month count starting at 1 that may run past December: 3 gives MAR/ and 13 wraps round to
// JAN/. The slash is part of the result, so callers append only the year.
QString TForm03::Mes(int k) {
    static const char* const kMeses[] = {"JAN/", "FEV/", "MAR/", "ABR/", "MAI/", "JUN/",
                                         "JUL/", "AGO/", "SET/", "OUT/", "NOV/", "DEZ/"};
    return QLatin1String(kMeses[(k - 1) % 12]);
}

QString TForm03::PeriodoDozeMeses(int b, int ano) {
    // The sixth bimester is the one window that lies within a single year. The general rule would
    // start it at Mes(13), which is January, but label it with the previous year. For bimester 1
    // of 2024 the general rule gives MAR/2023 A FEV/2024.
    if (b == 6) return QStringLiteral("JAN/%1 A DEZ/%1").arg(ano);
    return (Mes(2 * b + 1) + QString::number(ano - 1) + QStringLiteral(" A ") + Mes(2 * b) + QString::number(ano))
        .toUpper();
}

QString TForm03::ArquivoImpressao() { return arquivos::localiza(pastaDados(), kArquivoImpressao); }

// ---- the report -------------------------------------------------------------

void TForm03::MontaRelatorio() {
    Relatorio = std::make_unique<rpt::Report>(QStringLiteral("Relatorio"));
    rpt::Report& rel = *Relatorio;
    rel.page.setMargins(6.35, 6.35, 6.35, 6.35);
    rel.pipeline = &DBPipPrint;
    const double largura = rel.page.sizeMm().width() - 2 * 6.35;
    // Both sections have seven amount columns, so one width serves both: seven months in the
    // first, and five months plus total and estimate in the second.
    const double wNome = 85, wMes = (largura - wNome) / 7;
    rpt::FontSpec negrito;
    negrito.bold = true;
    rpt::FontSpec pequena;
    pequena.size = 6.5;

    // One section: its header (titles, period, unit, month headings, the
    // TCE-PI region), its detail, footer and signatures.
    struct Secao {
        rpt::Report& r;
        QString cli, peri, unid, regiaoPI, resoPI, periPI, portaria, assinaturas;
        int primeiroMes, meses;
        bool total;
    };
    // The second section sits in the summary band of the main report, so it starts only after the
    // first section has listed its rows. Both read the same pipeline, which is why the rows have
    // to be rewound in between.
    rpt::Report& sub =
        rel.summary().addSubReport(QStringLiteral("ppSubReport2"), QRectF(0, 0, largura, 5), true).report();
    rel.summary().height = 5;
    sub.page = rel.page;
    sub.pipeline = &DBPipPrint;
    // The main section covers window months 1 to 7 and the subreport months 8 to 12. These are
    // positions in the window, not calendar months. The label names must match those in
    // kFamiliaAnexo3 and RotulosCliente, which look them up by name.
    const Secao secoes[] = {
        {rel, "ppcli4", "pperi4", "ppunid", "ppR1", "ppResoPI", "PERI1", "pplblPortaria", "ppRegAss1", 1, 7, false},
        {sub, "ppcli5", "PPERI5", "ppunid2", "ppR2", "ppResoPI1", "peri2", "pplblPortaria2", "ppRegAss2", 8, 5, true},
    };
    QStringList dinheiro;
    for (const Secao& s : secoes) {
        rpt::Band& cab = s.r.pageHeader();
        cab.addShape(s.cli + QStringLiteral("Caixa"), QRectF(0, 0, largura, 24));
        rpt::Label& cli = cab.addLabel(s.cli, QRectF(0, 1, largura, 4), QString(), negrito);
        cli.alignment = Qt::AlignCenter;
        const QStringList titulos = {QStringLiteral("DEMONSTRATIVO DA RECEITA CORRENTE LÍQUIDA"),
                                     QStringLiteral("RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"),
                                     QStringLiteral("ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL")};
        for (int i = 0; i < titulos.size(); ++i)
            cab.addLabel(s.cli + QStringLiteral("Tit%1").arg(i), QRectF(0, 5 + 4 * i, largura, 4), titulos[i])
                .alignment = Qt::AlignCenter;
        cab.addLabel(s.peri, QRectF(0, 18, largura, 4), QString()).alignment = Qt::AlignCenter;
        cab.addLabel(s.cli + QStringLiteral("Lei"), QRectF(0, 25, 120, 4),
                     QStringLiteral("RREO - Anexo III (LRF, Art. 53, inciso I)"));
        cab.addLabel(s.unid, QRectF(largura - 40, 25, 40, 4), QString()).alignment = Qt::AlignRight | Qt::AlignVCenter;
        cab.addShape(s.cli + QStringLiteral("CaixaCol"), QRectF(0, 29, largura, 10));
        cab.addLabel(s.cli + QStringLiteral("Esp"), QRectF(0, 31, wNome, 6), QStringLiteral("ESPECIFICAÇÃO"), negrito)
            .alignment = Qt::AlignCenter;
        cab.addLabel(s.cli + QStringLiteral("Evol"), QRectF(wNome, 29.5, largura - wNome, 4),
                     QStringLiteral("EVOLUÇÃO DA RECEITA REALIZADA NOS ÚLTIMOS 12 MESES"), negrito)
            .alignment = Qt::AlignCenter;
        // In the second section the two extra headings continue the numbering as MES13 and MES14,
        // which TIT_CAMP fills with the total and estimate titles.
        const int colunas = s.meses + (s.total ? 2 : 0);
        for (int j = 0; j < colunas; ++j) {
            const QString nome = QStringLiteral("MES%1").arg(s.primeiroMes + j, 2, 10, QLatin1Char('0'));
            rpt::Label& l = cab.addLabel(nome, QRectF(wNome + j * wMes, 34, wMes, 4.5), QString(), pequena);
            l.alignment = Qt::AlignCenter;
            l.wordWrap = true;
        }
        rpt::Region& pi = cab.addRegion(s.regiaoPI, QRectF(0, 40, largura, 14));
        pi.addLabel(s.regiaoPI + QStringLiteral("Anexo"), QRectF(0, 40, 40, 4), QStringLiteral("ANEXO XXVII"), negrito);
        pi.addLabel(s.resoPI, QRectF(0, 45, largura, 4), QString());
        pi.addLabel(s.periPI, QRectF(0, 50, largura, 4), QString());
        pi.visible = false;
        cab.height = 55;

        rpt::Band& det = s.r.detail();
        det.height = 4;
        det.addDBText(s.cli + QStringLiteral("NOCAT"), QRectF(0, 0, wNome, 4), QStringLiteral("NOCAT")).font = pequena;
        for (int j = 0; j < s.meses; ++j) {
            const QString nome = QStringLiteral("CAMPO%1").arg(s.primeiroMes + j, 2, 10, QLatin1Char('0'));
            // Binding to VALOR01 is only a placeholder; TIT_CAMP points each CAMPO at its real
            // month column before printing.
            rpt::DBText& t = det.addDBText(nome, QRectF(wNome + j * wMes, 0, wMes, 4), coluna(1));
            t.font = pequena;
            t.alignment = Qt::AlignRight | Qt::AlignVCenter;
            dinheiro << nome;
        }
        if (s.total) {
            rpt::Variable& v = det.addVariable(QStringLiteral("ppVariable1"), QRectF(wNome + 5 * wMes, 0, wMes, 4));
            v.font = pequena;
            v.alignment = Qt::AlignRight | Qt::AlignVCenter;
            // The total is worked out at print time from the current row of cdsPrint, so it
            // follows the unit of the loaded amounts and needs N to be set by then. The format is
            // also set here because this element is not in the list given to FormatoMonetario.
            v.onCalc = [this](rpt::Variable& var, QVariant& valor) {
                // ppVariable1Calc: the window's twelve months of the row.
                double soma = 0;
                for (int k = N - 11; k <= N; ++k) soma += cdsPrint.FieldByName(coluna(k)).AsFloat();
                valor = soma;
                var.displayFormat = FormatoValor();
            };
            rpt::DBText& prev = det.addDBText(QStringLiteral("ppPrevAtual"), QRectF(wNome + 6 * wMes, 0, wMes, 4),
                                              QStringLiteral("PREV_ATUAL"));
            prev.font = pequena;
            prev.alignment = Qt::AlignRight | Qt::AlignVCenter;
            dinheiro << QStringLiteral("ppPrevAtual");
        }
        AdicionaRodape(s.r.pageFooter(), s.portaria, largura, 1, QStringLiteral("FONTE: GORV - Contabilidade"));
        AdicionaAssinaturas(s.r.summary(), s.assinaturas, largura);
    }
    rel.subReport(QStringLiteral("ppSubReport2")).onPrint = [this](rpt::Element&) {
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
        // The typed-data table is created only when its file is missing, because creating it again
        // would replace what the user typed.
        if (!QFile::exists(arquivos::localiza(pastaDados(), kArquivoDados)))
            Cria_Tabela_Anx3_RCL_RJ36_Dados(tmp, pastaDados());
    } catch (const OperacaoCancelada&) {
        // Leaving here also skips hiding the FUNDEB box and resetting its database flag.
        return;  // the structure warning was shown
    }
    chFundeb->setVisible(false);
    chFundeb->setChecked(false);
    ExecutaProtegido([] { UpdateFundeb(dm->Conexao); });
}

// ---- print ------------------------------------------------------------------

void TForm03::RotulosCliente(const Periodo& p, const QString& cliente) {
    // The base class fills the captions named in the family's `rotulos`. The two twelve-month
    // period labels are not listed there, so they are filled here.
    JanelaAnexoBimestre::RotulosCliente(p, cliente);
    rpt::Report& rel = *Relatorio;
    const QString periodo = PeriodoDozeMeses(p.numero, p.ano.toInt());
    rel.setCaption(QStringLiteral("pperi4"), periodo);
    rel.setCaption(QStringLiteral("PPERI5"), periodo);
}

// The order of the calls matters. The formulas need the merged amounts, both totals need the
// computed row 30, and the division by 1000 comes after the totals so that these stay in reais.
// The last AbreImpressao reloads the file because Acerto_Valores changes it on disk and not in
// cdsPrint.
void TForm03::GeraQuadros(const Periodo& p) {
    bimestre_ = p.numero;
    ano_ = p.ano.toInt();
    progressoREC->setMaximum(50);
    progressoREC->setValue(0);

    // Last year's months, when its database is there.
    AnteriorIgnorado = !BaseAnteriorOK;
    // Without last year's database cdsRCLant is neither rebuilt nor emptied. CalcDig tests the
    // same condition, so rows left from an earlier print are not added.
    if (BaseAnteriorOK) {
        if (!dm->ConexaoAnt.conectada()) dm->ConexaoAnt.abre();
        dm->sqlClasse.fecha();
        dm->qrClasse.fecha();
        dm->sqlClasse.setConexao(dm->ConexaoAnt);
        dm->qrClasse.setConexao(dm->ConexaoAnt);
        UpdateFundeb(dm->Conexao);
        const uRREO_ANX3_RCL::Entrada anterior{QString::number(ano_ - 1)};
        uRREO_ANX3_RCL::Ultima = anterior;
        if (cdsRCLant.Active()) cdsRCLant.EmptyDataSet();
        TRREO_ANX3_RCL::GeraQuadro(cdsRCLant, anterior, anexo::progressoDaBarra(progressoREC));
    }

    // This year's, always in reais.
    dm->sqlClasse.fecha();
    // The shared queries may still point at last year's connection from the block above, so they
    // are closed and switched back before this year's run.
    dm->qrClasse.fecha();
    dm->sqlClasse.setConexao(dm->Conexao);
    dm->qrClasse.setConexao(dm->Conexao);
    UpdateFundeb(dm->Conexao);
    const uRREO_ANX3_RCL::Entrada atual{QString::number(ano_)};
    uRREO_ANX3_RCL::Ultima = atual;
    if (cdsRCL.Active()) cdsRCL.EmptyDataSet();
    TRREO_ANX3_RCL::GeraQuadro(cdsRCL, atual, anexo::progressoDaBarra(progressoREC));

    CalcDig();
    CAMPOS_CALCULADOS_FORMULA();
    CAMPOS_CALCULADOS_TITULOS();
    Calcula_RCL();
    AbreImpressao(false);
    TIT_CAMP();
    CALCULA_RCL_TOT();
    if (Divisor() == 1000) Acerto_Valores();
    AbreImpressao(true);
}

void TForm03::AbreImpressao(bool semPatronal) {
    carrega(cdsPrint, ArquivoImpressao());
    cdsPrint.AddIndex(QStringLiteral("INDICE"), QStringLiteral("SEQ"));
    cdsPrint.SetIndexName(QStringLiteral("INDICE"));
    if (semPatronal) {
        // Row 26 is hidden from the printed rows only. It stays in the file, where the formulas
        // have already counted it.
        cdsPrint.SetFilter(QStringLiteral("SEQ<>%1").arg(kLinhaPatronal));
        cdsPrint.SetFiltered(true);
    }
    cdsPrint.First();
}

void TForm03::CalcDig() {
    const QString impressao = ArquivoImpressao();
    {
        // Starting from a fresh copy of the typed data keeps repeated prints from adding the
        // builder's amounts twice.
        ClientDataSet dados;
        dados.LoadFromFile(arquivos::localiza(pastaDados(), kArquivoDados));
        dados.SaveToFile(impressao);
    }
    ClientDataSet tab;
    tab.LoadFromFile(impressao);
    tab.SetIndexFieldNames(QStringLiteral("SEQ"));
    // Builder rows without a print row are dropped; print rows without a
    // builder row keep their typed amounts.
    auto soma = [&tab](ClientDataSet& origem, int deslocamento, bool estimativa) {
        // `deslocamento` shifts the month to its column: with 12, the builder's VALOR3 for March
        // goes into VALOR15; with 0, last year's March goes into VALOR03. Months are added to what
        // was typed.
        if (!origem.Active()) return;
        for (origem.First(); !origem.Eof(); origem.Next()) {
            if (!tab.Locate(QStringLiteral("SEQ"), origem.FieldByName(QStringLiteral("SEQ")).AsInteger())) continue;
            tab.Edit();
            for (int m = 1; m <= 12; ++m) {
                Field destino = tab.FieldByName(coluna(m + deslocamento));
                destino.SetAsCurrency(ArredondaValor(
                    destino.AsFloat() + origem.FieldByName(QStringLiteral("VALOR%1").arg(m)).AsFloat(), 4));
            }
            // The estimate is replaced, not added, and comes from this year's table alone. A typed
            // estimate survives only on rows the builder does not supply.
            if (estimativa)
                tab.FieldByName(QStringLiteral("PREV_ATUAL"))
                    .SetAsCurrency(origem.FieldByName(QStringLiteral("PREV_ATUAL")).AsFloat());
            tab.Post();
        }
    };
    if (BaseAnteriorOK) soma(cdsRCLant, 0, false);
    soma(cdsRCL, 12, true);
    tab.SaveToFile(impressao);
}

// The formula rows of the print table. Each formula reads the rows as they
// stand when it is evaluated, in SEQ order, so that the statement's own
// chain holds: the title rows 1 (revenue) and 23 (deductions) are summed
// from their value rows before row 30 subtracts them. Reading the rows as
// they stood at the start of the pass would leave row 30 computed from the
// old title rows, and the stored RCL would miss every amount typed into a
// value row.
void TForm03::PassoFormulas(bool titulos) {
    const QString impressao = ArquivoImpressao();
    ClientDataSet tab;
    tab.LoadFromFile(impressao);
    tab.SetIndexFieldNames(QStringLiteral("SEQ"));
    // The target rows are collected before anything is computed, because the second loop moves the
    // cursor and would disturb a walk over the same table. Rows with an empty CALCULO keep their
    // amounts.
    QList<int> alvos;
    for (tab.First(); !tab.Eof(); tab.Next()) {
        if (tab.FieldByName(QStringLiteral("CALCULO")).AsString().isEmpty()) continue;
        const bool titulo = tab.FieldByName(QStringLiteral("TPEM")).AsString() == QLatin1String("TI");
        if (titulo == titulos) alvos << tab.FieldByName(QStringLiteral("SEQ")).AsInteger();
    }
    const QStringList colunas = colunasFormula();
    for (int seq : alvos) {
        tab.Locate(QStringLiteral("SEQ"), seq);
        const QString calculo = tab.FieldByName(QStringLiteral("CALCULO")).AsString();
        const std::vector<double> totais = formula::TotaisFormulaDigitacao(tab, QStringLiteral("SEQ"), calculo, colunas,
                                                                           formula::TermoDigitacao::Inteiro, seq, true);
        // The formula helper works on this same table, so the row is located again to make sure
        // the edit lands on the target.
        tab.Locate(QStringLiteral("SEQ"), seq);
        tab.Edit();
        for (int i = 0; i < colunas.size(); ++i)
            tab.FieldByName(colunas[i]).SetAsCurrency(ArredondaValor(totais[i], 4));
        tab.Post();
    }
    tab.SaveToFile(impressao);
}

// Value rows go first and title rows (TPEM "TI") second, each pass saving the file that the next
// one loads. Swapped, the titles would add up value rows not yet computed.
void TForm03::CAMPOS_CALCULADOS_FORMULA() { PassoFormulas(false); }
void TForm03::CAMPOS_CALCULADOS_TITULOS() { PassoFormulas(true); }

void TForm03::Calcula_RCL() {
    ClientDataSet tab;
    tab.LoadFromFile(ArquivoImpressao());
    // Columns 1 to 12 are the whole previous year, whatever the bimester. The sum is taken before
    // Acerto_Valores and so is in reais.
    RCLAnterior = somaRCL(tab, 1, 12);
}

void TForm03::TIT_CAMP() {
    // N is the print-table column of the bimester's last month. Bimester 1 gives 14, so the window
    // is columns 3 to 14, March of last year to February of this one; bimester 6 gives 24, so it
    // is columns 13 to 24.
    N = 12 + 2 * bimestre_;
    rpt::Report& rel = *Relatorio;
    for (int j = 1; j <= 12; ++j) {
        const int k = N - 12 + j;
        // Columns up to 12 belong to last year. In bimester 2, N is 16: position 8 is column 12,
        // December of last year, and position 9 is column 13, January of this year.
        const QString rotulo = k <= 12 ? Mes(k) + QString::number(ano_ - 1) : Mes(k - 12) + QString::number(ano_);
        rel.setCaption(QStringLiteral("MES%1").arg(j, 2, 10, QLatin1Char('0')), rotulo);
        rel.dbText(QStringLiteral("CAMPO%1").arg(j, 2, 10, QLatin1Char('0'))).field = coluna(k);
    }
    rel.setCaption(QStringLiteral("MES13"), QStringLiteral("TOTAL"));
    rel.setCaption(QStringLiteral("MES14"), QStringLiteral("PREVISÃO\nATUALIZADA"));
}

// Needs N from TIT_CAMP and cdsPrint still in reais, so it has to run between the first
// AbreImpressao and Acerto_Valores.
void TForm03::CALCULA_RCL_TOT() { RCL = somaRCL(cdsPrint, N - 11, N); }

// Every amount, negative ones included, divided by 1000.
void TForm03::Acerto_Valores() {
    ClientDataSet tab;
    tab.LoadFromFile(ArquivoImpressao());
    const QStringList colunas = colunasFormula();
    for (tab.First(); !tab.Eof(); tab.Next()) {
        tab.Edit();
        for (const QString& c : colunas) {
            Field f = tab.FieldByName(c);
            // Empty amounts stay empty instead of becoming zero. Four decimals are kept:
            // 1234567.89 becomes 1234.5679.
            if (!f.IsNull()) f.SetAsCurrency(ArredondaValor(f.AsFloat() / 1000.0, 4));
        }
        tab.Post();
    }
    tab.SaveToFile(ArquivoImpressao());
}

void TForm03::AjustaRelatorio(const Periodo&) {
    progressoREC->setValue(0);
    // GeraQuadros only records that last year was skipped, and the user is told here. The single
    // argument fills both places where the year appears in the text.
    if (AnteriorIgnorado)
        ui::mensagem(QStringLiteral("Atenção"),
                     QStringLiteral("A Base de Dados do ano anterior (%1) não está disponível: os meses de %1 "
                                    "trazem apenas os valores digitados, e o saldo do ano anterior da RCL é a "
                                    "soma desses valores.")
                         .arg(ano_ - 1),
                     ui::Icone::Informacao, ui::Botao::Ok, ui::Botao::Ok, this);
}

void TForm03::AjustaPrevia(rpt::Report& rel) {
    rel.onPreviewFormCreate = [](rpt::PreviewWindow& w) {
        w.setWindowState(w.windowState() | Qt::WindowMaximized);
        w.setZoom(95);
        // The preview opens at the end because the section with the twelve-month total and the
        // estimate prints after the first one.
        w.lastPage();
    };
}

// The totals are stored when the preview closes, not when the tables are generated.
void TForm03::AoFecharPrevia(const Periodo&) { GravaRCL(); }

void TForm03::GravaRCL() {
    const QString arquivo = arquivos::localiza(pastaDados(), kArquivoTotal);
    ClientDataSet tot;
    if (!QFile::exists(arquivo)) Cria_Tabela_Anx3_RCL_TOT(tot);
    tot.Close();
    tot.LoadFromFile(arquivo);
    // Each year has one row. Printing a bimester again overwrites its own BIM column and SALD_ANT,
    // and leaves the other bimesters as they were.
    if (tot.Locate(QStringLiteral("ANO"), ano_)) {
        tot.Edit();
    } else {
        tot.Append();
        tot.FieldByName(QStringLiteral("ANO")).SetAsInteger(ano_);
        tot.FieldByName(QStringLiteral("NOME")).SetAsString(QStringLiteral("TOTAL RECEITA CORRENTE LIQUIDA"));
    }
    tot.FieldByName(QStringLiteral("BIM%1").arg(bimestre_)).SetAsCurrency(RCL);
    tot.FieldByName(QStringLiteral("SALD_ANT")).SetAsCurrency(RCLAnterior);
    tot.Post();
    tot.SaveToFile(arquivo);
}

// ---- side outputs -----------------------------------------------------------

void TForm03::PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo&) {
    rpt::Report& rel = *Relatorio;
    planilha.texto(QStringLiteral("A8"), rel.label(QStringLiteral("pperi4")).caption);
    static const char* const kColunas[] = {"B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M"};
    for (int j = 0; j < 12; ++j)
        planilha.texto(QLatin1String(kColunas[j]) + QStringLiteral("13"),
                       rel.label(QStringLiteral("MES%1").arg(j + 1, 2, 10, QLatin1Char('0'))).caption);
    planilha.texto(QStringLiteral("O13"), QString::number(ano_));
    // The file is loaded again because cdsPrint filters out row 26. Amounts come in the unit of
    // the print, already divided when thousands were chosen.
    ClientDataSet CDSXml;
    CDSXml.LoadFromFile(ArquivoImpressao());
    CDSXml.SetIndexFieldNames(QStringLiteral("SEQ"));
    for (CDSXml.First(); !CDSXml.Eof(); CDSXml.Next()) {
        // TIPO holds the worksheet row for this line; a blank or "0" means the line has no place
        // there.
        const QString r = CDSXml.FieldByName(QStringLiteral("TIPO")).AsString().trimmed();
        if (r.isEmpty() || r == QLatin1String("0")) continue;
        double soma = 0;
        // Window months go to columns B to M, then the row's total to N and the estimate to O. For
        // bimester 1, column B takes VALOR03 and M takes VALOR14.
        for (int j = 0; j < 12; ++j) {
            const double v = CDSXml.FieldByName(coluna(N - 11 + j)).AsFloat();
            soma += v;
            planilha.numero(QLatin1String(kColunas[j]) + r, v);
        }
        planilha.numero(QStringLiteral("N") + r, soma);
        planilha.numero(QStringLiteral("O") + r, CDSXml.FieldByName(QStringLiteral("PREV_ATUAL")).AsFloat());
    }
}

// The exercise year's computed amounts of the two months of the bimester,
// in reais (the builder's table), without the typed ones.
QStringList TForm03::LinhasExportacao(const Periodo& p) {
    const QString ano = p.fim.toString(QStringLiteral("yyyy"));
    const bool janeiro = p.inicio.month() == 1;
    QStringList linhas;
    ClientDataSet& c = cdsRCL;
    // cdsRCL belongs to the window, so its filter and index are saved here and put back after the
    // export.
    const QString filtroAntes = c.Filter();
    const bool filtradoAntes = c.Filtered();
    const QString indiceAntes = c.IndexFieldNames();
    c.SetIndexFieldNames(QStringLiteral("SEQ"));
    c.SetFilter(QStringLiteral(" exportar <> '' "));
    c.SetFiltered(true);
    for (const QDate& mes : {p.inicio, p.fim}) {
        const bool primeiro = mes == p.inicio;
        for (c.First(); !c.Eof(); c.Next()) {
            // The yearly estimate goes out once, on the January lines; other months carry zero in
            // that position.
            const double estimativa = primeiro && janeiro ? c.FieldByName(QStringLiteral("PREV_ATUAL")).AsFloat() : 0.0;
            // Fixed order within a line: the "03" code, three blanks, the export code set to 10,
            // year, month, estimate, month amount and five blanks. The first month's rows are
            // written before the second month's.
            linhas << QStringLiteral("03") + QString(3, QLatin1Char(' ')) +
                          AjustaTamanho(10, c.FieldByName(QStringLiteral("EXPORTAR")).AsString()) + ano +
                          mes.toString(QStringLiteral("MM")) + FormataValorSinal(estimativa) +
                          FormataValorSinal(c.FieldByName(QStringLiteral("VALOR%1").arg(mes.month())).AsFloat()) +
                          QString(5, QLatin1Char(' '));
        }
    }
    c.SetFiltered(filtradoAntes);
    c.SetFilter(filtroAntes);
    c.SetIndexFieldNames(indiceAntes);
    return linhas;
}

// Registers the window under the same form name as in kFamiliaAnexo3, since annex windows are
// opened by that name.
LC101_REGISTRA_JANELA(TForm03, "Form03");
