/*
 * Runs the window of RGF annex I, the personnel expense statement, from the choice of power and
 * entity to the printed report, the spreadsheet and the export lines. GeraQuadros drives a print:
 * it settles limits and entity filter, builds the tables of the previous and the current year,
 * joins them in cdsPrint with the formulas and totals, and only then posts the summary and writes
 * the files. A quadrimester print also updates the limit history in cdsTPD and takes the
 * trajectory from it. The steps share the window's members, so their order matters. The history
 * can also be edited in a panel of the window.
 */
#include "rgf/anexo01/Unit577_RGF_Rel01.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <utility>

#include "core/anexo/APagarExecucao.h"
#include "core/comum/FechamentoAdiado.h"
#include "core/digitacao/ArquivoDigitacao.h"
#include "core/rcl/ArquivoPessoalRGF.h"
#include "core/rcl/ArquivosResumoRGF.h"
#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/ErroBanco.h"
#include "core/dados/EstadoExecucao.h"
#include "core/comum/RegistroJanelas.h"
#include "core/comum/Utilitarios.h"
#include "core/anexo/LeiauteColunas.h"
#include "core/anexo/ModeloAnexo.h"
#include "core/anexo/ProgressoBarra.h"
#include "platform/db/Auxiliares.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Arquivos.h"
#include "platform/text/Erro.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/text/Numeros.h"
#include "platform/text/TravaArquivo.h"
#include "platform/ui/Mensagens.h"
#include "rgf/anexo01/uRGF_ANX1.h"

using namespace Qt::StringLiterals;

TFGR_577_Anx01* FGR_577_Anx01 = nullptr;

LC101_REGISTRA_JANELA(TFGR_577_Anx01, "FGR_577_Anx01");

namespace {

const QString kTitulo = u"DEMONSTRATIVO DA DESPESAS COM PESSOAL"_s;
const QString kTituloConsolidado = u"DEMONSTRATIVO CONSOLIDADO DA DESPESAS COM PESSOAL"_s;

// Its heading, ordinance footer and signatures are used by MontaRelatorio, and its title is the
// caption that definePoderDaImpressao swaps for the consolidated one.
const leiaute::Secao kSecao =
    JanelaAnexoRGF::SecaoRGF(kTitulo, u"RGF - ANEXO I (LRF, Art. 55, Inciso I, alínea \"a\")"_s, u"ANEXO XXXVII"_s);

const JanelaAnexo::Familia kFamiliaAnexo1{
    .nomeForm = u"FGR_577_Anx01"_s,
    .legenda = u"Anexo I"_s,
    .titulo = u"Demonstrativo da Despesa com Pessoal"_s,
    .numero = 1,
    .demonstrativo = JanelaAnexo::Demonstrativo::RGF,
    .itensRG = {u"ANEXO 1 STN"_s, u"ANEXO 37 TCE-PI"_s},
    .nomeLista = u"FrmImprimeGF"_s,
    .planilha = u"Anexo I - Pessoal"_s,
    .celulaCliente = u"A2"_s,
    .celulaPeriodo = u"A6"_s,
    .celulaUnidade = u"I8"_s,
    .celulaFonte = u"A33"_s,
    .padraoPdf = kPadraoPdfRGF,
    .codigoPublicacao = u"RGF_ANX1"_s,
    .tituloPublicacao = u"Anexo 01 - Despesa com Pessoal"_s,
    .topicoAjuda = u"::/RGF_577_ANEXO_I.htm"_s,
    .arquivoTexto = u"AN01-559.TXT"_s,
    .rotulos = JanelaAnexo::RotulosDasSecoes({&kSecao}),
};

// The statement: the caption, the liquidated amount of the twelve months
// and, in the year's last period, the commitments left unpaid.
const leiaute::Tabela kPessoal{
    u"ppPes"_s,
    {{u"NOCAT"_s, 139, leiaute::Tipo::Texto, {{"DESPESA COM PESSOAL"}}},
     {u"TOTAL"_s, 32, leiaute::Tipo::Dinheiro, {{"Mai/2011 a Abri/2012", "Meses"}, {"Liquidadas"}, {"( a )"}}},
     {QString(),
      32,
      leiaute::Tipo::Dinheiro,
      {{"Inscritas em", "n1"}, {"Restos a pagar", "n2"}, {"Não Processados", "n3"}, {"( b )", "n4"}}}},
    {{u"DESPESA EXECUTADAS"_s, 1, 2, 0}}};

// The trajectory's nine columns: letter variable, caption.
struct ColunaNota {
    // Also the name of the label that MontaRelatorio creates for the value, by which
    // AjustaRelatorio finds it again.
    const char* nome;
    const char16_t* titulo;
};
// The order is shared with two other places: AjustaRelatorio lists its nine values in the same
// order, and MontaRelatorio puts the first four columns under the first period, the next three
// under the second and the last two under the third. A column moved here must move there too.
const ColunaNota kNota[] = {
    {"N_LMTMAX", u"Limite Máximo  ( a )"},
    {"TDP", u"%  TPD ( b )"},
    {"Calc1", u"% Excedente ( c ) = (b - a)"},
    {"Calc2", u"Redutor Mínimo de 1/3 do Excedente      ( d )  = (1/3*c)"},
    {"Calc3", u"   Limite         (c) = (b - d)"},
    {"TDP2", u"%  TPD ( f )"},
    {"Calc4", u"Redutor Residual  ( g ) = ( f - a )"},
    {"Calc5", u"   Limite         ( h ) = ( a )"},
    {"Calc6", u"%  TPD (i)"},
};

// An empty value leaves the column blank instead of printing a zero percentage.
QString percentual(const std::optional<double>& v) { return v ? numeros::formata(u"#,0.00%"_s, *v) : QString(); }

const QStringList kAvisoRodape{
    u"os valores serão calculados a partir dos Lançamentos  de  Empenhos  na  categoria '3.1.',"_s,
    u"e  do  Calculo  da Receita Corrente Líquida  (Anexo III - RREO)."_s,
    u"Portanto   caso existam divergências nos valores aqui demonstrados - Recalcule"_s,
    u"o   Bimestre  do   Anexo  III  da  Portaria  RREO ->\"Receita   Corrente   Líquida\"  e confira"_s,
    u"os Empenhos Liquidados Classificados na Categoria \"3.1.\""_s};

QString textoMemo(bool consolidado) {
    QStringList l{u"ATENÇÃO:"_s};
    if (consolidado)
        l << u"As Informações deste relatório serão executadas com dados Consolidados"_s;
    else
        l << u"As Informações deste relatório são calculadas por seus respectivos  poderes, no caso  do"_s
          << u"Poder Executivo, serão excluidos do relatório Empenhos pertencentes a Entidade da CAMARA,"_s;
    return (l + kAvisoRodape).join(u'\n');
}

// The client's state as that year's database records it.
QString estadoDe(db::Conexao& c) { return db::valorUnico(c, u"SELECT EST FROM CADCLI"_s).toString().trimmed(); }

// The warnings about the entities of the expense records (current year,
// and the previous year's database when there): message boxes, the print
// goes on. `CodigoCamara` is the chamber's code the window found.
void AvisosEntidadesAnexo1(const EntradaImpressaoAnexo1& Entrada, const QString& CodigoCamara) {
    const int ano = Entrada.AnoAtual.toInt();
    // Gives one entity code of the legislative records (function 01) and one of the others. The
    // same code on both sides means the two powers cannot be told apart by entity.
    auto entidades = [](db::Conexao& c) {
        const QString e1 =
            db::valorUnico(c, u"SELECT DISTINCT EMPRESA FROM DESDIS WHERE FUNCAO='01' "_s).toString().trimmed();
        const QString e2 =
            db::valorUnico(c, u"SELECT DISTINCT EMPRESA FROM DESDIS WHERE FUNCAO<>'01' AND PODER<>'01' "_s)
                .toString()
                .trimmed();
        return std::pair{e1, e2};
    };
    // A database without a version record counts as version 0 and so gets the message to update
    // its structure.
    auto versao = [](db::Conexao& c) {
        const QVariant v = db::valorUnico(c, u"SELECT FIRST 1 NROSCRIPT FROM VERSAO"_s);
        return v.isNull() ? 0 : v.toInt();
    };
    if (versao(dm->Conexao) < 1384)
        ui::mostraMensagem(u"Atualize a estrutura dos arquivos(TABDEF) do atual exercício ("_s + Entrada.AnoAtual +
                           u")"_s);
    const auto [e1, e2] = entidades(dm->Conexao);
    if (!e1.isEmpty() && !e2.isEmpty() && e1 == e2)
        ui::mostraMensagem(
            u"As entidades das fichas da despesa devem ser entidades diferentes entre as fichas da camara e da "
            u"prefeitura! Verifique também se não existem fichas da camara na entidade prefeitura, ou fichas da "
            u"prefeitura com a entidade camara! Altere as fichas da despesa! E classifique as entidades corretamente!"_s);
    // An empty code alone may just mean that there are no legislative records; the second query
    // makes sure that at least one exists before complaining that its entity is undefined.
    if (e1.isEmpty() && !db::valorUnico(dm->Conexao, u"SELECT FIRST 1 FICHA FROM DESDIS WHERE FUNCAO='01' "_s).isNull())
        ui::mostraMensagem(
            u"As entidades das fichas da despesa não estão definidas! Altere as fichas da despesa do exercício atual! "
            u"E classifique as entidades corretamente!"_s);
    if (!Entrada.BaseAnteriorOK) return;
    if (ano >= 2005) {
        if (versao(dm->ConexaoAnt) < 1384)
            ui::mostraMensagem(
                u"Esse relatório utiliza informações do exercício anterior! Portanto atualize a "
                u"estrutura dos arquivos(TABDEF) do ano de "_s +
                QString::number(ano - 1));
        const auto [a1, a2] = entidades(dm->ConexaoAnt);
        if (!a1.isEmpty() && !a2.isEmpty() && a1 == a2)
            ui::mostraMensagem(
                u"As entidades das fichas da despesa devem ser entidades diferentes entre as fichas da camara e da "
                u"prefeitura! Altere as fichas da despesa do exercício anterior! E classifique as entidades "
                u"corretamente!"_s);
    }
    if (CodigoCamara.size() > 3)
        ui::mensagem(u"Atenção"_s,
                     u"O número da entidade no cadastro de entidades contábeis, deve possuir somente 2 dígitos, "
                     u"altere o cadastro de entidades e mude o código para 2 dígitos apenas!"_s,
                     ui::Icone::Aviso, ui::Botao::Ok, ui::Botao::Ok);
}

}  // namespace

// Builds the option controls, the history panel and the report layout once. The order matters near
// the end: definePoder writes to the LMT label, so the label must exist by then.
TFGR_577_Anx01::TFGR_577_Anx01(QWidget* dono) : JanelaAnexoRGF(kFamiliaAnexo1, dono) {
    vinculaInstancia(FGR_577_Anx01);
    adiaFechamento(this);  // closing saves the history, which may ask
    QWidget* area = areaOpcoes();

    auto* legendaEntidade =
        new QLabel(u"Selecione a Entidade Caso Tenha Usado a Digitação da Despesa com Pessoal"_s, area);
    area->layout()->addWidget(legendaEntidade);
    cmbEntidade = new QComboBox(area);
    cmbEntidade->setObjectName(u"cmbEntidade"_s);
    cmbEntidade->setMaxVisibleItems(12);
    area->layout()->addWidget(cmbEntidade);

    auto* limites = new QHBoxLayout;
    limites->addWidget(new QLabel(u"Limite Máximo:"_s, area));
    LMT = new QLabel(area);
    LMT->setObjectName(u"LMT"_s);
    limites->addWidget(LMT);
    limites->addStretch();
    static_cast<QVBoxLayout*>(area->layout())->addLayout(limites);

    // Starts hidden, and AoMostrar hides and clears it again. geraAnos still reads its state, so
    // while it stays unchecked the builder runs without the PASEP option and "N" is stored in
    // CADCLI.
    chPasep = new QCheckBox(u"Considerar PASEP"_s, area);
    chPasep->setObjectName(u"chPasep"_s);
    chPasep->setVisible(false);
    area->layout()->addWidget(chPasep);

    // Shown by PeriodoAlterado when the executive prints the last period of the year; its two
    // buttons then start the print in place of BtnImprimir.
    pnlConsolidado = new QWidget(area);
    pnlConsolidado->setObjectName(u"pnlConsolidado"_s);
    auto* pl = new QVBoxLayout(pnlConsolidado);
    pl->addWidget(new QLabel(u"O relatório está sendo executado pela PREFEITURA, escolha uma das \nopções abaixo:"_s,
                             pnlConsolidado));
    btnConsolidado = new QPushButton(u"Imprimir Consolidado"_s, pnlConsolidado);
    btnConsolidado->setObjectName(u"btnConsolidado"_s);
    btnConsolidado->setToolTip(
        u"Emitir o   relatório  incluindo  os  dados da\nda Entidade Câmara, assim Consolidando \no relatório."_s);
    btnPoder = new QPushButton(u"Imprimir por Entidade"_s, pnlConsolidado);
    btnPoder->setObjectName(u"btnPoder"_s);
    btnPoder->setToolTip(
        u"Emitir o  relatório  excluindo os  dados  da \nda Entidade  Câmara, dessa maneira não \nserão incluidos   "
        u"os   dados    do     Poder\nLegislativo"_s);
    pl->addWidget(btnConsolidado);
    pl->addWidget(btnPoder);
    pnlConsolidado->setVisible(false);
    area->layout()->addWidget(pnlConsolidado);
    connect(btnConsolidado, &QPushButton::clicked, this, [this] { btnConsolidadoClick(); });
    connect(btnPoder, &QPushButton::clicked, this, [this] { btnPoderClick(); });

    Memo1 = new QPlainTextEdit(textoMemo(false), area);
    Memo1->setObjectName(u"Memo1"_s);
    Memo1->setReadOnly(true);
    // Both texts are given because imprimeDoPainel later swaps one for the other in the same
    // control.
    TamanhoDasLinhas(Memo1, {textoMemo(false), textoMemo(true)});
    area->layout()->addWidget(Memo1);

    BitBtn3 = new QPushButton(u"Parâmetros"_s, area);
    BitBtn3->setObjectName(u"BitBtn3"_s);
    area->layout()->addWidget(BitBtn3);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    Panel3 = new QWidget(area);
    Panel3->setObjectName(u"Panel3"_s);
    auto* gl = new QVBoxLayout(Panel3);
    gl->addWidget(new QLabel(u"Limite Máximo (Incisos I, II e III - Art. 20 da LRF)    ---->"_s, Panel3));
    gl->addWidget(
        new QLabel(u"Limite Prudencial ( § único, Art. 22 da LRF)            ---->  95% Limite Máximo"_s, Panel3));
    DBGrid1 = new GradeEdicao(Panel3);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setFixedHeight(110);  // a few years at a time; the grid scrolls
    DBGrid1->modelo()->corPar = QColor(223, 239, 255);
    gl->addWidget(DBGrid1);
    Panel3->setVisible(false);
    area->layout()->addWidget(Panel3);

    // A typed history row: a quadrimester from 1 to 3, its percentage from
    // its amounts (none without an RCL) and whether it exceeded the limit.
    cdsTPD.BeforePost = [this](ClientDataSet& c) {
        const int q = c.FieldByName(u"QUADRIMESTRE"_s).AsInteger();
        if (q < 1 || q > 3) throw Erro(u"Valor deve Estar entre 1 e 3"_s);
        // Amounts left blank become 0, so the row has numbers for the percentage rule below.
        for (const char* campo : {"TRCL", "TDP", "PERC"})
            if (c.FieldByName(QString::fromLatin1(campo)).IsNull())
                c.FieldByName(QString::fromLatin1(campo)).SetAsFloat(0);
        // Amounts win over a typed percentage: TDP 570 over TRCL 1000 gives 57, an excess at a
        // limit of 54. With TDP at 0 the typed PERC stays, which lets the user enter a past
        // quadrimester by its percentage alone.
        c.FieldByName(u"PERC"_s).SetAsFloat(PercentualDaLinha(
            c.FieldByName(u"TDP"_s).AsFloat(), c.FieldByName(u"TRCL"_s).AsFloat(), c.FieldByName(u"PERC"_s).AsFloat()));
        c.FieldByName(u"SIT"_s).SetAsBoolean(c.FieldByName(u"PERC"_s).AsFloat() > LimiteMaximo);
    };

    progresso = adicionaBarra(u"progresso"_s);
    definePoder(Poder::Executivo);
    MontaRelatorio();
}

TFGR_577_Anx01::~TFGR_577_Anx01() = default;

// Sets the power letter for the builder together with the two limits, which must change as a pair.
// The prudential limit is 95% of the maximum: 54 gives 51.3, 6 gives 5.7 and 60 gives 57. The
// consolidated 60 is the sum of the executive's 54 and the chamber's 6, and it keeps the letter
// "P".
void TFGR_577_Anx01::definePoder(Poder poder) {
    switch (poder) {
        case Poder::Camara:
            TipoPoder = u"C"_s, LimiteMaximo = 6, LimitePrudencial = 5.7;
            break;
        case Poder::Executivo:
            TipoPoder = u"P"_s, LimiteMaximo = 54, LimitePrudencial = 51.3;
            break;
        case Poder::Consolidado:
            TipoPoder = u"P"_s, LimiteMaximo = 60, LimitePrudencial = 57;
            break;
    }
    LMT->setText(numeros::geral(LimiteMaximo) + u"%"_s);
}

// Lays out the report once; values that depend on the print are left blank here and filled by
// AjustaRelatorio, by rotuloPoder or by the onPrint handlers as lines are printed.
void TFGR_577_Anx01::MontaRelatorio() {
    Relatorio = std::make_unique<rpt::Report>(u"Relatorio"_s);
    rpt::Report& rel = *Relatorio;
    rel.page.paper = rpt::Paper::Letter;
    rel.page.setMargins(6.35, 6.35, 6.35, 6.35);
    rel.pipeline = &ppDBPipeline1;
    // Letter paper is about 216 mm wide, which leaves some 203 mm, the sum of the column widths in
    // kPessoal (139 + 32 + 32). A wider column there would run past the margin.
    const double largura = rel.page.sizeMm().width() - 2 * 6.35;
    double y = leiaute::MontaCabecalhoSecao(rel.pageHeader(), largura, kSecao, &ppCliente);
    rpt::Label& poder = rel.pageHeader().addLabel(u"PPPODER"_s, QRectF(0, y, largura, 3.5), QString());
    poder.alignment = Qt::AlignCenter;
    poder.font.size = 7;
    y += 4;
    leiaute::MontaCabecalho(rel.pageHeader(), y, kPessoal);
    QStringList dinheiro = leiaute::MontaDetalhe(rel.detail(), kPessoal, &ppDBPipeline1);
    // The unpaid commitments of the line, from FRESPA.
    rpt::Label& restos = rel.detail().addLabel(
        u"valor"_s, QRectF(leiaute::Esquerda(kPessoal, 2), 0, kPessoal.colunas[2].largura - 1, kPessoal.alturaDetalhe),
        QString());
    restos.alignment = Qt::AlignRight | Qt::AlignVCenter;
    restos.font.size = kPessoal.tamanhoFonteDetalhe;
    restos.onPrint = [this](rpt::Element& e) {
        auto& l = static_cast<rpt::Label&>(e);
        const int seq = cdsPrint.Active() ? cdsPrint.FieldByName(u"SEQ"_s).AsInteger() : 0;
        // A line without an entry in the map prints blank, not zero.
        l.caption = CdsFrespa.contains(seq) ? numeros::formata(FormatoValor(), CdsFrespa.value(seq)) : QString();
    };
    // TOTAL of the percentage line is a percentage, whatever the unit.
    rel.dbText(leiaute::NomeCampo(kPessoal, u"TOTAL"_s)).onPrint = [this](rpt::Element& e) {
        auto& t = static_cast<rpt::DBText&>(e);
        const int seq = cdsPrint.Active() ? cdsPrint.FieldByName(u"SEQ"_s).AsInteger() : 0;
        t.displayFormat = seq == 14 ? FormatoPercentual() : FormatoValor();
    };
    // TOTAL sets its own format line by line in the handler above, so it is taken out of the
    // fields that FormatoMonetario gets at the end.
    dinheiro.removeAll(leiaute::NomeCampo(kPessoal, u"TOTAL"_s));
    AdicionaRodape(rel.pageFooter(), kSecao.rodape.portaria, largura);

    // The trajectory back to the limit, shown only after an excess.
    rpt::Band& resumo = rel.summary();
    rpt::Region& nota = resumo.addRegion(u"SubNota"_s, QRectF(0, 2, largura, 30));
    // About 22.6 mm each, so the second period's heading starts near 90 mm (4 columns) and the
    // third near 158 mm (7 columns).
    const double colunaNota = largura / 9;
    rpt::Label& titulo = nota.addLabel(u"ppTituloNota"_s, QRectF(0, 2, largura, 4),
                                       u"TRAJETÓRIA DE RETORNO AO LIMITE DA DESPESA TOTAL COM PESSOAL"_s);
    titulo.alignment = Qt::AlignCenter;
    titulo.font.size = 7;
    titulo.font.bold = true;
    // Year and quadrimester over the columns of each period: 4, 3 and 2.
    const int inicio[3] = {0, 4, 7}, largo[3] = {4, 3, 2};
    for (int k = 0; k < 3; ++k) {
        const QRectF faixa(inicio[k] * colunaNota, 6.5, largo[k] * colunaNota, 3.2);
        rpt::Label& ano = nota.addLabel(u"NAno%1"_s.arg(k + 1), QRectF(faixa.x(), faixa.y(), 12, 3.2), QString());
        ano.font.size = 6;
        ano.alignment = Qt::AlignRight | Qt::AlignVCenter;
        rpt::Label& qd = nota.addLabel(u"Qd%1"_s.arg(k + 1), QRectF(faixa.x() + 13, faixa.y(), 28, 3.2), QString());
        qd.font.size = 6;
        nota.addLine(u"ppLinhaNota%1"_s.arg(k + 1), QRectF(faixa.x(), 10, faixa.width() - 1, 0.3));
    }
    for (int k = 0; k < 9; ++k) {
        rpt::Label& cab = nota.addLabel(u"ppCabNota%1"_s.arg(k + 1), QRectF(k * colunaNota, 10.5, colunaNota - 1, 8),
                                        QString::fromUtf16(kNota[k].titulo));
        cab.font.size = 5;
        cab.wordWrap = true;
        cab.alignment = Qt::AlignCenter;
        rpt::Label& v = nota.addLabel(QString::fromLatin1(kNota[k].nome),
                                      QRectF(k * colunaNota, 19, colunaNota - 1, 3.4), QString());
        v.font.size = 6;
        v.alignment = Qt::AlignCenter;
    }
    // Stays hidden until AjustaRelatorio finds a trajectory to show.
    nota.visible = false;
    resumo.height = 33;
    AdicionaAssinaturas(resumo, kSecao.assinaturas, largura, 34);
    FormatoMonetario(rel, dinheiro);
}

void TFGR_577_Anx01::ZeraBarras() { progresso->setValue(0); }

// Prepares the window each time it is shown: the entity list, the history and typed-in files, the
// chamber's code and the starting power. The power set here is only a start, since
// definePoderDaImpressao may change it for a print.
void TFGR_577_Anx01::AoMostrar() {
    // The entities, none chosen.
    cmbEntidade->clear();
    const db::Resultado entidades = db::buscaTodas(
        dm->Conexao,
        u"SELECT (CAST(TABEMPRESA.EMPRESA AS VARCHAR(3)) ||CAST('  -  ' AS VARCHAR(5))|| TABEMPRESA.NOME) "
        u"AS ENTIDADE FROM TABEMPRESA ORDER  BY TABEMPRESA.EMPRESA"_s);
    for (const auto& l : entidades.linhas) cmbEntidade->addItem(l[0].toString());
    cmbEntidade->setCurrentIndex(-1);

    PreparaHistoricoAnexo1();
    const QString pasta = BuscaCaminho(u"D"_s);
    if (!QFile::exists(ArquivoAnexo1Dados(pasta, QString(), u"ANX1_DP_P632_Dados"_s))) {
        ClientDataSet temporario;
        ExecutaProtegido([&] { Cria_Tabela_Anx1_Dados(temporario, pasta, QString(), u"ANX1_DP_P632_Dados"_s); });
    }

    // The chamber: the entity of the legislative function's records, else
    // the entity of kind 2; none gives "-1".
    const int ano = dm->AnoCliente().toInt();
    // Up to 2004 the code is read from PODER, afterwards from EMPRESA; the alias only keeps the
    // column name the same.
    CodigoCamara =
        db::valorUnico(dm->Conexao, ano <= 2004 ? u"SELECT DISTINCT PODER FROM DESDIS WHERE FUNCAO='01' "_s
                                                : u"SELECT DISTINCT EMPRESA PODER FROM DESDIS WHERE FUNCAO='01' "_s)
            .toString()
            .trimmed();
    if (CodigoCamara.isEmpty())
        CodigoCamara = db::valorUnico(dm->Conexao, u"SELECT FIRST 1 EMPRESA FROM TABEMPRESA WHERE TIPO = 2"_s)
                           .toString()
                           .trimmed();
    if (CodigoCamara.isEmpty()) CodigoCamara = u"-1"_s;

    // A chamber chosen in the main window goes before the client's own name.
    if (!EntidadeCamara.trimmed().isEmpty()) {
        definePoder(Poder::Camara);
        RelatorioCamara = true;
    } else {
        // The power comes from the first letter of the client's name: "P", as in Prefeitura, gives
        // the executive, and any other letter the chamber.
        const bool prefeitura = dm->NomeCliente().trimmed().toUpper().startsWith(u'P');
        definePoder(prefeitura ? Poder::Executivo : Poder::Camara);
        RelatorioCamara = !prefeitura;
    }
    ModoConsolidado = false;
    chPasep->setChecked(false);
    chPasep->setVisible(false);
}

// Decides whether the print starts from BtnImprimir or from the panel with the two choices. A
// consolidated choice made earlier is dropped, so it must be made again for the new period.
void TFGR_577_Anx01::PeriodoAlterado() {
    JanelaAnexoRGF::PeriodoAlterado();
    ModoConsolidado = false;
    // isVisibleTo answers for the combo box itself even while the window is not on screen yet,
    // when isVisible would be false.
    const bool semestre = comboS->isVisibleTo(this);
    const bool ultimo = semestre ? comboS->currentIndex() == 1 : comboQ->currentIndex() == 2;
    // Stays false when the query fails, so an error leaves the ordinary print button enabled.
    bool painel = false;
    if (ultimo)
        ExecutaProtegido([&] {
            const QString tipo = db::valorUnico(dm->Conexao,
                                                u"SELECT TABEMPRESA.TIPO FROM CADCLI INNER JOIN TABEMPRESA "
                                                u"ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA"_s)
                                     .toString()
                                     .trimmed();
            // The executive chooses between the consolidated and its own statement.
            painel = tipo == u"1"_s;
        });
    // The button and the panel exclude each other, so the executive cannot print the last period
    // without choosing one of the two statements.
    BtnImprimir->setEnabled(!painel);
    pnlConsolidado->setVisible(painel);
    adjustSize();
}

void TFGR_577_Anx01::btnPoderClick() { imprimeDoPainel(false); }

void TFGR_577_Anx01::btnConsolidadoClick() { imprimeDoPainel(true); }

// Starts the normal print with the chosen mode and with doPainel_ set, which makes GeraQuadros
// check the unpaid commitments before building anything.
void TFGR_577_Anx01::imprimeDoPainel(bool consolidado) {
    Memo1->setPlainText(textoMemo(consolidado));
    ModoConsolidado = consolidado;
    pnlConsolidado->setVisible(false);
    BtnImprimir->setEnabled(false);
    // Draws the window without the panel before the long print keeps the event loop busy.
    repaint();
    doPainel_ = true;
    // Clears doPainel_ on every way out, exceptions included; left set, it would make a later
    // print from the ordinary button run the payables check as well.
    struct Volta {
        bool& b;
        ~Volta() { b = false; }
    } volta{doPainel_};
    BtnImprimirClick();
    if (UltimaImpressaoCompleta()) BtnImprimir->setEnabled(true);
}

// The payables at the year's end against those registered in the balance
// module; on a difference the user may stop the print. False: stop.
bool TFGR_577_Anx01::ConfereRestosPagar() {
    const QDate fimAno(AnoAtual.toInt(), 12, 31);
    // Within a run, the payables summed once by the commitment's columns:
    // the commitment's join only kept the payables of a commitment.
    // Otherwise each payable meets its commitment by key and the payables are
    // summed by sheet before the sheet is joined and tested, once per sheet
    // (at scale 30, 1.74 to 1.29 million page fetches).
    const anexo::FonteNoGrao grao = anexo::FonteAPagarSomada(dm->Conexao, fimAno, anexo::ValorAPagar::APagar);
    // Both sums are rounded to cents before the comparison below, since the tail of floating-point
    // sums would otherwise show as a difference.
    const double a = ArredondaValor(
        db::valorUnico(
            dm->Conexao,
            grao.somada
                ? u"SELECT SUM(C.APAGAR) AS VALOR FROM "_s + grao.fonte +
                      u" C INNER JOIN DESDIS D ON D.FICHA = C.FICHA WHERE (D.BALCO LIKE '3211%') OR D.EXTRA = 'N'"_s
                : u"SELECT SUM(X.APAGAR) AS VALOR FROM (SELECT C.FICHA, SUM(C.APAGAR) AS APAGAR FROM "_s + grao.fonte +
                      u" C INNER JOIN DESPES P ON P.PKEMP = C.PKEMP GROUP BY 1) X INNER JOIN DESDIS D ON D.FICHA = "
                      u"X.FICHA WHERE (D.BALCO LIKE '3211%') OR D.EXTRA = 'N'"_s,
            {fimAno})
            .toDouble(),
        2);
    const double b =
        ArredondaValor(db::valorUnico(dm->Conexao, u"SELECT SUM(APAGAR) AS VALOR FROM FRESPA"_s).toDouble(), 2);
    // An empty FRESPA sums to null, read as 0, so it only agrees when the payables are 0 as well.
    if (a == b) return true;
    ui::mensagem(u"Informação"_s,
                 u"Inconsistência nos Valores de Restos à Pagar:\n\nValor no Módulo Contas é de: "_s +
                     numeros::formata(u"###,##0.00"_s, a) + u"\nValor no Módulo Balanço é de: "_s +
                     numeros::formata(u"###,##0.00"_s, b) + u"\n\nRecalcule os Restos à Pagar no Módulo Balanço"_s,
                 ui::Icone::Informacao, ui::Botao::Ok, ui::Botao::Ok, this);
    // The answer is turned round: "yes, interrupt" returns false.
    return !ui::pergunta(u"Pergunta ?"_s, u"Deseja Interromper a Geração do Relatório ?"_s, ui::Icone::Pergunta,
                         ui::Botao::Sim, this);
}

// The order of the steps is binding. definePoderDaImpressao sets the power, limits and entity
// codes that geraAnos and entradaImpressao read; montaImpressao needs the two tables that geraAnos
// fills and the CdsFrespa loaded before it; and the files are written only after the whole table
// is ready.
void TFGR_577_Anx01::GeraQuadros(const Periodo& p) {
    progresso->setMaximum(45);
    progresso->setValue(0);
    AnoAtual = dm->AnoCliente().trimmed();

    QString entidadeBuilder;
    // Also fills entidadeBuilder, the chamber code for the builder, which stays empty when no
    // chamber is chosen.
    const FiltroEntidadeRestos filtro = definePoderDaImpressao(entidadeBuilder);
    // The payables check of the year's last statement.
    if (doPainel_ && !ConfereRestosPagar()) throw OperacaoCancelada();
    CdsFrespa = RestosPagarAnexo1(filtro, Divisor(), &dm->Conexao);
    rotuloPoder();
    const QByteArray quadroAno = geraAnos(entidadeBuilder);
    const EntradaImpressaoAnexo1 ent = entradaImpressao(p);
    const QByteArray antesDoTotal = montaImpressao(ent);

    // The rows typed on the history panel first: when another copy saved the
    // history meanwhile they stay on the panel (the user was asked) and the
    // print ends here, with nothing written.
    const bool quadrimestre = p.tipo != PeriodoAnexo::Tipo::Semestre;
    if (quadrimestre && Panel3->isVisible() && salvaHistorico(false) != digitacao::Gravacao::Gravada)
        throw OperacaoCancelada();
    // The summary rows, in reais whatever the unit, before any file of the
    // annex: a summary refused leaves them all as they were.
    PostaResumoRGF(ResumoAnexo1(cdsPrint, antesDoTotal, ent, filtro));
    GravaImpressaoAnexo1(cdsPrint, quadroAno, ckms->isChecked());
    // The history has rows for quadrimesters only, so a semester print leaves it alone and clears
    // the trajectory, which hides the note in the report.
    Trajetoria = quadrimestre ? historicoETrajetoria(p.numero) : TrajetoriaAnexo1{};
    // The limit-return record of the SIGAP export.
    if (MODO_SIGAP) {
        SIGAP_RGF_ANX1 = true;
        if (dm->EstadoCliente() == u"RO"_s) GravarRetLimDespesaPessoal(Trajetoria);
    }
    cdsPrint.First();
}

// Settles whose expense the print covers. Without the consolidated mode, a picked entity decides
// the power; with none picked, the power stays as it was and only the chamber is left out. In
// consolidated mode no filter is set, so the commitments of both powers count. A chamber chosen in
// the main window overrides the filter in each of these cases.
FiltroEntidadeRestos TFGR_577_Anx01::definePoderDaImpressao(QString& entidadeBuilder) {
    FiltroEntidadeRestos filtro;
    entidadeBuilder = EntidadeCamara.trimmed();
    RelatorioCamara = false;
    QString titulo = kTitulo;
    if (!ModoConsolidado) {
        // The items read like "2  -  NAME", so the first three characters hold a code of one to
        // three digits: "2  " gives "2" and "12 " gives "12". With nothing picked the text is
        // empty, and so is the code.
        CodigoEntidade = cmbEntidade->currentText().left(3).trimmed();
        if (!CodigoEntidade.isEmpty()) {
            const int codigo = numeros::leInteiro(CodigoEntidade);
            const QString inicial =
                db::valorUnico(dm->Conexao,
                               u"SELECT SUBSTRING(TABEMPRESA.NOME FROM 1 FOR 1) TIPO FROM TABEMPRESA WHERE "
                               u"TABEMPRESA.EMPRESA = ?"_s,
                               {codigo})
                    .toString();
            // As with the client's name, the first letter decides: "C" makes the picked entity a
            // chamber.
            if (inicial == u"C"_s) {
                definePoder(Poder::Camara);
                RelatorioCamara = true;
                // The chamber picked here is the one whose commitments count,
                // as for the chamber chosen in the main window.
                if (entidadeBuilder.isEmpty()) entidadeBuilder = CodigoEntidade;
                filtro = {FiltroEntidadeRestos::Tipo::Somente, codigo};
            } else {
                definePoder(Poder::Executivo);
                // When AoMostrar found no chamber the code is "-1", and excluding that entity
                // leaves the others in.
                filtro = {FiltroEntidadeRestos::Tipo::Exceto, numeros::leInteiro(CodigoCamara)};
            }
        } else {
            const QString camara =
                db::valorUnico(dm->Conexao,
                               u"SELECT FIRST 1 TABEMPRESA.EMPRESA FROM TABEMPRESA WHERE TABEMPRESA.TIPO = 2"_s)
                    .toString()
                    .trimmed();
            if (!camara.isEmpty()) {
                // Read again here because a consolidated print before this one leaves "0" in
                // CodigoCamara.
                CodigoCamara = camara;
                filtro = {FiltroEntidadeRestos::Tipo::Exceto, numeros::leInteiro(camara)};
            }
            RelatorioCamara = TipoPoder == u"C"_s;
        }
    } else if (EntidadeCamara.trimmed().isEmpty()) {
        definePoder(Poder::Consolidado);
        CodigoCamara = u"0"_s;
        titulo = kTituloConsolidado;
    }
    if (!EntidadeCamara.trimmed().isEmpty())
        filtro = {FiltroEntidadeRestos::Tipo::Somente, numeros::leInteiro(EntidadeCamara)};
    // Both captions are tested because the report object is reused and the last print may have
    // left either one in place.
    for (rpt::Label* l : relatorio().pageHeader().findChildren<rpt::Label*>())
        if (l->caption == kTitulo || l->caption == kTituloConsolidado) l->caption = titulo;
    return filtro;
}

void TFGR_577_Anx01::rotuloPoder() {
    if (!EntidadeCamara.trimmed().isEmpty()) RelatorioCamara = true;
    const QString cidade = db::valorUnico(dm->Conexao, u"SELECT FIRST 1 CID FROM CADCLI"_s).toString();
    relatorio().setCaption(u"PPPODER"_s,
                           cidade + (RelatorioCamara ? u" - PODER LEGISLATIVO"_s : u" - PODER EXECUTIVO"_s));
    progresso->setValue(progresso->value() + 1);
}

// Builds the previous year first and the current one last, so that the class queries of dm and
// uRGF_ANX1::Ultima end on the current year. Returns the current year's table as a data packet,
// which GravaImpressaoAnexo1 later writes together with the print file.
QByteArray TFGR_577_Anx01::geraAnos(const QString& entidadeBuilder) {
    const anexo::Progresso barra = anexo::progressoDaBarra(progresso);
    uRGF_ANX1::Entrada e;
    e.TipoPoder = TipoPoder;
    e.CodigoCamara = CodigoCamara;
    e.EntidadeCamara = entidadeBuilder;
    e.Pasep = chPasep->isChecked();
    // The class queries are shared through dm, so they are closed and pointed at the year's
    // connection before the builder runs on that year.
    auto apontaClasse = [](db::Conexao& c) {
        dm->sqlClasse.fecha();
        dm->qrClasse.fecha();
        dm->sqlClasse.setConexao(c);
        dm->qrClasse.setConexao(c);
    };

    // The previous year, when its database is there.
    cdsTDP_Ant.Close();
    if (BaseAnteriorOK) {
        if (!dm->ConexaoAnt.conectada()) dm->ConexaoAnt.abre();
        // A copy, so the changes for last year (base year, connection, state, chamber code) do not
        // reach the entry used for the current year. For an exercise of 2012, AnoBase becomes
        // "2011" here.
        uRGF_ANX1::Entrada anterior = e;
        anterior.AnoBase = QString::number(AnoAtual.toInt() - 1);
        anterior.Conexao = &dm->ConexaoAnt;
        anterior.EST = estadoDe(dm->ConexaoAnt);
        if (!entidadeBuilder.isEmpty()) {
            // The chamber may have another code in last year's database.
            const QString camara =
                db::valorUnico(dm->ConexaoAnt, u"select first 1 empresa from tabempresa where tipo =2"_s)
                    .toString()
                    .trimmed();
            if (!camara.isEmpty()) anterior.EntidadeCamara = camara;
        }
        apontaClasse(dm->ConexaoAnt);
        uRGF_ANX1::Ultima = anterior;
        TRGF_ANX1::GeraQuadro(cdsTDP_Ant, anterior, barra);
    }

    // The current year; the PASEP option is kept in its database only.
    apontaClasse(dm->Conexao);
    db::executaSql(dm->Conexao, u"UPDATE CADCLI SET RGF_DP_PASEP = ?"_s, {e.Pasep ? u"S"_s : u"N"_s});
    e.AnoBase = AnoAtual;
    e.Conexao = &dm->Conexao;
    e.EST = estadoDe(dm->Conexao);
    uRGF_ANX1::Ultima = e;
    TRGF_ANX1::GeraQuadro(cdsTDP, e, barra);
    return cdsTDP.XMLData();
}

// Takes a snapshot of the window's state, so it is only right after definePoderDaImpressao has set
// the limits and the entity code.
EntradaImpressaoAnexo1 TFGR_577_Anx01::entradaImpressao(const Periodo& p) const {
    EntradaImpressaoAnexo1 ent;
    ent.tipo = p.tipo == PeriodoAnexo::Tipo::Semestre ? TipoPeriodoRGF::Semestre : TipoPeriodoRGF::Quadrimestre;
    ent.numero = p.numero;
    ent.AnoAtual = AnoAtual;
    ent.Divisor = Divisor();
    ent.CodigoEntidade = CodigoEntidade;
    // A chamber chosen in the main window cancels the consolidated mode, in line with the filter,
    // which then counts that chamber alone.
    ent.ModoConsolidado = ModoConsolidado && EntidadeCamara.trimmed().isEmpty();
    ent.BaseAnteriorOK = BaseAnteriorOK;
    ent.LimiteMaximo = LimiteMaximo;
    ent.LimitePrudencial = LimitePrudencial;
    ent.EntidadeCamara = EntidadeCamara;
    ent.NumPortaria = NumPortaria;
    ent.Conexao = &dm->Conexao;
    return ent;
}

// Fills cdsPrint step by step: typed and computed months, the RCL, the formulas, then the totals.
// Returns the table as it stood before the totals when the unit is R$ 1000, and an empty packet
// when it is R$ 1.
QByteArray TFGR_577_Anx01::montaImpressao(const EntradaImpressaoAnexo1& ent) {
    progresso->setValue(0);
    digitacao::AvisaEstrutura(
        [&] { Calcula_Digitado_Stored(cdsPrint, ent, BaseAnteriorOK ? &cdsTDP_Ant : nullptr, cdsTDP); });
    AvisosEntidadesAnexo1(ent, CodigoCamara);
    const RCLPeriodoRGF rcl = RCLAnexo1(cdsPrint, ent);
    // Stops before the formulas and totals, with none of the annex's output files written yet.
    if (!rcl.ok) {
        ui::mostraMensagem(rcl.mensagem, this);
        throw OperacaoCancelada();
    }
    // Ordinary lines go first because the title lines are computed from them. Each kind runs
    // twice: in the first pass a formula still sees the old value of another computed line, and
    // the second pass picks up the new one. A chain of three dependent ordinary lines would need a
    // third pass.
    for (bool titulos : {false, false, true, true}) {
        CAMPOS_CALCULADOS(cdsPrint, titulos);
        progresso->setValue(progresso->value() + 1);
    }
    // The summary is totalled in reais from the table as it stands here.
    const QByteArray antesDoTotal = ent.Divisor > 1 ? cdsPrint.XMLData() : QByteArray();
    Totaliza(cdsPrint, ent);
    Totaliza_DTP_A_B(cdsPrint, ent, CdsFrespa);
    cdsTDP.Locate(u"ORDEM"_s, 4);
    AcabamentoAnexo1(cdsPrint, cdsTDP.FieldByName(u"NOME"_s).AsString(), LimiteMaximo, LimitePrudencial);
    progresso->setValue(progresso->value() + 1);
    // The report, the spreadsheet and the export walk the table, and this puts the statement lines
    // in order.
    cdsPrint.SetIndexFieldNames(u"SEQ"_s);
    return antesDoTotal;
}

// Writes the print's row and then reads the trajectory from the same dataset, so Nota finds the
// quadrimester just printed. GeraQuadros has already saved what was typed on an open panel, so
// loading the history again here loses none of it.
TrajetoriaAnexo1 TFGR_577_Anx01::historicoETrajetoria(int quadrimestre) {
    auto total = [this](int seq) {
        return cdsPrint.Locate(u"SEQ"_s, seq) ? cdsPrint.FieldByName(u"TOTAL"_s).AsFloat() : 0.0;
    };
    {
        // The print's row is written into the history as it stands, in one
        // step under its lock: another copy's rows stay. Its % is that of
        // the print's amounts, by the typed rows' rule, which is not run
        // again on the history's currency fields: in R$ 1000 they keep four
        // decimals of a thousand, and their % is not that of the amounts in
        // reais.
        const arquivos::TravaArquivo trava(ArquivoHistoricoAnexo1());
        carregaHistorico();
        const double tdp = total(12), rcl = total(13);
        auto regraDigitada = std::exchange(cdsTPD.BeforePost, nullptr);
        // Puts the typed rows' rule back even when the write fails; without it the panel would
        // accept a quadrimester of 7 and stop computing percentages.
        const auto volta = qScopeGuard([&] { cdsTPD.BeforePost = std::move(regraDigitada); });
        Limites(cdsTPD, AnoAtual.toInt(), quadrimestre, tdp, rcl, PercentualDaLinha(tdp, rcl, total(14)), LimiteMaximo);
        historicoLido_.grava(cdsTPD);
    }
    const TrajetoriaAnexo1 t = Nota(cdsTPD, AnoAtual.toInt(), quadrimestre, LimiteMaximo);
    // With the panel open the grid is showing this dataset, so it stays open there; otherwise it
    // is closed, and the next use reads the file again.
    if (!Panel3->isVisible()) digitacao::FechaSemGravar(cdsTPD);
    return t;
}

// Fills the parts of the report that change with each print, so GeraQuadros must have set
// Trajetoria before.
void TFGR_577_Anx01::AjustaRelatorio(const Periodo& p) {
    rpt::Report& rel = relatorio();
    // Only the period fields are filled, which is enough for the month window and for
    // UltimoPeriodo; this entry is not fit for computing a table.
    EntradaImpressaoAnexo1 ent;
    ent.tipo = p.tipo == PeriodoAnexo::Tipo::Semestre ? TipoPeriodoRGF::Semestre : TipoPeriodoRGF::Quadrimestre;
    ent.numero = p.numero;
    ent.AnoAtual = AnoAtual;
    const QString janela = JanelaMesesAnexo1(ent);
    rel.setCaption(u"Meses"_s, janela);
    rel.setCaption(u"PERI"_s, u"PERIODO:"_s + janela);
    if (LayoutTcePI())
        rel.setCaption(u"PERI1"_s, u"Referência: "_s + NomeMes(QString::number(p.inicio.month())).toUpper() + u"/"_s +
                                       AnoAtual + u" A "_s + NomeMes(QString::number(p.fim.month())).toUpper() +
                                       u"/"_s + AnoAtual);
    // The unpaid commitments only in the year's last statement.
    const bool ultimo = ent.UltimoPeriodo();
    for (const char* n : {"n1", "n2", "n3", "n4", "valor"}) rel.setVisible(QString::fromLatin1(n), ultimo);
    // The trajectory.
    const TrajetoriaAnexo1& t = Trajetoria;
    rel.setVisible(u"SubNota"_s, t.mostra);
    for (int k = 0; k < 3; ++k) {
        // A year of 0 marks a column without a period, and its heading is left blank.
        rel.setCaption(u"NAno%1"_s.arg(k + 1), t.ano[k] ? QString::number(t.ano[k]) : QString());
        rel.setCaption(u"Qd%1"_s.arg(k + 1), t.quadrimestre[k] ? t.rotuloQuadrimestre(k) : QString());
    }
    // Same order as kNota. The maximum limit appears twice, as column (a) and again as column (h),
    // the limit to reach in the last period.
    const std::optional<double> valores[9] = {t.a, t.b, t.c, t.d, t.e, t.f, t.g, t.a, t.i};
    for (int k = 0; k < 9; ++k) rel.setCaption(QString::fromLatin1(kNota[k].nome), percentual(valores[k]));
}

// LINHAMA is the spreadsheet row of the line. TOTAL goes to column H and, up to row 26, RESTOS to
// column I: a line with 12 fills H12 and I12, one with 28 only H28. Lines with 0 or 27 are not
// written.
void TFGR_577_Anx01::PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo&) {
    for (cdsPrint.First(); !cdsPrint.Eof(); cdsPrint.Next()) {
        const int linha = cdsPrint.FieldByName(u"LINHAMA"_s).AsInteger();
        if (linha == 0 || linha == 27) continue;
        planilha.numero(u"H%1"_s.arg(linha), cdsPrint.FieldByName(u"TOTAL"_s).AsFloat());
        if (linha <= 26) planilha.numero(u"I%1"_s.arg(linha), cdsPrint.FieldByName(u"RESTOS"_s).AsFloat());
    }
}

QStringList TFGR_577_Anx01::LinhasExportacao(const Periodo& p) {
    return LinhasExportacaoAnexo1(cdsPrint, RelatorioCamara ? u"DCA"_s : u"DES"_s, p.fim);
}

// Loads through historicoLido_, which remembers what was read; salvaHistorico depends on that to
// notice that another copy has saved the file since.
void TFGR_577_Anx01::carregaHistorico() {
    digitacao::AvisaEstrutura([this] {
        CarregaHistoricoAnexo1(cdsTPD, [this](ClientDataSet& c, const QString& a) { historicoLido_.carrega(c, a); });
    });
}

// Writes the typed rows if the history is open and tells how it went. GeraQuadros and the panel
// button go on only when the result is Gravada, and done keeps the window open on Relida or
// Recusada.
digitacao::Gravacao TFGR_577_Anx01::salvaHistorico(bool fechando) {
    // A closed history has nothing to write and counts as saved, so callers need no test of their
    // own.
    if (!cdsTPD.Active()) return digitacao::Gravacao::Gravada;
    // Text still in the cell editor must reach the dataset first, or the last value typed would be
    // left out.
    DBGrid1->confirmaEdicao();
    auto g = digitacao::Gravacao::Gravada;
    ExecutaProtegido([this, fechando, &g] {
        const auto estado = cdsTPD.GetState();
        // A row still being edited is posted here, which runs the BeforePost rule on it before the
        // file is written.
        if (estado == ClientDataSet::State::Edit || estado == ClientDataSet::State::Insert) cdsTPD.Post();
        // Only over the history read: when another copy saved it meanwhile
        // nothing is written and the user is asked whether to read it again.
        g = digitacao::GravaDigitado(
            historicoLido_, cdsTPD, u"ANO;QUADRIMESTRE"_s, fechando, BitBtn3->text(),
            [this](const digitacao::Divergencia& d) {
                return digitacao::DescreveDivergencia(d, cdsTPD, u"ANO;QUADRIMESTRE"_s, u"ANO/QUADRIMESTRE"_s,
                                                      QString(), DBGrid1);
            },
            this);
    });
    return g;
}

// Shows or hides the history panel. The visibility is flipped first and the rest follows the new
// state: opening loads the history and binds the grid, closing saves it.
void TFGR_577_Anx01::BitBtn3Click() {
    Panel3->setVisible(!Panel3->isVisible());
    // The history takes the note's place: the two together would push the
    // buttons below a 768-pixel screen.
    Memo1->setVisible(!Panel3->isVisible());
    if (Panel3->isVisible()) {
        ExecutaProtegido([this] {
            // A history that is already open is kept, so unsaved rows are not replaced by those in
            // the file.
            if (!cdsTPD.Active()) carregaHistorico();
            DBGrid1->setDataSet(&cdsTPD);
            DBGrid1->permiteIncluir = true;
            const QList<ColunaGrade> colunas{
                {u"ANO"_s, u"ANO"_s, 50},         {u"QUADRIMESTRE"_s, u"QUADRIMESTRE"_s, 90},
                {u"TRCL"_s, u"TOTAL RCL"_s, 110}, {u"TDP"_s, u"TOTAL TDP"_s, 110},
                {u"PERC"_s, u"%"_s, 60},          {u"SIT"_s, u"EXCEDEU"_s, 60}};
            DBGrid1->modelo()->colunas() = colunas;
            DBGrid1->modelo()->colunasMudaram();
            DBGrid1->aplicaColunas();
        });
    } else if (salvaHistorico(false) != digitacao::Gravacao::Gravada) {
        // What was typed stays on the panel when it was not written.
        Panel3->setVisible(true);
        Memo1->setVisible(false);
    } else {
        // Closed after a good save, so the next opening reads the file afresh with rows written by
        // a print or by another copy.
        digitacao::FechaSemGravar(cdsTPD);
    }
    adjustSize();
}

void TFGR_577_Anx01::done(int resultado) {
    // Read again at the user's word, or a row to correct: the window stays
    // open on the history.
    if (const auto g = salvaHistorico(true); g == digitacao::Gravacao::Relida || g == digitacao::Gravacao::Recusada) {
        Panel3->setVisible(true);
        Memo1->setVisible(false);
        // Returning without the base call is what keeps the dialog open; any other result of the
        // save lets it close.
        return;
    }
    JanelaAnexoRGF::done(resultado);
}
