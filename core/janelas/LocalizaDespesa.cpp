/*
 * Lets the user find a record by code or by description in one of thirteen tables, chosen by Tag.
 * A key released in either box builds a select with bound parameters, runs it on cdsLocaliza and
 * empties the other box, so one criterion counts at a time. The grid listens to that dataset and
 * shows the result. Ok, a double click or Enter in the grid closes the dialog with the dataset's
 * cursor still on the selected row. Tag is not set here, so it has to be set before typing starts,
 * as does a mask that suits the table.
 */
#include "core/janelas/LocalizaDespesa.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/janelas/GradeDataSet.h"
#include "core/comum/RegistroJanelas.h"
#include "core/comum/Utilitarios.h"

using namespace Qt::StringLiterals;

LC101_REGISTRA_JANELA(TFrmLocalizadespesa, "FrmLocalizadespesa");

namespace {

// A stretch of the typed code and the column it is matched against.
struct Parte {
    int posicao;  // 1-based; 0: the whole code
    // Ignored when posicao is 0.
    int tamanho;
    const char* coluna;
};

// What a search needs to know about a table. The names go straight into the SQL text, since they
// cannot be bound as parameters; ordem starts with a space because it is appended directly after
// the last condition.
struct Tabela {
    const char* nome;
    QVector<Parte> partes;
    const char* ordem;
};

// The tag is the 1-based place in this list: tag 3 gives TABUNIDADE. Inserting or moving a line
// changes what existing tags mean, and the bound 13 must follow the list's length. Positions may
// skip separators: in TABCATEC "3.1.90.11.01" splits into 3, 1, 90, 11 and 01, while TABUNIDADE
// expects its code without them.
const Tabela* tabelaDoTag(int tag) {
    static const Tabela tabelas[] = {
        {"TABPODER", {{0, 0, "poder"}}, " order by poder"},
        {"TABORGAO", {{1, 2, "poder"}, {3, 2, "orgao"}}, " order by poder, orgao"},
        {"TABUNIDADE", {{1, 2, "poder"}, {3, 2, "orgao"}, {5, 2, "unidade"}}, " order by poder, orgao, unidade"},
        {"TABFUNCAO", {{0, 0, "funcao"}}, " order by funcao"},
        {"TABSUBFUNCAO", {{0, 0, "subfuncao"}}, " order by subfuncao"},
        {"TABPROGRAMA", {{0, 0, "programa"}}, " order by programa"},
        {"TABPROJATIV", {{0, 0, "projativ"}}, " order by projativ"},
        {"TABACAO", {{1, 4, "projativ"}, {6, 4, "acao"}}, " order by projativ, acao"},
        {"TABCATEGORIA", {{0, 0, "categoria"}}, " order by categoria"},
        {"TABGRUPO", {{0, 0, "grupo"}}, " order by grupo"},
        {"TABMODALIDADE", {{0, 0, "modalidade"}}, " order by modalidade"},
        {"TABELEMENTO", {{0, 0, "elemento"}}, " order by elemento"},
        {"TABCATEC",
         {{1, 1, "categoria"}, {3, 1, "grupo"}, {5, 2, "modalidade"}, {8, 2, "elemento"}, {11, 2, "desdobro"}},
         " order by categoria, grupo, modalidade, elemento, desdobro"},
    };
    // A tag outside the list gives null, which the command builders turn into an empty command.
    return tag >= 1 && tag <= 13 ? &tabelas[tag - 1] : nullptr;
}

// Characters with a meaning in a Qt input mask, escaped when they stand as
// literals.
const QString kEspeciaisQt = u"AaNnXx90DdHhBb#><!\\{}[]"_s;

}  // namespace

TFrmLocalizadespesa::TFrmLocalizadespesa(QWidget* dono) : QDialog(dono) {
    setObjectName(u"FrmLocalizadespesa"_s);
    setWindowTitle(u"Localizar..."_s);
    resize(560, 420);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"LOCALIZAR POR..."_s, this));
    auto* busca = new QGridLayout;
    editcodigo = new QLineEdit(this);
    editcodigo->setObjectName(u"editcodigo"_s);
    Editnome = new QLineEdit(this);
    Editnome->setObjectName(u"Editnome"_s);
    busca->addWidget(new QLabel(u"Codigo"_s, this), 0, 0);
    busca->addWidget(editcodigo, 1, 0);
    busca->addWidget(new QLabel(u"OU"_s, this), 1, 1);
    busca->addWidget(new QLabel(u"Descrição"_s, this), 0, 2);
    busca->addWidget(Editnome, 1, 2);
    busca->setColumnStretch(2, 1);
    layout->addLayout(busca);

    gridpesquisa = new GradeDataSet(this);
    gridpesquisa->setObjectName(u"gridpesquisa"_s);
    // The dataset is still closed here; the grid fills by itself when a search opens it.
    gridpesquisa->setDataSet(&cdsLocaliza);
    layout->addWidget(gridpesquisa, 1);

    // Takes the member pointer by reference, so the call itself fills the dialog's field.
    auto botao = [this](QPushButton*& b, const char* nome, const QString& texto) {
        b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        // Inside a QDialog push buttons are auto-default and Enter could press one.
        b->setAutoDefault(false);
    };
    botao(BtnPrimeiro, "BtnPrimeiro", u"|<"_s);
    botao(BtnAnterior, "BtnAnterior", u"<"_s);
    botao(BtnProximo, "BtnProximo", u">"_s);
    botao(BtnUltimo, "BtnUltimo", u">|"_s);
    botao(BtnOk, "BtnOk", u"&Ok"_s);
    botao(BtnCancela, "BtnCancela", u"&Cancela"_s);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {BtnPrimeiro, BtnAnterior, BtnProximo, BtnUltimo}) botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancela);
    layout->addLayout(botoes);

    connect(BtnOk, &QPushButton::clicked, this, &TFrmLocalizadespesa::BtnOkClick);
    connect(BtnCancela, &QPushButton::clicked, this, &TFrmLocalizadespesa::BtnCancelaClick);
    connect(BtnPrimeiro, &QPushButton::clicked, this, &TFrmLocalizadespesa::BtnPrimeiroClick);
    connect(BtnAnterior, &QPushButton::clicked, this, &TFrmLocalizadespesa::BtnAnteriorClick);
    connect(BtnProximo, &QPushButton::clicked, this, &TFrmLocalizadespesa::BtnProximoClick);
    connect(BtnUltimo, &QPushButton::clicked, this, &TFrmLocalizadespesa::BtnUltimoClick);
    connect(gridpesquisa, &GradeDataSet::tituloClicado, this, &TFrmLocalizadespesa::gridpesquisaTitleClick);
    connect(gridpesquisa, &GradeDataSet::duploClique, this, &TFrmLocalizadespesa::BtnOkClick);
    connect(gridpesquisa, &GradeDataSet::enterPressionado, this, &TFrmLocalizadespesa::BtnOkClick);
    editcodigo->installEventFilter(this);
    Editnome->installEventFilter(this);

    // The starting mask, in force until DefineMascara is called again. It reaches the line edit as
    // "0000.00.00.00;_".
    DefineMascara(u"9999.99.99.99;1;_"_s);
}

TFrmLocalizadespesa::~TFrmLocalizadespesa() {
    // The grid is freed after the dataset it shows: let go of it first.
    gridpesquisa->setDataSet(nullptr);
}

// Translates a mask of the form "drawing;keep literals;blank" into Qt's input mask. While doing so
// it records in literais_, for each position shown in the box, whether it is a fixed character;
// TextoCodigo uses that list to remove the fixed ones. An empty drawing removes the mask.
void TFrmLocalizadespesa::DefineMascara(const QString& mascara) {
    mascara_ = mascara;
    const QStringList partes = mascara.split(QLatin1Char(';'));
    const QString desenho = partes.value(0);
    // Just "0" in the second part drops the literals; a missing part keeps them.
    salvaLiterais_ = partes.size() < 2 || partes.at(1).trimmed() != QLatin1String("0");
    branco_ = partes.size() >= 3 && !partes.at(2).isEmpty() ? partes.at(2).at(0) : QLatin1Char('_');
    literais_.clear();
    if (desenho.isEmpty()) {
        editcodigo->setInputMask(QString());
        return;
    }
    QString qt;
    for (qsizetype i = 0; i < desenho.size(); ++i) {
        const QChar c = desenho.at(i);
        QChar literal;
        switch (c.unicode()) {
            case '0':
                // The two digit signs swap meaning: 0 is a required digit in the mask read here
                // and 9 an optional one, while in Qt 9 is required and 0 optional.
                qt += QLatin1Char('9');
                literais_ << false;
                continue;
            case '9':
                qt += QLatin1Char('0');
                literais_ << false;
                continue;
            case '#':
                qt += QLatin1Char('#');
                literais_ << false;
                continue;
            case 'L':
                qt += QLatin1Char('A');
                literais_ << false;
                continue;
            case 'l':
                qt += QLatin1Char('a');
                literais_ << false;
                continue;
            case 'A':
                qt += QLatin1Char('N');
                literais_ << false;
                continue;
            case 'a':
                qt += QLatin1Char('n');
                literais_ << false;
                continue;
            case 'C':
                qt += QLatin1Char('X');
                literais_ << false;
                continue;
            case 'c':
                qt += QLatin1Char('x');
                literais_ << false;
                continue;
            case '>':
            case '<':
                // Case switches mean the same in Qt and take up no position, so literais_ gets no
                // entry; adding one would shift the positions after it.
                qt += c;
                continue;
            case '!':
                continue;
            case '\\':
                // The character after a backslash is taken as it stands. A backslash at the very
                // end leaves the literal null, and it is skipped below.
                if (i + 1 < desenho.size()) literal = desenho.at(++i);
                break;
            default:
                literal = c;
                break;
        }
        if (literal.isNull()) continue;
        // A fixed H, for instance, must be written as \H, or Qt would read it as a hexadecimal
        // digit.
        if (kEspeciaisQt.contains(literal)) qt += QLatin1Char('\\');
        qt += literal;
        literais_ << true;
    }
    editcodigo->setInputMask(qt + QLatin1Char(';') + branco_);
}

// Gives the code as a LIKE pattern in which an unfilled position is "_", matching one character of
// whatever kind. The display text is used under a mask because text() drops the blanks, and the
// later characters would then slide out of the positions ComandoPorCodigo cuts at. With the mask
// "99.99;0;_" and 01 typed, the box shows "01.__" and the result is "01__".
QString TFrmLocalizadespesa::TextoCodigo() const {
    QString texto = editcodigo->inputMask().isEmpty() ? editcodigo->text() : editcodigo->displayText();
    if (!editcodigo->inputMask().isEmpty() && !salvaLiterais_) {
        QString semLiterais;
        // Literals are removed by position, not by character, so a typed character equal to a
        // literal stays.
        for (qsizetype i = 0; i < texto.size(); ++i)
            if (i >= literais_.size() || !literais_.at(i)) semLiterais += texto.at(i);
        texto = semLiterais;
    }
    if (!editcodigo->inputMask().isEmpty()) texto.replace(branco_, QLatin1Char('_'));
    texto.replace(QLatin1Char(' '), QLatin1Char('_'));
    return texto.trimmed();
}

// Builds the search by code, with one condition per part of the table joined by "and". An unknown
// tag gives an empty sql, which the caller must test for.
TFrmLocalizadespesa::Comando TFrmLocalizadespesa::ComandoPorCodigo(int tag, const QString& codigo) {
    const Tabela* t = tabelaDoTag(tag);
    if (!t) return {};
    Comando c;
    c.sql = u"select * from "_s + QLatin1String(t->nome) + u" where "_s;
    // Each part is bound as a parameter; the cast lets the pattern be longer
    // than the column it is matched against.
    for (qsizetype i = 0; i < t->partes.size(); ++i) {
        const Parte& p = t->partes.at(i);
        if (i > 0) c.sql += u" and "_s;
        c.sql += QLatin1String(p.coluna) + u" like cast(? as varchar(100))"_s;
        // For TABORGAO "01__" is cut into "01" and "__". A code too short for a part yields an
        // empty piece, whose pattern "%" accepts whatever non-null value the column has.
        const QString parte = p.posicao == 0 ? codigo : codigo.mid(p.posicao - 1, p.tamanho);
        c.parametros << parte + QLatin1Char('%');
    }
    c.sql += QLatin1String(t->ordem);
    return c;
}

TFrmLocalizadespesa::Comando TFrmLocalizadespesa::ComandoPorNome(int tag, const QString& nome) {
    const Tabela* t = tabelaDoTag(tag);
    if (!t) return {};
    // Text and parameters of the filter come from the same call and must stay together, so that
    // placeholders and values match.
    const FiltroPalavras f = MontaFiltroPalavrasParametros(u"NOME"_s, nome.trimmed());
    return {u"select * from "_s + QLatin1String(t->nome) + u" where "_s + f.sql + QLatin1String(t->ordem),
            f.parametros};
}

void TFrmLocalizadespesa::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormActivate();
}

// Runs the last command again each time the dialog is shown, so the rows are read afresh. With no
// command yet the grid stays empty.
void TFrmLocalizadespesa::FormActivate() {
    if (!cdsLocaliza.CommandText.isEmpty()) cdsLocaliza.AbreConsulta();
}

bool TFrmLocalizadespesa::eventFilter(QObject* objeto, QEvent* evento) {
    if ((objeto == editcodigo || objeto == Editnome) &&
        (evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease)) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter) {
            // Enter moves to the grid (and never presses a button).
            if (evento->type() == QEvent::KeyPress) gridpesquisa->setFocus();
            // The release is swallowed as well, otherwise it would go on to start a search.
            return true;
        }
        // The search waits for the release because the box has taken in the typed character by
        // then. Keys that change no text, such as the arrows, also run it.
        if (evento->type() == QEvent::KeyRelease && static_cast<QWidget*>(objeto)->hasFocus()) {
            if (objeto == editcodigo)
                editcodigoKeyUp();
            else
                EditnomeKeyUp();
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFrmLocalizadespesa::editcodigoKeyUp() {
    // Closing first means that an unknown tag leaves an empty grid rather than the rows of the
    // previous search.
    cdsLocaliza.Close();
    const Comando c = ComandoPorCodigo(Tag, TextoCodigo());
    // Clearing from code produces no key event, so the other box does not start a search of its
    // own.
    Editnome->clear();
    if (c.sql.isEmpty()) return;
    cdsLocaliza.CommandText = c.sql;
    // The values follow the order of the "?" marks in the command, so both have to be replaced
    // together before the query opens.
    cdsLocaliza.Parametros = c.parametros;
    cdsLocaliza.AbreConsulta();
}

void TFrmLocalizadespesa::EditnomeKeyUp() {
    cdsLocaliza.Close();
    editcodigo->clear();
    const Comando c = ComandoPorNome(Tag, Editnome->text());
    if (c.sql.isEmpty()) return;
    cdsLocaliza.CommandText = c.sql;
    cdsLocaliza.Parametros = c.parametros;
    cdsLocaliza.AbreConsulta();
}

void TFrmLocalizadespesa::gridpesquisaTitleClick(const QString& campo) {
    if (!cdsLocaliza.Active() || campo.isEmpty()) return;
    // Sorts the rows already fetched by the clicked column, without a new query; going to the
    // first record then brings the selection to the top.
    cdsLocaliza.SetIndexFieldNames(campo);
    cdsLocaliza.First();
}

// Accepts even when the search found nothing, so whoever opened the dialog has to check that there
// is a row before reading it.
void TFrmLocalizadespesa::BtnOkClick() { accept(); }
void TFrmLocalizadespesa::BtnCancelaClick() { reject(); }

// The four navigation buttons move the dataset's cursor and leave the grid to follow through its
// listener. Before the first search the dataset is closed and they do nothing.
void TFrmLocalizadespesa::BtnPrimeiroClick() {
    if (cdsLocaliza.Active()) cdsLocaliza.First();
}
void TFrmLocalizadespesa::BtnAnteriorClick() {
    if (cdsLocaliza.Active()) cdsLocaliza.Prior();
}
void TFrmLocalizadespesa::BtnProximoClick() {
    if (cdsLocaliza.Active()) cdsLocaliza.Next();
}
void TFrmLocalizadespesa::BtnUltimoClick() {
    if (cdsLocaliza.Active()) cdsLocaliza.Last();
}
