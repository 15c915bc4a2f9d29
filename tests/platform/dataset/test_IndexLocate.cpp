// Indexes (field lists and named definitions), Locate and FindKey.
#include <gtest/gtest.h>

#include "platform/dataset/ClientDataSet.h"

namespace {

// GRUPO, ORDEM, NOME rows in file order; the letter in NOME tells the rows
// apart where the keys are equal.
void preenche(ClientDataSet& ds) {
    ds.AddFieldDef("GRUPO", FieldType::Integer);
    ds.AddFieldDef("ORDEM", FieldType::Float);
    ds.AddFieldDef("NOME", FieldType::String, 20);
    ds.CreateDataSet();
    const struct {
        const char* grupo;
        const char* ordem;
        const char* nome;
    } linhas[] = {{"2", "1", "a"},  {"1", "17", "b"}, {"1", "16,1", "c"}, {"2", "1", "d"},
                  {"1", "16", "e"}, {"", "3", "f"},   {"2", "1", "g"},    {"1", "16,1", "h"}};
    for (const auto& l : linhas) {
        ds.Append();
        ds.FieldByName("GRUPO").SetAsString(l.grupo);
        ds.FieldByName("ORDEM").SetAsString(l.ordem);
        ds.FieldByName("NOME").SetAsString(l.nome);
        ds.Post();
    }
}

std::string ordem(ClientDataSet& ds, const char* campo = "NOME") {
    QString s;
    for (ds.First(); !ds.Eof(); ds.Next()) s += ds.FieldByName(campo).AsString();
    return s.toStdString();
}

TEST(Indice, ListaDeCamposOrdenaComChavesIguaisNaOrdemDoArquivo) {
    ClientDataSet ds("cdsIdx");
    preenche(ds);
    ds.SetIndexFieldNames("GRUPO;ORDEM");
    // Null GRUPO first; equal keys (1;16,1 and 2;1) keep file order.
    EXPECT_EQ(ordem(ds), "fechbadg");
    ds.SetIndexFieldNames("ordem");
    EXPECT_EQ(ordem(ds), "adgfechb");
    // No index: file order again.
    ds.SetIndexFieldNames("");
    EXPECT_EQ(ordem(ds), "abcdefgh");
}

TEST(Indice, ODefinidoPorNomeSubstituiAListaEPodeSerRefeito) {
    ClientDataSet ds("cdsIdx");
    preenche(ds);
    ds.SetIndexFieldNames("ORDEM");
    ds.AddIndex("INDICE", "GRUPO;ORDEM");
    ds.SetIndexName("INDICE");
    EXPECT_EQ(ds.IndexFieldNames(), QString());
    EXPECT_EQ(ordem(ds), "fechbadg");
    // Cleared and added again on another field before the next load.
    ds.ClearIndexDefs();
    EXPECT_EQ(ordem(ds), "abcdefgh");
    ds.AddIndex("INDICE", "ORDEM");
    ds.SetIndexName("indice");
    EXPECT_EQ(ordem(ds), "adgfechb");
    EXPECT_THROW(ds.SetIndexName("OUTRO"), DataSetError);
    EXPECT_THROW(ds.SetIndexFieldNames("GRUPO;XPTO"), DataSetError);
    EXPECT_EQ(ordem(ds), "adgfechb");  // the failed change left the index as it was
}

TEST(Indice, OIndiceAcompanhaEdicoesEIncluscoes) {
    ClientDataSet ds("cdsIdx");
    preenche(ds);
    ds.SetIndexFieldNames("GRUPO;ORDEM");
    ds.Locate("NOME", QString("f"));
    ds.Edit();
    ds.FieldByName("GRUPO").SetAsInteger(3);
    ds.Post();
    // The cursor stays on the edited row, now last.
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), QString("f"));
    EXPECT_EQ(ds.RecNo(), 8);
    ds.Append();
    ds.FieldByName("GRUPO").SetAsInteger(1);
    ds.FieldByName("ORDEM").SetAsFloat(1);
    ds.FieldByName("NOME").SetAsString("i");
    ds.Post();
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_EQ(ordem(ds), "iechbadgf");
}

TEST(Indice, TextoOrdenaPeloPortugues) {
    ClientDataSet ds("cdsNomes");
    ds.AddFieldDef("VINCODIGONOME", FieldType::String, 40);
    ds.CreateDataSet();
    for (const char* n : {"Zebra", "Édipo", "ação", "Banco", "Água", "Abelha", "", "abelha"}) {
        ds.Append();
        ds.Fields(0).SetAsString(QString::fromUtf8(n));
        ds.Post();
    }
    ds.SetIndexFieldNames("VINCODIGONOME");
    QStringList nomes;
    for (ds.First(); !ds.Eof(); ds.Next()) nomes << ds.Fields(0).AsString();
    // Accents and case do not split the alphabet; the null row comes first.
    EXPECT_EQ(nomes.join('|').toStdString(), "|abelha|Abelha|ação|Água|Banco|Édipo|Zebra");
}

TEST(Localiza, UmCampoOuVariosConvertendoOValorAoTipoDoCampo) {
    ClientDataSet ds("cdsIdx");
    preenche(ds);
    EXPECT_TRUE(ds.Locate("ORDEM", 16.1));
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), QString("c"));
    EXPECT_TRUE(ds.Locate("ORDEM", QString("16,1")));
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), QString("c"));
    EXPECT_TRUE(ds.Locate("grupo;ordem", {QString("02"), 1}));
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), QString("a"));
    EXPECT_TRUE(ds.Locate("GRUPO;NOME", {2, QString("g")}));
    EXPECT_EQ(ds.RecNo(), 7);
    // A null key finds the null value.
    EXPECT_TRUE(ds.Locate("GRUPO", QVariant()));
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), QString("f"));
    // Text is exact: no case folding, no prefix.
    EXPECT_FALSE(ds.Locate("NOME", QString("F")));
    EXPECT_FALSE(ds.Locate("ORDEM", 16.10001));
}

TEST(Localiza, NaoAchandoOCursorFicaOndeEstava) {
    ClientDataSet ds("cdsIdx");
    preenche(ds);
    ds.SetRecNo(4);
    EXPECT_FALSE(ds.Locate("GRUPO;ORDEM", {1, 99}));
    EXPECT_EQ(ds.RecNo(), 4);
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), QString("d"));
    EXPECT_FALSE(ds.Eof());
}

TEST(Localiza, VeSoAsLinhasDoFiltroNaOrdemDoIndice) {
    ClientDataSet ds("cdsIdx");
    preenche(ds);
    ds.SetIndexFieldNames("GRUPO;ORDEM");
    ds.SetFilter("NOME <> 'c'");
    ds.SetFiltered(true);
    // "c" is hidden; the first 1;16,1 in index order is then "h".
    EXPECT_TRUE(ds.Locate("GRUPO;ORDEM", {1, 16.1}));
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), QString("h"));
    EXPECT_FALSE(ds.Locate("NOME", QString("c")));
    ds.SetIndexFieldNames("");
    EXPECT_TRUE(ds.Locate("GRUPO", 2));
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), QString("a"));
}

TEST(Localiza, PostaAEdicaoPendenteAntesDeProcurar) {
    ClientDataSet ds("cdsIdx");
    preenche(ds);
    ds.First();
    ds.Edit();
    ds.FieldByName("NOME").SetAsString("z");
    EXPECT_TRUE(ds.Locate("NOME", QString("z")));
    EXPECT_EQ(ds.GetState(), ClientDataSet::State::Browse);
    EXPECT_EQ(ds.RecNo(), 1);
}

TEST(Localiza, Erros) {
    ClientDataSet ds("cdsIdx");
    EXPECT_THROW(ds.Locate("GRUPO", 1), DataSetError);  // closed
    preenche(ds);
    try {
        ds.Locate("GRUPO;XPTO", {1, 2});
        FAIL();
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.mensagem(), QString("cdsIdx: Field 'XPTO' not found"));
    }
    EXPECT_THROW(ds.Locate("GRUPO;ORDEM", QVariantList{1}), DataSetError);
    EXPECT_THROW(ds.Locate("GRUPO", QString("um")), ConvertError);
}

TEST(BuscaChave, ProcuraPeloIndiceAtual) {
    ClientDataSet ds("cdsIdx");
    preenche(ds);
    EXPECT_THROW(ds.FindKey({1}), DataSetError);  // no index
    ds.AddIndex("INDICE", "GRUPO;ORDEM");
    ds.SetIndexName("INDICE");
    EXPECT_TRUE(ds.FindKey({QString("01")}));
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), QString("e"));  // first in index order
    EXPECT_TRUE(ds.FindKey({1, QString("16,1")}));
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), QString("c"));
    EXPECT_FALSE(ds.FindKey({3}));
    EXPECT_EQ(ds.FieldByName("NOME").AsString(), QString("c"));
    // A filter limits what the search sees.
    ds.SetFilter("GRUPO = 2");
    ds.SetFiltered(true);
    EXPECT_FALSE(ds.FindKey({1}));
    EXPECT_TRUE(ds.FindKey({2}));
}

}  // namespace

// The view kept in order post by post gives the rows, in the order, that a
// view built from scratch gives: appends, edits that
// move a row, edits that leave it, edits in and out of the filter, deletes,
// with equal keys everywhere (a tiny key range) so file order decides ties.
TEST(Indice, VistaMantidaAPostAPostIgualAVistaRefeita) {
    for (const bool comIndice : {true, false}) {
        ClientDataSet ds("cdsInc");
        ds.AddFieldDef("GRUPO", FieldType::Integer);
        ds.AddFieldDef("NOME", FieldType::String, 20);
        ds.AddFieldDef("VALOR", FieldType::Float);
        ds.CreateDataSet();
        if (comIndice) ds.SetIndexFieldNames("GRUPO;NOME");
        ds.SetFilter("VALOR <> 3");
        ds.SetFiltered(true);
        unsigned semente = 12345;
        auto sorteia = [&semente](unsigned n) {
            semente = semente * 1103515245u + 12345u;
            return (semente >> 16) % n;
        };
        for (int passo = 0; passo < 600; ++passo) {
            const unsigned acao = sorteia(10);
            if (acao < 6 || ds.IsEmpty()) {
                ds.Append();
            } else if (acao < 9) {
                ds.SetRecNo(int(sorteia(unsigned(ds.RecordCount()))) + 1);
                ds.Edit();
            } else {
                ds.SetRecNo(int(sorteia(unsigned(ds.RecordCount()))) + 1);
                ds.Delete();
                continue;
            }
            if (acao != 7) ds.FieldByName("GRUPO").SetAsInteger(sorteia(4));
            if (acao != 8) ds.FieldByName("NOME").SetAsString(QString(QChar(u'a' + int(sorteia(3)))));
            ds.FieldByName("VALOR").SetAsFloat(sorteia(5));
            ds.Post();

            ClientDataSet refeita("cdsRefeita");
            refeita.CloneCursor(ds);
            refeita.SetFilter("VALOR <> 3");
            refeita.SetFiltered(true);
            ASSERT_TRUE(ds.visibleRows() == refeita.visibleRows())
                << "passo " << passo << (comIndice ? " com índice" : " sem índice");
        }
    }
}

// A search on the fields that lead the index takes the index's order
// (a binary search): it must find the very row the walk of every row
// finds, the first in index order, for every key of a dataset edited at
// random (duplicate keys, nulls, text with accents and case, a two-field
// index searched by its first field and by both, given in either order, a
// filter), and leave the cursor where it was when nothing matches.
TEST(Localiza, PeloIndiceAchaALinhaQueAVarreduraAcha) {
    unsigned semente = 12345;
    auto sorteia = [&semente](unsigned n) {
        semente = semente * 1103515245u + 12345u;
        return (semente >> 16) % n;
    };
    const QStringList textos{"a", "A", "á", "b", "", "ç", "c"};
    ClientDataSet ds("cdsBusca");
    ds.AddFieldDef("GRUPO", FieldType::Integer);
    ds.AddFieldDef("SEQ", FieldType::Float);
    ds.AddFieldDef("NOME", FieldType::String, 5);
    ds.CreateDataSet();
    ds.SetFilter("GRUPO <> 3");
    for (int passo = 0; passo < 400; ++passo) {
        if (ds.IsEmpty() || sorteia(3) != 0) {
            ds.Append();
        } else {
            ds.SetRecNo(int(sorteia(unsigned(ds.RecordCount()))) + 1);
            ds.Edit();
        }
        if (sorteia(9) == 0)
            ds.FieldByName("GRUPO").Clear();
        else
            ds.FieldByName("GRUPO").SetAsInteger(sorteia(5));
        ds.FieldByName("SEQ").SetAsFloat(sorteia(30) / 2.0);
        ds.FieldByName("NOME").SetAsString(textos[int(sorteia(unsigned(textos.size())))]);
        ds.Post();
        if (passo % 20 != 19) continue;
        ds.SetFiltered(passo % 40 == 39);
        struct Busca {
            const char* indice;
            const char* campos;
            QVariantList valores;
        };
        const QVariant grupo = sorteia(7) == 0 ? QVariant() : QVariant(int(sorteia(6)));
        const QVariant seq = sorteia(30) / 2.0;
        const QVariant nome = textos[int(sorteia(unsigned(textos.size())))];
        for (const Busca& b :
             {Busca{"SEQ", "SEQ", {seq}}, Busca{"GRUPO;SEQ", "GRUPO", {grupo}},
              Busca{"GRUPO;SEQ", "GRUPO;SEQ", {grupo, seq}}, Busca{"GRUPO;SEQ", "SEQ;GRUPO", {seq, grupo}},
              Busca{"NOME", "NOME", {nome}}, Busca{"NOME;SEQ", "NOME;SEQ", {nome, seq}}}) {
            SCOPED_TRACE(std::string(b.indice) + " / " + b.campos + " passo " + std::to_string(passo));
            // The row the walk finds: the first of the index's order whose
            // keys are equal.
            ds.SetIndexFieldNames(b.indice);
            const QStringList campos = QString(b.campos).split(';');
            const std::vector<std::shared_ptr<DataRow>>& linhas = ds.visibleRows();
            int esperada = -1;
            for (int r = 0; r < int(linhas.size()) && esperada < 0; ++r) {
                bool iguais = true;
                for (int k = 0; k < campos.size(); ++k) {
                    const QVariant& v = linhas[r]->values[ds.FieldDefIndex(campos[k])];
                    const QVariant& q = b.valores[k];
                    const bool nulo = !v.isValid() || v.isNull(), qnulo = !q.isValid() || q.isNull();
                    if (nulo || qnulo
                            ? nulo != qnulo
                            : (campos[k] == "NOME" ? v.toString() != q.toString() : v.toDouble() != q.toDouble()))
                        iguais = false;
                }
                if (iguais) esperada = r + 1;
            }
            ds.Last();
            const int antes = ds.RecNo();
            EXPECT_EQ(ds.Locate(b.campos, b.valores), esperada > 0);
            EXPECT_EQ(ds.RecNo(), esperada > 0 ? esperada : antes);
        }
        ds.SetIndexFieldNames("");
    }
}
