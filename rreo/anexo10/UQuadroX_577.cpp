/*
 * Has the annex table computed for one bimester, prints it section by section and derives from it
 * the files and sheets that other screens read. GeraQuadros fills cdsREC_DESP, saves it and
 * reloads that file into one filtered view per section; the report that MontaRelatorio builds in
 * the constructor prints from those views. The workbook, the text lines and the minimums file are
 * taken from cdsREC_DESP itself, with rows picked by LINHAMA, EXPORTAR or SEQ, so they need
 * GeraQuadros to have run first. nivelDespesa_ is applied when the window shows and restored from
 * both done and the destructor, which report errors instead of letting them out.
 */
#include "rreo/anexo10/UQuadroX_577.h"

#include <QFile>
#include <QLayout>

#include "core/comum/FechamentoAdiado.h"
#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/EstadoExecucao.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "core/rotinas/Rotinas.h"
#include "core/comum/RegistroJanelas.h"
#include "core/anexo/LeiauteColunas.h"
#include "core/anexo/ModeloAnexo.h"
#include "core/anexo/ProgressoBarra.h"
#include "platform/db/Auxiliares.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Arquivos.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo10/CalculoAnexo10.h"

TFQuadroX_577* FQuadroX_577 = nullptr;

using namespace Qt::StringLiterals;

namespace {

const QString kArquivoQuadro = u"ANX10_577.XML"_s;
const QString kArquivoSigap = u"ANX10_RREO_SIGAP.XML"_s;
const QString kArquivoMDE = u"ANX10_MDE.XML"_s;

const QStringList kTitulos{u"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s,
                           u"DEMONSTRATIVO DAS RECEITAS E DESPESAS COM MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO - "
                           "MDE - MUNICÍPIOS"_s,
                           u"ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"_s};

// Namespace-scope objects are built in the order they are defined, so kTitulos has to stay above
// this one, which copies it into both the STN and the PI headings.
const leiaute::Secao kSecao{
    .titulos = {.regiao = u"ppCabSTN"_s, .cliente = u"ppCliente"_s, .linhas = kTitulos, .periodo = u"ppPERI"_s},
    .linhaAnexo = u"RREO - ANEXO X (Lei nº9.394/1996,art.72)"_s,
    .unidade = u"ppunid"_s,
    .pi = {.regiao = u"ppR1"_s,
           .anexo = u"ANEXO XVIII"_s,
           .linhas = kTitulos,
           .resolucao = u"ppResoPI"_s,
           .periodo = u"ppPERI1"_s},
    .rodape = {.portaria = u"pplblPortaria"_s, .fonte = u"FONTE : GORV - Contabilidade"_s},
    .assinaturas = u"ppRegAss1"_s,
};

const QString kNotas =
    u"1 Limites mínimos anuais a serem cumpridos no encerramento do exercício.\n"
    "2 Art. 21, § 2º, Lei 11.494/2007: \"Até 5% dos recursos recebidos à conta dos Fundos, inclusive relativos à "
    "complementação da União recebidos nos termos do § 1º do art. 6º desta Lei, poderão ser utilizados no 1º "
    "trimestre do exercício imediatamente subseqüente, mediante abertura de crédito adicional.\"\n"
    "3 Caput do art. 212 da CF/1988\n"
    "4 Os valores referentes à parcela dos Restos a Pagar inscritos sem disponibilidade financeira vinculada à "
    "educação deverão ser informados somente no RREO do último bimestre do exercício.\n"
    "5 Limites mínimos anuais a serem cumpridos no encerramento do exercício, no âmbito de atuação prioritária, "
    "conforme LDB, art. 11, V."_s;

// Shown when the expense columns hold the commitments of the year's end.
const QString kNotaEmpenhado =
    u"Nota: No encerramento do exercício, as despesas empenhadas e não liquidadas, inscritas em restos a pagar não "
    "processados, foram consideradas liquidadas (art. 35, inciso II, da Lei 4.320/64)."_s;

// Ends in a line break because MDE_XML appends the full file name straight after it.
const QString kAvisoEstrutura =
    u"Ocorreram erros na estrutura do arquivo XML usados para emitir esse relatório.\r\nExclua o arquivo:\r\n"_s;

QString pastaDados() { return BuscaCaminho(u"D"_s); }

// The report's sections after the first, in print order: the filter of the
// view, the kind of columns, the heading lines over the table and the title
// lines of the caption column.
enum class Colunas { Receita, Despesa, Valor, Restos, Fluxo };
struct Secao {
    QString filtro;
    Colunas colunas;
    QStringList acima;
    QList<leiaute::LinhaTitulo> titulo;
};

// Built on the first call and reused afterwards. MontaRelatorio makes one view and one sub-report
// per entry and numbers them by position, so adding, removing or moving an entry renames those
// after it. QUADRO 4 and 5 share an entry, which is how eleven entries cover QUADRO 3 to 14.
const QList<Secao>& secoes() {
    static const QList<Secao> s{
        {u"QUADRO = 3"_s, Colunas::Receita, {}, {{"RECEITAS ADICIONAIS PARA FINANCIAMENTO DO ENSINO"}}},
        {u"QUADRO = 4  OR QUADRO = 5"_s, Colunas::Receita, {}, {{"RECEITAS DO FUNDEB"}}},
        {u"QUADRO = 6"_s, Colunas::Despesa, {}, {{"DESPESAS DO FUNDEB"}}},
        {u"QUADRO = 7"_s,
         Colunas::Valor,
         {},
         {{"DEDUÇÕES PARA FINS DE LIMITE DO FUNDEB PARA PAGAMENTO DOS PROFISSIONAIS DO MAGISTÉRIO"}}},
        {u"QUADRO = 8"_s, Colunas::Valor, {}, {{"CONTROLE DA UTILIZAÇÃO DE RECURSOS NO EXERCÍCIO SUBSEQÜENTE"}}},
        {u"QUADRO = 9"_s,
         Colunas::Receita,
         {u"MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO - DESPESAS CUSTEADAS COM A RECEITA RESULTANTE DE IMPOSTOS E "
          "RECURSOS DO FUNDEB"_s},
         {{"RECEITAS COM AÇÕES TÍPICAS DE MDE"}}},
        {u"QUADRO = 10"_s, Colunas::Despesa, {}, {{"DESPESAS COM AÇÕES TÍPICAS DE MDE"}}},
        {u"QUADRO = 11"_s, Colunas::Valor, {}, {{"DEDUÇÕES CONSIDERADAS PARA FINS DE LIMITE CONSTITUCIONAL"}}},
        {u"QUADRO = 12"_s,
         Colunas::Despesa,
         {u"OUTRAS INFORMAÇÕES PARA CONTROLE"_s},
         {{"OUTRAS DESPESAS CUSTEADAS COM RECEITAS ADICIONAIS PARA"}, {"FINANCIAMENTO DO ENSINO"}}},
        {u"QUADRO = 13"_s,
         Colunas::Restos,
         {},
         {{"RESTOS A PAGAR INSCRITOS COM DISPONIBILIDADE FINANCEIRA"},
          {"DE REUCURSOS DE IMPOSTOS VINCULADOS AO ENSINO"}}},
        {u"QUADRO = 14"_s, Colunas::Fluxo, {}, {{"FLUXO FINANCEIRO DOS RECURSOS"}}},
    };
    return s;
}

// Widths in millimetres, like the page size they are subtracted from in tabela.
constexpr double kLarguraValor = 24;
constexpr double kLarguraPercentual = 18;
constexpr double kLarguraUnica = 40;

// The columns of one section; the caption column has no field of its own
// (the window places a memo that wraps long captions).
leiaute::Tabela tabela(const QString& prefixo, Colunas colunas, const QList<leiaute::LinhaTitulo>& titulo,
                       double largura) {
    using leiaute::Tipo;
    leiaute::Tabela t;
    t.prefixo = prefixo;
    // Each case gives the caption column what the amount columns leave, so the widths add up to
    // largura. With largura at 284.3 the caption gets 284.3 - 4 * 24 - 18 = 170.3 in Receita,
    // 146.3 in Despesa and 244.3 in Valor. A column added to a case must also be taken off its
    // caption width.
    switch (colunas) {
        case Colunas::Receita:
            t.colunas = {{QString(), largura - 4 * kLarguraValor - kLarguraPercentual, Tipo::Texto, titulo, {}},
                         {u"PREV_INICIAL"_s, kLarguraValor, Tipo::Dinheiro, {{"PREVISÃO"}, {"INICIAL"}}, {}},
                         {u"PREV_ATUAL"_s, kLarguraValor, Tipo::Dinheiro, {{"PREVISÃO"}, {"ATUALIZADA (a)"}}, {}},
                         {u"PERIODO"_s, kLarguraValor, Tipo::Dinheiro, {{"No Bimestre"}}, {}},
                         {u"ACUMULADO"_s, kLarguraValor, Tipo::Dinheiro, {{"Até o Bimestre (b)"}}, {}},
                         {u"PERCENTUAL"_s, kLarguraPercentual, Tipo::Percentual, {{"(c) =(b/a)x100"}, {"(%)"}}, {}}};
            // The band spans columns 3 to 4 counted from 0 with the caption as column 0, that is
            // PERIODO and ACUMULADO. Inserting a column before them shifts these indexes.
            t.faixas = {{u"RECEITAS REALIZADAS"_s, 3, 4, 0}};
            break;
        case Colunas::Despesa:
            t.colunas = {{QString(), largura - 5 * kLarguraValor - kLarguraPercentual, Tipo::Texto, titulo, {}},
                         {u"PREV_INICIAL"_s, kLarguraValor, Tipo::Dinheiro, {{"DOTAÇÃO"}, {"INICIAL"}}, {}},
                         {u"PREV_ATUAL"_s, kLarguraValor, Tipo::Dinheiro, {{"DOTAÇÃO"}, {"ATUALIZADA(d)"}}, {}},
                         {u"PERIODO"_s, kLarguraValor, Tipo::Dinheiro, {{"No Bimestre"}}, {}},
                         {u"ACUMULADO"_s, kLarguraValor, Tipo::Dinheiro, {{"Até o Bimestre"}, {"(e)"}}, {}},
                         {u"RESTOS"_s,
                          kLarguraValor,
                          Tipo::Dinheiro,
                          {{"INSCRITAS EM"}, {"RESTOS A "}, {"PAGAR NÃO"}, {"PROCESSADOS"}, {"(f)"}},
                          {}},
                         {u"PERCENTUAL"_s, kLarguraPercentual, Tipo::Percentual, {{"(g)=((e+f)/d)x100"}, {"(%)"}}, {}}};
            t.faixas = {{u"DESPESAS LIQUIDADAS"_s, 3, 4, 0}};
            break;
        case Colunas::Valor:
            t.colunas = {{QString(), largura - kLarguraUnica, Tipo::Texto, titulo, {}},
                         {u"ACUMULADO"_s, kLarguraUnica, Tipo::Dinheiro, {{"Valor"}}, {}}};
            break;
        case Colunas::Restos:
            // The second string in the title of ACUMULADO names that title line, so that
            // AjustaRelatorio can replace its text with one that carries the year.
            t.colunas = {
                {QString(), largura - 2 * kLarguraUnica, Tipo::Texto, titulo, {}},
                {u"PERIODO"_s, kLarguraUnica, Tipo::Dinheiro, {{"SALDO ATÉ O BIMESTRE"}}, {}},
                {u"ACUMULADO"_s, kLarguraUnica, Tipo::Dinheiro, {{"CANCELADO EM", "ppCanceladoAno"}, {"(g)"}}, {}}};
            break;
        case Colunas::Fluxo:
            // The table has no separate fields for the two funds: here ACUMULADO carries the
            // FUNDEB amount and PERIODO the FUNDEF one, and they stand in that order, the reverse
            // of the other layouts.
            t.colunas = {{QString(), largura - 2 * kLarguraUnica, Tipo::Texto, titulo, {}},
                         {u"ACUMULADO"_s, kLarguraUnica, Tipo::Dinheiro, {{"FUNDEB (h)"}}, {}},
                         {u"PERIODO"_s, kLarguraUnica, Tipo::Dinheiro, {{"FUNDEF"}}, {}}};
            t.faixas = {{u"VALOR"_s, 1, 2, 0}};
            break;
    }
    return t;
}

// Loads the annex file into a report view with its section filter.
void carregaVisao(ClientDataSet& cds, const QString& arquivo, const QString& filtro) {
    // The same view is loaded again at each print, so the definitions from the previous load are
    // cleared before the file brings its own.
    cds.Close();
    cds.SetFileName(QString());
    cds.ClearFieldDefs();
    cds.ClearIndexDefs();
    cds.LoadFromFile(arquivo);
    // Rows print in SEQ order whatever order the file holds them in.
    cds.SetIndexFieldNames(u"SEQ"_s);
    cds.SetFilter(filtro);
    cds.SetFiltered(true);
    cds.First();
}

double campo(ClientDataSet& cds, const char* nome) { return cds.FieldByName(QLatin1String(nome)).AsFloat(); }

}  // namespace

// RotulosDasSecoes takes the address of kSecao while the program's globals are being built, so
// kSecao must be defined above this object to be complete by then.
const JanelaAnexo::Familia kFamiliaAnexo10{
    .nomeForm = u"FQuadroX_577"_s,
    .legenda = u"Anexo X"_s,
    .titulo = u"Receitas e Despesas com Manutenção e Desenvolvimento do Ensino"_s,
    .numero = 10,
    .itensRG = {u"ANEXO 10 STN"_s, u"ANEXO 18 TCE-PI"_s},
    .temChValor = true,
    .arquivoXML = u"RJ36AX10MA.XML"_s,
    .planilha = u"Anexo X - MDE - Municípios"_s,
    .celulaCliente = u"A4"_s,
    .celulaPeriodo = u"A8"_s,
    .celulaUnidade = u"F9"_s,
    .celulaFonte = u"A161"_s,
    .codigoPublicacao = u"RREO_ANX10"_s,
    .tituloPublicacao = u"Anexo 10 - Receita e Despesa com Manutenção e Desenv. do Ensino"_s,
    .topicoAjuda = u"::/RREO_557_ANEXO_X.htm"_s,
    .topicoAjudaAudesp = {},
    .arquivoTexto = u"AN10-560.TXT"_s,
    .rotulos = JanelaAnexo::RotulosDasSecoes({&kSecao}),
};

TFQuadroX_577::TFQuadroX_577(QWidget* dono) : JanelaAnexoBimestre(kFamiliaAnexo10, dono) {
    vinculaInstancia(FQuadroX_577);
    adiaFechamento(this);  // closing gives the expense level back, which may fail with a message
    chMA = new QCheckBox(u"Considerar Contribuição ao FUNDEB no Cálculo do Item 31. (25%)"_s, areaOpcoes());
    chMA->setObjectName(u"chMA"_s);
    // Stays hidden until AoMostrar has looked at the client's state.
    chMA->setVisible(false);
    areaOpcoes()->layout()->addWidget(chMA);
    progresso = adicionaBarra(u"progresso"_s);
    VinculaArquivoTrabalho(cdsREC_DESP, u"ANX10_577_TRAB.XML"_s);
    // The report is built once per window and reused by each print; relatorio() dereferences it
    // without a check, so it has to exist before the constructor ends.
    MontaRelatorio();
}

TFQuadroX_577::~TFQuadroX_577() {
    // A window freed without being closed still gives the setting back.
    try {
        // After a normal close done has already called this, and the second call is expected. An
        // exception leaving a destructor would end the program, hence the catch-all below.
        RestauraNivelDespesa();
    } catch (...) {
        // Without dm there is nobody to report to, and the exception is dropped.
        if (dm) dm->AppException(this, std::current_exception());
    }
}

void TFQuadroX_577::AoMostrar() {
    // The user cannot change the box here; GeraQuadros takes the choice from the budget parameter
    // instead.
    if (chValor) chValor->setEnabled(false);
    chMA->setChecked(false);
    chMA->setVisible(dm->EstadoCliente() == u"MA"_s);
    // DESPESA_NIVEL follows the education option while the window is open.
    try {
        // A failure here is reported and the window still opens.
        nivelDespesa_.aplica(dm->qrAtualiza);
    } catch (...) {
        dm->AppException(this, std::current_exception());
    }
}

void TFQuadroX_577::RestauraNivelDespesa() {
    // Does nothing once dm is gone, which also means that an exception from here implies dm
    // exists, as the handler in done relies on.
    if (dm) nivelDespesa_.restaura(dm->qrAtualiza);
}

void TFQuadroX_577::done(int resultado) {
    try {
        // Restored before the base class closes the window. A failure is reported and the closing
        // goes on, so a database error cannot keep the window open.
        RestauraNivelDespesa();
    } catch (...) {
        dm->AppException(this, std::current_exception());
    }
    JanelaAnexoBimestre::done(resultado);
}

// ---- the print ---------------------------------------------------------------

void TFQuadroX_577::GeraQuadros(const Periodo& p) {
    // Kept for AjustaRelatorio, which puts the year in a column title.
    ano_ = p.fim.year();
    // The staging file holds no rows: the sheet is filled from the table.
    planilhaXML.CRIA_XML({FieldDef(u"LINHA"_s, FieldType::Integer), FieldDef(u"B"_s, FieldType::Currency),
                          FieldDef(u"C"_s, FieldType::Currency), FieldDef(u"D"_s, FieldType::Currency),
                          FieldDef(u"E"_s, FieldType::Currency), FieldDef(u"F"_s, FieldType::Currency),
                          FieldDef(u"G"_s, FieldType::Currency), FieldDef(u"I"_s, FieldType::Currency)});

    // Commitments count as liquidated by the budget parameter in the last
    // bimester, whatever the box shows.
    const bool empenhado =
        p.numero == 6 &&
        db::valorUnico(dm->Conexao, u"SELECT FIRST 1 EMPENHADOSTN FROM PARAMORC"_s).toString().trimmed() == u"S"_s;
    // empenhado is true only in bimester 6 with EMPENHADOSTN equal to S. In the other bimesters
    // the && stops before the query is sent.
    const anexo10::Entrada e{p.inicio, p.fim, Divisor(), empenhado, MODO_SIGAP, &dm->Conexao};
    // The views still hold the previous print; they are closed before the table is recomputed and
    // opened again by CarregaVisoes.
    for (Visao& v : visoes_) v.cds->Close();
    cdsREC_DESP.SetFiltered(false);
    anexo10::GeraQuadro(cdsREC_DESP, e, anexo::progressoDaBarra(progresso));

    cdsREC_DESP.SetIndexFieldNames(u"SEQ"_s);
    const QString arquivo = arquivos::localiza(pastaDados(), kArquivoQuadro);
    // Must come before CarregaVisoes, which reads the rows back from this file and not from
    // cdsREC_DESP.
    cdsREC_DESP.SaveToFile(arquivo);
    if (MODO_SIGAP) {
        cdsREC_DESP.SaveToFile(arquivos::localiza(pastaDados(), kArquivoSigap));
        // Set only after the save, so that a save that throws leaves the flag as it was.
        SIGAP_ANX10 = true;
    }
    CarregaVisoes();
}

void TFQuadroX_577::CarregaVisoes() {
    const QString arquivo = arquivos::localiza(pastaDados(), kArquivoQuadro);
    // Each view loads the whole file and narrows it with its own filter, so the sections move
    // through their rows independently of each other and of cdsREC_DESP.
    for (Visao& v : visoes_) carregaVisao(*v.cds, arquivo, v.filtro);
}

void TFQuadroX_577::AjustaRelatorio(const Periodo&) {
    rpt::Report& rel = *Relatorio;
    // Names the element created by the Restos layout in tabela. For a period ending in 2024 the
    // title reads CANCELADO EM 2024.
    rel.setCaption(u"ppCanceladoAno"_s, u"CANCELADO EM %1"_s.arg(ano_));
    rel.setVisible(u"ppNotaEmpenhado"_s, EmpenhadoComoLiquidado());
}

QList<FieldDef> TFQuadroX_577::CamposMDE() {
    // MINIMO is text, not a number, because it holds labels such as 60% or <25%/18%>.
    return {FieldDef(u"SEQ"_s, FieldType::Integer), FieldDef(u"NOME"_s, FieldType::String, 90),
            FieldDef(u"ACUMULADO"_s, FieldType::Currency), FieldDef(u"MINIMO"_s, FieldType::String, 20),
            FieldDef(u"APLICADO"_s, FieldType::Currency)};
}

// Picks four figures out of the annex table by SEQ and writes them as a two-row table. A failure
// takes one of two ways: ErroGravacao goes on to the caller, while another std::exception shows
// the warning and returns false. On return quadro is left unfiltered and its cursor has moved.
bool TFQuadroX_577::MDE_XML(ClientDataSet& quadro, QWidget* pai) {
    auto valor = [&quadro](int seq, const char* nome) {
        // A section filter left on the table would hide the row from Locate. A SEQ that is not
        // found counts as 0.
        quadro.SetFiltered(false);
        return quadro.Locate(u"SEQ"_s, seq) ? campo(quadro, nome) : 0.0;
    };
    // The summary and the TCE-MS export read the amounts as reais, whatever
    // unit the annex printed in: a row in R$ 1000 keeps the cent of reais
    // (five decimals), so its amount times the unit is the amount in reais
    // to the cent. The percentages are the same in any unit.
    auto reais = [&quadro, &valor](int seq) {
        // This call also leaves the cursor on the wanted row, so it must come before UNIDADE is
        // read below.
        const double v = valor(seq, "ACUMULADO");
        const Field unidade = quadro.FindField(u"UNIDADE"_s);
        // A table without UNIDADE, or with it null, 0 or 1, is taken to be in reais already.
        const int u = unidade.IsValid() && !unidade.IsNull() && unidade.AsInteger() > 1 ? unidade.AsInteger() : 1;
        // With UNIDADE at 1000, a stored 1234.56789 becomes 1234567.89. With a unit of 1 the value
        // is passed on unrounded.
        return u == 1 ? v : ArredondaValor(v * u, 2);
    };
    ClientDataSet mde;
    for (const FieldDef& f : CamposMDE()) mde.AddFieldDef(f);
    mde.CreateDataSet();
    // The amount and the rate come from different rows: SEQ 144 with the percentage of 145 for
    // teaching, SEQ 100 with 113 for teachers' pay. Row 113 keeps its percentage in ACUMULADO, so
    // it is read with valor and not with reais, which would multiply it by the unit.
    const struct {
        int seq;
        QString nome;
        double acumulado;
        QString minimo;
        double aplicado;
    } linhas[] = {
        {1, u"Mínimo Anual de <18% / 25%> das Receitas de Impostos em MDE"_s, reais(144), u"<25%/18%>"_s,
         valor(145, "PERCENTUAL")},
        {2, u"Mínimo Anual de 60% do FUNDEB na Remun. Magistério Ensino  Infantil e Fundamental"_s,
         reais(100), u"60%"_s, valor(113, "ACUMULADO")},
    };
    for (const auto& l : linhas) {
        mde.Append();
        mde.FieldByName(u"SEQ"_s).SetAsInteger(l.seq);
        mde.FieldByName(u"NOME"_s).SetAsString(l.nome);
        mde.FieldByName(u"ACUMULADO"_s).SetAsCurrency(l.acumulado);
        mde.FieldByName(u"MINIMO"_s).SetAsString(l.minimo);
        mde.FieldByName(u"APLICADO"_s).SetAsCurrency(l.aplicado);
        mde.Post();
    }
    // One spelling on disk: an existing file keeps its own.
    const QString arquivo = arquivos::localiza(pastaDados(), kArquivoMDE);
    try {
        mde.SaveToFile(arquivo);
        return true;
    } catch (const arquivos::ErroGravacao&) {
        throw;  // the disk's fault, told once by the caller; the file is whole
    } catch (const std::exception&) {
        ui::mensagem(u"Atenção"_s,
                     kAvisoEstrutura + arquivo + u"\r\n"_s + u"Se necessário Digite as informações novamente."_s,
                     ui::Icone::Aviso, ui::Botao::Ok, ui::Botao::Ok, pai);
        return false;
    }
}

// After the print: the minimums file; a failed write ends the print there.
void TFQuadroX_577::GravaPlanilhaIntermediaria(const Periodo&) {
    // MDE_XML has already shown its warning when it returns false, so the print is cancelled
    // without adding a text here.
    if (!MDE_XML(cdsREC_DESP, this)) throw OperacaoCancelada();
    cdsMDE.Close();
    cdsMDE.SetFileName(QString());
    cdsMDE.ClearFieldDefs();
    cdsMDE.ClearIndexDefs();
    cdsMDE.LoadFromFile(arquivos::localiza(pastaDados(), kArquivoMDE));
}

void TFQuadroX_577::PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo&) {
    ClientDataSet& q = cdsREC_DESP;
    q.SetFiltered(false);
    // Runs in parallel with campos: cinco writes field i to column i, PREV_INICIAL to B and so on
    // up to PERCENTUAL to F.
    const QStringList todas{u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s};
    const char* campos[] = {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADO", "PERCENTUAL"};
    for (q.First(); !q.Eof(); q.Next()) {
        const int l = q.FieldByName(u"LINHAMA"_s).AsInteger();
        auto escreve = [&](int linha, const QString& coluna, const char* nome) {
            planilha.numero(coluna + QString::number(linha), campo(q, nome));
        };
        auto cinco = [&](int linha) {
            for (int i = 0; i < 5; ++i) escreve(linha, todas[i], campos[i]);
        };
        // LINHAMA is not the sheet row itself; the offset depends on the range it falls in.
        // LINHAMA 10 fills B12 to F12, 60 fills B61 to F61, 142 stays on row 142, and 100 writes
        // only F101. Values outside the listed ranges, such as 0 or 105, write nothing.
        if (l >= 1 && l <= 57)
            cinco(l + 2);
        else if ((l >= 58 && l <= 96) || (l >= 109 && l <= 123) || (l >= 143 && l <= 148))
            cinco(l + 1);
        else if (l == 142)
            cinco(l);
        else if ((l >= 98 && l <= 104) || (l >= 127 && l <= 136))
            escreve(l + 1, u"F"_s, "ACUMULADO");
        else if (l == 151) {
            // This row has two amounts only, PERIODO in B152 and ACUMULADO in D152.
            escreve(l + 1, u"B"_s, "PERIODO");
            escreve(l + 1, u"D"_s, "ACUMULADO");
        } else if (l >= 155 && l <= 159) {
            escreve(l + 1, u"E"_s, "ACUMULADO");
            escreve(l + 1, u"F"_s, "PERCENTUAL");
        }
    }
}

// Turns the filter off, sets the index and runs through quadro to its end, so a caller that needs
// its own position should pass a clone.
QStringList TFQuadroX_577::LinhasArquivo(ClientDataSet& quadro, const Periodo& p) {
    const QString ano = p.fim.toString(u"yyyy"_s);
    const QString mes = p.fim.toString(u"MM"_s);
    // Tells the first bimester by its starting month. The forecast of a revenue and the initial
    // appropriation of an expense are sent only then, and as zero in later bimesters.
    const bool primeiro = p.inicio.month() == 1;
    auto valor = [&quadro](const char* nome) { return FormataValorSinal(campo(quadro, nome)); };
    // The fixed start of a record: annex number, type, code in 10 positions, year and month. A
    // revenue in a period ending in February 2024 starts with 10Rec, then the code, then 202402.
    auto inicio = [&](const char* tipo, const QString& codigo) {
        return u"10"_s + QLatin1String(tipo) + AjustaTamanho(10, codigo) + AjustaTamanho(4, ano) +
               AjustaTamanho(2, mes);
    };
    // Two lists, because the revenue records must precede the expense records while SEQ order
    // mixes the sections: QUADRO 9 and later come after the expenses of QUADRO 6.
    QStringList receitas, despesas;
    quadro.SetFiltered(false);
    quadro.SetIndexFieldNames(u"SEQ"_s);
    for (quadro.First(); !quadro.Eof(); quadro.Next()) {
        const QString codigo = quadro.FieldByName(u"EXPORTAR"_s).AsString();
        // Rows without an export code exist for the print only.
        if (codigo.isEmpty()) continue;
        const int secao = quadro.FieldByName(u"QUADRO"_s).AsInteger();
        // Only QUADRO 1, 3, 4 and 5 give revenue records; everything above 5 is written in the
        // expense layout, and a row of QUADRO 2 would give no record.
        if (secao == 1 || (secao >= 3 && secao <= 5))
            receitas << inicio("Rec", codigo) + (primeiro ? valor("PREV_ATUAL") : FormataValorSinal(0)) +
                            valor("ACUMULADO") + AjustaTamanho(32, QString());
        else if (secao > 5)
            despesas << inicio("Des", codigo) + (primeiro ? valor("PREV_INICIAL") : FormataValorSinal(0)) +
                            FormataValorSinal(campo(quadro, "PREV_ATUAL") - campo(quadro, "PREV_INICIAL")) +
                            valor("PERIODO") + valor("ACUMULADO");
    }
    // The closing record is written even when no row had a code, with its three amounts at zero.
    return receitas + despesas +
           QStringList{inicio("Con", u"SDFINFUNDE"_s) + FormataValorSinal(0) + FormataValorSinal(0) +
                       FormataValorSinal(0)};
}

QStringList TFQuadroX_577::LinhasExportacao(const Periodo& p) {
    ClientDataSet quadro;
    // LinhasArquivo changes filter, index and position, so it is given a clone and not the
    // window's own table.
    quadro.CloneCursor(cdsREC_DESP);
    return LinhasArquivo(quadro, p);
}

// ---- the report -------------------------------------------------------------

void TFQuadroX_577::MontaRelatorio() {
    Relatorio = std::make_unique<rpt::Report>(u"Relatorio"_s);
    rpt::Report& rel = *Relatorio;
    rel.page.orientation = QPageLayout::Landscape;
    rel.page.setMargins(6.35, 6.35, 6.35, 6.35);
    // Printable width between the two margins: a page 297 mm wide leaves 284.3.
    const double largura = rel.page.sizeMm().width() - 2 * 6.35;
    rpt::FontSpec negrito;
    negrito.size = 6.5;
    negrito.bold = true;

    leiaute::MontaCabecalhoSecao(rel.pageHeader(), largura, kSecao, &ppCliente);

    QStringList dinheiro;
    QStringList valoresComPercentual;  // the "Valor" fields, where lines 19 and 39 are percentages
    // The detail of a section: its fields, and the caption in a memo that
    // wraps long captions onto more lines.
    auto detalhe = [&](rpt::Band& banda, const leiaute::Tabela& t, Visao& v) {
        // The first column has no field name, so its caption is not bound here but supplied by the
        // memo that follows.
        dinheiro << leiaute::MontaDetalhe(banda, t, v.pipeline.get());
        rpt::Memo& nome =
            banda.addMemo(t.prefixo + u"NOME"_s, QRectF(0.5, 0, t.colunas[0].largura - 1, t.alturaDetalhe));
        nome.font.size = t.tamanhoFonteDetalhe;
        nome.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        nome.wordWrap = true;
        // Lets the memo grow downwards when a caption wraps.
        nome.stretch = true;
        // The callback outlives this call, so it captures the data set, which stays at its heap
        // address, and not the reference to v.
        ClientDataSet* cds = v.cds.get();
        // Read again for each row at print time; a section whose view is closed or has no rows
        // gives an empty text.
        nome.onGetText = [cds](QString& texto) {
            texto = cds->Active() && !cds->IsEmpty() ? cds->FieldByName(u"NOME"_s).AsString() : QString();
        };
        // Two columns occur only in the Valor layout, so the count singles out sections 7, 8 and
        // 11.
        if (t.colunas.size() == 2) valoresComPercentual << leiaute::NomeCampo(t, u"ACUMULADO"_s);
    };
    auto novaVisao = [&](const QString& nome, const QString& filtro) -> Visao& {
        // The pipeline refers to the data set, which is held by pointer, so moving the Visao into
        // the vector does not disturb the link.
        Visao v;
        v.filtro = filtro;
        v.cds = std::make_unique<ClientDataSet>(nome);
        v.pipeline = std::make_unique<PipelineDataSet>(u"pp"_s + nome, *v.cds);
        visoes_.push_back(std::move(v));
        return visoes_.back();
    };
    // Room for section 1 and the eleven others, so that the references novaVisao returns stay
    // valid while more views are added.
    visoes_.reserve(secoes().size() + 1);

    // Section 1 in the main band, under its group header.
    Visao& primeira = novaVisao(u"cdsDADOS2"_s, u"QUADRO = 1 "_s);
    rel.pipeline = primeira.pipeline.get();
    rpt::Group& g = rel.addGroup(u"ppGrupoQuadro"_s, u"QUADRO"_s);
    g.reprintHeader = true;  // the caption and the headings go with the rows
    rpt::Band& gc = g.header();
    gc.addLabel(u"ppRecEnsino"_s, QRectF(0, 1, largura, 3.4), u"RECEITAS DO ENSINO"_s, negrito).alignment =
        Qt::AlignCenter;
    const leiaute::Tabela t1 = tabela(
        u"ppS1"_s, Colunas::Receita, {{"RECEITA RESULTANTE DE IMPOSTOS (caput do art. 212 da Constituição)"}}, largura);
    leiaute::MontaCabecalho(gc, 4.6, t1);
    detalhe(rel.detail(), t1, primeira);

    // The other sections, one sub-report each, in the summary.
    rpt::Band& sum = rel.summary();
    double y = 0;
    int n = 3;
    for (const Secao& s : secoes()) {
        // Skips 4, since the second entry covers QUADRO 4 and 5 and takes the number 5. The names
        // run 3, 5, 6 and so on to 14, and the number matches the QUADRO printed. The increment
        // inside the expression also moves n for the names made below.
        const QString nome = u"cdsDADOS%1"_s.arg(n == 4 ? ++n : n);
        Visao& v = novaVisao(nome, s.filtro);
        rpt::Report& sub = sum.addSubReport(u"ppSub%1"_s.arg(n), QRectF(0, y, largura, 5), false).report();
        sub.pipeline = v.pipeline.get();
        rpt::Band& titulo = sub.title();
        double yt = 2;
        for (const QString& linha : s.acima) {
            // The offset is part of the name to keep several lines apart: the line above section 9
            // is ppAcima9_2.
            titulo.addLabel(u"ppAcima%1_%2"_s.arg(n).arg(yt), QRectF(0, yt, largura, 3.4), linha, negrito).alignment =
                Qt::AlignCenter;
            yt += 3.4;
        }
        const leiaute::Tabela t = tabela(u"ppS%1"_s.arg(n), s.colunas, s.titulo, largura);
        leiaute::MontaCabecalhoRepetido(sub, yt, t);
        detalhe(sub.detail(), t, v);
        // Slots of 5 for eleven sub-reports leave y at 55, so the two notes start at 56 and 60 and
        // the signatures at 77.
        y += 5;
        ++n;
    }

    // The notes and the signatures after the last section.
    rpt::Memo& nota = sum.addMemo(u"ppNotaEmpenhado"_s, QRectF(0, y + 1, largura, 3.5), kNotaEmpenhado);
    nota.font.size = 6;
    nota.wordWrap = true;
    // AjustaRelatorio decides at each print whether it shows.
    nota.visible = false;
    rpt::Memo& notas = sum.addMemo(u"ppNotas"_s, QRectF(0, y + 5, largura, 16), kNotas);
    notas.font.size = 6;
    notas.wordWrap = true;
    sum.height = y + 22;
    AdicionaAssinaturas(sum, kSecao.assinaturas, largura, y + 22);

    FormatoMonetario(rel, dinheiro);
    // Lines 19 and 39 keep their percentage's decimals in both units.
    for (const QString& nome : valoresComPercentual) {
        rpt::DBText& t = rel.dbText(nome);
        // One element prints the whole column of its section, so the format is chosen anew for
        // each row; otherwise the percentage format of row 113 would stay on for the rows after
        // it. Without a pipeline the row number is 0 and the money format applies.
        t.onPrint = [this](rpt::Element& e) {
            auto& texto = static_cast<rpt::DBText&>(e);
            const QVariant seq = texto.effectivePipeline() ? texto.effectivePipeline()->value(u"SEQ"_s) : QVariant();
            const int s = seq.toInt();
            texto.displayFormat = (s == 113 || s == 145) ? FormatoPercentual() : FormatoValor();
        };
    }
    AdicionaRodape(rel.pageFooter(), kSecao.rodape.portaria, largura, kSecao.rodape.y, kSecao.rodape.fonte);
}

// The string is the name other screens open this window by, and it equals nomeForm in
// kFamiliaAnexo10.
LC101_REGISTRA_JANELA(TFQuadroX_577, "FQuadroX_577");
