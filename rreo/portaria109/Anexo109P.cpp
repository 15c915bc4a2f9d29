/*
 * Prints the seven statements of Portaria 109 as one report of seven subreports, fed from three
 * saved files. The layout is built once with the window, from a table of sections; a click then
 * refreshes the header captions, recomputes the files if needed, loads one dataset per section and
 * opens the preview. Label names and section numbers tie the steps together: captions are set by
 * the names the layout gave its labels, and a section's number picks its pipeline. The datasets
 * stay open until the print call returns and are closed on success and on failure alike.
 */
#include "rreo/portaria109/Anexo109P.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/EstadoExecucao.h"
#include "core/comum/RegistroJanelas.h"
#include "core/comum/ServicosImpressao.h"
#include "core/comum/Utilitarios.h"
#include "core/anexo/LeiauteColunas.h"
#include "platform/db/Auxiliares.h"
#include "platform/db/TerminoPorSinal.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Arquivos.h"
#include "platform/ui/Mensagens.h"
#include "rreo/portaria109/ArquivosPortaria109.h"

using namespace Qt::StringLiterals;

namespace {

const QString kFormato = u"#,0.00;-#,0.00"_s;
const QString kFiscal = u"ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL"_s;
constexpr int kSecoes = 7;
constexpr double kFonte = 6.5;  // the tables' heading and rows, points

QString pasta() { return BuscaCaminho(u"D"_s); }
QString arquivo(const QString& nome) { return arquivos::localiza(pasta(), nome); }

// What a section lists.
enum class Tipo { Balanco, Receita, Categoria, Funcao };

// One level of the nested groups: the code field and its name field.
struct Nivel {
    QString codigo;
    QString nome;
};

// The entries of secoes() fill these fields by position, so a field added in the middle shifts all
// that follow.
struct Secao {
    int numero;  // 1 to 7: the label names end with it
    QString anexo;
    QStringList titulos;
    Tipo tipo;
    QString cabecalho;                           // heading over the code and caption columns
    QString campoCodigo;                         // the detail row's code (empty: caption only)
    // Must have as many entries as titulosValores, which is indexed alongside it. Three or more
    // amounts also narrow the amount columns.
    QStringList valores;                         // amount fields
    QList<leiaute::LinhaTitulo> titulosValores;  // one per amount
    QList<leiaute::Faixa> faixas;
    // Outermost group first; empty for a plain list.
    QList<Nivel> niveis;
    bool total;
};

// Four nested levels; the detail row below them carries CODIGO4.
const QList<Nivel> kNiveisCategoria{{u"CODIGO"_s, u"CATEGORIA"_s},
                                    {u"CODIGO1"_s, u"GRUPO"_s},
                                    {u"CODIGO2"_s, u"MODALIDADE"_s},
                                    {u"CODIGO3"_s, u"ELEMENTO"_s}};
const QList<Nivel> kNiveisFuncao{{u"CODIGO"_s, u"CATEGORIA"_s}};
const QStringList kExecucao{u"VALOR"_s, u"VALOR1"_s, u"VALOR2"_s};
const QStringList kRestos{u"VALOR"_s, u"VALOR1"_s, u"VALOR2"_s, u"VALOR3"_s};
const QList<leiaute::LinhaTitulo> kTitulosExecucao{u"EMPENHADA"_s, u"LIQUIDADA"_s, u"PAGA"_s};
const QList<leiaute::LinhaTitulo> kTitulosRestos{u"PAGO"_s, u"CANCELADO"_s, u"PAGO"_s, u"CANCELADO"_s};
// Column numbers count the caption column as 0, so 1-2 and 3-4 are the two pairs of amounts. The
// bands tell apart the repeated "PAGO" and "CANCELADO" titles.
const QList<leiaute::Faixa> kFaixasRestos{{u"NÃO PROCESSADOS"_s, 1, 2, 0}, {u"PROCESSADOS"_s, 3, 4, 0}};

const QString kTituloCategoria = u"BALANÇO ORÇAMENTÁRIO - RECEITAS E DESPESAS ORÇAMENTÁRIAS - CATEGORIA"_s;

// Numbers must run from 1 to kSecoes without gaps, since they index the pipelines and place the
// subreports. Sections 4 and 6 share the category groups, 5 and 7 the function group; 6 and 7 show
// payables with four amounts.
QList<Secao> secoes() {
    return {
        {1,
         u"ANEXO I-A"_s,
         {u"BALANÇO PATRIMONIAL - ATIVO"_s},
         Tipo::Balanco,
         u"DISCRIMINAÇÃO"_s,
         QString(),
         {u"VALOR"_s},
         {u"VALOR"_s},
         {},
         {},
         false},
        {2,
         u"ANEXO I-B"_s,
         {u"BALANÇO PATRIMONIAL - PASSIVO"_s},
         Tipo::Balanco,
         u"DISCRIMINAÇÃO"_s,
         QString(),
         {u"VALOR"_s},
         {u"VALOR"_s},
         {},
         {},
         false},
        {3,
         u"ANEXO I-C"_s,
         {u"BALANÇO ORÇAMENTÁRIO - RECEITAS E DESPESAS ORÇAMENTÁRIAS"_s},
         Tipo::Receita,
         u"RECEITAS"_s,
         u"CODIGO"_s,
         {u"VALOR"_s},
         {u"ARRECADADA"_s},
         {},
         {},
         false},
        {4,
         u"ANEXO I-D"_s,
         {kTituloCategoria},
         Tipo::Categoria,
         u"DESPESAS"_s,
         u"CODIGO4"_s,
         kExecucao,
         kTitulosExecucao,
         {},
         kNiveisCategoria,
         false},
        {5,
         u"ANEXO I-E"_s,
         {u"DESPESAS POR FUNÇÃO"_s},
         Tipo::Funcao,
         u"FUNÇÕES"_s,
         u"CODIGO1"_s,
         kExecucao,
         kTitulosExecucao,
         {},
         kNiveisFuncao,
         true},
        {6,
         u"ANEXO I-D"_s,
         {kTituloCategoria, u"DESPESAS - RESTOS A PAGAR"_s},
         Tipo::Categoria,
         u"DESPESAS"_s,
         u"CODIGO4"_s,
         kRestos,
         kTitulosRestos,
         kFaixasRestos,
         kNiveisCategoria,
         true},
        {7,
         u"ANEXO I-D"_s,
         {u"DESPESAS POR FUNÇÃO"_s, u"FUNÇÕES - RESTOS A PAGAR"_s},
         Tipo::Funcao,
         u"FUNÇÕES"_s,
         u"CODIGO1"_s,
         kRestos,
         kTitulosRestos,
         kFaixasRestos,
         kNiveisFuncao,
         true},
    };
}

// rotulo("ppCliente", 3) gives "ppCliente3". Layout and captions both build their names here, so
// they agree.
QString rotulo(const char* nome, int secao) { return QString::fromLatin1(nome) + QString::number(secao); }

// The wait dialog and the hourglass, both gone on every path.
struct Espera {
    std::unique_ptr<QDialog> aguarde = MostraAguarde();
    Espera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Espera() { QApplication::restoreOverrideCursor(); }
};

// One file holds several lists told apart by `norde`, so each dataset loads its own copy and
// filters it down to one. SEQ gives the printed order, and First() moves to the first row that
// passes the filter.
void carrega(ClientDataSet& cds, const QString& nome, const QString& norde) {
    cds.Close();
    cds.LoadFromFile(arquivo(nome));
    cds.SetFilter(u"norde='%1' "_s.arg(norde));
    cds.SetFiltered(true);
    cds.SetIndexFieldNames(u"SEQ"_s);
    cds.First();
}

}  // namespace

TFrmImprime109P::TFrmImprime109P(QWidget* dono) : QDialog(dono) {
    setObjectName(u"FrmImprime109P"_s);
    setWindowTitle(u"Portaria 109"_s);
    auto* l = new QVBoxLayout(this);
    Label1 = new QLabel(u"Imprimir Anexos da Portaria 109 - STN"_s, this);
    Label1->setObjectName(u"Label1"_s);
    l->addWidget(Label1);
    btncalcula = new QPushButton(u"Calcular"_s, this);
    btncalcula->setObjectName(u"btncalcula"_s);
    l->addWidget(btncalcula);
    connect(btncalcula, &QPushButton::clicked, this, [this] { btncalculaClick(); });
    // The layout needs no data yet: captions hold placeholders, and the pipelines are linked by
    // address, so they must live as long as the report.
    MontaRelatorio();
}

TFrmImprime109P::~TFrmImprime109P() = default;

// ---- the run ------------------------------------------------------------------

void TFrmImprime109P::btncalculaClick() {
    recalcula_ = false;
    try {
        {
            // A request to end cuts the statement in flight short.
            const db::InterrupcaoNoTermino interrupcao;
            anexo1();
            anexo1b();
        }
        CarregaRelatorio();
        // The preview's export starts in the year's page folder, named for
        // the tables as the window is captioned, as an annex's does.
        RelPrint(*Relatorio, SugestaoPdf(windowTitle() + u".PDF"_s));
    } catch (...) {
        // Closes the datasets before the error is shown, so the window is ready for another click.
        // The failure may have come before any of them was loaded.
        FechaDataSets();
        TrataExcecaoNaoTratada(this, std::current_exception());
        return;
    }
    // Comes after RelPrint because the report draws its rows from these datasets.
    FechaDataSets();
}

// Fills the captions of sections `primeira` to `ultima`. The two callers, with 2 to 7 and 1 to 1,
// cover all seven between them.
void TFrmImprime109P::Cabecalhos(int primeira, int ultima) {
    const db::Resultado r = db::buscaTodas(dm->Conexao, u"SELECT FIRST 1 MEXER, CLNT1, ESTADO, CID FROM CADCLI"_s);
    // Columns follow the SELECT: 0 is MEXER, 1 CLNT1, 2 ESTADO, 3 CID. Without a client row each
    // is empty, and captions such as "UF: " keep just their prefix.
    auto campo = [&r](int i) { return r.linhas.isEmpty() ? QString() : r.linhas[0][i].toString().trimmed(); };
    for (int s = primeira; s <= ultima; ++s) {
        Relatorio->setCaption(rotulo("ppPeriodo", s), u"Exercício de "_s + campo(0));
        Relatorio->setCaption(rotulo("ppCliente", s), campo(1));
        Relatorio->setCaption(rotulo("ppUF", s), u"UF: "_s + campo(2));
        // The payables, sections 6 and 7, show the budget heading here instead of the
        // municipality.
        Relatorio->setCaption(rotulo("ppMunicipio", s), s <= 5 ? u"Municipio: "_s + campo(3) : kFiscal);
    }
}

void TFrmImprime109P::anexo1() {
    Cabecalhos(2, kSecoes);
    // The files are written only at the end of a complete run, all three
    // together: when all three are there they are the last complete run's.
    // A missing one leaves nothing to print: everything is computed again.
    const bool falta = !QFileInfo::exists(arquivo(portaria109::kArquivoReceita)) ||
                       !QFileInfo::exists(arquivo(portaria109::kArquivoDespesa)) ||
                       !QFileInfo::exists(arquivo(portaria109::kArquivoBalanco));
    // A missing file settles it without asking. Otherwise the user chooses, with Yes as the
    // default.
    recalcula_ = falta || ui::mensagem(u"Calcular?"_s, u"Deseja recalcular?"_s, ui::Icone::Pergunta,
                                       ui::Botao::Sim | ui::Botao::Nao, ui::Botao::Sim, this) == ui::Botao::Sim;
    // Created after the question, so that the wait dialog does not appear while the user is still
    // answering.
    Espera espera;
    // Answering No prints the saved files as they are, even if the accounts have changed since.
    if (!recalcula_) return;
    FechaSessoes();
    portaria109::Recalcula(dm->Conexao, pasta(), dm->AnoCliente(), UsaAudesp == u"S"_s);
}

void TFrmImprime109P::anexo1b() {
    Cabecalhos(1, 1);
    carrega(QueryPatrimonial, portaria109::kArquivoBalanco, u"310"_s);
}

// The file names do not follow the datasets: QueryDespesa and both payables lists read the revenue
// file, and the expense file serves QueryFuncao alone. The numbers must match the `norde` stored
// in the rows.
void TFrmImprime109P::CarregaRelatorio() {
    carrega(QueryPatrimonial, portaria109::kArquivoBalanco, u"310"_s);
    carrega(QueryPatrimonialPassivo, portaria109::kArquivoBalanco, u"311"_s);
    carrega(QueryReceita, portaria109::kArquivoReceita, u"300"_s);
    carrega(QueryDespesa, portaria109::kArquivoReceita, u"301"_s);
    carrega(QueryFuncao, portaria109::kArquivoDespesa, u"302"_s);
    carrega(cdsDespCatRP, portaria109::kArquivoReceita, u"303"_s);
    carrega(cdsDespFunRP, portaria109::kArquivoReceita, u"304"_s);
}

void TFrmImprime109P::FechaDataSets() {
    for (ClientDataSet* c : {&QueryReceita, &QueryDespesa, &cdsDespCatRP, &cdsDespFunRP, &QueryPatrimonial,
                             &QueryPatrimonialPassivo, &QueryFuncao})
        c->Close();
}

// ---- report -------------------------------------------------------------------

void TFrmImprime109P::MontaRelatorio() {
    Relatorio = std::make_unique<rpt::Report>(u"Relatorio"_s);
    rpt::Report& rel = *Relatorio;
    rel.previewMaximized = true;
    rpt::Band& corpo = rel.detail();
    // Two millimetres per subreport, stacked by number: section 3 sits from 4 to 6.
    corpo.height = 2 * kSecoes;
    // In order of section number, not of loading: entry 0 is section 1, entry 6 section 7.
    PipelineDataSet* pipelines[kSecoes] = {&ppPatrimonial, &ppPassivo,   &ppReceita,  &ppDespesa,
                                           &ppFuncao,      &ppDespCatRP, &ppDespFunRP};
    rpt::FontSpec negrito;
    negrito.bold = true;
    negrito.size = 8;
    rpt::FontSpec normal;
    normal.size = 8;

    for (const Secao& s : secoes()) {
        PipelineDataSet* dados = pipelines[s.numero - 1];
        rpt::Report& r =
            corpo.addSubReport(rotulo("ppSecao", s.numero), QRectF(0, 2 * (s.numero - 1), 100, 2), true).report();
        r.pipeline = dados;
        r.page.orientation = QPageLayout::Portrait;
        r.page.setMargins(8, 6.35, 8, 6.35);
        // Usable width between the margins: a page 210 mm wide leaves 194.
        const double largura = r.page.sizeMm().width() - r.page.marginLeft - r.page.marginRight;

        // The header: client and page, state and year, the statement's
        // names, the section's heading and titles, the columns.
        rpt::Band& cab = r.pageHeader();
        // y walks down the header one line at a time. After the two rows and three centred lines
        // it is 20; one title makes it 24, two make it 28, and the column heading starts 1 mm
        // lower.
        double y = 0;
        const double h = 4;
        cab.addLabel(rotulo("ppCliente", s.numero), QRectF(0, y, largura - 35, h), QString(), negrito);
        cab.addSystemVariable(rotulo("ppPagina", s.numero), QRectF(largura - 35, y, 35, h),
                              rpt::SystemVariable::PageNumber, u"Página {n}"_s)
            .alignment = Qt::AlignRight | Qt::AlignVCenter;
        y += h;
        cab.addLabel(rotulo("ppUF", s.numero), QRectF(0, y, largura / 2, h), u"UF: "_s, normal);
        cab.addLabel(rotulo("ppPeriodo", s.numero), QRectF(largura / 2, y, largura / 2, h), u"Exercício de "_s, normal)
            .alignment = Qt::AlignRight | Qt::AlignVCenter;
        y += h;
        // Takes y by reference and advances it, so the order of the calls below is the printed
        // order.
        auto centro = [&](const char* nome, const QString& texto, const rpt::FontSpec& f) {
            cab.addLabel(rotulo(nome, s.numero), QRectF(0, y, largura, h), texto, f).alignment = Qt::AlignCenter;
            y += h;
        };
        centro("ppQuadro", u"Quadro dos Dados Contábeis Consolidados Municipais"_s, negrito);
        centro("ppMunicipio", kFiscal, normal);
        centro("ppAnexo", s.anexo, negrito);
        // The underscore keeps title and section apart: the second title of section 6 is
        // "ppTitulo1_6".
        for (int i = 0; i < s.titulos.size(); ++i)
            centro(u"ppTitulo%1_"_s.arg(i).toLatin1().constData(), s.titulos[i], negrito);

        // Four amounts take just what a large city's figures need, so that
        // the longest captions of the payables by category keep one line.
        const double wValor = s.valores.size() >= 3
                                  ? (s.valores.size() == 4 ? leiaute::LarguraValor(kFonte) : 28)
                                  : 40;
        // The code has no column of its own: it takes the left part of column 0, under the shared
        // heading, and the caption starts after it. With no code field the width is 0 and the
        // caption starts at the left edge.
        const double wCodigo = s.campoCodigo.isEmpty() ? 0 : (s.tipo == Tipo::Receita ? 26 : 22);
        leiaute::Tabela t{rotulo("ppT", s.numero), {}, s.faixas};
        t.tamanhoFonteTitulo = kFonte;
        t.tamanhoFonteDetalhe = kFonte;
        t.alturaLinhaTitulo = 3.4;
        t.alturaDetalhe = 3.6;
        // The caption column takes what the amounts leave: with 194 mm and three amounts of 28 it
        // gets 110, of which 22 go to the code.
        t.colunas.append({QString(), largura - s.valores.size() * wValor, leiaute::Tipo::Texto, {s.cabecalho}});
        for (int i = 0; i < s.valores.size(); ++i)
            t.colunas.append({s.valores[i], wValor, leiaute::Tipo::Dinheiro, {s.titulosValores[i]}});
        leiaute::MontaCabecalho(cab, y + 1, t);

        // The detail row: code, caption, amounts.
        rpt::Band& det = r.detail();
        rpt::FontSpec fd;
        fd.size = t.tamanhoFonteDetalhe;
        if (!s.campoCodigo.isEmpty())
            det.addDBText(rotulo("ppCodigo", s.numero), QRectF(0.5, 0, wCodigo - 1, t.alturaDetalhe), s.campoCodigo,
                          QString(), dados)
                .font = fd;
        det.addDBText(rotulo("ppNocat", s.numero),
                      QRectF(wCodigo + 0.5, 0, t.colunas[0].largura - wCodigo - 1, t.alturaDetalhe), u"NOCAT"_s,
                      QString(), dados)
            .font = fd;
        // MontaDetalhe returns the names of the amount texts it added, through which the format is
        // applied.
        for (const QString& nome : leiaute::MontaDetalhe(det, t, dados)) r.dbText(nome).displayFormat = kFormato;

        // The nested groups: code, name and the group's sums above its rows.
        rpt::FontSpec fg = fd;
        fg.bold = true;
        // Groups are added from the outermost inwards, so the order of niveis decides the nesting.
        for (int n = 0; n < s.niveis.size(); ++n) {
            const Nivel& nivel = s.niveis[n];
            const QString grupo = rotulo("ppGrupo", s.numero) + u"_"_s + QString::number(n);
            rpt::Band& gh = r.addGroup(grupo, nivel.codigo).header();
            gh.height = t.alturaDetalhe;
            // Each level indents the name by 2 mm, up to 6 for the fourth; the codes stay aligned.
            // The indent also comes off the width, so the name still ends before the first amount.
            const double recuo = n * 2;
            gh.addDBText(grupo + u"Codigo"_s, QRectF(0.5, 0, wCodigo - 1, t.alturaDetalhe), nivel.codigo, QString(),
                         dados)
                .font = fg;
            gh.addDBText(grupo + u"Nome"_s,
                         QRectF(wCodigo + 0.5 + recuo, 0, t.colunas[0].largura - wCodigo - 1 - recuo, t.alturaDetalhe),
                         nivel.nome, QString(), dados)
                .font = fg;
            for (int i = 0; i < s.valores.size(); ++i) {
                // The group name as last argument limits the sum to that group; the totals further
                // down omit it and add up the whole section. Column i + 1 is used because column 0
                // is the caption.
                rpt::DBCalc& soma =
                    gh.addDBCalc(grupo + u"Soma"_s + s.valores[i],
                                 QRectF(leiaute::Esquerda(t, i + 1) + 0.5, 0, wValor - 1, t.alturaDetalhe),
                                 s.valores[i], kFormato, grupo);
                soma.pipeline = dados;
                soma.font = fg;
                soma.alignment = Qt::AlignRight | Qt::AlignVCenter;
            }
        }
        // Sections 5, 6 and 7 close with a total. The extra millimetre of height makes room for
        // the rule above the figures.
        if (s.total) {
            rpt::Band& sum = r.summary();
            sum.height = t.alturaDetalhe + 1;
            sum.addLine(rotulo("ppTotalRegra", s.numero), QRectF(0, 0.2, leiaute::Largura(t), 0.1));
            sum.addLabel(rotulo("ppTotal", s.numero), QRectF(0.5, 0.5, 30, t.alturaDetalhe), u"TOTAL"_s, fg);
            for (int i = 0; i < s.valores.size(); ++i) {
                // The field name is appended to the label's name, as in "ppTotal5VALOR1", so the
                // sums do not collide with the "TOTAL" label or with each other.
                rpt::DBCalc& soma =
                    sum.addDBCalc(rotulo("ppTotal", s.numero) + s.valores[i],
                                  QRectF(leiaute::Esquerda(t, i + 1) + 0.5, 0.5, wValor - 1, t.alturaDetalhe),
                                  s.valores[i], kFormato);
                soma.pipeline = dados;
                soma.font = fg;
                soma.alignment = Qt::AlignRight | Qt::AlignVCenter;
            }
        }

        rpt::Band& rodape = r.pageFooter();
        rodape.height = 5;
        rodape.addLine(rotulo("ppRodapeRegra", s.numero), QRectF(0, 0.5, largura, 0.1));
        rpt::FontSpec fr;
        fr.size = 7;
        rodape.addLabel(rotulo("ppFonte", s.numero), QRectF(0, 1, largura, 3.5), u"FONTE: GORV - Contabilidade"_s, fr);
    }
}

LC101_REGISTRA_JANELA(TFrmImprime109P, "FrmImprime109P");
