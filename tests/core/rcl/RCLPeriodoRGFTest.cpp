// The RCL of an RGF period from the RCL store.
#include <QFileInfo>
#include <gtest/gtest.h>

#include "core/dados/EstadoExecucao.h"
#include "core/rcl/RCLPeriodoRGF.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"
#include "tests/core/rcl/AmbienteArquivos.h"

using namespace Qt::StringLiterals;
using teste::AmbienteArquivos;

namespace {

// A store with one row for 2011 and one for 2012; `semCampo` names a field
// left out of it.
void gravaLoja(const QString& pasta, const QMap<QString, double>& valores2012, const QString& semCampo = {}) {
    ClientDataSet cds;
    QList<FieldDef> campos{FieldDef(u"ANO"_s, FieldType::Integer), FieldDef(u"SALD_ANT"_s, FieldType::Float)};
    for (int b = 1; b <= 6; ++b) campos << FieldDef(u"BIM%1"_s.arg(b), FieldType::Float);
    // The field is taken out of the structure before the store is created, so it is absent
    // altogether and not merely null in the rows. Both loops below have to skip it for that
    // reason.
    campos.removeIf([&](const FieldDef& d) { return d.name == semCampo; });
    cds.SetFieldDefs(campos);
    cds.CreateDataSet();
    cds.Append();
    cds.FieldByName(u"ANO"_s).SetAsInteger(2011);
    // The 2011 row comes first and holds 999 in its bimesters, a figure no test expects, so a
    // reader that took the first row instead of the row of its year would be noticed.
    for (int b = 1; b <= 6; ++b)
        if (cds.FindField(u"BIM%1"_s.arg(b)).IsValid()) cds.FieldByName(u"BIM%1"_s.arg(b)).SetAsFloat(999.0);
    cds.Post();
    cds.Append();
    cds.FieldByName(u"ANO"_s).SetAsInteger(2012);
    // Only the fields given are set. The others stay null in the 2012 row, which is how a test
    // gets a bimester without a figure.
    for (auto it = valores2012.cbegin(); it != valores2012.cend(); ++it)
        if (it.key() != semCampo) cds.FieldByName(it.key()).SetAsFloat(*it);
    cds.Post();
    cds.SaveToFile(arquivos::junta(pasta, u"ANX3_RCL_TOT.XML"_s));
}

}  // namespace

// Only the last field of a period decides whether there is a figure. The third quadrimestre is
// accepted with 600 from BIM6 although BIM4 is 0, while the second ends on that same BIM4 and is
// refused.
TEST(RCLPeriodoRGF, CadaPeriodoLeSeusCamposETestaOUltimo) {
    AmbienteArquivos a;
    NumPortaria = u"249"_s;
    gravaLoja(a.pasta,
              {{u"SALD_ANT"_s, 50.0}, {u"BIM2"_s, 200.0}, {u"BIM3"_s, 300.0}, {u"BIM4"_s, 0.0}, {u"BIM6"_s, 600.0}});
    struct Caso {
        TipoPeriodoRGF tipo;
        int numero;
        QStringList campos;
        bool ok;
        const char16_t* periodo;
    };
    // The deciding field has to stand last in each list, because the loop takes campos.last() as
    // the key of the expected figure.
    const Caso casos[] = {
        {TipoPeriodoRGF::Quadrimestre, 1, {u"BIM2"_s}, true, u""},
        {TipoPeriodoRGF::Quadrimestre, 2, {u"BIM2"_s, u"BIM4"_s}, false, u"Quadrimestre Agosto"},
        {TipoPeriodoRGF::Quadrimestre, 3, {u"BIM2"_s, u"BIM4"_s, u"BIM6"_s}, true, u""},
        {TipoPeriodoRGF::Semestre, 1, {u"BIM3"_s}, true, u""},
        {TipoPeriodoRGF::Semestre, 7, {u"BIM3"_s, u"BIM6"_s}, true, u""},
    };
    for (const Caso& c : casos) {
        const RCLPeriodoRGF r = LeRCLPeriodoRGF(c.tipo, c.numero, u"2012"_s);
        EXPECT_EQ(r.campos.keys(), c.campos) << c.numero;
        EXPECT_EQ(r.ok, c.ok) << c.numero;
        EXPECT_DOUBLE_EQ(r.saldoAnterior, 50.0);
        if (c.ok) {
            EXPECT_TRUE(r.mensagem.isEmpty());
            EXPECT_DOUBLE_EQ(r.figura, r.campos.value(c.campos.last()));
        } else {
            EXPECT_EQ(r.mensagem, u"Atenção: A Receita Corrente Líquida para o "_s + QString::fromUtf16(c.periodo) +
                                      u" não foi Calculada! Efetue o Calculo do Anexo III da Portaria 249 ou Digite "
                                      u"a RCL Manualmente."_s);
        }
    }
}

TEST(RCLPeriodoRGF, SegundoSemestreSemRCLDizOSemestre) {
    AmbienteArquivos a;
    NumPortaria = u"249"_s;
    // BIM6 is left null here, not 0 as BIM4 is in the test above, and must count as not calculated
    // just the same. The 300 in BIM3 does not stand in for it.
    gravaLoja(a.pasta, {{u"BIM3"_s, 300.0}});
    const RCLPeriodoRGF r = LeRCLPeriodoRGF(TipoPeriodoRGF::Semestre, 2, u"2012"_s);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem,
              u"Atenção: A Receita Corrente Líquida para o 2º Semestre não foi Calculada! Efetue o "
              u"Calculo do Anexo III da Portaria 249 ou Digite a RCL Manualmente."_s);
    // A year without a row has no figure either.
    EXPECT_FALSE(LeRCLPeriodoRGF(TipoPeriodoRGF::Semestre, 1, u"2013"_s).ok);
}

// With no store on disk the refusal has a wording of its own, different from the one for a store
// whose figure is 0 or null.
TEST(RCLPeriodoRGF, SemALojaPedeOCalculoDoAnexoIII) {
    AmbienteArquivos a;
    NumPortaria = u"249"_s;
    const RCLPeriodoRGF r = LeRCLPeriodoRGF(TipoPeriodoRGF::Quadrimestre, 1, u"2012"_s);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, u"Atenção: Favor Calcular o Anexo III da Portaria 249 para o Quadrimestre Desejado!!!"_s);
}

// A store without a field the period reads is not read as 0: the loader's
// error names the file and the field, which the window shows as the
// structure message.
TEST(RCLPeriodoRGF, LojaSemUmCampoLidoNomeiaOArquivoEOCampo) {
    AmbienteArquivos a;
    NumPortaria = u"249"_s;
    const QString arquivo = arquivos::junta(a.pasta, u"ANX3_RCL_TOT.XML"_s);
    // BIM2 and BIM4 do not decide the third quadrimestre, yet their absence must raise as well.
    // The remaining bimesters have figures, so a refusal for lack of a figure cannot hide the
    // error.
    for (const QString& campo : {u"SALD_ANT"_s, u"BIM2"_s, u"BIM4"_s, u"BIM6"_s}) {
        SCOPED_TRACE(campo.toStdString());
        gravaLoja(a.pasta, {{u"BIM2"_s, 200.0}, {u"BIM4"_s, 400.0}, {u"BIM6"_s, 600.0}}, campo);
        try {
            LeRCLPeriodoRGF(TipoPeriodoRGF::Quadrimestre, 3, u"2012"_s);
            ADD_FAILURE() << "read without its field";
        } catch (const DataSetError& e) {
            // The path is what stands before the first colon followed by a blank, so a drive such
            // as "C:/" is not cut. QFileInfo compares the files meant, not the spelling of their
            // paths.
            EXPECT_EQ(QFileInfo(e.mensagem().section(u": "_s, 0, 0)), QFileInfo(arquivo)) << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().endsWith(u": Field '%1' not found"_s.arg(campo))) << e.mensagem().toStdString();
        }
    }
}
