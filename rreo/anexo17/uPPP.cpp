/*
 * Lets the user type amounts into two tables with fixed rows, one of balances and one of expenses
 * over eleven years, keeps each in its own file and prints both in one landscape report. On show,
 * CRIA_XML makes whatever file is absent, Carrega reads each into its dataset and binds the grid,
 * and TitulosDosAnos puts the years on the grid and the report. The report is laid out once, in
 * the constructor, so later steps reach its labels by object name. Printing goes through Salva for
 * both tables first, and stops if either was not written. The dataset's Tag is shared state: the
 * insert hook reads it, and only Permissao raises it.
 */
#include "rreo/anexo17/uPPP.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "core/digitacao/ArquivosPPP.h"
#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/EstadoExecucao.h"
#include "core/digitacao/GradeEdicao.h"
#include "core/comum/RegistroJanelas.h"
#include "core/comum/ServicosImpressao.h"
#include "core/comum/Utilitarios.h"
#include "core/anexo/LeiauteColunas.h"
#include "core/anexo/ModeloAnexo.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Arquivos.h"
#include "platform/text/Numeros.h"
#include "platform/text/TravaArquivo.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

TfrmPPP* frmPPP = nullptr;

const QString TfrmPPP::kArquivoESP = ppp::kArquivoESP;
const QString TfrmPPP::kArquivoDES = ppp::kArquivoDES;

namespace {

const QString kFormatoRelatorio = u"#,0.00;-#,0.00"_s;
const QStringList kValoresESP = ppp::ValoresESP();

// The insertion permit of the two datasets: rows are added only while the
// fixed rows are written.
constexpr int kPermiteInclusao = 99;

// Two digits, zero padded, so coluna(0) is "COLUNA00" and coluna(10) is "COLUNA10". The names must
// match the fields of the expense dataset.
QString coluna(int i) { return u"COLUNA%1"_s.arg(i, 2, 10, QChar(u'0')); }

QStringList colunasDES() { return ppp::ValoresDES(); }

// The permit is withdrawn on every path, also when a write fails.
struct Permissao {
    ClientDataSet& cds;
    explicit Permissao(ClientDataSet& c) : cds(c) { cds.SetTag(kPermiteInclusao); }
    // Goes back to 0, not to the earlier value, so two permits on one dataset must not be nested:
    // the inner one would end the outer one too.
    ~Permissao() { cds.SetTag(0); }
};

// The title column: bold on the rows the predicate picks.
class DelegadoTitulo : public DelegadoEdicao {
public:
    // The predicate receives the row of the view, not the SEQ of the record; a caller that decides
    // by SEQ has to look it up.
    DelegadoTitulo(QObject* pai, std::function<bool(int linha)> negrito)
        : DelegadoEdicao(pai), negrito_(std::move(negrito)) {}
    // The font is set for both outcomes, starting from the option's own font, and save/restore
    // keeps a bold title from leaking into the cells painted next.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->save();
        QFont f = option.font;
        f.setBold(negrito_(index.row()));
        painter->setFont(f);
        DelegadoEdicao::paint(painter, option, index);
        painter->restore();
    }

private:
    std::function<bool(int)> negrito_;
};

}  // namespace

const JanelaAnexo::Familia kFamiliaAnexo17{
    .nomeForm = u"frmPPP"_s,
    .legenda = u"Anexo 17"_s,
    .titulo = u"DEMONSTRATIVO DAS PARCERIAS PUBLICO-PRIVADAS"_s,
    .numero = 17,
};

// Hooks and text formatters are attached to the datasets here, before FormShow loads any data, and
// the report is built last.
TfrmPPP::TfrmPPP(QWidget* dono) : JanelaAnexoBimestre(kFamiliaAnexo17, dono) {
    vinculaInstancia(frmPPP);
    // No unit: every amount is in R$ 1. The help button does nothing.
    grunid->setVisible(false);
    disconnect(spHelp, nullptr, this, nullptr);
    if (auto* painel = findChild<QGroupBox*>(u"PnBimestre"_s)) painel->setTitle(u"Referência para Impressão"_s);

    // Builds a titled group box holding one grid and returns the grid. The box takes the object
    // name, so the caller names the grid itself.
    auto montaPainel = [this](const QString& nome, const QString& titulo, int altura) {
        auto* painel = new QGroupBox(titulo, areaOpcoes());
        painel->setObjectName(nome);
        auto* l = new QVBoxLayout(painel);
        auto* grade = new GradeEdicao(painel);
        // As wide as its columns where the screen allows; on a narrower
        // screen the grid scrolls sideways and the window stays on it.
        int largura = 1310;
        // A screen 1366 wide or more gives the full 1310 (1366 - 56); one of 1280 gives 1224.
        // Without a primary screen the width stays 1310.
        if (const QScreen* tela = QGuiApplication::primaryScreen())
            largura = std::min(largura, tela->availableGeometry().width() - 56);
        grade->setMinimumSize(largura, altura);
        l->addWidget(grade);
        areaOpcoes()->layout()->addWidget(painel);
        return grade;
    };
    // The grids scroll: heights that keep "Imprimir" and "Fechar" on a
    // 768-pixel screen, title bar and desktop panel included.
    DBGrid1 = montaPainel(u"Panel2"_s, u"ESPECIFICAÇÃO"_s, 250);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid2 = montaPainel(u"Panel3"_s, u"DESPESAS DE PPP"_s, 90);
    DBGrid2->setObjectName(u"DBGrid2"_s);

    for (ClientDataSet* cds : {&cdsXML_ESP, &cdsXML_DES}) {
        // Refuses a new row by throwing while Tag is 0. The two INSER_LINHA methods append through
        // this same hook, so they work only under a Permissao.
        cds->BeforeInsert = [](ClientDataSet& ds) {
            if (ds.Tag() == 0) throw OperacaoCancelada();
        };
    }
    for (const QString& c : kValoresESP) cdsXML_ESP.SetOnGetText(c, &TfrmPPP::TextoValor);
    for (const QString& c : colunasDES()) cdsXML_DES.SetOnGetText(c, &TfrmPPP::TextoValor);

    MontaRelatorio();
}

// The grids are child widgets, deleted by the QWidget destructor after the datasets of this class
// are gone. Detaching them here keeps them from reaching a destroyed dataset.
TfrmPPP::~TfrmPPP() {
    DBGrid1->setDataSet(nullptr);
    DBGrid2->setDataSet(nullptr);
}

QString TfrmPPP::ArquivoESP() { return arquivos::localiza(BuscaCaminho(u"D"_s), kArquivoESP); }
QString TfrmPPP::ArquivoDES() { return arquivos::localiza(BuscaCaminho(u"D"_s), kArquivoDES); }

QList<FieldDef> TfrmPPP::CamposESP() { return ppp::CamposESP(); }
QList<FieldDef> TfrmPPP::CamposDES() { return ppp::CamposDES(); }
const QStringList& TfrmPPP::TitulosESP() { return ppp::TitulosESP(); }
const QStringList& TfrmPPP::TitulosDES() { return ppp::TitulosDES(); }

// The numbers are SEQ values, that is, positions counted from 1 in TitulosESP. Moving or adding a
// title there means changing this list too. Both the grid and the printed detail use it for bold.
bool TfrmPPP::LinhaTitulo(int seq) { return seq == 1 || seq == 5 || seq == 9 || seq == 10 || seq == 11 || seq == 15; }

// CRIA_XML numbers the fixed rows from 1 without gaps, so the range 1 to the number of titles
// identifies them.
bool TfrmPPP::LinhaFixaESP(int seq) { return seq >= 1 && seq <= TitulosESP().size(); }
bool TfrmPPP::LinhaFixaDES(int seq) { return seq >= 1 && seq <= TitulosDES().size(); }

// A null amount shows as blank, while a typed zero still shows as an amount.
QString TfrmPPP::TextoValor(const Field& f) {
    if (f.IsNull()) return QString();
    return numeros::formata(u"###,##0.00"_s, f.AsFloat());
}

// The first character is the two-month period b, and 2 * b indexes its last month: "3" picks
// NomesMeses[6]. The description starts at the fourth character. Text without a leading digit
// would give index 0, so BtnImprimirClick turns away a blank choice first.
QString TfrmPPP::TextoPeriodo(const QString& textoCombo, const QString& ano) {
    const int b = textoCombo.left(1).toInt();
    return u"PERIODO: Janeiro a "_s + NomesMeses[2 * b] + u" "_s + ano + u"/BIMESTRE "_s + textoCombo.mid(3, 50);
}

// ---- the two files ----------------------------------------------------------------

void TfrmPPP::INSER_LINHA_ESP(int SEQ, const QString& TITULO, double INICIAL, double BIMESTRE, double ACUMULADO,
                              double SALDO) {
    if (!cdsXML_ESP.Active()) cdsXML_ESP.Open();
    // Append runs the BeforeInsert hook, so the caller must hold a Permissao on this dataset or
    // the row is refused.
    cdsXML_ESP.Append();
    cdsXML_ESP.FieldByName(u"SEQ"_s).SetAsInteger(SEQ);
    cdsXML_ESP.FieldByName(u"TITULO"_s).SetAsString(TITULO);
    cdsXML_ESP.FieldByName(u"SALDO_INICIAL"_s).SetAsFloat(INICIAL);
    cdsXML_ESP.FieldByName(u"BIMESTRE"_s).SetAsFloat(BIMESTRE);
    cdsXML_ESP.FieldByName(u"ACUMULADA"_s).SetAsFloat(ACUMULADO);
    cdsXML_ESP.FieldByName(u"SALDO"_s).SetAsFloat(SALDO);
    cdsXML_ESP.Post();
}

// CRIA_XML passes {} for the amounts, which makes all eleven zero; element i goes to the column
// named by coluna(i).
void TfrmPPP::INSER_LINHA_DESP(int SEQ, const QString& TITULO, const std::array<double, 11>& colunas) {
    if (!cdsXML_DES.Active()) cdsXML_DES.Open();
    cdsXML_DES.Append();
    cdsXML_DES.FieldByName(u"SEQ"_s).SetAsInteger(SEQ);
    cdsXML_DES.FieldByName(u"TITULO"_s).SetAsString(TITULO);
    for (int i = 0; i <= 10; ++i) cdsXML_DES.FieldByName(coluna(i)).SetAsFloat(colunas[i]);
    cdsXML_DES.Post();
}

// For each table: make an empty file if there is none, load the file, and add the fixed rows if it
// holds no rows. An existing file without rows is therefore filled as well. The grids are left
// detached; ConfiguraGrade, called through Carrega, binds them again.
void TfrmPPP::CRIA_XML() {
    struct Tabela {
        ClientDataSet& cds;
        GradeEdicao* grade;
        QString arquivo;
        QList<FieldDef> campos;
        std::function<void()> linhasFixas;
    };
    const Tabela tabelas[] = {
        {cdsXML_ESP, DBGrid1, ArquivoESP(), CamposESP(),
         [this] {
             for (int i = 0; i < TitulosESP().size(); ++i) INSER_LINHA_ESP(i + 1, TitulosESP()[i], 0, 0, 0, 0);
         }},
        {cdsXML_DES, DBGrid2, ArquivoDES(), CamposDES(),
         [this] {
             for (int i = 0; i < TitulosDES().size(); ++i) INSER_LINHA_DESP(i + 1, TitulosDES()[i], {});
         }},
    };
    for (const Tabela& t : tabelas) {
        if (QFileInfo::exists(t.arquivo) && t.cds.Active()) continue;  // loaded already: the typed rows stay
        // Made and given its fixed rows as one step: another copy doing the
        // same at once finds the file whole.
        const arquivos::TravaArquivo trava(t.arquivo);
        // Asked again under the lock, because another copy may have made the file since the test
        // above.
        const bool existia = QFileInfo::exists(t.arquivo);
        // The dataset is closed and rebuilt below, so the grid must not be showing it meanwhile.
        t.grade->setDataSet(nullptr);
        if (!existia) {
            t.cds.Close();
            t.cds.SetFieldDefs(t.campos);
            t.cds.CreateDataSet();
            t.cds.SaveToFile(t.arquivo);
        }
        t.cds.Close();
        t.cds.LoadFromFile(t.arquivo);
        if (t.cds.IsEmpty()) {
            // Lives to the end of this block, so inserting is barred again as soon as the fixed
            // rows are saved.
            Permissao permissao(t.cds);
            t.linhasFixas();
            t.cds.SaveToFile(t.arquivo);
        }
    }
}

// Reads the file through the ArquivoEmEdicao of this table, the same object Salva later hands to
// GravaDigitado. Loading the dataset directly would leave that object without the reading to
// compare with.
void TfrmPPP::Carrega(ClientDataSet& cds, const QString& arquivo, GradeEdicao* grade) {
    grade->setDataSet(nullptr);
    cds.Close();
    edicao(cds).carrega(cds, arquivo);
    cds.SetTag(0);
    // Rows follow SEQ whatever their order in the file, which keeps the titles and their amounts
    // in the statement's sequence.
    cds.SetIndexFieldNames(u"SEQ"_s);
    cds.First();
    ConfiguraGrade(grade, cds, &cds == &cdsXML_DES);
}

// Returns true only when the typed table was written. With any other result the caller must not
// print, since the screen and the file may differ.
bool TfrmPPP::Salva(ClientDataSet& cds, const QString& arquivo, GradeEdicao* grade) {
    // Takes in the cell still being edited, which would otherwise miss the save.
    grade->confirmaEdicao();
    if (!cds.Active()) {
        // The file could not be read when the window was shown: read it
        // again (the same error stops the print), never write an empty
        // table over it.
        if (!QFileInfo::exists(arquivo)) CRIA_XML();
        try {
            Carrega(cds, arquivo, grade);
        } catch (const std::exception&) {
            // FormShow has already shown this message, so the print is cancelled quietly; an error
            // not shown before goes on to the caller.
            if (falhasAvisadas_.contains(mensagemDaExcecao(std::current_exception()))) throw OperacaoCancelada();
            throw;
        }
    }
    cds.SetIndexFieldNames(u"SEQ"_s);
    // Only over the file read: another copy may have saved it meanwhile.
    const digitacao::Gravacao g = digitacao::GravaDigitado(
        edicao(cds), cds, u"SEQ"_s, false, u"Imprimir"_s,
        [&cds, grade](const digitacao::Divergencia& d) {
            return digitacao::DescreveDivergencia(d, cds, u"SEQ"_s, u"LINHA"_s, u"TITULO"_s, grade);
        },
        this);
    // The rows were read again from the file, so the grid has to be bound and set up afresh.
    if (g == digitacao::Gravacao::Relida) ConfiguraGrade(grade, cds, &cds == &cdsXML_DES);
    return g == digitacao::Gravacao::Gravada;
}

// Chosen by the address of the dataset: cdsXML_DES gets its own record and any other argument gets
// the one of cdsXML_ESP.
digitacao::ArquivoEmEdicao& TfrmPPP::edicao(const ClientDataSet& cds) {
    return &cds == &cdsXML_DES ? lidoDES_ : lidoESP_;
}

// ---- show ---------------------------------------------------------------------------

void TfrmPPP::FormShow() {
    // The caption stays "Anexo 17".
    try {
        // One absent file is enough to call CRIA_XML, which passes over a table whose file exists
        // and whose dataset is already open.
        if (!QFileInfo::exists(ArquivoESP()) || !QFileInfo::exists(ArquivoDES())) CRIA_XML();
        if (QFileInfo::exists(ArquivoESP())) Carrega(cdsXML_ESP, ArquivoESP(), DBGrid1);
        if (QFileInfo::exists(ArquivoDES())) Carrega(cdsXML_DES, ArquivoDES(), DBGrid2);
        // Comes after the loads because it retitles columns of the expense grid, which must exist
        // by then.
        TitulosDosAnos(dm->AnoCliente());
    } catch (...) {
        // Kept so that Salva can recognise the same failure and not show it twice.
        falhasAvisadas_ << mensagemDaExcecao(std::current_exception());
        TrataExcecaoNaoTratada(this, std::current_exception());
    }
}

// Column i stands for year - 1 + i: for "2024", COLUNA00 is headed 2023, COLUNA01 is 2024 and
// COLUNA10 is 2033. The same captions go to the report labels ppCol00 to ppCol10.
void TfrmPPP::TitulosDosAnos(const QString& ano) {
    const int y = ano.toInt();
    auto& colunas = DBGrid2->modelo()->colunas();
    for (int i = 0; i <= 10; ++i) {
        const QString titulo = QString::number(y - 1 + i);
        const int c = DBGrid2->modelo()->coluna(coluna(i));
        if (c >= 0) colunas[c].titulo = titulo;
        Rel->setCaption(u"ppCol%1"_s.arg(i, 2, 10, QChar(u'0')), titulo);
    }
    // The titles were changed straight in the model's list, so the model has to be told before the
    // view shows them.
    DBGrid2->modelo()->colunasMudaram();
    Rel->setCaption(u"pptituloAno"_s, u"REGISTROS EFEUADOS EM "_s + ano);
}

// Runs after each load or reread, so it must bear repeating on the same grid. tituloSempreNegrito
// marks the expense table and also selects the narrower column widths.
void TfrmPPP::ConfiguraGrade(GradeEdicao* grade, ClientDataSet& cds, bool tituloSempreNegrito) {
    grade->setDataSet(&cds);
    ModeloEdicao* m = grade->modelo();
    m->corImpar = QColor(239, 239, 230);
    m->corPar = QColor(247, 247, 239);
    grade->delegado()->corSelecao = QColor(247, 222, 156);
    grade->permiteIncluir = false;
    // A row cannot be added, so a deleted fixed row could only come back
    // with a new file, every typed amount lost: none is deleted (the context
    // menu and Ctrl+Del say so, naming the row); typing zeros clears one.
    grade->setPermiteExclusao(true);
    const bool despesas = &cds == &cdsXML_DES;
    grade->recusaExclusao = [m, despesas](int linha) {
        const int seq = m->ValorNaLinha(linha, u"SEQ"_s).toInt();
        // An empty text lets the deletion go ahead, so a row whose SEQ lies outside the fixed
        // range can still be removed.
        if (!(despesas ? LinhaFixaDES(seq) : LinhaFixaESP(seq))) return QString();
        return u"A linha \"%1\" faz parte do demonstrativo e não pode ser excluída."_s.arg(
            m->ValorNaLinha(linha, u"TITULO"_s).toString().trimmed());
    };
    auto& colunas = m->colunas();
    const QHash<QString, QString> titulos{{u"TITULO"_s, u"ESPECIFICAÇÃO"_s},
                                          {u"SALDO_INICIAL"_s, u"SALDO EM 31/12 ANTERIOR (a)"_s},
                                          {u"BIMESTRE"_s, u"NO BIMESTRE (b)"_s},
                                          {u"ACUMULADA"_s, u"ATÉ O BIMESTRE (c)"_s},
                                          {u"SALDO"_s, u"SALDO TOTAL (d)"_s}};
    for (ColunaGrade& c : colunas) {
        const QString campo = c.campo.toUpper();
        if (campo == u"SEQ"_s) c.visivel = false;
        if (titulos.contains(campo)) c.titulo = titulos.value(campo);
        // The visible widths fit the 1310 of the panel: 240 + 11 x 96 = 1296 for the expenses and
        // 430 + 4 x 212 = 1278 for the balances.
        if (campo == u"TITULO"_s)
            c.largura = tituloSempreNegrito ? 240 : 430;
        else
            c.largura = tituloSempreNegrito ? 96 : 212;
    }
    const int titulo = m->coluna(u"TITULO"_s);
    if (titulo >= 0) {
        ClientDataSet* ds = &cds;
        // Qt does not delete a delegate that is replaced, so without this each reread would leave
        // one more behind until the grid goes.
        if (QAbstractItemDelegate* antigo = grade->itemDelegateForColumn(titulo)) antigo->deleteLater();
        // Bold is decided by the SEQ of the row, not by its place on the screen, so it stays right
        // if rows are missing.
        grade->setItemDelegateForColumn(titulo, new DelegadoTitulo(grade, [ds, m, tituloSempreNegrito](int linha) {
                                            if (tituloSempreNegrito) return true;
                                            const QVariant seq = m->ValorNaLinha(linha, u"SEQ"_s);
                                            return ds->Active() && LinhaTitulo(seq.toInt());
                                        }));
        if (auto* d = static_cast<DelegadoEdicao*>(grade->itemDelegateForColumn(titulo)))
            d->corSelecao = QColor(247, 222, 156);
    }
    grade->aplicaColunas();
}

// ---- print --------------------------------------------------------------------------

void TfrmPPP::BtnImprimirClick() {
    // The flag is lowered first and raised at the end only if the protected block succeeded and
    // reached its last line; each early return leaves impressa false.
    DefineImpressaoCompleta(false);
    bool impressa = false;
    const bool ok = ExecutaProtegido([this, &impressa] {
        // Both tables are saved first, whatever follows. A table another
        // copy saved meanwhile stops the print: the user was asked, and
        // prints again once the figures on the screen are checked.
        if (!Salva(cdsXML_ESP, ArquivoESP(), DBGrid1)) return;
        if (!Salva(cdsXML_DES, ArquivoDES(), DBGrid2)) return;
        // Checked after the saves, so the typed amounts are kept even when no period was chosen.
        if (combomes->currentText().left(1).trimmed().isEmpty()) {
            ui::mostraMensagem(u"Selecione o mês de Referência..."_s, this);
            return;
        }
        const QString ano = dm->AnoCliente();
        const QString cliente = dm->NomeCliente();
        rpt::Report& rel = *Rel;
        // Captions that depend on the client and the chosen period are set at each print, as the
        // report itself is built only once.
        rel.setCaption(u"PERI"_s, TextoPeriodo(combomes->currentText(), ano));
        rel.setCaption(u"cli1"_s, cliente);
        rel.setCaption(u"ppunid"_s, u"R$ 1"_s);
        rel.setCaption(u"pplblPortaria"_s, DescPortaria);
        CarregaPipelines();
        // The grids share these datasets and may have left them on any row; printing has to start
        // from the first.
        cdsXML_ESP.First();
        cdsXML_DES.First();
        RelPrint(rel, SugestaoPdf(windowTitle() + u".PDF"_s));
        FlagMS() = ckms->isChecked();
        impressa = true;
    });
    DefineImpressaoCompleta(ok && impressa);
}

// ---- report -------------------------------------------------------------------------

void TfrmPPP::MontaRelatorio() {
    Rel = std::make_unique<rpt::Report>(u"Rel"_s);
    rpt::Report& rel = *Rel;
    rel.page.orientation = QPageLayout::Landscape;
    rel.page.setMargins(6.35, 6.35, 6.35, 6.35);
    rel.pipeline = &ppESP;
    rel.previewMaximized = true;
    rel.previewZoom = 100;
    // Usable width in millimetres, the page less both side margins. The column widths below are
    // shares of it.
    const double largura = rel.page.sizeMm().width() - 2 * 6.35;

    const QStringList titulos{u"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s,
                              u"DEMONSTRATIVO DAS PARCERIAS PUBLICO-PRIVADAS"_s,
                              u"ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"_s};
    const leiaute::Secao secao{
        .titulos = {.regiao = u"ppCabSTN"_s, .cliente = u"cli1"_s, .linhas = titulos, .periodo = u"PERI"_s},
        .linhaAnexo = u"RREO - Anexo XVII (LRF, Artigo 53, Incisos II)"_s,
        .unidade = u"ppunid"_s,
        .pi = {.regiao = u"ppR1"_s,
               .anexo = u"ANEXO XVII"_s,
               .linhas = titulos,
               .resolucao = u"ppResoPI"_s,
               .periodo = u"PERI1"_s},
    };
    rpt::Band& cab = rel.pageHeader();
    // The returned height tells where the titles end; the table header is placed 1 below it.
    const double alturaTitulos = leiaute::MontaCabecalhoSecao(cab, largura, secao, &ppCliente);
    // This statement numbers its pages "Página n de m".
    if (auto* pagina = qobject_cast<rpt::SystemVariable*>(rel.find(secao.titulos.regiao + u"Pagina"_s))) {
        pagina->kind = rpt::SystemVariable::PageNOfM;
        pagina->textTemplate = u"Página {n} de {m}"_s;
    }
    rel.setCaption(u"ppunid"_s, u"R$ 1"_s);

    // The table of the partnership balances by kind ("ESPECIFICAÇÃO").
    const double wValor = 44;
    // The title column takes what four amounts of 44 leave: on an A4 landscape sheet, 297 - 12.7 -
    // 176 = 108.3 mm.
    const leiaute::Tabela esp{
        u"ppEsp"_s,
        {{u"TITULO"_s, largura - 4 * wValor, leiaute::Tipo::Texto, {{"ESPECIFICAÇÃO"}}, u"ppDBTextTITULO"_s},
         {u"SALDO_INICIAL"_s,
          wValor,
          leiaute::Tipo::Dinheiro,
          {{"SALDO TOTAL EM 31"}, {"DE DEZEMBRO DO "}, {"EXERCÍCIO ANTERIOR (a)"}}},
         {u"BIMESTRE"_s, wValor, leiaute::Tipo::Dinheiro, {{"NO BIMESTRE"}, {"(b)"}}},
         {u"ACUMULADA"_s, wValor, leiaute::Tipo::Dinheiro, {{"ATÉ O BIMESTRE"}, {"(c)"}}},
         {u"SALDO"_s, wValor, leiaute::Tipo::Dinheiro, {{"SALDO TOTAL"}, {"(d)"}}}},
        {{u"REGISTROS EFEUADOS EM"_s, 2, 3, 0}}};
    leiaute::MontaCabecalho(cab, alturaTitulos + 1, esp);
    // Renames the label over the two middle amount columns so that TitulosDosAnos can find it and
    // write the year. It must follow MontaCabecalho, which creates the label.
    rel.label(u"ppEspF0"_s).setObjectName(u"pptituloAno"_s);
    for (const QString& nome : leiaute::MontaDetalhe(rel.detail(), esp, &ppESP))
        rel.dbText(nome).displayFormat = kFormatoRelatorio;
    // ppDetailBand4BeforePrint: the title rows in bold.
    rel.detail().onBeforePrint = [this](rpt::Band&) {
        // The state of the dataset is tested before SEQ is read, so an unloaded or empty table
        // prints without bold.
        const bool negrito =
            cdsXML_ESP.Active() && !cdsXML_ESP.IsEmpty() && LinhaTitulo(cdsXML_ESP.FieldByName(u"SEQ"_s).AsInteger());
        // Assigned for each row, true or false, because the same text object prints them all and
        // would otherwise stay bold after a title.
        Rel->dbText(u"ppDBTextTITULO"_s).font.bold = negrito;
    };

    // The expense table, after the balances.
    rpt::Band& sum = rel.summary();
    // Placed in the summary band, so it prints once, after the last balance row, with its own
    // pipeline.
    rpt::Report& des = sum.addSubReport(u"ppSubDES"_s, QRectF(0, 4, largura, 5), false).report();
    des.pipeline = &ppDES;
    const double wAno = 20;
    QList<leiaute::Coluna> colunas{
        {u"TITULO"_s, largura - 11 * wAno, leiaute::Tipo::Texto, {{"ESPECIFICAÇÃO"}}, u"ppDBTextTITULO2"_s}};
    // Each year column is created with its label's name as provisional text; TitulosDosAnos finds
    // the label by that name and puts the year in.
    for (int i = 0; i <= 10; ++i) {
        const QString nome = u"ppCol%1"_s.arg(i, 2, 10, QChar(u'0'));
        colunas.append({coluna(i), wAno, leiaute::Tipo::Dinheiro, {leiaute::LinhaTitulo(nome, nome)}});
    }
    const leiaute::Tabela tabDes{u"ppDes"_s, colunas, {}};
    leiaute::MontaCabecalhoRepetido(des, 0, tabDes);
    for (const QString& nome : leiaute::MontaDetalhe(des.detail(), tabDes, &ppDES))
        des.dbText(nome).displayFormat = kFormatoRelatorio;
    // All expense titles are bold, as in the grid, so no test per row is needed here.
    des.dbText(u"ppDBTextTITULO2"_s).font.bold = true;
    // Rewound before it prints, so that a second print lists every row.
    sum.onBeforePrint = [this](rpt::Band&) {
        if (cdsXML_DES.Active()) cdsXML_DES.First();
    };

    // The label pplblPortaria made here receives its text from DescPortaria at each print.
    AdicionaRodape(rel.pageFooter(), u"pplblPortaria"_s, largura, 1, u"FONTE: GORV - Contabilidade"_s);
}

LC101_REGISTRA_JANELA(TfrmPPP, "frmPPP");
