#include "core/anexo/JanelaAnexo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSaveFile>
#include <QVBoxLayout>

#include "core/BaseDados.h"
#include "core/Caminhos.h"
#include "core/ErroBanco.h"
#include "core/EstadoExecucao.h"
#include "core/AguardeVista.h"
#include "core/ServicosImpressao.h"
#include "core/Utilitarios.h"
#include "core/RegistroJanelas.h"
#include "platform/dataset/FieldDef.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportPreview.h"
#include "platform/text/ArquivoIni.h"
#include "platform/text/Arquivos.h"
#include "platform/text/Datas.h"
#include "platform/text/ErroConversao.h"
#include "platform/text/Win1252.h"
#include "platform/ui/Mensagens.h"

// --- GrupoRadio --------------------------------------------------------------

GrupoRadio::GrupoRadio(const QString& nome, const QString& titulo, int colunas, QWidget* pai)
    : QGroupBox(titulo, pai), colunas_(colunas < 1 ? 1 : colunas) {
    setObjectName(nome);
    new QGridLayout(this);
    grupo_.setExclusive(true);
    connect(&grupo_, &QButtonGroup::idClicked, this, &GrupoRadio::clicado);
}

void GrupoRadio::defineItens(const QStringList& itens) {
    for (QRadioButton* b : botoes_) {
        grupo_.removeButton(b);
        delete b;
    }
    botoes_.clear();
    auto* grade = static_cast<QGridLayout*>(layout());
    const int linhas = (itens.size() + colunas_ - 1) / colunas_;
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens[i], this);
        grupo_.addButton(b, i);
        botoes_ << b;
        // items run down each column, as the platform's radio group lays them
        grade->addWidget(b, linhas ? i % linhas : 0, linhas ? i / linhas : 0);
    }
}

QStringList GrupoRadio::itens() const {
    QStringList s;
    for (const QRadioButton* b : botoes_) s << b->text();
    return s;
}

int GrupoRadio::ItemIndex() const { return grupo_.checkedId(); }

void GrupoRadio::setItemIndex(int indice) {
    if (indice >= 0 && indice < botoes_.size()) {
        botoes_[indice]->setChecked(true);
    } else if (QAbstractButton* b = grupo_.checkedButton()) {
        grupo_.setExclusive(false);
        b->setChecked(false);
        grupo_.setExclusive(true);
    }
}

// --- JanelaAnexo -------------------------------------------------------------

JanelaAnexo::JanelaAnexo(const Familia& familia, QWidget* dono) : QDialog(dono), familia_(familia) {
    setObjectName(familia.nomeForm);
    setWindowTitle(familia.legenda);
    setAttribute(Qt::WA_DeleteOnClose, false);  // the opener frees the window
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    setFont(f);

    auto* v = new QVBoxLayout(this);
    PnTitulo = new QLabel(familia.titulo, this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    PnTitulo->setAlignment(Qt::AlignCenter);
    PnTitulo->setStyleSheet(
        QStringLiteral("QLabel { font-weight: bold; font-size: 11pt; color: white; padding: 8px;"
                       " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f3f7a, stop:1 #6f8fc8); }"));
    v->addWidget(PnTitulo);

    areaPeriodo_ = new QWidget(this);
    new QVBoxLayout(areaPeriodo_);
    areaPeriodo_->layout()->setContentsMargins(0, 0, 0, 0);
    v->addWidget(areaPeriodo_);

    grunid = new GrupoRadio(QStringLiteral("grunid"), QStringLiteral("Unidade"), 2, this);
    grunid->defineItens({QStringLiteral("R$1"), QStringLiteral("R$1000")});
    grunid->setItemIndex(0);
    v->addWidget(grunid);

    RG = new GrupoRadio(QStringLiteral("RG"), QString(), 2, this);
    RG->setVisible(false);
    v->addWidget(RG);

    areaOpcoes_ = new QWidget(this);
    new QVBoxLayout(areaOpcoes_);
    areaOpcoes_->layout()->setContentsMargins(0, 0, 0, 0);
    v->addWidget(areaOpcoes_);

    ckms = new QCheckBox(QStringLiteral("Exportar arquivo LRF MS"), this);
    ckms->setObjectName(QStringLiteral("ckms"));
    ckms->setVisible(false);
    v->addWidget(ckms);

    auto* botoes = new QHBoxLayout;
    spHelp = new QToolButton(this);
    spHelp->setObjectName(QStringLiteral("spHelp"));
    spHelp->setText(QStringLiteral("?"));
    spHelp->setAutoRaise(true);
    connect(spHelp, &QToolButton::clicked, this, [this] { spHelpClick(); });
    botoes->addWidget(spHelp);
    botoes->addStretch();
    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    botoes->addWidget(BtnImprimir);
    btncancel = new QPushButton(familia.legendaFechar, this);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
    botoes->addWidget(btncancel);
    v->addLayout(botoes);

    areaBarras_ = new QWidget(this);
    new QVBoxLayout(areaBarras_);
    areaBarras_->layout()->setContentsMargins(0, 0, 0, 0);
    areaBarras_->layout()->setSpacing(1);
    v->addWidget(areaBarras_);
    v->setSizeConstraint(QLayout::SetFixedSize);
}

JanelaAnexo::~JanelaAnexo() = default;

QProgressBar* JanelaAnexo::adicionaBarra(const QString& nome) {
    auto* b = new QProgressBar(areaBarras_);
    b->setObjectName(nome);
    b->setRange(0, 100);
    b->setValue(0);
    b->setTextVisible(false);
    b->setMaximumHeight(12);
    areaBarras_->layout()->addWidget(b);
    return b;
}

void JanelaAnexo::FormCreate() {
    RG->setVisible(false);
    if (EstadoCliente() == QLatin1String("PI")) {
        RG->defineItens(familia_.itensRG);
        RG->setItemIndex(0);
        RG->setVisible(true);
    }
}

void JanelaAnexo::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (mostrada_) return;
    mostrada_ = true;
    FormShow();
}

void JanelaAnexo::FormShow() {
    if (dm && dm->Conexao.conectada() && !dm->qrCliente.aberta()) dm->qrCliente.abre();
    setWindowTitle(windowTitle() + QStringLiteral(" - ") + DescPortaria);
    if (!familia_.arquivoXML.isEmpty())
        ArquivoXML = arquivos::localiza(BuscaCaminho(QStringLiteral("D")), familia_.arquivoXML);
    AoMostrar();
}

int JanelaAnexo::Divisor() const { return grunid->ItemIndex() == 1 ? 1000 : 1; }

QString JanelaAnexo::RotuloUnidade() const {
    return grunid->ItemIndex() == 1 ? QStringLiteral("R$ Milhares") : QStringLiteral("R$ 1");
}

QString JanelaAnexo::UnidadePlanilha() const {
    return grunid->ItemIndex() == 1 ? QStringLiteral("R$ 1.000,00") : QStringLiteral("R$ 1,00");
}

QString JanelaAnexo::FormatoValor() const {
    return grunid->ItemIndex() == 1 ? QStringLiteral("#,0;-#,0") : QStringLiteral("#,0.00;-#,0.00");
}

bool JanelaAnexo::LayoutTcePI() const { return !RG->isHidden() && RG->ItemIndex() == 1; }

namespace {

QVariant campoCliente(const QString& campo) {
    db::Consulta& q = dm->qrCliente;
    q.fecha();
    q.abre();
    const QVariant v = q.eof() ? QVariant() : q.valor(campo);
    q.fecha();
    return v;
}

}  // namespace

QString JanelaAnexo::EstadoCliente() { return campoCliente(QStringLiteral("EST")).toString().trimmed(); }
QString JanelaAnexo::AnoCliente() { return campoCliente(QStringLiteral("MEXER")).toString().trimmed(); }
QString JanelaAnexo::NomeCliente() { return campoCliente(QStringLiteral("CLNT1")).toString(); }

QString JanelaAnexo::PastaTrabalho() { return BuscaCaminho(QStringLiteral("TPD")); }

void JanelaAnexo::VinculaArquivoTrabalho(ClientDataSet& cds, const QString& nome) {
    cds.SetFileName(arquivos::localiza(PastaTrabalho(), nome));
}

void JanelaAnexo::spHelpClick() { AbreAjuda(familia_.topicoAjuda); }

void JanelaAnexo::GravaPdfEPublica(rpt::Report& rel, const QString& nomePdf, const QString& periodo) {
    GravaPDFPublica(rel, arquivos::localiza(PastaPaginasPDF(), nomePdf), familia_.rreoRgf, familia_.codigoPublicacao,
                    familia_.tituloPublicacao, periodo);
}

QString JanelaAnexo::CaminhoPlanilha() const { return CaixaCaminhoLista(familia_.nomeLista); }

bool JanelaAnexo::ExportaPlanilhaTCE(const QString& cliente, const QString& periodo,
                                     const std::function<void(office::PlanilhaTCE&)>& celulas) {
    if (familia_.planilha.isEmpty()) return false;
    if (EstadoCliente() != QLatin1String("MA")) return false;
    const QString caminho = CaminhoPlanilha();
    if (caminho.isEmpty()) return false;
    if (!ui::pergunta(QStringLiteral("Atenção"),
                      QStringLiteral("Deseja Exportar os Dados para a Planilha do TCE ?\r\n\r\n"
                                     "Obs: Antes de Exportar Verifique se a Planilha esta Fechada"),
                      ui::Icone::Pergunta, ui::Botao::Sim, this))
        return false;
    if (!QFileInfo(caminho).isFile()) {
        ui::mensagem(QStringLiteral("Atenção"), QStringLiteral("O Caminho da Planilha informado não existe !"),
                     ui::Icone::Erro, ui::Botao::Ok, ui::Botao::Ok, this);
        return false;
    }
    office::PlanilhaTCE planilha;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool aberta = planilha.abre(caminho, familia_.planilha,
                                      arquivos::junta(BuscaCaminho(QStringLiteral("D")), QStringLiteral("TCEMA")));
    QApplication::restoreOverrideCursor();
    if (!aberta) {
        ui::mensagem(QStringLiteral("Atenção"), planilha.erro(), ui::Icone::Erro, ui::Botao::Ok, ui::Botao::Ok, this);
        return false;
    }
    planilha.texto(familia_.celulaCliente, cliente);
    planilha.texto(familia_.celulaPeriodo, periodo);
    if (!familia_.celulaUnidade.isEmpty()) planilha.texto(familia_.celulaUnidade, UnidadePlanilha());
    celulas(planilha);
    if (!familia_.celulaFonte.isEmpty()) planilha.texto(familia_.celulaFonte, QStringLiteral("FONTE: ") + cliente);
    if (!planilha.conclui()) {
        ui::mensagem(QStringLiteral("Atenção"), planilha.erro(), ui::Icone::Erro, ui::Botao::Ok, ui::Botao::Ok, this);
        return false;
    }
    if (!planilha.aberta())
        ui::mensagem(QStringLiteral("Atenção"),
                     QStringLiteral("A planilha do TCE-MA foi preenchida e gravada em:\r\n") + planilha.copia() +
                         QStringLiteral("\r\nNão foi possível abri-la no programa de planilhas."),
                     ui::Icone::Informacao, ui::Botao::Ok, ui::Botao::Ok, this);
    return true;
}

QList<FieldDef> JanelaAnexo::CamposPlanilhaTCEMA() {
    QList<FieldDef> c{FieldDef(QStringLiteral("LINHA"), FieldType::Integer),
                      FieldDef(QStringLiteral("TIPO"), FieldType::String, 1)};
    for (const char* col : {"B", "C", "D", "E", "F", "G", "H", "I", "J"})
        c << FieldDef(QString::fromLatin1(col), FieldType::Currency);
    return c;
}

void JanelaAnexo::CRIA_XML(const QList<FieldDef>& campos) {
    // Fixed at show; a window printed before it was shown takes it now.
    if (ArquivoXML.isEmpty() && !familia_.arquivoXML.isEmpty())
        ArquivoXML = arquivos::localiza(BuscaCaminho(QStringLiteral("D")), familia_.arquivoXML);
    if (ArquivoXML.isEmpty()) throw std::runtime_error("O caminho do arquivo da planilha do TCE-MA não foi definido.");
    QFile::remove(ArquivoXML);
    // Even when the old file stays (it cannot be removed), the set starts
    // empty: rows of an earlier print never mix with this one's, and the
    // save below tells when the file cannot be replaced.
    cdsXML.Close();
    cdsXML.SetFileName(QString());
    cdsXML.ClearFieldDefs();
    cdsXML.SetIndexFieldNames(QString());
    cdsXML.SetFieldDefs(campos);
    cdsXML.CreateDataSet();
    cdsXML.SaveToFile(ArquivoXML);
}

void JanelaAnexo::AdicionaLinhaXML(int linha, const QString& tipo, const QVariantMap& valores) {
    cdsXML.Append();
    cdsXML.FieldByName(QStringLiteral("LINHA")).SetValue(linha);
    if (cdsXML.FindField(QStringLiteral("TIPO")).IsValid()) cdsXML.FieldByName(QStringLiteral("TIPO")).SetValue(tipo);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) cdsXML.FieldByName(it.key()).SetValue(it.value());
    cdsXML.Post();
}

void JanelaAnexo::SalvaXML() { cdsXML.SaveToFile(ArquivoXML); }

void JanelaAnexo::TransfereXML(office::PlanilhaTCE& planilha, const QList<CelulaXML>& celulas) {
    if (!cdsXML.Active()) return;
    const bool temTipo = cdsXML.FindField(QStringLiteral("TIPO")).IsValid();
    for (cdsXML.First(); !cdsXML.Eof(); cdsXML.Next()) {
        const int linha = cdsXML.FieldByName(QStringLiteral("LINHA")).AsInteger();
        if (linha == 0) continue;
        const QString tipo = temTipo ? cdsXML.FieldByName(QStringLiteral("TIPO")).AsString().trimmed() : QString();
        for (const CelulaXML& c : celulas) {
            if (!c.tipo.isEmpty() && c.tipo != tipo) continue;
            planilha.numero(c.coluna + QString::number(linha), cdsXML.FieldByName(c.campo).AsFloat());
        }
    }
}

void JanelaAnexo::ExportaTextoSeAtivo(const std::function<void(const QString& pasta)>& exporta) {
    db::Consulta& q = dm->QrAux;
    q.fecha();
    q.setSql(QStringLiteral("SELECT COALESCE(EXPORTLRF, 'N') AS EXPORTLRF FROM PARAMORC"));
    q.abre();
    const QString exportar = q.eof() ? QString() : q.valor("EXPORTLRF").toString().trimmed();
    q.fecha();
    if (exportar != QLatin1String("S")) return;
    const ArquivoIni gorv = ArquivoGorvIni();
    if (!gorv.existe()) return;
    const QString pasta = gorv.le(QStringLiteral("EXPORTACAO"), QStringLiteral("PUBLICA"));
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir()) return;
    exporta(pasta);
}

QString JanelaAnexo::GravaArquivoTexto(const QString& pasta, const QString& nome, const QStringList& linhas) {
    const QString caminho = arquivos::localiza(pasta, nome);
    QFile::remove(caminho);
    QByteArray bytes;
    for (const QString& l : linhas) bytes += win1252::encode(l) + "\r\n";
    // Written whole or not at all: a half-written file is never left for the
    // receiving system to import.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()).toStdString());
    ui::mensagem(QStringLiteral("Exportação de Arquivos"), QStringLiteral("Arquivo Gerado Com Sucesso!\r") + caminho,
                 ui::Icone::Informacao);
    return caminho;
}

QString JanelaAnexo::MensagemDaExcecao(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const db::ErroBanco& x) {
        return x.mensagem();
    } catch (const DataSetError& x) {
        return x.message();
    } catch (const ConvertError& x) {
        return x.message();
    } catch (const ErroConversao& x) {
        return x.mensagem();
    } catch (const ErroGravacaoIni& x) {
        return x.mensagem();
    } catch (const std::exception& x) {
        return QString::fromUtf8(x.what());
    } catch (...) {
        return QString();
    }
}

bool JanelaAnexo::ExecutaProtegido(const std::function<void()>& passo) {
    try {
        passo();
        return true;
    } catch (const OperacaoCancelada&) {
        return false;  // the user was told already
    } catch (const std::exception&) {
        TrataErroBanco(MensagemDaExcecao(std::current_exception()));
        return false;
    }
}

void JanelaAnexo::FormatoMonetario(rpt::Report& rel, const QStringList& campos) {
    for (const QString& nome : campos) {
        rpt::DBText& t = rel.dbText(nome);
        t.onPrint = [this](rpt::Element& e) { static_cast<rpt::DBText&>(e).displayFormat = FormatoValor(); };
    }
}

void JanelaAnexo::PreviaMaximizada(rpt::Report& rel, double zoom) {
    rel.onPreviewFormCreate = [zoom](rpt::PreviewWindow& w) {
        w.setWindowState(w.windowState() | Qt::WindowMaximized);
        w.setZoom(zoom);
    };
}

bool JanelaAnexo::ImprimeAssinaturas() {
    const QVariant v = db::valorUnico(dm->Conexao, QStringLiteral("SELECT FIRST 1 ASSINAR577 FROM PARAMRELATORIO"));
    return v.toString().trimmed() == QLatin1String("S");
}

void JanelaAnexo::CarregaPipelines() {
    const db::Resultado cli = db::buscaTodas(dm->Conexao, QStringLiteral("SELECT FIRST 1 * FROM CADCLI"));
    QStringList campos;
    for (const db::Campo& c : cli.campos) campos << c.nome;
    ppCliente.clear();
    ppCliente.setFields(campos);
    if (!cli.linhas.isEmpty()) ppCliente.append(QVariantList(cli.linhas.first().begin(), cli.linhas.first().end()));
    const db::Resultado par = db::buscaTodas(
        dm->Conexao, QStringLiteral("SELECT FIRST 1 NOME1, CARGO1, NOME2, CARGO2, NOME3, CARGO3, ASSINAR577 "
                                    "FROM PARAMRELATORIO ORDER BY ID"));
    ppDBPARAM.clear();
    ppDBPARAM.setFields({"NOME1", "CARGO1", "NOME2", "CARGO2", "NOME3", "CARGO3", "ASSINAR577"});
    if (!par.linhas.isEmpty()) ppDBPARAM.append(QVariantList(par.linhas.first().begin(), par.linhas.first().end()));
}

void JanelaAnexo::AdicionaRodape(rpt::Band& rodape, const QString& nomePortaria, double largura, double y,
                                 const QString& fonte) {
    rpt::FontSpec f;
    f.size = 7;
    rodape.addLine(rodape.objectName() + QStringLiteral("Linha"), QRectF(0, y - 0.5, largura, 0.3));
    rodape.addLabel(rodape.objectName() + QStringLiteral("Fonte"), QRectF(0, y, 45, 4), fonte, f);
    rodape
        .addDBText(rodape.objectName() + QStringLiteral("Cliente"), QRectF(45, y, 100, 4), QStringLiteral("CLNT1"),
                   QString(), &ppCliente)
        .font = f;
    auto& portaria = rodape.addLabel(nomePortaria, QRectF(largura - 70, y, 70, 4), DescPortaria, f);
    portaria.alignment = Qt::AlignRight | Qt::AlignVCenter;
    rodape.height = std::max(rodape.height, y + 5);
}

void JanelaAnexo::AdicionaAssinaturas(rpt::Band& banda, const QString& nomeRegiao, double largura, double y) {
    rpt::Region& r = banda.addRegion(nomeRegiao, QRectF(0, y, largura, 18));
    const double w = largura / 3;
    rpt::FontSpec f;
    f.size = 7;
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        r.addLine(nomeRegiao + QStringLiteral("Linha") + n, QRectF(i * w + 8, y + 8, w - 16, 0.3));
        auto& nome = r.addDBText(nomeRegiao + QStringLiteral("Nome") + n, QRectF(i * w, y + 9, w, 4),
                                 QStringLiteral("NOME") + n, QString(), &ppDBPARAM);
        nome.font = f;
        nome.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        auto& cargo = r.addDBText(nomeRegiao + QStringLiteral("Cargo") + n, QRectF(i * w, y + 13, w, 4),
                                  QStringLiteral("CARGO") + n, QString(), &ppDBPARAM);
        cargo.font = f;
        cargo.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    }
    banda.height = std::max(banda.height, y + 19);
    if (!regioesAssinatura_.contains(nomeRegiao)) regioesAssinatura_ << nomeRegiao;
}

void JanelaAnexo::AplicaAssinaturas(rpt::Report& rel) {
    if (regioesAssinatura_.isEmpty()) return;
    const bool assina = ImprimeAssinaturas();
    for (const QString& r : regioesAssinatura_)
        if (rpt::Element* e = rel.find(r)) e->visible = assina;
}

void JanelaAnexo::AjustaRegioesTcePI(rpt::Report& rel, const QStringList& regioes, const QStringList& rotulosPeriodo,
                                     const QString& referencia) {
    const bool pi = LayoutTcePI();
    for (const QString& r : regioes) rel.setVisible(r, pi);
    if (pi)
        for (const QString& l : rotulosPeriodo) rel.setCaption(l, referencia);
}

void JanelaAnexo::AjustaUnidadePortaria(rpt::Report& rel, const QStringList& rotulosUnidade,
                                        const QStringList& rotulosPortaria) {
    for (const QString& l : rotulosUnidade) rel.setCaption(l, RotuloUnidade());
    for (const QString& l : rotulosPortaria) rel.setCaption(l, DescPortaria);
}

// --- JanelaAnexoBimestre -------------------------------------------------------

JanelaAnexoBimestre::JanelaAnexoBimestre(const Familia& familia, QWidget* dono) : JanelaAnexo(familia, dono) {
    auto* painel = new QGroupBox(QStringLiteral("Bimestre de Referência"), areaPeriodo());
    painel->setObjectName(QStringLiteral("PnBimestre"));
    auto* l = new QVBoxLayout(painel);
    combomes = new QComboBox(painel);
    combomes->setObjectName(QStringLiteral("combomes"));
    combomes->setEditable(false);
    combomes->addItems(ItensBimestre());
    combomes->setCurrentIndex(-1);
    l->addWidget(combomes);
    areaPeriodo()->layout()->addWidget(painel);
    // Only the user's choice is a change: the export screens' presets set
    // the item without one.
    connect(combomes, &QComboBox::activated, this, [this] { combomesChange(); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { BtnImprimirClick(); });
}

void JanelaAnexoBimestre::ZeraBarras() {
    for (QProgressBar* b : findChildren<QProgressBar*>()) b->setValue(0);
}

void JanelaAnexoBimestre::PreparaExportacaoMS(int itemBimestre) {
    combomes->setCurrentIndex(itemBimestre);
    combomes->setEnabled(false);
    grunid->setEnabled(false);
    ckms->setVisible(true);
    ckms->setChecked(true);
    ckms->setEnabled(false);
}

void JanelaAnexoBimestre::PreparaSigap(int itemBimestre) {
    combomes->setCurrentIndex(itemBimestre);
    combomes->setEnabled(false);
}

void JanelaAnexoBimestre::RotulosAcumulado(rpt::Report& rel, const QStringList& rotulos) {
    for (const QString& nome : rotulos)
        rel.label(nome).onPrint = [this](rpt::Element& e) { static_cast<rpt::Label&>(e).caption = ultimo_.acumulado; };
}

QStringList JanelaAnexoBimestre::ItensBimestre() {
    return {QStringLiteral("1 - Janeiro - Fevereiro"), QStringLiteral("2 - Março - Abril"),
            QStringLiteral("3 - Maio - Junho"),        QStringLiteral("4 - Julho -  Agosto"),
            QStringLiteral("5 - Setembro - Outubro "), QStringLiteral("6 - Novembro - Dezembro")};
}

JanelaAnexoBimestre::Periodo JanelaAnexoBimestre::CalculaPeriodo(const QString& textoCombo, const QString& ano) {
    Periodo p;
    if (textoCombo.trimmed().isEmpty()) return p;
    bool ok = false;
    p.bimestre = textoCombo.left(1).toInt(&ok);
    if (!ok || p.bimestre < 1 || p.bimestre > 6)
        throw ErroConversao(QStringLiteral("'%1' is not a valid integer value").arg(textoCombo.left(1)));
    p.ano = ano;
    const int mesFinal = 2 * p.bimestre;
    const QString mm1 = QStringLiteral("%1").arg(mesFinal - 1, 2, 10, QLatin1Char('0'));
    const QString mm2 = QStringLiteral("%1").arg(mesFinal, 2, 10, QLatin1Char('0'));
    p.inicio = datas::leDataCurta(QStringLiteral("01/") + mm1 + QLatin1Char('/') + ano);
    p.fim = datas::leDataCurta(
        QStringLiteral("%1/").arg(QDate(p.inicio.year(), mesFinal, 1).daysInMonth(), 2, 10, QLatin1Char('0')) + mm2 +
        QLatin1Char('/') + ano);
    p.texto = (QStringLiteral("PERIODO: Janeiro a ") + datas::nomeMes(mesFinal) + QLatin1Char(' ') + ano +
               QStringLiteral("/BIMESTRE") + textoCombo.mid(3, 50));
    // the item's text from its fourth character keeps the blank before the months
    p.referencia = QStringLiteral("Referência:") + textoCombo.mid(3);
    p.acumulado = (QStringLiteral("Jan a ") + datas::nomeMes(mesFinal).left(3) + QLatin1Char(' ') + ano).toUpper();
    p.dataInicialSql = datas::literalSql(p.inicio);
    p.dataFinalSql = datas::literalSql(p.fim);
    return p;
}

void JanelaAnexoBimestre::BtnImprimirClick() {
    completa_ = false;
    AntesDaImpressao();
    if (combomes->currentText().trimmed().isEmpty()) {
        ui::mostraMensagem(QStringLiteral("Especifique o Bimestre!"), this);
        combomes->setFocus();
        combomes->showPopup();
        return;
    }
    std::unique_ptr<AguardeVista> espera;
    auto liberaEspera = [&espera] { espera.reset(); };
    const bool ok = ExecutaProtegido([&] {
        QString ano, cliente;
        {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            struct Restaura {
                ~Restaura() { QApplication::restoreOverrideCursor(); }
            } restaura;
            ano = AnoCliente();
            cliente = NomeCliente();
            RotulosCliente(CalculaPeriodo(combomes->currentText(), ano), cliente);
        }
        espera = std::make_unique<AguardeVista>();
        dm->sqlClasse.fecha();
        dm->qrClasse.fecha();
        dm->sqlClasse.setConexao(dm->Conexao);
        dm->qrClasse.setConexao(dm->Conexao);
        const Periodo p = CalculaPeriodo(combomes->currentText(), AnoCliente());
        ultimo_ = p;
        ZeraBarras();
        GeraQuadros(p);
        AjustaRelatorio(p);
        if (LiberaEsperaAntesDaImpressao()) liberaEspera();
        CarregaPipelines();
        rpt::Report& rel = relatorio();
        AplicaAssinaturas(rel);
        PreviaMaximizada(rel, ZoomPrevia());
        AjustaPrevia(rel);
        const QString nomePdf =
            QStringLiteral("STN_RREO_ANX%1%2.PDF").arg(familia().numero, 2, 10, QLatin1Char('0')).arg(p.bimestre);
        rel.onPreviewFormClose = [this, p, nomePdf](rpt::Report& r) {
            AoFecharPrevia(p);
            GravaPdfEPublica(r, nomePdf, combomes->currentText());
        };
        RelPrint(rel, SugestaoPdf(nomePdf));
        liberaEspera();
        GravaPlanilhaIntermediaria(p);
        if (ExportaPlanilhaTCE(NomeClienteRelatorio(), p.texto,
                               [this, &p](office::PlanilhaTCE& pl) { PreenchePlanilha(pl, p); }))
            DepoisDaPlanilha();
        if (!familia().arquivoTexto.isEmpty())
            ExportaTextoSeAtivo([this, &p](const QString& pasta) { EXPORTAR_ARQUIVO(pasta, p); });
        FlagMS() = ckms->isChecked();
        ZeraBarras();
    });
    liberaEspera();  // also when the computation failed
    completa_ = ok;
}

QString JanelaAnexoBimestre::EXPORTAR_ARQUIVO(const QString& pasta, const Periodo& p) {
    QStringList linhas;
    linhas << dm->CABECALHO_PUBLICA_RREO(EntidadeCamara, p.fim);
    linhas += LinhasExportacao(p);
    return GravaArquivoTexto(pasta, familia().arquivoTexto, linhas);
}
