/*
 * Runs the health annex window, from the choice of period and deduction to the printed report, the
 * spreadsheet and the text lines. The constructor builds the controls and the report once;
 * GeraQuadros then fills the table for a print and sets the year, last month and participation
 * that the report's callbacks and the spreadsheet methods read afterwards. The main table and the
 * subfunction table are two cursors over the same data, told apart by their filters. The minimum
 * percentages are a separate dataset, shared by the grid and the report, and they go back to their
 * file through indiceLido_, which took part in loading them.
 */
#include "rreo/anexo16/UnitRel_16.h"

#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QRegularExpressionValidator>

#include "core/comum/FechamentoAdiado.h"
#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/DadosParametros.h"
#include "core/dados/EstadoExecucao.h"
#include "core/dados/ErroBanco.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "core/digitacao/GradeEdicao.h"
#include "core/janelas/PesquisaVinculo.h"
#include "core/comum/RegistroJanelas.h"
#include "core/comum/Utilitarios.h"
#include "core/anexo/LeiauteColunas.h"
#include "core/anexo/ModeloAnexo.h"
#include "core/anexo/ProgressoBarra.h"
#include "platform/dataset/Filtro.h"
#include "platform/db/Auxiliares.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Arquivos.h"
#include "platform/text/Numeros.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo16/IndiceSaudeAnexo16.h"
#include "rreo/anexo16/uRREO_ANX16.h"

TForm16* Form16 = nullptr;

using namespace Qt::StringLiterals;

namespace {

const QString kNota =
    u"Nota: Durante o exercício, somente as despesas liquidadas são consideradas executadas. No encerramento do "
    "exercício, as despesas não liquidadas inscritas em restos a pagar não processados são também consideradas "
    "executadas. Dessa forma, para maior transparência, as despesas executadas estão segregadas em:\n"
    ". a) Despesas liquidadas, consideradas aquelas em que houve a entrega do material ou serviço, nos termos do "
    "art. 63 da Lei 4.320/64;\n"
    ". b) Despesas empenhadas mas não liquidadas, inscritas em Restos a Pagar não processados, consideradas "
    "liquidadas no encerramento do exercício, por força do art.35, inciso II da Lei 4.320/64"_s;
const QString kAvisoRestos = u"Atenção: Os Restos a pagar referentes a este exercício devem estar calculados!!!"_s;

QStringList itensSemestre() { return {u"1  - Janeiro  a  Junho"_s, u"2  - Janeiro  a  Dezembro"_s}; }

// The answer is taken once, in the constructor, and kept in bimestral_. It decides the items of
// the period list, how ControleSaude reads the chosen item and how many months AjustaRelatorio
// counts per period.
bool estadoBimestral(const QString& uf) { return uf == u"PE"_s || uf == u"PI"_s || uf == u"PR"_s; }

// The period of annex XVI: a semester, or for the bimester clients a
// bimester, always from 1 January; its reference text is characters 4 to 53
// of the item ("Referência: Janeiro  a  Junho").
class ControleSaude : public ControlePeriodo {
public:
    ControleSaude(ControleBimestre* base, bool bimestral) : ControlePeriodo(base), base_(base), bimestral_(bimestral) {}

    // Builds the period from the item's text with the rule of the state, then moves its start to 1
    // January: a third bimester, ending in June, covers January to June. An empty period is
    // returned as it came, so that it does not gain a start date and a text while nothing is
    // chosen.
    PeriodoAnexo periodo(const QString& ano) const override {
        const QString texto = base_->combomes->currentText();
        PeriodoAnexo p = bimestral_ ? PeriodoAnexo::bimestre(texto, ano) : PeriodoAnexo::semestre(texto, ano);
        if (p.vazio()) return p;
        p.inicio = QDate(ano.toInt(), 1, 1);
        p.texto = u"Referência: "_s + texto.mid(3, 50);
        p.referencia = p.texto;
        return p;
    }
    bool vazio() const override { return base_->vazio(); }
    void recusa(QWidget* janela) override { base_->recusa(janela); }
    void preseleciona(int item, int tipo = 0) override { base_->preseleciona(item, tipo); }
    // The list's last item: the second semester or the sixth bimester.
    bool ultimoDoAno() const override { return base_->ultimoDoAno(); }

private:
    // The bimester control that the window already had. This class replaces the reading of the
    // period and passes the other questions on to it, so it must live as long as this object; it
    // is not deleted here.
    ControleBimestre* base_;
    bool bimestral_;
};

void salva(ClientDataSet& cds, const QString& nome) { cds.SaveToFile(arquivos::localiza(BuscaCaminho(u"D"_s), nome)); }

// A value of the row `ordem` of the table (0 when the row is missing).
double valorLinha(ClientDataSet& cds, int ordem, const QString& campo) {
    // The search runs on an unfiltered clone, so a row hidden by the table's filter is still found
    // and the table's own current row does not move.
    ClientDataSet c;
    c.CloneCursor(cds);
    c.SetFiltered(false);
    return c.Locate(u"ORDEM"_s, ordem) ? c.FieldByName(campo).AsFloat() : 0.0;
}

const QStringList kTitulos{u"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s,
                           u"ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL"_s,
                           u"DEMONSTRATIVO DA RECEITA DE IMPOSTOS E DAS DESPESAS PRÓPRIAS COM SAÚDE"_s};

const leiaute::Secao kSecao{
    .titulos = {.regiao = u"ppCabSTN"_s, .cliente = u"cli1"_s, .linhas = kTitulos, .periodo = u"PERI"_s},
    .linhaAnexo = u"(ADCT, Art. 77 - Anexo XVI)"_s,
    .unidade = u"PPUNID"_s,
    .pi = {.regiao = u"ppR1"_s,
           .anexo = u"ANEXO XIX"_s,
           .linhas = {u"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s, u"ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"_s,
                      u"DEMONSTRATIVO DA RECEITA DE IMPOSTOS E DAS DESPESAS PRÓPRIAS COM SAÚDE"_s},
           .resolucao = u"ppResoPI"_s,
           .periodo = u"PERI1"_s},
    .rodape = {.portaria = u"pplblPortaria"_s, .fonte = u"Fonte : GORV - Contabilidade -"_s},
    .assinaturas = u"ppRegAss1"_s,
};

// The main table: one heading per block, its captions by the block's kind.
const leiaute::Tabela kPrincipal{
    u"ppAnx"_s,
    {{u"NOME"_s, 79.3, leiaute::Tipo::Texto, {{"", "ppCab0a"}, {"", "ppCab0b"}, {"", "ppCab0c"}}},
     {u"PREV_INICIAL"_s, 24, leiaute::Tipo::Dinheiro, {{"", "ppCab1a"}, {"", "ppCab1b"}, {"", "ppCab1c"}}},
     {u"PREV_ATUAL"_s, 24, leiaute::Tipo::Dinheiro, {{"", "ppCab2a"}, {"", "ppCab2b"}, {"", "ppCab2c"}}},
     {u"ACUMULADA"_s, 26, leiaute::Tipo::Dinheiro, {{"", "ppCab3a"}, {"", "ppCab3b"}, {"", "ppCab3c"}}},
     {u"NPROCESSADO"_s, 26, leiaute::Tipo::Dinheiro, {{"", "ppCab4a"}, {"", "ppCab4b"}, {"", "ppCab4c"}}},
     {u"PERC"_s, 18, leiaute::Tipo::Percentual, {{"", "ppCab5a"}, {"", "ppCab5b"}, {"", "ppCab5c"}}}},
    {}};

// The widths add up to 197.3, as those of kPrincipal and kMinimo do: a page 210 mm wide less two
// margins of 6.35. Widening a column means narrowing another by the same amount to keep the three
// tables aligned. The empty caption named ppSubPeriodo is filled by AjustaRelatorio, and the
// headings of the main table read it from there.
const leiaute::Tabela kSubfuncao{
    u"ppSub"_s,
    {{u"NOME"_s, 109.3, leiaute::Tipo::Texto, {{"DESPESAS COM SAÚDE"}, {"( Por Subfunção)"}}},
     {u"PREV_INICIAL"_s, 24, leiaute::Tipo::Dinheiro, {{"DOTAÇÃO"}, {"INICIAL"}}},
     {u"PREV_ATUAL"_s, 24, leiaute::Tipo::Dinheiro, {{"DOTAÇÃO"}, {"ATUALIZADA"}}},
     {u"ACUMULADA"_s, 26, leiaute::Tipo::Dinheiro, {{"DESPESAS LIQUIDADAS"}, {"", "ppSubPeriodo"}, {"(g)"}}},
     {u"PERC"_s, 14, leiaute::Tipo::Percentual, {{"%"}, {"(g/total g)"}}}},
    {}};

// The five year captions are empty here and get their text from AjustaRelatorio by name, so a
// label renamed here must be renamed there too.
const leiaute::Tabela kMinimo{u"ppMin"_s,
                              {{u"NOME"_s, 47.3, leiaute::Tipo::Texto, {{"ANO", "ppLabelAno"}}},
                               {u"ANO1"_s, 30, leiaute::Tipo::Percentual, {{"", "ppLabel10"}}},
                               {u"ANO2"_s, 30, leiaute::Tipo::Percentual, {{"", "ppLabel12"}}},
                               {u"ANO3"_s, 30, leiaute::Tipo::Percentual, {{"", "ppLabel14"}}},
                               {u"ANO4"_s, 30, leiaute::Tipo::Percentual, {{"", "ppLabel15"}}},
                               {u"ANO5"_s, 30, leiaute::Tipo::Percentual, {{"", "ppLabel16"}}}},
                              {}};

}  // namespace

// Must stay below kSecao: rotulos is computed from it while the program starts, and the objects of
// one source file are initialized in the order in which they are defined.
const JanelaAnexo::Familia kFamiliaAnexo16{
    .nomeForm = u"Form16"_s,
    .legenda = u"Anexo XVI"_s,
    .titulo = u"Receita e Despesa - SAÚDE"_s,
    .numero = 16,
    .itensRG = {u"ANEXO 16 STN"_s, u"ANEXO 19 TCE-PI"_s},
    .temChValor = true,
    .arquivoXML = u"QM58AX16MA.XML"_s,
    .planilha = u"Anexo XVI - Saúde"_s,
    .celulaUnidade = u"F10"_s,
    .celulaFonte = u"A73"_s,
    .codigoPublicacao = u"RREO_ANX16"_s,
    .tituloPublicacao = u"Anexo 16 - Receita e Despesa com Saúde"_s,
    .topicoAjuda = u"::/RREO_577_ANEXO_XVI.htm"_s,
    .arquivoTexto = u"AN16-560.TXT"_s,
    .rotulos = JanelaAnexo::RotulosDasSecoes({&kSecao}),
};

// Builds the window in dependency order: the period list is settled before the control that reads
// it is installed, the option panels are added to the options area, and the report comes last. No
// annex data is read here; the stored deduction choice arrives in AoMostrar.
TForm16::TForm16(QWidget* dono) : JanelaAnexoBimestre(kFamiliaAnexo16, dono) {
    vinculaInstancia(Form16);
    adiaFechamento(this);  // closing saves the percentages, which may ask
    // btnconsultaPreClick opens the search dialog through this member, so another function can be
    // put here to answer in the dialog's place.
    executaPesquisa = [](TFrmPesquisaVinculo& f) { return f.exec(); };

    // The period list: semesters, or bimesters for the states that report
    // by bimester; the period always starts on 1 January.
    bimestral_ = dm && estadoBimestral(dm->EstadoCliente());
    auto* base = static_cast<ControleBimestre*>(controlePeriodo());
    if (!bimestral_) {
        combomes->clear();
        combomes->addItems(itensSemestre());
        // Adding items to an empty combo box makes Qt select the first one. Clearing the selection
        // makes the user choose a semester instead of printing the first by accident.
        combomes->setCurrentIndex(-1);
        if (auto* painel = findChild<QGroupBox*>(u"PnBimestre"_s)) painel->setTitle(u"Semestre de Referência"_s);
    }
    // The new control wraps the one fetched above, so base has to be taken before this call puts
    // the wrapper in its place.
    instalaControlePeriodo(new ControleSaude(base, bimestral_));

    auto* Label2 =
        new QLabel(u"Na linha -> (-)Despesas custeadas com outros recursos vinculados a saúde"_s, areaOpcoes());
    Label2->setObjectName(u"Label2"_s);
    areaOpcoes()->layout()->addWidget(Label2);
    chdeducao = new GrupoRadio(u"chdeducao"_s, u"Defina abaixo como será a dedução"_s, 1, areaOpcoes());
    chdeducao->defineItens({u"Pela receita recebida(SUS,Outros Vinculos)"_s,
                            u"Pela Despesa efetuada(Definir vinculo do SUS p/ dedução)"_s});
    chdeducao->setItemIndex(0);
    areaOpcoes()->layout()->addWidget(chdeducao);
    connect(chdeducao, &GrupoRadio::clicado, this, [this] { chdeducaoClick(); });

    PAINELVINCULO = new QGroupBox(u"Codigo de Aplicação do SUS:"_s, areaOpcoes());
    PAINELVINCULO->setObjectName(u"PAINELVINCULO"_s);
    auto* lv = new QHBoxLayout(PAINELVINCULO);
    // Resource groups and codes are digits (bound in every statement).
    auto* digitos = new QRegularExpressionValidator(QRegularExpression(u"\\d{0,3}"_s), this);
    editvincpre = new QLineEdit(PAINELVINCULO);
    editvincpre->setObjectName(u"editvincpre"_s);
    editvincpre->setValidator(digitos);
    editvincpre->setMaximumWidth(50);
    editvinccod = new QLineEdit(PAINELVINCULO);
    editvinccod->setObjectName(u"editvinccod"_s);
    editvinccod->setValidator(digitos);
    editvinccod->setMaximumWidth(50);
    btnconsultaPre = new QPushButton(u"..."_s, PAINELVINCULO);
    btnconsultaPre->setObjectName(u"btnconsultaPre"_s);
    btnconsultaPre->setToolTip(u"Consulta tabela de Vinculos"_s);
    LGRUPO = new QLabel(PAINELVINCULO);
    LGRUPO->setObjectName(u"LGRUPO"_s);
    LCODIGO = new QLabel(PAINELVINCULO);
    LCODIGO->setObjectName(u"LCODIGO"_s);
    for (QWidget* w :
         {static_cast<QWidget*>(editvincpre), static_cast<QWidget*>(editvinccod), static_cast<QWidget*>(btnconsultaPre),
          static_cast<QWidget*>(LGRUPO), static_cast<QWidget*>(LCODIGO)})
        lv->addWidget(w);
    areaOpcoes()->layout()->addWidget(PAINELVINCULO);
    // Hidden to match option 0, set above; chdeducaoClick shows it for option 1.
    PAINELVINCULO->setVisible(false);
    connect(btnconsultaPre, &QPushButton::clicked, this, [this] { btnconsultaPreClick(); });
    connect(editvincpre, &QLineEdit::editingFinished, this, [this] { editvincpreExit(); });

    chINTRA = new QCheckBox(u"Mostrar Despesa Intra-Orçamentária"_s, areaOpcoes());
    chINTRA->setObjectName(u"chINTRA"_s);
    areaOpcoes()->layout()->addWidget(chINTRA);

    // The minimum-percentage grid, over the whole client area when shown.
    DBGrid = new GradeEdicao;
    DBGrid->setObjectName(u"DBGrid"_s);
    panelsaude = new PainelValores(u"panelsaude"_s, DBGrid, u"Evolução do Percentual Mínimo Aplicado com Saúde"_s,
                                   areaOpcoes(), this, [this] { BitBtn1Click(); });
    BitBtn1 = panelsaude->BitBtn1;

    progresso = adicionaBarra(u"progresso"_s);
    VinculaArquivoTrabalho(cdsAnx16, u"RREO_ANX16.XML"_s);

    // The table of minimum percentages exists from the first opening on.
    ExecutaProtegido([] {
        ClientDataSet temporario;
        Cria_Tabela_Anx16_P441(temporario, BuscaCaminho(u"D"_s));
    });
    MontaRelatorio();
}

TForm16::~TForm16() {
    // Whatever the grid still holds goes back to the file, when no other
    // copy saved it meanwhile (closing the window asked already); never
    // once the program was asked to end.
    if (FimSolicitado()) return;
    // An exception that leaves a destructor ends the program, so a failed save is dropped here.
    // The regular save, with its questions to the user, is the one in done.
    try {
        if (cdsXML.Active() && cdsXML.GetState() != ClientDataSet::State::Browse) cdsXML.Post();
        if (cdsXML.Active() && cdsXML.Modified()) indiceLido_.grava(cdsXML);
    } catch (...) {
    }
}

// Posts the row being edited and hands the table to the guarded save. A table that is not open
// counts as Gravada, since there is nothing to write and callers may carry on. The other results
// mean that the file does not hold what was typed, and callers must not discard the dataset.
digitacao::Gravacao TForm16::gravaIndiceSaude(bool fechando) {
    if (!cdsXML.Active()) return digitacao::Gravacao::Gravada;
    if (cdsXML.GetState() != ClientDataSet::State::Browse) cdsXML.Post();
    return digitacao::GravaDigitado(
        indiceLido_, cdsXML, u"SEQ"_s, fechando, u"Parâmetros"_s,
        [this](const digitacao::Divergencia& d) {
            return digitacao::DescreveDivergencia(d, cdsXML, u"SEQ"_s, u"LINHA"_s, u"NOME"_s, DBGrid);
        },
        this);
}

void TForm16::done(int resultado) {
    // Starting from Gravada, the window closes unless the save reports Relida; a save that ends
    // without giving a result does not keep the user in the window.
    auto g = digitacao::Gravacao::Gravada;
    ExecutaProtegido([this, &g] { g = gravaIndiceSaude(true); });
    // Read again at the user's word: the window stays open on the table.
    if (g == digitacao::Gravacao::Relida) {
        // alterna switches between shown and hidden, so it is called for a hidden panel only;
        // calling it on a visible one would hide the very table the user has to look at.
        if (!panelsaude->isVisible()) {
            panelsaude->alterna();
            montaGradeIndice();
        }
        return;
    }
    JanelaAnexoBimestre::done(resultado);
}

// Restores the deduction choice that gravaDeducao stored in PARAMORC. With no row there, the
// fields keep their text and the deduction goes by revenue. A database error is reported and then
// thrown on, so the caller also learns that the window was not filled.
void TForm16::AoMostrar() {
    if (chValor) chValor->setEnabled(false);
    try {
        const auto linhas =
            db::buscaTodas(dm->Conexao, u"SELECT FIRST 1 VINGRUPO_SUS, VINCODIGO_SUS, STN_ANX16_TIPO FROM PARAMORC"_s)
                .linhas;
        if (!linhas.isEmpty()) {
            editvincpre->setText(linhas[0][0].toString().trimmed());
            editvinccod->setText(linhas[0][1].toString().trimmed());
        }
        // Whatever is not "D", an empty value included, selects the first option.
        chdeducao->setItemIndex(!linhas.isEmpty() && linhas[0][2].toString().trimmed() == u"D"_s ? 1 : 0);
        // Called by hand so that the code panel agrees with the option just restored, without
        // depending on a click.
        chdeducaoClick();
    } catch (const std::exception& e) {
        TrataErroBanco(QString::fromUtf8(e.what()));
        throw;
    }
}

// Hiding the panel does not clear its fields. GeraQuadros and gravaDeducao therefore look at the
// option first and leave the two codes out when the deduction goes by revenue.
void TForm16::chdeducaoClick() { PAINELVINCULO->setVisible(chdeducao->ItemIndex() == 1); }

void TForm16::btnconsultaPreClick() {
    TFrmPesquisaVinculo f(this);
    // The codes and their names are replaced together, and only after an accepted search that has
    // a row; a cancelled or empty one leaves the four as they were. The focus goes back to the
    // group field in both cases, so leaving it runs the check in editvincpreExit again.
    if (executaPesquisa(f) == QDialog::Accepted && f.cdsLocVinculo.Active() && !f.cdsLocVinculo.IsEmpty()) {
        editvincpre->setText(f.cdsLocVinculo.FieldByName(u"VINGRUPO"_s).AsString().trimmed());
        editvinccod->setText(f.cdsLocVinculo.FieldByName(u"VINCODIGO"_s).AsString().trimmed());
        LGRUPO->setText(f.cdsLocVinculo.FieldByName(u"VINGRUPONOME"_s).AsString().trimmed());
        LCODIGO->setText(f.cdsLocVinculo.FieldByName(u"VINCODIGONOME"_s).AsString().trimmed());
    }
    editvincpre->setFocus();
}

// Checks the group as a prefix: typing 1 is accepted when at least one group starts with 1. An
// empty field is accepted without a query. When nothing matches, the user is told and the search
// opens at once, but the typed text stays if the search is cancelled.
void TForm16::editvincpreExit() {
    const QString texto = editvincpre->text();
    if (texto.isEmpty()) return;
    const bool existe =
        db::valorUnico(dm->Conexao, u"SELECT FIRST 1 1 FROM VINGRUPO WHERE VINGRUPO STARTING WITH ?"_s, {texto})
            .isValid();
    if (existe) return;
    ui::mensagem(u"Atenção"_s, u"Não existem vinculos iniciando com "_s + texto, ui::Icone::Nenhum, ui::Botao::Ok,
                 ui::Botao::Ok, this);
    btnconsultaPreClick();
}

// The deduction mode is kept before anything else is checked, so a print
// refused for its period still keeps it.
void TForm16::gravaDeducao() {
    const bool despesa = chdeducao->ItemIndex() == 1;
    db::Conexao& c = dm->Conexao;
    // None of these updates has a WHERE, so the rows of PARAMORC all carry the same choice and
    // AoMostrar can read it from the first one.
    db::executaSql(c, u"UPDATE PARAMORC SET STN_ANX16_TIPO = ?"_s, {despesa ? u"D"_s : u"R"_s});
    if (despesa) {
        db::executaSql(c, u"UPDATE PARAMORC SET VINGRUPO_SUS = ?"_s, {editvincpre->text()});
        db::executaSql(c, u"UPDATE PARAMORC SET VINCODIGO_SUS = ?"_s, {editvinccod->text()});
    } else {
        // Choosing the revenue mode erases the stored codes, so the next opening of the window
        // finds them empty even if they were filled before.
        db::executaSql(c, u"UPDATE PARAMORC SET VINGRUPO_SUS = NULL"_s);
        db::executaSql(c, u"UPDATE PARAMORC SET VINCODIGO_SUS = NULL"_s);
    }
}

void TForm16::AntesDaImpressao() {
    ExecutaProtegido([this] { gravaDeducao(); });
}

// ---- the print ---------------------------------------------------------------

void TForm16::GeraQuadros(const Periodo& p) {
    // These four members carry the state of the print. The heading callbacks read the year and the
    // last month; resetting the participation keeps the figure of an earlier print out of the
    // spreadsheet when this one cannot be calculated.
    ano_ = p.ano.toInt();
    mesFinal_ = p.fim.month();
    calculouParticipacao_ = false;
    participacao_ = 0;
    if (p.fim.month() == 12) ui::mostraMensagem(kAvisoRestos, this);
    progresso->setMaximum(50);
    progresso->setValue(0);

    const bool despesa = chdeducao->ItemIndex() == 1;
    uRREO_ANX16::Entrada e;
    e.PeriodoInicial = p.inicio;
    e.PeriodoFinal = p.fim;
    e.Divisor = Divisor();
    e.BIM = p.codigo;
    // Text left in the hidden fields is ignored in the revenue mode: the builder gets null strings
    // for both codes.
    e.VinGrupoSUS = despesa ? editvincpre->text() : QString();
    e.VinCodigoSUS = despesa ? editvinccod->text() : QString();
    // The meaning is reversed: ticking the box, which asks to show the intra-budget expense, turns
    // the filter off.
    e.FiltroIntra = !chINTRA->isChecked();
    e.ModoSigap = MODO_SIGAP;
    e.Conexao = &dm->Conexao;
    uRREO_ANX16::Ultima = e;

    // After an earlier print cdsSubAnx16 is still a clone of this table and cdsAnx16 still has the
    // filter set further down. Both are undone first, so that the rebuild starts from the whole
    // table with no second cursor on it.
    cdsSubAnx16.Close();
    semFiltro(cdsAnx16);
    if (cdsAnx16.Active()) cdsAnx16.EmptyDataSet();
    TRREO_ANX16::GeraQuadro(cdsAnx16, e, anexo::progressoDaBarra(progresso));
    salva(cdsAnx16, u"RREO_ANX16_462.XML"_s);

    // The report walks the main rows and the subfunction rows separately, so the second walk needs
    // a cursor with its own order and filter. It is cloned after the build, once the rows exist.
    cdsSubAnx16.CloneCursor(cdsAnx16);
    cdsSubAnx16.SetIndexFieldNames(u"ORDEM"_s);
    filtra(cdsSubAnx16, u" (NATU ='B') "_s);

    // The participation of own health expense in the tax revenue.
    const double a = valorLinha(cdsAnx16, 1, u"ACUMULADA"_s);
    const double b = valorLinha(cdsAnx16, 33, u"ACUMULADA"_s) + valorLinha(cdsAnx16, 33, u"NPROCESSADO"_s);
    const double c = valorLinha(cdsAnx16, 34, u"NPROCESSADO"_s);
    // The result is (b - c) / a as a percentage: a = 1000, b = 180 + 20 and c = 20 give 18. If a
    // or b is not positive it stays 0, the report prints 0,00 % and calculouParticipacao_ keeps
    // the figure out of the spreadsheet.
    if (a > 0 && b > 0) {
        participacao_ = (b - c) / a * 100;
        calculouParticipacao_ = true;
    }
    relatorio().setCaption(u"ppPorc"_s, numeros::formata(u"#,0.00;-#,0.00"_s, participacao_) + u" %"_s);

    // Row 9984 receives the participation, which is known only now that the table is built. The
    // first file is therefore saved again, to agree with the second. This must come before the
    // filter below, which could hide the row from Locate and leave rows out of the saved files.
    if (MODO_SIGAP) {
        if (cdsAnx16.Locate(u"ORDEM"_s, 9984)) {
            cdsAnx16.Edit();
            cdsAnx16.FieldByName(u"ACUMULADA"_s).SetAsFloat(a != 0 ? (b - c) / a * 100 : 0.0);
            cdsAnx16.Post();
        }
        salva(cdsAnx16, u"RREO_ANX16_462.XML"_s);
        salva(cdsAnx16, u"ANX16_RREO_SIGAP.XML"_s);
        SIGAP_ANX16 = true;
    }
    // Leaves the main table's rows for the report and the spreadsheet. The "B" rows are reached
    // through cdsSubAnx16, while the "A" rows appear in neither. Code that needs the whole table
    // works on an unfiltered clone, as valorLinha and LinhasExportacao do.
    filtra(cdsAnx16, u" (NATU <> 'A' AND NATU <> 'B')"_s);

    // The table of minimum percentages: a pending edit is kept; a missing
    // or damaged file ends the print.
    if (cdsXML.Active() && cdsXML.GetState() != ClientDataSet::State::Browse) cdsXML.Post();
    // Loaded only when closed: reading the file again over an open table would discard percentages
    // that are typed but not saved yet.
    if (!cdsXML.Active()) CarregaIndiceSaude(cdsXML, indiceLido_);
    cdsXML.First();
}

// Sets the captions that depend on the period. It has to run for each print, since the report
// itself is built once and would otherwise keep the captions of the print before.
void TForm16::AjustaRelatorio(const Periodo& p) {
    rpt::Report& rel = *Relatorio;
    // Turns the period's number into its last month: bimester 4 gives 8, semester 2 gives 12.
    const int mes = bimestral_ ? 2 * p.numero : 6 * p.numero;
    const QString periodo = u"Jan a "_s + NomeMes(QString::number(mes)).left(3) + u" "_s + p.ano;
    rel.setCaption(u"ppSubPeriodo"_s, periodo);
    const int ano = p.ano.toInt();
    const QString anos[] = {u"ppLabel10"_s, u"ppLabel12"_s, u"ppLabel14"_s, u"ppLabel15"_s, u"ppLabel16"_s};
    // Five years ending in the exercise: for 2004 the captions run from 2000 to 2004.
    // montaGradeIndice gives the grid's columns the same years, so the two formulas must change
    // together.
    for (int k = 0; k < 5; ++k) rel.setCaption(anos[k], k == 4 ? p.ano : QString::number(ano - 4 + k));
    // The exercise 2005 prints the participation line only.
    const bool tabela = p.ano != u"2005"_s;
    // The region and the rows are hidden one by one, not the whole sub-report, because the
    // participation line, the subfunctions and the signatures sit inside that same sub-report.
    rel.setVisible(u"ppRegion3"_s, tabela);
    rel.bandNamed(u"ppSubMinimoDetail"_s).visible = tabela;
    rel.setVisible(u"obs"_s, EmpenhadoComoLiquidado());
}

namespace {

// The heading of the main table for the block of the current row.
QString cabecalhoPrincipal(const QString& natu, int grupo, bool ultimo, int ano, const QString& periodo, int coluna,
                           int linha) {
    // Group 6 is tested before NATU because the payables block has headings of its own. The two
    // cells that contain a year are left empty in the array and filled below: for 2010 they read
    // "dezembro de 2009" and "Cancelados em 2010".
    if (grupo == 6) {
        static const char* const restos[6][3] = {
            {"CONTROLE DE RESTOS A PAGAR INSCRITOS EM EXERCÍCIOS", "ANTERIORES VINCULADOS À SAÚDE", ""},
            {"", "", ""},
            {"", "", ""},
            {"RESTOS À PAGAR", "Inscritos em 31 de", ""},
            {"", "", "( f )"},
            {"", "", ""}};
        if (coluna == 3 && linha == 2) return u"dezembro de %1"_s.arg(ano - 1);
        if (coluna == 4 && linha == 0) return u"Cancelados em %1"_s.arg(ano);
        return QString::fromUtf8(restos[coluna][linha]);
    }
    // Three kinds of block remain: revenue (C), expense by nature (D) and, for any other NATU, own
    // health expense. The last one therefore gets its headings without being tested for.
    const bool c = natu == u"C"_s, d = natu == u"D"_s;
    switch (coluna) {
        case 0:
            if (linha == 0)
                return c   ? u"RECEITAS"_s
                       : d ? u"DESPESAS COM SAÚDE"_s
                           : u"DESPESAS PRÓPRIAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE"_s;
            return linha == 1 && d ? u"( Por Grupo de Natureza da Despesa )"_s : QString();
        case 1:
        case 2:
            if (linha == 0) return c ? u"PREVISÃO"_s : u"DOTAÇÃO"_s;
            if (linha == 1) return coluna == 1 ? u"INICIAL"_s : u"ATUALIZADA"_s;
            return coluna == 2 ? (c ? u"(a)"_s : d ? u"(c)"_s : QString()) : QString();
        case 3:
            if (linha == 0) return c ? u" RECEITAS REALIZADAS"_s : u"DESPESAS LIQUIDADAS"_s;
            if (linha == 1) return periodo;
            return c ? u"(b)"_s : QString();
        case 4: {
            // Unprocessed payables have a heading only on expense blocks of a period ending in
            // December, the same condition under which the callback in MontaRelatorio lets their
            // amounts print.
            if (c || !ultimo) return QString();
            static const QString e[] = {u"Inscritas em"_s, u"Restos a Pagar não"_s, u"processados (e)"_s};
            return e[linha];
        }
        default:
            if (linha == 0) return u"%"_s;
            if (linha == 1) {
                if (c) return u"(b/a)"_s;
                // In the year's last period the formula includes the unprocessed payables (e),
                // matching the extra column that is then filled.
                if (d) return ultimo ? u"((d+e)/c)"_s : u"(d/c)"_s;
                return ultimo ? u"((d+e)/V e)"_s : u"(e/V e)"_s;
            }
            return QString();
    }
}

}  // namespace

// Lays out the report once, before there is data. What changes between prints is either set later
// by name, in GeraQuadros and AjustaRelatorio, or decided by callbacks that look at the current
// row while printing. An element must therefore keep the name under which those places look it up.
void TForm16::MontaRelatorio() {
    Relatorio = std::make_unique<rpt::Report>(u"Relatorio"_s);
    rpt::Report& rel = *Relatorio;
    rel.page.setMargins(6.35, 6.35, 6.35, 6.35);
    rel.pipeline = &ppDBPipAnx16;
    const double largura = rel.page.sizeMm().width() - 2 * 6.35;
    rpt::FontSpec negrito;
    negrito.bold = true;
    negrito.size = 7;

    leiaute::MontaCabecalhoSecao(rel.pageHeader(), largura, kSecao, &ppCliente);

    // The main table, a heading for each kind of row.
    rpt::Group& natureza = rel.addGroup(u"ppGrupoNatu"_s, u"NATU"_s);
    natureza.reprintHeader = true;
    leiaute::MontaCabecalho(natureza.header(), 1, kPrincipal);
    rel.addGroup(u"ppGrupoGrupo"_s, u"GRUPO"_s);
    for (int coluna = 0; coluna < 6; ++coluna)
        for (int linha = 0; linha < 3; ++linha) {
            const QString nome = u"ppCab%1%2"_s.arg(coluna).arg(QChar(u'a' + linha));
            rel.label(nome).onPrint = [this, coluna, linha](rpt::Element& el) {
                // With no rows the heading falls back to the revenue block, so the fields of an
                // empty or closed table are not read.
                const bool ativa = cdsAnx16.Active() && !cdsAnx16.IsEmpty();
                const QString natu = ativa ? cdsAnx16.FieldByName(u"NATU"_s).AsString() : u"C"_s;
                const int grupo = ativa ? cdsAnx16.FieldByName(u"GRUPO"_s).AsInteger() : 1;
                static_cast<rpt::Label&>(el).caption = cabecalhoPrincipal(
                    natu, grupo, mesFinal_ == 12, ano_, relatorio().label(u"ppSubPeriodo"_s).caption, coluna, linha);
            };
        }
    // Collects the names of the money fields. The subfunction table adds its own further down, and
    // FormatoMonetario has to come after both to format them all.
    QStringList dinheiro = leiaute::MontaDetalhe(rel.detail(), kPrincipal, &ppDBPipAnx16);
    // The payables control shows neither allocation; the unprocessed
    // payables show in the year's last period, on the expense rows.
    for (const QString& campo : {u"PREV_INICIAL"_s, u"PREV_ATUAL"_s})
        rel.dbText(leiaute::NomeCampo(kPrincipal, campo)).onGetText = [this](QString& texto) {
            if (cdsAnx16.FieldByName(u"GRUPO"_s).AsInteger() == 6) texto.clear();
        };
    rel.dbText(leiaute::NomeCampo(kPrincipal, u"NPROCESSADO"_s)).onGetText = [this](QString& texto) {
        if (mesFinal_ != 12 || cdsAnx16.FieldByName(u"NATU"_s).AsString() == u"C"_s ||
            cdsAnx16.FieldByName(u"GRUPO"_s).AsInteger() == 6)
            texto.clear();
    };

    // After the table: the participation line, the minimum percentages and,
    // inside them, the expense by subfunction with the note and signatures.
    rpt::Report& minimo = rel.summary().addSubReport(u"ppSubMinimo"_s, QRectF(0, 2, largura, 5), false).report();
    // This nested report runs over the minimum percentages, not the annex. Its title carries the
    // participation line, its detail the percentages and its summary the subfunctions, so the
    // order of the bands is the order on paper.
    minimo.pipeline = &ppDBPipXML;
    rpt::Band& titulo = minimo.title();
    titulo.addShape(u"ppCaixaPorc"_s, QRectF(0, 0, largura, 9));
    titulo.addLabel(u"ppPart1"_s, QRectF(1, 0.5, largura - 32, 4),
                    u"PARTICIPAÇÃO DAS DESPESAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE NA RECEITA DE IMPOSTOS E"_s,
                    negrito);
    titulo.addLabel(u"ppPart2"_s, QRectF(1, 4.5, largura - 32, 4),
                    u"TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS - LIMITE CONSTITUCIONAL <%> [( VI - VII f)/ I]"_s,
                    negrito);
    rpt::Label& porc = titulo.addLabel(u"ppPorc"_s, QRectF(largura - 30, 2.5, 29, 4), u"0,00 %"_s, negrito);
    porc.alignment = Qt::AlignRight | Qt::AlignVCenter;
    rpt::Region& regiao = titulo.addRegion(u"ppRegion3"_s, QRectF(0, 11, leiaute::Largura(kMinimo), 9));
    regiao.addLabel(u"ppLabelEvolucao"_s, QRectF(0, 11, leiaute::Largura(kMinimo), 4),
                    u"EVOLUÇÃO DO PERCENTUAL MÍNIMO DA DESPESA PRÓPRIA COM SAÚDE DE IMPOSTOS"_s, negrito);
    // Starts at 15, just below the title label that occupies 11 to 15. Moving one means moving the
    // other and the region around them.
    leiaute::MontaCabecalho(titulo, 15, kMinimo);
    // The region holds the heading: hiding it hides the heading too.
    for (int k = 0; k < kMinimo.colunas.size(); ++k)
        for (const leiaute::LinhaTitulo& l : kMinimo.colunas[k].titulo)
            if (!l.nome.isEmpty())
                rel.label(l.nome).onPrint = [this](rpt::Element& el) {
                    el.visible = relatorio().element(u"ppRegion3"_s).visible;
                };
    minimo.detail().setObjectName(u"ppSubMinimoDetail"_s);
    leiaute::MontaDetalhe(minimo.detail(), kMinimo, &ppDBPipXML);

    rpt::Report& sub = minimo.summary().addSubReport(u"ppSubFuncao"_s, QRectF(0, 3, largura, 5), false).report();
    sub.pipeline = &ppDBPipSub;
    leiaute::MontaCabecalhoRepetido(sub, 0, kSubfuncao);
    // Appended, not assigned, so the main table's fields stay in the list.
    dinheiro << leiaute::MontaDetalhe(sub.detail(), kSubfuncao, &ppDBPipSub);
    rpt::Band& fim = sub.summary();
    rpt::Memo& obs = fim.addMemo(u"obs"_s, QRectF(0, 1, largura, 14), kNota);
    obs.wordWrap = true;
    // The signatures always print under the subfunctions.
    leiaute::MontaAssinaturas(fim, kSecao.assinaturas, largura, 16, &ppDBPARAM);

    FormatoMonetario(rel, dinheiro);
    AdicionaRodape(rel.pageFooter(), kSecao.rodape.portaria, largura, kSecao.rodape.y, kSecao.rodape.fonte);
}

// Gathers the printed rows by LINHAMA into a small table that PreenchePlanilha later copies into
// the workbook. The rows come from the two filtered cursors, so this must follow GeraQuadros and
// its filters. At the end both cursors return to their first row.
void TForm16::GravaPlanilhaIntermediaria(const Periodo&) {
    // The report is done with the minimum percentages: back to their file.
    // When another copy saved it meanwhile they stay here, typed, for the
    // next save (the user was asked).
    if (gravaIndiceSaude(false) == digitacao::Gravacao::Gravada) cdsXML.Close();

    planilhaXML.CRIA_XML({FieldDef(u"LINHA"_s, FieldType::Integer), FieldDef(u"C"_s, FieldType::Currency),
                          FieldDef(u"D"_s, FieldType::Currency), FieldDef(u"E"_s, FieldType::Currency),
                          FieldDef(u"F"_s, FieldType::Currency)});
    auto acrescenta = [this](ClientDataSet& q) {
        for (q.First(); !q.Eof(); q.Next())
            planilhaXML.AdicionaLinhaXML(q.FieldByName(u"LINHAMA"_s).AsInteger(), QString(),
                                         {{u"C"_s, q.FieldByName(u"PREV_INICIAL"_s).AsFloat()},
                                          {u"D"_s, q.FieldByName(u"PREV_ATUAL"_s).AsFloat()},
                                          {u"E"_s, q.FieldByName(u"ACUMULADA"_s).AsFloat()},
                                          {u"F"_s, q.FieldByName(u"PERC"_s).AsFloat()}});
    };
    acrescenta(cdsAnx16);
    acrescenta(cdsSubAnx16);
    if (calculouParticipacao_) planilhaXML.AdicionaLinhaXML(62, QString(), {{u"F"_s, participacao_}});
    cdsAnx16.First();
    cdsSubAnx16.First();
}

void TForm16::PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo&) {
    ClientDataSet& x = planilhaXML.dados();
    const QString colunas[] = {u"C"_s, u"D"_s, u"E"_s, u"F"_s};
    auto quatro = [&](int linhaPlanilha) {
        for (const QString& c : colunas)
            planilha.numero(c + QString::number(linhaPlanilha), x.FieldByName(c).AsFloat());
    };
    for (x.First(); !x.Eof(); x.Next()) {
        const int l = x.FieldByName(u"LINHA"_s).AsInteger();
        if (l >= 12 && l <= 14)
            quatro(l + 2);
        else if (l == 15)
            quatro(19);
        else if (l == 18)
            quatro(20);
        else if ((l >= 23 && l <= 26) || (l >= 31 && l <= 52))
            quatro(l - 2);
        else if (l == 59) {
            planilha.numero(u"E57"_s, x.FieldByName(u"E"_s).AsFloat());
            planilha.numero(u"F57"_s, x.FieldByName(u"F"_s).AsFloat());
        } else if (l == 62)
            planilha.numero(u"F60"_s, x.FieldByName(u"F"_s).AsFloat());
        else if (l >= 63 && l <= 72)
            quatro(l);
    }
}

// Builds one text line per row that has an EXPORTAR code: "16", the kind, the code adjusted to
// ten, year and month of the period's end, then the amounts. The filter and order of the dataset
// passed in are changed and not restored, so callers hand over a clone.
QStringList TForm16::LinhasArquivo(ClientDataSet& quadro, const Periodo& p) {
    const QString ano = p.fim.toString(u"yyyy"_s), mes = p.fim.toString(u"MM"_s);
    const bool janeiro = p.inicio.month() == 1;
    auto valor = [&quadro](const char* campo) {
        return FormataValorSinal(quadro.FieldByName(QLatin1String(campo)).AsFloat());
    };
    QStringList linhas;
    semFiltro(quadro);
    quadro.SetIndexFieldNames(u"ORDEM"_s);
    // Two passes over the table put the revenue lines (group 1) ahead of the expense lines (groups
    // above 1), whatever their ORDEM. A row with group 0 or less is left out of both.
    for (const bool receita : {true, false}) {
        for (quadro.First(); !quadro.Eof(); quadro.Next()) {
            const QString exportar = quadro.FieldByName(u"EXPORTAR"_s).AsString();
            const int grupo = quadro.FieldByName(u"GRUPO"_s).AsInteger();
            if (exportar.isEmpty() || (receita ? grupo != 1 : grupo <= 1)) continue;
            // The initial forecast goes out only when the period starts in January; a later start
            // sends zero in its place, so the line keeps its fields.
            const QString inicio = u"16"_s + (receita ? u"Rec"_s : u"Des"_s) + AjustaTamanho(10, exportar) + ano + mes +
                                   (janeiro ? valor("PREV_INICIAL") : FormataValorSinal(0));
            linhas << (receita ? inicio + valor("PERIODO") + valor("PERIODO") + QString(16, u' ')
                               : inicio + valor("ALTERACAO") + valor("PERIODO") + valor("ACUMULADA"));
        }
    }
    return linhas;
}

QStringList TForm16::LinhasExportacao(const Periodo& p) {
    ClientDataSet quadro;
    // The clone lifts the report's filter for the export alone, so the subfunction rows and the
    // other hidden rows can be exported while cdsAnx16 keeps its filter and order.
    quadro.CloneCursor(cdsAnx16);
    return LinhasArquivo(quadro, p);
}

// ---- the minimum percentages ----------------------------------------------------

void TForm16::BitBtn1Click() {
    // What was typed goes to the file before the table is read again; when
    // it was not written the panel stays (or comes back) with it.
    if (cdsXML.Active() && gravaIndiceSaude(false) != digitacao::Gravacao::Gravada) {
        if (!panelsaude->isVisible()) {
            panelsaude->alterna();
            montaGradeIndice();
        }
        return;
    }
    // The table is loaded again on hiding as well as on showing, so it is open either way when a
    // print follows; the grid is set up only when it will be seen.
    const bool aberto = panelsaude->alterna();
    cdsXML.Close();
    CarregaIndiceSaude(cdsXML, indiceLido_);
    if (aberto) montaGradeIndice();
}

// Binds the grid to the percentages and restyles its columns by field name. It is called whenever
// the panel is shown, since the columns have to be titled for the client's current year.
void TForm16::montaGradeIndice() {
    const int ano = dm ? dm->AnoCliente().toInt() : 0;
    DBGrid->setDataSet(&cdsXML);
    QList<ColunaGrade>& c = DBGrid->modelo()->colunas();
    for (ColunaGrade& col : c) {
        const QString campo = col.campo.toUpper();
        if (campo == u"NOME"_s) {
            col.titulo = u"ANO"_s;
            col.largura = 125;
            col.somenteLeitura = true;
            col.fundo = QColor(255, 255, 128);
        } else if (campo.startsWith(u"ANO"_s)) {
            // The number in the field name gives the year: with 2004 as the client's year, ANO1 is
            // titled 2000 and ANO5 is titled 2004. DBGridColExit compares such a title, so a
            // change of format here would silence its question.
            col.titulo = QString::number(ano - 5 + campo.mid(3).toInt());
            col.largura = 45;
        } else if (campo == u"SEQ"_s) {
            col.visivel = false;
        }
    }
    DBGrid->modelo()->colunasMudaram();
    DBGrid->aplicaColunas();
    // The grid's model may be new: one column-exit connection at a time.
    QObject::disconnect(saidaColuna_);
    if (auto* sel = DBGrid->selectionModel())
        saidaColuna_ = connect(sel, &QItemSelectionModel::currentColumnChanged, this, [this] { DBGridColExit(); });
}

// Offers to calculate the later years when the user leaves a column while a row is being edited.
// It asks only if that row's ANO1 is above zero and the grid's second column is titled "2000".
void TForm16::DBGridColExit() {
    if (!cdsXML.Active() || DBGrid->modelo()->colunas().size() < 2) return;
    const bool editando =
        cdsXML.GetState() == ClientDataSet::State::Edit || cdsXML.GetState() == ClientDataSet::State::Insert;
    if (!editando || cdsXML.FieldByName(u"ANO1"_s).AsFloat() <= 0 ||
        DBGrid->modelo()->colunas().at(1).titulo != u"2000"_s)
        return;
    // On Sim the edit is posted and the years are calculated from the row with SEQ 2, wherever the
    // cursor was. On refusal the typed row is posted just below; leaving the edit state also keeps
    // the question from coming back at the next column change.
    if (ui::pergunta(u"Confirmação"_s, u"Deseja que o Indice de Aplicação Mínima para os Demais Anos Seja Calculado?"_s,
                     ui::Icone::Pergunta, ui::Botao::Sim, this))
        PreencheAnosSeguintes(cdsXML);
    if (cdsXML.GetState() == ClientDataSet::State::Edit || cdsXML.GetState() == ClientDataSet::State::Insert)
        cdsXML.Post();
    // Tells the grid to show the calculated years, which were written to the dataset and not
    // through the grid.
    DBGrid->modelo()->colunasMudaram();
}

LC101_REGISTRA_JANELA(TForm16, "Form16");
