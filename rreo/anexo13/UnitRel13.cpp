/*
 * Keeps the actuarial projection the user types year by year and prints it with the annex's
 * report. The typed file on disk, in reais, is the source: the grid loads it into cdsAnx13 and
 * saves it back, and a print reads it again into the same dataset and divides it by the unit.
 * Since grid and print share cdsAnx13, printing is disabled while the grid is open. After the
 * print, the dataset goes back to reais before the export copies are saved.
 */
#include "rreo/anexo13/UnitRel13.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>
#include <optional>

#include "core/comum/FechamentoAdiado.h"
#include "core/digitacao/ArquivoDigitacao.h"
#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/EstadoExecucao.h"
#include "core/digitacao/GradeEdicao.h"
#include "core/comum/RegistroJanelas.h"
#include "platform/office/PlanilhaTCE.h"
#include "core/anexo/ExportacaoTexto.h"
#include "core/anexo/LeiauteColunas.h"
#include "core/anexo/ModeloAnexo.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Arquivos.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/text/TravaArquivo.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo13/QuadroAnexo13.h"

TForm13* Form13 = nullptr;

using namespace Qt::StringLiterals;

namespace {

// Years in the projection, counted from the one before the exercise. TextoPeriodo's offsets depend
// on it: from ano - 1 to ano + 73 is 75 years, so a change here must be made there too.
constexpr int kAnos = 75;
// Two decimals in both units: 1234567.89 reais prints as 1,234,567.89, or in R$ 1000 as 1,234.57,
// with the separators of the locale.
const QString kFormatoValor = u"#,0.00;-#,0.00"_s;

QString pastaDados() { return BuscaCaminho(u"D"_s); }

// The order of these constants matters: objects at namespace scope are initialized from top to
// bottom, and kSecao copies kTitulos, while kFamiliaAnexo13 uses both kSecao and kPlanilha. Moved
// below their users, they would be read before being built.
const QStringList kTitulos{u"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s,
                           u"ORÇAMENTOS FISCAIS E DA SEGURIDADE SOCIAL"_s,
                           u"DEMONSTRATIVO DA PROJEÇÃO ATUARIAL DO REGIME PRÓPRIO DE PREVIDENCIA"_s};

// The label names here are the link to the code that fills them: RotulosCliente sets "PERI" and
// "cli1" by name, so a label renamed here must be renamed there.
const leiaute::Secao kSecao{
    .titulos = {.regiao = u"ppCabSTN"_s, .cliente = u"cli1"_s, .linhas = kTitulos, .periodo = u"PERI"_s},
    .linhaAnexo = u"(LRF, Art. 53, Incisos II, Anexo XIII)"_s,
    .unidade = u"PPUNID"_s,
    .pi = {.regiao = u"ppR1"_s,
           .anexo = u"ANEXO XXXIII"_s,
           .linhas = {u"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s,
                      u"DEMONS. DA PROJEÇÃO ATUARIAL DO REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL DOS SERV. PÚBLICOS"_s,
                      u"ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"_s},
           .resolucao = u"ppResoPI"_s,
           .periodo = u"PERI1"_s},
    .rodape = {.portaria = u"pplblPortaria"_s, .fonte = u"Fonte : GORV - Contabilidade -"_s, .y = 12},
    .assinaturas = u"ppRegAss1"_s,
};

const QString kPlanilha = u"Anexo XIII - Projeção RPPS"_s;

}  // namespace

// The second of the two report layouts in itensRG has its own titles in kSecao.pi. The name in
// nomeForm is the one the window is registered under at the end of the file, and the two must
// agree.
const JanelaAnexo::Familia kFamiliaAnexo13{
    .nomeForm = u"Form13"_s,
    .legenda = u"Anexo XIII"_s,
    .titulo = u"Projeção Atuarial do Regime Próprio de Previdência Social "_s,
    .numero = 13,
    .itensRG = {u"ANEXO 13 STN"_s, u"ANEXO 33 TCE-PI"_s},
    .planilha = kPlanilha,
    .celulaUnidade = u"J10"_s,
    .celulaFonte = u"A20"_s,
    // The court's sheet is only opened for typing: its amounts are not filled in.
    .perguntaPlanilha = u"As Informações do Quadro \""_s + kPlanilha +
                        u"\"\r\rNão Estão Disponibilizadas Automaticamente, Dejesa Abrir a Planilha para Digitação?"_s,
    .codigoPublicacao = u"RREO_ANX13"_s,
    .tituloPublicacao = u"Anexo 13 - Projeção Atuarial do RPPS"_s,
    .topicoAjuda = u"::/RREO_577_ANEXO_XIII.htm"_s,
    .rotulos = JanelaAnexo::RotulosDasSecoes({&kSecao}),
};

TForm13::TForm13(QWidget* dono) : JanelaAnexoBimestre(kFamiliaAnexo13, Anual{u"Periodo de Referência"_s}, dono) {
    vinculaInstancia(Form13);
    adiaFechamento(this);  // closing saves the projection, which may ask
    auto* linha = new QHBoxLayout;
    auto* rotulo = new QLabel(u"Data da Avaliação:"_s, areaOpcoes());
    EvDateEdit1 = new QDateEdit(QDate::currentDate(), areaOpcoes());
    EvDateEdit1->setObjectName(u"EvDateEdit1"_s);
    EvDateEdit1->setDisplayFormat(u"dd/MM/yyyy"_s);
    EvDateEdit1->setCalendarPopup(true);
    linha->addWidget(rotulo);
    linha->addWidget(EvDateEdit1);
    linha->addStretch();
    BitBtn1 = new QPushButton(u"Parâmetros"_s, areaOpcoes());
    BitBtn1->setObjectName(u"BitBtn1"_s);
    linha->addWidget(BitBtn1);
    static_cast<QVBoxLayout*>(areaOpcoes()->layout())->addLayout(linha);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    Panel4 = new QWidget(areaOpcoes());
    Panel4->setObjectName(u"Panel4"_s);
    auto* lp = new QVBoxLayout(Panel4);
    lp->setContentsMargins(0, 0, 0, 0);
    DBGrid = new GradeEdicao(Panel4);
    DBGrid->setObjectName(u"DBGrid"_s);
    DBGrid->setMinimumSize(420, 300);
    lp->addWidget(DBGrid);
    // The panel's own hidden flag is the grid's open or closed state. GradeAberta reads it with
    // isHidden, which, unlike isVisible, does not depend on the window itself being shown.
    Panel4->setVisible(false);
    areaOpcoes()->layout()->addWidget(Panel4);

    // Set before anything loads cdsAnx13, since the typed file has no RESULTADO. Receipts of
    // 1000.00 and expense of 1250.50 give -250.50; a deficit stays negative.
    cdsAnx13.OnCalcFields = [](ClientDataSet& c) {
        c.FieldByName(u"RESULTADO"_s)
            .SetAsCurrency(c.FieldByName(u"RECEITA"_s).AsFloat() - c.FieldByName(u"DESPESA"_s).AsFloat());
    };
    MontaRelatorio();
    CriaDigitadoSeFaltar();
}

TForm13::~TForm13() = default;

QString TForm13::ArquivoDigitado() {
    return arquivos::localiza(pastaDados(), QString::fromLatin1(quadro13::kArquivoDigitado));
}

// For the exercise 2024 the text is "PERIODO: 2023 a 2097", the same 75 years Incluir_Anx13 writes
// from 2023.
QString TForm13::TextoPeriodo(int ano) { return u"PERIODO: %1 a %2"_s.arg(ano - 1).arg(ano + 73); }

QString TForm13::TextoNota1(const QString& data) {
    return u"1. Projeção atuarial elaborada em "_s + data +
           u" e oficialmente enviada para o Ministério da Previdência Social - MPS."_s;
}

// ---- the typed file -------------------------------------------------------------

bool TForm13::Cria_Tabela_Anx13_RJ36(const QString& Dir) {
    // The dataset here serves just to create the file, so a caller that wants rows in it must load
    // the file afterwards.
    ClientDataSet q(u"Q"_s);
    return digitacao::CriaArquivoVazio(q, arquivos::localiza(Dir, QString::fromLatin1(quadro13::kArquivoDigitado)),
                                       quadro13::CamposDigitados());
}

// Makes sure that kAnos years from ANO on exist. A year already there keeps its amounts and a new
// one starts at zero, so running it again over a filled table loses nothing typed.
void TForm13::Incluir_Anx13(ClientDataSet& Q, int ANO) {
    if (!Q.Active()) Q.Open();
    for (int ano = ANO; ano < ANO + kAnos; ++ano) {
        if (Q.Locate(u"ANO"_s, ano)) {
            Q.Edit();
        } else {
            Q.Append();
            for (const QString& c : quadro13::Valores()) Q.FieldByName(c).SetAsCurrency(0);
        }
        Q.FieldByName(u"ANO"_s).SetAsInteger(ano);
        Q.Post();
    }
}

// A new data folder gets the 75 years from the one before the exercise.
void TForm13::CriaDigitadoSeFaltar() {
    // The first year comes from the database's exercise, so without a connection nothing is
    // created.
    if (!dm || !dm->Conexao.conectada()) return;
    ExecutaProtegido([] {
        // Made and given its years as one step: another copy finds it whole.
        const arquivos::TravaArquivo trava(ArquivoDigitado());
        // On false the method ends with the file untouched; the years are added only to one made
        // just now.
        if (!Cria_Tabela_Anx13_RJ36(pastaDados())) return;
        const int ano = dm->AnoCliente().toInt();
        ClientDataSet q(u"Q"_s);
        q.LoadFromFile(ArquivoDigitado());
        Incluir_Anx13(q, ano - 1);
        q.SaveToFile(ArquivoDigitado());
    });
}

void TForm13::CarregaDigitado() { quadro13::CarregaDigitado(cdsAnx13, ArquivoDigitado()); }

// ---- the grid ----------------------------------------------------------------------

bool TForm13::GradeAberta() const { return !Panel4->isHidden(); }

void TForm13::BitBtn1Click() {
    if (GradeAberta())
        FechaGrade(false);
    else
        AbreGrade();
}

// Loads the typed file and shows it for editing. The order is lock, read, complete, write, unlock,
// and only then the grid; a failure at any step before the last leaves the panel hidden and
// printing enabled.
void TForm13::AbreGrade() {
    if (controlePeriodo()->vazio()) {
        controlePeriodo()->recusa(this);
        return;
    }
    // The file is read, given its missing years and written as one step
    // under its lock, so that another copy's save is not undone.
    std::optional<arquivos::TravaArquivo> trava;
    // The optional lets the lock be taken inside ExecutaProtegido, where an error in taking it is
    // handled, and still outlive that call until the reset below.
    if (!ExecutaProtegido([&trava] { trava.emplace(ArquivoDigitado()); })) return;
    // A file that cannot be read holds what the user typed: it is left as
    // it is, the grid stays closed and the user is told which file (by the
    // reader, when it is not a file at all or one this user may not read:
    // nothing to delete then).
    try {
        // MontaTabela is passed in so that the grid's table is built the same way as the print's,
        // while edicao_ takes part in the load and later in the save that looks for changes made
        // by another copy.
        edicao_.carrega(cdsAnx13, ArquivoDigitado(), quadro13::MontaTabela);
    } catch (const std::exception&) {
        if (arquivos::naoEArquivoComum(ArquivoDigitado()) || arquivos::semPermissaoDeLeitura(ArquivoDigitado()))
            TrataErroBanco(mensagemDaExcecao(std::current_exception()));
        else
            ui::dialogo(ui::Icone::Aviso, digitacao::TextoErroEstrutura(ArquivoDigitado()), ui::Botao::Ok, this);
        return;
    }
    const bool ok = ExecutaProtegido([this] {
        const int ano = dm->AnoCliente().toInt();
        // The projection's first year decides: for the exercise 2024, years are added when 2023 is
        // not in the table.
        if (!cdsAnx13.Locate(u"ANO"_s, ano - 1)) Incluir_Anx13_Rel(ano - 1);
        cdsAnx13.First();
        edicao_.grava(cdsAnx13);
    });
    // The lock covers the reading and completing, not the time the user spends typing. A save by
    // another copy during that time is dealt with in FechaGrade.
    trava.reset();
    if (!ok) {
        cdsAnx13.Close();
        return;
    }
    // The dataset goes in before AcertaGrid, which adjusts columns the grid's model already has
    // and creates none.
    DBGrid->setDataSet(&cdsAnx13);
    AcertaGrid();
    // A print rebuilds cdsAnx13 from the file, which would drop amounts typed in the grid and not
    // yet saved. FechaGrade enables both buttons again.
    BtnImprimir->setEnabled(false);
    btncancel->setEnabled(false);
    Panel4->setVisible(true);
    adjustSize();
}

// Saves and hides the grid, returning true only when it was hidden. With fechando the window
// itself is closing, and the user may then leave without writing; from the button, an unsaved
// table keeps the grid open.
bool TForm13::FechaGrade(bool fechando) {
    // What was typed is saved before the grid goes: a failed save keeps it
    // open, and so does a file another copy saved meanwhile unless the user
    // closes the window without writing (digitacao::GravaDigitado).
    auto g = digitacao::Gravacao::Gravada;
    const bool ok = ExecutaProtegido([this, fechando, &g] {
        // The cell being edited is confirmed first, then the record is posted and then the table
        // is saved; in another order the last amount typed could miss the file.
        DBGrid->confirmaEdicao();
        // Leaves g at its initial Gravada, so with no open table there is nothing to save and the
        // grid may close.
        if (!cdsAnx13.Active()) return;
        if (cdsAnx13.GetState() != ClientDataSet::State::Browse) cdsAnx13.Post();
        g = digitacao::GravaDigitado(
            edicao_, cdsAnx13, u"ANO"_s, fechando, BitBtn1->text(),
            [this](const digitacao::Divergencia& d) {
                return digitacao::DescreveDivergencia(d, cdsAnx13, u"ANO"_s, u"ANO"_s, QString(), DBGrid);
            },
            this);
    });
    // Relida keeps the grid open even when the window is closing, because the rows were read again
    // and the user has yet to see them. NaoGravada passes only with fechando.
    if (!ok || g == digitacao::Gravacao::Relida || (g == digitacao::Gravacao::NaoGravada && !fechando)) return false;
    Panel4->setVisible(false);
    DBGrid->setDataSet(nullptr);
    BtnImprimir->setEnabled(true);
    btncancel->setEnabled(true);
    adjustSize();
    return true;
}

// Sets width, colour and editing of the grid's columns, matched by field name whatever the case. A
// column absent from the table below keeps the settings it had.
void TForm13::AcertaGrid() {
    QList<ColunaGrade>& colunas = DBGrid->modelo()->colunas();
    const QColor azul(0, 128, 192);
    struct Coluna {
        // One flag gives both the blue background and the read-only state: ANO is the row's key
        // and RESULTADO is calculated, so neither is typed. The other three are the amounts in the
        // file.
        const char* campo;
        int largura;
        bool destaque;
    };
    const Coluna definicao[] = {
        {"ANO", 45, true},       {"RECEITA", 78, false}, {"DESPESA", 79, false},
        {"RESULTADO", 77, true}, {"SALDO", 84, false},
    };
    for (ColunaGrade& c : colunas)
        for (const Coluna& d : definicao)
            if (c.campo.compare(QLatin1String(d.campo), Qt::CaseInsensitive) == 0) {
                c.largura = d.largura + 20;  // the original's widths were in a narrower font
                c.somenteLeitura = d.destaque;
                if (d.destaque) c.fundo = azul;
            }
    DBGrid->modelo()->colunasMudaram();
    DBGrid->aplicaColunas();
}

void TForm13::reject() {
    // Not saved (or read again): the window stays, nothing typed is lost.
    if (GradeAberta() && !FechaGrade(true)) return;
    JanelaAnexo::reject();
}

// ---- the print ----------------------------------------------------------------------

void TForm13::AoMostrar() { EvDateEdit1->setDate(QDate::currentDate()); }

// The period label spans the projection's years, whatever the file holds.
void TForm13::RotulosCliente(const Periodo& p, const QString& cliente) {
    // The caption follows the exercise, so for 2024 it reads 2023 to 2097 even if the file has
    // rows outside those years.
    Relatorio->setCaption(u"PERI"_s, TextoPeriodo(p.ano.toInt()));
    Relatorio->setCaption(u"cli1"_s, cliente);
}

// Only the header cells: the court's amounts are typed into the sheet.
void TForm13::PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) {
    planilha.texto(u"A8"_s, TextoPeriodo(p.ano.toInt()));
}

// Rebuilds cdsAnx13 from the typed file on each print. Starting again from reais keeps a second
// print in R$ 1000 from dividing amounts already divided.
void TForm13::GeraQuadros(const Periodo&) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A destructor restores the cursor, so it also comes back when reading or saving the file
    // raises an error.
    struct Restaura {
        ~Restaura() { QApplication::restoreOverrideCursor(); }
    } restaura;
    if (cdsAnx13.Active() && cdsAnx13.GetState() != ClientDataSet::State::Browse) cdsAnx13.Post();
    quadro13::GeraQuadro(cdsAnx13, {.Pasta = pastaDados(), .Divisor = Divisor()});
}

// The note is laid out without a date in MontaRelatorio; the evaluation date shown in the window
// is put in at each print, as dd/MM/yyyy.
void TForm13::AjustaRelatorio(const Periodo&) {
    Relatorio->setCaption(u"ppLabel12"_s, TextoNota1(EvDateEdit1->text()));
}

// Runs once the table has been printed and saved, so reloading cdsAnx13 here changes neither the
// paper nor "ANX13_RREO.XML", which stays in the print's unit.
void TForm13::DepoisDaImpressao(const Periodo&) {
    // No text file for this annex: where the others are written, say so.
    const ExportacaoTexto::Destino destino = ExportacaoTexto::LeDestino();
    // The notice appears only if text export is switched on and its folder exists; otherwise the
    // user expects no file and is not interrupted.
    if (destino.ativa && QFileInfo(destino.pasta).isDir())
        ui::mensagem(u"Atenção"_s,
                     u"Layout COP - LRF)\r\rEsse Quadro não é possível Exportar, pois há incompatibilidades com o "
                     u"Layout Disponível.!"_s,
                     ui::Icone::Informacao, ui::Botao::Ok, ui::Botao::Ok, this);
    // The export copies carry the typed amounts, in reais.
    if (Divisor() != 1) CarregaDigitado();
    // The copies come after the reload above, which is what puts them in reais. The flag is set
    // after the save, not before it.
    if (MODO_SIGAP) {
        cdsAnx13.SaveToFile(arquivos::localiza(pastaDados(), u"ANX13_RREO_SIGAP.XML"_s));
        SIGAP_ANX13 = true;
    }
    if (ckms->isChecked()) cdsAnx13.SaveToFile(arquivos::localiza(pastaDados(), u"ANX13_RREO_MS.XML"_s));
}

// ---- the report -----------------------------------------------------------------------

void TForm13::MontaRelatorio() {
    // Builds the layout once, in the constructor; later prints change only captions and data. It
    // reads the table through ppDBPipeline1.
    Relatorio = std::make_unique<rpt::Report>(u"Relatorio"_s);
    rpt::Report& rel = *Relatorio;
    rel.page.paper = rpt::Paper::Letter;
    rel.page.setMargins(6.35, 6.35, 6.35, 6.35);
    rel.pipeline = &ppDBPipeline1;
    // The 6.35 mm here repeats the margins just set, taken off left and right; a change to one
    // must be made to the other or the columns will not fit the page.
    const double largura = rel.page.sizeMm().width() - 2 * 6.35;

    rpt::Band& cab = rel.pageHeader();
    const double y = leiaute::MontaCabecalhoSecao(cab, largura, kSecao, &ppCliente);
    // The year takes 30 mm and the four amounts share the rest equally: with 203.2 mm usable,
    // (203.2 - 30) / 4 = 43.3 mm each.
    const double wValor = (largura - 30) / 4;
    // The first member of each column is the dataset field it prints. The headings give formulas
    // for both (c) and (d), but only RESULTADO is calculated; SALDO prints as typed.
    const leiaute::Tabela tabela{
        u"pp13"_s,
        {{u"ANO"_s, 30, leiaute::Tipo::Texto, {{"EXERCÍCIO"}}},
         {u"RECEITA"_s, wValor, leiaute::Tipo::Dinheiro, {{"RECEITA"}, {"PREVIDENCIÁRIA"}, {"(a)"}}},
         {u"DESPESA"_s, wValor, leiaute::Tipo::Dinheiro, {{"DESPESA"}, {"PREVIDENCIÁRIA"}, {"(b)"}}},
         {u"RESULTADO"_s, wValor, leiaute::Tipo::Dinheiro, {{"RESULTADO"}, {"PREVIDENCIÁRIO"}, {"(c) = (a-b)"}}},
         {u"SALDO"_s,
          wValor,
          leiaute::Tipo::Dinheiro,
          {{"SALDO FINANCEIRO"}, {"DO EXERCÍCIO"}, {"(d) = (\"d\" exercício "}, {"             anterior) + (c)"}}}},
        {}};
    leiaute::MontaCabecalho(cab, y + 1, tabela);
    // The names returned are those of the money columns' texts, and the loop below replaces their
    // format with the two-decimal one.
    const QStringList dinheiro = leiaute::MontaDetalhe(rel.detail(), tabela, &ppDBPipeline1);
    // Typed amounts keep their cents in either unit.
    for (const QString& nome : dinheiro) rel.dbText(nome).displayFormat = kFormatoValor;
    // Asking NomeCampo for the text's name keeps this in step with the names MontaDetalhe gave
    // from the table's prefix.
    rel.dbText(leiaute::NomeCampo(tabela, u"ANO"_s)).alignment = Qt::AlignCenter;

    rpt::Band& rod = rel.pageFooter();
    rpt::FontSpec fonte;
    fonte.size = 6;
    // The notes are 3 mm high at 1, 4 and 7 mm, so they end at 10 mm, and the common footer starts
    // at kSecao.rodape.y, 12 mm. Another note needs that value raised, or the two would overlap.
    rod.addLabel(u"ppNotas"_s, QRectF(0, 1, largura, 3), u"Notas:"_s, fonte);
    rod.addLabel(u"ppLabel12"_s, QRectF(0, 4, largura, 3), TextoNota1(QString()), fonte);
    rod.addLabel(u"ppLabel13"_s, QRectF(0, 7, largura, 3), u"2. Este demonstrativo utiliza as seguintes hipóteses:"_s,
                 fonte);
    rod.height = 11;
    AdicionaRodape(rod, kSecao.rodape.portaria, largura, kSecao.rodape.y, kSecao.rodape.fonte);
    // In the summary band, so the signatures come once, after the last year, and not on each page.
    AdicionaAssinaturas(rel.summary(), kSecao.assinaturas, largura, 4);
}

LC101_REGISTRA_JANELA(TForm13, "Form13");
