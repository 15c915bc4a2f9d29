/*
 * Shows, prints and exports the expense by function and subfunction from one in-memory table that
 * the builder fills for the chosen period. The constructor lays the report out once; each run then
 * refills the table through GeraQuadros, and the report, the workbook and the text file all read
 * those same rows. Blocks are told apart by GRUPO, workbook rows by LINHAMA, and subfunctions by
 * the three leading spaces of NOME, so a change to these in the builder reaches every output here.
 * The expense level is applied when the window is shown and restored both when it closes and when
 * it is destroyed.
 */
#include "rreo/anexo02/UnitRel02.h"
#include "platform/dataset/PercorreFiltrado.h"

#include <QLayout>

#include "core/comum/FechamentoAdiado.h"
#include "core/dados/BaseDados.h"
#include "core/dados/DadosParametros.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "core/comum/RegistroJanelas.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/report/ReportModel.h"
#include "platform/ui/Mensagens.h"
#include "core/dados/EstadoExecucao.h"
#include "core/anexo/LeiauteColunas.h"
#include "core/anexo/ModeloAnexo.h"
#include "core/anexo/ProgressoBarra.h"
#include "rreo/anexo02/uRREO_ANX2_DESPESA.h"

TForm02* Form02 = nullptr;

using namespace Qt::StringLiterals;

namespace {

using leiaute::Tipo;

// The heading groups at the end point at columns by zero-based position: 3 to 4 is DEMP_PER and
// DEMP_ACUM, 5 to 7 runs from DLIQ_PER to RP_NAO_PROCESSADO. Inserting or moving a column means
// renumbering them. The widths add up to 278, which has to fit between the page margins.
leiaute::Tabela tabelaAnexo2() {
    return {u"ppDes"_s,
            {{"NOME", 84, Tipo::Texto, {{"FUNÇÃO/SUBFUNÇÃO"}}},
             {"DOT_INICIAL", 21, Tipo::Dinheiro, {{"DOTAÇÃO"}, {"INICIAL"}}},
             {"DOT_ATUAL", 21, Tipo::Dinheiro, {{"DOTAÇÃO"}, {"ATUALIZADA"}, {"(a)"}}},
             {"DEMP_PER", 21, Tipo::Dinheiro, {{"BIMESTRE"}, {"(b)"}}},
             {"DEMP_ACUM", 21, Tipo::Dinheiro, {{"ATÉ BIMESTRE"}, {"(c)"}}},
             {"DLIQ_PER", 21, Tipo::Dinheiro, {{"BIMESTRE"}, {"(d)"}}},
             {"DLIQ_ACUM", 21, Tipo::Dinheiro, {{"ATÉ BIMESTRE"}, {"(e)"}}},
             {"RP_NAO_PROCESSADO",
              21,
              Tipo::Dinheiro,
              {{"INSCRITAS EM"}, {"RESTOS A"}, {"PAGAR NÃO"}, {"PROCESSADOS"}, {"(f)"}}},
             {"DLIQ_TPERC", 13, Tipo::Percentual, {{"%"}, {"((e+f)"}, {"/total"}, {"(e+f))"}}},
             {"DLIQ_PERC", 13, Tipo::Percentual, {{"%"}, {"((e+f)/a)"}}},
             {"SALDO", 21, Tipo::Dinheiro, {{"SALDO"}, {"A EXECUTAR"}, {"(a-(e+f))"}}}},
            {{"DESPESAS EMPENHADAS", 3, 4, 1}, {"DESPESAS EXECUTADAS", 5, 7, 0}, {"DESPESAS LIQUIDADAS", 5, 6, 1}}};
}

// Has to stay above kFamiliaAnexo2: objects in one source file are initialized in order of
// definition, and the family takes this section's address while it is being built.
const leiaute::Secao kSecao{
    .titulos = {u"ppCabSTN"_s,
                u"cli1"_s,
                {u"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s,
                 u"DEMONSTRATIVO DA EXECUÇÃO DAS DESPESAS POR FUNÇÃO E SUBFUNÇÃO"_s,
                 u"ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL"_s},
                u"peri"_s},
    .linhaAnexo = u"RREO - Anexo II (LRF, Art. 52, Inciso II, alíneas \"c\")"_s,
    .unidade = u"ppunid"_s,
    .pi = {u"ppR1"_s,
           u"ANEXO XXVI"_s,
           {u"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s, u"ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"_s,
            u"DEMONSTRATIVO DA EXECUÇÃO DAS DESPESAS POR FUNÇÃO/SUBFUNÇÃO"_s},
           u"ppResoPI"_s,
           u"PERI1"_s},
    .rodape = {.portaria = u"pplblPortaria"_s, .fonte = u"FONTE: GORV - Contabilidade"_s},
    .assinaturas = u"ppRegAss1"_s};

const QString kSombra = u"ppShape2"_s;  // shading of function and total rows
const QString kMemoObs = u"obs"_s;      // the closing note of the year's end
const QString kObs =
    u"No encerramento do exercício, as despesas empenhadas e ainda não liquidadas deverão ser consideradas como "
    "liquidadas, \nse inscritas em restos a pagar; caso contrário, deverão ser liquidadas.\nPortaria 471 - Pagina 93."_s;

}  // namespace

// No staging file: the sheet is written from the table.
const JanelaAnexo::Familia kFamiliaAnexo2{
    .nomeForm = u"Form02"_s,
    .legenda = u"Anexo II"_s,
    .titulo = u"Demonstrativo das Depesas Função/ Subfunção"_s,
    .numero = 2,
    .itensRG = {u"ANEXO 2 STN"_s, u"ANEXO 26 TCE-PI"_s},
    .temChValor = true,
    .planilha = u"Anexo II - Função"_s,
    .celulaUnidade = u"J10"_s,
    .celulaFonte = u"A78"_s,
    .codigoPublicacao = u"RREO_ANX2"_s,
    .tituloPublicacao = u"Anexo 02 - Despesa por Função e SubFunção"_s,
    .topicoAjuda = u"::/RREO_557_ANEXO_II.htm"_s,
    .arquivoTexto = u"AN02-560.TXT"_s,
    .rotulos = JanelaAnexo::RotulosDasSecoes({&kSecao}),
};

TForm02::TForm02(QWidget* dono) : JanelaAnexoBimestre(kFamiliaAnexo2, dono) {
    vinculaInstancia(Form02);
    adiaFechamento(this);  // closing gives the expense level back, which may fail with a message
    progressoDES = adicionaBarra(u"progressoDES"_s);
    // The builder saves its result under this same name (kArquivo in uRREO_ANX2_DESPESA.cpp), so
    // the two must change together.
    VinculaArquivoTrabalho(cdsRREO_ANX2_DES, u"RREO_ANX2_DESPESA.XML"_s);
    MontaRelatorio();
}

TForm02::~TForm02() {
    // A window freed without being closed still gives the setting back.
    try {
        RestauraNivelDespesa();
    } catch (...) {
        // An exception leaving a destructor would end the program, so it is reported here instead;
        // dm may already be gone when the application shuts down.
        if (dm) dm->AppException(this, std::current_exception());
    }
}

void TForm02::MontaRelatorio() {
    Relatorio = std::make_unique<rpt::Report>(u"Relatorio"_s);
    rpt::Report& r = *Relatorio;
    r.pipeline = &ppDBPipDES;
    r.page.orientation = QPageLayout::Landscape;
    r.page.setMargins(6.35, 6.35, 6.35, 6.35);
    const double largura = r.page.sizeMm().width() - r.page.marginLeft - r.page.marginRight;
    const leiaute::Tabela t = tabelaAnexo2();

    rpt::Band& cab = r.pageHeader();
    const double alturaTitulos = leiaute::MontaCabecalhoSecao(cab, largura, kSecao, &ppCliente);
    leiaute::MontaCabecalho(cab, alturaTitulos + 1, t, QColor(0xcc, 0xf2, 0xcc));

    // Function and total rows are shaded; subfunction rows (indented) not.
    rpt::Band& det = r.detail();
    rpt::Shape& sombra = det.addShape(kSombra, QRectF(0, 0, leiaute::Largura(t), t.alturaDetalhe));
    sombra.fill = QColor(0xe6, 0xe6, 0xe6);
    sombra.penWidth = 0;
    // Keeps the element names returned here until the whole report exists, because
    // FormatoMonetario needs them at the end.
    const QStringList dinheiro = leiaute::MontaDetalhe(det, t, &ppDBPipDES);
    rpt::FontSpec pequena;
    pequena.size = 4.5;
    // The two small codes share the right end of the NOME column: with its width of 84, FUNCAO
    // starts at 72 and CODIGO at 77, ending at 83. This relies on NOME being column 0.
    const double xCodigos = t.colunas[0].largura - 12;
    det.addDBText(u"ppFUNCAO"_s, QRectF(xCodigos, 0, 5, t.alturaDetalhe), u"FUNCAO"_s, QString(), &ppDBPipDES).font =
        pequena;
    det.addDBText(u"ppCODIGO"_s, QRectF(xCodigos + 5, 0, 6, t.alturaDetalhe), u"CODIGO"_s, QString(), &ppDBPipDES)
        .font = pequena;
    det.onBeforePrint = [this](rpt::Band& b) {
        // ppDetailBand1BeforePrint
        const QString nome = cdsRREO_ANX2_DES.FieldByName(u"NOME"_s).AsString();
        // Two characters are enough to tell the rows apart: "   Atenção" gives two blanks and
        // loses the shading, while a function name or a total caption keeps it. An empty name
        // counts as a subfunction.
        b.report()->element(kSombra).visible = !nome.left(2).trimmed().isEmpty();
    };

    // Draws a rule after each block. The table is indexed by ORDEM, which the builder numbers
    // after sorting by GRUPO, so the rows of a group are contiguous and each group closes once.
    rpt::Group& g = r.addGroup(u"ppGrupo"_s, u"GRUPO"_s);
    g.footer().height = 1;
    g.footer().addLine(u"ppGrupoRegra"_s, QRectF(0, 0.3, leiaute::Largura(t), 0.1));

    AdicionaRodape(r.pageFooter(), kSecao.rodape.portaria, largura, kSecao.rodape.y, kSecao.rodape.fonte);

    rpt::Band& resumo = r.summary();
    rpt::Memo& obs = resumo.addMemo(kMemoObs, QRectF(0, 1, largura, 9), kObs);
    obs.font.size = 6;
    obs.visible = false;
    // Starts at 11, below the note that ends at 10, so the signatures stay in place whether or not
    // the note prints.
    AdicionaAssinaturas(resumo, kSecao.assinaturas, largura, 11);
    // The option is read at print time, not when the layout is built, so a change made in the open
    // window takes effect on the next print.
    resumo.onBeforePrint = [this](rpt::Band& b) {
        // ppSummaryBand2BeforePrint: the closing note of the year's end
        b.report()->element(kMemoObs).visible = EmpenhadoComoLiquidado();
    };

    FormatoMonetario(r, dinheiro);
}

void TForm02::AoMostrar() {
    // The annex follows the module option while the window is open.
    try {
        nivelDespesa_.aplica(dm->qrAtualiza);
    } catch (...) {
        dm->AppException(this, std::current_exception());
    }
}

void TForm02::RestauraNivelDespesa() {
    if (dm) nivelDespesa_.restaura(dm->qrAtualiza);
}

void TForm02::done(int resultado) {
    try {
        RestauraNivelDespesa();
    } catch (...) {
        dm->AppException(this, std::current_exception());
    }
    // Runs even when the restore fails, so an error there is shown but does not keep the window
    // open.
    JanelaAnexoBimestre::done(resultado);
}

void TForm02::GeraQuadros(const Periodo& p) {
    // Filled by position, so the order must follow the fields of Entrada.
    const uRREO_ANX2_DESPESA::Entrada entrada{p.inicio, p.fim, Divisor(), EmpenhadoComoLiquidado(), &dm->Conexao};
    uRREO_ANX2_DESPESA::Ultima = entrada;
    // Drops the previous run's rows first, so a build that raises early cannot leave them behind
    // as if they belonged to the new period.
    if (cdsRREO_ANX2_DES.Active()) cdsRREO_ANX2_DES.EmptyDataSet();
    TRREO_ANX2_DESPESA::GeraQuadro(cdsRREO_ANX2_DES, entrada,
                                   anexo::progressoDaBarra(progressoDES));  // saves the annex file
}

void TForm02::PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo&) {
    // The same window can write the workbook several times; without this, functions missing from
    // an earlier run would be reported again.
    linhasFaltando_.clear();
    static const char* const colunas[][2] = {{"B", "DOT_INICIAL"}, {"C", "DOT_ATUAL"}, {"D", "DEMP_PER"},
                                             {"E", "DEMP_ACUM"},   {"F", "DLIQ_PER"},  {"G", "DLIQ_ACUM"},
                                             {"H", "DLIQ_TPERC"},  {"I", "DLIQ_PERC"}, {"J", "SALDO"}};
    ClientDataSet& t = cdsRREO_ANX2_DES;
    for (t.First(); !t.Eof(); t.Next()) {
        const Field linha = t.FieldByName(u"LINHAMA"_s);
        // Intra-budget rows carry a null LINHAMA because they have no line of their own in the
        // sheet. They must be skipped before the integer is read: taken as 0, their functions
        // would be listed as missing.
        if (linha.IsNull()) continue;
        const QString nome = t.FieldByName(u"NOME"_s).AsString();
        const int n = linha.AsInteger();
        // LINHAMA is the sheet row itself: the builder gives function 10 the value 14 + 2 * 10 =
        // 34, so its amounts go to B34 through J34.
        if (n >= 1) {
            for (const auto& c : colunas)
                planilha.numero(QLatin1String(c[0]) + QString::number(n), t.FieldByName(QLatin1String(c[1])).AsFloat());
        } else if (n == 0 && !nome.startsWith(u"   "_s)) {
            // Reached by a function whose code has no row in the sheet, such as 30, since the
            // builder maps 1 to 28 and 99. Subfunctions also have 0 but are indented, and are left
            // out on purpose.
            linhasFaltando_ << u"\r"_s + t.FieldByName(u"FUNCAO"_s).AsString() + u" - "_s + nome;
        }
    }
}

void TForm02::DepoisDaPlanilha() {
    if (linhasFaltando_.isEmpty()) return;
    // Each entry already begins with its own line break, hence the join with an empty separator.
    ui::mensagem(u"Atenção"_s, u"Solicite ao Suporte a Inclusão da Linha:"_s + linhasFaltando_.join(QString()),
                 ui::Icone::Informacao, ui::Botao::Ok, ui::Botao::Ok, this);
}

QStringList TForm02::LinhasArquivo(ClientDataSet& tabela, const Periodo& p) {
    const QString ano = p.fim.toString(u"yyyy"_s);
    const QString mes = p.fim.toString(u"MM"_s);
    // The initial allocation is sent only for the period that starts in January; later periods
    // send zero in its place.
    const bool janeiro = p.inicio.month() == 1;
    auto valor = [&tabela](const char* campo) {
        return FormataValorSinal(tabela.FieldByName(QLatin1String(campo)).AsFloat());
    };
    QStringList linhas;
    auto linha = [&](const QString& tipo) {
        // The record is positional, so every part needs its fixed width. The table holds the codes
        // as plain numbers, and the zeros are put back here: function "4" becomes "04". Amounts
        // are taken as stored, already divided by the builder's Divisor.
        linhas << u"02"_s + tipo +
                      AjustaTamanho(2, ZerosEsquerda(tabela.FieldByName(u"FUNCAO"_s).AsString().trimmed(), 2)) +
                      AjustaTamanho(3, ZerosEsquerda(tabela.FieldByName(u"CODIGO"_s).AsString().trimmed(), 3)) + ano +
                      mes + (janeiro ? valor("DOT_INICIAL") : FormataValorSinal(0)) + valor("CRED_ADD") +
                      valor("DLIQ_PER") + valor("DEMP_ACUM") + QString(47, QLatin1Char(' '));
    };
    // LINHAMA 0 leaves out the functions that have a sheet row, whose amounts are the sums of the
    // subfunctions sent here.
    PercorreFiltrado(tabela, u"grupo = 1 and linhama = 0"_s, [&] { linha(u"Des"_s); });
    PercorreFiltrado(tabela, u"grupo = 3 and ordem > 14"_s, [&] { linha(u"Dio"_s); });
    linhas << u"02"_s + u"Con"_s + AjustaTamanho(15, u"SUPERAVIT"_s) + ano + mes + FormataValorSinal(0) +
                  FormataValorSinal(0) + FormataValorSinal(0);
    return linhas;
}

QStringList TForm02::LinhasExportacao(const Periodo& p) { return LinhasArquivo(cdsRREO_ANX2_DES, p); }

LC101_REGISTRA_JANELA(TForm02, "Form02");
