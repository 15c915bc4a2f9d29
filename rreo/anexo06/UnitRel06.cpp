/*
 * Builds the window, the printed report, the spreadsheet cells and the export lines of the nominal
 * result table. The constructor lays out the report once; texts that depend on the period are
 * filled by callbacks at print time from ano_ and bimestre_. GeraQuadros sets those two, has
 * TRREO_ANX6 fill cdsNominal, splits the rows by GRUPO into three cursors and stages them in
 * planilhaXML, so it must run before AjustaRelatorio, PreenchePlanilha and LinhasExportacao. The
 * fiscal target follows a path of its own: a panel edits it in a separate file, and
 * ANX6_Meta_Fiscal loads that file into cdsMetas for the print and the staging set.
 */
#include "rreo/anexo06/UnitRel06.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>

#include "core/digitacao/ArquivosDigitacaoRREO.h"
#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/EstadoExecucao.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "core/comum/RegistroJanelas.h"
#include "core/comum/Utilitarios.h"
#include "platform/dataset/Filtro.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Arquivos.h"
#include "platform/text/TravaArquivo.h"
#include "platform/ui/Mensagens.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/FormatoEmReais.h"
#include "core/anexo/LeiauteColunas.h"
#include "core/anexo/ModeloAnexo.h"
#include "core/anexo/ProgressoBarra.h"
#include "rreo/anexo06/uRREO_ANX6.h"

TForm06* Form06 = nullptr;

using namespace Qt::StringLiterals;

namespace {

const QString& kDescricaoMeta = kDescricaoMetaAnexo6;
// Indexed from zero: month m is at m - 1. The balance captions take the first three letters, so
// "Março" prints as "Mar".
const QStringList kMeses = {u"Janeiro"_s, u"Fevereiro"_s, u"Março"_s,    u"Abril"_s,   u"Maio"_s,     u"Junho"_s,
                            u"Julho"_s,   u"Agosto"_s,    u"Setembro"_s, u"Outubro"_s, u"Novembro"_s, u"Dezembro"_s};
// Staging line of the fiscal target: ANX6_Meta_Fiscal writes it and PreenchePlanilha recognizes it
// there, sending its amount to E31 instead of the usual B, D and F cells.
constexpr int kLinhaMeta = 29;

QString pastaDados() { return BuscaCaminho(u"D"_s); }

// An empty field goes on as an invalid QVariant instead of 0, so the staging map keeps a blank
// amount apart from a real zero.
QVariant valorOuNulo(ClientDataSet& cds, const QString& campo) {
    const Field f = cds.FieldByName(campo);
    return f.IsNull() ? QVariant() : QVariant(f.AsFloat());
}

// Stays above kSecao, which copies it: constants of one source file are constructed in the order
// they are written.
const QStringList kTitulos = {u"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s, u"DEMONSTRATIVO DO RESULTADO NOMINAL"_s,
                              u"ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"_s};

// The fixed parts of the report, by component name.
const leiaute::Secao kSecao{
    .titulos = {u"ppCabSTN"_s, u"cli1"_s, kTitulos, u"PERI"_s},
    .linhaAnexo = u"RREO - Anexo VI (LRF, Art. 53, Incisos III )"_s,
    .unidade = u"ppunid"_s,
    .pi = {u"ppR1"_s,
           u"ANEXO XXIX"_s,
           {u"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s, u"DEMONSTRATIVO DO REULTADO NOMINAL"_s,
            u"ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"_s},
           u"ppResoPI"_s,
           u"PERI1"_s},
    .rodape = {.portaria = u"pplblPortaria"_s, .fonte = u"FONTE: GORV - Contabilidade"_s},
    .assinaturas = u"ppRegAss1"_s};

// Components the print sets by name: the balance dates, the accumulated
// captions, the pension block (years after 2005) and the AUDESP mark.
const QString kExercicioAnterior = u"ppLabel46"_s;
const QString kBimestreAnterior = u"ppLabel3"_s;
const QString kBimestreAtual = u"ppLabel17"_s;
const QString kAcumulado = u"ppLabel21"_s;
const QString kPrevExercicioAnterior = u"ppLabel27"_s;
const QString kPrevAcumulado = u"ppLabelPrAcum"_s;
const QString kSubPrevidencia = u"SUBNOMINALPR"_s;
const QString kAudesp = u"ppAudesp"_s;

// Width in millimetres of one amount column. The tables reserve three of these, 90 in all, and the
// name column takes what is left of the page.
constexpr double kLarguraValor = 30;
const char* const kCamposSaldo[] = {"EXER_ANT", "BIM_ANT", "BIM_ATUAL"};

using leiaute::Tipo;

// The net fiscal debt: the balance at the end of last year, of the
// previous bimester and of this one.
leiaute::Tabela tabelaDivida(double wNome) {
    // The three amount columns have an empty first caption here because their dates depend on the
    // period; the labels are found by name in MontaRelatorio and filled at print time.
    return {u"ppDB"_s,
            {{"NOME", wNome, Tipo::Texto, {{"DÍVIDA FISCAL LÍQUIDA"}}, u"ppNome"_s},
             {"EXER_ANT", kLarguraValor, Tipo::Dinheiro, {{"", kExercicioAnterior}, {"(a)"}}},
             {"BIM_ANT", kLarguraValor, Tipo::Dinheiro, {{"", kBimestreAnterior}, {"(b)"}}},
             {"BIM_ATUAL", kLarguraValor, Tipo::Dinheiro, {{"", kBimestreAtual}, {"(c)"}}}},
            {{"SALDO", 1, 3, 0}}};
}

// The nominal result of the bimester and up to it.
leiaute::Tabela tabelaResultado(double wNome) {
    // Two columns of 1.5 x 30 = 45 take the same 90 as the three of the debt table, so the right
    // edges line up. In the rows of GRUPO 2 the fields BIM_ANT and BIM_ATUAL hold the result of
    // the bimester and the accumulated one, not balances.
    return {
        u"ppRes"_s,
        {{"NOME", wNome, Tipo::Texto, {{"RESULTADO NOMINAL"}}, u"ppResNome"_s},
         {"BIM_ANT", 1.5 * kLarguraValor, Tipo::Dinheiro, {{"No Bimestre", "ppLabel7"}, {"(c-b)"}}, u"ppResBim"_s},
         {"BIM_ATUAL", 1.5 * kLarguraValor, Tipo::Dinheiro, {{"ATÉ BIMESTRE", kAcumulado}, {"(c-a)"}}, u"ppResAcum"_s}},
        {{"PERIODO DE REFERÊNCIA", 1, 2, 0}}};
}

// The heading of the fiscal target; its two fields are placed by hand (the
// description is a memo of two lines).
leiaute::Tabela tabelaMeta(double wNome) {
    // The columns carry no field name because only the heading is built from this table;
    // MontaDetalhe is not called for it.
    return {u"ppMeta"_s,
            {{"", wNome, Tipo::Texto, {{"DISCRIMINAÇÃO DA META FISCAL"}}},
             {"", 3 * kLarguraValor, Tipo::Dinheiro, {{"VALOR CORRENTE"}}}},
            {}};
}

// The pension scheme's net fiscal debt.
leiaute::Tabela tabelaPrevidencia(double wNome) {
    return {u"ppPr"_s,
            {{"NOME", wNome, Tipo::Texto, {{"DÍVIDA FISCAL LÍQUIDA PREVIDENCIAÁRIA"}}, u"ppPrNome"_s},
             {"EXER_ANT", kLarguraValor, Tipo::Dinheiro, {{"Em 31 Dez Anterior", kPrevExercicioAnterior}}},
             {"BIM_ANT", kLarguraValor, Tipo::Dinheiro, {{"No Bimestre", "ppLabelPrBim"}, {"(c-b)"}}},
             {"BIM_ATUAL", kLarguraValor, Tipo::Dinheiro, {{"Jan até o Bimestre", kPrevAcumulado}, {"(c-a)"}}}},
            {{"SALDO", 1, 3, 0}}};
}

}  // namespace

// Must stay below kSecao, kAcumulado and kPrevAcumulado, since .rotulos reads them while this
// object is being constructed.
const JanelaAnexo::Familia kFamiliaAnexo6{
    .nomeForm = u"Form06"_s,
    .legenda = u"Anexo VI"_s,
    .titulo = u"Resultado Nominal"_s,
    .numero = 6,
    .itensRG = {u"ANEXO 6 STN"_s, u"ANEXO 29 TCE-PI"_s},
    .arquivoXML = u"QM58AX06MA.XML"_s,
    .planilha = u"Anexo VI - Nominal"_s,
    .celulaUnidade = u"G10"_s,
    .celulaFonte = u"A48"_s,
    .codigoPublicacao = u"RREO_ANX6"_s,
    .tituloPublicacao = u"Anexo 06 - Resultado Nominal"_s,
    .topicoAjuda = u"::/RREO_577_ANEXO_VI.htm"_s,
    .topicoAjudaAudesp = u"::/RREO_577_ANEXO_VI_AUDESP.htm"_s,
    .arquivoTexto = u"AN06-560.TXT"_s,
    .rotulos = JanelaAnexo::RotulosDasSecoes({&kSecao}, {kAcumulado, kPrevAcumulado}),
};

// Creates the option controls first, then the target panel, and lays out the report last. DBGrid1
// has to exist before Panel4, which receives it, and Panel4 before BitBtn1, which is taken from
// it.
TForm06::TForm06(QWidget* dono) : JanelaAnexoBimestre(kFamiliaAnexo6, dono) {
    vinculaInstancia(Form06);
    auto* Label1 = new QLabel(
        u"PARTE PREVIDENCIÁRIA:\n"
        "Este quadro irá calcular, do diário razão, informações pelo vinculo \n"
        "informado como sendo o vinculo da previdencia ou pelo tipo da \n"
        "Entidade sendo que \"tipo = 8\" igual a Previdenciário"_s,
        areaOpcoes());
    Label1->setObjectName(u"Label1"_s);
    Label1->setAlignment(Qt::AlignCenter);
    areaOpcoes()->layout()->addWidget(Label1);

    PAINELVINCULO = new QWidget(areaOpcoes());
    PAINELVINCULO->setObjectName(u"PAINELVINCULO"_s);
    auto* lv = new QHBoxLayout(PAINELVINCULO);
    lv->addWidget(new QLabel(u"Vinculo:\nPREVIDENCIÁRIO:"_s, PAINELVINCULO));
    VINGRUPO = new QLineEdit(PAINELVINCULO);
    VINGRUPO->setObjectName(u"VINGRUPO"_s);
    VINCODIGO = new QLineEdit(PAINELVINCULO);
    VINCODIGO->setObjectName(u"VINCODIGO"_s);
    // Each code is three characters: a narrow field under its own caption.
    const std::pair<QLineEdit*, QString> campos[] = {{VINGRUPO, u"Grupo:"_s}, {VINCODIGO, u"Código:"_s}};
    // The limit of three characters does not restrict them to digits: that is checked in
    // GeraQuadros through VinculoValido. The width is that of four zeros plus 16 pixels, and the
    // event filter is what sends the key presses of both fields to eventFilter.
    for (const auto& [e, rotulo] : campos) {
        e->setMaxLength(3);
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(u"0000"_s) + 16);
        e->installEventFilter(this);
        lv->addWidget(new QLabel(rotulo, PAINELVINCULO));
        lv->addWidget(e);
    }
    lv->addStretch();
    areaOpcoes()->layout()->addWidget(PAINELVINCULO);
    // The same limit as the pension block of the report (ano_ > 2005), but taken from the client's
    // year, since no period has been chosen yet. A year that is not a number converts to 0 and
    // hides the panel. Hidden fields are still read by GeraQuadros.
    PAINELVINCULO->setVisible(dm->AnoCliente().toInt() >= 2006);

    // The fiscal-target panel: over the whole client area when shown.
    DBGrid1 = new GradeValor(u"DBGrid1"_s, u"Informe o Valor Para  Meta  Fiscal"_s, cdsMetas, u"VALOR"_s);
    // The panel keeps only callbacks to this window: the first opens or closes it, and of the two
    // buttons added next, one saves the target and the other drops what was typed.
    Panel4 = new PainelValores(u"Panel4"_s, DBGrid1, kDescricaoMeta, areaOpcoes(), this, [this] { BitBtn1Click(); });
    Panel4->adicionaBotoes([this] { BitBtn2Click(); }, [this] { BitBtn3Click(); });
    BitBtn1 = Panel4->BitBtn1;

    progresso = adicionaBarra(u"progresso"_s);
    VinculaArquivoTrabalho(cdsNominal, u"RREO_ANX6.XML"_s);
    MontaRelatorio();
}

TForm06::~TForm06() = default;

// Worked out at each call, so it follows whatever data folder BuscaCaminho gives at that moment.
QString TForm06::ArquivoMeta() { return arquivos::localiza(pastaDados(), u"ANX6_METAFISCAL.XML"_s); }

// Layout of the staging set. The letters are staging columns, not always sheet columns: in the
// balance rows C, E and G hold EXER_ANT, BIM_ANT and BIM_ATUAL, which PreenchePlanilha writes to
// B, D and F. The result rows use D and G only.
QList<FieldDef> TForm06::CamposPlanilhaAnexo6() {
    return {FieldDef(u"LINHA"_s, FieldType::Integer),
            FieldDef(u"C"_s, FieldType::Currency),
            FieldDef(u"D"_s, FieldType::Currency),
            FieldDef(u"E"_s, FieldType::Currency),
            FieldDef(u"G"_s, FieldType::Currency),
            FieldDef(u"SIGAPLRF_RO"_s, FieldType::String, 30),
            FieldDef(u"DESCRLRF_RO"_s, FieldType::String, 255)};
}

// Gives the last day of the bimester before b. For b = 3 in 2010 the month is 2 x 3 - 2 = 4 and
// the name is kMeses[3], giving "Em 30 Abr 2010". The first bimester needs its own text: the
// formula would give month 0 and index -1.
QString TForm06::RotuloBimestreAnterior(int b, int ano) {
    if (b == 1) return u"Bim Anterior"_s;
    return u"Em %1 %2 %3"_s.arg(UltimoDiaMes(2 * b - 2, ano)).arg(kMeses[2 * b - 3].left(3)).arg(ano);
}

// Expects b from 1 to 6, which reaches kMeses[1] to kMeses[11]. For b = 1 in 2010 the month is 2,
// giving "Em 28 Fev 2010".
QString TForm06::RotuloBimestreAtual(int b, int ano) {
    return u"Em %1 %2 %3"_s.arg(UltimoDiaMes(2 * b, ano)).arg(kMeses[2 * b - 1].left(3)).arg(ano);
}

// Makes Enter and the arrow keys move between the two link fields. Returning true consumes the
// key, so the field does not handle it as well; other keys and other objects go on to the base
// class.
bool TForm06::eventFilter(QObject* objeto, QEvent* evento) {
    if ((objeto == VINGRUPO || objeto == VINCODIGO) && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
            focusNextChild();
            return true;
        }
        if (tecla == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return JanelaAnexoBimestre::eventFilter(objeto, evento);
}

// ---- the fiscal target ------------------------------------------------------

void TForm06::ANX6_Meta_Fiscal() {
    // Does one of two things. When the file exists, its records are loaded into cdsMetas and
    // staged; when it does not, it is only created with a target of 0 and nothing is loaded.
    const QString arquivo = ArquivoMeta();
    if (QFile::exists(arquivo)) {
        cdsMetas.Close();
        cdsMetas.SetFileName(arquivo);
        cdsMetas.LoadFromFile(arquivo);
        // While the staging set is closed, as when the window has just been shown, there is
        // nothing to add the line to. The target is kept in reais and the other staged amounts in
        // the print unit, hence the division: 1,500,000 with a divisor of 1000 is staged as 1500.
        if (planilhaXML.ativa()) {
            for (cdsMetas.First(); !cdsMetas.Eof(); cdsMetas.Next())
                planilhaXML.AdicionaLinhaXML(
                    kLinhaMeta, QString(),
                    {{u"G"_s, anexo::DivideUnidade(cdsMetas.FieldByName(u"VALOR"_s).AsFloat(), Divisor())}});
        }
        // The check below looks at the last record, the same one LinhasExportacao exports; after
        // the loop the cursor is past the end.
        cdsMetas.Last();
        // Tag 1 is set by GeraQuadros alone, so the warning comes up when a report is generated,
        // not when the window is shown or the panel is opened.
        if (cdsMetas.Tag() == 1 && !cdsMetas.IsEmpty() && cdsMetas.FieldByName(u"VALOR"_s).AsFloat() == 0)
            ui::mostraMensagem(
                u"Atenção : Meta de Resultado Nominal ainda não definida ou igual a Zero. Verifique!!!"_s, this);
        return;
    }
    // Another copy making it at the same time: the second leaves the first's.
    const arquivos::TravaArquivo trava(arquivo);
    // The file is looked for again because the first test ran before the lock was held, and it may
    // have been created in between.
    if (!QFile::exists(arquivo)) Cria_Meta_Anexo6(pastaDados(), 0);
}

// Opens or closes the panel; closing it this way saves nothing. Tag 0 keeps ANX6_Meta_Fiscal
// quiet, and the file is created if needed so that there is something to load.
void TForm06::BitBtn1Click() {
    const bool aberto = Panel4->alterna();
    cdsMetas.SetTag(0);
    if (!QFile::exists(ArquivoMeta())) ANX6_Meta_Fiscal();
    if (aberto) {
        // ANX6_Meta_Fiscal may have left the dataset open and tied to the file. The name, fields
        // and indexes are dropped so that the load starts from an empty dataset.
        cdsMetas.Close();
        cdsMetas.SetFileName(QString());
        cdsMetas.ClearFieldDefs();
        cdsMetas.ClearIndexDefs();
        // metaLida_ does the reading because BitBtn2Click later hands it to GravaValorDigitado,
        // which compares the file with what was read here.
        metaLida_.carrega(cdsMetas, ArquivoMeta());
        cdsMetas.First();
        DBGrid1->mostra();
    }
}

void TForm06::BitBtn2Click() {
    if (cdsMetas.Active()) {
        // A value still being edited is not yet part of the record, so it is posted before the
        // save.
        if (cdsMetas.GetState() == ClientDataSet::State::Edit) cdsMetas.Post();
        // Only over the file the panel read: when another copy saved it
        // meanwhile the user is asked, and the panel stays open.
        if (GravaValorDigitado(metaLida_, cdsMetas, u"NOME"_s, u"NOME"_s, this) != digitacao::Gravacao::Gravada) {
            DBGrid1->mostra();
            return;
        }
        cdsMetas.Close();
    }
    Panel4->setVisible(false);
}

void TForm06::BitBtn3Click() {
    // What was typed is dropped; the file is not written again as it was
    // read, which would undo a target another copy saved meanwhile.
    if (cdsMetas.Active() && cdsMetas.GetState() == ClientDataSet::State::Edit) {
        cdsMetas.Cancel();
        cdsMetas.Close();
    }
    Panel4->setVisible(false);
}

// ---- the report -------------------------------------------------------------

void TForm06::MontaRelatorio() {
    // Runs once, from the constructor, before any period is known. Whatever varies with the period
    // is therefore a callback that reads the members at print time, and visibility is left to
    // AjustaRelatorio. The list dinheiro collects the names of the amount fields of each table for
    // FormatoMonetario at the end.
    Relatorio = std::make_unique<rpt::Report>(u"Relatorio"_s);
    rpt::Report& rel = *Relatorio;
    rel.page.paper = rpt::Paper::Letter;
    rel.page.setMargins(6.35, 6.35, 6.35, 6.35);
    rel.pipeline = &ppDBPipNominal;
    const double largura = rel.page.sizeMm().width() - 2 * 6.35;
    const double wNome = largura - 3 * kLarguraValor;
    QStringList dinheiro;

    rpt::Band& cab = rel.pageHeader();
    const double y = leiaute::MontaCabecalhoSecao(cab, largura, kSecao, &ppCliente);
    const leiaute::Tabela divida = tabelaDivida(wNome);
    leiaute::MontaCabecalho(cab, y + 1, divida);
    // Labels are looked up by component name, so these lines must come after the MontaCabecalho
    // call that creates them.
    rel.label(kExercicioAnterior).onPrint = [this](rpt::Element& e) {
        static_cast<rpt::Label&>(e).caption = u"Em 31 Dez %1"_s.arg(ano_ - 1);
    };
    rel.label(kBimestreAnterior).onPrint = [this](rpt::Element& e) {
        static_cast<rpt::Label&>(e).caption = RotuloBimestreAnterior(bimestre_, ano_);
    };
    rel.label(kBimestreAtual).onPrint = [this](rpt::Element& e) {
        static_cast<rpt::Label&>(e).caption = RotuloBimestreAtual(bimestre_, ano_);
    };

    dinheiro += leiaute::MontaDetalhe(rel.detail(), divida, &ppDBPipNominal);
    for (const char* campo : kCamposSaldo) {
        // detalhe1BeforePrint: on the deductions row an amount prints only
        // when above 0, a dash standing in its place otherwise.
        rel.dbText(leiaute::NomeCampo(divida, QLatin1String(campo))).onGetText =
            [this, campo = QString::fromLatin1(campo)](QString& texto) {
                if (cdsNominal.FieldByName(u"SEQ"_s).AsInteger() == 2 && cdsNominal.FieldByName(campo).AsFloat() <= 0)
                    texto = u"-"_s;
            };
    }
    // The detail rows are filtered to GRUPO 1, so the group does not change while they print and
    // its footer draws a single closing line under the debt table.
    rpt::Group& g = rel.addGroup(u"ppGrupo"_s, u"GRUPO"_s);
    g.footer().height = 1;
    g.footer().addLine(u"ppGrupoLinha"_s, QRectF(0, 0.3, largura, 0.1));

    // Summary: the result with the target, the pension block, the signatures.
    rpt::Band& sum = rel.summary();
    // The summary stacks its parts by hand: this subreport at 0, the pension block at 5 and the
    // signatures at 10. A change to one height has to be carried to the positions below it.
    rpt::Report& res = sum.addSubReport(u"SUBRESULT"_s, QRectF(0, 0, largura, 5), false).report();
    res.pipeline = &ppDBPipResult;
    const leiaute::Tabela resultado = tabelaResultado(wNome);
    leiaute::MontaCabecalhoRepetido(res, 2, resultado);
    dinheiro += leiaute::MontaDetalhe(res.detail(), resultado, &ppDBPipResult);

    // The target goes in the summary of the subreport so that it prints below the result rows.
    rpt::Band& rs = res.summary();
    const leiaute::Tabela meta = tabelaMeta(wNome);
    const double yMeta = 2 + leiaute::MontaCabecalho(rs, 2, meta);
    rpt::Memo& mn = rs.addMemo(u"ppMetaNome"_s, QRectF(0.5, yMeta + 0.5, wNome - 1, 7));
    mn.font.size = meta.tamanhoFonteDetalhe;
    mn.wordWrap = true;
    // BitBtn2Click and BitBtn3Click can leave cdsMetas closed, so the description prints blank
    // unless there is a record to read.
    mn.onGetText = [this](QString& t) {
        t = cdsMetas.Active() && !cdsMetas.IsEmpty() ? cdsMetas.FieldByName(u"NOME"_s).AsString() : QString();
    };
    rpt::DBText& mv =
        rs.addDBText(u"ppDBMetaValor"_s, QRectF(wNome + 0.5, yMeta + 0.5, 3 * kLarguraValor - 1, meta.alturaDetalhe),
                     u"VALOR"_s, QString(), &ppDBPipMetas);
    mv.font.size = meta.tamanhoFonteDetalhe;
    mv.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The memo starts 0.5 below yMeta and is 7 high, so it ends at 7.5, within the 8 reserved.
    rs.height = yMeta + 8;

    rpt::Report& pr = sum.addSubReport(kSubPrevidencia, QRectF(0, 5, largura, 5), false).report();
    pr.pipeline = &ppDBPipNominalPR;
    rpt::Band& pc = pr.title();
    rpt::FontSpec negrito;
    negrito.size = 7;
    negrito.bold = true;
    pc.addLabel(u"ppPrevTit"_s, QRectF(0, 2, largura, leiaute::kAlturaLinhaTitulo), u"REGIME PREVIDENCIÁRIO"_s,
                negrito);
    const leiaute::Tabela previdencia = tabelaPrevidencia(wNome);
    leiaute::MontaCabecalhoRepetido(pr, 2 + leiaute::kAlturaLinhaTitulo, previdencia);
    rel.label(kPrevExercicioAnterior).onPrint = [this](rpt::Element& e) {
        static_cast<rpt::Label&>(e).caption = u"Em 31 Dez %1"_s.arg(ano_ - 1);
    };
    dinheiro += leiaute::MontaDetalhe(pr.detail(), previdencia, &ppDBPipNominalPR);
    sum.height = 10;
    AdicionaAssinaturas(sum, kSecao.assinaturas, largura, 10);

    rpt::Band& rod = rel.pageFooter();
    AdicionaRodape(rod, kSecao.rodape.portaria, largura, kSecao.rodape.y, kSecao.rodape.fonte);
    rpt::FontSpec miuda;
    miuda.size = 5;
    // The mark is placed at the current bottom of the footer and the band then grows by the 2.5 it
    // needs. AdicionaRodape must run first, as it builds the part above.
    rod.addLabel(kAudesp, QRectF(0, rod.height, 10, 2.5), u"audesp"_s, miuda);
    rod.height += 2.5;
    // Comes after the three MontaDetalhe calls, once the list is complete. The target field is
    // left out of it because its value is not yet in the print unit.
    FormatoMonetario(rel, dinheiro);
    // The target is typed in reais: it prints in the unit of the print.
    leiaute::FormatoMonetarioEmReais(
        rel, {u"ppDBMetaValor"_s}, [this] { return FormatoValor(); }, [this] { return Divisor(); });
}

// ---- show and print ---------------------------------------------------------

void TForm06::AoMostrar() {
    // Only makes sure the target file exists. Tag 0 prevents the warning about a zero target while
    // the window is opening.
    cdsMetas.SetTag(0);
    if (!QFile::exists(ArquivoMeta())) ANX6_Meta_Fiscal();
}

// The order matters: the period is stored for the print callbacks, the link is checked, the
// staging set is created, the rows are computed and saved, and only then are they split, staged
// and joined by the target.
void TForm06::GeraQuadros(const Periodo& p) {
    ano_ = p.ano.toInt();
    bimestre_ = p.numero;
    // The link is checked before anything is written: digits only.
    const QString vinculo =
        uRREO_ANX6::MontaVinculoPrevidencia(VINGRUPO->text().trimmed(), VINCODIGO->text().trimmed());
    if (!uRREO_ANX6::VinculoValido(vinculo)) {
        ui::mensagem(u"Atenção"_s, u"O vínculo previdenciário deve ser informado apenas com números."_s,
                     ui::Icone::Aviso, ui::Botao::Ok, ui::Botao::Ok, this);
        VINGRUPO->setFocus();
        // Leaves before CRIA_XML and GeraQuadro, so the rows of an earlier run stay as they were.
        throw OperacaoCancelada();
    }
    planilhaXML.CRIA_XML(CamposPlanilhaAnexo6());
    progresso->setMaximum(20);
    progresso->setValue(0);

    const uRREO_ANX6::Entrada entrada{.DataInicial = p.inicio,
                                      .DataFinal = p.fim,
                                      .Divisor = Divisor(),
                                      .MEXER = p.ano,
                                      .VinculoPrevidencia = vinculo,
                                      .BIM = p.numero,
                                      .UNID = Divisor(),
                                      .UsaAudesp = UsaAudesp,
                                      .ModoSigap = MODO_SIGAP,
                                      .EST = dm->EstadoCliente(),
                                      .Conexao = &dm->Conexao};
    uRREO_ANX6::Ultima = entrada;
    // The clones of the previous run are closed and its GRUPO=1 filter is removed before
    // refilling; otherwise rows of the other groups would stay hidden.
    cdsResult.Close();
    cdsNominalPR.Close();
    cdsNominal.SetFiltered(false);
    cdsNominal.SetFilter(QString());
    if (cdsNominal.HasFieldDefs() && cdsNominal.Active()) cdsNominal.EmptyDataSet();
    TRREO_ANX6::GeraQuadro(cdsNominal, entrada, anexo::progressoDaBarra(progresso));
    if (!cdsNominal.Active()) cdsNominal.Open();
    cdsNominal.SetIndexFieldNames(u"SEQ"_s);
    // Saved before the filters are set. LinhasExportacao reads this file back instead of
    // cdsNominal, which from here on shows one group only.
    cdsNominal.SaveToFile(arquivos::localiza(pastaDados(), u"RREO_ANX06_462.XML"_s));

    // Each clone has its own filter and position over the same rows, so the three blocks can be
    // walked independently without copying data.
    cdsResult.CloneCursor(cdsNominal);
    cdsNominalPR.CloneCursor(cdsNominal);
    filtra(cdsNominal, u"GRUPO=1"_s);
    filtra(cdsResult, u"GRUPO=2"_s);
    filtra(cdsNominalPR, u"GRUPO=3"_s);

    // Staging rows: the debt, the result, the pension block.
    auto estagia = [this](ClientDataSet& v, int grupo, bool todas) {
        for (v.First(); !v.Eof(); v.Next()) {
            const int linha = v.FieldByName(u"LINHAMA"_s).AsInteger();
            // LINHAMA 0 marks a row without a place in the spreadsheet; it is kept only for the
            // SIGAP file.
            if (!todas && linha == 0) continue;
            QVariantMap valores;
            // BIM_ANT goes to D for the result rows and to E for the balance rows, matching the
            // cells PreenchePlanilha later reads.
            if (grupo == 2) {
                valores[u"D"_s] = valorOuNulo(v, u"BIM_ANT"_s);
            } else {
                valores[u"C"_s] = valorOuNulo(v, u"EXER_ANT"_s);
                valores[u"E"_s] = valorOuNulo(v, u"BIM_ANT"_s);
            }
            valores[u"G"_s] = valorOuNulo(v, u"BIM_ATUAL"_s);
            valores[u"SIGAPLRF_RO"_s] = v.FieldByName(u"SIGAPLRF_RO"_s).AsString();
            valores[u"DESCRLRF_RO"_s] = v.FieldByName(u"NOME"_s).AsString();
            planilhaXML.AdicionaLinhaXML(linha, QString(), valores);
        }
        // The loop ends past the last row; the cursor goes back to the first for whoever reads it
        // next.
        v.First();
    };
    // The SIGAP file holds every table row; the staging file the rows with
    // a spreadsheet line (the frame writes it once, after the print). Both
    // are built in the same set.
    if (MODO_SIGAP) {
        estagia(cdsNominal, 1, true);
        estagia(cdsResult, 2, true);
        estagia(cdsNominalPR, 3, true);
        // The flag tells the export the file is there: only once it is.
        planilhaXML.SalvaComo(arquivos::localiza(pastaDados(), u"ANX6_RREO_SIGAP.XML"_s));
        SIGAP_ANX6 = true;
        // Starts the set over, so that the rows without a spreadsheet line and a second copy of
        // the others do not end up in the staging file.
        planilhaXML.CRIA_XML(CamposPlanilhaAnexo6());
    }
    estagia(cdsNominal, 1, false);
    estagia(cdsResult, 2, false);
    estagia(cdsNominalPR, 3, false);
    // Tag 1 lets the warning about a zero target through. The call comes after the last CRIA_XML
    // because it adds the target line to the set; the SIGAP file, already saved, does not contain
    // that line.
    cdsMetas.SetTag(1);
    ANX6_Meta_Fiscal();
    cdsMetas.First();
}

// Relies on ano_ from GeraQuadros, so it has to run after it and before the print. In years up to
// 2005 the pension block is hidden.
void TForm06::AjustaRelatorio(const Periodo&) {
    rpt::Report& rel = *Relatorio;
    rel.setVisible(kSubPrevidencia, ano_ > 2005);
    rel.setVisible(kAudesp, UsaAudesp == QLatin1String("S"));
}

// Writes the period captions first and then the amounts staged by GeraQuadros, whose LINHA decides
// the target cells. Up to 2005 the pension headings keep their fixed texts instead of dates.
void TForm06::PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) {
    rpt::Report& rel = *Relatorio;
    planilha.texto(u"B12"_s, u"Em 31 Dez %1"_s.arg(ano_ - 1));
    planilha.texto(u"D12"_s, RotuloBimestreAnterior(bimestre_, ano_));
    planilha.texto(u"F12"_s, RotuloBimestreAtual(bimestre_, ano_));
    planilha.texto(u"C25"_s, u"No Bimestre"_s);
    planilha.texto(u"F25"_s, p.acumulado);
    const bool previdencia = ano_ > 2005;
    planilha.texto(u"B35"_s, previdencia ? u"Em 31 Dez %1"_s.arg(ano_ - 1) : rel.label(kPrevExercicioAnterior).caption);
    planilha.texto(u"D35"_s, u"No Bimestre"_s);
    planilha.texto(u"F35"_s, previdencia ? p.acumulado : u"Jan até o Bimestre"_s);
    planilha.texto(u"G10"_s, UnidadePlanilha());
    ClientDataSet linhas;
    // A clone allows ordering by LINHA and walking the rows without changing the index or position
    // of the staging set itself.
    linhas.CloneCursor(planilhaXML.dados());
    linhas.SetIndexFieldNames(u"LINHA"_s);
    auto num = [&](const QString& celula, const char* campo) {
        planilha.numero(celula, linhas.FieldByName(QLatin1String(campo)).AsFloat());
    };
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        const int l = linhas.FieldByName(u"LINHA"_s).AsInteger();
        if (l == 0) continue;
        // The result has two amounts instead of three, so it goes to B27 and E27 and not through
        // the general rule below.
        if (l == 21) {
            num(u"B27"_s, "D");
            num(u"E27"_s, "G");
        } else if (l == kLinhaMeta) {
            num(u"E31"_s, "G");
        } else {
            // Staging lines sit two rows above their sheet rows up to 35 and four above after
            // that: 35 goes to row 37 and 36 to row 40, leaving 38 and 39 unwritten.
            const int r = l <= 35 ? l + 2 : l + 4;
            num(u"B%1"_s.arg(r), "C");
            num(u"D%1"_s.arg(r), "E");
            num(u"F%1"_s.arg(r), "G");
        }
    }
}

// Builds the text lines in a fixed order: the RECPRIVATI rows, the target, then the other rows
// with a code. They come from the saved file, so GeraQuadros must have run for the same period;
// year and month are joined, as in "201004" for a period ending in April 2010.
QStringList TForm06::LinhasExportacao(const Periodo& p) {
    const QString ano = p.fim.toString(u"yyyy"_s);
    const QString mes = p.fim.toString(u"MM"_s);
    const QString Y = ano + mes;
    ClientDataSet t;
    t.LoadFromFile(arquivos::localiza(pastaDados(), u"RREO_ANX06_462.XML"_s));
    t.SetIndexFieldNames(u"SEQ"_s);
    auto codigo = [&t] { return t.FieldByName(u"EXPORTAR"_s).AsString().trimmed(); };
    auto v = [&t](const char* campo) { return FormataValorSinal(t.FieldByName(QLatin1String(campo)).AsFloat()); };
    const QString zero = FormataValorSinal(0);
    QStringList linhas;
    for (t.First(); !t.Eof(); t.Next())
        if (codigo() == QLatin1String("RECPRIVATI"))
            linhas << u"06Rec"_s + AjustaTamanho(10, codigo()) + Y + zero + v("BIM_ATUAL") +
                          QString(32, QLatin1Char(' '));
    // Stays 0 when the file is missing or has no record, so the META_RN line is written in either
    // case.
    double meta = 0;
    {
        ClientDataSet m;
        if (QFile::exists(ArquivoMeta())) {
            m.LoadFromFile(ArquivoMeta());
            m.Last();
            // Typed in reais; the file's other amounts are in the unit.
            if (!m.IsEmpty()) meta = anexo::DivideUnidade(m.FieldByName(u"VALOR"_s).AsFloat(), Divisor());
        }
    }
    linhas << u"06Rec"_s + AjustaTamanho(10, u"META_RN"_s) + Y + zero + FormataValorSinal(meta) +
                  QString(32, QLatin1Char(' '));
    for (t.First(); !t.Eof(); t.Next()) {
        const QString c = codigo();
        // RECPRIVATI was already written by the first pass, and rows without a code are not
        // exported.
        if (c.isEmpty() || c == QLatin1String("RECPRIVATI")) continue;
        linhas << u"06Con"_s + AjustaTamanho(10, c) + Y + zero + zero + v("BIM_ATUAL") + zero;
        // These two codes produce a second line holding the balance at the end of the previous
        // year. Its code is written into the prefix directly: RESTOSPGAR and RESTPGARPS already
        // have ten characters and need no padding.
        if (c == QLatin1String("RESTOS_ANO"))
            linhas << u"06ConRESTOSPGAR"_s + Y + zero + zero + v("EXER_ANT") + zero;
        else if (c == QLatin1String("RESTOANOPS"))
            linhas << u"06ConRESTPGARPS"_s + Y + zero + zero + v("EXER_ANT") + zero;
    }
    return linhas;
}

// The name must match .nomeForm in kFamiliaAnexo6.
LC101_REGISTRA_JANELA(TForm06, "Form06");
