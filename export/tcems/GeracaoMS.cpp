// The two generation runs: the checks of the annex-generated flags, the
// annexes each period holds, in the court's order, and the file.
#include "export/tcems/TransparenciaMS.h"

#include "export/tcems/RegrasValor.h"

#include "core/rotinas/OperacaoCancelada.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/TerminoPorSinal.h"
#include "platform/ui/Mensagens.h"

#include <exception>

namespace tcems {

namespace {

struct Exigencia {
    int anexo;
    const char16_t* nome;  // as the messages name it
};

// RREO annexes due in the 3rd and 6th bimesters, checked in this order.
const Exigencia kSemestraisRREO[] = {
    {3, u"Anexo III"},   {5, u"Anexo V"},    {6, u"Anexo VI"},   {7, u"Anexo VII"},   {11, u"Anexo XI"},
    {13, u"Anexo XIII"}, {14, u"Anexo XIV"}, {16, u"Anexo XVI"}, {17, u"Anexo XVII"}, {18, u"Anexo de Resumo"},
};

// Then, in every bimester. Annexes I and II are checked too, so that a stale
// or R$ 1000 print is not sent as the period's.
const Exigencia kSempreRREO[] = {{1, u"Anexo I"}, {2, u"Anexo II"}, {10, u"Anexo X"}};

const char16_t* const kRomanosRGF[] = {u"", u"I", u"II", u"III", u"IV", u"V", u"VI", u"VII"};

}  // namespace

QString TransparenciaMS::mensagemErro(const QString& motivo) { return u"Erro ao Gerar o XML!!!\rErro: "_s + motivo; }

bool TransparenciaMS::CRIAR_ATE_50_BIM(const QString& CAMINHO) {
    QList<Exigencia> exigidos;
    if (flags.BIM_3)
        for (const Exigencia& e : kSemestraisRREO) exigidos << e;
    for (const Exigencia& e : kSempreRREO) exigidos << e;
    for (const Exigencia& e : exigidos)
        if (!flags.AnexoRREO(e.anexo)) {
            ui::mostraMensagem(u"Efetue a geração do "_s + QString::fromUtf16(e.nome) +
                               u" da RREO para o Bimestre de referência!!!"_s);
            return false;
        }

    QStringList anexos{u"1"_s, u"2"_s};
    if (flags.BIM_3) anexos << u"3"_s << u"5"_s << u"6"_s << u"7"_s << u"9"_s;
    anexos << u"10"_s;
    if (flags.BIM_3) anexos << u"11"_s << u"13"_s << u"14"_s << u"16"_s << u"17"_s << u"18"_s;
    return gera(CAMINHO, u"RREO"_s, anexos, ARQUIVO_BIMESTRAL);
}

bool TransparenciaMS::CRIAR_ATE_50_BIM_RGF(const QString& CAMINHO, const QString& TIPOPODER) {
    const bool executivo = TIPOPODER == u"E"_s;
    const bool legislativo = TIPOPODER == u"L"_s;
    QList<int> exigidos{1};
    if (executivo) {
        exigidos << 2 << 3 << 4;
        if (flags.GERA_5_6) exigidos << 5 << 6;
        exigidos << 7;
    } else if (legislativo && flags.GERA_5_6) {
        exigidos << 5 << 6 << 7;
    }
    const QString periodo = flags.SEMESTRE ? u"Semestre"_s : u"Quadrimestre"_s;
    for (int n : exigidos)
        if (!flags.AnexoRGF(n)) {
            ui::mostraMensagem(u"Efetue a geração do Anexo "_s + QString::fromUtf16(kRomanosRGF[n]) +
                               u" da RGF para o "_s + periodo + u" de referência!!!"_s);
            return false;
        }

    QStringList anexos{u"1"_s + TIPOPODER};
    if (executivo) anexos << u"2"_s << u"3"_s << u"4"_s;
    if (flags.GERA_5_6) anexos << u"5"_s + TIPOPODER << u"6"_s + TIPOPODER;
    if (executivo || flags.GERA_5_6) anexos << u"7"_s;
    return gera(CAMINHO, u"RGF"_s, anexos, flags.SEMESTRE ? ARQUIVO_SEMESTRAL : ARQUIVO_QUADRIMESTRAL);
}

bool TransparenciaMS::gera(const QString& CAMINHO, const QString& TIPO, const QStringList& anexos,
                           const QString& arquivo) {
    flags.CAMINHOXML = CAMINHO;
    // The folder text as the user left it, the file name glued to it.
    const QString caminho = flags.CAMINHOXML + arquivo;
    // Every data file is read once for the whole document.
    const Execucao execucao(*this);
    try {
        novoDocumento();
        {
            // A request to end cuts a long statement of the build short.
            const db::InterrupcaoNoTermino interrupcao;
            for (const QString& ANX : anexos) CRIAR_XML(TIPO, ANX);
        }
        // An amount the document cannot carry stops the run before the file.
        confereValores(documento.raiz(), caminho);
        SALVA_ARQUIVO(documento.linhas(), caminho, u"ISO"_s);
    } catch (const OperacaoCancelada&) {
        // The program is ending: no box, nothing written, as a cancelled print.
        return false;
    } catch (const db::ErroBanco& e) {
        // A statement of a map (RGF II line 28, the resource table) failed.
        ui::mostraMensagem(mensagemErro(textoErroBancoMS(e)));
        return false;
    } catch (const std::exception& e) {
        // Every error of the program keeps its Portuguese text in what().
        ui::mostraMensagem(mensagemErro(QString::fromUtf8(e.what())));
        return false;
    } catch (...) {
        ui::mostraMensagem(mensagemErro(u"erro inesperado ao montar o documento."_s));
        return false;
    }
    ui::mostraMensagem(u"XML "_s + caminho + u" gerado com sucesso!!!"_s);
    return true;
}

}  // namespace tcems
