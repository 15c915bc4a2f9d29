/*
 * Builds and feeds the window of the asset-sale annex. The constructor lays out the report once,
 * with labels whose text is chosen only at print time. Each run then has GeraQuadros fill cdsAnx14
 * in the print's unit, and the report, the staging file and the text file all read that one table.
 * The sheet is filled from the staging rows rather than from the table, so
 * GravaPlanilhaIntermediaria has to run before PreenchePlanilha. The two passes outside the report
 * walk cloned cursors, leaving the position and index of cdsAnx14 to the report.
 */
#include "rreo/anexo14/UnitRel14.h"

#include <QLayout>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "core/comum/RegistroJanelas.h"
#include "core/anexo/LeiauteColunas.h"
#include "core/anexo/ModeloAnexo.h"
#include "core/anexo/ProgressoBarra.h"
#include "platform/dataset/Filtro.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Arquivos.h"
#include "rreo/anexo14/uRREO_ANX14_REC_DES.h"

TForm14* Form14 = nullptr;

using namespace Qt::StringLiterals;

namespace {

const QStringList kTitulos{u"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s,
                           u"DEMONSTRATIVO DA  RECEITA DE ALIENAÇÃO DE ATIVOS E APLICAÇÕES DE RECURSOS"_s,
                           u"ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL"_s};

// Takes its title lines from kTitulos and is itself pointed to by kFamiliaAnexo14. Globals of one
// source file are initialised in the order they are written, so the three must keep this order.
const leiaute::Secao kSecao{
    .titulos = {.regiao = u"ppCabSTN"_s, .cliente = u"cli1"_s, .linhas = kTitulos, .periodo = u"PERI"_s},
    .linhaAnexo = u"(LRF, Art. 53, §1º, Inciso III, Anexo XIV)"_s,
    .unidade = u"PPUNID"_s,
    .pi = {.regiao = u"ppR1"_s,
           .anexo = u"ANEXO XXXIV"_s,
           .linhas = {u"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s,
                      u"DEMONSTRATIVO DA RECEITA DE ALIENAÇÃO DE ATIVOS E APLICAÇÃO DOS RECURSOS"_s,
                      u"ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"_s},
           .resolucao = u"ppResoPI"_s,
           .periodo = u"PERI1"_s},
    .rodape = {.portaria = u"DescPortaria"_s},
    .assinaturas = u"ppRegAss1"_s,
};

// The amount columns; their heads are set for each block as it prints.
const leiaute::Tabela kColunas{
    u"ppAnx14"_s,
    {{u"NOME"_s, 101.9, leiaute::Tipo::Texto, {{"", "ppBloco"}, {""}, {""}}},
     {u"PREV_ATUAL"_s, 33, leiaute::Tipo::Dinheiro, {{"", "ppCab1_1"}, {"", "ppCab1_2"}, {"", "ppMarca1"}}},
     {u"ACUMULADA"_s, 33, leiaute::Tipo::Dinheiro, {{"", "ppCab2_1"}, {"", "ppCab2_2"}, {"", "ppMarca2"}}},
     {u"SALDO"_s, 33, leiaute::Tipo::Dinheiro, {{"", "ppCab3_1"}, {"", "ppCab3_2"}, {"", "ppMarca3"}}}},
    {}};

}  // namespace

const JanelaAnexo::Familia kFamiliaAnexo14{
    .nomeForm = u"Form14"_s,
    .legenda = u"Anexo XIV"_s,
    .titulo = u"Rec. Alienação de Ativos e Aplic. Recur."_s,
    .numero = 14,
    .itensRG = {u"ANEXO 14 STN"_s, u"ANEXO 34 TCE-PI"_s},
    .arquivoXML = u"QM58AX14MA.XML"_s,
    .planilha = u"Anexo XIV - Alienação"_s,
    .celulaUnidade = u"E10"_s,
    .celulaFonte = u"A34"_s,
    .codigoPublicacao = u"RREO_ANX14"_s,
    .tituloPublicacao = u"Anexo 14 - Receita de Alienação de Ativos e Aplicação de Recursos"_s,
    .topicoAjuda = u"::/RREO_577_ANEXO_XIV.htm"_s,
    .arquivoTexto = u"AN14-560.TXT"_s,
    .rotulos = JanelaAnexo::RotulosDasSecoes({&kSecao}),
};

TForm14::TForm14(QWidget* dono) : JanelaAnexoBimestre(kFamiliaAnexo14, Anual{u"Período  de Referência"_s}, dono) {
    vinculaInstancia(Form14);
    progresso = adicionaBarra(u"progresso"_s);
    MontaRelatorio();
}

// Defined here, where rpt::Report is a complete type, as the unique_ptr needs in order to destroy
// it.
TForm14::~TForm14() = default;

// Any NATU other than C or D, the empty text of a closed table included, gets the balance heads.
// The heads are function statics, so the returned reference stays valid after the call.
const TForm14::CabecalhoBloco& TForm14::Cabecalho(const QString& natu) {
    static const CabecalhoBloco receita{u"RECEITAS"_s,
                                        {{u"PREVISÃO"_s, u"ATUALIZADA"_s, u"(a)"_s},
                                         {u"RECEITAS"_s, u"REALIZADAS"_s, u"(b)"_s},
                                         {u"SALDO"_s, u"A REALIZAR"_s, u"(a-b)"_s}}};
    static const CabecalhoBloco despesa{u"DESPESAS"_s,
                                        {{u"DOTAÇÃO"_s, u"ATUALIZADA"_s, u"(c)"_s},
                                         {u"DESPESAS"_s, u"REALIZADAS"_s, u"(d)"_s},
                                         {u"SALDO"_s, u"A LIQUIDAR"_s, u"(c-d)"_s}}};
    // With receipts of 500.00 and payments of 300.00, the balance row prints 200.00 under (f),
    // which is b-d: ACUMULADA of row 1 less that of row 6.
    static const CabecalhoBloco saldo{QString(),
                                      {{u"EXERCÍCIO"_s, u"ANTERIOR"_s, u"(e)"_s},
                                       {u"DO"_s, u"EXERCÍCIO"_s, u"(f)=(b-d)"_s},
                                       {u"SALDO"_s, u"ATUAL"_s, u"(e+f)"_s}}};
    if (natu.trimmed() == u"C"_s) return receita;
    if (natu.trimmed() == u"D"_s) return despesa;
    return saldo;
}

void TForm14::MontaRelatorio() {
    Relatorio = std::make_unique<rpt::Report>(u"Relatorio"_s);
    rpt::Report& rel = *Relatorio;
    rel.page.paper = rpt::Paper::Letter;
    rel.page.setMargins(6.35, 6.35, 6.35, 6.35);
    rel.pipeline = &ppDBPipAnx14;
    // Letter is 215.9 mm wide, so 203.2 mm remain between the margins; the columns take 101.9 + 3
    // × 33 = 200.9 mm of it. A wider column has to fit in the 2.3 mm left.
    const double largura = rel.page.sizeMm().width() - 2 * 6.35;
    leiaute::MontaCabecalhoSecao(rel.pageHeader(), largura, kSecao, &ppCliente);

    // Each block under its own heads, kept together; a rule closes each
    // group of rows.
    rpt::Group& bloco = rel.addGroup(u"ppGrupoNATU"_s, u"NATU"_s);
    // The breaks rely on the NATU;GRUPO;ORDEM index GeraQuadro leaves on the table. Groups 1 and 2
    // belong to block C, 3 and 4 to D and 5 to S, so no group spans two blocks.
    bloco.reprintHeader = true;
    leiaute::MontaCabecalho(bloco.header(), 2, kColunas);
    rpt::Group& grupo = rel.addGroup(u"ppGrupoGRUPO"_s, u"GRUPO"_s);
    grupo.footer().addLine(u"ppLinhaGrupo"_s, QRectF(0, 0, leiaute::Largura(kColunas), 0.2));
    grupo.footer().height = 0.5;
    const QStringList dinheiro = leiaute::MontaDetalhe(rel.detail(), kColunas, &ppDBPipAnx14);

    // The heads read the block of the row about to print, at every
    // generation of the report (a second print from the preview too).
    auto natu = [this] { return cdsAnx14.Active() ? cdsAnx14.FieldByName(u"NATU"_s).AsString() : QString(); };
    rel.label(u"ppBloco"_s).onPrint = [natu](rpt::Element& e) {
        static_cast<rpt::Label&>(e).caption = Cabecalho(natu()).legenda;
    };
    // First index the amount column, second the line of its head, as in CabecalhoBloco::colunas.
    // The names must be those given in kColunas, since the labels are looked up by them.
    const QString nomes[3][3] = {{u"ppCab1_1"_s, u"ppCab1_2"_s, u"ppMarca1"_s},
                                 {u"ppCab2_1"_s, u"ppCab2_2"_s, u"ppMarca2"_s},
                                 {u"ppCab3_1"_s, u"ppCab3_2"_s, u"ppMarca3"_s}};
    // The handlers run long after this loop has ended, so they hold c, l and natu by value.
    for (int c = 0; c < 3; ++c)
        for (int l = 0; l < 3; ++l)
            rel.label(nomes[c][l]).onPrint = [natu, c, l](rpt::Element& e) {
                static_cast<rpt::Label&>(e).caption = Cabecalho(natu()).colunas[c][l];
            };

    AdicionaRodape(rel.pageFooter(), kSecao.rodape.portaria, largura, kSecao.rodape.y, kSecao.rodape.fonte);
    AdicionaAssinaturas(rel.summary(), kSecao.assinaturas, largura);
    FormatoMonetario(rel, dinheiro);
}

void TForm14::GeraQuadros(const Periodo& p) {
    progresso->setValue(0);
    const uRREO_ANX14_REC_DES::Entrada e{p.inicio, p.fim, Divisor(), &dm->Conexao};
    // Keeps the inputs of the latest run in a static shared by the whole program. It includes a
    // pointer to the connection in dm, so it is usable only while dm lives.
    uRREO_ANX14_REC_DES::Ultima = e;
    // GeraQuadro finds rows 1 and 6 by ORDEM to compute the balance; a filter still on the table
    // could hide them.
    semFiltro(cdsAnx14);
    TRREO_ANX14_REC_DES::GeraQuadro(cdsAnx14, e, anexo::progressoDaBarra(progresso));
    // The TCE-MS export reads the table by ORDEM.
    if (ckms->isChecked()) cdsAnx14.SaveToFile(arquivos::localiza(BuscaCaminho(u"D"_s), u"ANX14_RREO.XML"_s));
    cdsAnx14.First();
}

void TForm14::GravaPlanilhaIntermediaria(const Periodo&) {
    planilhaXML.CRIA_XML({FieldDef(u"LINHA"_s, FieldType::Integer), FieldDef(u"B"_s, FieldType::Currency),
                          FieldDef(u"C"_s, FieldType::Currency), FieldDef(u"D"_s, FieldType::Currency),
                          FieldDef(u"E"_s, FieldType::Currency)});
    ClientDataSet quadro;
    // The clone has its own index and position over the same rows, so this walk doesn't move the
    // cursor the report and its heads read.
    quadro.CloneCursor(cdsAnx14);
    quadro.SetIndexFieldNames(u"NATU;GRUPO;ORDEM"_s);
    for (quadro.First(); !quadro.Eof(); quadro.Next())
        planilhaXML.AdicionaLinhaXML(quadro.FieldByName(u"LINHAMA"_s).AsInteger(), QString(),
                                     {{u"B"_s, quadro.FieldByName(u"PREV_ATUAL"_s).AsFloat()},
                                      {u"C"_s, quadro.FieldByName(u"ACUMULADA"_s).AsFloat()},
                                      {u"E"_s, quadro.FieldByName(u"SALDO"_s).AsFloat()}});
}

void TForm14::PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo&) {
    // The sheet's rows stand two below the staging line.
    ClientDataSet& x = planilhaXML.dados();
    for (x.First(); !x.Eof(); x.Next()) {
        const int linha = x.FieldByName(u"LINHA"_s).AsInteger();
        if (linha == 0) continue;
        for (const QString& c : {u"B"_s, u"C"_s, u"E"_s})
            planilha.numero(c + QString::number(linha + 2), x.FieldByName(c).AsFloat());
    }
}

// Changes the index and filter of `quadro`; the filter is removed at the end but the index stays,
// so callers should pass a clone. Amounts go out in the unit the table was built in.
QStringList TForm14::LinhasArquivo(ClientDataSet& quadro, const QDate& inicio, const QDate& fim) {
    const QString ano = fim.toString(u"yyyy"_s);
    const QString mes = fim.toString(u"MM"_s);
    const bool janeiro = inicio.month() == 1;
    auto valor = [&quadro](const char* campo) {
        return FormataValorSinal(quadro.FieldByName(QLatin1String(campo)).AsFloat());
    };
    // The part common to both kinds of line: for row 3 in December 2012, "14Rec", "Al-Moveis"
    // fitted to 10 characters, "2012", "12", then the initial amount. That amount is sent only
    // when the print starts in January, and is zero otherwise.
    auto inicioLinha = [&](const char* tipo) {
        return u"14"_s + QLatin1String(tipo) + AjustaTamanho(10, quadro.FieldByName(u"EXPORTAR"_s).AsString()) + ano +
               mes + (janeiro ? valor("PREV_INICIAL") : FormataValorSinal(0));
    };
    QStringList linhas;
    quadro.SetIndexFieldNames(u"NATU;GRUPO;ORDEM"_s);
    // Headings and totals have an empty EXPORTAR and drop out: this filter leaves rows 3 and 4,
    // the next one rows 8, 9, 10 and 12. Each loop starts where filtra leaves the cursor.
    filtra(quadro, u" EXPORTAR <> '' AND GRUPO = 1 "_s);
    for (; !quadro.Eof(); quadro.Next()) linhas << inicioLinha("Rec") + valor("ACUMULADA");
    filtra(quadro, u" EXPORTAR <> '' AND GRUPO > 1 "_s);
    for (; !quadro.Eof(); quadro.Next())
        linhas << inicioLinha("Des") + valor("ALTERACAO") + valor("ACUMULADA") + valor("ACUMULADA");
    semFiltro(quadro);
    // Written whatever the table holds, so the file has this line even when neither filter finds a
    // row.
    linhas << u"14Con"_s + AjustaTamanho(10, u"Exe-Anteri"_s) + ano + mes + u" "_s + FormataValorSinal(0) +
                  FormataValorSinal(0);
    return linhas;
}

QStringList TForm14::LinhasExportacao(const Periodo& p) {
    ClientDataSet quadro;
    quadro.CloneCursor(cdsAnx14);
    return LinhasArquivo(quadro, p.inicio, p.fim);
}

// The RREO annex list opens the window by this name, which nomeForm in kFamiliaAnexo14 repeats;
// change them together.
LC101_REGISTRA_JANELA(TForm14, "Form14");
