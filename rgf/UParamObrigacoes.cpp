/*
 * Keeps the account filters of the financial obligations in a local file and offers the window
 * that edits them. The file holds a table of charts of accounts, each with a nested table of
 * patterns to include or exclude; the chart whose Ativo is "S" is the one in force. Carrega opens
 * the file, or has CriaPadrao write the defaults, and LeFiltro turns the active chart into two
 * lists of patterns. The window loads through the same Carrega, checks rows with the same
 * MotivoRecusa and saves when it closes. The nested dataset shows the rows of the current chart,
 * so moving the outer table changes what is read or edited.
 */
#include "rgf/UParamObrigacoes.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "core/BaseDados.h"
#include "core/Caminhos.h"
#include "core/GradeEdicao.h"
#include "platform/text/Arquivos.h"
#include "platform/ui/GrupoRadio.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

namespace obrigacoes {

namespace {
// These texts are stored in the file and compared exactly, so changing one makes existing rows
// refused. The longer one fills the 10 characters of the TIPO field completely.
const QString kFiltra = u"FILTRA"_s;
const QString kNaoFiltra = u"NÃO FILTRA"_s;

// Pairs fields and values by position, so both lists need the same length. The record is posted at
// once, which lets nested rows be added under a chart just appended.
void acrescenta(ClientDataSet& cds, const QStringList& campos, const QStringList& valores) {
    cds.Append();
    for (int i = 0; i < campos.size(); ++i) cds.FieldByName(campos[i]).SetAsString(valores[i]);
    cds.Post();
}
}  // namespace

QString CaminhoArquivo() { return arquivos::localiza(BuscaCaminho(u"D"_s), QString::fromLatin1(kArquivo)); }

// Ignores case and surrounding blanks, so " sp " counts as "SP". An empty state gives false.
bool EstadoSiafi(const QString& estado) {
    static const QStringList siafi{u"SP"_s, u"PA"_s, u"MT"_s, u"RO"_s, u"AL"_s};
    return siafi.contains(estado.trimmed().toUpper());
}

QList<FieldDef> Campos() {
    FieldDef contas(u"contas"_s, FieldType::Nested);
    contas.children = {FieldDef(u"TIPO"_s, FieldType::String, 10), FieldDef(u"CONTA"_s, FieldType::String, 20)};
    return {FieldDef(u"tipoplano"_s, FieldType::String, 10), FieldDef(u"Ativo"_s, FieldType::String, 1), contas};
}

// Each chart must be appended before its own patterns, because the detail rows go under the
// current chart. The defaults for GORV take accounts beginning with 323 or 324, except those
// beginning with 3237. LeFiltro looks for "S" alone, so "F" and "N" both leave a chart out of use.
void CriaPadrao(ClientDataSet& plano, ClientDataSet& detalhe, const QString& estado) {
    const bool siafi = EstadoSiafi(estado);
    detalhe.SetDataSetField(nullptr);
    plano.Close();
    plano.SetFiltered(false);
    plano.SetFieldDefs(Campos());
    plano.CreateDataSet();
    detalhe.SetDataSetField(&plano, u"contas"_s);
    const QStringList chart{u"tipoplano"_s, u"Ativo"_s}, filtro{u"TIPO"_s, u"CONTA"_s};
    acrescenta(plano, chart, {u"SIAFI"_s, siafi ? u"S"_s : u"N"_s});
    acrescenta(detalhe, filtro, {kFiltra, u"211%"_s});
    acrescenta(plano, chart, {u"GORV"_s, siafi ? u"F"_s : u"S"_s});
    acrescenta(detalhe, filtro, {kFiltra, u"323%"_s});
    acrescenta(detalhe, filtro, {kFiltra, u"324%"_s});
    acrescenta(detalhe, filtro, {kNaoFiltra, u"3237%"_s});
    plano.SaveToFile(CaminhoArquivo());
}

void Carrega(ClientDataSet& plano, ClientDataSet& detalhe, const QString& estado) {
    const QString arquivo = CaminhoArquivo();
    if (!QFile::exists(arquivo)) {
        CriaPadrao(plano, detalhe, estado);
        return;
    }
    // The detail is unlinked before its master closes and linked again after the load. If the load
    // fails, the error goes to the caller and the detail stays unlinked. A filter left by LeFiltro
    // or the window is switched off as well.
    detalhe.SetDataSetField(nullptr);
    plano.Close();
    plano.SetFiltered(false);
    plano.LoadFromFile(arquivo);
    detalhe.SetDataSetField(&plano, u"contas"_s);
}

const QStringList& Tipos() {
    static const QStringList tipos{kFiltra, kNaoFiltra};
    return tipos;
}

// "323%" passes; an empty text or a dotted account such as "3.2.3%" does not.
bool PadraoValido(const QString& conta) {
    static const QRegularExpression forma(u"^[0-9%_]+$"_s);
    return forma.match(conta).hasMatch();
}

bool TipoValido(const QString& tipo) { return Tipos().contains(tipo); }

// An empty result means the row is accepted. The kind is checked first, so a row wrong in both
// ways reports its kind.
QString MotivoRecusa(const QString& tipo, const QString& conta) {
    if (!TipoValido(tipo))
        return u"Tipo de filtro \"%1\" inválido para a conta \"%2\": escolha \"FILTRA\" ou \"NÃO FILTRA\"."_s.arg(
            tipo, conta);
    if (!PadraoValido(conta)) return u"Conta \"%1\" inválida: use apenas dígitos, \"%\" e \"_\"."_s.arg(conta);
    return {};
}

// Leaves the chart table filtered on the active chart. Without an active chart the result is
// empty, with no chart name. The first refused row stops the reading with an error, so a caller
// never gets a partial filter.
Filtro LeFiltro(ClientDataSet& plano, ClientDataSet& detalhe) {
    Filtro f;
    plano.SetFilter(u"ATIVO = 'S' "_s);
    plano.SetFiltered(true);
    plano.First();
    if (plano.Eof()) return f;
    f.tipoplano = plano.FieldByName(u"tipoplano"_s).AsString();
    for (detalhe.First(); !detalhe.Eof(); detalhe.Next()) {
        const QString tipo = detalhe.FieldByName(u"TIPO"_s).AsString();
        const QString conta = detalhe.FieldByName(u"CONTA"_s).AsString();
        // Checked again here because a file changed outside the window has not been through its
        // BeforePost check.
        if (const QString motivo = MotivoRecusa(tipo, conta); !motivo.isEmpty())
            throw ErroFiltro(
                u"O arquivo \"%1\" tem um filtro que não pode ser usado.\r%2\rCorrija-o em "
                u"\"Parâmetros (Obrigações Financeiras)\"."_s.arg(QString::fromLatin1(kArquivo), motivo));
        (tipo == kFiltra ? f.incluir : f.excluir) << conta;
    }
    return f;
}

}  // namespace obrigacoes

// --- the window ------------------------------------------------------------------

TFrmParamObrigacoes::TFrmParamObrigacoes(QWidget* dono) : QDialog(dono) {
    setObjectName(u"FrmParamObrigacoes"_s);
    setWindowTitle(u"Portaria 249"_s);
    auto* v = new QVBoxLayout(this);
    auto* titulo = new QLabel(u"Filtros das Obrigações Financeiras"_s, this);
    titulo->setObjectName(u"Panel1"_s);
    titulo->setAlignment(Qt::AlignCenter);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    titulo->setFont(fonte);
    v->addWidget(titulo);
    RadioGroup1 = new GrupoRadio(u"RadioGroup1"_s, u"Tipo Plano"_s, 2, this);
    // The order matters: mostraAtivo and RadioGroup1Click take index 0 as GORV and 1 as SIAFI.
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

// The grid is a child widget, deleted by the QWidget base after the members of this class are
// gone. It must let go of the dataset first, and the detail must let go of its master.
TFrmParamObrigacoes::~TFrmParamObrigacoes() {
    DBGrid1->setDataSet(nullptr);
    CdsDetalhe.SetDataSetField(nullptr);
}

void TFrmParamObrigacoes::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Qt sends this event each time the window is shown; loading again would discard edits not yet
    // saved.
    if (mostrada_) return;
    mostrada_ = true;
    FormShow();
}

void TFrmParamObrigacoes::FormShow() {
    const QString estado = dm ? dm->EstadoCliente() : QString();
    RadioGroup1->setVisible(!obrigacoes::EstadoSiafi(estado));
    // Stays false when the load fails. RadioGroup1Click and FormClose then do nothing, so closing
    // the window does not overwrite the unreadable file.
    aberto_ = false;
    try {
        obrigacoes::Carrega(CdsPlanoC, CdsDetalhe, estado);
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

// Puts the table on the active chart, which brings its patterns into the grid. Signals are blocked
// so that setting the button cannot come back as a click. With no active chart the button shows
// GORV.
void TFrmParamObrigacoes::mostraAtivo() {
    CdsPlanoC.SetFilter(u"ATIVO = 'S' "_s);
    CdsPlanoC.SetFiltered(true);
    CdsPlanoC.First();
    const bool siafi = !CdsPlanoC.Eof() && CdsPlanoC.FieldByName(u"tipoplano"_s).AsString() == u"SIAFI"_s;
    RadioGroup1->blockSignals(true);
    RadioGroup1->setItemIndex(siafi ? 1 : 0);
    RadioGroup1->blockSignals(false);
}

// Filters by chart name, not by Ativo, so the record stays in view while its Ativo changes. A
// chart missing from the file is skipped.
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

// The open cell is confirmed first, while its own chart is still current. Choosing SIAFI writes
// "N" to GORV and "S" to SIAFI; mostraAtivo then restores the filter that escolhePlano replaced.
void TFrmParamObrigacoes::RadioGroup1Click() {
    if (!aberto_ || !CdsPlanoC.Active()) return;
    DBGrid1->confirmaEdicao();
    const bool siafi = RadioGroup1->ItemIndex() == 1;
    escolhePlano(u"GORV"_s, siafi ? u"N"_s : u"S"_s);
    escolhePlano(u"SIAFI"_s, siafi ? u"S"_s : u"N"_s);
    mostraAtivo();
}

void TFrmParamObrigacoes::FormClose() {
    if (!aberto_ || !CdsPlanoC.Active()) return;
    DBGrid1->confirmaEdicao();
    // A row still being edited is posted here, since the file would otherwise miss it. If
    // BeforePost refuses it, the row is cancelled and the rest is still saved.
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
    CdsPlanoC.SaveToFile(obrigacoes::CaminhoArquivo());
}

// Both accept and reject pass through here, so either way of closing saves. An error while saving
// is shown, and the window closes all the same.
void TFrmParamObrigacoes::done(int resultado) {
    try {
        FormClose();
    } catch (const std::exception&) {
        ui::mensagem(u"Atenção"_s, mensagemDaExcecao(std::current_exception()), ui::Icone::Erro);
    }
    QDialog::done(resultado);
}
