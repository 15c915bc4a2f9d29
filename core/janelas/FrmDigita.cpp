/*
 * Lets the user type the previous year's figures of one annex into a grid and keeps them in a data
 * file. Control runs from the annex, through the entity for Pessoal, to the year, where
 * cmbAnoChange finds or creates the file, loads it into cdsDados and locks the choices. "Ok",
 * "Cancela" and a close answered with "Sim" save through gravaDigitado. AnexoAtual and
 * ArquivoAtual steer the filter, the layout and the formulas, so they must be set before the load,
 * and the grid is detached before cdsDados is closed.
 */
#include "core/janelas/FrmDigita.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/rcl/ArquivoPessoalRGF.h"
#include "core/digitacao/ArquivosDigitacaoRREO.h"
#include "core/rcl/ArquivosRCL.h"
#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/EstadoExecucao.h"
#include "core/rotinas/EstruturaDigitacao.h"
#include "core/digitacao/GradeEdicao.h"
#include "core/comum/RegistroJanelas.h"
#include "core/comum/Utilitarios.h"
#include "platform/db/Auxiliares.h"
#include "platform/text/Arquivos.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

LC101_REGISTRA_JANELA(TFrmDigita, "FrmDigita");

TFrmDigita* FrmDigita = nullptr;

namespace {

const char* const kMeses[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                              "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

// The code leads each item because cmbAnoChange cuts it back out of the first three characters to
// find the entity's file. Another order or a wider code here would break that.
const char* const kSqlEntidade =
    "SELECT (CAST(TABEMPRESA.EMPRESA AS VARCHAR(3)) ||CAST('  -  ' AS VARCHAR(5))|| TABEMPRESA.NOME) AS ENTIDADE "
    "FROM TABEMPRESA ORDER  BY TABEMPRESA.EMPRESA";

const QString kStemPessoal = u"ANX1_DP_P632_Dados"_s;

// An event handler's body: what escapes it goes to the program's handler.
template <class F>
void protegido(QObject* janela, F&& corpo) {
    // Exceptions must not travel from a slot or an event handler into Qt's event loop, so they
    // stop here and are handed on together with the window they came from.
    try {
        corpo();
    } catch (...) {
        TrataExcecaoNaoTratada(janela, std::current_exception());
    }
}

// Loads the whole file into a temporary data set just to count its rows. A file can exist and
// still hold none, which a check for existence cannot tell.
bool arquivoSemLinhas(const QString& arquivo) {
    ClientDataSet cds;
    cds.LoadFromFile(arquivo);
    return cds.RecordCount() == 0;
}

// "VALOR01".."VALOR24" -> 1..24; 0 for any other name.
int numeroValor(const QString& campo) {
    // "VALOR07" gives 7; "VALOR" alone or "VALORX" does not convert and gives 0. The upper limit
    // is not checked here ("VALOR30" gives 30), so callers test the range they need.
    if (!campo.startsWith(QLatin1String("VALOR"), Qt::CaseInsensitive)) return 0;
    bool ok = false;
    const int n = campo.mid(5).toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

// Only builds and connects the controls. Whatever needs the database or the data folder waits for
// FormShow, on the first show.
TFrmDigita::TFrmDigita(QWidget* dono) : QWidget(dono) {
    setObjectName(u"FrmDigita"_s);
    setWindowTitle(u"Digitação de informações do ano anterior"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    FrmDigita = this;
    resize(1000, 600);

    // Top: the annex choice.
    auto* topo = new QFrame(this);
    topo->setObjectName(u"Panel1"_s);
    topo->setFrameShape(QFrame::StyledPanel);
    auto* linhaTopo = new QHBoxLayout(topo);
    linhaTopo->addWidget(new QLabel(u" Anexo -->"_s, topo));
    cmbAnexos = new QComboBox(topo);
    cmbAnexos->setObjectName(u"cmbAnexos"_s);
    cmbAnexos->setMinimumWidth(380);
    linhaTopo->addWidget(cmbAnexos);
    linhaTopo->addStretch(1);

    paginas = new QWidget(this);
    paginas->setObjectName(u"paginas"_s);
    paginas->hide();
    Label4 = new QLabel(u"Digitação de Dados do ano anterior"_s, paginas);
    Label4->setObjectName(u"Label4"_s);
    QFont destaque = Label4->font();
    destaque.setBold(true);
    destaque.setPointSize(destaque.pointSize() + 3);
    Label4->setFont(destaque);
    auto* lblAno = new QLabel(u"Ano de Referência"_s, paginas);
    cmbAno = new QComboBox(paginas);
    cmbAno->setObjectName(u"cmbAno"_s);
    lblEntidade = new QLabel(u"Selecione a Entidade"_s, paginas);
    lblEntidade->setObjectName(u"lblEntidade"_s);
    cmbEntidade = new QComboBox(paginas);
    cmbEntidade->setObjectName(u"cmbEntidade"_s);
    cmbEntidade->setMinimumWidth(320);
    SpeedButton1 = new QToolButton(paginas);
    SpeedButton1->setObjectName(u"SpeedButton1"_s);
    SpeedButton1->setText(u"Criando Campos Calculados?"_s);
    Label7 = new QLabel(u"Os valores devem ser digitados em unidade de Real e não em Milhares."_s, paginas);
    Label7->setObjectName(u"Label7"_s);
    DBGrid = new GradeEdicao(paginas);
    DBGrid->setObjectName(u"DBGrid"_s);
    btnok = new QPushButton(u"Ok"_s, paginas);
    btnok->setObjectName(u"btnok"_s);
    // Both buttons stay disabled until cmbAnoChange has loaded a file, as there is nothing to save
    // or drop before that.
    btnok->setEnabled(false);
    btncancel = new QPushButton(u"Cancela"_s, paginas);
    btncancel->setObjectName(u"btncancel"_s);
    btncancel->setEnabled(false);

    auto* escolhas = new QGridLayout;
    escolhas->addWidget(lblAno, 0, 0);
    escolhas->addWidget(cmbAno, 1, 0);
    escolhas->addWidget(lblEntidade, 0, 1);
    escolhas->addWidget(cmbEntidade, 1, 1);
    escolhas->addWidget(SpeedButton1, 1, 2);
    escolhas->setColumnStretch(3, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Label7);
    botoes->addStretch(1);
    botoes->addWidget(btnok);
    botoes->addWidget(btncancel);
    auto* corpo = new QVBoxLayout(paginas);
    corpo->addWidget(Label4);
    corpo->addLayout(escolhas);
    corpo->addWidget(DBGrid, 1);
    corpo->addLayout(botoes);

    // The formula help, over the grid when asked for.
    Panel3 = new QFrame(this);
    Panel3->setObjectName(u"Panel3"_s);
    static_cast<QFrame*>(Panel3)->setFrameShape(QFrame::Box);
    Panel3->setAutoFillBackground(true);
    Panel3->hide();
    auto* ajuda = new QVBoxLayout(Panel3);
    const QStringList textos{
        u"CRIANDO CAMPOS CALCULADOS:"_s, u"1 - Preencha a coluna \"LINHA\" sequencialmente como no desenho abaixo."_s,
        u"2 - Na coluna \"CALCULO\" digite o número de cada linha que compõe o total seguido da "
        "operação (+ - * /), como no exemplo: 3+  4+  5+  6+"_s,
        u"O calculo será efetuado quando os valores forem digitados e o botão OK for pressionado."_s};
    for (const QString& t : textos) {
        auto* l = new QLabel(t, Panel3);
        l->setWordWrap(true);
        ajuda->addWidget(l);
    }
    auto* desenho = new QLabel(
        u"LINHA  DESCRIÇÃO            CALCULO\n"
        "  2    Total                3+  4+  5+  6+\n"
        "  3    Parcela A\n  4    Parcela B\n  5    Parcela C\n  6    Parcela D"_s,
        Panel3);
    desenho->setFont(QFont(u"Monospace"_s));
    ajuda->addWidget(desenho);
    SpeedButton2 = new QToolButton(Panel3);
    SpeedButton2->setObjectName(u"SpeedButton2"_s);
    SpeedButton2->setText(u"FECHAR"_s);
    ajuda->addWidget(SpeedButton2, 0, Qt::AlignRight);
    // A frame has no click signal; eventFilter watches for the mouse release instead.
    Panel3->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(topo);
    layout->addWidget(paginas, 1);
    layout->addWidget(Panel3);
    // Before an annex is chosen the choice stays at the top, not alone in
    // the middle of an empty window.
    layout->addStretch();

    // Only an open with Tag 0 lays out the grid. cmbAnoChange sets that Tag just before the load
    // that the user is to see.
    cdsDados.AfterOpen = [this](ClientDataSet& c) {
        if (c.Tag() == 0) cdsDadosAfterOpen();
    };
    // Mutes cmbEntidadeChange until FormShow has filled the list and set the Tag to 9.
    cmbEntidade->setProperty("Tag", 1);

    connect(cmbAnexos, &QComboBox::activated, this, [this] { protegido(this, [this] { cmbAnexosChange(); }); });
    // currentIndexChanged also fires when the program fills or clears the list, hence the Tag. The
    // other two combo boxes use activated, which fires only on the user's choice, so resetting
    // them in code loads nothing.
    connect(cmbEntidade, &QComboBox::currentIndexChanged, this, [this] { cmbEntidadeChange(); });
    connect(cmbAno, &QComboBox::activated, this, [this] { cmbAnoChange(); });
    connect(btnok, &QPushButton::clicked, this, &TFrmDigita::btnokClick);
    connect(btncancel, &QPushButton::clicked, this, &TFrmDigita::btncancelClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmDigita::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFrmDigita::SpeedButton2Click);
}

TFrmDigita::~TFrmDigita() {
    // Child widgets are deleted by the QWidget base class, after this class's own members are
    // gone, so the grid has to let go of cdsDados first.
    DBGrid->setDataSet(nullptr);
    // A newer window may have taken over the global pointer in its constructor; then it must be
    // left alone.
    if (FrmDigita == this) FrmDigita = nullptr;
}

bool TFrmDigita::EhCamara() {
    // A filled EntidadeCamara settles the question without a query. Otherwise the type comes from
    // TABEMPRESA, or from CLNT1 when that one is null.
    if (!EntidadeCamara.isEmpty()) return true;
    const QString tipo = db::valorUnico(dm->Conexao,
                                        u"SELECT COALESCE(CAST(TABEMPRESA.TIPO AS VARCHAR(10)), "
                                        "CADCLI.CLNT1) FROM CADCLI LEFT JOIN TABEMPRESA ON "
                                        "TABEMPRESA.EMPRESA = CADCLI.EMPRESA"_s)
                             .toString()
                             .trimmed();
    // "2" must match as a whole, while a text needs only its first letter: "2", "C" and "camara"
    // pass, "20" does not.
    return tipo == QLatin1String("2") || tipo.left(1).toUpper() == QLatin1String("C");
}

void TFrmDigita::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Running FormShow again on one of them, or on a later show, would empty the lists
    // and lose the user's choice.
    if (e->spontaneous() || property("mostrada").toBool()) return;
    setProperty("mostrada", true);
    protegido(this, [this] { FormShow(); });
}

void TFrmDigita::FormShow() {
    cmbAnexos->clear();
    Anexos.clear();
    if (EhCamara()) {
        cmbAnexos->addItem(u" I    -   Despesa com Pessoal  (TW82)"_s);
        Anexos << Anexo::Pessoal;
    } else {
        cmbAnexos->addItem(u"I   - Despesa com Pessoal  (P.249)"_s);
        cmbAnexos->addItem(u"III - Receita corrente Líquida  (P.249)"_s);
        cmbAnexos->addItem(u"V   - Receita e Despesa Previdenciárias (P.249)"_s);
        cmbAnexos->addItem(u"VII - Resultado Primário  (P.249)"_s);
        // Must keep the order of the items above, because cmbAnexosChange uses the item's index
        // here: the third item, index 2, gives Previdencia.
        Anexos << Anexo::Pessoal << Anexo::RCL << Anexo::Previdencia << Anexo::ResultadoPrimario;
    }
    cmbAnexos->setCurrentIndex(-1);

    cmbEntidade->setProperty("Tag", 1);
    // Clearing the list and adding the first item both can change the current index, which is why
    // the Tag is 1 until the selection is back at -1.
    cmbEntidade->clear();
    const db::Resultado entidades = db::buscaTodas(dm->Conexao, QLatin1String(kSqlEntidade));
    for (const auto& linha : entidades.linhas) cmbEntidade->addItem(linha.value(0).toString());
    cmbEntidade->setCurrentIndex(-1);
    cmbEntidade->setProperty("Tag", 9);

    // Read as text and then converted, so a value that is not a number gives 0.
    exercicio_ = db::valorUnico(dm->Conexao, u"SELECT FIRST 1 MEXER FROM CADCLI"_s).toString().trimmed().toInt();

    const QString pasta = BuscaCaminho(u"D"_s);
    // The create routines need a data set to work in. A local one keeps them away from cdsDados
    // and its after-open handler.
    ClientDataSet descartavel;
    if (!arquivos::existe(pasta, u"ANX3_RCL_RJ36_CONF.XML"_s)) Cria_Tabela_Anx3_RCL_RJ36_CONF(descartavel, pasta);
    if (!arquivos::existe(pasta, u"ANX7_RP_P441.XML"_s)) Cria_Tabela_Anx7_RP_P441(descartavel, pasta);
    if (!arquivos::existe(pasta, u"ANX1_DP_TW82_Dados.XML"_s))
        Cria_Tabela_Anx1_Dados(descartavel, pasta, QString(), u"ANX1_DP_TW82_Dados"_s);
    if (!arquivos::existe(pasta, u"ANX5_PREV_P441.XML"_s)) Cria_Tabela_Anx5_PREV_P441(descartavel, pasta);
}

void TFrmDigita::cmbAnexosChange() {
    const int i = cmbAnexos->currentIndex();
    if (i < 0 || i >= Anexos.size()) return;
    AnexoAtual = Anexos[i];
    paginas->show();
    LiberaDigitacao(this);
    const bool pessoal = AnexoAtual == Anexo::Pessoal;
    lblEntidade->setVisible(pessoal);
    cmbEntidade->setVisible(pessoal);
    cmbAno->clear();
    // With exercicio_ at 2025 the only choice is 2024. It is left unselected because the user's
    // picking it is what loads the file.
    cmbAno->addItem(QString::number(exercicio_ - 1));
    cmbAno->setCurrentIndex(-1);
    // Pessoal keeps one file per entity, so the entity is asked for before the year.
    if (pessoal && isVisible()) cmbEntidade->showPopup();
}

void TFrmDigita::cmbEntidadeChange() {
    // Any Tag but 9 means that the list is still being filled, not that the user chose something.
    if (cmbEntidade->property("Tag").toInt() != 9) return;
    cmbAno->setFocus();
    if (isVisible()) cmbAno->showPopup();
}

QString TFrmDigita::filtroAnexo() const {
    switch (AnexoAtual) {
        case Anexo::Pessoal:
            return u"SEQ < 11"_s;
        case Anexo::ResultadoPrimario:
            return u"NORDE<>'M'"_s;
        default:
            return QString();
    }
}

// Tells the formula passes how many VALOR columns to go through: six two-month columns for
// Previdencia, 24 monthly ones for the other annexes.
int TFrmDigita::colunasValor() const { return AnexoAtual == Anexo::Previdencia ? 6 : 24; }

void TFrmDigita::cmbAnoChange() {
    protegido(this, [this] {
        if (cmbAno->currentIndex() < 0) return;
        const QString pasta = BuscaCaminho(u"D"_s);
        // The grid goes first, so that it never shows a data set that is being closed and
        // reloaded.
        DBGrid->setDataSet(nullptr);
        cdsDados.Close();
        // The file routines load through cdsDados: nothing of the last file's
        // filter or index may remain.
        cdsDados.SetFiltered(false);
        cdsDados.SetFilter(QString());
        cdsDados.SetIndexFieldNames(QString());
        cdsDados.SetFileName(QString());
        switch (AnexoAtual) {
            case Anexo::Pessoal: {
                // The entity's code is part of what selects the file, so nothing can be loaded
                // without it. The return leaves the choices unlocked and the grid empty.
                if (cmbEntidade->currentIndex() < 0 || cmbEntidade->currentText().trimmed().isEmpty()) {
                    ui::dialogo(ui::Icone::Informacao, u"Selecione uma Entidade Antes de Continuar."_s, ui::Botao::Ok,
                                this);
                    cmbEntidade->setFocus();
                    if (isVisible()) cmbEntidade->showPopup();
                    return;
                }
                // "7  -  NOME" gives "7  " and, trimmed, "7"; "123  -  NOME" gives "123".
                const QString codigo = cmbEntidade->currentText().left(3).trimmed();
                ArquivoAtual = ArquivoAnexo1Dados(pasta, codigo, kStemPessoal);
                if (!QFileInfo::exists(ArquivoAtual)) Cria_Tabela_Anx1_Dados(cdsDados, pasta, codigo, kStemPessoal);
                break;
            }
            case Anexo::RCL:
                ArquivoAtual = arquivos::localiza(pasta, u"ANX3_RCL_RJ36_Dados.XML"_s);
                // The existence test comes first, so arquivoSemLinhas loads only a file that is
                // there. Here an empty file is created anew, whereas the two annexes below only
                // have theirs filled by a Conteudo routine.
                if (!QFileInfo::exists(ArquivoAtual) || arquivoSemLinhas(ArquivoAtual))
                    Cria_Tabela_Anx3_RCL_RJ36_Dados(cdsDados, pasta);
                break;
            case Anexo::Previdencia:
                ArquivoAtual = arquivos::localiza(pasta, u"ANX5_PREV_KW63.XML"_s);
                if (!QFileInfo::exists(ArquivoAtual))
                    Cria_Tabela_Anx5_PREV_KW63(cdsDados, pasta);
                else if (arquivoSemLinhas(ArquivoAtual))
                    Conteudo_Anx5_PREV_KW63(cdsDados, pasta);
                break;
            case Anexo::ResultadoPrimario:
                ArquivoAtual = arquivos::localiza(pasta, u"ANX7_RP_P441.XML"_s);
                if (!QFileInfo::exists(ArquivoAtual))
                    Cria_Tabela_Anx7_RP_P441(cdsDados, pasta);
                else if (arquivoSemLinhas(ArquivoAtual))
                    Conteudo_Anx7_RP_P441(cdsDados, pasta);
                break;
        }
        // Closes whatever the create routines left open, so that the filter and index set below
        // apply to the load that follows.
        cdsDados.Close();
        cdsDados.SetTag(0);
        cdsDados.SetFilter(filtroAnexo());
        // Filtering is switched on only for the annexes that have a filter.
        cdsDados.SetFiltered(!filtroAnexo().isEmpty());
        cdsDados.SetIndexFieldNames(u"SEQ"_s);
        // Not bound to the file: what is typed is written only through
        // gravaDigitado, which checks that no other copy wrote meanwhile.
        cdsDados.SetFileName(QString());
        edicao_.carrega(cdsDados, ArquivoAtual);
        // Must follow the load, whose after-open handler has just set up the columns. Previdencia
        // gets its titles in that handler and needs no second step.
        if (AnexoAtual != Anexo::Previdencia) CAMPOS_VISIVEIS();
        BloqueiaDigitacao(this);
        // The year stays locked while figures are being typed; confirma and btncancelClick unlock
        // it again.
        cmbAno->setEnabled(false);
        btnok->setEnabled(true);
        btncancel->setEnabled(true);
        DBGrid->setFocus();
    });
}

// Binds the grid to the open data set and gives each column its width, colours and visibility by
// field name. Besides running on open, it is called directly by btncancelClick to bring the grid
// back after a save that did not go through.
void TFrmDigita::cdsDadosAfterOpen() {
    DBGrid->setDataSet(&cdsDados);
    auto& colunas = DBGrid->modelo()->colunas();
    const QColor azul(0, 128, 192), lavanda(128, 128, 192), branco(Qt::white), preto(Qt::black);
    const QColor face = palette().color(QPalette::Button);
    auto ehCampo = [](const ColunaGrade& c, const char* nome) {
        return c.campo.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0;
    };
    if (AnexoAtual == Anexo::Previdencia) {
        for (ColunaGrade& c : colunas) {
            if (ehCampo(c, "SEQ") || ehCampo(c, "TPEM") || ehCampo(c, "NOCAT")) {
                c.fundo = azul;
                c.texto = branco;
                c.somenteLeitura = true;
                c.largura = ehCampo(c, "SEQ") ? 45 : ehCampo(c, "TPEM") ? 0 : 360;
                if (ehCampo(c, "TPEM")) c.visivel = false;
                if (ehCampo(c, "NOCAT")) c.titulo = u"DESCRIÇÃO"_s;
            } else if (ehCampo(c, "CALCULO")) {
                c.largura = 70;
                c.fundo = face;
                c.texto = preto;
                c.somenteLeitura = true;
            } else if (const int n = numeroValor(c.campo); n >= 1 && n <= 6) {
                // VALOR03 becomes "3º BIM". Columns numbered above 6 are left as the grid made
                // them.
                c.titulo = u"%1º BIM"_s.arg(n);
                c.largura = 100;
            }
        }
    } else {
        const int ano = cmbAno->currentText().toInt();
        const QList<FieldDef>& defs = cdsDados.FieldDefs();
        for (ColunaGrade& c : colunas) {
            const int i = cdsDados.FieldDefIndex(c.campo);
            const bool texto = i >= 0 && defs[i].type == FieldType::String;
            // Text columns describe the line and are locked, except CALCULO, where the user types
            // the formula. The index is negative when the field is not found, and then the column
            // is not treated as text.
            if (texto && !ehCampo(c, "CALCULO")) c.somenteLeitura = true;
            if (ehCampo(c, "CODRE") || ehCampo(c, "CATEC") || ehCampo(c, "RECUR") || ehCampo(c, "IE") ||
                ehCampo(c, "DTLAN"))
                c.visivel = false;
            if (ehCampo(c, "NOCAT")) {
                c.largura = 360;
                c.fundo = azul;
            } else if (ehCampo(c, "SEQ")) {
                c.titulo = u"LINHA"_s;
                c.largura = 45;
                c.somenteLeitura = true;
                c.fundo = lavanda;
            } else if (ehCampo(c, "CALCULO")) {
                c.largura = 70;
                c.fundo = face;
            } else if (ehCampo(c, "TIPO") || ehCampo(c, "TPEM")) {
                c.fundo = azul;
            }
            // With exercicio_ at 2025 and 2024 chosen, VALOR13 to VALOR24 are hidden and VALOR01
            // to VALOR12 remain. A column with another name has n = 0 and is not touched.
            const int n = numeroValor(c.campo);
            if (n >= 13 && n <= 24 && ano == exercicio_ - 1) c.visivel = false;
            if (n >= 1 && n <= 12 && ano == exercicio_) c.visivel = false;
        }
    }
    DBGrid->aplicaColunas();
}

// Second step over the columns set up by cdsDadosAfterOpen: gives the months their names and opens
// them for typing. It relies on the order of the columns, not only on their names.
void TFrmDigita::CAMPOS_VISIVEIS() {
    auto& colunas = DBGrid->modelo()->colunas();
    const QColor branco(Qt::white), preto(Qt::black);
    bool depoisDoUltimoMes = false;
    for (ColunaGrade& c : colunas) {
        const QString nome = c.campo.toUpper();
        // Whatever stands after VALOR12 loses its title and is locked, whichever field it is.
        if (depoisDoUltimoMes) {
            c.titulo.clear();
            c.somenteLeitura = true;
            c.texto = branco;
            continue;
        }
        if (nome == QLatin1String("CODRE") || nome == QLatin1String("CATEC") || nome == QLatin1String("RECUR") ||
            nome == QLatin1String("NOCAT")) {
            c.titulo.clear();
            c.somenteLeitura = true;
            c.texto = branco;
        } else if (nome == QLatin1String("EXPORTAR") || nome == QLatin1String("SEQ") || nome == QLatin1String("TIPO") ||
                   nome == QLatin1String("TPEM") || nome == QLatin1String("IE") || nome == QLatin1String("DTLAN")) {
            c.texto = branco;
        } else if (nome == QLatin1String("CALCULO")) {
            c.texto = preto;
        } else if (const int n = numeroValor(nome); n >= 1 && n <= 12) {
            // VALOR03 takes kMeses[2], "MARÇO". The names are plain UTF-8 bytes, so they need this
            // conversion to keep the cedilla.
            c.titulo = QString::fromUtf8(kMeses[n - 1]);
            c.somenteLeitura = false;
            c.texto = preto;
            if (n == 12) depoisDoUltimoMes = true;
        }
    }
    DBGrid->aplicaColunas();
}

void TFrmDigita::btnokClick() {
    protegido(this, [this] { confirma(false); });
}

// Saves in a fixed order: the open cell goes into the row, the row into cdsDados, cdsDados into
// the file, and only then do the formulas run. The result tells FormClose whether the window may
// go; fechando is passed on to the save.
digitacao::Gravacao TFrmDigita::confirma(bool fechando) {
    DBGrid->confirmaEdicao();
    // A row still being edited or inserted has to be posted, or its values would be missing from
    // the save. If the post fails, the grid and the data set stay open for the user to correct the
    // row.
    if (cdsDados.Active() && cdsDados.GetState() != ClientDataSet::State::Browse) {
        try {
            cdsDados.Post();
        } catch (const DataSetError& e) {
            TrataErroCamadaDados(e.mensagem(), {});
            return digitacao::Gravacao::Recusada;
        } catch (const ConvertError& e) {
            TrataErroCamadaDados(e.mensagem(), {});
            return digitacao::Gravacao::Recusada;
        }
    }
    const digitacao::Gravacao g = gravaDigitado(fechando);
    // On any other outcome cdsDados stays open and the choices stay locked, so typing can go on.
    if (g != digitacao::Gravacao::Gravada) return g;
    // The formula passes work on the file by its name, so the window's own data set is let go
    // before they start.
    DBGrid->setDataSet(nullptr);
    cdsDados.Close();
    if (ArquivoAtual.isEmpty() || !QFileInfo::exists(ArquivoAtual)) return g;
    // The selection controls come back on every path, also when a
    // formula fails: the user must be able to choose again.
    struct Libera {
        TFrmDigita* j;
        ~Libera() {
            LiberaDigitacao(j);
            j->cmbAno->setEnabled(true);
        }
    } libera{this};
    // Both passes take the file as gravaDigitado has just written it, and so cannot run before the
    // save.
    CAMPOS_CALCULADOS_FORMULA();
    CAMPOS_CALCULADOS_TITULOS();
    return g;
}

void TFrmDigita::btncancelClick() {
    protegido(this, [this] {
        DBGrid->setDataSet(nullptr);  // an open cell editor is dropped with its text
        if (cdsDados.Active()) {
            // Drops only the row still being edited; rows posted earlier remain in cdsDados and go
            // to the save below.
            cdsDados.Cancel();
            // Rows already posted are kept, as "Ok" keeps them.
            if (gravaDigitado(false) != digitacao::Gravacao::Gravada) {
                // Still typing: the grid comes back.
                cdsDadosAfterOpen();
                // The handler above is called by hand because the grid was detached at the start
                // and the data set need not have been opened again. The month titles have to be
                // put on after it, as after a load.
                if (AnexoAtual != Anexo::Previdencia) CAMPOS_VISIVEIS();
                return;
            }
            cdsDados.Close();
        }
        LiberaDigitacao(this);
        cmbAno->setEnabled(true);
    });
}

void TFrmDigita::CAMPOS_CALCULADOS_FORMULA() { passeFormula(false); }

void TFrmDigita::CAMPOS_CALCULADOS_TITULOS() { passeFormula(true); }

// Hands over the same filter as the load and the annex's number of value columns. The flag selects
// the titles pass; false is the pass for the figures.
void TFrmDigita::passeFormula(bool titulos) {
    digitacao::PasseFormula(ArquivoAtual, filtroAnexo(), colunasValor(), titulos);
}

void TFrmDigita::SpeedButton1Click() { Panel3->setVisible(!Panel3->isVisible()); }

void TFrmDigita::SpeedButton2Click() { Panel3->hide(); }

void TFrmDigita::Panel3Click() { Panel3->hide(); }

bool TFrmDigita::eventFilter(QObject* objeto, QEvent* evento) {
    // The release is only noticed, not consumed: the event goes on to the base class.
    if (objeto == Panel3 && evento->type() == QEvent::MouseButtonRelease) Panel3Click();
    return QWidget::eventFilter(objeto, evento);
}

void TFrmDigita::closeEvent(QCloseEvent* e) {
    // Starts as false so that an exception in FormClose, which protegido catches, leaves the
    // window open with the typed figures.
    bool fecha = false;
    protegido(this, [this, &fecha] { fecha = FormClose(); });
    if (!fecha) {
        // An accepted close deletes the window, because of WA_DeleteOnClose, so a refusal has to
        // be marked on the event.
        e->ignore();
        return;
    }
    e->accept();
}

bool TFrmDigita::FormClose() {
    // Takes in the text of an open cell editor first; otherwise a figure typed last would not
    // count as a change in the test below.
    DBGrid->confirmaEdicao();
    // No file is loaded, so there is nothing to save or to ask about.
    if (!cdsDados.Active()) return true;
    // Covers both a row still being edited and rows already posted since the load.
    if (cdsDados.GetState() != ClientDataSet::State::Browse || cdsDados.Modified()) {
        // The figures typed are not in the file yet: the user says what
        // closing does with them. Saving is "Ok" (formulas included); a save
        // that is not written keeps the window open, unless the user closes
        // it without writing at the box that says so.
        const QString texto =
            u"Os valores digitados nesta janela ainda não foram gravados no arquivo %1.\r\n\r\nDeseja gravá-los "
            "antes de fechar a janela? Sim grava e calcula as linhas de fórmula, como o botão \"Ok\"; Não fecha a "
            "janela sem gravar; Cancelar volta à digitação."_s.arg(QDir::toNativeSeparators(ArquivoAtual));
        switch (ui::mensagem(u"Atenção"_s, texto, ui::Icone::Pergunta,
                             ui::Botao::Sim | ui::Botao::Nao | ui::Botao::Cancelar, ui::Botao::Sim, this)) {
            case ui::Botao::Sim:
                switch (confirma(true)) {
                    case digitacao::Gravacao::Gravada:
                        // confirma has already detached the grid and closed cdsDados, so the steps
                        // at the end are not needed.
                        return true;
                    case digitacao::Gravacao::NaoGravada:
                        break;  // "Não" at the box that said the window closes without writing
                    default:
                        // A refused post, or a file that was read again, keeps the window open so
                        // that the user can look at the figures.
                        return false;
                }
                break;
            case ui::Botao::Nao:
                // Cancels just the row being edited. Rows already posted are dropped by the Close
                // below, which writes nothing because cdsDados has no file name.
                cdsDados.Cancel();
                break;
            default:
                return false;
        }
    }
    DBGrid->setDataSet(nullptr);
    cdsDados.Close();
    return true;
}

// The one way from cdsDados to the file, used by "Ok", "Cancela" and closing. It relies on
// edicao_, filled when the file was loaded, to notice that another copy has written in the
// meantime.
digitacao::Gravacao TFrmDigita::gravaDigitado(bool fechando) {
    const digitacao::Gravacao g = digitacao::GravaDigitado(
        edicao_, cdsDados, u"SEQ"_s, fechando, btnok->text(),
        [this](const digitacao::Divergencia& d) { return descreve(d); }, this);
    // Read again: the after-open handler laid the grid out; the titles too.
    if (g == digitacao::Gravacao::Relida && AnexoAtual != Anexo::Previdencia) CAMPOS_VISIVEIS();
    return g;
}

// "LINHA 5 (ISS), JANEIRO: digitado aqui 50,00; gravado pela outra cópia 777,00".
QString TFrmDigita::descreve(const digitacao::Divergencia& d) {
    // Outside Previdencia, LINHA is the title the grid shows for SEQ, so the message names a row
    // the way the user sees it, with the text of NOCAT beside the number.
    return digitacao::DescreveDivergencia(d, cdsDados, u"SEQ"_s, u"LINHA"_s, u"NOCAT"_s, DBGrid);
}
