// A desktop logout (SIGTERM) while the TCE-MS document is written: the run
// stops at its next step (the next template line), as a print does, instead
// of going on to its end and writing the document; no box, nothing written.
// A process of its own: the request to end stays for the process's life.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

#include "export/tcems/CodigosAnexo.h"
#include "export/tcems/MapasRREO.h"
#include "core/dados/EstadoExecucao.h"
#include "core/inicio/TerminoDoPrograma.h"
#include "platform/db/TerminoPorSinal.h"
#include "platform/ui/Mensagens.h"
#include "suite/TabdefDemo.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/apoio/Termino.h"
#include "tests/export/tcems/AmbienteMS.h"

using namespace Qt::StringLiterals;

TEST(TerminoMS, SinalDuranteODocumentoParaNaLinhaSeguinteSemGravarNada) {
    // As the program sets it up, before its first connection.
    instalaTerminoPorSinal(QCoreApplication::instance());
    teste::AmbienteMS a;
    ASSERT_TRUE(demo::criaTabdef(a.tabdef).isEmpty());
    for (int n = 1; n <= 18; ++n) a.flags.AnexoRREO(n) = true;
    // Annexes I and II write a fixed line each; annex X reads its file.
    for (const tcems::ParAnexo& par : {tcems::ParAnexo{u"RREO"_s, u"1"_s}, tcems::ParAnexo{u"RREO"_s, u"2"_s}})
        a.ms.escritores[par] = [](tcems::ChamadaAnexo& q) {
            tcems::ElementoXml& anexo = q.DMMS.LRF->acrescenta(u"anexo"_s);
            anexo.acrescentaInteiro(u"numero"_s, 99);
            anexo.acrescenta(u"descricao"_s, q.ANX);
            anexo.acrescenta(u"tipo"_s, u"1"_s);
        };
    QList<FieldDef> campos{{u"LINHAMS"_s, FieldType::Integer}};
    for (const char* c : {"PREV_INICIAL", "PREV_ATUAL", "PERIODO", "ACUMULADO", "RESTOS", "PERCENTUAL"})
        campos << FieldDef(QString::fromLatin1(c), FieldType::Float);
    QList<QVariantList> linhas;
    for (int k = 1; k <= 60; ++k) linhas << QVariantList{k, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
    teste::gravaTabela(a.dados + u"ANX10_577.XML"_s, campos, linhas);

    // The signal comes at the third line of annex X; the lines read after it
    // are counted.
    int chamadas = 0, depois = 0;
    bool enviado = false;
    QElapsedTimer desdeOSinal;
    a.ms.blocos[{u"RREO"_s, u"10"_s}] = [&](tcems::ChamadaAnexo& q, const QString& GRUPO, const QString& LINHA) {
        if (enviado) ++depois;
        if (++chamadas == 3 && !enviado) {
            enviado = true;
            EXPECT_EQ(::kill(::getpid(), SIGTERM), 0);
            const QDeadlineTimer prazo(60000);
            while (!db::terminoSolicitado() && !prazo.hasExpired()) QThread::msleep(10);
            desdeOSinal.start();
        }
        return tcems::colunasAnexo10RREO(q, GRUPO, LINHA);
    };

    ui::ScriptedResponder r;
    a.flags.NUM_BIM = u"1"_s;
    a.flags.BIM_3 = false;
    EXPECT_FALSE(a.ms.CRIAR_ATE_50_BIM(a.saida));
    ASSERT_TRUE(enviado) << "the run ended before the third line";
    EXPECT_TRUE(db::terminoSolicitado());
    EXPECT_LT(desdeOSinal.elapsed(), 30000);
    EXPECT_EQ(depois, 0) << "the run went on after the signal";
    EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_TRUE(teste::conteudoDaPasta(a.saida).isEmpty());

    // Back in the event loop, the request reaches the program's handler.
    const QDeadlineTimer prazo(60000);
    while (!TerminacaoSolicitada() && !prazo.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(ui::caixasCanceladas());
    EXPECT_TRUE(TerminacaoSolicitada());
    ui::retomaCaixas();
}
