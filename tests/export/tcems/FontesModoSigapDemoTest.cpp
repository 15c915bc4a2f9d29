// The data files the TCE-MS document reads, as the annex windows leave them
// printed in SIGAP mode (on a copy of the demo installation): the rows only
// that layout has (annex VI's rows 9000 and 9001, annex X's group rows at
// line 0, annex XVI's rows from 9980) are lines of the window, which the
// document's reader knows; a line number no window writes, put into the same
// file, is a damaged file.
#include <QFileInfo>
#include <gtest/gtest.h>

#include "core/anexo/ChavesFonte.h"
#include "core/dados/EstadoExecucao.h"
#include "export/tcems/ChavesFontesMS.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Erro.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo06/UnitRel06.h"
#include "rreo/anexo10/UQuadroX_577.h"
#include "rreo/anexo16/UnitRel_16.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"

using namespace Qt::StringLiterals;

namespace {

// Window J printed in SIGAP mode for period `item`, to its end.
template <class J>
void imprimeEmModoSigap(int item) {
    J w;
    w.PreparaSigap(item);
    w.show();
    ui::ScriptedResponder r;
    w.BtnImprimirClick();
    ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
}

// The values of `campo` in the file read under the TCE-MS keys of its name
// (the message of the refusal, if any, in `recusa`).
QStringList leComAsChaves(const QString& arquivo, const QString& campo, QString& recusa) {
    ClientDataSet d;
    const QString nome = QFileInfo(arquivo).fileName();
    d.ConfereLinhaLida = anexo::conferenciaDasChaves(arquivo, tcems::chavesDaFonte(nome, {}),
                                                     [](const QString& m) { throw Erro(m); });
    QStringList r;
    try {
        d.LoadFromFile(arquivo);
    } catch (const Erro& e) {
        recusa = e.mensagem();
        return r;
    }
    for (d.First(); !d.Eof(); d.Next()) r << d.FieldByName(campo).AsString();
    return r;
}

}  // namespace

TEST(FontesModoSigapDemoMS, LinhasDoLeiauteSigapLidasPeloDocumento) {
    teste::janelas::AmbienteJanela amb{u"MS"_s};
    ASSERT_TRUE(amb.pronto());
    MODO_SIGAP = true;
    imprimeEmModoSigap<TForm06>(5);
    imprimeEmModoSigap<TFQuadroX_577>(5);
    imprimeEmModoSigap<TForm16>(1);
    MODO_SIGAP = false;
    SIGAP_ANX6 = SIGAP_ANX10 = SIGAP_ANX16 = false;

    const struct {
        QString arquivo, campo;
        QStringList sigap;  // rows of the SIGAP layout only
        int desconhecida;   // a line number between the window's
    } fontes[] = {
        {u"RREO_ANX06_462.XML"_s, u"SEQ"_s, {u"9000"_s, u"9001"_s}, 11},
        {u"ANX10_577.XML"_s, u"LINHAMS"_s, {u"0"_s}, 66},
        {u"RREO_ANX16_462.XML"_s, u"ORDEM"_s, {u"9980"_s, u"9984"_s, u"9999"_s}, 31},
    };
    for (const auto& f : fontes) {
        SCOPED_TRACE(f.arquivo.toStdString());
        const QString arquivo = amb.dados(f.arquivo);
        QString recusa;
        const QStringList linhas = leComAsChaves(arquivo, f.campo, recusa);
        EXPECT_EQ(recusa, QString());
        for (const QString& l : f.sigap) EXPECT_TRUE(linhas.contains(l)) << l.toStdString();

        ClientDataSet d;
        d.LoadFromFile(arquivo);
        d.Append();
        d.FieldByName(f.campo).SetAsInteger(f.desconhecida);
        d.Post();
        d.SaveToFile(arquivo);
        leComAsChaves(arquivo, f.campo, recusa);
        EXPECT_EQ(recusa, u"O arquivo \"%1\" está danificado: a linha %2 traz no campo \"%3\" o valor \"%4\", que "
                          u"não é um dos que identificam as linhas deste arquivo. Nenhum arquivo foi gerado."_s
                              .arg(arquivo)
                              .arg(linhas.size() + 1)
                              .arg(f.campo)
                              .arg(f.desconhecida));
    }
}
