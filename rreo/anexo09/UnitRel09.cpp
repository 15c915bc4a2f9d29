/*
 * Computes the payables carried over from earlier years by power and body and delivers the same
 * records as a landscape report, XML files, spreadsheet cells and text lines. The constructor
 * builds the report layout once, and each GeraQuadros refills CdsTemp, which the report reads
 * through ppDBPipeline1. GeraQuadros has to run before the caption, spreadsheet and export steps,
 * because they depend on the CdsTemp records or on the year it leaves in ano_. When commitments
 * lack their classification the run is cancelled, and the "Restos" button opens the modal window
 * where they can be completed.
 */
#include "rreo/anexo09/UnitRel09.h"

#include <QLayout>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/EstadoExecucao.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "core/comum/Fundo.h"
#include "core/comum/RegistroJanelas.h"
#include "core/anexo/LeiauteColunas.h"
#include "core/anexo/ModeloAnexo.h"
#include "core/anexo/ProgressoBarra.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Arquivos.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo09/URestosManutencao.h"
#include "rreo/anexo09/uRREO_ANX9.h"

TForm09* Form09 = nullptr;

using namespace Qt::StringLiterals;

namespace {

// Defined before kSecao, which copies it, and kSecao before kFamiliaAnexo9, which takes its labels
// from it: namespace-scope objects of one file are initialised in the order written.
const QStringList kTitulos{u"DEMONSTRATIVO DOS RESTOS A PAGAR POR PODER E ORGÃO"_s,
                           u"ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"_s};

const leiaute::Secao kSecao{
    .titulos = {.regiao = u"ppCabSTN"_s, .cliente = u"cli1"_s, .linhas = kTitulos, .periodo = u"PERI"_s},
    .linhaAnexo = u"RREO - Anexo IX (LRF, Artigo 53, Inciso V)"_s,
    .unidade = u"ppunid"_s,
    .pi = {.regiao = u"ppR1"_s,
           .anexo = u"ANEXO XXX"_s,
           .linhas = kTitulos,
           .resolucao = u"ppResoPI"_s,
           .periodo = u"PERI1"_s},
    .rodape = {.portaria = u"pplblPortaria1"_s},
    .assinaturas = u"ppRegAss1"_s,
};

QString pastaDados() { return BuscaCaminho(u"D"_s); }

}  // namespace

const JanelaAnexo::Familia kFamiliaAnexo9{
    .nomeForm = u"Form09"_s,
    .legenda = u"Anexo IX"_s,
    .titulo = u"Restos a Pagar por Poder e Órgâo"_s,
    .numero = 9,
    .itensRG = {u"ANEXO 9 STN"_s, u"ANEXO 30 TCE-PI"_s},
    .planilha = u"Anexo IX - RP"_s,
    .celulaCliente = u"A4"_s,
    .celulaPeriodo = u"A8"_s,
    .celulaUnidade = u"K10"_s,
    .celulaFonte = u"A25"_s,
    .codigoPublicacao = u"RREO_ANX9"_s,
    .tituloPublicacao = u"Anexo 09 - Restos a Pagar por Poder e Orgão"_s,
    .topicoAjuda = u"::/RREO_577_ANEXO_IX.htm"_s,
    .arquivoTexto = u"AN09-560.TXT"_s,
    .rotulos = JanelaAnexo::RotulosDasSecoes({&kSecao}),
};

TForm09::TForm09(QWidget* dono) : JanelaAnexoBimestre(kFamiliaAnexo9, dono) {
    vinculaInstancia(Form09);
    BitBtn1 = new QPushButton(u"Restos"_s, areaOpcoes());
    BitBtn1->setObjectName(u"BitBtn1"_s);
    areaOpcoes()->layout()->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    progresso = adicionaBarra(u"progresso"_s);
    // relatorio() dereferences the pointer this call fills, so it must be done before the
    // constructor returns.
    MontaRelatorio();
}

TForm09::~TForm09() = default;

void TForm09::BitBtn1Click() {
    TfrmrestosManu janela(this);
    frmrestosManu = &janela;
    // Declared after janela and therefore destroyed before it: the global is already null when the
    // window's destructor runs, also when an exception leaves this method.
    struct Limpa {
        ~Limpa() { frmrestosManu = nullptr; }
    } limpa;
    MostraSobreFundo(&janela);
}

void TForm09::GeraQuadros(const Periodo& p) {
    // Unclassified prior-year commitments: nothing is computed or written.
    const QString recusa = uRREO_ANX9::PreVerificacao(dm->Conexao);
    // An empty text means that the check passed. Otherwise the exception ends the run before ano_,
    // CdsTemp or a file is touched.
    if (!recusa.isEmpty()) {
        ui::mensagem(u"Atenção"_s, recusa, ui::Icone::Aviso, ui::Botao::Ok, ui::Botao::Ok, this);
        throw OperacaoCancelada();
    }
    // Kept for the captions and the spreadsheet, which print the year before it.
    ano_ = p.ano.toInt();
    // A previous run leaves the print index set below. Without clearing it, the first files would
    // be saved under that index instead of in the order GeraQuadro appends: powers with their
    // bodies, intra-budget lines, then the three totals.
    CdsTemp.SetIndexFieldNames(QString());
    uRREO_ANX9::GeraQuadro(CdsTemp, {ano_, p.fim, p.numero, Divisor(), &dm->Conexao},
                           anexo::progressoDaBarra(progresso));
    // The summary and the SIGAP export read the records in the order made.
    CdsTemp.SaveToFile(arquivos::localiza(pastaDados(), u"RREO_ANX09_462.XML"_s));
    if (MODO_SIGAP) {
        // The same records under the same cleared index as the file above, so this has to stay
        // ahead of the print index. The flag is raised after the save.
        CdsTemp.SaveToFile(arquivos::localiza(pastaDados(), u"ANX9_RREO_SIGAP.XML"_s));
        SIGAP_ANX9 = true;
    }
    // Printed with each section's total first, each power before its bodies.
    CdsTemp.SetIndexFieldNames(u"ORDEM;PODER;ORGAO"_s);
    CdsTemp.SaveToFile(arquivos::localiza(pastaDados(), u"STN462ANX09.XML"_s));
    CdsTemp.First();
}

void TForm09::AjustaRelatorio(const Periodo&) {
    // With ano_ 2020 both captions read "Em 31 de Dezembro 2019". The two labels are the ones
    // MontaRelatorio names in the "_EXER" columns, so a renamed label must change in both places.
    const QString dezembro = u"Em 31 de Dezembro %1"_s.arg(ano_ - 1);
    Relatorio->setCaption(u"ppLabel6"_s, dezembro);
    Relatorio->setCaption(u"ppLabel16"_s, dezembro);
}

void TForm09::PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo&) {
    for (const char* c : {"C15", "G15", "H15"}) planilha.texto(QLatin1String(c), QString::number(ano_ - 1));
    for (const char* c : {"C16", "G16", "H16"}) planilha.texto(QLatin1String(c), QString());
    struct Coluna {
        const char* letra;
        const char* campo;
    };
    static const Coluna colunas[] = {{"B", "RP_ANT"},   {"C", "RP_EXER"},   {"D", "RP_CANC"},
                                     {"E", "RP_PAGO"},  {"F", "RP_APAGAR"}, {"H", "RPN_EXER"},
                                     {"I", "RPN_CANC"}, {"J", "RPN_PAGO"},  {"K", "RPN_APAGAR"}};
    for (CdsTemp.First(); !CdsTemp.Eof(); CdsTemp.Next()) {
        const int n = CdsTemp.FieldByName(u"LINHAMA"_s).AsInteger();
        if (n < 1 || n > 97) continue;
        for (const Coluna& c : colunas)
            planilha.numero(QLatin1String(c.letra) + QString::number(n),
                            CdsTemp.FieldByName(QLatin1String(c.campo)).AsFloat());
    }
    CdsTemp.First();
}

QStringList TForm09::LinhasArquivo(ClientDataSet& quadro, const Periodo& p) {
    QStringList linhas;
    // The month in which the period ends, not the bimester's number: a second bimester ending on
    // 30 April gives "04".
    const QString mes = AjustaTamanho(2, p.fim.toString(u"MM"_s));
    for (quadro.First(); !quadro.Eof(); quadro.Next()) {
        const QString codigo = quadro.FieldByName(u"EXPORTAR"_s).AsString();
        if (codigo.isEmpty()) continue;
        QString l = u"09win"_s + mes + AjustaTamanho(5, codigo);
        for (const char* campo :
             {"RP_ANT", "RP_EXER", "RP_CANC", "RP_PAGO", "RPN_EXER", "RPN_CANC", "RPN_PAGO", "RPN_ANT"})
            l += FormataValorSinal(quadro.FieldByName(QLatin1String(campo)).AsFloat());
        linhas << l;
    }
    quadro.First();
    return linhas;
}

QStringList TForm09::LinhasExportacao(const Periodo& p) { return LinhasArquivo(CdsTemp, p); }

// ---- the report -------------------------------------------------------------

void TForm09::MontaRelatorio() {
    Relatorio = std::make_unique<rpt::Report>(u"Relatorio"_s);
    rpt::Report& rel = *Relatorio;
    rel.page.orientation = QPageLayout::Landscape;
    rel.page.setMargins(6.35, 6.35, 6.35, 6.35);
    rel.pipeline = &ppDBPipeline1;
    const double largura = rel.page.sizeMm().width() - 2 * 6.35;
    // The column of the previous year's end is wider: its caption carries
    // the date.
    const double wValor = 20;
    const double wDezembro = 25;
    const double wCodigo = 9;
    // The name takes what the other columns leave: eight amounts of 20 mm and two of 25 mm, plus
    // the code. On a page 297 mm wide, 284.3 mm lie between the margins and 65.3 mm remain for the
    // name, so widening an amount narrows it.
    const double wNome = largura - wCodigo - 8 * wValor - 2 * wDezembro;

    rpt::Band& cab = rel.pageHeader();
    const double y = leiaute::MontaCabecalhoSecao(cab, largura, kSecao, &ppCliente);
    // Builds the five columns of one side. The prefix plus each suffix must give a field name of
    // the quadro, as "RPN" and "_CANC" give RPN_CANC. The year-end caption starts empty and gets
    // its text in AjustaRelatorio.
    auto colunasLado = [wValor, wDezembro](const char* prefixo, const char* nomeDezembro) {
        const QString p = QLatin1String(prefixo);
        return QList<leiaute::Coluna>{
            {p + u"_ANT"_s, wValor, leiaute::Tipo::Dinheiro, {{"Exercicios"}, {"Anteriores"}}},
            {p + u"_EXER"_s, wDezembro, leiaute::Tipo::Dinheiro, {{"", nomeDezembro}}},
            {p + u"_CANC"_s, wValor, leiaute::Tipo::Dinheiro, {{"Cancelados"}}},
            {p + u"_PAGO"_s, wValor, leiaute::Tipo::Dinheiro, {{"Pagos"}}},
            {p + u"_APAGAR"_s, wValor, leiaute::Tipo::Dinheiro, {{"A Pagar"}}}};
    };
    QList<leiaute::Coluna> colunas{{u"ORGAO"_s, wCodigo, leiaute::Tipo::Texto, {{""}}},
                                   {u"NOME"_s, wNome, leiaute::Tipo::Texto, {{""}}}};
    colunas += colunasLado("RP", "ppLabel6");
    colunas += colunasLado("RPN", "ppLabel16");
    // The spans count columns from 0: code and name are 0 and 1, the processed side 2 to 6, the
    // unprocessed side 7 to 11. "Inscritos" covers the first two of each side, one level lower.
    // Adding or moving a column means renumbering them.
    const leiaute::Tabela tabela{u"ppTab"_s,
                                 colunas,
                                 {{u"PODER / ORGÃO"_s, 0, 1, 0},
                                  {u"RESTOS A PAGAR PROCESSADOS"_s, 2, 6, 0},
                                  {u"Inscritos"_s, 2, 3, 1},
                                  {u"RESTOS A PAGAR NÃO PROCESSADOS"_s, 7, 11, 0},
                                  {u"Inscritos"_s, 7, 8, 1}}};
    leiaute::MontaCabecalho(cab, y + 1, tabela);
    // The returned list names the money items, which FormatoMonetario needs further down.
    const QStringList dinheiro = leiaute::MontaDetalhe(rel.detail(), tabela, &ppDBPipeline1);

    // In print order GRUPO goes from 0 (section total) to 1 (power) to 2 (its bodies) and back to
    // 1 at the next power, so the footer's thin line separates these blocks. Consecutive
    // intra-budget lines share the value 9 and stay together.
    rpt::Group& g = rel.addGroup(u"ppGrupo"_s, u"GRUPO"_s);
    g.footer().height = 1;
    g.footer().addLine(u"ppGrupoLinha"_s, QRectF(0, 0.3, largura, 0.1));

    rpt::Band& sum = rel.summary();
    sum.height = 2;
    AdicionaAssinaturas(sum, kSecao.assinaturas, largura, 4);
    FormatoMonetario(rel, dinheiro);
    // kSecao names only the footer's portaria label; its y and fonte are the defaults of the
    // section's own type.
    AdicionaRodape(rel.pageFooter(), kSecao.rodape.portaria, largura, kSecao.rodape.y, kSecao.rodape.fonte);
}

// The same name as nomeForm in kFamiliaAnexo9. The annex list and the SIGAP screen open the window
// by it, so it can't be changed here alone.
LC101_REGISTRA_JANELA(TForm09, "Form09");
