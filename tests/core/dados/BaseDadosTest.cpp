#include <QFile>
#include <gtest/gtest.h>

#include <memory>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/dados/TextosErro.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/apoio/Termino.h"
#include "tests/core/dados/AmbienteBaseDados.h"
#include "tests/core/dados/OutroProgramaNoBanco.h"

using namespace Qt::StringLiterals;

namespace {

const QString kSemAnterior =
    u"Não foi encontrada a Base de Dados do ano Anterior ! Alguns relatórios ficarão incompletos sem essas "
    "informações!"_s;

class BaseDadosTest : public ::testing::Test {
protected:
    void SetUp() override {
        LimpaTerminacao();
        BaseAnteriorOK = false;
        Exercicio.clear();
    }
    void TearDown() override { LimpaTerminacao(); }
};

TEST_F(BaseDadosTest, AmbasAsBasesConectamSemMensagem) {
    teste::AmbienteBaseDados amb;
    ui::ScriptedResponder r;
    Tdm modulo;
    EXPECT_EQ(dm, &modulo);
    modulo.Conexao.abre();
    modulo.ConexaoAnt.abre();
    EXPECT_TRUE(modulo.Conexao.conectada());
    EXPECT_TRUE(modulo.ConexaoAnt.conectada());
    EXPECT_TRUE(BaseAnteriorOK);
    EXPECT_EQ(Exercicio, u"2012"_s);
    EXPECT_EQ(NumPortaria, u"249"_s);
    EXPECT_EQ(DescPortaria, u"Portaria Nº 249 de 2010"_s);
    EXPECT_EQ(modulo.Conexao.banco(), amb.bancoAtual);
    EXPECT_EQ(modulo.ConexaoAnt.banco(), amb.bancoAnterior);
    EXPECT_EQ(db::valorUnico(modulo.ConexaoAnt, "SELECT MEXER FROM CADCLI").toString(), u"2011"_s);
    EXPECT_TRUE(r.caixas().isEmpty());

    modulo.qrCliente.abre();
    EXPECT_EQ(modulo.qrCliente.valor("END_CGC").toString(), u"Rua A, 1     -     CNPJ:00.000.000/0001-00"_s);
    EXPECT_EQ(modulo.qrCliente.valor("ANO").toString(), u"Orçamento Programa     -     Exercício de  2012"_s);
}

TEST_F(BaseDadosTest, BaseAnteriorAusenteAvisaUmaVezESegue) {
    teste::AmbienteBaseDados amb(true, false);
    ui::ScriptedResponder r;
    Tdm modulo;
    modulo.Conexao.abre();
    EXPECT_THROW(modulo.ConexaoAnt.abre(), db::ConexaoAbortada);
    EXPECT_FALSE(BaseAnteriorOK);
    EXPECT_FALSE(modulo.ConexaoAnt.conectada());
    EXPECT_FALSE(TerminacaoSolicitada());
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_EQ(r.caixas()[0].texto, kSemAnterior);
    EXPECT_EQ(r.caixas()[0].icone, ui::Icone::Informacao);
    EXPECT_EQ(r.caixas()[0].botoes, ui::Botoes(ui::Botao::Ok));
    // The module goes on with the current year.
    EXPECT_EQ(db::valorUnico(modulo.Conexao, "SELECT COUNT(*) FROM CADCLI").toInt(), 1);
}

TEST_F(BaseDadosTest, BaseAtualAusenteAvisaEPedeTermino) {
    teste::AmbienteBaseDados amb(false, true);
    ui::ScriptedResponder r;
    Tdm modulo;
    EXPECT_THROW(modulo.Conexao.abre(), db::ErroBanco) << "the attach that follows fails for the main window";
    EXPECT_FALSE(modulo.Conexao.conectada());
    EXPECT_TRUE(TerminacaoSolicitada());
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_EQ(r.caixas()[0].titulo, u"Erro na Base de Dados"_s);
    EXPECT_EQ(r.caixas()[0].texto, u"Base de Dados do sistema não encontrada !!! O Sistema será finalizado."_s);
    EXPECT_EQ(r.caixas()[0].icone, ui::Icone::Erro);
}

// The year's database is there but its administrator shut it down for
// maintenance (gfix -shut full -force 0) before the program started: the
// box says so, with Firebird's text for support, instead of calling the
// database missing; the program ends as it does without the database.
// Back online, the next start connects without a message.
TEST_F(BaseDadosTest, BaseAtualEmManutencaoAvisaQueEstaFechadaEPedeTermino) {
    teste::AmbienteBaseDados amb(true, false);
    ASSERT_EQ(teste::manutencaoBanco(amb.bancoAtual, true), QString());
    {
        ui::ScriptedResponder r;
        Tdm modulo;
        EXPECT_THROW(modulo.Conexao.abre(), db::ErroBanco) << "the attach that follows fails for the main window";
        EXPECT_FALSE(modulo.Conexao.conectada());
        EXPECT_TRUE(TerminacaoSolicitada());
        ASSERT_EQ(r.caixas().size(), 1);
        EXPECT_EQ(r.caixas()[0].titulo, u"Erro na Base de Dados"_s);
        EXPECT_TRUE(r.caixas()[0].texto.startsWith(textos::kBancoEmManutencao)) << r.caixas()[0].texto.toStdString();
        EXPECT_TRUE(r.caixas()[0].texto.contains(u"shutdown"_s)) << "Firebird's own text follows";
        EXPECT_EQ(r.caixas()[0].icone, ui::Icone::Erro);
    }

    LimpaTerminacao();
    ASSERT_EQ(teste::manutencaoBanco(amb.bancoAtual, false), QString());
    ui::ScriptedResponder r;
    Tdm modulo;
    modulo.Conexao.abre();
    EXPECT_TRUE(modulo.Conexao.conectada());
    EXPECT_FALSE(TerminacaoSolicitada());
    EXPECT_TRUE(r.caixas().isEmpty());
}

// Last year's database shut down for maintenance: the user is told it is
// closed (with Firebird's text), not that it is missing, and the program
// goes on with the current year as it does without it.
TEST_F(BaseDadosTest, BaseAnteriorEmManutencaoAvisaQueEstaFechadaESegue) {
    teste::AmbienteBaseDados amb;
    ASSERT_EQ(teste::manutencaoBanco(amb.bancoAnterior, true), QString());
    ui::ScriptedResponder r;
    Tdm modulo;
    modulo.Conexao.abre();
    EXPECT_THROW(modulo.ConexaoAnt.abre(), db::ConexaoAbortada);
    EXPECT_FALSE(BaseAnteriorOK);
    EXPECT_FALSE(modulo.ConexaoAnt.conectada());
    EXPECT_FALSE(TerminacaoSolicitada());
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_TRUE(r.caixas()[0].texto.startsWith(
        u"A Base de Dados do ano Anterior foi fechada para manutenção pelo administrador !"_s))
        << r.caixas()[0].texto.toStdString();
    EXPECT_TRUE(r.caixas()[0].texto.contains(u"shutdown"_s)) << "Firebird's own text follows";
    EXPECT_EQ(r.caixas()[0].icone, ui::Icone::Informacao);
    EXPECT_EQ(db::valorUnico(modulo.Conexao, "SELECT COUNT(*) FROM CADCLI").toInt(), 1);
    ASSERT_EQ(teste::manutencaoBanco(amb.bancoAnterior, false), QString());
}

// A database file that is there but that another program holds (a second
// copy of the module whose engine keeps the file to itself, a viewer that
// kept the file open) is in use, not missing: the box says so and what to
// do. The year's database ends the program; last year's lets it go on
// without that year, as when it is missing. A file that is there but is no
// database is not "não encontrada" either: the box names it with
// Firebird's text.
TEST_F(BaseDadosTest, BaseQueExisteMasNaoAbreNaoEDadaComoNaoEncontrada) {
    struct Caso {
        const char* nome;
        bool atual;  // the year's database, else last year's
        bool emUso;  // held by another program, else not a database
    };
    const Caso casos[] = {
        {"ano em uso", true, true},
        {"ano anterior em uso", false, true},
        {"ano que não é banco", true, false},
        {"ano anterior que não é banco", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        LimpaTerminacao();
        teste::AmbienteBaseDados amb;
        const QString banco = c.atual ? amb.bancoAtual : amb.bancoAnterior;
        std::unique_ptr<teste::OutroProgramaNoBanco> outro;
        if (c.emUso) {
            outro = std::make_unique<teste::OutroProgramaNoBanco>(banco);
            ASSERT_TRUE(outro->conectado()) << outro->erros().toStdString();
        } else {
            QFile f(banco);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(64 * 1024, 'x'));
        }
        ui::ScriptedResponder r;
        Tdm modulo;
        if (c.atual) {
            EXPECT_THROW(modulo.Conexao.abre(), db::ErroBanco) << "the attach that follows fails for the main window";
            EXPECT_TRUE(TerminacaoSolicitada());
        } else {
            modulo.Conexao.abre();
            EXPECT_THROW(modulo.ConexaoAnt.abre(), db::ConexaoAbortada);
            EXPECT_FALSE(BaseAnteriorOK);
            EXPECT_FALSE(TerminacaoSolicitada());
        }
        ASSERT_EQ(r.caixas().size(), 1);
        const QString texto = r.caixas()[0].texto;
        EXPECT_FALSE(texto.contains(u"não encontrada"_s, Qt::CaseInsensitive)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(banco)) << "names the file; " << texto.toStdString();
        const QString consequencia = c.atual ? u"O Sistema será finalizado."_s
                                             : u"Alguns relatórios ficarão incompletos sem essas informações!"_s;
        EXPECT_TRUE(texto.contains(consequencia)) << texto.toStdString();
        if (c.emUso) {
            EXPECT_EQ(texto,
                      u"A Base de Dados \"%1\" está em uso por outro programa.\r\rFeche o outro programa que a "
                      "está usando (uma versão anterior deste módulo ou um servidor Firebird desta máquina, por "
                      "exemplo) ou aguarde até que ele termine, e "
                      "então abra o módulo novamente.\r\r"_s.arg(banco) +
                          consequencia);
        } else {
            EXPECT_TRUE(texto.startsWith(u"Não foi possível abrir a Base de Dados"_s)) << texto.toStdString();
            EXPECT_TRUE(texto.contains(u"Detalhe técnico: "_s)) << texto.toStdString();
        }
        EXPECT_EQ(r.caixas()[0].icone, c.atual ? ui::Icone::Erro : ui::Icone::Informacao);
    }
}

// The other program gone, the same installation opens without a message.
TEST_F(BaseDadosTest, BaseLiberadaPeloOutroProgramaAbreDeNovo) {
    teste::AmbienteBaseDados amb;
    {
        const teste::OutroProgramaNoBanco outro(amb.bancoAtual);
        ASSERT_TRUE(outro.conectado()) << outro.erros().toStdString();
    }
    ui::ScriptedResponder r;
    Tdm modulo;
    modulo.Conexao.abre();
    modulo.ConexaoAnt.abre();
    EXPECT_TRUE(modulo.Conexao.conectada());
    EXPECT_TRUE(BaseAnteriorOK);
    EXPECT_TRUE(r.caixas().isEmpty());
}

TEST_F(BaseDadosTest, AnoNaoNumericoFazAConexaoAnteriorFalhar) {
    teste::AmbienteBaseDados amb(true, false, u"2012"_s);
    QFile ini(amb.pastaExe + "/Gorv.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[GORV]\r\nAno=20x2\r\n");
    ini.close();
    ui::ScriptedResponder r;
    Tdm modulo;
    EXPECT_ANY_THROW(modulo.ConexaoAnt.abre());
    EXPECT_FALSE(modulo.ConexaoAnt.conectada());
}

TEST_F(BaseDadosTest, TestaConexaoSoAceitaArquivoQueAbre) {
    teste::AmbienteBaseDados amb(true, false);
    Tdm modulo;
    EXPECT_TRUE(modulo.TestaConexao("GORV2012.FDB", "D"));
    EXPECT_FALSE(modulo.TestaConexao("GORV2011.FDB", "DA"));
    EXPECT_FALSE(modulo.TestaConexao("GORV1999.FDB", "D"));
    // A file that is not a database.
    QFile lixo(QFileInfo(amb.bancoAtual).path() + "/LIXO.FDB");
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write(QByteArray(8192, 'x'));
    lixo.close();
    EXPECT_FALSE(modulo.TestaConexao("LIXO.FDB", "D"));
}

}  // namespace
