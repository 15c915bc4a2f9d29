// A typed file that two copies of the program have open at once: each copy
// is an ArquivoEmEdicao with its data set on one real file, the other copy
// saving first. Rows deleted, added and re-keyed here are the user's figures
// as much as the cells typed: "Sim" keeps them, and lists what the other
// copy's save overrides.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/stat.h>

#include "core/digitacao/ArquivoEmEdicao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/TravaArquivo.h"
#include "platform/ui/Mensagens.h"
#include "tests/ImprimeQString.h"
#include "tests/apoio/RespondedorRoteirizado.h"

using namespace Qt::StringLiterals;
using digitacao::Gravacao;

namespace {

struct Linha {
    QVariant seq;
    QString nome;
    QVariant valor;
};

// SEQ (the key), NOME (the row's caption), VALOR: 1 A 10, 2 B 20, 3 C 30.
QString criaArquivo(const QTemporaryDir& pasta, const QList<Linha>& linhas = {{1, u"A"_s, 10.0},
                                                                              {2, u"B"_s, 20.0},
                                                                              {3, u"C"_s, 30.0}}) {
    const QString arquivo = pasta.filePath(u"TESTE.XML"_s);
    ClientDataSet c;
    c.SetFieldDefs({FieldDef(u"SEQ"_s, FieldType::Integer), FieldDef(u"NOME"_s, FieldType::String, 20),
                    FieldDef(u"VALOR"_s, FieldType::Float)});
    c.CreateDataSet();
    for (const Linha& l : linhas) {
        c.Append();
        c.FieldByName(u"SEQ"_s).SetValue(l.seq);
        c.FieldByName(u"NOME"_s).SetAsString(l.nome);
        c.FieldByName(u"VALOR"_s).SetValue(l.valor);
        c.Post();
    }
    c.SaveToFile(arquivo);
    return arquivo;
}

// One copy's window: the file read into a grid's data set (index SEQ).
struct Copia {
    digitacao::ArquivoEmEdicao edicao;
    ClientDataSet cds{u"cdsDados"_s};

    explicit Copia(const QString& arquivo) {
        edicao.carrega(cds, arquivo);
        cds.SetIndexFieldNames(u"SEQ"_s);
    }
    void poe(int seq, const QString& campo, const QVariant& valor) {
        ASSERT_TRUE(cds.Locate(u"SEQ"_s, seq)) << seq;
        cds.Edit();
        cds.FieldByName(campo).SetValue(valor);
        cds.Post();
    }
    void apaga(int seq) {
        ASSERT_TRUE(cds.Locate(u"SEQ"_s, seq)) << seq;
        cds.Delete();
    }
    void inclui(const QVariant& seq, const QString& nome, double valor) {
        cds.Append();
        cds.FieldByName(u"SEQ"_s).SetValue(seq);
        cds.FieldByName(u"NOME"_s).SetAsString(nome);
        cds.FieldByName(u"VALOR"_s).SetAsFloat(valor);
        cds.Post();
    }
    // The window's save, as the windows word the box.
    Gravacao grava(bool fechando = false) {
        return digitacao::GravaDigitado(
            edicao, cds, u"SEQ"_s, fechando, u"Ok"_s,
            [this](const digitacao::Divergencia& d) {
                return digitacao::DescreveDivergencia(d, cds, u"SEQ"_s, u"LINHA"_s, u"NOME"_s);
            },
            nullptr);
    }
};

// Every row, in SEQ order: "1 A 10" (an empty amount leaves its place empty).
QStringList linhasDe(ClientDataSet& c) {
    ClientDataSet todas;
    todas.CloneCursor(c);
    todas.SetIndexFieldNames(u"SEQ"_s);
    QStringList linhas;
    for (todas.First(); !todas.Eof(); todas.Next())
        linhas << u"%1 %2 %3"_s.arg(todas.FieldByName(u"SEQ"_s).AsString(),
                                    todas.FieldByName(u"NOME"_s).AsString().trimmed(),
                                    todas.FieldByName(u"VALOR"_s).AsString());
    return linhas;
}

QStringList linhasDoArquivo(const QString& arquivo) {
    ClientDataSet c;
    c.LoadFromFile(arquivo);
    return linhasDe(c);
}

// The lines a box lists (those indented under its text).
QStringList linhasDaCaixa(const ui::Caixa& caixa) {
    QStringList linhas;
    for (const QString& l : caixa.texto.split(u"\r\n"_s))
        if (l.startsWith(u"   "_s)) linhas << l.trimmed();
    return linhas;
}

}  // namespace

// Both copies read the three rows; the other copy saves first; this copy's
// save asks, and "Sim" reads the file again with what was done here. The
// rows this copy then holds are what its next save writes, with no box.
TEST(ArquivoEmEdicaoDuasCopias, SimMantemLinhasExcluidasIncluidasEChavesMudadasAqui) {
    struct Caso {
        const char* nome;
        std::function<void(Copia&)> aqui, outra;
        QStringList depois, caixa;
    };
    const QString excluida = u"excluída nesta janela; a outra cópia gravou VALOR %1, e a linha continua no arquivo"_s;
    const QList<Caso> casos{
        {"excluída aqui", [](Copia& c) { c.apaga(2); }, [](Copia& c) { c.poe(3, u"VALOR"_s, 33); },
         {u"1 A 10"_s, u"3 C 33"_s}, {}},
        {"excluída aqui, alterada lá", [](Copia& c) { c.apaga(2); }, [](Copia& c) { c.poe(2, u"VALOR"_s, 22); },
         {u"1 A 10"_s, u"2 B 22"_s, u"3 C 30"_s}, {u"LINHA 2 (B): "_s + excluida.arg(u"22,00"_s)}},
        {"excluída lá", [](Copia& c) { c.poe(1, u"VALOR"_s, 11); }, [](Copia& c) { c.apaga(3); },
         {u"1 A 11"_s, u"2 B 20"_s}, {}},
        {"excluída lá, digitada aqui", [](Copia& c) { c.poe(3, u"VALOR"_s, 31); }, [](Copia& c) { c.apaga(3); },
         {u"1 A 10"_s, u"2 B 20"_s},
         {u"LINHA 3 (C), VALOR: digitado aqui 31,00; gravado pela outra cópia linha excluída"_s}},
        {"incluída aqui", [](Copia& c) { c.inclui(4, u"D"_s, 40); }, [](Copia& c) { c.poe(1, u"VALOR"_s, 11); },
         {u"1 A 11"_s, u"2 B 20"_s, u"3 C 30"_s, u"4 D 40"_s}, {}},
        {"incluída nas duas com a mesma chave", [](Copia& c) { c.inclui(4, u"D"_s, 40); },
         [](Copia& c) { c.inclui(4, u"D"_s, 44); }, {u"1 A 10"_s, u"2 B 20"_s, u"3 C 30"_s, u"4 D 44"_s},
         {u"LINHA 4 (D), VALOR: digitado aqui 40,00; gravado pela outra cópia 44,00"_s}},
        {"chave mudada aqui", [](Copia& c) { c.poe(3, u"SEQ"_s, 5); }, [](Copia& c) { c.poe(1, u"VALOR"_s, 11); },
         {u"1 A 11"_s, u"2 B 20"_s, u"5 C 30"_s}, {}},
        {"chave mudada aqui, linha alterada lá", [](Copia& c) { c.poe(3, u"SEQ"_s, 5); },
         [](Copia& c) { c.poe(3, u"VALOR"_s, 33); }, {u"1 A 10"_s, u"2 B 20"_s, u"3 C 33"_s, u"5 C 30"_s},
         {u"LINHA 3 (C): "_s + excluida.arg(u"33,00"_s)}},
        {"célula apagada aqui", [](Copia& c) { c.poe(2, u"VALOR"_s, QVariant()); },
         [](Copia& c) { c.poe(3, u"VALOR"_s, 33); }, {u"1 A 10"_s, u"2 B "_s, u"3 C 33"_s}, {}},
        {"célula apagada aqui, alterada lá", [](Copia& c) { c.poe(2, u"VALOR"_s, QVariant()); },
         [](Copia& c) { c.poe(2, u"VALOR"_s, 22); }, {u"1 A 10"_s, u"2 B 22"_s, u"3 C 30"_s},
         {u"LINHA 2 (B), VALOR: digitado aqui vazio; gravado pela outra cópia 22,00"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta;
        const QString arquivo = criaArquivo(pasta);
        Copia aqui(arquivo), outra(arquivo);
        c.aqui(aqui);
        c.outra(outra);
        ui::ScriptedResponder r;
        ASSERT_EQ(outra.grava(), Gravacao::Gravada);
        const QStringList daOutra = linhasDoArquivo(arquivo);

        r.responde(ui::Botao::Sim);
        EXPECT_EQ(aqui.grava(), Gravacao::Relida);
        ASSERT_EQ(r.caixas().size(), 1);
        EXPECT_EQ(linhasDaCaixa(r.caixas()[0]), c.caixa);
        EXPECT_EQ(linhasDoArquivo(arquivo), daOutra) << "nothing written before the user's word";
        EXPECT_EQ(linhasDe(aqui.cds), c.depois);

        r.limpa();
        EXPECT_EQ(aqui.grava(), Gravacao::Gravada);
        EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(u" | "_s).toStdString();
        EXPECT_EQ(linhasDoArquivo(arquivo), c.depois);
    }
}

// A save where a row has no key, or the key of another row, writes nothing
// and names the rows (their places in the grid); closing, the user may close
// without writing. A key the file itself repeats does not stop a save.
TEST(ArquivoEmEdicaoDuasCopias, ChaveVaziaOuRepetidaRecusaAGravacaoNomeandoALinha) {
    const QString inicio = u"Nada foi gravado no arquivo %1: cada linha precisa ser identificada, e por um valor que "
                           "nenhuma outra linha tenha. Corrija:"_s;
    struct Caso {
        const char* nome;
        std::function<void(Copia&)> aqui;
        QStringList caixa;
    };
    const QList<Caso> casos{
        {"duas linhas incluídas sem chave",
         [](Copia& c) {
             c.inclui(QVariant(), u"D"_s, 40);
             c.inclui(QVariant(), u"E"_s, 50);
         },
         {u"Linha 1 da grade: LINHA em branco"_s, u"Linha 2 da grade: LINHA em branco"_s}},
        {"duas linhas incluídas com uma chave",
         [](Copia& c) {
             c.inclui(4, u"D"_s, 40);
             c.inclui(4, u"E"_s, 50);
         },
         {u"LINHA 4 (D): repetido nas linhas 4 e 5 da grade"_s}},
        {"chave mudada para a de outra linha", [](Copia& c) { c.poe(3, u"SEQ"_s, 2); },
         {u"LINHA 2 (B): repetido nas linhas 2 e 3 da grade"_s}},
    };
    for (const Caso& c : casos) {
        for (const bool fechando : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (fechando ? ", closing" : ""));
            QTemporaryDir pasta;
            const QString arquivo = criaArquivo(pasta);
            const QStringList antes = linhasDoArquivo(arquivo);
            Copia aqui(arquivo);
            c.aqui(aqui);
            const QStringList digitadas = linhasDe(aqui.cds);
            ui::ScriptedResponder r;
            if (fechando) r.responde(ui::Botao::Nao);
            EXPECT_EQ(aqui.grava(fechando), Gravacao::Recusada);
            ASSERT_EQ(r.caixas().size(), 1);
            const ui::Caixa& caixa = r.caixas()[0];
            EXPECT_TRUE(caixa.texto.startsWith(inicio.arg(arquivo))) << caixa.texto.toStdString();
            EXPECT_EQ(linhasDaCaixa(caixa), c.caixa);
            EXPECT_EQ(caixa.botoes, fechando ? ui::Botao::Sim | ui::Botao::Nao : ui::Botao::Ok);
            EXPECT_EQ(linhasDoArquivo(arquivo), antes);
            EXPECT_EQ(linhasDe(aqui.cds), digitadas) << "what was typed stays to be corrected";
            if (fechando) {
                r.limpa();
                r.responde(ui::Botao::Sim);
                EXPECT_EQ(aqui.grava(true), Gravacao::NaoGravada) << "closed without writing";
                EXPECT_EQ(linhasDoArquivo(arquivo), antes);
            }
        }
    }
    // A file made outside the program with SEQ 2 twice: a cell typed saves.
    QTemporaryDir pasta;
    const QString arquivo =
        criaArquivo(pasta, {{1, u"A"_s, 10.0}, {2, u"B"_s, 20.0}, {2, u"B2"_s, 25.0}, {3, u"C"_s, 30.0}});
    Copia aqui(arquivo);
    aqui.poe(3, u"VALOR"_s, 33);
    ui::ScriptedResponder r;
    EXPECT_EQ(aqui.grava(), Gravacao::Gravada);
    EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_EQ(linhasDoArquivo(arquivo), QStringList({u"1 A 10"_s, u"2 B 20"_s, u"2 B2 25"_s, u"3 C 33"_s}));
}

// "Sim" reads the file as it is at the answer: a third copy that saves while
// the box is up is taken in (the next save writes with no box); where it
// changed a cell typed here, the box comes again naming it.
TEST(ArquivoEmEdicaoDuasCopias, SimLeOArquivoNaHoraDaResposta) {
    struct Caso {
        const char* nome;
        int linhaTerceira;  // the third copy sets VALOR of this row to 99
        int caixas;
        QStringList depois;
    };
    const Caso casos[] = {
        {"another row", 2, 1, {u"1 A 11"_s, u"2 B 99"_s, u"3 C 33"_s}},
        {"the cell typed here", 1, 2, {u"1 A 99"_s, u"2 B 20"_s, u"3 C 33"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta;
        const QString arquivo = criaArquivo(pasta);
        Copia aqui(arquivo), outra(arquivo), terceira(arquivo);
        aqui.poe(1, u"VALOR"_s, 11);
        outra.poe(3, u"VALOR"_s, 33);
        ASSERT_EQ(outra.grava(), Gravacao::Gravada);
        // The third copy saves while the first box is up.
        bool gravou = false;
        const ui::AntesDeCadaCaixa antes([&] {
            if (gravou) return;
            gravou = true;
            const arquivos::TravaArquivo trava(arquivo);
            ClientDataSet c3;
            c3.LoadFromFile(arquivo);
            EXPECT_TRUE(c3.Locate(u"SEQ"_s, c.linhaTerceira));
            c3.Edit();
            c3.FieldByName(u"VALOR"_s).SetAsFloat(99);
            c3.Post();
            c3.SaveToFile(arquivo);
        });
        ui::ScriptedResponder r;
        r.responde(ui::Botao::Sim).responde(ui::Botao::Sim);
        EXPECT_EQ(aqui.grava(), Gravacao::Relida);
        ASSERT_EQ(r.caixas().size(), c.caixas);
        EXPECT_TRUE(linhasDaCaixa(r.caixas()[0]).isEmpty());
        if (c.caixas == 2)
            EXPECT_EQ(linhasDaCaixa(r.caixas()[1]),
                      QStringList({u"LINHA 1 (A), VALOR: digitado aqui 11,00; gravado pela outra cópia 99,00"_s}));
        EXPECT_EQ(linhasDe(aqui.cds), c.depois);
        r.limpa();
        EXPECT_EQ(aqui.grava(), Gravacao::Gravada);
        EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(u" | "_s).toStdString();
        EXPECT_EQ(linhasDoArquivo(arquivo), c.depois);
    }
}

// The box names the window's own button, or closing the window when that is
// what saves.
TEST(ArquivoEmEdicaoDuasCopias, CaixaNomeiaOBotaoDaJanela) {
    for (const QString& botao : {u"Parâmetros"_s, QString()}) {
        ui::ScriptedResponder r;
        r.responde(ui::Botao::Nao);
        EXPECT_FALSE(digitacao::PerguntaRelerArquivo(u"/dados/X.XML"_s, {}, false, botao));
        ASSERT_EQ(r.caixas().size(), 1);
        EXPECT_TRUE(r.caixas()[0].texto.contains(botao.isEmpty() ? u"confira e feche a janela para gravar."_s
                                                                 : u"confira e pressione \"Parâmetros\" para gravar."_s))
            << r.caixas()[0].texto.toStdString();
    }
}

// A file that repeats a key (an earlier version did not refuse one) tells
// its rows apart only by their order, which the other copy's save may have
// changed: "Sim" would pair them by place and put one row's figure on
// another. Nothing is read again: the box names the row, nothing is
// written, and what was typed stays; closing, the user may close without
// writing.
TEST(ArquivoEmEdicaoDuasCopias, ArquivoQueRepeteUmaChaveNaoEJuntadoENomeiaALinha) {
    const QString inicio = u"O arquivo %1 foi alterado por outra cópia do programa (nesta ou em outra estação) depois "
                           "que esta janela o leu, e nada foi gravado. Ele não pode ser lido novamente mantendo o que "
                           "foi digitado aqui, porque repete a identificação de linhas"_s;
    const QList<Linha> repetida{{1, u"A"_s, 10.0}, {2, u"B"_s, 20.0}, {2, u"B2"_s, 20.0}, {3, u"C"_s, 30.0}};
    struct Caso {
        const char* nome;
        QList<Linha> lido;                            // the file both copies read
        std::function<void(const QString&)> outra;  // the other copy's save
        QString linha;                              // the box's line
    };
    const QList<Caso> casos{
        // B typed here, B deleted there: B2 would take B's figure.
        {"lido com a chave repetida", repetida,
         [](const QString& arquivo) {
             Copia outra(arquivo);
             outra.apaga(2);
             ASSERT_EQ(outra.grava(), Gravacao::Gravada);
         },
         u"LINHA 2 (B): repetido nas linhas 2 e 3 do arquivo"_s},
        // An earlier version saves the file with the key repeated.
        {"gravado com a chave repetida por uma versão anterior", {{1, u"A"_s, 10.0}, {2, u"B"_s, 20.0}, {3, u"C"_s, 30.0}},
         [](const QString& arquivo) {
             ClientDataSet c;
             c.LoadFromFile(arquivo);
             c.Append();
             c.FieldByName(u"SEQ"_s).SetAsInteger(2);
             c.FieldByName(u"NOME"_s).SetAsString(u"B2"_s);
             c.FieldByName(u"VALOR"_s).SetAsFloat(20);
             c.Post();
             c.SaveToFile(arquivo);
         },
         u"LINHA 2 (B): repetido nas linhas 2 e 4 do arquivo"_s},
    };
    for (const Caso& c : casos) {
        for (const bool fechando : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (fechando ? ", closing" : ""));
            QTemporaryDir pasta;
            const QString arquivo = criaArquivo(pasta, c.lido);
            Copia aqui(arquivo);
            aqui.poe(2, u"VALOR"_s, 21);
            const QStringList digitadas = linhasDe(aqui.cds);
            c.outra(arquivo);
            const QStringList daOutra = linhasDoArquivo(arquivo);
            ui::ScriptedResponder r;
            if (fechando) r.responde(ui::Botao::Nao);
            EXPECT_EQ(aqui.grava(fechando), Gravacao::Recusada);
            ASSERT_EQ(r.caixas().size(), 1);
            const ui::Caixa& caixa = r.caixas()[0];
            EXPECT_TRUE(caixa.texto.startsWith(inicio.arg(arquivo))) << caixa.texto.toStdString();
            EXPECT_EQ(linhasDaCaixa(caixa), QStringList{c.linha});
            EXPECT_EQ(caixa.botoes, fechando ? ui::Botao::Sim | ui::Botao::Nao : ui::Botao::Ok);
            EXPECT_EQ(linhasDoArquivo(arquivo), daOutra) << "nothing written";
            EXPECT_EQ(linhasDe(aqui.cds), digitadas) << "what was typed stays on the screen";
            if (fechando) {
                r.limpa();
                r.responde(ui::Botao::Sim);
                EXPECT_EQ(aqui.grava(true), Gravacao::NaoGravada) << "closed without writing";
                EXPECT_EQ(linhasDoArquivo(arquivo), daOutra);
            }
        }
    }
}

// A save with nothing typed (a cell entered again as it was, a row posted
// unchanged) writes nothing: the file is not replaced, and the other copy's
// save of what it typed is not told that the file changed.
TEST(ArquivoEmEdicaoDuasCopias, NadaDigitadoNadaGravado) {
    QTemporaryDir pasta;
    const QString arquivo = criaArquivo(pasta);
    Copia aqui(arquivo), outra(arquivo);
    outra.poe(3, u"VALOR"_s, 33);
    aqui.poe(2, u"VALOR"_s, 20);
    aqui.poe(1, u"NOME"_s, u"A"_s);
    ASSERT_TRUE(aqui.cds.Modified());
    const QByteArray nome = QFile::encodeName(arquivo);
    struct stat antes {};
    ASSERT_EQ(::stat(nome.constData(), &antes), 0);
    ui::ScriptedResponder r;
    EXPECT_EQ(aqui.grava(true), Gravacao::Gravada);
    struct stat depois {};
    ASSERT_EQ(::stat(nome.constData(), &depois), 0);
    EXPECT_EQ(depois.st_ino, antes.st_ino) << "the file was replaced";
    EXPECT_EQ(outra.grava(), Gravacao::Gravada);
    EXPECT_TRUE(r.caixas().isEmpty()) << r.textos().join(u" | "_s).toStdString();
    EXPECT_EQ(linhasDoArquivo(arquivo), QStringList({u"1 A 10"_s, u"2 B 20"_s, u"3 C 33"_s}));
}
