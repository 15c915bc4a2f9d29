/*
 * Gives a yearly annex window its fixed texts and the choice between a consolidated print and one
 * for the entity alone. AoMostrar decides whether that choice is needed and, if so, holds
 * BtnImprimir back until one of the two buttons sets consolidado_. DecideExecucao then turns the
 * choice and EntidadeCamara into an entity code or an empty text.
 */
#include "rgf/comum/JanelaAnualRGF.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/comum/Utilitarios.h"
#include "platform/db/Auxiliares.h"

using namespace Qt::StringLiterals;

namespace {
QPushButton* botaoComTexto(QWidget* pai, QVBoxLayout* v, const QString& texto, const QString& nome,
                           const QString& legenda) {
    auto* linha = new QHBoxLayout;
    auto* rotulo = new QLabel(texto, pai);
    linha->addWidget(rotulo, 1);
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    linha->addWidget(b);
    v->addLayout(linha);
    return b;
}
}  // namespace

JanelaAnualRGF::JanelaAnualRGF(const Familia& familia, const QStringList& memo, QWidget* dono)
    : JanelaAnexo(familia, dono) {
    instalaControlePeriodo(new ControleAnual(this));
    // The cast is unchecked: the period area must already have a QVBoxLayout.
    auto* periodo = static_cast<QVBoxLayout*>(areaPeriodo()->layout());
    LabelPrazo = new QLabel(u"PRAZO DE ENTREGA: \nAté 30 de janeiro do ano subsequente ao de referência"_s, this);
    LabelPrazo->setObjectName(u"LabelPrazo"_s);
    periodo->addWidget(LabelPrazo);
    Memo1 = new QTextEdit(this);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setReadOnly(true);
    Memo1->setPlainText(memo.join(u'\n'));
    TamanhoDasLinhas(Memo1, {memo.join(u'\n')});
    periodo->addWidget(Memo1);

    PnConsolida = new QWidget(this);
    PnConsolida->setObjectName(u"PnConsolida"_s);
    auto* v = new QVBoxLayout(PnConsolida);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new QLabel(u"O relatório está sendo executado pela PREFEITURA, escolha uma das \nopções abaixo:"_s,
                            PnConsolida));
    btnConsolidado = botaoComTexto(PnConsolida, v,
                                   u"Emitir o   relatório  incluindo  os  dados da\nda Entidade Câmara, assim "
                                   u"Consolidando \no relatório."_s,
                                   u"btnConsolidado"_s, u"Consolidado"_s);
    btnPoder = botaoComTexto(PnConsolida, v,
                             u"Emitir o  relatório  excluindo os  dados  da \nda Entidade  Câmara, dessa maneira não "
                             u"\nserão incluidos   os   dados    do     Poder\nLegislativo"_s,
                             u"btnPoder"_s, u"Entidade"_s);
    connect(btnConsolidado, &QPushButton::clicked, this, [this] { btnConsolidadoClick(); });
    connect(btnPoder, &QPushButton::clicked, this, [this] { btnPoderClick(); });
    PnConsolida->setVisible(false);
    static_cast<QVBoxLayout*>(areaOpcoes()->layout())->addWidget(PnConsolida);
    // Stays off until AoMostrar has looked at the client's type.
    BtnImprimir->setEnabled(false);
}

// Forgets the choice made at an earlier showing, so the user of an executive entity is asked
// again.
void JanelaAnualRGF::AoMostrar() {
    consolidado_ = false;
    bool executivo = false;
    if (EntidadeCamara.trimmed().isEmpty()) {
        const QVariant tipo = db::valorUnico(
            dm->Conexao,
            u"SELECT TABEMPRESA.TIPO FROM CADCLI INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA"_s);
        executivo = tipo.toString().trimmed() == u"1"_s;
    }
    BtnImprimir->setEnabled(!executivo);
    PnConsolida->setVisible(executivo);
}

void JanelaAnualRGF::btnConsolidadoClick() {
    consolidado_ = true;
    PnConsolida->setVisible(false);
    BtnImprimir->setEnabled(true);
    update();
}

void JanelaAnualRGF::btnPoderClick() {
    consolidado_ = false;
    PnConsolida->setVisible(false);
    BtnImprimir->setEnabled(true);
    update();
}

// Returns an empty text when EntidadeCamara is filled or the print is consolidated, otherwise the
// code of the entity of TIPO '2'. It may fill EntidadeCamara on the way, after which neither this
// method nor AoMostrar queries the client's type.
QString JanelaAnualRGF::DecideExecucao() {
    if (EntidadeCamara.trimmed().isEmpty()) {
        db::Consulta q(dm->Conexao);
        // The LEFT JOIN keeps the client's row when TABEMPRESA has no match or a null TIPO; CLNT1
        // then stands in.
        q.setSql(
            u"SELECT COALESCE(TABEMPRESA.TIPO, CADCLI.CLNT1) AS TIPO, TABEMPRESA.EMPRESA FROM CADCLI "
            u"LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA"_s);
        q.abre();
        if (!q.eof()) {
            const QString tipo = q.valor(0).toString().trimmed();
            // The value may come from either column: '2' is compared whole, a text only by its
            // first letter, in upper or lower case.
            if (tipo == u"2"_s || tipo.left(1).toUpper() == u"C"_s) EntidadeCamara = q.valor(1).toString();
        }
        q.fecha();
    }
    // EntidadeCamara may have been filled just above, so this test has to follow the lookup.
    if (!EntidadeCamara.trimmed().isEmpty() || consolidado_) return QString();
    return db::valorUnico(dm->Conexao, u"SELECT TABEMPRESA.EMPRESA FROM TABEMPRESA WHERE TABEMPRESA.TIPO = '2'"_s)
        .toString();
}
