/*
 * Describes the list window of the RGF annexes: a fixed table of lines and a configuration go to
 * ListaAnexos, which the window builds on. The constructor publishes the window in a global
 * pointer before it calls FormCreate, and the destructor withdraws it. Nothing else is added to
 * the base class here.
 */
#include "rgf/lista/UAnexoimprime559.h"

#include "core/inicio/LC101.h"
#include "core/comum/RegistroJanelas.h"

using namespace Qt::StringLiterals;

TFrmImprimeGF* FrmImprimeGF = nullptr;

LC101_REGISTRA_JANELA(TFrmImprimeGF, "FrmImprimeGF");

namespace {

const QString kOrcamentoFiscal = u"ORÇAMENTO FISCAL E DE SEGURIDADE SOCIAL"_s;

}  // namespace

const QList<ListaAnexos::Linha>& TFrmImprimeGF::Linhas() {
    // Built once, at the first call, and kept until the program ends, because Config receives its
    // address and not a copy. Only annexes II, III and IV fill the last three texts: title, budget
    // and legal heading.
    static const QList<Linha> linhas = {
        {u"01"_s, u"Anexo I"_s, u"Despesa com Pessoal"_s, 0, u"FGR_577_Anx01"_s, true, {}, {}, {}},
        {u"02"_s, u"Anexo II "_s, u"Dívida Consolidada"_s, 0, u"FGF_Anx02"_s, true,
         u"DEMONSTRATIVO DA DÍVIDA CONSOLIDADA LÍQUIDA"_s, kOrcamentoFiscal,
         u"RGF -  Anexo II (LRF, Art. 55, Inciso I, alínea \"b\")"_s},
        {u"03"_s, u"Anexo III"_s, u"Garantias e Contragarantias de Valores"_s, 0, u"FGF_Anx03"_s, true,
         u"DEMONSTRATIVO DAS GARANTIAS E CONTRAGARANTIAS DE VALORES"_s, kOrcamentoFiscal,
         u"RGF - ANEXO III (LRF, art. 55, inciso I, alínea \"c\" e art. 40, § 1º)"_s},
        {u"04"_s, u"Anexo IV"_s, u"Operações de Crédito"_s, 0, u"FGF_Anx04"_s, true,
         u"DEMONSTRATIVO DAS OPERAÇÕES DE CRÉDITO"_s, kOrcamentoFiscal,
         u"RGF - ANEXO IV (LRF, art. 55, inciso I, alínea \"d\" e inciso III alínea \"c\")"_s},
        {u"05"_s, u"Anexo V"_s, u"Disponibilidade de Caixa"_s, 0, u"FGF_Anx05"_s, true, {}, {}, {}},
        {u"06"_s, u"Anexo VI"_s, u"Restos a Pagar"_s, 0, u"FGF_Anx06"_s, true, {}, {}, {}},
        {u"07"_s,
         u"Anexo VII"_s,
         u"Demonstrativo Simplificado do Relatório de Gestão Fiscal"_s,
         0,
         u"FGF_Anx07"_s,
         true,
         {},
         {},
         {}},
    };
    return linhas;
}

TFrmImprimeGF::TFrmImprimeGF(QWidget* dono)
    : ListaAnexos(
          Config{
              .nomeForm = u"FrmImprimeGF"_s,
              .legenda = u"Gestão Fiscal"_s,
              .subtitulo = u"Relatório de Gestão Fiscal"_s,
              .chaveMulvane = u"TCEMA_P632"_s,
              .tituloExportacao =
                  u" Selecione o Diretorio Onde Serão Salvos os Arquivos de Exportação para a Publica(SC) "_s,
              .familiaAviso = u"RELATÓRIO DE GESTÃO FISCAL"_s,
              .linhas = &Linhas(),
              .legislativo = &LegislativoRGF,
          },
          dono) {
    // Set before FormCreate, so that code run from there already finds this window.
    FrmImprimeGF = this;
    FormCreate();
}

TFrmImprimeGF::~TFrmImprimeGF() {
    // Creating list A and then list B leaves the pointer on B; destroying A afterwards must not
    // clear it.
    if (FrmImprimeGF == this) FrmImprimeGF = nullptr;
}
