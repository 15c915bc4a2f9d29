#include "rreo/anexo07/UnitRel07.h"

#include <QFile>
#include <QLayout>

#include "core/digitacao/ArquivoDigitacao.h"
#include "core/digitacao/ArquivosDigitacaoRREO.h"
#include "core/dados/BaseDados.h"
#include "core/rotinas/Caminhos.h"
#include "core/dados/EstadoExecucao.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "core/rotinas/FormulaLinhas.h"
#include "core/rotinas/OperacaoCancelada.h"
#include "core/comum/RegistroJanelas.h"
#include "core/comum/Utilitarios.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/FormatoEmReais.h"
#include "core/anexo/LeiauteColunas.h"
#include "core/anexo/ModeloAnexo.h"
#include "core/anexo/ProgressoBarra.h"
#include "platform/dataset/FieldValues.h"
#include "platform/dataset/Filtro.h"
#include "platform/office/PlanilhaTCE.h"
#include "platform/report/ReportModel.h"
#include "platform/text/Arquivos.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo07/uRREO_ANX7_REC_DES.h"

TForm07* Form07 = nullptr;

using namespace Qt::StringLiterals;

namespace {

const QString kArquivoDigitado = u"ANX7_RP_P441.XML"_s;
const QString kDescricaoMeta =
    u"META DE RESULTADO PRIMÁRIO FIXADA NO ANEXO DE METAS FISCAIS DA LDO P/ O EXERCÍCIO DE REFERÊNCIA"_s;
const QString kNota =
    u"Nota: Durante o exercício, somente as despesas liquidadas são consideradas executadas. No encerramento do "
    "exercício, as despesas não liquidadas inscritas em restos a pagar não processados são também consideradas "
    "executadas. Dessa forma, para maior transparência, as despesas executadas estão segregadas em:\n"
    "a) Despesas liquidadas, consideradas aquelas em que houve a entrega do material ou serviço, nos termos do art. "
    "63 da Lei 4.320/64;\n"
    "b) Despesas empenhadas mas não liquidadas, inscritas em Restos a Pagar não processados, consideradas "
    "liquidadas no encerramento do exercício, por força do art.35, inciso II da Lei 4.320/64."_s;
constexpr int kLinhaMeta = 63;

QString pastaDados() { return BuscaCaminho(u"D"_s); }

double ordem(ClientDataSet& cds) { return cds.FieldByName(u"ORDEM"_s).AsFloat(); }

void salva(ClientDataSet& cds, const QString& nome) {
    const QString arquivo = arquivos::localiza(pastaDados(), nome);
    cds.SaveToFile(arquivo);
}

}  // namespace

const JanelaAnexo::Familia kFamiliaAnexo7{
    .nomeForm = u"Form07"_s,
    .legenda = u"Anexo VII"_s,
    .titulo = u"Demonstrativo do Resultado Primário"_s,
    .numero = 7,
    .itensRG = {u"ANEXO 7 STN"_s, u"ANEXO 30 TCE-PI"_s},
    .temChValor = true,
    .arquivoXML = u"QM58AX07MA.XML"_s,
    .planilha = u"Anexo VII - Primário (E, DF, M)"_s,
    .celulaUnidade = u"E10"_s,
    .celulaFonte = u"A73"_s,
    .codigoPublicacao = u"RREO_ANX7"_s,
    .tituloPublicacao = u"Anexo 07 - Resultado Primário"_s,
    .topicoAjuda = u"::/RREO_577_ANEXO_VII.htm"_s,
    .arquivoTexto = u"AN07-560.TXT"_s,
    .rotulos = {.periodo = {u"PERI"_s},
                .cliente = {u"CLI"_s},
                .regioesPI = {u"ppR1"_s},
                .periodoPI = {u"PERI1"_s},
                .cabecalhosSTN = {u"ppCabSTN"_s},
                .unidade = {u"ppunid"_s},
                .portaria = {u"pplblPortaria"_s}},
};

TForm07::TForm07(QWidget* dono) : JanelaAnexoBimestre(kFamiliaAnexo7, dono) {
    vinculaInstancia(Form07);

    // The fiscal-target panel: over the whole client area when shown.
    DBGrid1 = new GradeValor(u"DBGrid1"_s, u"Informe o Valor Para  Meta  Fiscal"_s, cdsMetas, u"VALOR01"_s);
    Panel4 = new PainelValores(u"Panel4"_s, DBGrid1, kDescricaoMeta, areaOpcoes(), this, [this] { BitBtn1Click(); });
    Panel4->adicionaBotoes([this] { BitBtn2Click(); }, [this] { BitBtn3Click(); });
    BitBtn1 = Panel4->BitBtn1;

    progresso = adicionaBarra(u"progresso"_s);
    VinculaArquivoTrabalho(cdsReceita, u"RREO_ANX7_REC_DES_TRAB.XML"_s);
    MontaRelatorio();
}

TForm07::~TForm07() = default;

void TForm07::AoMostrar() {
    if (chValor) chValor->setEnabled(false);
}

QString TForm07::ArquivoDigitado() { return arquivos::localiza(pastaDados(), kArquivoDigitado); }

QString TForm07::RotuloAcumulado(int bimestre, int ano) {
    return u"Jan a %1 %2"_s.arg(NomesMeses[2 * bimestre].left(3)).arg(ano);
}

// ---- the typed file ----------------------------------------------------------

namespace {

// The formula rows of the typed file `dig` (open, indexed on SEQ) chosen by
// `titulos`, computed on the entry rule. With `emSequencia` each row is
// written before the next is computed; otherwise all are computed from the
// rows as they were.
void calculaDigitado(ClientDataSet& dig, bool titulos, formula::TermoDigitacao termo, bool emSequencia) {
    const QStringList colunas = formula::ColunasValor(24);
    struct Alvo {
        QVariant seq;
        QString formula;
        std::vector<double> totais;
    };
    std::vector<Alvo> alvos;
    for (dig.First(); !dig.Eof(); dig.Next()) {
        const QString calculo = dig.FieldByName(u"CALCULO"_s).AsString();
        const bool titulo = dig.FieldByName(u"TPEM"_s).AsString().trimmed() == u"TI"_s;
        if (calculo.isEmpty() || titulo != titulos) continue;
        alvos.push_back({dig.FieldByName(u"SEQ"_s).Value(), calculo, {}});
    }
    auto escreve = [&](const Alvo& a) {
        if (!dig.Locate(u"SEQ"_s, a.seq)) return;
        // A row that already holds its totals (the file as the last print
        // or the entry window left it) is not edited: the print then writes
        // the file only when a figure changed.
        bool igual = true;
        for (int i = 0; i < colunas.size() && igual; ++i) {
            const Field f = dig.FieldByName(colunas[i]);
            igual = field_values::equal(f.Value(), field_values::toStored(a.totais[i], f.Def()), f.DataType());
        }
        if (igual) return;
        dig.Edit();
        for (int i = 0; i < colunas.size(); ++i) dig.FieldByName(colunas[i]).SetAsCurrency(a.totais[i]);
        dig.Post();
    };
    for (Alvo& a : alvos) {
        a.totais = formula::TotaisFormulaDigitacao(dig, u"SEQ"_s, a.formula, colunas, termo, a.seq);
        if (emSequencia) escreve(a);
    }
    if (!emSequencia)
        for (const Alvo& a : alvos) escreve(a);
}

}  // namespace

void TForm07::CALCULADOS_FORMULA() { calculaDigitado(digitado_, false, formula::TermoDigitacao::Decimal, true); }

void TForm07::CALCULO_TITULOS() { calculaDigitado(digitado_, true, formula::TermoDigitacao::Inteiro, false); }

void TForm07::LeDigitado() {
    digitacao::FechaSemGravar(digitado_);
    digitado_.SetFileName(QString());
    const QString arquivo = ArquivoDigitado();
    if (!QFile::exists(arquivo)) return;
    try {
        digitadoLido_.carrega(digitado_, arquivo);
        semFiltro(digitado_);
        // Every field the print reads or refreshes, the amounts as numbers:
        // a renamed field or an amount kept as text is a file it cannot read.
        digitacao::VerificaEstrutura(digitado_, CamposAnx7_RP_P441());
        digitado_.SetIndexFieldNames(u"SEQ"_s);
        CALCULADOS_FORMULA();
        CALCULO_TITULOS();
        // The default rows' definitions, as the target's step writes them,
        // on the rows already in memory: the file is read once per print.
        LinhasPadraoAnx7_RP_P441(digitado_);
    } catch (const OperacaoCancelada&) {
        throw;
    } catch (const std::exception&) {
        digitacao::FechaSemGravar(digitado_);
        // Not a file at all (a folder, a pipe, a device): the reader's own
        // message names it and stops the print; there is nothing to delete.
        if (arquivos::naoEArquivoComum(arquivo)) throw;
        OfereceExclusaoDigitado();
        throw OperacaoCancelada();
    }
}

void TForm07::CarregaMetas() {
    cdsMetas.Close();
    cdsMetas.SetFileName(QString());
    cdsMetas.ClearFieldDefs();
    cdsMetas.ClearIndexDefs();
    metaLida_.carrega(cdsMetas, ArquivoDigitado());
    filtra(cdsMetas, u"NORDE='M'"_s);
}

void TForm07::Metas() {
    cdsMetas.Close();
    cdsMetas.SetFileName(QString());
    if (digitado_.Active()) {
        // The file as this print read and completed it (LeDigitado), in
        // file order: not read again.
        cdsMetas.CloneCursor(digitado_);
        cdsMetas.SetIndexFieldNames(QString());
        filtra(cdsMetas, u"NORDE='M'"_s);
    } else {
        // No file yet: made with its default rows.
        Cria_Tabela_Anx7_RP_P441(cdsMetas, pastaDados());
        if (!QFile::exists(ArquivoDigitado())) return;
        CarregaMetas();
    }
    if (cdsMetas.IsEmpty() || cdsMetas.FieldByName(u"VALOR01"_s).AsFloat() <= 0)
        ui::mostraMensagem(u"Atenção o Valor da Meta Fiscal da LDO não foi definido!!!"_s, this);
    // The target is kept in reais; the staging row takes it in the print's unit.
    for (cdsMetas.First(); !cdsMetas.Eof(); cdsMetas.Next())
        planilhaXML.AdicionaLinhaXML(
            kLinhaMeta, QString(),
            {{u"E"_s, anexo::DivideUnidade(cdsMetas.FieldByName(u"VALOR01"_s).AsFloat(), Divisor())}});
    cdsMetas.First();
}

void TForm07::DRP_Calculo(int Bimestre) {
    ClientDataSet& q = cdsReceita;
    semFiltro(q);
    // Every row but the target's (GRUPO 7), as the two report views show them.
    auto visivel = [&q] { return q.FieldByName(u"GRUPO"_s).AsInteger() < 7; };

    // 1. The previous year's realised amounts and, at the year's end, its
    // commitments inscribed as unprocessed payables, as the current year's
    // columns hold them: the previous year's totals (rows 70 and 80) count
    // those payables, so its lines show them too. The reserves take none.
    if (BaseAnteriorOK && cdsDRP_Ant.Active()) {
        for (q.First(); !q.Eof(); q.Next()) {
            if (!visivel()) continue;
            const double o = ordem(q);
            if (q.FieldByName(u"NATU"_s).AsString() == u"D"_s && (o == 63 || o == 65)) continue;
            if (!cdsDRP_Ant.Locate(u"ORDEM"_s, o)) continue;
            const double anterior = cdsDRP_Ant.FieldByName(u"ACUMULADA"_s).AsFloat();
            const double restos = cdsDRP_Ant.FieldByName(u"RP_NAO_PROCESSADO"_s).AsFloat();
            q.Edit();
            q.FieldByName(u"ACUM_ANTER"_s).SetAsFloat(anterior);
            q.FieldByName(u"RP_NAO_PROCESSADO_ANTER"_s).SetAsFloat(restos);
            q.Post();
        }
        progresso->setValue(progresso->value() + 10);
    }

    // 2. The staging rows, before the typed months.
    for (const char* natu : {"C", "D"})
        for (q.First(); !q.Eof(); q.Next()) {
            if (!visivel() || q.FieldByName(u"NATU"_s).AsString() != QLatin1String(natu)) continue;
            const int linha = q.FieldByName(u"LINHAMA"_s).AsInteger();
            if (linha == 0) continue;
            auto v = [&q](const char* campo) { return QVariant(q.FieldByName(QLatin1String(campo)).AsFloat()); };
            planilhaXML.AdicionaLinhaXML(linha, QString(),
                                         {{u"B"_s, v("PREV_ATUAL")},
                                          {u"C"_s, v("PERIODO")},
                                          {u"D"_s, v("ACUMULADA")},
                                          {u"E"_s, v("ACUM_ANTER")}});
        }

    // 4. The typed months of the bimesters so far, in reais, in the unit,
    // from the file as this print read it.
    if (!digitado_.Active()) return;
    ClientDataSet& dig = digitado_;
    const QStringList meses = formula::ColunasValor(2 * Bimestre);
    for (q.First(); !q.Eof(); q.Next()) {
        if (!visivel() || !dig.Locate(u"SEQ"_s, ordem(q))) continue;
        qint64 centavos = 0;
        for (const QString& m : meses) centavos += anexo::Centavos(dig.FieldByName(m).Value());
        const double total = ArredondaValor(
            q.FieldByName(u"ACUM_ANTER"_s).AsFloat() + anexo::DivideUnidade(anexo::Reais(centavos), Divisor()),
            anexo::CasasNaUnidade(Divisor()));
        q.Edit();
        q.FieldByName(u"ACUM_ANTER"_s).SetAsFloat(total);
        q.Post();
        progresso->setValue(std::min(progresso->maximum(), progresso->value() + 30));
    }
}

void TForm07::OfereceExclusaoDigitado() {
    const QString arquivo = ArquivoDigitado();
    ui::mensagem(u"Atenção"_s, u"Exclu-a o arquivo descrito abaixo e Imprima o relatório novamente\r\n\r\n"_s + arquivo,
                 ui::Icone::Aviso, ui::Botao::Ok, ui::Botao::Ok, this);
    if (ui::pergunta(u"Aviso"_s, u"Deseja Excluir o Arquivo?"_s, ui::Icone::Pergunta, ui::Botao::Nao, this))
        QFile::remove(arquivo);
}

// ---- the print ---------------------------------------------------------------

void TForm07::GeraQuadros(const Periodo& p) {
    bimestre_ = p.numero;
    ano_ = p.fim.year();
    progresso->setMaximum(132);
    progresso->setValue(0);
    const anexo::Progresso avanco = anexo::progressoDaBarra(progresso);

    // The typed file first: one the print cannot read stops it before
    // anything is written or exported, whatever the answer to the offer to
    // delete it; the next print reads the file again (or finds none).
    LeDigitado();

    // The current year.
    uRREO_ANX7_REC_DES::Entrada e{p.inicio, p.fim, Divisor(), p.numero, ckms->isChecked(), &dm->Conexao};
    uRREO_ANX7_REC_DES::Ultima = e;
    semFiltro(cdsReceita);
    cdsDespesa.Close();
    if (cdsReceita.Active()) cdsReceita.EmptyDataSet();
    TRREO_ANX7_REC_DES::GeraQuadro(cdsReceita, e, avanco);

    // The same bimester of the previous year, on its own database; the
    // shared chain goes back to the current year afterwards.
    cdsDRP_Ant.Close();
    if (BaseAnteriorOK) {
        struct Volta {
            ~Volta() {
                dm->sqlClasse.fecha();
                dm->qrClasse.fecha();
                dm->sqlClasse.setConexao(dm->Conexao);
                dm->qrClasse.setConexao(dm->Conexao);
            }
        } volta;
        const uRREO_ANX7_REC_DES::Entrada anterior{p.inicio.addYears(-1),
                                                   QDate(p.fim.year() - 1, p.fim.month(), 1).addMonths(1).addDays(-1),
                                                   Divisor(),
                                                   p.numero,
                                                   ckms->isChecked(),
                                                   &dm->ConexaoAnt};
        uRREO_ANX7_REC_DES::Ultima = anterior;
        if (!dm->ConexaoAnt.conectada()) dm->ConexaoAnt.abre();
        dm->sqlClasse.fecha();
        dm->qrClasse.fecha();
        dm->sqlClasse.setConexao(dm->ConexaoAnt);
        dm->qrClasse.setConexao(dm->ConexaoAnt);
        TRREO_ANX7_REC_DES::GeraQuadro(cdsDRP_Ant, anterior, avanco);
        filtra(cdsDRP_Ant, u"ORDEM < 100"_s);
        salva(cdsDRP_Ant, u"RREO_ANX7_REC_DES_ANT.XML"_s);
    }

    // The typed file's formula rows as this print computed them, the target
    // and the previous-year column.
    planilhaXML.CRIA_XML({FieldDef(u"LINHA"_s, FieldType::Integer), FieldDef(u"B"_s, FieldType::Currency),
                          FieldDef(u"C"_s, FieldType::Currency), FieldDef(u"D"_s, FieldType::Currency),
                          FieldDef(u"E"_s, FieldType::Currency)});
    // Saved once, and only when this print changed a figure or a default
    // row's definition, and only over the file it read: when another copy
    // saved it meanwhile (typed figures), it is left to them, and the next
    // print completes it.
    if (digitado_.Active() && digitado_.Modified()) digitadoLido_.grava(digitado_);
    Metas();
    DRP_Calculo(p.numero);
    // The annex XVIII summary and the TCE-MS export read the column too.
    // Written once, whole: a build that stops on the previous year leaves
    // the last complete print's file.
    semFiltro(cdsReceita);
    salva(cdsReceita, u"RREO_ANX07_462.XML"_s);

    cdsDespesa.CloneCursor(cdsReceita);
    filtra(cdsReceita, u"NATU='C'"_s);
    filtra(cdsDespesa, u"NATU='D' AND GRUPO < 7"_s);
}

void TForm07::AjustaRelatorio(const Periodo& p) {
    rpt::Report& rel = *Relatorio;
    rel.setCaption(u"ppLabel27"_s, RotuloAcumulado(p.numero, ano_));
    rel.setCaption(u"ppLabel28"_s, RotuloAcumulado(p.numero, ano_ - 1));
    rel.setCaption(u"ppLabel38"_s, RotuloAcumulado(p.numero, ano_));
    rel.setCaption(u"ppLabel39"_s, RotuloAcumulado(p.numero, ano_ - 1));
    rel.setCaption(u"ppLabel55"_s, u"Em %1"_s.arg(ano_));
    rel.setCaption(u"ppLabel53"_s, u"Em %1"_s.arg(ano_ - 1));
    rel.setVisible(u"obs"_s, EmpenhadoComoLiquidado());
    rel.label(u"ppMetaNome"_s).caption = cdsMetas.Active() && !cdsMetas.IsEmpty()
                                             ? cdsMetas.FieldByName(u"NOCAT"_s).AsString().trimmed()
                                             : kDescricaoMeta;
}

void TForm07::PreenchePlanilha(office::PlanilhaTCE& planilha, const Periodo& p) {
    const QString titulo = RotuloAcumulado(p.numero, ano_);
    const QString anterior = RotuloAcumulado(p.numero, ano_ - 1);
    planilha.texto(u"D13"_s, titulo);
    planilha.texto(u"D48"_s, titulo);
    planilha.texto(u"E13"_s, anterior);
    planilha.texto(u"E48"_s, anterior);
    ClientDataSet& x = planilhaXML.dados();
    for (x.First(); !x.Eof(); x.Next()) {
        const int linha = x.FieldByName(u"LINHA"_s).AsInteger();
        if (linha >= 1 && linha <= 69) {
            for (const QString& c : {u"B"_s, u"C"_s, u"D"_s, u"E"_s})
                planilha.numero(c + QString::number(linha + 2), x.FieldByName(c).AsFloat());
        } else if (linha == 70) {
            planilha.numero(u"E72"_s, x.FieldByName(u"E"_s).AsFloat());
        }
    }
}

QStringList TForm07::LinhasArquivo(ClientDataSet& quadro, const Periodo& p) {
    const QString ano = p.fim.toString(u"yyyy"_s);
    const QString mesInicial = p.inicio.toString(u"MM"_s);
    const bool janeiro = mesInicial == u"01"_s;
    auto valor = [&quadro](const char* campo) {
        return FormataValorSinal(quadro.FieldByName(QLatin1String(campo)).AsFloat());
    };
    auto inicio = [&](const char* tipo) {
        return u"07"_s + QLatin1String(tipo) + AjustaTamanho(10, quadro.FieldByName(u"EXPORTAR"_s).AsString()) + ano +
               mesInicial + (janeiro ? valor("PREV_ATUAL") : FormataValorSinal(0));
    };
    QStringList linhas;
    semFiltro(quadro);
    quadro.SetIndexFieldNames(u"NATU;GRUPO;ORDEM"_s);
    for (quadro.First(); !quadro.Eof(); quadro.Next()) {
        if (quadro.FieldByName(u"EXPORTAR"_s).AsString().trimmed().isEmpty()) continue;
        const QString natu = quadro.FieldByName(u"NATU"_s).AsString();
        if (natu == u"C"_s)
            linhas << inicio("Rec") + valor("ACUMULADA") + QString(16, u' ');
        else if (natu == u"D"_s && quadro.FieldByName(u"GRUPO"_s).AsInteger() < 7)
            linhas << inicio("Des") + FormataValorSinal(0) + valor("PERIODO") + valor("ACUMULADA");
    }
    linhas << u"07Con"_s + AjustaTamanho(10, u"SUPERAVIT"_s) + ano + p.fim.toString(u"MM"_s) + FormataValorSinal(0) +
                  FormataValorSinal(0) + FormataValorSinal(0);
    return linhas;
}

QStringList TForm07::LinhasExportacao(const Periodo& p) {
    ClientDataSet quadro;
    quadro.CloneCursor(cdsReceita);
    return LinhasArquivo(quadro, p);
}

// ---- the target panel ----------------------------------------------------------

void TForm07::BitBtn1Click() {
    if (!Panel4->alterna()) return;
    // The typed file is made with its default rows when missing.
    Cria_Tabela_Anx7_RP_P441(cdsMetas, pastaDados());
    CarregaMetas();
    DBGrid1->mostra();
}

void TForm07::BitBtn2Click() {
    // The target is kept in reais whatever the unit of the window.
    if (cdsMetas.Active()) {
        if (cdsMetas.GetState() == ClientDataSet::State::Edit) cdsMetas.Post();
        // Only over the file the panel read: when another copy saved it
        // meanwhile the user is asked, and the panel stays open on what was
        // typed (or on the file read again, with the target typed here
        // unless the other copy changed it too).
        if (GravaValorDigitado(metaLida_, cdsMetas, u"SEQ"_s, u"NOCAT"_s, this) !=
            digitacao::Gravacao::Gravada) {
            DBGrid1->mostra();
            return;
        }
        cdsMetas.Close();
    }
    Panel4->setVisible(false);
}

void TForm07::BitBtn3Click() {
    if (cdsMetas.Active() && cdsMetas.GetState() == ClientDataSet::State::Edit) cdsMetas.Cancel();
    cdsMetas.Close();
    Panel4->setVisible(false);
}

// ---- the report -------------------------------------------------------------

void TForm07::MontaRelatorio() {
    Relatorio = std::make_unique<rpt::Report>(u"Relatorio"_s);
    rpt::Report& rel = *Relatorio;
    rel.page.orientation = QPageLayout::Landscape;
    rel.page.setMargins(6.35, 6.35, 6.35, 6.35);
    rel.pipeline = &ppDBPipRec;
    const double largura = rel.page.sizeMm().width() - 2 * 6.35;
    rpt::FontSpec negrito;
    negrito.bold = true;

    rpt::Band& cab = rel.pageHeader();
    const QStringList titulos{u"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s,
                              u"DEMONSTRATIVO DO RESULTADO PRIMÁRIO"_s, u"ORÇAMENTO FISCAL E DA SEGURIDADE SOCIAL"_s};
    const leiaute::Secao secao{
        .titulos = {.regiao = u"ppCabSTN"_s, .cliente = u"CLI"_s, .linhas = titulos, .periodo = u"PERI"_s},
        .linhaAnexo = u"RREO - Anexo VII (LRF, Artigo 53, Inciso III)"_s,
        .unidade = u"ppunid"_s,
        .pi = {.regiao = u"ppR1"_s,
               .anexo = u"ANEXO XXX"_s,
               .linhas = titulos,
               .resolucao = u"ppResoPI"_s,
               .periodo = u"PERI1"_s},
    };
    leiaute::MontaCabecalhoSecao(cab, largura, secao, &ppCliente);

    const double wTitulo = largura - 4 * 36;
    const leiaute::Tabela receitas{
        u"ppRec"_s,
        {{u"TITULO"_s, wTitulo, leiaute::Tipo::Texto, {{"RECEITAS PRIMÁRIAS", "ppLabel22"}}},
         {u"PREV_ATUAL"_s, 36, leiaute::Tipo::Dinheiro, {{"PREVISÃO", "ppLabel23"}, {"ATUALIZADA"}}},
         {u"PERIODO"_s, 36, leiaute::Tipo::Dinheiro, {{"No Bimestre"}}},
         {u"ACUMULADA"_s, 36, leiaute::Tipo::Dinheiro, {{"", "ppLabel27"}}},
         {u"ACUM_ANTER"_s, 36, leiaute::Tipo::Dinheiro, {{"", "ppLabel28"}}}},
        {{u"RECEITAS REALIZADAS"_s, 2, 4, 0}}};
    // The revenue heading heads the revenue rows, on every page they reach;
    // the expense pages carry the expense table's own heading instead.
    leiaute::MontaCabecalhoRepetido(rel, 1, receitas);
    QStringList dinheiro = leiaute::MontaDetalhe(rel.detail(), receitas, &ppDBPipRec);
    // The heading names the expense side when it prints with the expense
    // part under way (for a year before 2006, "FISCAIS").
    rel.label(u"ppLabel22"_s).onPrint = [this](rpt::Element& e) {
        const bool despesa = emDespesas_;
        const bool primarias = ano_ >= 2006;
        static_cast<rpt::Label&>(e).caption = despesa ? (primarias ? u"DESPESAS PRIMÁRIAS"_s : u"DESPESAS FISCAIS"_s)
                                                      : (primarias ? u"RECEITAS PRIMÁRIAS"_s : u"RECEITAS FISCAIS"_s);
    };
    rel.label(u"ppLabel23"_s).onPrint = [this](rpt::Element& e) {
        static_cast<rpt::Label&>(e).caption = emDespesas_ ? u"DOTAÇÃO"_s : u"PREVISÃO"_s;
    };

    // The expenses, the target and the note, after the revenues.
    rpt::Band& sum = rel.summary();
    rpt::Report& des = sum.addSubReport(u"SUBDESPESA"_s, QRectF(0, 2, largura, 5), false).report();
    des.pipeline = &ppDBPipDes;
    sum.onBeforePrint = [this](rpt::Band&) { emDespesas_ = true; };
    rel.onBeforePrint = [this](rpt::Report&) { emDespesas_ = false; };
    const double wTituloD = largura - 6 * 26;
    const leiaute::Tabela despesas{u"ppDes"_s,
                                   {{u"TITULO"_s, wTituloD, leiaute::Tipo::Texto, {{"DESPESAS PRIMÁRIAS"}}},
                                    {u"PREV_ATUAL"_s, 26, leiaute::Tipo::Dinheiro, {{"DOTAÇÃO"}, {"ATUALIZADA"}}},
                                    {u"PERIODO"_s, 26, leiaute::Tipo::Dinheiro, {{"No Bimestre"}}},
                                    {u"ACUMULADA"_s, 26, leiaute::Tipo::Dinheiro, {{"", "ppLabel38"}}},
                                    {u"ACUM_ANTER"_s, 26, leiaute::Tipo::Dinheiro, {{"", "ppLabel39"}}},
                                    {u"RP_NAO_PROCESSADO"_s, 26, leiaute::Tipo::Dinheiro, {{"", "ppLabel55"}}},
                                    {u"RP_NAO_PROCESSADO_ANTER"_s, 26, leiaute::Tipo::Dinheiro, {{"", "ppLabel53"}}}},
                                   {{u"DESPESAS EXECUTADAS"_s, 2, 4, 0},
                                    {u"LIQUIDADAS"_s, 2, 4, 1},
                                    {u"INSCRITAS EM RESTOS A PAGAR NÃO PROCESSADO"_s, 5, 6, 0}}};
    leiaute::MontaCabecalhoRepetido(des, 0, despesas);
    dinheiro << leiaute::MontaDetalhe(des.detail(), despesas, &ppDBPipDes);
    // Rows 70 and 80 print no payables: their ACUMULADA holds them.
    for (const QString& campo : {u"RP_NAO_PROCESSADO"_s, u"RP_NAO_PROCESSADO_ANTER"_s})
        rel.dbText(leiaute::NomeCampo(despesas, campo)).onGetText = [this](QString& texto) {
            const double o = cdsDespesa.FieldByName(u"ORDEM"_s).AsFloat();
            if (o == 70 || o == 80) texto.clear();
        };

    rpt::Band& ds = des.summary();
    ds.height = 40;
    // The texts keep a millimetre off the box's sides.
    ds.addShape(u"ppMetaCaixa"_s, QRectF(0, 1, largura, 10));
    ds.addLabel(u"ppMetaTit"_s, QRectF(1, 1, wTituloD - 1, 4), u"DISCRIMINAÇÃO DA META FISCAL"_s, negrito);
    ds.addLabel(u"ppMetaVal"_s, QRectF(largura - 41, 1, 40, 4), u"VALOR"_s, negrito).alignment = Qt::AlignCenter;
    rpt::Label& nome = ds.addLabel(u"ppMetaNome"_s, QRectF(1, 5, largura - 42, 6), kDescricaoMeta);
    nome.wordWrap = true;
    rpt::DBText& meta = ds.addDBText(u"ppDBMetaValor"_s, QRectF(largura - 41, 5, 40, 4), u"VALOR01"_s,
                                     u"#,0.00;-#,0.00"_s, &ppDBPipMeta);
    meta.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // Stored in reais, printed in the print's unit, with its cents.
    leiaute::FormatoMonetarioEmReais(
        rel, {u"ppDBMetaValor"_s}, [] { return u"#,0.00;-#,0.00"_s; }, [this] { return Divisor(); });
    rpt::Memo& obs = ds.addMemo(u"obs"_s, QRectF(0, 12, largura, 14), kNota);
    obs.wordWrap = true;
    AdicionaAssinaturas(ds, u"ppRegAss1"_s, largura, 27);

    FormatoMonetario(rel, dinheiro);
    AdicionaRodape(rel.pageFooter(), u"pplblPortaria"_s, largura, 1, u"FONTE : GORV - Contabilidade"_s);
}

LC101_REGISTRA_JANELA(TForm07, "Form07");
