#include "rgf/anexo01/QuadroAnexo1RGF.h"

#include <QDate>
#include <QRegularExpression>

#include <functional>

#include "core/rotinas/Caminhos.h"
#include "core/rcl/DadosPessoalRGF.h"
#include "core/rotinas/EstruturaDigitacao.h"
#include "core/rotinas/FormatadoresTexto.h"
#include "core/rotinas/FormulaLinhas.h"
#include "core/rotinas/OperacaoCancelada.h"
#include "core/rotinas/Rotinas.h"
#include "core/anexo/Dinheiro.h"
#include "core/anexo/TabelaQuadro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/text/Arquivos.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/text/Numeros.h"
#include "rgf/anexo01/uRGF_ANX1.h"

using namespace Qt::StringLiterals;

namespace {

// Zero based: month n of the table is kMeses[n - 1]. Months 1 to 12 belong to the previous year
// and 13 to 24 to the current one.
const QStringList kMeses = formula::ColunasValor(24);

QString pasta() { return BuscaCaminho(u"D"_s); }

// The line's TOTAL, 0 when it is missing.
double total(ClientDataSet& Print, int seq) {
    // A filter could hide the line from Locate. The cursor moves too, so a loop over Print must
    // not call this halfway.
    Print.SetFiltered(false);
    if (!Print.Locate(u"SEQ"_s, seq)) return 0;
    return Print.FieldByName(u"TOTAL"_s).AsFloat();
}

// `valor` already rounded: an amount with anexo::ComoMoedaNaUnidade, a
// percentage to four decimals.
void gravaTotal(ClientDataSet& Print, int seq, double valor) {
    Print.SetFiltered(false);
    // A line that is not in the table is passed over without an error.
    if (!Print.Locate(u"SEQ"_s, seq)) return;
    Print.Edit();
    Print.FieldByName(u"TOTAL"_s).SetAsFloat(valor);
    Print.Post();
}

// Adds the builder's VALOR1..12 to the print line of the same number.
void somaMeses(ClientDataSet& Print, ClientDataSet& Quadro, int primeira) {
    for (Quadro.First(); !Quadro.Eof(); Quadro.Next()) {
        const Field ordem = Quadro.FieldByName(u"ORDEM"_s);
        // Builder rows without an order number, or with one that Print lacks, add nothing.
        if (ordem.IsNull() || !Print.Locate(u"SEQ"_s, ordem.AsInteger())) continue;
        Print.Edit();
        for (int m = 1; m <= 12; ++m) {
            // With `primeira` 1 the indexes run from 0 to 11, with 13 from 12 to 23. The amount is
            // added to what was typed in, not put in its place.
            Field f = Print.FieldByName(kMeses[primeira + m - 2]);
            f.SetAsCurrency(ArredondaValor(f.AsFloat() + Quadro.FieldByName(u"VALOR%1"_s.arg(m)).AsFloat(), 4));
        }
        Print.Post();
    }
}

}  // namespace

// Agrees with FimJanelaAnexo1: the periods accepted here are those whose window ends at month 24.
bool EntradaImpressaoAnexo1::UltimoPeriodo() const {
    return tipo == TipoPeriodoRGF::Semestre ? numero != 1 : numero != 1 && numero != 2;
}

QString ArquivoImpressaoAnexo1() { return arquivos::localiza(pasta(), QString::fromLatin1(kArquivoImpressaoAnexo1)); }

void Calcula_Digitado_Stored(ClientDataSet& Print, const EntradaImpressaoAnexo1& Entrada, ClientDataSet* TDP_Ant,
                             ClientDataSet& TDP) {
    const QString sufixo = Entrada.SufixoDigitacao();
    const QString nome = u"ANX1_DP_P632_Dados"_s;
    const QString digitado = ArquivoAnexo1Dados(pasta(), sufixo, nome);
    const EntradaDadosPessoal dados{anexo::ConexaoDaEntrada(Entrada.Conexao), Entrada.EntidadeCamara};
    ClientDataSet temporario;
    try {
        // Run before Print reads the same typed-in file. Print is loaded afresh on each call, so
        // the months added further down are not counted twice when the table is built again.
        dadosrgf::Cria_Tabela_Anx1_Dados(temporario, pasta(), sufixo, nome, dados);
        Print.Close();
        Print.SetFileName(QString());
        Print.LoadFromFile(digitado);
    } catch (const OperacaoCancelada&) {
        // A cancelled operation and a file without structure keep their own exception types for
        // the caller; the last handler would turn them into a reading refusal.
        throw;
    } catch (const digitacao::ArquivoSemEstrutura&) {
        throw;
    } catch (const std::exception&) {
        // A damaged typed-in file stays as it is, and so does the print file.
        Print.Close();
        digitacao::RecusaLeitura(digitado);
    }
    Print.SetFiltered(false);
    // Locate finds one line at a time, so the search repeats until no line with this code is left.
    if (Entrada.AnoAtual.toInt() >= 2006)
        while (Print.Locate(u"RECUR"_s, u"00090"_s)) Print.Delete();
    Print.SetIndexFieldNames(u"SEQ"_s);
    // Without a usable table for the previous year, months 1 to 12 keep just the typed amounts.
    if (Entrada.BaseAnteriorOK && TDP_Ant) {
        if (!TDP_Ant->Active()) TDP_Ant->Open();
        somaMeses(Print, *TDP_Ant, 1);
    }
    if (!TDP.Active()) TDP.Open();
    somaMeses(Print, TDP, 13);
}

RCLPeriodoRGF RCLAnexo1(ClientDataSet& Print, const EntradaImpressaoAnexo1& Entrada) {
    const RCLPeriodoRGF r =
        dadosrgf::LeRCLPeriodoRGF(Entrada.tipo, Entrada.numero, Entrada.AnoAtual, Entrada.NumPortaria);
    if (r.ok) gravaTotal(Print, 13, anexo::ComoMoedaNaUnidade(r.figura, 1));
    return r;
}

// Each call handles one group, the "TI" lines or the others, so a full calculation takes two
// calls.
void CAMPOS_CALCULADOS(ClientDataSet& Print, bool titulos) {
    Print.SetFiltered(false);
    Print.SetIndexFieldNames(u"SEQ"_s);
    struct Trabalho {
        int seq;
        QString calculo;
    };
    // The formulas are collected first because computing and writing them moves the cursor of
    // Print.
    QList<Trabalho> trabalho;
    for (Print.First(); !Print.Eof(); Print.Next()) {
        const QString calculo = Print.FieldByName(u"CALCULO"_s).AsString().trimmed();
        const bool ti = Print.FieldByName(u"TPEM"_s).AsString().trimmed() == u"TI"_s;
        if (!calculo.isEmpty() && ti == titulos) trabalho << Trabalho{Print.FieldByName(u"SEQ"_s).AsInteger(), calculo};
    }
    // The values lines read: the table before the pass, or as it is now.
    ClientDataSet antes;
    if (!titulos) {
        antes.SetXMLData(Print.XMLData());
        antes.SetIndexFieldNames(u"SEQ"_s);  // each term is a search by SEQ
    }
    ClientDataSet& leitor = titulos ? Print : antes;
    for (const Trabalho& t : trabalho) {
        const std::vector<double> v = formula::TotaisFormulaDigitacao(leitor, u"SEQ"_s, t.calculo, kMeses,
                                                                      formula::TermoDigitacao::Inteiro, t.seq, true);
        if (!Print.Locate(u"SEQ"_s, t.seq)) continue;
        Print.Edit();
        for (int j = 0; j < kMeses.size(); ++j) Print.FieldByName(kMeses[j]).SetAsCurrency(v[j]);
        Print.Post();
    }
}

// Gives the last month of the twelve to be summed. The first four-month period ends at 16, which
// is April of the current year as month 13 is January; its window therefore starts at month 5, May
// of the year before.
int FimJanelaAnexo1(const EntradaImpressaoAnexo1& Entrada) {
    if (Entrada.tipo == TipoPeriodoRGF::Semestre) return Entrada.numero == 1 ? 18 : 24;
    return Entrada.numero == 1 ? 16 : Entrada.numero == 2 ? 20 : 24;
}

// For the first four-month period of 2024 this gives "Mai/2023 a Abri/2024". The last period lies
// wholly within the current year.
QString JanelaMesesAnexo1(const EntradaImpressaoAnexo1& Entrada) {
    const QString y = Entrada.AnoAtual;
    const QString anterior = QString::number(y.toInt() - 1);
    switch (FimJanelaAnexo1(Entrada)) {
        case 16:
            return u"Mai/"_s + anterior + u" a Abri/"_s + y;
        case 20:
            return u"Set/"_s + anterior + u" a Ago/"_s + y;
        case 18:
            return u"Jul/"_s + anterior + u" a Jun/"_s + y;
        default:
            return u"Jan/"_s + y + u" a Dez/"_s + y;
    }
}

namespace {

// Line 14, the DTP's share of the RCL.
void percentualDTP(ClientDataSet& Print) {
    // Both lines are in the same unit, so the unit cancels out: 54 over 100 gives 54. A revenue of
    // zero or less gives 0 instead of a division.
    const double rcl = total(Print, 13);
    gravaTotal(Print, 14, rcl > 0 ? ArredondaValor(total(Print, 12) / rcl * 100, 4) : 0);
}

}  // namespace

// To be run once on a table: it adds the months to the TOTAL already there, so a second run would
// count them again.
void Totaliza(ClientDataSet& Print, const EntradaImpressaoAnexo1& Entrada) {
    const int fim = FimJanelaAnexo1(Entrada);
    const int divisor = Entrada.Divisor == 0 ? 1 : Entrada.Divisor;
    // The lines keep the four decimals of reais the typed file's currency
    // fields hold, in the unit: the figure in thousands is the one in reais
    // divided by 1000 and rounded once, when printed.
    anexo::CamposNaUnidade(Print, {u"TOTAL"_s}, divisor);
    Print.SetFiltered(false);
    for (Print.First(); !Print.Eof(); Print.Next()) {
        double soma = Print.FieldByName(u"TOTAL"_s).AsFloat();
        // With `fim` 16 this adds months 5 to 16. The sum is made in reais and divided once, so no
        // rounding builds up from month to month.
        for (int j = fim - 11; j <= fim; ++j) soma += Print.FieldByName(kMeses[j - 1]).AsFloat();
        Print.Edit();
        Print.FieldByName(u"TOTAL"_s).SetAsFloat(anexo::ComoMoedaNaUnidade(soma / divisor, divisor));
        Print.Post();
    }
    percentualDTP(Print);
    const double rcl = total(Print, 13);
    gravaTotal(Print, 15, anexo::ComoMoedaNaUnidade(rcl * Entrada.LimiteMaximo / 100, divisor));
    gravaTotal(Print, 16, anexo::ComoMoedaNaUnidade(rcl * Entrada.LimitePrudencial / 100, divisor));
}

void Totaliza_DTP_A_B(ClientDataSet& Print, const EntradaImpressaoAnexo1& Entrada, const QMap<int, double>& Restos) {
    double dtp = total(Print, 11);
    // At the year's end the commitments registered as unpaid count as
    // executed (IIIa + IIIb).
    if (Entrada.UltimoPeriodo()) dtp += Restos.value(1) - Restos.value(5);
    gravaTotal(Print, 12, anexo::ComoMoedaNaUnidade(dtp, Entrada.Divisor));
}

// Returns the summary in reais. When Print is in a larger unit, its rounded figures cannot be
// scaled back, so the totals are made again with divisor 1 on a copy. `AntesDoTotal` must
// therefore be the table as it was before Totaliza. Print itself is not changed.
QMap<int, ValoresResumo> ResumoAnexo1(ClientDataSet& Print, const QByteArray& AntesDoTotal,
                                      const EntradaImpressaoAnexo1& Entrada, const FiltroEntidadeRestos& Filtro) {
    ClientDataSet emReais(u"cdsPrintReais"_s);
    ClientDataSet* tabela = &Print;
    if (Entrada.Divisor > 1) {
        EntradaImpressaoAnexo1 reais = Entrada;
        reais.Divisor = 1;
        emReais.SetXMLData(AntesDoTotal);
        Totaliza(emReais, reais);
        Totaliza_DTP_A_B(emReais, reais, RestosPagarAnexo1(Filtro, 1, Entrada.Conexao));
        percentualDTP(emReais);
        tabela = &emReais;
    }
    return {{1, {total(*tabela, 12), true, total(*tabela, 14)}}, {2, {total(*tabela, 15)}}, {3, {total(*tabela, 16)}}};
}

void AcabamentoAnexo1(ClientDataSet& Print, const QString& NomeLinha4, double LimiteMaximo, double LimitePrudencial) {
    percentualDTP(Print);
    auto legenda = [&Print](int seq, const std::function<QString(const QString&)>& nova) {
        if (!Print.Locate(u"SEQ"_s, seq)) return;
        Print.Edit();
        Print.FieldByName(u"NOCAT"_s).SetAsString(nova(Print.FieldByName(u"NOCAT"_s).AsString()));
        Print.Post();
    };
    legenda(4, [&](const QString&) { return u"   "_s + NomeLinha4.trimmed(); });
    static const QRegularExpression percentual(u"<[^<>]*%>"_s);
    for (const auto& [seq, limite] : {std::pair{15, LimiteMaximo}, std::pair{16, LimitePrudencial}})
        legenda(seq, [&](const QString& c) {
            return QString(c).replace(percentual, u"<"_s + numeros::geral(limite) + u"%>"_s);
        });
}

void GravaImpressaoAnexo1(ClientDataSet& Print, const QByteArray& QuadroAno, bool CopiaMS) {
    // Serialized once, so the print file and its optional MS copy hold the same bytes. All files
    // go to a single write call, keeping the print table and the year's table in step.
    const QByteArray tabela = Print.XMLData();
    QList<std::pair<QString, QByteArray>> arquivosImpressao{
        {ArquivoImpressaoAnexo1(), tabela},
        {arquivos::localiza(pasta(), QString::fromLatin1(uRGF_ANX1::kArquivoAnexo1RGF)), QuadroAno}};
    if (CopiaMS)
        arquivosImpressao << std::pair{arquivos::localiza(pasta(), QString::fromLatin1(kArquivoImpressaoAnexo1MS)),
                                       tabela};
    arquivos::gravaAtomicoJuntos(arquivosImpressao);
}

QMap<int, double> RestosPagarAnexo1(const FiltroEntidadeRestos& Filtro, int Divisor, db::Conexao* Conexao) {
    db::Conexao& conexao = anexo::ConexaoDaEntrada(Conexao);
    QString condicao;
    QVariantList parametros;
    // An entity filter of any other kind adds neither condition nor value, so all entities are
    // summed.
    if (Filtro.tipo == FiltroEntidadeRestos::Tipo::Exceto) condicao = u" AND EMPRESA <> ?"_s;
    if (Filtro.tipo == FiltroEntidadeRestos::Tipo::Somente) condicao = u" AND EMPRESA = ?"_s;
    if (!condicao.isEmpty()) parametros << Filtro.empresa;
    const db::Resultado r = db::buscaTodas(
        conexao,
        u"SELECT SUBSTRING(CATEC_ANT FROM 8 FOR 2), CAST(COALESCE(SUM(NPROCESSADO),0) AS DOUBLE PRECISION) "
        u"FROM FRESPA WHERE SUBSTRING(CATEC_ANT FROM 1 FOR 3) = '3.1'"_s +
            condicao + u" GROUP BY 1"_s,
        parametros);
    // Per line, the elements it takes (empty: any; "!": every element but).
    struct Regra {
        int seq;
        QStringList elementos;
        bool exceto = false;
    };
    static const QList<Regra> regras{
        {1, {}},
        {2, {u"01"_s, u"03"_s, u"34"_s}, true},
        {3, {u"01"_s, u"03"_s}},
        {4, {u"34"_s}},
        {5, {u"01"_s, u"03"_s, u"91"_s, u"92"_s, u"94"_s}},
        {6, {u"94"_s}},
        {7, {u"91"_s}},
        {8, {u"92"_s}},
        {9, {u"01"_s, u"03"_s}},
        {10, {u"01"_s, u"03"_s}},
    };
    QMap<int, qint64> centavos;
    for (const Regra& g : regras) centavos.insert(g.seq, 0);
    for (const auto& linha : r.linhas) {
        const QString elemento = linha[0].toString();
        // Rounded to whole centavos before adding, which keeps the sums exact.
        const qint64 valor = qRound64(linha[1].toDouble() * 100);
        for (const Regra& g : regras) {
            const bool esta = g.elementos.contains(elemento);
            if (g.elementos.isEmpty() || esta != g.exceto) centavos[g.seq] += valor;
        }
    }
    QMap<int, double> resultado;
    for (auto it = centavos.cbegin(); it != centavos.cend(); ++it)
        resultado.insert(it.key(), anexo::DivideUnidade(anexo::Reais(*it), Divisor));
    if (!db::valorUnico(conexao, u"SELECT FIRST 1 PKEMP FROM FRESPA"_s).isNull())
        resultado.insert(11, anexo::DivideUnidade(anexo::Reais(centavos[1] - centavos[5]), Divisor));
    return resultado;
}

// Writes one line for each print line with an export code, in SEQ order: "01", the type, the code
// in 10 positions, year, month and three amounts, of which the middle one is TOTAL and the others
// are zero. TOTAL goes out in the unit it has in Print. The table is left without a filter and
// indexed by SEQ.
QStringList LinhasExportacaoAnexo1(ClientDataSet& Print, const QString& Tipo, const QDate& Fim) {
    QStringList linhas;
    Print.SetFiltered(false);
    Print.SetIndexFieldNames(u"SEQ"_s);
    for (Print.First(); !Print.Eof(); Print.Next()) {
        const QString codigo = Print.FieldByName(u"EXPORTAR"_s).AsString();
        if (codigo.isEmpty()) continue;
        linhas << u"01"_s + Tipo + AjustaTamanho(10, codigo) + Fim.toString(u"yyyy"_s) + Fim.toString(u"MM"_s) +
                      FormataValorSinal(0) + FormataValorSinal(Print.FieldByName(u"TOTAL"_s).AsFloat()) +
                      FormataValorSinal(0);
    }
    return linhas;
}
