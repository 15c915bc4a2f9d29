#include "core/anexo/CalculoRCL.h"

#include <QFile>

#include "core/anexo/Dinheiro.h"
#include "core/rcl/ArquivosRCL.h"
#include "core/rotinas/Caminhos.h"
#include "core/rotinas/EstruturaDigitacao.h"
#include "core/rotinas/FormulaLinhas.h"
#include "core/comum/Utilitarios.h"
#include "platform/text/Arquivos.h"
#include "platform/text/TravaArquivo.h"

using namespace Qt::StringLiterals;

namespace {

const QString kArquivoImpressao = u"ANX3_RCL_RJ36_PRINT.XML"_s;
const QString kArquivoDados = u"ANX3_RCL_RJ36_Dados.XML"_s;
const QString kArquivoTotal = u"ANX3_RCL_TOT.XML"_s;

// The 24 month columns and the estimate: what the formula rows compute.
QStringList colunasFormula() {
    QStringList c = formula::ColunasValor(24);
    c << u"PREV_ATUAL"_s;
    return c;
}

}  // namespace

CalculoRCL::CalculoRCL(const QString& pastaDados) : pastaDados_(pastaDados) {}

QString CalculoRCL::pasta() const { return pastaDados_.isEmpty() ? BuscaCaminho(u"D"_s) : pastaDados_; }

QString CalculoRCL::Coluna(int k) { return u"VALOR%1"_s.arg(k, 2, 10, QLatin1Char('0')); }

QString CalculoRCL::ArquivoImpressao() const { return arquivos::localiza(pasta(), kArquivoImpressao); }

void CalculoRCL::CalcDig(ClientDataSet* anterior, ClientDataSet& atual) {
    tabela_.Close();
    tabela_.SetFilter(QString());
    tabela_.SetFiltered(false);
    tabela_.ClearIndexDefs();
    tabela_.SetIndexFieldNames(QString());
    const QString dados = arquivos::localiza(pasta(), kArquivoDados);
    try {
        tabela_.LoadFromFile(dados);
    } catch (const DataSetError&) {
        digitacao::RecusaLeitura(dados);  // cut short, another encoding...
    }
    // An amount typed into a field kept as text is not read as a number.
    digitacao::VerificaNumeros(tabela_, dados, colunasFormula());
    tabela_.SetIndexFieldNames(u"SEQ"_s);
    auto soma = [this](ClientDataSet& origem, int deslocamento, bool estimativa) {
        if (!origem.Active()) return;
        for (origem.First(); !origem.Eof(); origem.Next()) {
            if (!tabela_.Locate(u"SEQ"_s, origem.FieldByName(u"SEQ"_s).AsInteger())) continue;
            tabela_.Edit();
            for (int m = 1; m <= 12; ++m) {
                Field destino = tabela_.FieldByName(Coluna(m + deslocamento));
                destino.SetAsCurrency(
                    ArredondaValor(destino.AsFloat() + origem.FieldByName(u"VALOR%1"_s.arg(m)).AsFloat(), 4));
            }
            if (estimativa)
                tabela_.FieldByName(u"PREV_ATUAL"_s).SetAsCurrency(origem.FieldByName(u"PREV_ATUAL"_s).AsFloat());
            tabela_.Post();
        }
    };
    if (anterior) soma(*anterior, 0, false);
    soma(atual, 12, true);
}

// Each formula reads the rows as they stand when it is evaluated, in SEQ
// order, so that the statement's own chain holds: the title rows 1
// (revenue) and 23 (deductions) are summed from their value rows before row
// 30 subtracts them. Reading the rows as they stood at the start of the pass
// would leave row 30 computed from the old title rows, and the stored RCL
// would miss every amount typed into a value row.
void CalculoRCL::passoFormulas(bool titulos) {
    ClientDataSet& tab = tabela_;
    QList<int> alvos;
    for (tab.First(); !tab.Eof(); tab.Next()) {
        if (tab.FieldByName(u"CALCULO"_s).AsString().isEmpty()) continue;
        const bool titulo = tab.FieldByName(u"TPEM"_s).AsString() == QLatin1String("TI");
        if (titulo == titulos) alvos << tab.FieldByName(u"SEQ"_s).AsInteger();
    }
    const QStringList colunas = colunasFormula();
    for (int seq : alvos) {
        tab.Locate(u"SEQ"_s, seq);
        const QString calculo = tab.FieldByName(u"CALCULO"_s).AsString();
        const std::vector<double> totais = formula::TotaisFormulaDigitacao(tab, u"SEQ"_s, calculo, colunas,
                                                                           formula::TermoDigitacao::Inteiro, seq, true);
        tab.Locate(u"SEQ"_s, seq);
        tab.Edit();
        for (int i = 0; i < colunas.size(); ++i)
            tab.FieldByName(colunas[i]).SetAsCurrency(ArredondaValor(totais[i], 4));
        tab.Post();
    }
}

void CalculoRCL::CAMPOS_CALCULADOS_FORMULA() { passoFormulas(false); }
void CalculoRCL::CAMPOS_CALCULADOS_TITULOS() { passoFormulas(true); }

double CalculoRCL::somaLinhaRCL(int primeira, int ultima) {
    if (!tabela_.Active() || !tabela_.Locate(u"SEQ"_s, kLinhaRCL)) return 0;
    double s = 0;
    for (int k = primeira; k <= ultima; ++k) s += tabela_.FieldByName(Coluna(k)).AsFloat();
    return ArredondaValor(s, 2);
}

double CalculoRCL::Calcula_RCL() { return somaLinhaRCL(1, 12); }

double CalculoRCL::CALCULA_RCL_TOT(int bimestre) {
    const int n = UltimaColuna(bimestre);
    return somaLinhaRCL(n - 11, n);
}

void CalculoRCL::Acerto_Valores() { anexo::DivideCamposNaUnidade(tabela_, colunasFormula(), 1000); }

void CalculoRCL::GravaImpressao() { tabela_.SaveToFile(ArquivoImpressao()); }

CalculoRCL::Resultado CalculoRCL::Calcula(ClientDataSet* anterior, ClientDataSet& atual, int bimestre, int divisor) {
    Resultado r;
    r.N = UltimaColuna(bimestre);
    CalcDig(anterior, atual);
    CAMPOS_CALCULADOS_FORMULA();
    CAMPOS_CALCULADOS_TITULOS();
    r.RCLAnterior = Calcula_RCL();
    r.RCL = CALCULA_RCL_TOT(bimestre);
    if (divisor == 1000) Acerto_Valores();
    GravaImpressao();
    return r;
}

void CalculoRCL::GravaRCL(int ano, int bimestre, double rcl, double rclAnterior) {
    const QString arquivo = arquivos::localiza(BuscaCaminho(u"D"_s), kArquivoTotal);
    // Read, changed and written under the store's lock: the bimesters
    // another copy of the program posts meanwhile stay.
    const arquivos::TravaArquivo trava(arquivo);
    ClientDataSet tot;
    if (!QFile::exists(arquivo)) Cria_Tabela_Anx3_RCL_TOT(tot);
    tot.Close();
    tot.LoadFromFile(arquivo);
    digitacao::VerificaNumeros(tot, arquivo,
                               {u"BIM1"_s, u"BIM2"_s, u"BIM3"_s, u"BIM4"_s, u"BIM5"_s, u"BIM6"_s, u"SALD_ANT"_s});
    if (tot.Locate(u"ANO"_s, ano)) {
        tot.Edit();
    } else {
        tot.Append();
        tot.FieldByName(u"ANO"_s).SetAsInteger(ano);
        tot.FieldByName(u"NOME"_s).SetAsString(u"TOTAL RECEITA CORRENTE LIQUIDA"_s);
    }
    tot.FieldByName(u"BIM%1"_s.arg(bimestre)).SetAsCurrency(rcl);
    tot.FieldByName(u"SALD_ANT"_s).SetAsCurrency(rclAnterior);
    tot.Post();
    tot.SaveToFile(arquivo);
}
