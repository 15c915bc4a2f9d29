#include "rgf/anexo05/UParamObrigacoes.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/comum/FechamentoAdiado.h"
#include "core/dados/BaseDados.h"
#include "core/digitacao/GradeEdicao.h"
#include "platform/ui/GrupoRadio.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

TFrmParamObrigacoes::TFrmParamObrigacoes(QWidget* dono) : QDialog(dono) {
    setObjectName(u"FrmParamObrigacoes"_s);
    setWindowTitle(u"Portaria 249"_s);
    adiaFechamento(this);  // closing saves the filters, which may ask
    auto* v = new QVBoxLayout(this);
    auto* titulo = new QLabel(u"Filtros das Obrigações Financeiras"_s, this);
    titulo->setObjectName(u"Panel1"_s);
    titulo->setAlignment(Qt::AlignCenter);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    titulo->setFont(fonte);
    v->addWidget(titulo);
    RadioGroup1 = new GrupoRadio(u"RadioGroup1"_s, u"Tipo Plano"_s, 2, this);
    RadioGroup1->defineItens({u"Plano GORV"_s, u"Plano SIAFI"_s});
    connect(RadioGroup1, &GrupoRadio::clicado, this, [this](int) { RadioGroup1Click(); });
    v->addWidget(RadioGroup1);
    DBGrid1 = new GradeEdicao(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->permiteIncluir = true;
    v->addWidget(DBGrid1);
    resize(280, 227);

    DBGrid1->setPermiteExclusao(true);

    // A pattern reaches the ledger statement as a LIKE parameter: only the
    // account's digits and the two wildcards make sense there; and a row of
    // another kind would be lost to the annex.
    CdsDetalhe.BeforePost = [](ClientDataSet& d) {
        const QString motivo =
            obrigacoes::MotivoRecusa(d.FieldByName(u"TIPO"_s).AsString(), d.FieldByName(u"CONTA"_s).AsString());
        if (!motivo.isEmpty()) throw DataSetError(motivo);
    };
}

TFrmParamObrigacoes::~TFrmParamObrigacoes() {
    DBGrid1->setDataSet(nullptr);
    CdsDetalhe.SetDataSetField(nullptr);
}

void TFrmParamObrigacoes::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (mostrada_) return;
    mostrada_ = true;
    FormShow();
}

void TFrmParamObrigacoes::FormShow() {
    const QString estado = dm ? dm->EstadoCliente() : QString();
    RadioGroup1->setVisible(!obrigacoes::EstadoSiafi(estado));
    aberto_ = false;
    try {
        obrigacoes::CriaSeFaltar(CdsPlanoC, CdsDetalhe, estado);
        // What the window read is kept: closing writes only over it.
        edicao_.carrega(CdsPlanoC, obrigacoes::CaminhoArquivo(), [this](ClientDataSet& plano, ClientDataSet& lido) {
            CdsDetalhe.SetDataSetField(nullptr);
            plano.Close();
            plano.SetFiltered(false);
            plano.SetXMLData(lido.XMLData(), obrigacoes::CaminhoArquivo());
            CdsDetalhe.SetDataSetField(&plano, u"contas"_s);
        });
    } catch (const std::exception&) {
        // A file that is no data packet: its load error, and no data open.
        ui::mensagem(u"Atenção"_s, mensagemDaExcecao(std::current_exception()), ui::Icone::Erro);
        return;
    }
    aberto_ = true;
    mostraAtivo();
    DBGrid1->setDataSet(&CdsDetalhe);
    QList<ColunaGrade>& colunas = DBGrid1->modelo()->colunas();
    for (ColunaGrade& c : colunas) {
        if (c.campo.compare(u"TIPO"_s, Qt::CaseInsensitive) == 0) {
            c.largura = 78;
            c.escolhas = obrigacoes::Tipos();
        }
        if (c.campo.compare(u"CONTA"_s, Qt::CaseInsensitive) == 0) c.largura = 152;
    }
    DBGrid1->modelo()->colunasMudaram();
    DBGrid1->aplicaColunas();
}

void TFrmParamObrigacoes::mostraAtivo() {
    CdsPlanoC.SetFilter(u"ATIVO = 'S' "_s);
    CdsPlanoC.SetFiltered(true);
    CdsPlanoC.First();
    const bool siafi = !CdsPlanoC.Eof() && CdsPlanoC.FieldByName(u"tipoplano"_s).AsString() == u"SIAFI"_s;
    RadioGroup1->blockSignals(true);
    RadioGroup1->setItemIndex(siafi ? 1 : 0);
    RadioGroup1->blockSignals(false);
}

void TFrmParamObrigacoes::escolhePlano(const QString& tipoplano, const QString& ativo) {
    CdsPlanoC.SetFiltered(false);
    CdsPlanoC.SetFilter(u"TIPOPLANO = '%1' "_s.arg(tipoplano));
    CdsPlanoC.SetFiltered(true);
    CdsPlanoC.First();
    if (CdsPlanoC.Eof()) return;
    CdsPlanoC.Edit();
    CdsPlanoC.FieldByName(u"Ativo"_s).SetAsString(ativo);
    CdsPlanoC.Post();
}

void TFrmParamObrigacoes::RadioGroup1Click() {
    if (!aberto_ || !CdsPlanoC.Active()) return;
    DBGrid1->confirmaEdicao();
    const bool siafi = RadioGroup1->ItemIndex() == 1;
    escolhePlano(u"GORV"_s, siafi ? u"N"_s : u"S"_s);
    escolhePlano(u"SIAFI"_s, siafi ? u"S"_s : u"N"_s);
    mostraAtivo();
}

bool TFrmParamObrigacoes::FormClose() {
    if (!aberto_ || !CdsPlanoC.Active()) return true;
    DBGrid1->confirmaEdicao();
    if (CdsDetalhe.Active() && CdsDetalhe.GetState() != ClientDataSet::State::Inactive &&
        CdsDetalhe.GetState() != ClientDataSet::State::Browse) {
        try {
            CdsDetalhe.Post();
        } catch (const std::exception&) {
            // The refused row is not saved: the message says why.
            ui::mensagem(u"Atenção"_s, mensagemDaExcecao(std::current_exception()), ui::Icone::Aviso);
            CdsDetalhe.Cancel();
        }
    }
    if (CdsPlanoC.GetState() == ClientDataSet::State::Edit || CdsPlanoC.GetState() == ClientDataSet::State::Insert)
        CdsPlanoC.Post();
    // Another copy may have saved the file since it was read here: then
    // nothing is written, and the user chooses to read it again (the window
    // stays open on it, with the choices made here where the other copy did
    // not change the same chart) or to close without writing.
    const digitacao::Gravacao g = digitacao::GravaDigitado(
        edicao_, CdsPlanoC, u"tipoplano"_s, true, QString(),
        [this](const digitacao::Divergencia& d) {
            return digitacao::DescreveDivergencia(
                d, u"PLANO "_s + d.chave.toString().trimmed(),
                d.campo.compare(u"contas"_s, Qt::CaseInsensitive) == 0 ? u"FILTROS"_s : d.campo.toUpper());
        },
        this);
    if (g != digitacao::Gravacao::Relida) return true;
    mostraAtivo();
    return false;
}

void TFrmParamObrigacoes::done(int resultado) {
    bool fecha = true;
    try {
        fecha = FormClose();
    } catch (const std::exception&) {
        ui::mensagem(u"Atenção"_s, mensagemDaExcecao(std::current_exception()), ui::Icone::Erro);
    }
    if (fecha) QDialog::done(resultado);
}
