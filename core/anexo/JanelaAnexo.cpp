#include "core/anexo/JanelaAnexo.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "core/comum/AguardeVista.h"
#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/DadosParametros.h"
#include "core/rotinas/EstruturaDigitacao.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/EstadoExecucao.h"
#include "core/comum/Fundo.h"
#include "core/comum/ServicosImpressao.h"
#include "core/dados/UDmMs.h"
#include "core/comum/Utilitarios.h"
#include "core/anexo/APagarExecucao.h"
#include "core/anexo/ExportacaoTexto.h"
#include "core/anexo/PlanilhaTCEAnexo.h"
#include "core/anexo/PublicacaoAnexo.h"
#include "platform/db/TerminoPorSinal.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Arquivos.h"
#include "platform/text/Erro.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

// --- JanelaAnexo -------------------------------------------------------------

JanelaAnexo::JanelaAnexo(const Familia& familia, QWidget* dono) : QDialog(dono), familia_(familia) {
    setObjectName(familia.nomeForm);
    setWindowTitle(familia.legenda);
    setAttribute(Qt::WA_DeleteOnClose, false);  // the opener frees the window
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    QFont f(u"Tahoma"_s);
    f.setPointSize(8);
    setFont(f);

    auto* v = new QVBoxLayout(this);
    PnTitulo = new QLabel(familia.titulo, this);
    PnTitulo->setObjectName(u"PnTitulo"_s);
    PnTitulo->setAlignment(Qt::AlignCenter);
    PnTitulo->setStyleSheet(
        u"QLabel { font-weight: bold; font-size: 11pt; color: white; padding: 8px;"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f3f7a, stop:1 #6f8fc8); }"_s);
    v->addWidget(PnTitulo);

    areaPeriodo_ = new QWidget(this);
    new QVBoxLayout(areaPeriodo_);
    areaPeriodo_->layout()->setContentsMargins(0, 0, 0, 0);
    v->addWidget(areaPeriodo_);

    grunid = new GrupoRadio(u"grunid"_s, u"Unidade"_s, 2, this);
    grunid->defineItens({u"R$1"_s, u"R$1000"_s});
    grunid->setItemIndex(0);
    v->addWidget(grunid);

    RG = new GrupoRadio(u"RG"_s, QString(), 2, this);
    RG->setVisible(false);
    v->addWidget(RG);

    areaOpcoes_ = new QWidget(this);
    new QVBoxLayout(areaOpcoes_);
    areaOpcoes_->layout()->setContentsMargins(0, 0, 0, 0);
    v->addWidget(areaOpcoes_);

    if (familia.temChValor) {
        // Shown only for bimester 6 and never editable: it displays the
        // module's setting. Its place is kept while hidden, so that the
        // dialog does not grow (off its centre) when it appears.
        chValor = new QCheckBox(u"Considerar o Empenhado como Liquidado"_s, this);
        chValor->setObjectName(u"chValor"_s);
        QSizePolicy sp = chValor->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        chValor->setSizePolicy(sp);
        chValor->setVisible(false);
        chValor->setEnabled(false);
        v->addWidget(chValor);
    }

    ckms = new QCheckBox(u"Exportar arquivo LRF MS"_s, this);
    ckms->setObjectName(u"ckms"_s);
    ckms->setVisible(false);
    v->addWidget(ckms);

    auto* botoes = new QHBoxLayout;
    spHelp = new QToolButton(this);
    spHelp->setObjectName(u"spHelp"_s);
    spHelp->setText(u"?"_s);
    spHelp->setAutoRaise(true);
    connect(spHelp, &QToolButton::clicked, this, [this] { spHelpClick(); });
    botoes->addWidget(spHelp);
    botoes->addStretch();
    BtnImprimir = new QPushButton(u"&Imprimir"_s, this);
    BtnImprimir->setObjectName(u"BtnImprimir"_s);
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { BtnImprimirClick(); });
    botoes->addWidget(BtnImprimir);
    btncancel = new QPushButton(familia.legendaFechar, this);
    btncancel->setObjectName(u"btncancel"_s);
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
    botoes->addWidget(btncancel);
    v->addLayout(botoes);

    areaBarras_ = new QWidget(this);
    new QVBoxLayout(areaBarras_);
    areaBarras_->layout()->setContentsMargins(0, 0, 0, 0);
    areaBarras_->layout()->setSpacing(1);
    v->addWidget(areaBarras_);
    v->setSizeConstraint(QLayout::SetFixedSize);

    FormCreate();
}

JanelaAnexo::~JanelaAnexo() {
    if (limpaInstancia_) limpaInstancia_();
}

void JanelaAnexo::instalaControlePeriodo(ControlePeriodo* controle) {
    controlePeriodo_ = controle;
    // The period handlers read the database (the year-end option, the
    // entity's kind): a failure there (a server stopped, a database shut
    // down, a row held elsewhere) gets the print's Portuguese message and
    // leaves the window open, instead of reaching the program's handler.
    connect(controle, &ControlePeriodo::alterado, this, [this] { ExecutaProtegido([this] { PeriodoAlterado(); }); });
}

QProgressBar* JanelaAnexo::adicionaBarra(const QString& nome) {
    auto* b = new QProgressBar(areaBarras_);
    b->setObjectName(nome);
    b->setRange(0, 100);
    b->setValue(0);
    b->setTextVisible(false);
    b->setMaximumHeight(12);
    // An idle bar is only an empty frame under the buttons: it is drawn
    // while it moves, and keeps its place meanwhile so the dialog does not
    // change size during a print.
    QSizePolicy politica = b->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    b->setSizePolicy(politica);
    b->setVisible(false);
    connect(b, &QProgressBar::valueChanged, b, [b](int valor) { b->setVisible(valor > b->minimum()); });
    areaBarras_->layout()->addWidget(b);
    return b;
}

void JanelaAnexo::FormCreate() {
    RG->setVisible(false);
    if (dm && dm->EstadoCliente() == u"PI"_s) {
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
    dimensionaECentra();
}

void JanelaAnexo::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    if (!mostrada_ || !isVisible() || !evento->oldSize().isValid()) return;
    const QSize diferenca = evento->size() - evento->oldSize();
    // The top stays where it was, so that what the user clicked to unfold a
    // panel stays under the pointer; the width grows to both sides.
    QRect moldura = frameGeometry().translated(-diferenca.width() / 2, 0);
    if (const QScreen* tela = screen()) {
        const QRect area = tela->availableGeometry();
        if (moldura.bottom() > area.bottom()) moldura.moveBottom(area.bottom());
        if (moldura.right() > area.right()) moldura.moveRight(area.right());
        if (moldura.top() < area.top()) moldura.moveTop(area.top());
        if (moldura.left() < area.left()) moldura.moveLeft(area.left());
    }
    move(moldura.topLeft());
}

void JanelaAnexo::FormShow() {
    if (dm && dm->Conexao.conectada() && !dm->qrCliente.aberta()) dm->qrCliente.abre();
    setWindowTitle(windowTitle() + u" - "_s + DescPortaria);
    defineArquivoXML();
    AoMostrar();
}

// The dialog is as wide as its caption needs (the caption is not cut on the
// title bar) and sits in the middle of the backdrop it is shown over, or of
// the screen.
void JanelaAnexo::dimensionaECentra() {
    // the title bar's icon and buttons take about 110 pixels besides the text
    const int larguraTitulo = QFontMetrics(QApplication::font()).horizontalAdvance(windowTitle()) + 110;
    const int margens = layout()->contentsMargins().left() + layout()->contentsMargins().right();
    if (PnTitulo->minimumWidth() < larguraTitulo - margens) PnTitulo->setMinimumWidth(larguraTitulo - margens);
    layout()->activate();
    adjustSize();
    QRect area;
    for (int n = NiveisFundo - 1; n >= 0 && area.isEmpty(); --n)
        if (FrmFundos[n] && FrmFundos[n]->isVisible()) area = FrmFundos[n]->geometry();
    if (area.isEmpty())
        if (QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen()) area = tela->availableGeometry();
    if (!area.isEmpty()) move(area.center() - QPoint(width() / 2, height() / 2));
}

void JanelaAnexo::defineArquivoXML() {
    if (familia_.arquivoXML.isEmpty() || !planilhaXML.arquivo().isEmpty()) return;
    planilhaXML.defineArquivo(arquivos::localiza(BuscaCaminho(u"D"_s), familia_.arquivoXML));
}

int JanelaAnexo::Divisor() const { return grunid->ItemIndex() == 1 ? 1000 : 1; }

QString JanelaAnexo::RotuloUnidade() const { return grunid->ItemIndex() == 1 ? u"R$ Milhares"_s : u"R$ 1"_s; }

QString JanelaAnexo::UnidadePlanilha() const { return grunid->ItemIndex() == 1 ? u"R$ 1.000,00"_s : u"R$ 1,00"_s; }

QString JanelaAnexo::FormatoValor() const { return grunid->ItemIndex() == 1 ? u"#,0;-#,0"_s : u"#,0.00;-#,0.00"_s; }

bool JanelaAnexo::LayoutTcePI() const { return !RG->isHidden() && RG->ItemIndex() == 1; }

bool JanelaAnexo::EmpenhadoComoLiquidado() const { return chValor && ultimoDoAno_ && chValor->isChecked(); }

bool& JanelaAnexo::FlagMS() {
    if (!DMMS) return semModuloMS_;
    return familia_.demonstrativo == Demonstrativo::RGF ? DMMS->AnexoRGF(familia_.numero)
                                                        : DMMS->AnexoRREO(familia_.numero);
}

void JanelaAnexo::PeriodoAlterado() {
    if (chValor) RegraChValor();
}

// The year's last period shows chValor, ticked exactly when
// PARAMORC.EMPENHADOSTN is "S"; any other clears and hides it.
void JanelaAnexo::RegraChValor() {
    if (controlePeriodo_->ultimoDoAno()) {
        chValor->setVisible(true);
        cdsParamOrc.AbreConsulta();
        const Field f = cdsParamOrc.FindField(u"EMPENHADOSTN"_s);
        chValor->setChecked(!cdsParamOrc.IsEmpty() && f.IsValid() && f.AsString().trimmed() == u"S"_s);
    } else {
        chValor->setChecked(false);
        chValor->setVisible(false);
    }
}

void JanelaAnexo::PreparaExportacaoMS(int item, int tipo) {
    controlePeriodo_->preseleciona(item, tipo);
    grunid->setEnabled(false);
    ckms->setVisible(true);
    ckms->setChecked(true);
    ckms->setEnabled(false);
}

void JanelaAnexo::PreparaSigap(int item, int tipo) { controlePeriodo_->preseleciona(item, tipo); }

QString JanelaAnexo::PastaTrabalho() { return BuscaCaminho(u"TPD"_s); }

void JanelaAnexo::VinculaArquivoTrabalho(ClientDataSet& cds, const QString& nome) {
    cds.SetFileName(arquivos::localiza(PastaTrabalho(), nome));
    arquivosTrabalho_ << &cds;
}

QString JanelaAnexo::TopicoAjuda() const {
    const bool audesp = UsaAudesp == u"S"_s && !familia_.topicoAjudaAudesp.isEmpty();
    return audesp ? familia_.topicoAjudaAudesp : familia_.topicoAjuda;
}

void JanelaAnexo::spHelpClick() { AbreAjuda(TopicoAjuda()); }

JanelaAnexo::Rotulos JanelaAnexo::RotulosDasSecoes(const QList<const leiaute::Secao*>& secoes,
                                                   const QStringList& acumulado) {
    Rotulos r;
    for (const leiaute::Secao* s : secoes) {
        r.periodo << s->titulos.periodo;
        r.cliente << s->titulos.cliente;
        r.regioesPI << s->pi.regiao;
        r.periodoPI << s->pi.periodo;
        // a court region with titles takes the title block's place
        if (!s->pi.linhas.isEmpty()) r.cabecalhosSTN << s->titulos.regiao;
        r.unidade << s->unidade;
        r.portaria << s->rodape.portaria;
    }
    r.acumulado = acumulado;
    return r;
}

void JanelaAnexo::FormatoMonetario(rpt::Report& rel, const QStringList& campos) {
    leiaute::FormatoMonetario(rel, campos, [this] { return FormatoValor(); });
}

void JanelaAnexo::RotulosAcumulado(rpt::Report& rel, const QStringList& rotulos) {
    leiaute::RotulosAcumulado(rel, rotulos, [this] { return ultimo_.acumulado; });
}

void JanelaAnexo::AjustaRegioesTcePI(rpt::Report& rel, const QStringList& regioes, const QStringList& rotulosPeriodo,
                                     const QString& referencia) {
    leiaute::AjustaRegioesTcePI(rel, regioes, rotulosPeriodo, referencia, LayoutTcePI());
}

void JanelaAnexo::AjustaUnidadePortaria(rpt::Report& rel, const QStringList& rotulosUnidade,
                                        const QStringList& rotulosPortaria) {
    leiaute::AjustaUnidadePortaria(rel, rotulosUnidade, rotulosPortaria, RotuloUnidade());
}

QString JanelaAnexo::EXPORTAR_ARQUIVO(const QString& pasta, const Periodo& p) {
    QStringList linhas;
    linhas << (familia_.demonstrativo == Demonstrativo::RGF ? dm->CABECALHO_PUBLICA_RGF(EntidadeCamara, p.fim)
                                                            : dm->CABECALHO_PUBLICA_RREO(EntidadeCamara, p.fim));
    linhas += LinhasExportacao(p);
    return ExportacaoTexto::GravaArquivoTexto(pasta, familia_.arquivoTexto, linhas);
}

bool JanelaAnexo::ExecutaProtegido(const std::function<void()>& passo) {
    try {
        passo();
        return true;
    } catch (const OperacaoCancelada&) {
        return false;  // the user was told already
    } catch (const digitacao::ArquivoSemEstrutura& e) {
        // A data or typed file the print cannot read (a field missing, an
        // amount kept as text): the structure warning naming it.
        ui::dialogo(ui::Icone::Aviso, e.mensagem(), ui::Botao::Ok);
        return false;
    } catch (const std::exception&) {
        TrataErroBanco(mensagemDaExcecao(std::current_exception()));
        return false;
    }
}

void JanelaAnexo::RotulosCliente(const Periodo& p, const QString& cliente) {
    rpt::Report& rel = relatorio();
    for (const QString& l : familia_.rotulos.periodo) rel.setCaption(l, p.texto);
    for (const QString& l : familia_.rotulos.cliente) rel.setCaption(l, cliente);
}

QString JanelaAnexo::NomeClienteRelatorio() const {
    if (familia_.rotulos.cliente.isEmpty()) return QString();
    return const_cast<JanelaAnexo*>(this)->relatorio().label(familia_.rotulos.cliente.first()).caption;
}

void JanelaAnexo::AjustaRelatorioDaFamilia(const Periodo& p) {
    const Rotulos& r = familia_.rotulos;
    rpt::Report& rel = relatorio();
    AjustaRegioesTcePI(rel, r.regioesPI, r.periodoPI, p.referencia);
    // The TCE-PI region takes the place of the standard title block.
    for (const QString& c : r.cabecalhosSTN) rel.setVisible(c, !LayoutTcePI());
    AjustaUnidadePortaria(rel, r.unidade, r.portaria);
}

void JanelaAnexo::ZeraBarras() {
    for (QProgressBar* b : findChildren<QProgressBar*>()) b->setValue(0);
}

// The print steps. The period is read from the period control at each
// print; everything after the refusal runs inside one exception frame, so
// that a failure shows one message and leaves the TCE-MS flag as it was.
void JanelaAnexo::BtnImprimirClick() {
    completa_ = false;
    AntesDaImpressao();
    if (controlePeriodo_->vazio()) {
        controlePeriodo_->recusa(this);
        return;
    }
    std::unique_ptr<AguardeVista> espera;
    auto liberaEspera = [&espera] { espera.reset(); };
    const bool ok = ExecutaProtegido([&] {
        {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            struct Restaura {
                ~Restaura() { QApplication::restoreOverrideCursor(); }
            } restaura;
            const QString ano = dm->AnoCliente();
            const QString cliente = dm->NomeCliente();
            RotulosCliente(controlePeriodo_->periodo(ano), cliente);
        }
        espera = std::make_unique<AguardeVista>();
        // Every builder of this print reads the payables of a date once.
        const anexo::ExecucaoAPagar execucaoAPagar(dm->Conexao), execucaoAPagarAnterior(dm->ConexaoAnt);
        dm->sqlClasse.fecha();
        dm->qrClasse.fecha();
        dm->sqlClasse.setConexao(dm->Conexao);
        dm->qrClasse.setConexao(dm->Conexao);
        const Periodo p = controlePeriodo_->periodo(dm->AnoCliente());
        ultimo_ = p;
        ultimoDoAno_ = controlePeriodo_->ultimoDoAno();
        defineArquivoXML();  // a window printed before it was shown
        ZeraBarras();
        {
            // A request to end cuts the statement in flight short.
            const db::InterrupcaoNoTermino interrupcao;
            GeraQuadros(p);
        }
        AjustaRelatorioDaFamilia(p);
        AjustaRelatorio(p);
        if (LiberaEsperaAntesDaImpressao()) liberaEspera();
        CarregaPipelines();
        rpt::Report& rel = relatorio();
        AplicaAssinaturas(rel);
        if (!familia_.rotulos.acumulado.isEmpty()) RotulosAcumulado(rel, familia_.rotulos.acumulado);
        leiaute::PreviaMaximizada(rel, ZoomPrevia());
        AjustaPrevia(rel);
        const QString nomePdf = p.nomePdf(familia_.padraoPdf, familia_.numero);
        rel.onPreviewFormClose = [this, p, nomePdf](rpt::Report& r) {
            AoFecharPrevia(p);
            GravaPdfEPublica(r, familia_, nomePdf, p.textoControle);
        };
        RelPrint(rel, SugestaoPdf(nomePdf));
        liberaEspera();
        // The staging set is built whole, then written once.
        GravaPlanilhaIntermediaria(p);
        if (!familia_.arquivoXML.isEmpty() && planilhaXML.ativa()) planilhaXML.SalvaXML();
        if (ExportaPlanilhaTCE(
                familia_, UnidadePlanilha(), NomeClienteRelatorio(), p.texto,
                [this, &p](office::PlanilhaTCE& pl) { PreenchePlanilha(pl, p); }, this))
            DepoisDaPlanilha();
        if (!familia_.arquivoTexto.isEmpty()) {
            const ExportacaoTexto::Destino destino = ExportacaoTexto::LeDestino();
            if (destino.ativa && ExportacaoTexto::PastaExiste(destino, familia_.arquivoTexto, this))
                EXPORTAR_ARQUIVO(destino.pasta, p);
        }
        DepoisDaImpressao(p);
        FlagMS() = ckms->isChecked();
        ZeraBarras();
    });
    liberaEspera();         // also when the computation failed
    if (!ok) ZeraBarras();  // a print stopped half-way leaves no bar part-filled
    completa_ = ok;
    // A request to end the program (a logout) stopped this print or closed
    // its preview: the user confirmed nothing, so the working files are not
    // written when the window goes with the program either; they keep the
    // last print that ran to its end.
    if (db::terminoSolicitado())
        for (ClientDataSet* cds : std::as_const(arquivosTrabalho_)) cds->SetFileName(QString());
}

// --- JanelaAnexoBimestre -------------------------------------------------------

JanelaAnexoBimestre::JanelaAnexoBimestre(const Familia& familia, QWidget* dono) : JanelaAnexo(familia, dono) {
    auto* controle = new ControleBimestre(areaPeriodo());
    combomes = controle->combomes;
    instalaControlePeriodo(controle);
}

JanelaAnexoBimestre::JanelaAnexoBimestre(const Familia& familia, const Anual& anual, QWidget* dono)
    : JanelaAnexo(familia, dono) {
    auto* controle = new ControleAnoRREO(areaPeriodo(), anual.tituloPainel);
    combomes = controle->combomes;
    instalaControlePeriodo(controle);
}

void JanelaAnexoBimestre::PeriodoAlterado() {
    JanelaAnexo::PeriodoAlterado();
    combomesChange();
}
