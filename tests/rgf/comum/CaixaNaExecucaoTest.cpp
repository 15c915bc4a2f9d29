// The year-end sources of RGF annexes V and VI read once per run: on the
// demo, every table built inside a run (the later ones from what the run
// kept) equals the same table built outside any run, straight from the
// statements; a new run reads the database again, and a change of the
// obligation filter file within a run is read at the next build.
#include <QDate>
#include <gtest/gtest.h>

#include <functional>

#include "core/anexo/APagarExecucao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Auxiliares.h"
#include "platform/db/Conexao.h"
#include "rgf/comum/FiltroObrigacoes.h"
#include "rgf/comum/MemoriaExecucaoRGF.h"
#include "rgf/anexo05/UClasseRGF462DispCaixa.h"
#include "rgf/anexo06/UClasseRGF462RestosPagar.h"
#include "tests/apoio/ContagemExecucao.h"
#include "tests/comum/DemoCompartilhada.h"

using namespace Qt::StringLiterals;

namespace {

using Linhas = QList<std::vector<QVariant>>;

// Every row of the table in its index order, every field.
Linhas linhas(ClientDataSet& cds) {
    Linhas r;
    cds.SetFiltered(false);
    for (cds.First(); !cds.Eof(); cds.Next()) r << cds.CurrentValues();
    return r;
}

class CaixaNaExecucao : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(copia.banco.isEmpty());
        conexao.setBanco(copia.banco);
        conexao.abre();
        ano = db::valorUnico(conexao, u"SELECT MEXER FROM CADCLI"_s).toInt();
        estado = db::valorUnico(conexao, u"SELECT EST FROM CADCLI"_s).toString().trimmed();
        camara = db::valorUnico(conexao, u"SELECT FIRST 1 EMPRESA FROM TABEMPRESA WHERE TIPO = 2"_s).toString();
        ASSERT_FALSE(camara.isEmpty());
    }

    Linhas caixa(bool ms, const QString& excluida = {}) {
        ClientDataSet cds;
        TRGF462DispCaixa::GeraQuadro(
            cds, {.MS = ms, .Ano = ano, .EmpresaExcluida = excluida, .EST = estado, .Conexao = &conexao});
        return linhas(cds);
    }
    Linhas restos(int unidade, bool ms, const QString& excluida = {}) {
        ClientDataSet cds;
        TRGF462RestosPagar::GeraQuadro(cds, {.UNIDADE = unidade,
                                             .MS = ms,
                                             .Ano = ano,
                                             .EmpresaExcluida = excluida,
                                             .EST = estado,
                                             .Conexao = &conexao});
        return linhas(cds);
    }
    // The tables of one period's prints: annex V consolidated, without the
    // chamber, split by power; annex VI the same, and in thousands.
    QList<std::pair<const char*, std::function<Linhas()>>> tabelas() {
        return {{"V", [this] { return caixa(false); }},
                {"V without the chamber", [this] { return caixa(false, camara); }},
                {"V by power", [this] { return caixa(true); }},
                {"VI", [this] { return restos(1, false); }},
                {"VI without the chamber, in thousands", [this] { return restos(1000, false, camara); }},
                {"VI by power", [this] { return restos(1, true); }}};
    }

    teste::CopiaDemo copia;
    db::Conexao conexao;
    int ano = 0;
    QString estado, camara;
};

TEST_F(CaixaNaExecucao, EveryTableOfTheRunEqualsTheOneBuiltFromTheStatements) {
    QList<Linhas> esperado;
    for (const auto& [nome, gera] : tabelas()) {
        esperado << gera();
        ASSERT_FALSE(esperado.last().isEmpty()) << nome;
    }
    // Outside a run nothing is kept: each build reads the sources again.
    const int fora = anexo::CalculosDaExecucao();
    caixa(false);
    caixa(false);
    EXPECT_EQ(anexo::CalculosDaExecucao() - fora, 4);

    anexo::ExecucaoAPagar execucao(conexao);
    const int antes = anexo::CalculosDaExecucao();
    for (int volta = 0; volta < 2; ++volta)
        for (qsizetype i = 0; i < tabelas().size(); ++i) {
            SCOPED_TRACE(tabelas()[i].first);
            EXPECT_EQ(tabelas()[i].second(), esperado[i]);
        }
    // Read once for the whole run: the year's-end sources, the ledger part,
    // the payables at 1 January.
    EXPECT_EQ(anexo::CalculosDaExecucao() - antes, 3);
}

// A run of the whole period (an export screen) reads the payables summed
// once by the commitment's columns from the first statement of a date on:
// every table is still the one built from the statements as written.
TEST_F(CaixaNaExecucao, EveryTableOfAPeriodRunEqualsTheOneBuiltFromTheStatements) {
    QList<Linhas> esperado;
    for (const auto& [nome, gera] : tabelas()) esperado << gera();
    const int antes = anexo::ContagemAPagarDoProcesso().preenchimentosSomados;
    anexo::ExecucaoAPagar execucao(conexao, anexo::ExecucaoAPagar::Periodo);
    for (qsizetype i = 0; i < tabelas().size(); ++i) {
        SCOPED_TRACE(tabelas()[i].first);
        EXPECT_EQ(tabelas()[i].second(), esperado[i]);
    }
    // 31 December and 1 January.
    EXPECT_EQ(anexo::ContagemAPagarDoProcesso().preenchimentosSomados - antes, 2);
}

TEST_F(CaixaNaExecucao, ANewRunReadsTheDatabaseAgain) {
    Linhas primeiraV, primeiraVI;
    {
        anexo::ExecucaoAPagar execucao(conexao);
        primeiraV = caixa(false);
        primeiraVI = restos(1, false);
    }
    // Between the runs: a payment undone and a bank movement added.
    db::executaSql(conexao, u"DELETE FROM RATEIO_PAGAMENTO WHERE PKEMP = (SELECT MAX(PKEMP) FROM RATEIO_PAGAMENTO)"_s);
    db::executaSql(conexao,
                   u"INSERT INTO ORDCAI (CONTA, CREDI, DEBIT, DTLAN) "
                   u"SELECT FIRST 1 CONTA, 12345.67, 0, CAST('2012-12-30' AS DATE) FROM DESCON"_s);
    Linhas segundaV, segundaVI;
    {
        anexo::ExecucaoAPagar execucao(conexao);
        segundaV = caixa(false);
        segundaVI = restos(1, false);
    }
    const Linhas depoisV = caixa(false);
    ASSERT_NE(depoisV, primeiraV);
    ASSERT_NE(restos(1, false), primeiraVI);
    EXPECT_EQ(segundaV, depoisV);
    EXPECT_EQ(segundaVI, restos(1, false));
}

TEST_F(CaixaNaExecucao, AFilterFileChangedWithinTheRunCountsAtTheNextBuild) {
    anexo::ExecucaoAPagar execucao(conexao);
    const Linhas antes = caixa(false);
    // The accounts the active chart leaves out (the demo's payroll
    // consignments among them) counted again.
    {
        ClientDataSet plano, detalhe;
        obrigacoes::Carrega(plano, detalhe, estado);
        for (plano.First(); !plano.Eof() && plano.FieldByName(u"Ativo"_s).AsString() != u"S"_s; plano.Next()) {
        }
        ASSERT_FALSE(plano.Eof());
        int retirados = 0;
        for (detalhe.First(); !detalhe.Eof();)
            if (detalhe.FieldByName(u"TIPO"_s).AsString() == obrigacoes::Tipos().at(1)) {
                detalhe.Delete();
                ++retirados;
            } else {
                detalhe.Next();
            }
        ASSERT_GT(retirados, 0);
        plano.SaveToFile(obrigacoes::CaminhoArquivo());
    }
    const Linhas depois = caixa(false);
    EXPECT_NE(depois, antes);
    anexo::ReaproveitaAPagar(false);
    const Linhas semExecucao = caixa(false);
    anexo::ReaproveitaAPagar(true);
    EXPECT_EQ(depois, semExecucao);
}

}  // namespace
