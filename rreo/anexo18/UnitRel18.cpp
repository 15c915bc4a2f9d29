/*
 * Prints the simplified annex: checks the sources, has the calculation write the summary file,
 * then loads that file into six datasets, each filtered to the NATU families of its part. The
 * report layout is built once, in the constructor; GeraQuadros supplies the data at each print,
 * AjustaRelatorio sets the legal line and PreenchePlanilha reads the summary back to fill the
 * sheet. The education lines come from ANX10_MDE.XML and the sheet's annex XI lines from the
 * calculation object. GeraQuadros has to run before the other two, because it sets ano_ and fills
 * the datasets they use.
 */
#include "rreo/anexo18/UnitRel18.h"

#include <QFile>
#include <QLayout>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/EstadoExecucao.h"
#include "core/comum/RegistroJanelas.h"
#include "core/anexo/LeiauteColunas.h"
#include "core/anexo/ModeloAnexo.h"
#include "core/anexo/ProgressoBarra.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Arquivos.h"
#include "platform/text/TravaArquivo.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo18/ConferenciaAnexo18.h"

// Null until a window exists; the constructor hands it to vinculaInstancia.
TForm17* Form17 = nullptr;

using namespace Qt::StringLiterals;

namespace {

// Two title blocks over one body: the STN block and, under .pi, the one headed ANEXO XXXVI with
// its own third line, resolution label and period label. The text in linhaAnexo is only a starting
// value, since AjustaRelatorio chooses the legal line by year.
const leiaute::Secao kSecao{
    .titulos = {.regiao = u"ppCabSTN"_s,
                .cliente = u"cli1"_s,
                .linhas = {u"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s,
                           u"DEMONSTRATIVO SIMPLIFICADO DO RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s,
                           u"DO REGIME PRÓPRIO DOS SERVIDORES PÚBLICOS"_s},
                .periodo = u"PERI"_s},
    .linhaAnexo = u"(LRF, Artigo 48, Anexo XVIII)"_s,
    .unidade = u"ppunid"_s,
    .pi = {.regiao = u"ppR1"_s,
           .anexo = u"ANEXO XXXVI"_s,
           .linhas = {u"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s,
                      u"DEMONSTRATIVO SIMPLIFICADO DO RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s,
                      u"ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"_s},
           .resolucao = u"ppResoPI"_s,
           .periodo = u"PERI1"_s},
    .rodape = {.portaria = u"pplblPortaria"_s},
    .assinaturas = u"ppRegAss1"_s,
};
// The legal line of the title block, by the exercise year.
const QString kLinhaLei = u"ppCabSTNLei"_s;
// Two sections, one for positive and one for negative amounts; the second writes the minus sign
// itself.
const QString kFormato = u"#,0.00;-#,0.00"_s;

// The widths add up to 123.2 + 40 + 40 = 203.2 mm, the whole printable width of the page set in
// MontaRelatorio. They are fixed, so a change of paper or margins must be carried here, while the
// other parts derive theirs from the page. "Discricao" and "ppNoBIM" name the heading labels whose
// captions change with the family.
const leiaute::Tabela kPrincipal{u"ppPrin"_s,
                                 {{u"DISCRICAO"_s, 123.2, leiaute::Tipo::Texto, {{"", "Discricao"}}},
                                  {u"PERIODO"_s, 40, leiaute::Tipo::Dinheiro, {{"No Bimestre", "ppNoBIM"}}},
                                  {u"ACUMULADA"_s, 40, leiaute::Tipo::Dinheiro, {{"Até Bimestre"}}}},
                                 {}};

// The seven parts under the main one, each below the previous.
struct Parte {
    QString nome;
    // Not owned: it points to a pipeline of the window.
    rpt::Pipeline* pipeline;
    leiaute::Tabela tabela;
};

// Builds a part's heading and detail in `sub` and returns its money fields.
QStringList montaParte(rpt::Report& sub, const leiaute::Tabela& t, rpt::Pipeline* pipeline) {
    sub.pipeline = pipeline;
    leiaute::MontaCabecalhoRepetido(sub, 1, t);
    return leiaute::MontaDetalhe(sub.detail(), t, pipeline);
}

// Loads the whole file and lets only the filtered rows show. The old index definitions are cleared
// first, because the same dataset is loaded again at each print and INDICE would otherwise be
// added twice. Sorting by GRUPO and ORDEM keeps each family together for the report's groups:
// GRUPO 1 holds family A at ORDEM 1 to 5 and then B at 6 to 11.
void carregaFiltrado(ClientDataSet& cds, const QString& arquivo, const QString& filtro) {
    cds.Close();
    cds.ClearIndexDefs();
    cds.AddIndex(u"INDICE"_s, u"GRUPO;ORDEM"_s);
    cds.SetFileName(arquivo);
    cds.LoadFromFile(arquivo);
    cds.SetIndexName(u"INDICE"_s);
    cds.SetFilter(filtro);
    cds.SetFiltered(true);
    cds.First();
}

}  // namespace

// Has to stay below kSecao: RotulosDasSecoes receives its address while this constant is
// initialised, and constants of one source file are initialised in the order they are defined. The
// window is numbered 18, while the PDF name and the publication code carry 17.
const JanelaAnexo::Familia kFamiliaAnexo18{
    .nomeForm = u"Form17"_s,
    .legenda = u"STN - Execução Orçamentária  - Anexo XVIII"_s,
    .titulo = u"Relatório Resumido da Execução Orçamentária"_s,
    .numero = 18,
    .itensRG = {u"ANEXO 17 STN"_s, u"ANEXO 36 TCE-PI"_s},
    .planilha = u"Anexo XVIII - Simplificado"_s,
    .celulaUnidade = u"E10"_s,
    .celulaFonte = u"A90"_s,
    .padraoPdf = u"STN_RREO_ANX17%2.PDF"_s,
    .codigoPublicacao = u"RREO_ANX17"_s,
    .tituloPublicacao = u"Anexo 17 - Relatório Resumido da Execução Orçamentária"_s,
    .topicoAjuda = u"::/RREO_577_ANEXO_XVIII.htm"_s,
    .rotulos = JanelaAnexo::RotulosDasSecoes({&kSecao}),
};

TForm17::TForm17(QWidget* dono) : JanelaAnexoBimestre(kFamiliaAnexo18, dono) {
    vinculaInstancia(Form17);
    // Owned by the options area through Qt's parent, so the window does not delete it.
    Memo1 = new QLabel(
        u"ATENÇÃO:\nPara Imprimir  o  Anexo XVIII\n"
        u"Demonstrativo Simplificado do Relatório Resumido da Execução \nOrçamentária\n"
        u"os Anexos anteriores devem estar calculados para o periodo de referência \ndesejado."_s,
        areaOpcoes());
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setAlignment(Qt::AlignCenter);
    areaOpcoes()->layout()->addWidget(Memo1);
    // ProgressoBar advances by stages of GeraQuadros, while progresso is handed to Abre_Anexos and
    // follows the work inside it.
    ProgressoBar = adicionaBarra(u"ProgressoBar"_s);
    progresso = adicionaBarra(u"progresso"_s);
    MontaRelatorio();
}

TForm17::~TForm17() = default;

void TForm17::AoMostrar() {
    // The summary is in R$ 1: annex XIV is recomputed in it.
    grunid->setItemIndex(0);
    // Locked as well as preset, because ConfereArquivos refuses sources recorded in another unit
    // and a different choice could not be honoured.
    grunid->setEnabled(false);
}

// Names the five families the main part prints. Other letters give an empty caption: N, G, H, S
// and U are filtered out of the main part and have headings of their own.
QString TForm17::LegendaFamilia(const QString& natu) {
    const QString n = natu.trimmed();
    if (n == u"A"_s) return u"BALANÇO ORÇAMENTÁRIO - RECEITAS"_s;
    if (n == u"B"_s) return u"BALANÇO ORÇAMENTÁRIO - DESPESAS"_s;
    if (n == u"C"_s) return u"DESPESAS POR FUNÇÃO / SUBFUNÇÃO"_s;
    if (n == u"R"_s) return u"RECEITA CORRENTE LÍQUIDA - RCL"_s;
    if (n == u"P"_s) return u"RECEITAS/DESPESAS DOS REGIMES DE PREVIDÊNCIA"_s;
    return QString();
}

// Lays out the report with no data loaded yet. The handlers run at print time and read whatever
// row the datasets are on then; they hold the window's pointer, so the report must not outlive the
// window. The parts below the main one are nested sub-reports, and the money format is applied
// last, once all their fields exist.
void TForm17::MontaRelatorio() {
    Relatorio = std::make_unique<rpt::Report>(u"Relatorio"_s);
    rpt::Report& rel = *Relatorio;
    rel.page.paper = rpt::Paper::Letter;
    rel.page.setMargins(6.35, 6.35, 6.35, 6.35);
    rel.pipeline = &ppAnx17;
    // Letter is 215.9 mm wide, so two margins of 6.35 mm leave 203.2 mm.
    const double largura = rel.page.sizeMm().width() - 2 * 6.35;
    leiaute::MontaCabecalhoSecao(rel.pageHeader(), largura, kSecao, &ppCliente);

    // The main part: each family under its caption, a rule after each group.
    rpt::Group& familia = rel.addGroup(u"ppGrupoNATU"_s, u"NATU"_s);
    // Repeats the family's caption and column headings when its rows run on to another page.
    familia.reprintHeader = true;
    leiaute::MontaCabecalho(familia.header(), 2, kPrincipal);
    rpt::Group& grupo = rel.addGroup(u"ppGrupoGRUPO"_s, u"GRUPO"_s);
    grupo.footer().addLine(u"ppLinhaGrupo"_s, QRectF(0, 0, leiaute::Largura(kPrincipal), 0.2));
    grupo.footer().height = 0.5;
    QStringList dinheiro = leiaute::MontaDetalhe(rel.detail(), kPrincipal, &ppAnx17);
    // The open test covers a label evaluated before the summary is loaded. The handlers take a
    // copy of this lambda, since the local one ends with the method.
    auto natu = [this] { return cdsAnx17.Active() ? cdsAnx17.FieldByName(u"NATU"_s).AsString().trimmed() : QString(); };
    rel.label(u"Discricao"_s).onPrint = [natu](rpt::Element& e) {
        static_cast<rpt::Label&>(e).caption = LegendaFamilia(natu());
    };
    // The RCL family has no amount for the bimester, so its column heading is blanked along with
    // the amounts below it.
    rel.label(u"ppNoBIM"_s).onPrint = [natu](rpt::Element& e) {
        static_cast<rpt::Label&>(e).caption = natu() == u"R"_s ? QString() : u"No Bimestre"_s;
    };
    // The amounts a family does not have read " - " (the budget balance's
    // yearly lines) or nothing (the RCL's bimester, the regime titles).
    rel.dbText(leiaute::NomeCampo(kPrincipal, u"PERIODO"_s)).onGetText = [this, natu](QString& texto) {
        const QString n = natu();
        // The dash is given only to families A and B: a zero PERIODO there prints " - ", while a
        // zero in family C keeps its formatted zero. ORDEM 14 and 18 are the two regime titles of
        // family P, set in LinhasFixas.
        const int ordem = cdsAnx17.FieldByName(u"ORDEM"_s).AsInteger();
        if (n == u"R"_s || (n == u"P"_s && (ordem == 14 || ordem == 18)))
            texto.clear();
        else if ((n == u"A"_s || n == u"B"_s) && cdsAnx17.FieldByName(u"PERIODO"_s).AsFloat() == 0)
            texto = u" - "_s;
    };
    rel.dbText(leiaute::NomeCampo(kPrincipal, u"ACUMULADA"_s)).onGetText = [this, natu](QString& texto) {
        const int ordem = cdsAnx17.FieldByName(u"ORDEM"_s).AsInteger();
        if (natu() == u"P"_s && (ordem == 14 || ordem == 18)) texto.clear();
    };

    const double w = largura;
    // Listed in print order. The parts reuse the summary's generic amount fields under other
    // headings: for the payables PREV_INICIAL is the inscription, PREV_ATUAL the cancellations,
    // PERIODO the payments and ACUMULADA the balance, and for health SALDO holds the percentage
    // applied. The text column takes what the 30 mm columns leave, so a column added to a part
    // must also be subtracted there: with three of them, 203.2 - 90 = 113.2 mm.
    const QList<Parte> partes = {
        {u"Nominal_Primario"_s,
         &ppAnx17_NP,
         {u"ppNP"_s,
          {{u"DISCRICAO"_s, w - 90, leiaute::Tipo::Texto, {{"RESULTADO NOMINAL E PRIMÁRIO"}}},
           {u"PREV_INICIAL"_s,
            30,
            leiaute::Tipo::Dinheiro,
            {{"Meta Fixada no"}, {"Anexo de Metas"}, {"Fiscais da LDO"}, {"(a)"}}},
           {u"ACUMULADA"_s, 30, leiaute::Tipo::Dinheiro, {{"Resultado"}, {"Apurado até"}, {"o Bimestre"}, {"( b )"}}},
           {u"PERC"_s, 30, leiaute::Tipo::Percentual, {{"% em Relação"}, {"à Meta"}, {"(b/a)"}}}},
          {}}},
        {u"RestosAPagar"_s,
         &ppPagar,
         {u"ppRP"_s,
          {{u"DISCRICAO"_s, w - 120, leiaute::Tipo::Texto, {{"MOVIMENTAÇÃO DOS RESTOS A PAGAR"}}},
           {u"PREV_INICIAL"_s, 30, leiaute::Tipo::Dinheiro, {{"Inscrição"}}},
           {u"PREV_ATUAL"_s, 30, leiaute::Tipo::Dinheiro, {{"Cancelamento"}, {"Até o Bimestre"}}},
           {u"PERIODO"_s, 30, leiaute::Tipo::Dinheiro, {{"Pagamento"}, {"Até o Bimestre"}}},
           {u"ACUMULADA"_s, 30, leiaute::Tipo::Dinheiro, {{"Saldo"}, {"a Pagar"}}}},
          {}}},
        {u"ppSubReport1"_s,
         &ppMDE,
         {u"ppMDE"_s,
          {{u"NOME"_s, w - 90, leiaute::Tipo::Texto, {{"DESPESAS COM MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO - MDE"}}},
           {u"ACUMULADO"_s, 30, leiaute::Tipo::Dinheiro, {{"Valor Apurado"}, {"até o Bimestre"}}},
           {u"MINIMO"_s, 30, leiaute::Tipo::Texto, {{"% Mínimo a Aplicar"}, {"no Exercício"}}},
           {u"APLICADO"_s, 30, leiaute::Tipo::Percentual, {{"% Aplicado até"}, {"o Bimestre"}}}},
          {{u"Limites Constitucionais Anuais"_s, 2, 3, 0}}}},
        {u"ppSubReport2"_s,
         &ppAnx11,
         {u"ppXI"_s,
          {{u"NOME"_s, w - 60, leiaute::Tipo::Texto, {{"RECEITAS DE OPERAÇÕES DE CRÉDITO E DESPESAS DE CAPITAL"}}},
           {u"ACUMULADA"_s, 30, leiaute::Tipo::Dinheiro, {{"Valor Apurado"}, {"até o Bimestre"}}},
           {u"SALDO"_s, 30, leiaute::Tipo::Dinheiro, {{"Saldo Não"}, {"Realizado"}}}},
          {}}},
        {u"ppSubReport3"_s,
         &ppAnx13,
         {u"ppXIII"_s,
          {{u"DISCRICAO"_s, w - 120, leiaute::Tipo::Texto, {{"PROJEÇÃO ATUARIAL DOS REGIMES DE PREVIDÊNCIA"}}},
           {u"PREV_INICIAL"_s, 30, leiaute::Tipo::Dinheiro, {{"Exercício em"}, {"Referência"}}},
           {u"PREV_ATUAL"_s, 30, leiaute::Tipo::Dinheiro, {{"10º Exercício"}}},
           {u"PERIODO"_s, 30, leiaute::Tipo::Dinheiro, {{"20º Exercício"}}},
           {u"ACUMULADA"_s, 30, leiaute::Tipo::Dinheiro, {{"35º Exercício"}}}},
          {}}},
        {u"ppSubReport4"_s,
         &ppAtivos,
         {u"ppXIV"_s,
          {{u"DISCRICAO"_s,
            w - 60,
            leiaute::Tipo::Texto,
            {{"RECEITA DA ALIENAÇÃO DE ATIVOS E APLICAÇÃO DOS RECURSOS"}}},
           {u"ACUMULADA"_s, 30, leiaute::Tipo::Dinheiro, {{"Valor apurado"}, {"até o Bimestre"}}},
           {u"SALDO"_s, 30, leiaute::Tipo::Dinheiro, {{"Saldo Não"}, {"Realizado"}}}},
          {}}},
        {u"ppSubReport5"_s,
         &ppSaude,
         {u"ppXVI"_s,
          {{u"DISCRICAO"_s, w - 90, leiaute::Tipo::Texto, {{"DESPESAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE"}}},
           {u"ACUMULADA"_s, 30, leiaute::Tipo::Dinheiro, {{"Valor Apurado"}, {"até o Bimestre"}}},
           {u"PERC"_s, 30, leiaute::Tipo::Percentual, {{"% Mínimo a Aplicar"}, {"no Exercício"}}},
           {u"SALDO"_s, 30, leiaute::Tipo::Percentual, {{"% Aplicado até"}, {"o Bimestre"}}}},
          {{u"Limites Constitucionais Anuais"_s, 2, 3, 0}}}},
    };
    // Each part in the summary band of the one before, so that it starts
    // where the previous ends; the signatures close the last.
    rpt::Band* banda = &rel.summary();
    for (const Parte& p : partes) {
        // Placed 3 mm down the band, which leaves a gap between one part and the next.
        rpt::Report& sub = banda->addSubReport(p.nome, QRectF(0, 3, largura, 5), false).report();
        // The field names are gathered across all the parts so that the loop at the end can give
        // them one format.
        dinheiro << montaParte(sub, p.tabela, p.pipeline);
        // The education minimum prints as annex X stored it ("25%").
        if (p.nome == u"ppSubReport1"_s)
            sub.dbText(leiaute::NomeCampo(p.tabela, u"MINIMO"_s)).alignment = Qt::AlignCenter;
        if (p.nome == u"RestosAPagar"_s) {
            // Processed and unprocessed payables, each under its totals.
            rpt::Group& g = sub.addGroup(u"ppGrupoRestos"_s, u"GRUPO"_s);
            rpt::Band& cab = g.header();
            cab.height = 4;
            rpt::FontSpec negrito;
            negrito.bold = true;
            negrito.size = 6;
            cab.addLabel(u"PPRESTOS"_s, QRectF(0, 0.5, w - 120, 3.4), QString(), negrito).onPrint =
                [this](rpt::Element& e) {
                    // GRUPO 6 marks the processed payables; another GRUPO, or a dataset not open
                    // yet, gets the unprocessed caption.
                    static_cast<rpt::Label&>(e).caption =
                        cdsPagar.Active() && cdsPagar.FieldByName(u"GRUPO"_s).AsInteger() == 6
                            ? u"RESTOS A PAGAR PROCESSADOS"_s
                            : u"RESTOS A PAGAR NÃO PROCESSADOS"_s;
                };
            const char* campos[] = {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADA"};
            for (int i = 0; i < 4; ++i) {
                // The totals must stand over the four money columns of the part, which start after
                // a text column of w - 120. With w = 203.2 the left edges are 83.2, 113.2, 143.2
                // and 173.2 mm. The group name in the last argument ties each sum to its own
                // group, so processed and unprocessed payables are not added together.
                rpt::DBCalc& c = cab.addDBCalc(u"ppSomaRestos%1"_s.arg(i), QRectF(w - 120 + 30 * i, 0.5, 29.5, 3.4),
                                               QLatin1String(campos[i]), kFormato, u"ppGrupoRestos"_s);
                c.pipeline = &ppPagar;
                c.alignment = Qt::AlignRight | Qt::AlignVCenter;
                c.font = negrito;
            }
        }
        // The next part hangs from this one's summary. After the loop the pointer is left on the
        // last part's summary, where the signatures go.
        banda = &sub.summary();
    }
    AdicionaAssinaturas(*banda, kSecao.assinaturas, largura);
    AdicionaRodape(rel.pageFooter(), kSecao.rodape.portaria, largura, kSecao.rodape.y, kSecao.rodape.fonte);
    // The summary is in reais, whatever the unit.
    for (const QString& nome : dinheiro) rel.dbText(nome).displayFormat = kFormato;
}

// The main part is chosen by exclusion and the others by equality, so a new NATU letter appears in
// the main part until it is added to the first filter. The six loads read the same file and must
// see one state of it, which is why GeraQuadros calls this under the file's lock.
void TForm17::CarregaFamilias(const QString& arquivo) {
    carregaFiltrado(cdsAnx17, arquivo, u"NATU<>'N' AND NATU<>'G' AND NATU<>'H' AND NATU<>'S' AND NATU<>'U'"_s);
    ProgressoBar->setValue(ProgressoBar->value() + 1);
    const std::pair<ClientDataSet*, const char*> familias[] = {{&cdsAnx17_NP, "NATU='N'"},
                                                               {&cdsAnx13, "NATU='G'"},
                                                               {&cdsAtivos, "NATU='H'"},
                                                               {&cdsSaude, "NATU='S'"},
                                                               {&cdsPagar, "NATU='U'"}};
    for (const auto& [cds, filtro] : familias) {
        carregaFiltrado(*cds, arquivo, QLatin1String(filtro));
        ProgressoBar->setValue(ProgressoBar->value() + 1);
    }
}

// The order is fixed: the checks, then the sources loaded by Abre_Anexos, then the summary written
// and read back, then the education file. A failed check leaves by OperacaoCancelada before the
// bars are reset or the queries closed.
void TForm17::GeraQuadros(const Periodo& p) {
    ano_ = p.ano.toInt();
    // Filled by position, so the values must follow the field order of CalculoAnexo18::Entrada.
    const CalculoAnexo18::Entrada e{ano_, p.numero, BuscaCaminho(u"D"_s), dm->EstadoCliente(), &dm->Conexao};
    // Nothing is written, and the TCE-MS flag keeps its value, when a
    // source is missing or stale.
    anexo18::ConfereArquivos(e);
    ProgressoBar->setMaximum(27);
    ProgressoBar->setValue(0);
    progresso->setValue(0);
    // Results still open from earlier work are closed before the queries are given the connection.
    dm->sqlClasse.fecha();
    dm->qrClasse.fecha();
    dm->sqlClasse.setConexao(dm->Conexao);
    dm->qrClasse.setConexao(dm->Conexao);
    // Has to come before Gera_XML, which fills the summary from the datasets loaded here.
    calculo.Abre_Anexos(e, anexo::progressoDaBarra(progresso));
    ProgressoBar->setValue(ProgressoBar->value() + 10);
    {
        // The summary printed is the one this print wrote: another copy's
        // summary of another bimester waits until it is read back.
        const arquivos::TravaArquivo trava(calculo.ArquivoResumo(e));
        calculo.Gera_XML(e);
        ProgressoBar->setValue(ProgressoBar->value() + 10);
        // Stays inside the block with the write: the lock ends with trava at the closing brace,
        // and a load after it could meet a summary another copy has written meanwhile.
        CarregaFamilias(calculo.ArquivoResumo(e));
    }

    const QString mde = arquivos::localiza(e.pasta, u"ANX10_MDE.XML"_s);
    // Annex X is not among the files ConfereArquivos looks at, so its absence is found here. The
    // summary is already written by then, and this cancellation leaves it in place.
    if (!QFile::exists(mde)) {
        ui::mostraMensagem(u"Atenção : Calcule o Anexo 10 da Portaria "_s + NumPortaria + u" para Esse Periodo"_s,
                           this);
        ui::mostraMensagem(u"Calculo cancelado"_s, this);
        progresso->setValue(0);
        throw OperacaoCancelada();
    }
    cdsMDE.Close();
    // As in carregaFiltrado, the old definitions go first so that INDICE is not added a second
    // time at the next print.
    cdsMDE.ClearIndexDefs();
    cdsMDE.AddIndex(u"INDICE"_s, u"SEQ"_s);
    cdsMDE.LoadFromFile(mde);
    cdsMDE.SetIndexName(u"INDICE"_s);
    cdsMDE.First();

    // The TCE-MS export of Mato Grosso do Sul reads the two annex XI lines.
    if (e.estado == u"MS"_s) calculo.cdsAnx11.SaveToFile(arquivos::localiza(e.pasta, u"ANX11_RESUMOMS.XML"_s));
    calculo.cdsAnx11.First();
    cdsAnx17.First();
}

void TForm17::AjustaRelatorio(const Periodo&) {
    // 2006 and earlier cite Anexo XVII, 2007 onwards Anexo XVIII. The year is the one GeraQuadros
    // kept in ano_, not the argument.
    relatorio().setCaption(kLinhaLei,
                           ano_ > 2006 ? u"(LRF, Artigo 48, Anexo XVIII)"_s : u"(LRF, Artigo 48, Anexo XVII)"_s);
}

// Copies the summary to the sheet by LINHAMA, each range of values having its own row offset and
// columns. The file is loaded again, unfiltered, because the report's datasets each show only some
// families. The offsets are tied to the sheet's layout: a line moved in the sheet needs its offset
// changed here.
void TForm17::PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo&) {
    ClientDataSet x;
    x.LoadFromFile(calculo.ArquivoResumo({ano_, 0, BuscaCaminho(u"D"_s), {}}));
    // With the rows sorted by LINHAMA, those sharing a value come together; they write the same
    // cells, and the last one stays.
    x.SetIndexFieldNames(u"LINHAMA"_s);
    auto v = [&x](const char* campo) { return x.FieldByName(QLatin1String(campo)).AsFloat(); };
    auto cel = [&planilha](const char* coluna, int linha, double valor) {
        planilha.numero(QLatin1String(coluna) + QString::number(linha), valor);
    };
    for (x.First(); !x.Eof(); x.Next()) {
        const int L = x.FieldByName(u"LINHAMA"_s).AsInteger();
        // A line with LINHAMA 0 has no place in the sheet.
        if (L == 0) continue;
        if (L >= 1 && L <= 36) {
            // LINHAMA 10, the initial revenue forecast, goes to row 13, and 36, the last of this
            // range, to row 39.
            cel("B", L + 3, v("PERIODO"));
            cel("D", L + 3, v("ACUMULADA"));
        } else if (L == 42 || L == 43) {
            // Nominal and primary results, in rows 45 and 46: target, result and percentage.
            cel("B", L + 3, v("PREV_INICIAL"));
            cel("C", L + 3, v("ACUMULADA"));
            cel("D", L + 3, v("PERC"));
        } else if (L == 48 || L == 51 || (L >= 65 && L <= 72)) {
            // The payables lines share one sheet row per kind: the last
            // power written is what it shows.
            const int r = L == 48 ? 51 : L == 51 ? 56 : L + 6;
            // 48 goes to row 51, 51 to row 56, and 65 to 72 to rows 71 to 78. The same four fields
            // serve the payables' movement and the actuarial projection's reference year and 10th,
            // 20th and 35th years.
            cel("B", r, v("PREV_INICIAL"));
            cel("C", r, v("PREV_ATUAL"));
            cel("D", r, v("PERIODO"));
            cel("E", r, v("ACUMULADA"));
        } else if (L >= 74 && L <= 76) {
            // The asset sale lines, 74 and 75 in LinhasFixas, go to rows 80 and 81.
            cel("B", L + 6, v("ACUMULADA"));
            cel("D", L + 6, v("SALDO"));
        } else if (L == 80) {
            // The health line, with the minimum percentage in C and the applied one in E.
            cel("B", 86, v("ACUMULADA"));
            cel("C", 86, v("PERC"));
            cel("E", 86, v("SALDO"));
        }
    }
    for (cdsMDE.First(); !cdsMDE.Eof(); cdsMDE.Next()) {
        // SEQ 1 goes to row 64. Up to SEQ 4 the lines stay above row 68, where the annex XI lines
        // begin; a higher SEQ would write into the same cells.
        const int r = cdsMDE.FieldByName(u"SEQ"_s).AsInteger() + 63;
        cel("B", r, cdsMDE.FieldByName(u"ACUMULADO"_s).AsFloat());
        // Written as text because the file stores the minimum with its sign, as "25%".
        planilha.texto(u"C%1"_s.arg(r), cdsMDE.FieldByName(u"MINIMO"_s).AsString());
        cel("D", r, cdsMDE.FieldByName(u"APLICADO"_s).AsFloat());
    }
    int k = 0;
    // Read from memory, since ANX11_RESUMOMS.XML is saved only for the state MS. Rows are counted
    // rather than taken from SEQ: the first line present goes to row 68 and the next to row 69.
    ClientDataSet& xi = calculo.cdsAnx11;
    for (xi.First(); !xi.Eof(); xi.Next()) {
        ++k;
        cel("B", 67 + k, xi.FieldByName(u"ACUMULADA"_s).AsFloat());
        cel("D", 67 + k, xi.FieldByName(u"SALDO"_s).AsFloat());
    }
}

// Registered under the same name as nomeForm in kFamiliaAnexo18.
LC101_REGISTRA_JANELA(TForm17, "Form17");
