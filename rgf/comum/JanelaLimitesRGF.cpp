#include "rgf/comum/JanelaLimitesRGF.h"

#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

#include "core/rcl/ArquivosResumoRGF.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/EstadoExecucao.h"
#include "platform/text/Arquivos.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

JanelaLimitesRGF::JanelaLimitesRGF(const Familia& familia, const Limites& limites, QWidget* dono)
    : JanelaAnexoRGF(familia, dono), limites_(limites) {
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
    DBGrid1->setMinimumHeight(90);
    l->addWidget(DBGrid1);
    Panel4->setVisible(false);
    areaOpcoes()->layout()->addWidget(Panel4);
}

void JanelaLimitesRGF::AoMostrar() {
    ClientDataSet temporario;
    PreparaArquivoLimites(temporario, limites_.arquivo);
}

ClientDataSet& JanelaLimitesRGF::CarregaLimites() {
    if (!cdsPar.Active()) {
        cdsPar.SetFileName(QString());
        const QString arquivo = arquivos::localiza(BuscaCaminho(u"D"_s), limites_.arquivo);
        cdsPar.LoadFromFile(arquivo);
        cdsPar.SetFileName(arquivo);
        cdsPar.SetFilter(u"TIPO='%1'"_s.arg(limites_.tipo));
        cdsPar.SetFiltered(true);
        cdsPar.First();
    }
    return cdsPar;
}

void JanelaLimitesRGF::BitBtn3Click() {
    AjustaColunasGrade();
    Panel4->setVisible(!Panel4->isVisible());
    if (Panel4->isVisible()) {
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
        });
        adjustSize();
    } else {
        salvaLimites();
        adjustSize();
    }
}

void JanelaLimitesRGF::salvaLimites() {
    if (!cdsPar.Active()) return;
    DBGrid1->confirmaEdicao();
    ExecutaProtegido([this] {
        const auto estado = cdsPar.GetState();
        if (estado == ClientDataSet::State::Edit || estado == ClientDataSet::State::Insert) cdsPar.Post();
        // The user's edits go back into the file, as the bound dataset's
        // close writes them; an unchanged file is not rewritten (on a full
        // disk that was a second failure message after the print's own).
        if (cdsPar.Modified() || !QFileInfo::exists(cdsPar.FileName())) cdsPar.SaveToFile();
    });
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
    salvaLimites();
    JanelaAnexoRGF::done(resultado);
}
