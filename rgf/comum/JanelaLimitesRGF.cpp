#include "rgf/comum/JanelaLimitesRGF.h"

#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

#include "core/comum/FechamentoAdiado.h"
#include "core/rcl/ArquivosResumoRGF.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/EstadoExecucao.h"
#include "platform/text/Arquivos.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

JanelaLimitesRGF::JanelaLimitesRGF(const Familia& familia, const Limites& limites, QWidget* dono)
    : JanelaAnexoRGF(familia, dono), limites_(limites) {
    adiaFechamento(this);  // closing saves the limits, which may ask
    BitBtn3 = new QPushButton(u"Parâmetros"_s, areaOpcoes());
    BitBtn3->setObjectName(u"BitBtn3"_s);
    areaOpcoes()->layout()->addWidget(BitBtn3);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });

    Panel4 = new QWidget(areaOpcoes());
    Panel4->setObjectName(u"Panel4"_s);
    auto* l = new QVBoxLayout(Panel4);
    auto* legenda = new QLabel(limites_.legenda, Panel4);
    legenda->setAlignment(Qt::AlignCenter);
    l->addWidget(legenda);
    DBGrid1 = new GradeEdicao(Panel4);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    // Its size hint is its contents' (BitBtn3Click).
    DBGrid1->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    DBGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->addWidget(DBGrid1, 0, Qt::AlignHCenter);
    Panel4->setVisible(false);
    areaOpcoes()->layout()->addWidget(Panel4);
}

void JanelaLimitesRGF::AoMostrar() {
    ClientDataSet temporario;
    PreparaArquivoLimites(temporario, limites_.arquivo);
}

ClientDataSet& JanelaLimitesRGF::CarregaLimites() {
    if (!cdsPar.Active()) {
        // Not bound to the file: the grid's edits are written only through
        // salvaLimites, which checks that no other copy wrote meanwhile.
        cdsPar.SetFileName(QString());
        edicao_.carrega(cdsPar, arquivos::localiza(BuscaCaminho(u"D"_s), limites_.arquivo));
        cdsPar.SetFilter(u"TIPO='%1'"_s.arg(limites_.tipo));
        cdsPar.SetFiltered(true);
        cdsPar.First();
    }
    return cdsPar;
}

void JanelaLimitesRGF::BitBtn3Click() {
    AjustaColunasGrade();
    if (Panel4->isHidden()) {
        // The grid is made ready while hidden, so that the panel appears
        // once, at its size.
        ExecutaProtegido([this] {
            CarregaLimites();
            DBGrid1->setDataSet(&cdsPar);
            QList<ColunaGrade>& colunas = DBGrid1->modelo()->colunas();
            for (ColunaGrade& c : colunas) {
                c.visivel = false;
                for (const ColunaGrade& d : limites_.colunas)
                    if (d.campo.compare(c.campo, Qt::CaseInsensitive) == 0) c = d;
            }
            DBGrid1->modelo()->colunasMudaram();
            DBGrid1->aplicaColunas();
            // Each column as wide as its title or its figures, so the titles
            // read whole ("Até o 1º Quadrimestre"), and the grid as large as
            // its columns and its rows (one or two of the annex's kind): no
            // empty rows stretch the window.
            DBGrid1->resizeColumnsToContents();
            DBGrid1->setFixedSize(DBGrid1->sizeHint());
        });
        Panel4->setVisible(true);
    } else if (salvaLimites(false) == digitacao::Gravacao::Gravada) {
        Panel4->setVisible(false);
    }
    // What was typed stays on the screen when it was not written.
    adjustSize();
}

digitacao::Gravacao JanelaLimitesRGF::salvaLimites(bool fechando) {
    if (!cdsPar.Active()) return digitacao::Gravacao::Gravada;
    DBGrid1->confirmaEdicao();
    auto g = digitacao::Gravacao::Gravada;
    ExecutaProtegido([this, fechando, &g] {
        const auto estado = cdsPar.GetState();
        if (estado == ClientDataSet::State::Edit || estado == ClientDataSet::State::Insert) cdsPar.Post();
        // The user's edits go back into the file; an unchanged file is not
        // rewritten (on a full disk that was a second failure message after
        // the print's own). Another copy may have saved the file since it
        // was read here: then nothing is written and the user is asked.
        g = digitacao::GravaDigitado(
            edicao_, cdsPar, u"SEQ"_s, fechando, BitBtn3->text(),
            [this](const digitacao::Divergencia& d) {
                return digitacao::DescreveDivergencia(d, cdsPar, u"SEQ"_s, u"LINHA"_s, u"DISCRICAO"_s, DBGrid1);
            },
            this);
    });
    return g;
}

double JanelaLimitesRGF::Limite(const QString& coluna, int seq) {
    ClientDataSet& c = CarregaLimites();
    c.First();
    if (seq > 0 && !c.Locate(u"SEQ"_s, seq)) return 0;
    if (c.Eof()) return 0;
    return c.FieldByName(coluna).AsFloat();
}

RCLPeriodoRGF JanelaLimitesRGF::RCL(const Periodo& p) const {
    const RCLPeriodoRGF r = LeRCLPeriodoRGF(
        p.tipo == PeriodoAnexo::Tipo::Semestre ? TipoPeriodoRGF::Semestre : TipoPeriodoRGF::Quadrimestre, p.numero,
        p.ano);
    if (!r.ok) {
        ui::mostraMensagem(r.mensagem, const_cast<JanelaLimitesRGF*>(this));
        throw OperacaoCancelada();
    }
    return r;
}

void JanelaLimitesRGF::done(int resultado) {
    // Read again at the user's word: the window stays open on the file.
    if (salvaLimites(true) == digitacao::Gravacao::Relida) {
        Panel4->setVisible(true);
        return;
    }
    JanelaAnexoRGF::done(resultado);
}
