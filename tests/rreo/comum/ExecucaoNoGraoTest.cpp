// The annexes whose statements read the run's sums (the payables and the
// liquidations summed once to the annexes' grain): each printed inside a run
// of the whole period writes, byte for byte, the data file it writes when
// every statement is read as written, with the procedure.
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/anexo/APagarExecucao.h"
#include "platform/db/Auxiliares.h"
#include "platform/ui/Mensagens.h"
#include "rreo/anexo01/UnitRel01.h"
#include "rreo/anexo05/UQuadroV_577.h"
#include "rreo/anexo07/UnitRel07.h"
#include "rreo/anexo09/UnitRel09.h"
#include "rreo/anexo10/UQuadroX_577.h"
#include "rreo/anexo11/UnitRel11_Novo.h"
#include "rreo/anexo16/UnitRel_16.h"
#include "tests/apoio/ContagemExecucao.h"
#include "tests/comum/JanelasDemo.h"

using namespace Qt::StringLiterals;
using teste::janelas::AmbienteJanela;

namespace {

// Prints item `item` of the window's period list in R$ 1 and gives the data
// file it wrote (`arquivo`, for a window that names none in its family).
template <class Janela>
QByteArray imprime(AmbienteJanela& amb, int item, const QString& arquivo = {}) {
    const QString daFamilia = teste::janelas::imprimeNoBimestre<Janela>(item);
    QFile f(amb.dados(arquivo.isEmpty() ? daFamilia : arquivo));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    return f.readAll();
}

struct Impressao {
    const char* anexo;
    std::function<QByteArray(AmbienteJanela&)> imprime;
};

// Bimesters 5 and 6: the year's end reads the payables, every bimester the
// liquidations of its months.
QList<Impressao> impressoes(int bimestre) {
    const int b = bimestre - 1;
    return {
        {"I", [b](AmbienteJanela& a) { return imprime<TForm01>(a, b); }},
        {"V", [b](AmbienteJanela& a) { return imprime<TFQuadroV_577>(a, b); }},
        {"VII", [b](AmbienteJanela& a) { return imprime<TForm07>(a, b); }},
        {"IX", [b](AmbienteJanela& a) { return imprime<TForm09>(a, b, u"RREO_ANX09_462.XML"_s); }},
        {"X", [b](AmbienteJanela& a) { return imprime<TFQuadroX_577>(a, b); }},
        {"XI", [b](AmbienteJanela& a) { return imprime<TForm11_Novo>(a, b, u"QUADROXI633D.XML"_s); }},
        {"XVI", [bimestre](AmbienteJanela& a) { return imprime<TForm16>(a, bimestre == 6 ? 1 : 0); }},
    };
}

struct ReaproveitaDeNovo {
    ~ReaproveitaDeNovo() { anexo::ReaproveitaAPagar(true); }
};

TEST(ExecucaoNoGrao, EachAnnexPrintedInAPeriodRunWritesTheSameFileAsWithTheProcedure) {
    AmbienteJanela amb;
    ASSERT_TRUE(amb.pronto());
    amb.modulo->ConexaoAnt.abre();
    const ReaproveitaDeNovo volta;
    for (const int bimestre : {5, 6}) {
        SCOPED_TRACE(bimestre);
        const QList<Impressao> lista = impressoes(bimestre);
        QList<QByteArray> comoEscritos;
        anexo::ReaproveitaAPagar(false);
        for (const Impressao& i : lista) comoEscritos << i.imprime(amb);
        anexo::ReaproveitaAPagar(true);
        const int antes = anexo::ContagemAPagarDoProcesso().preenchimentosSomados;
        {
            anexo::ExecucaoAPagar periodo(amb.modulo->Conexao, anexo::ExecucaoAPagar::Periodo),
                anterior(amb.modulo->ConexaoAnt, anexo::ExecucaoAPagar::Periodo);
            for (qsizetype k = 0; k < lista.size(); ++k) {
                SCOPED_TRACE(lista[k].anexo);
                const QByteArray arquivo = lista[k].imprime(amb);
                EXPECT_FALSE(arquivo.isEmpty());
                EXPECT_TRUE(arquivo == comoEscritos[k]);
            }
            // The previous year's liquidations (annexes V and VII) were read
            // from the run's sums too.
            EXPECT_GT(db::valorUnico(amb.modulo->ConexaoAnt,
                                     u"SELECT COUNT(*) FROM "_s + QLatin1String(anexo::kTabelaLiquidacoesSomadas))
                          .toInt(),
                      0);
        }
        EXPECT_GT(anexo::ContagemAPagarDoProcesso().preenchimentosSomados, antes);
        // Each print on its own, as a user prints it, writes it too.
        for (qsizetype k = 0; k < lista.size(); ++k) {
            SCOPED_TRACE(lista[k].anexo);
            EXPECT_TRUE(lista[k].imprime(amb) == comoEscritos[k]);
        }
    }
}

}  // namespace
