/*
 * Lets the user reclassify payables commitments in a grid, marks units and categories in error in
 * red, and prints a listing of the errors. The reference tables are loaded in the constructor and
 * the query opens on the first show, because the marking judges every row from those tables in
 * memory. A posted row is checked in Query1BeforePost and written to the database at once by
 * Query1AfterPost, so neither closing button undoes it. Tag suspends that check during the bulk
 * correction. RegraAudesp serves both the marking and the listing, and the listing reads the
 * database afresh. Destroying the window updates the cancellation entries.
 */
#include "rreo/anexo09/URestosManutencao.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/ErroBanco.h"
#include "core/comum/Fundo.h"
#include "core/digitacao/GradeEdicao.h"
#include "core/janelas/LocalizaDespesa.h"
#include "core/comum/Utilitarios.h"
#include "platform/db/Auxiliares.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Arquivos.h"
#include "platform/text/Datas.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/text/Numeros.h"
#include "platform/text/Win1252.h"
#include "platform/ui/Mensagens.h"

// The destructor sets this back to null, but only when it points to the window being destroyed, so
// a second instance does not clear the pointer to the first.
TfrmrestosManu* frmrestosManu = nullptr;

using namespace Qt::StringLiterals;

namespace {

const QString kTituloUnidade = u"COD. LOC. ANT - F1"_s;
const QString kTituloCategoria = u"CATEC ANT.- F2"_s;

// The red of the unit and category cells in error, over the row colours.
class DelegadoErro : public DelegadoEdicao {
public:
    // campoErro names the calculated boolean that decides the colour, so one class serves both
    // columns: ERROCODLO for the unit and ERROCATEC for the category.
    DelegadoErro(const QString& campoErro, QObject* pai) : DelegadoEdicao(pai), campoErro_(campoErro) {
        corSelecao = QColor(247, 222, 156);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* modelo = qobject_cast<const ModeloEdicao*>(index.model());
        // The flag is read from the row's record and not from the cell's own text. Without a
        // ModeloEdicao behind the index, or with the flag false, the ordinary painting applies.
        if (!modelo || !modelo->ValorNaLinha(index.row(), campoErro_).toBool()) {
            DelegadoEdicao::paint(painter, option, index);
            return;
        }
        // The option arrives const, and initStyleOption is what puts the cell's text and alignment
        // into the copy; without it drawText would have nothing to draw.
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        painter->save();
        // The fill covers the whole cell whatever its selection state, so a cell in error stays
        // red on the selected row too. The save and restore around it keep the black pen from
        // reaching the next cells.
        painter->fillRect(o.rect, QColor(255, 0, 0));
        painter->setPen(Qt::black);
        painter->drawText(o.rect.adjusted(3, 0, -3, 0), int(o.displayAlignment), o.text);
        painter->restore();
    }

private:
    QString campoErro_;
};

QString texto(ClientDataSet& d, const char* campo) { return d.FieldByName(QLatin1String(campo)).AsString(); }

// A group of the listing's checks: blank counts as 0, anything that is not
// a number is invalid.
bool grupoValido(const QString& valor, const QList<int>& validos) {
    // Leading zeros do not matter: "001" converts to 1 and is accepted where 1 is listed. Neither
    // of the two lists below holds 0, so a blank group is reported by both checks.
    const QString t = valor.trimmed();
    if (t.isEmpty()) return validos.contains(0);
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && validos.contains(n);
}

QList<int> fontesValidas() { return {1, 2, 3, 4, 5, 6, 7, 91, 92, 93, 94, 95, 96, 97}; }
QList<int> aplicacoesValidas() {
    return {1,   100, 110, 111, 120, 121, 130, 131, 200, 210, 211, 220, 221, 230, 231,
            240, 241, 250, 251, 252, 253, 300, 310, 311, 320, 330, 340, 400, 410, 411,
            420, 430, 440, 450, 460, 470, 500, 510, 511, 600, 610, 611, 612, 620};
}

}  // namespace

// Builds the widgets, then sets up Query1 without opening it. FormCreate has to run before the
// query opens, since the calculated fields depend on the sets it loads.
TfrmrestosManu::TfrmrestosManu(QWidget* dono) : QDialog(dono) {
    setObjectName(u"frmrestosManu"_s);
    setWindowTitle(u"Manutenção de Restos a Pagar para adequação das classificações do Projeto do Tribunal"_s);
    auto* v = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* instrucao = new QLabel(
        u"Defina abaixo a Unidade Orçamentária, Funcional e Categoria de \rdepesa dos Empenhos de Restos a Pagar"_s,
        this);
    topo->addWidget(instrucao, 1);
    auto* vermelho = new QLabel(this);
    vermelho->setFixedSize(14, 14);
    vermelho->setStyleSheet(u"background: rgb(255,0,0)"_s);
    topo->addWidget(vermelho);
    topo->addWidget(new QLabel(u"Classificação com Erro"_s, this));
    BitBtn1 = new QPushButton(u"Corrigir p/ 99"_s, this);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    BitBtn1->setToolTip(u"Altera todas as categorias sem desdobro, colocando o desdobro 99 (Outras)."_s);
    topo->addWidget(BitBtn1);
    CKCASCATA = new QCheckBox(u"Visualizar apenas Erros"_s, this);
    CKCASCATA->setObjectName(u"CKCASCATA"_s);
    topo->addWidget(CKCASCATA);
    v->addLayout(topo);

    DBGrid1 = new GradeEdicao(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->delegado()->corSelecao = QColor(247, 222, 156);
    DBGrid1->modelo()->corImpar = QColor(239, 239, 230);
    DBGrid1->modelo()->corPar = QColor(247, 247, 239);
    // The filter is what brings F1 and F2 on the grid to DBGrid1KeyDown, through eventFilter.
    DBGrid1->installEventFilter(this);
    v->addWidget(DBGrid1, 1);

    auto* atual = new QHBoxLayout;
    lblEmpenho = new QLabel(this);
    lblFornecedor = new QLabel(this);
    lblValor = new QLabel(this);
    atual->addWidget(new QLabel(u"Empenho:"_s, this));
    atual->addWidget(lblEmpenho);
    atual->addWidget(new QLabel(u"Fornecedor:"_s, this));
    atual->addWidget(lblFornecedor, 1);
    atual->addWidget(new QLabel(u"Valor:"_s, this));
    atual->addWidget(lblValor);
    v->addLayout(atual);
    auto* historico = new QHBoxLayout;
    historico->addWidget(new QLabel(u"Histórico:"_s, this));
    lblHistorico = new QLabel(this);
    lblHistorico->setWordWrap(true);
    historico->addWidget(lblHistorico, 1);
    v->addLayout(historico);

    auto* botoes = new QHBoxLayout;
    btnimprime = new QPushButton(u"Imprimir Erros"_s, this);
    btnimprime->setObjectName(u"btnimprime"_s);
    // Stays hidden until FormShow, which reveals it only when estado_ is SP.
    btnimprime->setVisible(false);
    botoes->addWidget(btnimprime);
    botoes->addStretch(1);
    BtnImprimir = new QPushButton(u"&Ok"_s, this);
    BtnImprimir->setObjectName(u"BtnImprimir"_s);
    BtnImprimir->setDefault(true);
    btncancel = new QPushButton(u"&Cancela"_s, this);
    btncancel->setObjectName(u"btncancel"_s);
    botoes->addWidget(BtnImprimir);
    botoes->addWidget(btncancel);
    v->addLayout(botoes);
    resize(980, 560);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // clicked fires on the user's action and not on setChecked, so code that changes the box must
    // call CKCASCATAClick itself to have the filter follow.
    connect(CKCASCATA, &QCheckBox::clicked, this, [this] { CKCASCATAClick(); });
    connect(btnimprime, &QPushButton::clicked, this, [this] { btnimprimeClick(); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { BtnImprimirClick(); });
    connect(btncancel, &QPushButton::clicked, this, [this] { btncancelClick(); });

    // The inner joins drop a commitment whose FICHA or CODIF has no match. Negative amounts are
    // left out of the grid; FormDestroy classifies those entries from the commitment they refer
    // to.
    Query1.CommandText =
        u"SELECT DESPES.*,DESFOR.NOME FROM DESPES \r\nINNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA\r\n"
        "INNER JOIN DESFOR ON DESFOR.CODIF=DESPES.CODIF\r\nWHERE DESDIS.BALCO LIKE '3211%' AND VADEM>=0\r\n"_s;
    // Edits go back to DESPES alone, located by PKEMP. NOME comes from the joined DESFOR and is
    // not a column to write there, hence its exclusion.
    Query1.TabelaAtualizacao = u"DESPES"_s;
    Query1.CamposChave = {u"PKEMP"_s};
    Query1.CamposNaoGravados = {u"NOME"_s};
    Query1.CamposCalculados = {FieldDef(u"ERROCODLO"_s, FieldType::Boolean),
                               FieldDef(u"ERROCATEC"_s, FieldType::Boolean)};
    Query1.OnCalcFields = [this](ClientDataSet& d) { Query1CalcFields(d); };
    Query1.BeforePost = [this](ClientDataSet& d) { Query1BeforePost(d); };
    Query1.AfterPost = [this](ClientDataSet& d) { Query1AfterPost(d); };
    Query1.AfterScroll = [this](ClientDataSet&) { mostraAtual(); };

    // DBGrid1KeyDown opens the lookup through this callable and takes the choice only when it
    // returns mrOk. A replacement has to keep that result.
    mostraLocaliza = [](TFrmLocalizadespesa& f) { return MostraSobreFundo(&f); };
    FormCreate();
    montaRelatorio();
}

TfrmrestosManu::~TfrmrestosManu() {
    FormDestroy();
    if (frmrestosManu == this) frmrestosManu = nullptr;
}

// Maps each account code beginning with 3 to its TIPO, both trimmed so that padded columns still
// match the codes built by ContaAudesp. The map is emptied first, so a failed query leaves it
// empty and not with old accounts; a repeated code keeps the last TIPO read.
void TfrmrestosManu::carregaContas(QHash<QString, QString>& contas) {
    contas.clear();
    for (const auto& l :
         db::buscaTodas(dm->Conexao, u"SELECT BALCO,TIPO FROM CONPLA_TCE WHERE BALCO LIKE '3%'"_s).linhas)
        contas.insert(l[0].toString().trimmed(), l[1].toString().trimmed());
}

void TfrmrestosManu::FormCreate() {
    // The marking needs no query per record: units and the court's accounts
    // are read once.
    carregaContas(contas_);
    unidades_.clear();
    for (const auto& l : db::buscaTodas(dm->Conexao, u"SELECT CODLO FROM TABUNIDADE"_s).linhas)
        unidades_.insert(l[0].toString().trimmed());
    // A null or absent state becomes an empty text, and CategoriaComErro then applies the simpler
    // rule used outside SP.
    estado_ = db::valorUnico(dm->Conexao, u"SELECT EST FROM CADCLI"_s).toString().trimmed();
}

// The data is loaded on the first showing only; hiding and showing the window again keeps the open
// query and the user's position. FormShow sets the same flag, so calling it directly beforehand
// does not load twice.
void TfrmrestosManu::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!mostrada_) {
        mostrada_ = true;
        FormShow();
    }
}

void TfrmrestosManu::FormShow() {
    mostrada_ = true;
    Query1.AbreConsulta();
    DBGrid1->setDataSet(&Query1);
    struct Coluna {
        const char* campo;
        QString titulo;
        bool leitura;
        int largura;
    };
    // The order of this list is the order on screen, and the boolean marks a column as read-only.
    // The six classification columns can be edited; the data identifying the commitment cannot.
    const Coluna colunas[] = {{"CODLO_ANT", kTituloUnidade, false, 110},
                              {"CATEC_ANT", kTituloCategoria, false, 100},
                              {"CFPRO_ANT", u"CFPRO ANT."_s, false, 150},
                              {"FRG", u"F.R."_s, false, 40},
                              {"VINGRUPO", u"GRUPO-C.A."_s, false, 75},
                              {"VINCODIGO", u"C.A."_s, false, 45},
                              {"NEMPG", u"NEMPG"_s, true, 80},
                              {"TPEM", u"TPEM"_s, true, 40},
                              {"DATAE", u"DATAE"_s, true, 80},
                              {"NOME", u"NOME"_s, true, 220},
                              {"VADEM", u"VADEM"_s, true, 100},
                              {"CODIF", u"CODIF"_s, true, 60},
                              {"SUBEM", u"SUBEM"_s, true, 50},
                              {"ANULA", u"ANULA"_s, true, 45}};
    // Bound by reference, so the changes reach the model's own list. Every column starts hidden
    // and read-only, which keeps fields brought by DESPES.* but not listed above out of sight and
    // out of reach.
    QList<ColunaGrade>& cs = DBGrid1->modelo()->colunas();
    for (ColunaGrade& c : cs) {
        c.visivel = false;
        c.somenteLeitura = true;
    }
    int posicao = 0;
    for (const Coluna& c : colunas) {
        const int i = DBGrid1->modelo()->coluna(QLatin1String(c.campo));
        // A field absent from the result is skipped without using up a position, so the remaining
        // columns stay contiguous.
        if (i < 0) continue;
        cs[i].visivel = true;
        cs[i].titulo = c.titulo;
        cs[i].somenteLeitura = c.leitura;
        cs[i].largura = c.largura;
        // moveSection works on visual positions, and each move shifts the other columns. The
        // current position of column i therefore has to be asked for again in every pass.
        const int visual = DBGrid1->horizontalHeader()->visualIndex(i);
        DBGrid1->horizontalHeader()->moveSection(visual, posicao++);
    }
    // The view does not take ownership of a column delegate, so the grid is given as parent and
    // deletes it. The index is the logical one, unaffected by the moves above.
    DBGrid1->setItemDelegateForColumn(DBGrid1->modelo()->coluna(u"CODLO_ANT"_s),
                                      new DelegadoErro(u"ERROCODLO"_s, DBGrid1));
    DBGrid1->setItemDelegateForColumn(DBGrid1->modelo()->coluna(u"CATEC_ANT"_s),
                                      new DelegadoErro(u"ERROCATEC"_s, DBGrid1));
    DBGrid1->aplicaColunas();
    const bool sp = estado_ == u"SP"_s;
    btnimprime->setVisible(sp);
    btnimprime->setEnabled(sp);
    CKCASCATA->setVisible(true);
    mostraAtual();
}

// Runs on every scroll of Query1 and once at the end of FormShow. With no current record the
// labels are cleared, so that they do not go on showing a commitment that has left the view.
void TfrmrestosManu::mostraAtual() {
    if (!Query1.Active() || Query1.IsEmpty()) {
        for (QLabel* l : {lblEmpenho, lblFornecedor, lblValor, lblHistorico}) l->clear();
        return;
    }
    lblEmpenho->setText(texto(Query1, "NEMPG"));
    lblFornecedor->setText(texto(Query1, "NOME"));
    lblValor->setText(numeros::formata(u"#,0.00;-#,0.00"_s, Query1.FieldByName(u"VADEM"_s).AsFloat()));
    lblHistorico->setText(texto(Query1, "PRODU"));
}

// ---- the marking ---------------------------------------------------------------

QString TfrmrestosManu::ContaAudesp(const QString& catec) {
    QString conta = u"3"_s;
    for (int p : {0, 2, 4, 5, 7, 8, 10, 11})
        if (p < catec.size()) conta += catec.at(p);
    return conta;
}

// Looks for the account, zeroing digits from the right until one is found; k then tells how many
// leading digits were left untouched. With "331901101" absent and "331901100" present, the second
// pass finds it with k = 8: type S asks for the sub-element, another type is accepted.
TfrmrestosManu::ErroAudesp TfrmrestosManu::RegraAudesp(const QString& catec, const QHash<QString, QString>& contas) {
    QString conta = ContaAudesp(catec);
    const int tamanho = static_cast<int>(conta.size());
    int k = tamanho;
    bool achou = false;
    // The nearest parent: the last digits zeroed one by one, within the
    // code's own length.
    while (true) {
        achou = contas.contains(conta);
        if (achou || k <= 1) break;
        conta[k - 1] = u'0';
        --k;
    }
    // Reaching k = 1 means nothing matched below the leading 3, so the category counts as
    // nonexistent even if that last, fully zeroed code is an account. An empty category starts at
    // k = 1 and ends here too. Past this line the account was found.
    if (k <= 1) return ErroAudesp::NaoExiste;
    if (contas.value(conta) != u"S"_s) return ErroAudesp::Nenhum;
    // A synthetic account: only the sub-element is missing when nothing
    // above it was zeroed.
    return k == tamanho || k >= 7 ? ErroAudesp::InformeSubelemento : ErroAudesp::NaoExiste;
}

bool TfrmrestosManu::CategoriaComErro(const QString& catec, const QString& estado,
                                      const QHash<QString, QString>& contas) {
    const QString c = catec.trimmed();
    if (c.isEmpty()) return true;
    if (estado != u"SP"_s) return catec.mid(4, 2).trimmed().isEmpty();
    // Fewer than five characters cannot reach the modality, so the category is refused before any
    // parent account could make it pass.
    if (c.size() < 5) return true;
    return RegraAudesp(catec, contas) != ErroAudesp::Nenhum;
}

// Works only on the sets in memory, as it is evaluated record by record. A unit added to
// TABUNIDADE while the window is open stays marked until the window is created again.
void TfrmrestosManu::Query1CalcFields(ClientDataSet& d) {
    d.FieldByName(u"ERROCODLO"_s).SetAsBoolean(!unidades_.contains(texto(d, "CODLO_ANT").trimmed()));
    d.FieldByName(u"ERROCATEC"_s).SetAsBoolean(CategoriaComErro(texto(d, "CATEC_ANT"), estado_, contas_));
}

// ---- saving ------------------------------------------------------------------------

void TfrmrestosManu::Query1BeforePost(ClientDataSet& d) {
    // Tag is 1 only while BitBtn1Click runs. Its posts go through unchecked, otherwise one refused
    // record would raise a message and stop the correction halfway.
    if (Tag != 0) return;
    // No row found yields an invalid variant, which is the refusal. Throwing OperacaoCancelada is
    // what stops the post; showing the message alone would let the record through.
    if (!db::valorUnico(dm->Conexao, u"SELECT CODLO FROM TABUNIDADE WHERE CODLO=?"_s, {texto(d, "CODLO_ANT")})
             .isValid()) {
        ui::mensagem(u"Atenção"_s,
                     u"Unidade orçamentária inválida para o atual exercício! Pressione F1 para consultar!"_s,
                     ui::Icone::Aviso, ui::Botao::Ok, ui::Botao::Ok, this);
        throw OperacaoCancelada();
    }
    // This check is against TABCATEC, while the red mark in SP follows CONPLA_TCE. A category can
    // therefore be accepted here and still be shown in error.
    if (!db::valorUnico(dm->Conexao, u"SELECT CATEC FROM TABCATEC WHERE CATEC=?"_s, {texto(d, "CATEC_ANT")})
             .isValid()) {
        ui::mensagem(u"Atenção"_s, u"Categoria inválida para o atual exercício! Pressione F2 para consultar!"_s,
                     ui::Icone::Aviso, ui::Botao::Ok, ui::Botao::Ok, this);
        throw OperacaoCancelada();
    }
}

void TfrmrestosManu::Query1AfterPost(ClientDataSet& d) {
    // The row and the payables register's unit in one transaction: both
    // written, or neither, the change then kept in the grid for another try.
    const bool propria = !dm->Conexao.emTransacao();
    if (propria) Transacao.inicia(dm->Conexao);
    QString erro;
    try {
        // PKEMPR links the commitment to its row in FRESPA. When it is null or blank there is no
        // such row to update, and only DESPES is written.
        const QVariant pkempr = d.FieldByName(u"PKEMPR"_s).Value();
        if (pkempr.isValid() && !pkempr.isNull() && !pkempr.toString().trimmed().isEmpty())
            db::executaSql(dm->Conexao, u"UPDATE FRESPA SET CODLO_ANT=? WHERE PKEMP=?"_s,
                           {d.FieldByName(u"CODLO_ANT"_s).Value(), pkempr});
        // Failures here come back as a count with their messages, not only as exceptions. Both
        // ways end in `erro`, so a single test below decides between commit and rollback.
        if (Query1.ApplyUpdates(0, true) > 0) erro = Query1.ErrosAplicacao.join(u"\n"_s);
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    }
    if (erro.isEmpty()) {
        // The commit has its own try because it can fail as well; its message then follows the
        // same path to the rollback as an earlier error.
        try {
            if (Transacao.ativa()) Transacao.commit();
            return;
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
    }
    // Rolled back before the error is reported, so that the transaction is not held open
    // meanwhile.
    if (Transacao.ativa()) Transacao.rollback();
    TrataErroBanco(erro);
}

// Called from the destructor, so it runs whether the window was accepted or cancelled. Errors are
// caught here because an exception leaving a destructor ends the program.
void TfrmrestosManu::FormDestroy() {
    // The cancellation entries take the classification of the commitment
    // they cancel, so that annex IX finds them under the same power, body
    // and modality. In a transaction of its own.
    if (!dm || !dm->Conexao.conectada()) return;
    try {
        db::Transacao t;
        const bool propria = !dm->Conexao.emTransacao();
        if (propria) t.inicia(dm->Conexao);
        // PKEMPA of the cancellation points to PKEMP of the commitment. The three columns are
        // overwritten each time, so a classification typed directly on a cancellation does not
        // last; where PKEMPA matches nothing the subqueries give null.
        db::executaSql(dm->Conexao,
                       u"UPDATE DESPES B SET B.CODLO_ANT=(SELECT A.CODLO_ANT FROM DESPES A WHERE A.PKEMP=B.PKEMPA),"
                       "B.CFPRO_ANT=(SELECT A.CFPRO_ANT FROM DESPES A WHERE A.PKEMP=B.PKEMPA),"
                       "B.CATEC_ANT=(SELECT A.CATEC_ANT FROM DESPES A WHERE A.PKEMP=B.PKEMPA) "
                       "WHERE B.FICHA IN (SELECT FICHA FROM DESDIS WHERE DESDIS.BALCO LIKE '3211%') AND B.VADEM<0 "_s);
        if (propria) t.commit();
    } catch (const std::exception& e) {
        TrataErroBanco(QString::fromUtf8(e.what()));
    }
}

// ---- the grid's keys and the filter ----------------------------------------------------

bool TfrmrestosManu::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_F1 || tecla == Qt::Key_F2) {
            DBGrid1KeyDown(tecla);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Opens the lookup for the current record, units on F1 and categories on F2, whichever column has
// the focus. The chosen code is left in the record under edit, and its validation waits for the
// post.
void TfrmrestosManu::DBGrid1KeyDown(int tecla) {
    if (tecla != Qt::Key_F1 && tecla != Qt::Key_F2) return;
    if (!Query1.Active() || Query1.IsEmpty()) return;
    const bool unidade = tecla == Qt::Key_F1;
    TFrmLocalizadespesa f(this);
    f.Tag = unidade ? 3 : 13;
    // The category mask has the layout whose digit positions ContaAudesp relies on; changing one
    // requires changing the other.
    f.DefineMascara(unidade ? u"999999;1;_"_s : u"9.9.99.99.99;1;_"_s);
    f.cdsLocaliza.CommandText = unidade
                                    ? u"SELECT * FROM TABUNIDADE ORDER BY PODER,ORGAO,UNIDADE"_s
                                    : u"SELECT * FROM TABCATEC ORDER BY CATEGORIA,GRUPO,MODALIDADE,ELEMENTO,DESDOBRO"_s;
    if (unidade) {
        // Units whose code starts with 9 are not offered.
        f.cdsLocaliza.SetFilter(u"codlo<>'9*'"_s);
        f.cdsLocaliza.SetFiltered(true);
    }
    if (mostraLocaliza(f) != mrOk || !f.cdsLocaliza.Active() || f.cdsLocaliza.IsEmpty()) return;
    // The open cell editor is confirmed before the chosen code is set, so that text still being
    // typed does not land on top of it afterwards.
    DBGrid1->confirmaEdicao();
    if (Query1.GetState() != ClientDataSet::State::Edit) Query1.Edit();
    if (unidade)
        Query1.FieldByName(u"codlo_ant"_s).SetAsString(f.cdsLocaliza.FieldByName(u"codlo"_s).AsString());
    else
        Query1.FieldByName(u"catec_ant"_s).SetAsString(f.cdsLocaliza.FieldByName(u"catec"_s).AsString());
}

// The filter works on the calculated flags, so a record corrected while it is on can drop out of
// the view. The view goes back to its first record after either change.
void TfrmrestosManu::CKCASCATAClick() {
    if (CKCASCATA->isChecked()) {
        Query1.SetFilter(u"ERROCODLO = TRUE AND ERROCATEC = TRUE"_s);
        Query1.SetFiltered(true);
    } else {
        Query1.SetFiltered(false);
        Query1.SetFilter(QString());
    }
    if (Query1.Active()) Query1.First();
}

// ---- "Corrigir p/ 99" -------------------------------------------------------------------

void TfrmrestosManu::BitBtn1Click() {
    // The default answer is No, since the posts are written to the database as they happen and the
    // Cancel button does not bring the old categories back.
    if (!ui::pergunta(u"Atenção"_s,
                      u"Esta opção altera todos os empenhos de restos a pagar, completando com 99 os desdobros de "
                      "elemento dos empenhos com problema de classificação AUDESP. Deseja continuar?"_s,
                      ui::Icone::Pergunta, ui::Botao::Nao, this))
        return;
    if (!Query1.Active()) return;
    Tag = 1;
    DBGrid1->setUpdatesEnabled(false);
    // The destructor puts the repainting and Tag back on every way out, exceptions included. Left
    // at 1, Tag would disable the checks of Query1BeforePost for the user's own edits.
    struct Restaura {
        TfrmrestosManu* w;
        ~Restaura() {
            w->DBGrid1->setUpdatesEnabled(true);
            w->Tag = 0;
        }
    } restaura{this};
    // The records shown (the filter as it stands) whose category is in
    // error, by key: a corrected one may leave the filtered view.
    QVariantList chaves;
    for (Query1.First(); !Query1.Eof(); Query1.Next())
        if (Query1.FieldByName(u"ERROCATEC"_s).AsBoolean()) chaves << Query1.FieldByName(u"PKEMP"_s).Value();
    // Replacement application groups by the record's TIPO. All five are in the list of
    // aplicacoesValidas, so a group set here passes the listing's check.
    static const QHash<QString, QString> kGrupoPorTipo{
        {u"EI"_s, u"210"_s}, {u"EF"_s, u"220"_s}, {u"SD"_s, u"310"_s}, {u"FM"_s, u"251"_s}, {u"FO"_s, u"252"_s}};
    for (const QVariant& chave : chaves) {
        // Keys are searched again one by one because the view may have changed since they were
        // collected; one no longer found is passed over.
        if (!Query1.Locate(u"PKEMP"_s, chave)) continue;
        Query1.Edit();
        // The first ten characters run up to the last dot, so "3.1.90.11.00" becomes
        // "3.1.90.11.99". A sub-element already filled in is replaced too.
        Query1.FieldByName(u"CATEC_ANT"_s).SetAsString(texto(Query1, "CATEC_ANT").left(10) + u"99"_s);
        // Only the group "001" is exchanged, and only for a TIPO in the table. Any other record
        // keeps its group and code and has just the category changed.
        if (texto(Query1, "VINGRUPO") == u"001"_s) {
            const QString tipo = texto(Query1, "TIPO").trimmed();
            if (kGrupoPorTipo.contains(tipo)) {
                Query1.FieldByName(u"VINGRUPO"_s).SetAsString(kGrupoPorTipo.value(tipo));
                Query1.FieldByName(u"VINCODIGO"_s).SetAsString(u"000"_s);
            }
        }
        // Query1AfterPost saves each record as it is posted, so outside a surrounding transaction
        // the ones already corrected stay saved if a later one fails.
        Query1.Post();
    }
    Query1.First();
}

// ---- the error listing ------------------------------------------------------------------

QString TfrmrestosManu::ArquivoErros() { return arquivos::localiza(BuscaCaminho(u"D"_s), u"RPAUDESP.TXT"_s); }

// Reads the database and not Query1: the grid's filter has no effect and an edit not yet posted is
// not seen. Commitments of amount zero appear in the grid but not here, as both queries ask for
// vadem>0. One commitment may be listed several times, once for each rule it breaks.
QStringList TfrmrestosManu::LinhasErros() {
    QStringList linhas;
    auto n = [](const db::Resultado& r, const QVector<QVariant>& l, const char* campo) {
        return l[r.indiceCampo(QLatin1String(campo))];
    };
    auto inicio = [&](const db::Resultado& r, const QVector<QVariant>& l) {
        return u" EMPENHO N ->"_s + CompletaDireita(n(r, l, "NEMPG").toString(), u" "_s, 10) + u" "_s +
               datas::dataCurta(n(r, l, "DATAE").toDate());
    };
    auto valor = [&](const db::Resultado& r, const QVector<QVariant>& l) {
        return EspacosEsquerda(numeros::formata(u"#,##0.00"_s, n(r, l, "VADEM").toDouble()), 15);
    };
    auto nome = [&](const db::Resultado& r, const QVector<QVariant>& l) { return n(r, l, "NOME").toString(); };
    const QString base =
        u"SELECT NEMPG,DATAE,NOME,CAST(SUBSTRING(PRODU FROM 1 FOR 250) AS VARCHAR(250)) PRODU,CODLO_ANT,VADEM "
        "FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA INNER JOIN DESFOR ON DESFOR.CODIF=DESPES.CODIF "
        "WHERE "_s;
    const QString fim = u" AND DESDIS.BALCO LIKE '3211%' and vadem>0"_s;
    struct Secao {
        QString condicao;
        QStringList cabecalho;
        bool formatoA;
    };
    // Each condition is placed between `base` and `fim`, which begins with AND. The ones with OR
    // need their parentheses: AND binds tighter, and without them a null unit would be listed
    // whatever its account or amount. The last section checks against DESORC, not the TABUNIDADE
    // used by the grid, and skips null units because NOT IN is not true for them.
    const Secao secoes[] = {
        {u"(DESPES.CODLO_ANT IS NULL OR DESPES.CODLO_ANT='')"_s,
         {u"<<  EMPENHOS SEM UNIDADE ORÇAMENTÁRIA  >> "_s,
          u"PARA CORRIGIR OS ERROS ABAIXO CLIQUE SOBRE A LINHA DO EMPENHO E ESPECIFIQUE A UNIDADE ORÇAMENTÁRIA DOS "
          "EMPENHOS A SEGUIR..."_s},
         true},
        {u"(DESPES.CFPRO_ANT IS NULL OR DESPES.CFPRO_ANT='')"_s,
         {u"<<  EMPENHOS SEM FUNCIONAL PROGRAMÁTICA  >> "_s,
          u"PARA CORRIGIR OS ERROS ABAIXO CLIQUE SOBRE A LINHA DO EMPENHO E ESPECIFIQUE A FUNCIONAL DOS EMPENHOS A "
          "SEGUIR..."_s},
         false},
        {u"(DESPES.CATEC_ANT IS NULL OR DESPES.CATEC_ANT='')"_s,
         {u"<<  EMPENHOS SEM CATEGORIA ECÔNOMICA  >> "_s,
          u"PARA CORRIGIR OS ERROS ABAIXO CLIQUE SOBRE A LINHA DO EMPENHO E ESPECIFIQUE A CATEGORIA DOS EMPENHOS A "
          "SEGUIR..."_s},
         false},
        {u"DESPES.CODLO_ANT NOT IN (SELECT CODLO FROM DESORC)"_s,
         {QString(), u"<<  EMPENHOS COM UNIDADE ORÇAMENTÁRIA INVÁLIDA >> "_s,
          u"PARA CORRIGIR OS ERROS ABAIXO CLIQUE SOBRE A LINHA DO EMPENHO E ESPECIFIQUE A UNIDADE ORÇAMENTÁRIA VÁLIDA "
          "PARA O EXERCÍCIO .. "_s,
          QString()},
         false},
    };
    for (const Secao& s : secoes) {
        const db::Resultado r = db::buscaTodas(dm->Conexao, base + s.condicao + fim);
        // A section without records leaves out its heading as well.
        if (r.linhas.isEmpty()) continue;
        linhas += s.cabecalho;
        for (const auto& l : r.linhas) {
            linhas << inicio(r, l) + (s.formatoA ? u" "_s : u"  "_s) + valor(r, l) + u" "_s + nome(r, l);
            linhas << QString();
        }
    }

    // Every commitment against the court's rules.
    QHash<QString, QString> contas;
    // Read again into a local map, so the listing follows the accounts as they are now and not as
    // they were when the window was created.
    carregaContas(contas);
    const db::Resultado r = db::buscaTodas(
        dm->Conexao,
        u"SELECT FRG,DESPES.VINGRUPO,DESPES.VINCODIGO,NEMPG,DATAE,NOME,CAST(SUBSTRING(PRODU FROM 1 FOR 250) AS "
        "VARCHAR(250)) PRODU,CATEC_ANT,CFPRO_ANT,VADEM FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA "
        "INNER JOIN DESFOR ON DESFOR.CODIF=DESPES.CODIF WHERE  DESDIS.BALCO LIKE '3211%'  and vadem>0"_s);
    for (const auto& l : r.linhas) {
        const QString frg = n(r, l, "FRG").toString();
        const QString vingrupo = n(r, l, "VINGRUPO").toString();
        const QString catec = n(r, l, "CATEC_ANT").toString();
        const QString cfpro = n(r, l, "CFPRO_ANT").toString();
        const QString formatoC = inicio(r, l) + u"  "_s + catec + u"  "_s + valor(r, l) + u" "_s + nome(r, l);
        if (!grupoValido(frg, fontesValidas())) {
            linhas << u"<<  F.R. INVÁLIDA (Grupo da fonte de recurso inválido) >> "_s;
            linhas << inicio(r, l) + u" "_s + u" F.R."_s + frg + u"  "_s + valor(r, l) + u" "_s + nome(r, l);
            linhas << QString();
        }
        if (!grupoValido(vingrupo, aplicacoesValidas())) {
            linhas << u"<<  C.A. INVÁLIDA (Grupo do código de Aplicação inválido) >> "_s;
            linhas << inicio(r, l) + u" "_s + u" C.A."_s + vingrupo + u"  "_s + valor(r, l) + u" "_s + nome(r, l);
            linhas << QString();
        }
        const ErroAudesp e = RegraAudesp(catec, contas);
        // A category of up to four characters is always listed, even if a parent account satisfied
        // the rule; it then takes the second heading. A blank one comes out here as nonexistent,
        // besides appearing in the section of commitments without a category when it is null or
        // empty.
        if (catec.size() <= 4 || e != ErroAudesp::Nenhum) {
            linhas << (e == ErroAudesp::InformeSubelemento
                           ? u"<<  CATEGORIA INVÁLIDA (Informe o subelemento) >> "_s
                           : u"<<  CATEGORIA INVÁLIDA (NÃO EXISTE NA TABELA AUDESP) >> "_s);
            linhas << formatoC;
            linhas << QString();
        }
        // At least thirteen characters must remain once the separators are removed. A blank
        // classification has none, so it is listed here in addition to its own section.
        if (TiraSeparadores(cfpro).trimmed().size() < 13) {
            linhas << u"<<  FUNCIONAL INVÁLIDA ("_s + cfpro + u") >> "_s;
            linhas << formatoC;
            linhas << QString();
        }
    }
    return linhas;
}

// Writes the listing to the file and then prints it. If the queries fail, the file still receives
// one line with the failure, replacing the previous listing, and nothing is printed.
void TfrmrestosManu::btnimprimeClick() {
    QStringList linhas;
    QString falha;
    try {
        linhas = LinhasErros();
    } catch (const std::exception& e) {
        falha = QString::fromUtf8(e.what());
        linhas << u"FALHA-> "_s + falha;
    }
    QByteArray bytes;
    // Windows-1252 with CR LF after every line, the last included.
    for (const QString& l : linhas) bytes += win1252::encode(l) + "\r\n";
    try {
        arquivos::gravaAtomico(ArquivoErros(), bytes);
    } catch (const std::exception& e) {
        // The first failure is the one reported; an error in writing the file does not hide the
        // query error that came before it.
        if (falha.isEmpty()) falha = QString::fromUtf8(e.what());
    }
    if (!falha.isEmpty()) {
        TrataErroBanco(falha);
        return;
    }
    // The report object is reused between prints, so both pipelines are emptied first; otherwise
    // the lines of the previous listing would be printed again.
    ppLinhas.clear();
    for (const QString& l : linhas) ppLinhas.append(QVariantList{l});
    ppCliente.clear();
    ppCliente.append(QVariantList{db::valorUnico(dm->Conexao, u"SELECT CLNT1 FROM CADCLI"_s)});
    dm->RelPrint(*relatorio);
}

// Builds the layout once. The report keeps the addresses of ppLinhas and ppCliente, so these must
// live as long as it does and be filled before each print.
void TfrmrestosManu::montaRelatorio() {
    relatorio = std::make_unique<rpt::Report>(u"relatorio"_s);
    rpt::Report& rel = *relatorio;
    rel.page.paper = rpt::Paper::Letter;
    rel.page.setMargins(10, 10, 10, 10);
    rel.pipeline = &ppLinhas;
    // The page width less the two side margins of 10 mm; both the header and the detail are laid
    // out within it.
    const double largura = rel.page.sizeMm().width() - 20;
    rpt::FontSpec titulo;
    titulo.bold = true;
    titulo.size = 10;
    rpt::Band& cab = rel.pageHeader();
    rpt::DBText& cliente = cab.addDBText(u"ppCLNT1"_s, QRectF(0, 0, largura - 30, 5), u"CLNT1"_s, {}, &ppCliente);
    cliente.font = titulo;
    cab.addSystemVariable(u"ppPagina"_s, QRectF(largura - 30, 0, 30, 5), rpt::SystemVariable::PageNOfM,
                          u"Pag. {nn} de {mm}"_s)
        .alignment = Qt::AlignRight | Qt::AlignVCenter;
    double y = 6;
    for (const QString& t : {u"INCONSISTENCIAS - AUDESP"_s, u"RESTOS A PAGAR"_s,
                             u"PRINCIPAIS CORREÇÕES À SEREM FEITAS NOS RESTOS A PAGAR"_s}) {
        // y takes the values 6, 11 and 16, which also gives each label a distinct name: ppTitulo6,
        // ppTitulo11 and ppTitulo16. It ends at 21, so the rule is drawn at 22 and the header is
        // 23 high.
        rpt::Label& l = cab.addLabel(u"ppTitulo%1"_s.arg(y), QRectF(0, y, largura, 5), t, titulo);
        l.alignment = Qt::AlignCenter;
        y += 5;
    }
    cab.addLine(u"ppLinhaCab"_s, QRectF(0, y + 1, largura, 0.2));
    cab.height = y + 2;
    rpt::FontSpec fixa;
    // The columns of the listing are aligned with blanks, as in the text file, and line up only in
    // a fixed-width font.
    fixa.family = u"Liberation Mono"_s;
    fixa.size = 7;
    rpt::Band& det = rel.detail();
    det.height = 3.4;
    det.addDBText(u"ppMemo1"_s, QRectF(0, 0, largura, 3.4), u"LINHA"_s, {}, &ppLinhas).font = fixa;
    rpt::Band& sum = rel.summary();
    sum.height = 8;
    rpt::Label& fim = sum.addLabel(u"ppFim"_s, QRectF(0, 2, largura, 5), u"F I M"_s, titulo);
    fim.alignment = Qt::AlignCenter;
}

// The text in the open cell is confirmed first, so that the post includes it. A record refused by
// Query1BeforePost keeps the window open for correction; with nothing under edit the window simply
// closes.
void TfrmrestosManu::BtnImprimirClick() {
    DBGrid1->confirmaEdicao();
    try {
        if (Query1.Active() &&
            (Query1.GetState() == ClientDataSet::State::Edit || Query1.GetState() == ClientDataSet::State::Insert))
            Query1.Post();
    } catch (const OperacaoCancelada&) {
        return;  // the user was told; the record stays in edit
    }
    accept();
}

// Nothing is posted here, so a record still under edit is not saved, while those posted earlier
// already are.
void TfrmrestosManu::btncancelClick() { reject(); }
