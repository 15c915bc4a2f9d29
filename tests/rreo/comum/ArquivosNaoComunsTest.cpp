// Something that is not a regular file (a named pipe, a socket, a device, a
// folder) in the place of an annex window's typed or data file: the reader's
// own message, which names the file, once; never the structure warning nor
// the offer to delete the file, whose answers could only mislead; the print
// stops and the thing stays where it was.
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/text/GravacaoAtomica.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo03/UnitRel03.h"
#include "rreo/anexo07/UnitRel07.h"
#include "rreo/anexo13/UnitRel13.h"
#include "rreo/anexo17/uPPP.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/comum/NaoComumNoLugar.h"
#include "tests/comum/PacotesDefeituosos.h"

using namespace Qt::StringLiterals;
using teste::janelas::AmbienteJanela;

namespace {

struct Caso {
    const char* nome;
    QString arquivo;
    std::function<std::unique_ptr<JanelaAnexoBimestre>()> cria;
    bool impressaoPrecisa = true;  // false: read when shown, not by the print
};

}  // namespace

TEST(ArquivosNaoComuns, AnexosDaoAMensagemDoLeitorUmaVezSemOferecerExcluir) {
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    // Only the boxes that come from the file: last year's database there,
    // no text file.
    amb.modulo->ConexaoAnt.abre();
    amb.sql("UPDATE PARAMORC SET EXPORTLRF = 'N'");
    const Caso casos[] = {
        {"anexo III, arquivo digitado", amb.dados("ANX3_RCL_RJ36_Dados.XML"),
         [] { return std::make_unique<TForm03>(); }},
        {"anexo III, definição das linhas", amb.dados("ANX3_RCL_RJ36_CONF.XML"),
         [] { return std::make_unique<TForm03>(); }, false},
        {"anexo VII, arquivo digitado", TForm07::ArquivoDigitado(), [] { return std::make_unique<TForm07>(); }},
        {"anexo XVII, especificação", TfrmPPP::ArquivoESP(), [] { return std::make_unique<TfrmPPP>(); }},
        {"anexo XVII, despesas", TfrmPPP::ArquivoDES(), [] { return std::make_unique<TfrmPPP>(); }},
    };
    for (const Caso& c : casos) {
        const QByteArray original = teste::defeito::le(c.arquivo);
        ASSERT_FALSE(original.isEmpty()) << c.nome;
        for (const teste::NaoComum tipo : teste::todosNaoComuns()) {
            SCOPED_TRACE(std::string(c.nome) + ", " + teste::nomeDe(tipo));
            {
                teste::NaoComumNoLugar coisa(c.arquivo, tipo);
                ASSERT_TRUE(coisa.criado());
                ui::ScriptedResponder r;
                std::unique_ptr<JanelaAnexoBimestre> w;
                EXPECT_TRUE(coisa.semEsperar([&] {
                    w = c.cria();
                    w->show();
                    teste::janelas::escolheBimestre(*w, 1);
                    w->BtnImprimirClick();
                }));
                EXPECT_EQ(w->UltimaImpressaoCompleta(), !c.impressaoPrecisa);
                w.reset();
                const QStringList textos = r.textos();
                EXPECT_EQ(textos.size(), 1) << textos.join(u" | "_s).toStdString();
                EXPECT_TRUE(!textos.isEmpty() && textos[0].contains(coisa.mensagem()))
                    << textos.join(u" | "_s).toStdString();
                EXPECT_TRUE(arquivos::naoEArquivoComum(c.arquivo)) << "left where it was";
            }
            teste::defeito::grava(c.arquivo, original);
        }
    }
}

// Annex XIII's grid, opened on its typed file: the reader's message, the
// grid stays closed.
TEST(ArquivosNaoComuns, GradeDoAnexo13DaAMensagemDoLeitor) {
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    const QString arquivo = TForm13::ArquivoDigitado();
    for (const teste::NaoComum tipo : teste::todosNaoComuns()) {
        SCOPED_TRACE(teste::nomeDe(tipo));
        teste::NaoComumNoLugar coisa(arquivo, tipo);
        ASSERT_TRUE(coisa.criado());
        TForm13 w;
        w.show();
        teste::janelas::escolheBimestre(w, 0);  // the only period it offers
        ui::ScriptedResponder r;
        EXPECT_TRUE(coisa.semEsperar([&] { w.BitBtn1Click(); }));
        EXPECT_FALSE(w.GradeAberta());
        EXPECT_EQ(r.textos().size(), 1) << r.textos().join(u" | "_s).toStdString();
        EXPECT_TRUE(!r.textos().isEmpty() && r.textos()[0].contains(coisa.mensagem()))
            << r.textos().join(u" | "_s).toStdString();
    }
}
