// Clones (cursors sharing rows) and nested dataset fields with their detail
// datasets.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "platform/dataset/ClientDataSet.h"

namespace {

// Stores five rows whose SEQ values run 5,1,4,2,3 in insertion order, so a test can tell that
// order from SEQ order. VALOR stays null. Clearing the definitions first lets a test call this
// again on a closed dataset without adding the three fields twice.
void nominal(ClientDataSet& ds) {
    ds.ClearFieldDefs();
    ds.AddFieldDef("GRUPO", FieldType::Integer);
    ds.AddFieldDef("SEQ", FieldType::Integer);
    ds.AddFieldDef("VALOR", FieldType::Currency);
    ds.CreateDataSet();
    const int linhas[][2] = {{3, 5}, {1, 1}, {2, 4}, {3, 2}, {2, 3}};
    for (const auto& l : linhas) {
        ds.Append();
        ds.FieldByName("GRUPO").SetAsInteger(l[0]);
        ds.FieldByName("SEQ").SetAsInteger(l[1]);
        ds.Post();
    }
}

// Walks the rows the cursor's filter lets through, in its current order, and leaves that cursor at
// the end. Callers that need a current row afterwards must position it again.
std::string seqs(ClientDataSet& ds) {
    QStringList s;
    for (ds.First(); !ds.Eof(); ds.Next()) s << ds.FieldByName("SEQ").AsString();
    return s.join(',').toStdString();
}

TEST(Clone, CadaCursorTemFiltroProprioEHerdaOIndiceDaOrigem) {
    ClientDataSet cdsNominal("cdsNominal"), cdsResult("cdsResult"), cdsNominalPR("cdsNominalPR");
    nominal(cdsNominal);
    // Set before the clones are made, because CloneCursor is what hands the index on to them.
    cdsNominal.SetIndexFieldNames("SEQ");
    cdsResult.CloneCursor(cdsNominal);
    cdsResult.SetFilter("GRUPO=2");
    cdsResult.SetFiltered(true);
    cdsNominalPR.CloneCursor(cdsNominal);
    cdsNominalPR.SetFilter("GRUPO=3");
    cdsNominalPR.SetFiltered(true);
    EXPECT_EQ(cdsResult.IndexFieldNames(), QString("SEQ"));
    // GRUPO 2 was stored as SEQ 4 then 3, and GRUPO 3 as 5 then 2; the inherited index turns them
    // into 3,4 and 2,5.
    EXPECT_EQ(seqs(cdsResult), "3,4");
    EXPECT_EQ(seqs(cdsNominalPR), "2,5");
    EXPECT_EQ(seqs(cdsNominal), "1,2,3,4,5");
    // Each cursor keeps its own index and position.
    cdsNominalPR.SetIndexFieldNames("");
    // With no index the clone falls back to insertion order, where 5 comes before 2, while the
    // source stays sorted.
    EXPECT_EQ(seqs(cdsNominalPR), "5,2");
    EXPECT_EQ(seqs(cdsNominal), "1,2,3,4,5");
    // The third row in SEQ order is SEQ 3. If the cursors shared one position, the clone's Last
    // would drag the source along to 4.
    cdsNominal.SetRecNo(3);
    cdsResult.Last();
    EXPECT_EQ(cdsNominal.FieldByName("SEQ").AsInteger(), 3);
    EXPECT_EQ(cdsResult.FieldByName("SEQ").AsInteger(), 4);
}

TEST(Clone, EdicoesInclusoesEExclusoesSaoVistasPelosDois) {
    ClientDataSet fonte("cdsReceita"), clone("cdsDespesa");
    nominal(fonte);
    clone.CloneCursor(fonte);
    // An edit through the clone reaches the source's row.
    ASSERT_TRUE(clone.Locate("SEQ", 4));
    clone.Edit();
    clone.FieldByName("VALOR").SetAsCurrency(12.5);
    clone.Post();
    // This also leaves the source on SEQ 4, the row that the later Edit moves from group 2 to
    // group 9.
    ASSERT_TRUE(fonte.Locate("SEQ", 4));
    EXPECT_DOUBLE_EQ(fonte.FieldByName("VALOR").AsFloat(), 12.5);
    // ...and the other way round, including a change that moves the row out of
    // the clone's filter.
    clone.SetFilter("GRUPO = 2");
    clone.SetFiltered(true);
    EXPECT_EQ(clone.RecordCount(), 2);
    fonte.Edit();
    fonte.FieldByName("GRUPO").SetAsInteger(9);
    fonte.Post();
    EXPECT_EQ(seqs(clone), "3");
    fonte.Append();
    fonte.FieldByName("GRUPO").SetAsInteger(2);
    fonte.FieldByName("SEQ").SetAsInteger(6);
    fonte.Post();
    EXPECT_EQ(seqs(clone), "3,6");
    // Makes SEQ 3 the clone's current row, so Delete takes it from the shared rows: five at the
    // start, plus SEQ 6, minus SEQ 3, leaves five in the source.
    clone.First();
    clone.Delete();
    EXPECT_EQ(fonte.RecordCount(), 5);
    EXPECT_FALSE(fonte.Locate("SEQ", 3));
}

TEST(Clone, SalvarAOrigemGravaTodasAsLinhasQualquerQueSejaOFiltro) {
    QTemporaryDir dir;
    ClientDataSet cdsOPC("cdsOPC"), cdsAPURACAO("cdsAPURACAO");
    nominal(cdsOPC);
    cdsAPURACAO.CloneCursor(cdsOPC);
    cdsAPURACAO.SetFilter("GRUPO > 1");
    cdsAPURACAO.SetFiltered(true);
    // Through the filters the source shows just SEQ 1 and the clone the other four. Both files
    // must still hold all five rows, in insertion order.
    cdsOPC.SetFilter("GRUPO = 1");
    cdsOPC.SetFiltered(true);
    cdsOPC.SaveToFile(dir.filePath("RGF_ANX4.XML"));
    cdsAPURACAO.SaveToFile(dir.filePath("CLONE.XML"));
    for (const char* nome : {"RGF_ANX4.XML", "CLONE.XML"}) {
        ClientDataSet lido("cdsLido");
        lido.LoadFromFile(dir.filePath(nome));
        EXPECT_EQ(seqs(lido), "5,1,4,2,3") << nome;
    }
}

TEST(Clone, FecharAOrigemDaLheLinhasNovasEEsvaziarOCloneAntigoNaoAsApaga) {
    ClientDataSet fonte("cdsNominal"), clone("cdsResult");
    nominal(fonte);
    clone.CloneCursor(fonte);
    // The builder empties, closes and reopens the source with fresh rows.
    fonte.Close();
    // The source now fills a new set of rows, while the clone goes on holding the set it was given
    // before the close.
    nominal(fonte);
    fonte.Append();
    fonte.FieldByName("SEQ").SetAsInteger(7);
    fonte.Post();
    EXPECT_EQ(clone.RecordCount(), 5);  // still the old rows
    // Empties the old set. Were it still shared, the source would lose its six rows (five plus SEQ
    // 7) as well.
    clone.EmptyDataSet();
    EXPECT_EQ(fonte.RecordCount(), 6);
    // Cloned again, it sees the fresh rows.
    clone.CloneCursor(fonte);
    EXPECT_EQ(clone.RecordCount(), 6);
}

TEST(Clone, EsvaziarPelaOrigemEsvaziaOClone) {
    ClientDataSet fonte("cdsAnx16"), clone("cdsSubAnx16");
    nominal(fonte);
    clone.CloneCursor(fonte);
    // Unlike after a close, the source still shares its rows with the clone here, so emptying one
    // empties both.
    fonte.EmptyDataSet();
    EXPECT_EQ(clone.RecordCount(), 0);
    EXPECT_TRUE(clone.Eof());
    // A dataset that was never created or opened has no rows to share, so cloning it is an error
    // rather than an empty clone.
    EXPECT_THROW(ClientDataSet("x").CloneCursor(*std::make_unique<ClientDataSet>("fechado")), DataSetError);
}

// ---------------------------------------------------------------------------
// Nested fields

void planoDeContas(ClientDataSet& plano) {
    FieldDef contas("contas", FieldType::Nested);
    contas.children = {FieldDef("TIPO", FieldType::String, 10), FieldDef("CONTA", FieldType::String, 20)};
    plano.AddFieldDef("tipoplano", FieldType::String, 10);
    plano.AddFieldDef("Ativo", FieldType::String, 1);
    plano.AddFieldDef(contas);
    plano.CreateDataSet();
}

// Fills fields by position and leaves those past the end of the list null, so a master row can be
// added without touching its nested field. The posted row stays current, which is why a detail row
// added next belongs to it.
void acrescenta(ClientDataSet& ds, const QStringList& valores) {
    ds.Append();
    for (int i = 0; i < valores.size(); ++i) ds.Fields(i).SetAsString(valores[i]);
    ds.Post();
}

// Nested fields are skipped and a null prints as empty text, so a row with just CONTA set to 1
// reads ":1". The walk leaves the dataset at its end.
std::string linhas(ClientDataSet& ds) {
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList v;
        for (int i = 0; i < ds.FieldCount(); ++i)
            if (ds.Fields(i).DataType() != FieldType::Nested) v << ds.Fields(i).AsString();
        out << v.join(':');
    }
    return out.join(' ').toStdString();
}

TEST(Aninhado, DetalheMostraEEditaAsLinhasDaLinhaAtualDoMestre) {
    QTemporaryDir dir;
    ClientDataSet CdsPlanoC("CdsPlanoC"), CdsDetalhe("CdsDetalhe");
    planoDeContas(CdsPlanoC);
    CdsDetalhe.SetDataSetField(&CdsPlanoC, "contas");
    EXPECT_TRUE(CdsDetalhe.Active());

    acrescenta(CdsPlanoC, {"GORV", "N"});
    acrescenta(CdsDetalhe, {"R", "1.1.1"});
    acrescenta(CdsPlanoC, {"SIAFI", "S"});
    EXPECT_EQ(CdsDetalhe.RecordCount(), 0);  // the new master row has none yet
    acrescenta(CdsDetalhe, {"D", "3.1.90"});
    acrescenta(CdsDetalhe, {"D", "3.3.90"});

    // The master filtered to the active plan: the detail shows its rows.
    CdsPlanoC.SetFilter("ATIVO = 'S' ");
    CdsPlanoC.SetFiltered(true);
    CdsPlanoC.First();
    EXPECT_EQ(linhas(CdsDetalhe), "D:3.1.90 D:3.3.90");
    // The grid edits a detail row.
    CdsDetalhe.First();
    CdsDetalhe.Edit();
    CdsDetalhe.FieldByName("CONTA").SetAsString("3.1.91");
    CdsDetalhe.Post();

    // Saving the master writes every master row with its nested rows.
    CdsPlanoC.SaveToFile(dir.filePath("PLANOC.XML"));
    ClientDataSet lido("lido"), detalhe("detalhe");
    lido.LoadFromFile(dir.filePath("PLANOC.XML"));
    detalhe.SetDataSetField(&lido, "CONTAS");
    // GORV is here although the master was saved while filtered to SIAFI: the filter does not
    // limit what is written.
    EXPECT_EQ(linhas(lido), "GORV:N SIAFI:S");
    // The walk above left the master at its end; the detail shows rows of the master's current
    // row, so the master has to be repositioned first.
    lido.First();
    EXPECT_EQ(linhas(detalhe), "R:1.1.1");
    lido.Next();
    EXPECT_EQ(linhas(detalhe), "D:3.1.91 D:3.3.90");
    EXPECT_TRUE(detalhe.Active());
    lido.Close();
    EXPECT_FALSE(detalhe.Active());
}

TEST(Aninhado, MoverOMestrePostaADigitacaoPendenteDoDetalhe) {
    ClientDataSet mestre("CdsPlanoC"), detalhe("CdsDetalhe");
    planoDeContas(mestre);
    detalhe.SetDataSetField(&mestre, "contas");
    acrescenta(mestre, {"A", "S"});
    acrescenta(mestre, {"B", "S"});
    mestre.First();
    detalhe.Append();
    detalhe.FieldByName("CONTA").SetAsString("1");
    // The detail row is still unposted here. Moving the master must post it into row A, the row it
    // was typed under, and not lose it or carry it to B.
    mestre.Next();
    mestre.First();
    EXPECT_EQ(linhas(detalhe), ":1");
    EXPECT_TRUE(mestre.Modified());
}

TEST(Aninhado, SalvarOMestreLevaALinhaDoDetalheAindaNaoPostada) {
    ClientDataSet mestre("CdsPlanoC"), detalhe("CdsDetalhe");
    planoDeContas(mestre);
    detalhe.SetDataSetField(&mestre, "contas");
    acrescenta(mestre, {"GORV", "S"});
    detalhe.Append();
    detalhe.FieldByName("CONTA").SetAsString("4.4.90");
    ClientDataSet lido("lido"), contas("contas");
    // Taking the master's XML posts the pending detail row first, which is why the detail is back
    // in Browse at the end.
    lido.SetXMLData(mestre.XMLData(), "PLANOC.XML");
    contas.SetDataSetField(&lido, "contas");
    EXPECT_EQ(linhas(contas), ":4.4.90");
    EXPECT_EQ(detalhe.GetState(), ClientDataSet::State::Browse);
}

TEST(Aninhado, TresNiveisCadaDetalheRecomecaNaPrimeiraLinha) {
    FieldDef linha("linha", FieldType::Nested);
    linha.children = {FieldDef("LINHA", FieldType::Integer), FieldDef("NOME", FieldType::String, 30)};
    FieldDef grupo("grupo", FieldType::Nested);
    // The list takes a copy of linha, so linha's own children have to be set before this line.
    grupo.children = {FieldDef("GRUPO", FieldType::Integer), linha};
    ClientDataSet CdsID("CdsID"), CdsGrupo("CdsGrupo"), CdsLinha("CdsLinha");
    CdsID.AddFieldDef("ANEXO", FieldType::Integer);
    CdsID.AddFieldDef(grupo);
    CdsID.CreateDataSet();
    CdsGrupo.SetDataSetField(&CdsID, "grupo");
    CdsLinha.SetDataSetField(&CdsGrupo, "linha");
    for (int a = 1; a <= 2; ++a) {
        // Each row added becomes current at its level, so the groups that follow go under this
        // annex and the lines under the latest group.
        acrescenta(CdsID, {QString::number(a)});
        for (int g = 1; g <= 2; ++g) {
            acrescenta(CdsGrupo, {QString::number(a * 10 + g)});
            // Rows appended out of key order stay in file order.
            for (int l : {3, 1, 2})
                acrescenta(CdsLinha, {QString::number(l), QString("L%1").arg(a * 100 + g * 10 + l)});
        }
    }
    const QByteArray pacote = CdsID.XMLData();
    ClientDataSet id("id"), gr("gr"), li("li");
    id.SetXMLData(pacote, "TCEMS.XML");
    // Nested fields are found whatever the case of the name: "GRUPO" opens the field defined as
    // "grupo".
    gr.SetDataSetField(&id, "GRUPO");
    li.SetDataSetField(&gr, "LINHA");
    id.Last();
    EXPECT_EQ(linhas(gr), "21 22");
    gr.Last();
    // Lines were appended as 3, 1, 2, so the last one in annex 2, group 22 is 2 * 100 + 2 * 10 +
    // 2, or L222. All three levels now stand on their last rows, which gives the return to the
    // first annex something to reset.
    li.Last();
    EXPECT_EQ(li.FieldByName("NOME").AsString(), QString("L222"));
    id.First();  // the detail levels start again at their first rows
    EXPECT_EQ(gr.FieldByName("GRUPO").AsInteger(), 11);
    EXPECT_EQ(li.RecNo(), 1);
    EXPECT_EQ(linhas(li), "3:L113 1:L111 2:L112");
    // Moving through all the levels changed nothing: the rows write back to the very bytes they
    // were read from.
    EXPECT_EQ(id.XMLData(), pacote);
}

}  // namespace
