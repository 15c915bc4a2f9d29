// The summary file of the simplified statement holds reais whatever the unit
// the annexes were printed in: annexes I to VI printed in R$ 1000 and then
// annex VII leave the same summary as the same prints in R$ 1.
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "core/dados/EstadoExecucao.h"
#include "core/dados/UDmMs.h"
#include "platform/ui/Mensagens.h"
#include "rgf/anexo02/Unit559Rel02.h"
#include "rgf/anexo03/Unit559Rel03.h"
#include "rgf/anexo04/Unit559Rel04.h"
#include "rgf/anexo06/Unit559Rel06.h"
#include "rgf/anexo07/Unit559Rel08.h"
#include "rgf/anexo01/Unit577_RGF_Rel01.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/GrupoRadioTeste.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/comum/JanelasDemo.h"
#include "tests/comum/PacotesDefeituosos.h"
#include "tests/comum/RetratoInstalacao.h"

using namespace Qt::StringLiterals;
using teste::janelas::AmbienteJanela;
using teste::janelas::gravaLojaRCL;

namespace {

// The third four-month period, in unit `unidade` (0 R$ 1, 1 R$ 1000).
void escolhe(JanelaAnexoRGF& w, int unidade) {
    clicaItem(*w.OP, 0);
    w.comboQ->setCurrentIndex(2);
    emit w.comboQ->activated(2);
    w.grunid->setItemIndex(unidade);
}

struct ResumoEmReaisRGF : ::testing::Test {
    AmbienteJanela amb{u"GO"_s, 3};
    ui::ScriptedResponder r;
    void SetUp() override {
        ASSERT_TRUE(amb.pronto());
        amb.modulo->ConexaoAnt.abre();
        MODO_SIGAP = false;
        UsaAudesp = u"N"_s;
        NumPortaria = u"249"_s;
        std::array<std::optional<double>, 6> bimestres;
        for (int b = 1; b <= 6; ++b) bimestres[b - 1] = 300000000.0 + b * 1234567.89;
        gravaLojaRCL(amb, 280000123.45, bimestres);
    }
    void TearDown() override { MODO_SIGAP = false; }

    template <class J>
    void imprime(J& w) {
        w.BtnImprimirClick();
        ASSERT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
    }

    // Annexes I to VI in `unidade`, then annex VII; the summary file after it.
    QByteArray imprimeTodos(int unidade) {
        {
            TFGR_577_Anx01 w;
            w.show();
            clicaItem(*w.OP, 0);
            w.comboQ->setCurrentIndex(2);
            emit w.comboQ->activated(2);
            w.grunid->setItemIndex(unidade);
            w.btnPoderClick();  // the year's last period: the executive, from the panel
            EXPECT_TRUE(w.UltimaImpressaoCompleta()) << r.textos().join(u" | "_s).toStdString();
        }
        {
            TFGF_Anx02 w;
            w.show();
            escolhe(w, unidade);
            imprime(w);
        }
        {
            TFGF_Anx03 w;
            w.show();
            escolhe(w, unidade);
            imprime(w);
        }
        {
            TFGF_Anx04 w;
            w.show();
            escolhe(w, unidade);
            imprime(w);
        }
        {
            TFGF_Anx06 w;
            w.show();
            w.grunid->setItemIndex(unidade);
            w.btnConsolidadoClick();
            imprime(w);
        }
        {
            TFGF_Anx07 w;
            w.show();
            clicaItem(*w.OP, 0);
            w.comboQ->setCurrentIndex(2);
            imprime(w);
        }
        QFile f(amb.dados(u"ANX07_P632.XML"_s));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

QMap<int, std::pair<double, double>> linhas(const QByteArray& pacote) {
    ClientDataSet r;
    r.SetXMLData(pacote);
    QMap<int, std::pair<double, double>> m;
    for (r.First(); !r.Eof(); r.Next())
        m.insert(r.FieldByName(u"ORDEM"_s).AsInteger(),
                 {r.FieldByName(u"VALOR01"_s).AsFloat(), r.FieldByName(u"VALOR02"_s).AsFloat()});
    return m;
}

}  // namespace

TEST_F(ResumoEmReaisRGF, MilharesEReaisDeixamOMesmoResumo) {
    const QByteArray milhares = imprimeTodos(1);
    const QByteArray reais = imprimeTodos(0);
    const auto m = linhas(milhares), u = linhas(reais);
    EXPECT_EQ(m, u);
    EXPECT_EQ(milhares, reais);
    // The demo's amounts have reais below the thousand, so thousands rounded
    // to the cent and multiplied back would have shown here.
    int quebrados = 0;
    for (int ordem : {1, 4, 6, 8, 12}) {
        EXPECT_NE(u[ordem].first, 0) << ordem;
        if (std::fmod(u[ordem].first, 10.0) != 0) ++quebrados;
    }
    EXPECT_GT(quebrados, 0);
}

// The simplified statement reads amounts only as numbers: an RCL of the
// store or a summary amount kept as text gives the structure message naming
// the file, and nothing is printed or copied; a valid summary file without
// rows is one nothing was posted to: the statement prints without a word.
TEST_F(ResumoEmReaisRGF, UmValorGuardadoComoTextoDaAMensagemDeEstrutura) {
    auto imprimeAnexo7 = [this] {
        TFGF_Anx07 w;
        w.show();
        clicaItem(*w.OP, 0);
        w.comboQ->setCurrentIndex(2);
        w.BtnImprimirClick();
        return w.UltimaImpressaoCompleta();
    };
    ASSERT_TRUE(imprimeAnexo7()) << r.textos().join(u" | "_s).toStdString();  // makes the summary file
    const QString loja = amb.dados(u"ANX3_RCL_TOT.XML"_s), resumo = amb.dados(u"ANX07_P632.XML"_s),
                  copia = amb.dados(u"P632AX07MA.XML"_s);
    const QByteArray lojaValida = teste::defeito::le(loja), resumoValido = teste::defeito::le(resumo);
    const struct {
        const QString& arquivo;
        const QByteArray& valido;
        const char* campo;
    } casos[] = {{loja, lojaValida, "BIM6"},
                 {loja, lojaValida, "SALD_ANT"},
                 {resumo, resumoValido, "VALOR01"},
                 {resumo, resumoValido, "VALOR02"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo.toStdString() + " " + c.campo);
        teste::defeito::grava(loja, lojaValida);
        teste::defeito::grava(resumo, resumoValido);
        teste::defeito::grava(c.arquivo, teste::defeito::campoComoTexto(c.valido, c.campo));
        QFile::remove(copia);
        ui::ScriptedResponder respostas;
        EXPECT_FALSE(imprimeAnexo7());
        ASSERT_EQ(respostas.textos().size(), 1) << respostas.textos().join(u" | "_s).toStdString();
        EXPECT_TRUE(respostas.textos()[0].startsWith(u"Ocorreram erros na estrutura do arquivo XML"_s));
        EXPECT_TRUE(respostas.textos()[0].contains(c.arquivo)) << respostas.textos()[0].toStdString();
        EXPECT_FALSE(QFile::exists(copia));
    }
    teste::defeito::grava(loja, lojaValida);
    teste::defeito::grava(resumo, resumoValido);
    ClientDataSet vazio;
    vazio.LoadFromFile(resumo);
    vazio.EmptyDataSet();
    vazio.SaveToFile(resumo);
    ui::ScriptedResponder respostas;
    EXPECT_TRUE(imprimeAnexo7()) << respostas.textos().join(u" | "_s).toStdString();
    EXPECT_FALSE(respostas.textos().join(u" | "_s).contains(u"estrutura"_s));
    ClientDataSet impresso;
    impresso.LoadFromFile(copia);
    EXPECT_EQ(impresso.RecordCount(), 0);
}

// A summary that an annex cannot post (an amount kept as text in the summary
// file) stops the print as it stops the other annexes': the structure
// message naming the file, no report, and none of the annex's own files
// written, from the window's opening on (the tables the audit-court exports
// read keep the last complete print's figures), the builders' tables of
// annexes I and II included, byte for byte. The typed-in personnel file the
// print refreshes is whole all the same.
TEST_F(ResumoEmReaisRGF, UmResumoRecusadoParaAImpressaoSemGravarNada) {
    MODO_SIGAP = true;  // the annexes' files for the courts too
    imprimeTodos(0);
    const QString resumo = amb.dados(u"ANX07_P632.XML"_s);
    teste::defeito::grava(resumo, teste::defeito::campoComoTexto(teste::defeito::le(resumo), "VALOR01"));

    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<JanelaAnexo>()> abre;
        std::function<void(JanelaAnexo&)> imprime;
    };
    const auto periodo = [](JanelaAnexo& w) {
        escolhe(static_cast<JanelaAnexoRGF&>(w), 0);
        w.BtnImprimirClick();
    };
    const Caso casos[] = {
        {"anexo I", [] { return std::unique_ptr<JanelaAnexo>(std::make_unique<TFGR_577_Anx01>()); },
         [](JanelaAnexo& w) {
             escolhe(static_cast<JanelaAnexoRGF&>(w), 0);
             static_cast<TFGR_577_Anx01&>(w).btnPoderClick();
         }},
        {"anexo II", [] { return std::unique_ptr<JanelaAnexo>(std::make_unique<TFGF_Anx02>()); }, periodo},
        {"anexo III", [] { return std::unique_ptr<JanelaAnexo>(std::make_unique<TFGF_Anx03>()); }, periodo},
        {"anexo VI", [] { return std::unique_ptr<JanelaAnexo>(std::make_unique<TFGF_Anx06>()); },
         [](JanelaAnexo& w) {
             static_cast<TFGF_Anx06&>(w).btnConsolidadoClick();
             w.BtnImprimirClick();
         }},
    };
    // What the print may write besides its own files: annex I's typed file,
    // whose rows it refreshes before it computes.
    const auto semAuxiliares = [this] {
        QStringList l = teste::retratoDaInstalacao(amb.demo.pasta);
        l.removeIf([](const QString& f) { return f.contains(u"/ANX1_DP_P632_Dados.XML "_s, Qt::CaseInsensitive); });
        return l;
    };
    // The builders' tables that annexes I and II write with their files,
    // byte for byte as the complete prints above left them.
    const QStringList nomesTabelas{u"RGF_ANX1.XML"_s, u"RGF_ANX2.XML"_s, u"RGF_ANX02_PR.XML"_s};
    const auto tabelasDosConstrutores = [&] {
        QList<QByteArray> l;
        for (const QString& nome : nomesTabelas) {
            QFile f(amb.dados(nome));
            l << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        }
        return l;
    };
    for (const QString& nome : nomesTabelas) ASSERT_TRUE(QFile::exists(amb.dados(nome))) << nome.toStdString();
    const QList<QByteArray> tabelas = tabelasDosConstrutores();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList antes = semAuxiliares();
        const int previas = amb.previas;
        std::unique_ptr<JanelaAnexo> w = c.abre();
        w->show();
        ui::ScriptedResponder respostas;
        c.imprime(*w);
        EXPECT_FALSE(w->UltimaImpressaoCompleta());
        ASSERT_EQ(respostas.textos().size(), 1) << respostas.textos().join(u" | "_s).toStdString();
        EXPECT_TRUE(respostas.textos()[0].startsWith(u"Ocorreram erros na estrutura do arquivo XML"_s));
        EXPECT_TRUE(respostas.textos()[0].contains(resumo)) << respostas.textos()[0].toStdString();
        EXPECT_EQ(amb.previas, previas) << "a report was shown";
        EXPECT_EQ(semAuxiliares(), antes) << "the window or its print wrote files";
        EXPECT_TRUE(tabelasDosConstrutores() == tabelas) << "a builder's table changed";
    }
}
