/*
 * Puts an amount-entry panel over a window and moves one amount between a dataset row and a
 * one-cell grid. GradeValor::mostra fills the cell from the current row; an edit in the cell comes
 * back through itemChanged to recebe, which puts the row in edit state. The two would feed each
 * other without the flag mostrando_. The window has to post the row before it calls
 * GravaValorDigitado, which passes the rows to digitacao::GravaDigitado and supplies the text that
 * describes a diverging row.
 */
#include "core/anexo/PainelValores.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QVBoxLayout>

#include "platform/dataset/ClientDataSet.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

namespace {

// Amounts in the grid read and show as in Brazil whatever the process locale.
QLocale localeBrasil() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

}  // namespace

PainelValores::PainelValores(const QString& nome, QWidget* grade, const QString& texto, QWidget* areaOpcoes,
                             QWidget* janela, const std::function<void()>& parametros)
    : QWidget(janela) {
    // The button belongs to the option row and not to the panel, so it stays on screen while the
    // panel is hidden. `areaOpcoes` must already have a layout.
    BitBtn1 = new QPushButton(u"Parâmetros"_s, areaOpcoes);
    BitBtn1->setObjectName(u"BitBtn1"_s);
    areaOpcoes->layout()->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, parametros);

    setObjectName(nome);
    setAutoFillBackground(true);
    auto* lp = new QVBoxLayout(this);
    lp->addWidget(grade);
    auto* Memo1 = new QLabel(texto, this);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setWordWrap(true);
    lp->addWidget(Memo1);
    // An explicit hide keeps Qt from showing the panel together with its window, so the first
    // alterna() opens it.
    setVisible(false);
}

void PainelValores::adicionaBotoes(const std::function<void()>& confirma, const std::function<void()>& fecha) {
    auto* botoes = new QHBoxLayout;
    BitBtn2 = new QPushButton(u"Confirmar"_s, this);
    BitBtn2->setObjectName(u"BitBtn2"_s);
    BitBtn2->setDefault(true);
    BitBtn3 = new QPushButton(u"Fechar"_s, this);
    BitBtn3->setObjectName(u"BitBtn3"_s);
    botoes->addWidget(BitBtn2);
    botoes->addWidget(BitBtn3);
    // The cast relies on the QVBoxLayout the constructor installs.
    static_cast<QVBoxLayout*>(layout())->addLayout(botoes);
    connect(BitBtn2, &QPushButton::clicked, this, confirma);
    connect(BitBtn3, &QPushButton::clicked, this, fecha);
}

bool PainelValores::alterna() {
    setVisible(!isVisible());
    setGeometry(parentWidget()->rect());
    raise();
    return isVisible();
}

GradeValor::GradeValor(const QString& nome, const QString& titulo, ClientDataSet& cds, const QString& campo)
    : QTableWidget(1, 1), cds_(cds), campo_(campo) {
    setObjectName(nome);
    setHorizontalHeaderLabels({titulo});
    horizontalHeader()->setStretchLastSection(true);
    connect(this, &QTableWidget::itemChanged, this, &GradeValor::recebe);
}

void GradeValor::mostra() {
    // setItem emits itemChanged at once. Without the flag, recebe would store the rounded text:
    // 1234.567 shows as "1.234,57" and would go back as 1234.57.
    mostrando_ = true;
    QString texto;
    if (cds_.Active() && !cds_.IsEmpty()) texto = localeBrasil().toString(cds_.FieldByName(campo_).AsFloat(), 'f', 2);
    setItem(0, 0, new QTableWidgetItem(texto));
    mostrando_ = false;
}

void GradeValor::recebe(QTableWidgetItem* item) {
    if (mostrando_ || !cds_.Active() || cds_.IsEmpty()) return;
    bool ok = false;
    const double v = localeBrasil().toDouble(item->text(), &ok);
    // An emptied cell fails the conversion too. mostra replaces the cell's item, so `item` must
    // not be used after that call.
    if (!ok) {
        ui::mensagem(u"Atenção"_s, u"'%1' não é um valor válido."_s.arg(item->text()), ui::Icone::Erro, ui::Botao::Ok,
                     ui::Botao::Ok, window());
        mostra();
        return;
    }
    // A second amount typed before the post continues the same edit.
    if (cds_.GetState() != ClientDataSet::State::Edit) cds_.Edit();
    cds_.FieldByName(campo_).SetAsCurrency(v);
}

digitacao::Gravacao GravaValorDigitado(digitacao::ArquivoEmEdicao& edicao, ClientDataSet& cds, const QString& chave,
                                       const QString& campoNome, QWidget* dono) {
    return digitacao::GravaDigitado(
        edicao, cds, chave, false, u"Confirmar"_s,
        [&](const digitacao::Divergencia& d) {
            // The search runs on a cloned cursor so that the current row of `cds` does not move. A
            // key not found, or a blank name, leaves the key itself in the message.
            ClientDataSet linhas(u"cdsLinhas"_s);
            linhas.CloneCursor(cds);
            const QString nome =
                linhas.Locate(chave, d.chave) ? linhas.FieldByName(campoNome).AsString().trimmed() : QString();
            return digitacao::DescreveDivergencia(d, nome.isEmpty() ? d.chave.toString().trimmed() : nome,
                                                  u"VALOR"_s);
        },
        dono);
}
