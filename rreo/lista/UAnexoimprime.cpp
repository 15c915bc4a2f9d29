/*
 * Supplies the list window of the RREO annexes with its fixed content: one entry per annex and the
 * texts that tell this list from others built on the same base class. The constructor hands the
 * base the addresses of the line table and of the legislative flag, then publishes the window in
 * the global pointer and runs FormCreate. How a line is shown and what a click does is left to the
 * base.
 */
#include "rreo/lista/UAnexoimprime.h"

#include "core/inicio/LC101.h"
#include "core/comum/RegistroJanelas.h"

using namespace Qt::StringLiterals;

bool LegislativoRREO = false;
TFrmImprime* FrmImprime = nullptr;

// Registers the window under the name by which the main window opens it; the constructor passes
// the same name as nomeForm.
LC101_REGISTRA_JANELA(TFrmImprime, "FrmImprime");

namespace {

const QString kOrcamentoFiscal = u"ORÇAMENTO FISCAL E DE SEGURIDADE SOCIAL"_s;

}  // namespace

// The values are positional, so a new field in Linha must be matched in each entry. Lines marked
// "P/ UNIÃO" carry a 1, no window name and no notice texts. The window names are matched as text,
// so a misspelt one shows a disabled line instead of failing the build, and they do not always
// follow the annex number: annex XVIII opens "Form17".
const QList<TFrmImprime::Linha>& TFrmImprime::Linhas() {
    // Built at the first call and kept until the program ends, so references and pointers to it
    // stay valid. It copies kOrcamentoFiscal, so no static initializer of another unit should call
    // this function: that text might not be constructed yet.
    static const QList<Linha> linhas = {
        {"01", "Anexo I", "Balanço Orçamentário", 0, "Form01", true, "BALANÇO ORÇAMENTÁRIO", kOrcamentoFiscal,
         "LRF, Art. 52, Inciso I, alíneas \"a\" e \"b\" do inciso II e §1º - Anexo I"},
        {"02", "Anexo II ", "Execução das Despesas por Função e SubFunção", 0, "Form02", true,
         "DEMONSTRATIVO DA EXECUÇÃO DAS DESPESAS POR FUNÇÃO/SUBFUNÇÃO", kOrcamentoFiscal,
         "LRF, Art. 52, Inciso II, alínea \"c\" - Anexo II"},
        {"03", "Anexo III", "Receita Corrente Líquida", 0, "Form03", true, "DEMONSTRATIVO DA RECEITA CORRENTE LÍQUIDA",
         kOrcamentoFiscal, "LRF, Art. 53, § 1º, Inciso I - Anexo III"},
        {"04", "Anexo IV", "P/ UNIÃO", 1, {}, false, {}, {}, {}},
        {"05", "Anexo V", "Receitas e Despesas Previdenciárias do Regime Próprio dos Servidores Públicos", 0,
         "FQuadroV_577", true, "DEMONST. RECEITAS E DESPESAS PREVIDENCIARIAS REGIME PRÓPRIO SERV PÚBLICOS",
         "ORÇAMENTO DA SEGURIDADE SOCIAL", "LRF, Art. 53, Inciso II - Anexo V"},
        {"06", "Anexo VI", "Resultado Nominal", 0, "Form06", true, "DEMONSTRATIVO DO RESULTADO NOMINAL",
         kOrcamentoFiscal, "LRF, Art. 53, § 1º, Inciso III - Anexo VI"},
        {"07", "Anexo VII", "Resultado Primário", 0, "Form07", true, "DEMONSTRATIVO DO RESULTADO PRIMÁRIO",
         kOrcamentoFiscal, "LRF, Art. 53, Inciso III - Anexo VII"},
        {"08", "Anexo VIII", "P/ UNIÃO", 1, {}, false, {}, {}, {}},
        {"09", "Anexo IX", "Restos a Pagar por Poder e Orgão", 0, "Form09", true,
         "DEMONSTRATIVO DOS RESTOS A PAGAR POR PODER E ORGÃO", kOrcamentoFiscal, "LRF, Art. 53, Inciso V - Anexo IX"},
        {"10", "Anexo X", "Receitas e Despesas com Manutenção e Desenvolvimento do Ensino", 0, "FQuadroX_577", true,
         "DEMONST. RECEITAS E DESPESAS COM MANUTENÇÃO E DESENV DO ENSINO", kOrcamentoFiscal,
         "LEI 9.394/96, Art. 72 - Anexo X"},
        {"11", "Anexo XI", "Receitas de Operação de Crédito e Despesas de Capital", 0, "Form11_Novo", true,
         "DEMONSTRATIVO DAS RECEITAS DE OPERAÇÃO DE CRÉDITO E DESPESAS DE CAPITAL", kOrcamentoFiscal,
         "LRF, Art. 53, § 1º, Inciso I - Anexo XI"},
        {"12", "Anexo XII", "P/ UNIÃO", 1, {}, false, {}, {}, {}},
        {"13", "Anexo XIII", "Projeção Atuarial do Regime Próprio de Previdência Social dos Servidores Públicos", 0,
         "Form13", true, "DEMONST. PROJEÇÃO ATUARIAL DO REGIME PREV. SOCIAL DOS SERV PÚBLICOS", kOrcamentoFiscal,
         "LRF, Art. 53, §1º, Inciso II - Anexo XIII"},
        {"14", "Anexo XIV", "Receitas de Alienação de Ativos e Aplicações de Recursos", 0, "Form14", true,
         "DEMONST RECEITA DE ALIENAÇÃO DE ATIVOS E APLICAÇÃO DOS RECURSOS", kOrcamentoFiscal,
         "LRF, Art. 53, §1º, Inciso III - Anexo XIV"},
        {"15", "Anexo XV", "P/ UNIÃO", 1, {}, false, {}, {}, {}},
        {"16", "Anexo XVI", "Receita Líquida de Impostos e das Despesas Próprias com Saúde", 0, "Form16", true,
         "DEMONST. RECEITA DE IMPOSTOS E DAS DESPESAS PRÓPRIAS COM SAÚDE", kOrcamentoFiscal,
         "ADCT, Art. 77 - Anexo XVI"},
        // Annex XVII is opened for every entity, without the resolution caption.
        {"17", "Anexo XVII", "Relatório Demostrativo das Parcerias Publico-Privadas", 0, "frmPPP", false, {}, {}, {}},
        {"18", "Anexo XVIII", "Relatório Resumido da Execução Orçamentária", 0, "Form17", true,
         "DEMONSTRATIVO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA", kOrcamentoFiscal, "LRF, Art. 48 - Anexo XVIII"},
    };
    return linhas;
}

// The flag goes in by address, not by value, because it is recomputed while the window is open and
// a copy would keep the old answer.
TFrmImprime::TFrmImprime(QWidget* dono)
    : ListaAnexos(
          Config{
              .nomeForm = u"FrmImprime"_s,
              .legenda = u"Execução Orçamentária"_s,
              .subtitulo = u"Relatório Resumido da Execução Orçamentária"_s,
              .chaveMulvane = u"TCEMA"_s,
              .tituloExportacao = u" Selecione o Diretorio Onde Serão Salvos os Arquivos de Exportação "
                                  "para a Pública Informática "_s,
              .familiaAviso = u"RELATÓRIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"_s,
              .linhas = &Linhas(),
              .legislativo = &LegislativoRREO,
          },
          dono) {
    // Set before FormCreate, so that code running in there already finds this window through the
    // global.
    FrmImprime = this;
    FormCreate();
}

TFrmImprime::~TFrmImprime() {
    // With two lists alive the pointer belongs to the newer one. Destroying the older must leave
    // it alone; destroying the newer sets it to null even if the older still exists.
    if (FrmImprime == this) FrmImprime = nullptr;
}
