// The two generation runs: which annexes each period writes and in which
// order, the flag checks and their messages, and what a failed run leaves.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include "export/tcems/CodigosAnexo.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/ui/Mensagens.h"
#include "tests/apoio/RespondedorRoteirizado.h"
#include "tests/export/tcems/AmbienteMS.h"

namespace {

using namespace Qt::StringLiterals;
using teste::AmbienteMS;

// Every pair of the code table gets a writer that appends an `anexo` named
// after the pair, so the file shows which annexes a run wrote, in order.
void escritoresQueRegistram(AmbienteMS& amb) {
    // Replaces the writer of each pair, so a run needs no data or template of its own and the test
    // sees only the choice and order of annexes.
    for (const tcems::CodigoAnexo& c : tcems::codigosAnexo())
        amb.ms.escritores[c.par] = [](tcems::ChamadaAnexo& q) {
            // The element goes under LRF of the object the call carries in DMMS; anexosEscritos
            // later finds it among the children of the document root.
            tcems::ElementoXml& anexo = q.DMMS.LRF->acrescenta(u"anexo"_s);
            // A trailing letter is cut before the conversion, so "5L" gives 5 while "10" stays 10;
            // without the cut toInt() would return 0 for "5L".
            anexo.acrescentaInteiro(u"numero"_s, q.ANX.left(q.ANX.size() - (q.ANX.back().isLetter() ? 1 : 0)).toInt());
            // Type and code together, such as "RGF 5L", are the exact text the expected lists are
            // built from, with the letter kept.
            anexo.acrescenta(u"descricao"_s, q.TIPO + u' ' + q.ANX);
            anexo.acrescenta(u"tipo"_s, q.TIPO == u"RREO"_s ? u"1"_s : u"2"_s);
        };
}

// Reads the document in memory, not the file. Each child of the root must have a `descricao`,
// because filho() gives a null pointer for a child that does not exist.
QStringList anexosEscritos(AmbienteMS& amb) {
    QStringList r;
    for (const auto& a : amb.ms.documento.raiz().filhos()) r << a->filho(u"descricao"_s)->texto();
    return r;
}

// Annex numbers count from 1, up to 18 for the RREO and 7 for the RGF. Tests of a missing flag
// start from this full set and switch single flags off, so nothing else can cause the refusal.
void todosOsFlags(TDMMS& f) {
    for (int n = 1; n <= 18; ++n) f.AnexoRREO(n) = true;
    for (int n = 1; n <= 7; ++n) f.AnexoRGF(n) = true;
}

// The screen's period settings.
void bimestre(TDMMS& f, int bim) {
    f.NUM_BIM = QString::number(bim);
    // True for bimesters 3 and 6, the two periods whose expected list is kRreoCheio; it must
    // change together with NUM_BIM.
    f.BIM_3 = bim == 3 || bim == 6;
}
// `quad` holds the semester number when `semestre` is true, so its range is 1 to 2 in that case
// and 1 to 3 otherwise.
void periodoRGF(TDMMS& f, bool semestre, int quad) {
    f.SEMESTRE = semestre;
    f.QUAD = quad;
    // Set just in the last period of the year: semester 2, or quadrimester 3. Quadrimester 2 gives
    // false although semester 2 gives true.
    f.GERA_5_6 = semestre ? quad == 2 : quad == 3;
}

// One run and what it should leave. With `bim` above 0 the RREO run is made and `semestre`, `quad`
// and `poder` are not read; with 0 those three choose the RGF run.
struct Execucao {
    QString nome;
    int bim = 0;  // RREO when above 0
    bool semestre = false;
    int quad = 0;
    QString poder;
    QString arquivo;
    QString anexos;  // joined by ","
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const Execucao& e, std::ostream* os) { *os << e.nome.toStdString(); }

class Execucoes : public ::testing::TestWithParam<Execucao> {};

// Sets every flag, runs one period and compares the annexes with the expected list. With all flags
// on, an annex absent from the result is one the period does not call for, not one that was
// refused.
TEST_P(Execucoes, EscreveOsAnexosDoPeriodoNaOrdem) {
    const Execucao& e = GetParam();
    AmbienteMS amb;
    // The responder has to exist before the run, since it collects the messages that run shows.
    ui::ScriptedResponder r;
    escritoresQueRegistram(amb);
    todosOsFlags(amb.flags);
    bool ok = false;
    if (e.bim > 0) {
        bimestre(amb.flags, e.bim);
        ok = amb.ms.CRIAR_ATE_50_BIM(amb.saida);
    } else {
        periodoRGF(amb.flags, e.semestre, e.quad);
        ok = amb.ms.CRIAR_ATE_50_BIM_RGF(amb.saida, e.poder);
    }
    EXPECT_TRUE(ok);
    EXPECT_EQ(anexosEscritos(amb).join(u','), e.anexos);
    // Compares the whole list, so a second message would fail the test as surely as a wrong text.
    EXPECT_EQ(r.textos(), QList<QString>{u"XML "_s + amb.saida + e.arquivo + u" gerado com sucesso!!!"_s});
    // The document must be the sole entry in the folder, which also rules out a leftover temporary
    // file.
    EXPECT_EQ(teste::conteudoDaPasta(amb.saida), QStringList{e.arquivo});
    EXPECT_EQ(teste::validaEsquema(amb.saida + e.arquivo), QString());
    // A successful run records its folder in the flags; the refusal test below checks the
    // opposite, that the old value stays.
    EXPECT_EQ(amb.flags.CAMINHOXML, amb.saida);
}

const QString kBim = u"LRF_TRANSPARENCIA_BIM.XML"_s;
const QString kQuad = u"LRF_TRANSPARENCIA_QUAD.XML"_s;
const QString kSem = u"LRF_TRANSPARENCIA_SEMESTRAL.XML"_s;
// All 18 flags are on in these runs, yet 4, 8, 12 and 15 are not in the list: a full bimester
// writes 14 annexes.
const QString kRreoCheio =
    u"RREO 1,RREO 2,RREO 3,RREO 5,RREO 6,RREO 7,RREO 9,RREO 10,RREO 11,RREO 13,RREO 14,"
    u"RREO 16,RREO 17,RREO 18"_s;
const QString kRreoCurto = u"RREO 1,RREO 2,RREO 10"_s;

// Six RREO and ten RGF runs. For "E" the last period adds 5E and 6E between 4 and 7; for "L" it
// adds 5L, 6L and 7 to the lone 1L. The last argument names each test after `nome`, so names must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Periodos, Execucoes,
    ::testing::Values(
        Execucao{u"bim1"_s, 1, false, 0, {}, kBim, kRreoCurto}, Execucao{u"bim2"_s, 2, false, 0, {}, kBim, kRreoCurto},
        Execucao{u"bim3"_s, 3, false, 0, {}, kBim, kRreoCheio}, Execucao{u"bim4"_s, 4, false, 0, {}, kBim, kRreoCurto},
        Execucao{u"bim5"_s, 5, false, 0, {}, kBim, kRreoCurto}, Execucao{u"bim6"_s, 6, false, 0, {}, kBim, kRreoCheio},
        Execucao{u"quad1E"_s, 0, false, 1, u"E"_s, kQuad, u"RGF 1E,RGF 2,RGF 3,RGF 4,RGF 7"_s},
        Execucao{u"quad2E"_s, 0, false, 2, u"E"_s, kQuad, u"RGF 1E,RGF 2,RGF 3,RGF 4,RGF 7"_s},
        Execucao{u"quad3E"_s, 0, false, 3, u"E"_s, kQuad, u"RGF 1E,RGF 2,RGF 3,RGF 4,RGF 5E,RGF 6E,RGF 7"_s},
        Execucao{u"quad1L"_s, 0, false, 1, u"L"_s, kQuad, u"RGF 1L"_s},
        Execucao{u"quad2L"_s, 0, false, 2, u"L"_s, kQuad, u"RGF 1L"_s},
        Execucao{u"quad3L"_s, 0, false, 3, u"L"_s, kQuad, u"RGF 1L,RGF 5L,RGF 6L,RGF 7"_s},
        Execucao{u"sem1E"_s, 0, true, 1, u"E"_s, kSem, u"RGF 1E,RGF 2,RGF 3,RGF 4,RGF 7"_s},
        Execucao{u"sem2E"_s, 0, true, 2, u"E"_s, kSem, u"RGF 1E,RGF 2,RGF 3,RGF 4,RGF 5E,RGF 6E,RGF 7"_s},
        Execucao{u"sem1L"_s, 0, true, 1, u"L"_s, kSem, u"RGF 1L"_s},
        Execucao{u"sem2L"_s, 0, true, 2, u"L"_s, kSem, u"RGF 1L,RGF 5L,RGF 6L,RGF 7"_s}),
    [](const auto& info) { return info.param.nome.toStdString(); });

// The folder and the file name are joined as plain text. "Exporta" therefore becomes the start of
// the file name, and the file lands one level up, in the root of the test environment.
TEST(Geracao, PastaSemSeparadorColaONomeDoArquivo) {
    AmbienteMS amb;
    ui::ScriptedResponder r;
    escritoresQueRegistram(amb);
    todosOsFlags(amb.flags);
    bimestre(amb.flags, 2);
    const QString pasta = amb.raiz.filePath(u"Exporta"_s);  // no trailing "/"
    EXPECT_TRUE(amb.ms.CRIAR_ATE_50_BIM(pasta));
    EXPECT_TRUE(QFileInfo::exists(amb.raiz.filePath(u"ExportaLRF_TRANSPARENCIA_BIM.XML"_s)));
    EXPECT_EQ(r.textos().value(0), u"XML "_s + pasta + u"LRF_TRANSPARENCIA_BIM.XML gerado com sucesso!!!"_s);
}

// Each case leaves off flags of annexes its period does not write. The run must still succeed,
// which shows that a flag is checked only when its annex is due.
TEST(Geracao, AnexosNaoDevidosNaoTemSeusFlagsOlhados) {
    struct Caso {
        const char* nome;
        std::function<bool(AmbienteMS&)> executa;
        QString anexos;
    };
    const QList<Caso> casos{
        {"bimestre 2 so com I, II e X",
         [](AmbienteMS& a) {
             // Just the three annexes of a short bimester are switched on; bimester 2 leaves BIM_3
             // false, so the others are not asked for.
             a.flags.ANX1 = a.flags.ANX2 = a.flags.ANX10 = true;
             bimestre(a.flags, 2);
             return a.ms.CRIAR_ATE_50_BIM(a.saida);
         },
         kRreoCurto},
        {"primeiro quadrimestre do Executivo sem V e VI",
         [](AmbienteMS& a) {
             todosOsFlags(a.flags);
             // Quadrimester 1 leaves GERA_5_6 false, so these two flags being off must not matter.
             a.flags.RGF_ANX5 = a.flags.RGF_ANX6 = false;
             periodoRGF(a.flags, false, 1);
             return a.ms.CRIAR_ATE_50_BIM_RGF(a.saida, u"E"_s);
         },
         u"RGF 1E,RGF 2,RGF 3,RGF 4,RGF 7"_s},
        {"primeiro semestre do Legislativo so com I",
         [](AmbienteMS& a) {
             a.flags.RGF_ANX1 = true;
             periodoRGF(a.flags, true, 1);
             return a.ms.CRIAR_ATE_50_BIM_RGF(a.saida, u"L"_s);
         },
         u"RGF 1L"_s},
    };
    for (const Caso& c : casos) {
        // A new environment for each case keeps flags and documents of one run from reaching the
        // next.
        AmbienteMS amb;
        ui::ScriptedResponder r;
        escritoresQueRegistram(amb);
        EXPECT_TRUE(c.executa(amb)) << c.nome << ": " << r.textos().value(0).toStdString();
        EXPECT_EQ(anexosEscritos(amb).join(u','), c.anexos) << c.nome;
    }
}

// With several flags missing, the message names only the first one in checking order. A refused
// run must leave the flags' folder, the document in memory and the files on disk as they were.
TEST(Geracao, FlagFaltandoRecusaNaOrdemDasVerificacoes) {
    struct Caso {
        const char* nome;
        std::function<bool(AmbienteMS&)> executa;
        QString mensagem;
    };
    const QString rreo = u" da RREO para o Bimestre de referência!!!"_s;
    const QList<Caso> casos{
        {"bimestre 6 sem XVII",
         [](AmbienteMS& a) {
             a.flags.ANX17 = false;
             bimestre(a.flags, 6);
             return a.ms.CRIAR_ATE_50_BIM(a.saida);
         },
         u"Efetue a geração do Anexo XVII"_s + rreo},
        {"bimestre 3 sem X",
         [](AmbienteMS& a) {
             // Annex X belongs to the short list too, and it is still checked in a full bimester.
             a.flags.ANX10 = false;
             bimestre(a.flags, 3);
             return a.ms.CRIAR_ATE_50_BIM(a.saida);
         },
         u"Efetue a geração do Anexo X"_s + rreo},
        {"bimestre 2 sem II",
         [](AmbienteMS& a) {
             a.flags.ANX2 = false;
             bimestre(a.flags, 2);
             return a.ms.CRIAR_ATE_50_BIM(a.saida);
         },
         u"Efetue a geração do Anexo II"_s + rreo},
        {"bimestre 5 sem I nem X",
         [](AmbienteMS& a) {
             a.flags.ANX1 = a.flags.ANX10 = false;
             bimestre(a.flags, 5);
             return a.ms.CRIAR_ATE_50_BIM(a.saida);
         },
         u"Efetue a geração do Anexo I"_s + rreo},
        {"bimestre 3 sem resumo nem I: os semestrais primeiro",
         [](AmbienteMS& a) {
             // Flag 18 is the one the message calls "Resumo". It is reported ahead of I, so in
             // bimesters 3 and 6 the annexes particular to them are checked before I, II and X.
             a.flags.ANX18 = a.flags.ANX1 = false;
             bimestre(a.flags, 3);
             return a.ms.CRIAR_ATE_50_BIM(a.saida);
         },
         u"Efetue a geração do Anexo de Resumo"_s + rreo},
        {"bimestre 6 sem nenhum flag",
         [](AmbienteMS& a) {
             // With nothing set the first check of all answers: annex III, the lowest number
             // outside the short list.
             a.flags.LimpaFlags();
             bimestre(a.flags, 6);
             return a.ms.CRIAR_ATE_50_BIM(a.saida);
         },
         u"Efetue a geração do Anexo III"_s + rreo},
        {"semestre do Executivo sem II",
         [](AmbienteMS& a) {
             a.flags.RGF_ANX2 = false;
             periodoRGF(a.flags, true, 1);
             return a.ms.CRIAR_ATE_50_BIM_RGF(a.saida, u"E"_s);
         },
         u"Efetue a geração do Anexo II da RGF para o Semestre de referência!!!"_s},
        {"terceiro quadrimestre do Executivo sem V nem VII",
         [](AmbienteMS& a) {
             // V is checked before VII, so only V is named.
             a.flags.RGF_ANX5 = a.flags.RGF_ANX7 = false;
             periodoRGF(a.flags, false, 3);
             return a.ms.CRIAR_ATE_50_BIM_RGF(a.saida, u"E"_s);
         },
         u"Efetue a geração do Anexo V da RGF para o Quadrimestre de referência!!!"_s},
        {"segundo semestre do Legislativo sem VII",
         [](AmbienteMS& a) {
             // VII is required of "L" here because semester 2 is the last period; in semester 1
             // the same missing flag would pass.
             a.flags.RGF_ANX7 = false;
             periodoRGF(a.flags, true, 2);
             return a.ms.CRIAR_ATE_50_BIM_RGF(a.saida, u"L"_s);
         },
         u"Efetue a geração do Anexo VII da RGF para o Semestre de referência!!!"_s},
        {"Legislativo sem I",
         [](AmbienteMS& a) {
             // `semestre` is false, so the message says "Quadrimestre"; the semester cases above
             // get "Semestre".
             a.flags.RGF_ANX1 = false;
             periodoRGF(a.flags, false, 1);
             return a.ms.CRIAR_ATE_50_BIM_RGF(a.saida, u"L"_s);
         },
         u"Efetue a geração do Anexo I da RGF para o Quadrimestre de referência!!!"_s},
    };
    for (const Caso& c : casos) {
        AmbienteMS amb;
        escritoresQueRegistram(amb);
        todosOsFlags(amb.flags);
        // An earlier document of every kind, and the folder of that run.
        for (const QString& nome : {kBim, kQuad, kSem})
            teste::gravaArquivo(amb.saida + nome, "anterior " + nome.toLatin1());
        // A marker value that no run would produce, so any write to the field shows.
        amb.flags.CAMINHOXML = u"/anterior/"_s;
        ui::ScriptedResponder r;
        EXPECT_FALSE(c.executa(amb)) << c.nome;
        EXPECT_EQ(r.textos(), QList<QString>{c.mensagem}) << c.nome;
        EXPECT_EQ(amb.flags.CAMINHOXML, u"/anterior/"_s) << c.nome;
        // The refusal comes before the first writer is called: not even a due annex whose flag is
        // on has been added.
        EXPECT_TRUE(amb.ms.documento.raiz().filhos().empty()) << c.nome;
        for (const QString& nome : {kBim, kQuad, kSem})
            EXPECT_EQ(teste::leArquivo(amb.saida + nome), "anterior " + nome.toLatin1()) << c.nome;
        // Three files went in and three must remain, so nothing was created beside them.
        EXPECT_EQ(teste::conteudoDaPasta(amb.saida).size(), 3) << c.nome;
    }
}

// The byte writer under a file-size limit: the write stops in the middle of
// the new content, as on a full disk (the limit holds for root as well).
void gravaComLimite(const QString& caminho, const QByteArray& conteudo) {
    // Kept whole because the limit belongs to the process: left in place, it would break every
    // later test that writes a file.
    rlimit antes{};
    getrlimit(RLIMIT_FSIZE, &antes);
    rlimit limite = antes;
    // Only the soft limit is lowered. The hard one stays, so the old value can be set again
    // without privileges. The content must be longer than 100 bytes for the write to fail.
    limite.rlim_cur = 100;
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error instead, and
    // it has to be ignored before the limit drops.
    const auto sinalAntes = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limite);
    // Restores in the destructor so that an exception from gravaAtomico cannot skip it; the limit
    // goes back first, while the signal is still ignored.
    struct Restaura {
        rlimit antes;
        void (*sinal)(int);
        ~Restaura() {
            setrlimit(RLIMIT_FSIZE, &antes);
            std::signal(SIGXFSZ, sinal);
        }
    } restaura{antes, sinalAntes};
    arquivos::gravaAtomico(caminho, conteudo);
}

// A good run leaves a document, then one thing is broken and the run repeated. It must return
// false, show one message with the reason and keep the earlier document byte for byte.
TEST(Geracao, FalhaDaGeracaoAvisaENaoTocaODocumentoAnterior) {
    struct Caso {
        const char* nome;
        std::function<QString(AmbienteMS&)> prepara;  // the folder of the run
        QString motivo;                               // %P% is that folder
    };
    const QList<Caso> casos{
        {"pasta que nao existe", [](AmbienteMS& a) { return a.saida + u"Nova/"_s; },
         u"Não foi possível gravar o arquivo %P%LRF_TRANSPARENCIA_SEMESTRAL.XML: a pasta não existe."_s},
        {"caminho atraves de um arquivo",
         [](AmbienteMS& a) {
             // A regular file used as a folder gives a different reason from a folder that does
             // not exist.
             teste::gravaArquivo(a.saida + u"nota.txt"_s, "x");
             return a.saida + u"nota.txt/"_s;
         },
         u"Não foi possível gravar o arquivo %P%LRF_TRANSPARENCIA_SEMESTRAL.XML: parte do caminho não é uma pasta."_s},
        {"gravacao interrompida",
         [](AmbienteMS& a) {
             a.ms.gravaBytes = gravaComLimite;
             return a.saida;
         },
         u"Não foi possível gravar o arquivo %P%LRF_TRANSPARENCIA_SEMESTRAL.XML: o arquivo excede o tamanho "
         u"permitido."_s},
        {"anexo sem mapa",
         [](AmbienteMS& a) {
             // Both the writer and the block function go, as either could produce the annex. 5L is
             // due in semester 2, after 1L, so the run fails with an annex already written in
             // memory.
             a.ms.escritores.erase({u"RGF"_s, u"5L"_s});
             a.ms.blocos.erase({u"RGF"_s, u"5L"_s});
             return a.saida;
         },
         u"O Anexo V da RGF (Legislativo) ainda não pode ser exportado"_s},
        {"modelo ausente",
         [](AmbienteMS& a) {
             // Without the writer the run turns to the annex's template, which is not in `tabdef`.
             // The block function stays defined so that the failure is the absent file and not an
             // annex without a map.
             a.ms.escritores.erase({u"RGF"_s, u"1L"_s});
             a.ms.blocos[{u"RGF"_s, u"1L"_s}] = [](tcems::ChamadaAnexo&, const QString&, const QString&) {
                 return QStringList{};
             };
             return a.saida;
         },
         u"Não foi possível abrir o arquivo \"%TD%ID_ANX1_RGF.XML\": o arquivo não existe."_s},
    };
    for (const Caso& c : casos) {
        AmbienteMS amb;
        escritoresQueRegistram(amb);
        todosOsFlags(amb.flags);
        periodoRGF(amb.flags, true, 2);
        {
            // The first run has its own responder in an inner scope, so its success message is not
            // counted among those of the failing run.
            ui::ScriptedResponder r;
            ASSERT_TRUE(amb.ms.CRIAR_ATE_50_BIM_RGF(amb.saida, u"L"_s)) << r.textos().value(0).toStdString();
        }
        const QByteArray anterior = teste::leArquivo(amb.saida + kSem);
        const QString caminho = c.prepara(amb);
        // Listed after `prepara`, because a case may add a file itself, as nota.txt does; only
        // changes made by the run should count.
        const QStringList pasta = teste::conteudoDaPasta(amb.saida);
        ui::ScriptedResponder r;
        EXPECT_FALSE(amb.ms.CRIAR_ATE_50_BIM_RGF(caminho, u"L"_s)) << c.nome;
        ASSERT_EQ(r.textos().size(), 1) << c.nome;
        const QString motivo = QString(c.motivo).replace(u"%P%"_s, caminho).replace(u"%TD%"_s, amb.tabdef);
        // Only the beginning is compared, which leaves room for text after the reason.
        EXPECT_TRUE(r.textos()[0].startsWith(u"Erro ao Gerar o XML!!!\rErro: "_s + motivo))
            << c.nome << ": " << r.textos()[0].toStdString();
        EXPECT_EQ(teste::leArquivo(amb.saida + kSem), anterior) << c.nome;
        EXPECT_EQ(teste::conteudoDaPasta(amb.saida), pasta) << c.nome << ": no temporary file";
    }
}

// Runs the same object twice in one folder. Both bimesters write the same file name, so the second
// document must take the place of the first.
TEST(Geracao, SegundaExecucaoSubstituiOArquivo) {
    AmbienteMS amb;
    ui::ScriptedResponder r;
    escritoresQueRegistram(amb);
    todosOsFlags(amb.flags);
    bimestre(amb.flags, 3);
    ASSERT_TRUE(amb.ms.CRIAR_ATE_50_BIM(amb.saida));
    const QByteArray primeiro = teste::leArquivo(amb.saida + kBim);
    bimestre(amb.flags, 4);
    ASSERT_TRUE(amb.ms.CRIAR_ATE_50_BIM(amb.saida));
    const QByteArray segundo = teste::leArquivo(amb.saida + kBim);
    EXPECT_NE(primeiro, segundo);
    // Bimester 3 writes 14 annexes and bimester 4 writes 3. A document not emptied between the
    // runs would give 17.
    EXPECT_EQ(segundo.count("<anexo>"), 3) << "the document of the first run is not carried over";
    EXPECT_EQ(teste::conteudoDaPasta(amb.saida), QStringList{kBim});
}

}  // namespace
