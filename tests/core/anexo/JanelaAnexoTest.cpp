// The annex window frame's own rules: the bimester's period values and the
// text-export file.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/anexo/ExportacaoTexto.h"
#include "core/anexo/JanelaAnexo.h"
#include "platform/ui/Mensagens.h"
#include "tests/apoio/RespondedorRoteirizado.h"

TEST(JanelaAnexoBimestre, PeriodoDeCadaBimestre) {
    struct Caso {
        int item;
        const char* ano;
        const char* inicio;
        const char* fim;
        const char* texto;
        const char* acumulado;
    };
    // The period text and acumulado run from January to the bimester's last month, while inicio
    // and fim cover only its two months: item 3 gives 01/07 to 31/08 but "JAN A AGO". The 2012 and
    // 2013 rows for item 0 pin the leap day. Stray spaces, as in "Julho -  Agosto", are compared
    // exactly.
    const Caso casos[] = {
        {0, "2012", "01/01/2012", "29/02/2012", "PERIODO: Janeiro a Fevereiro 2012/BIMESTRE Janeiro - Fevereiro",
         "JAN A FEV 2012"},
        {0, "2013", "01/01/2013", "28/02/2013", "PERIODO: Janeiro a Fevereiro 2013/BIMESTRE Janeiro - Fevereiro",
         "JAN A FEV 2013"},
        {1, "2012", "01/03/2012", "30/04/2012", "PERIODO: Janeiro a Abril 2012/BIMESTRE Março - Abril",
         "JAN A ABR 2012"},
        {3, "2012", "01/07/2012", "31/08/2012", "PERIODO: Janeiro a Agosto 2012/BIMESTRE Julho -  Agosto",
         "JAN A AGO 2012"},
        {4, "2012", "01/09/2012", "31/10/2012", "PERIODO: Janeiro a Outubro 2012/BIMESTRE Setembro - Outubro ",
         "JAN A OUT 2012"},
        {5, "2012", "01/11/2012", "31/12/2012", "PERIODO: Janeiro a Dezembro 2012/BIMESTRE Novembro - Dezembro",
         "JAN A DEZ 2012"},
    };
    for (const Caso& c : casos) {
        const auto p = PeriodoAnexo::bimestre(ControleBimestre::itens()[c.item], c.ano);
        // Items are indexed from 0 and bimesters numbered from 1, so item 3 must give numero 4.
        EXPECT_EQ(p.numero, c.item + 1);
        EXPECT_EQ(p.inicio.toString("dd/MM/yyyy"), c.inicio);
        EXPECT_EQ(p.fim.toString("dd/MM/yyyy"), c.fim);
        EXPECT_EQ(p.texto.toStdString(), std::string(c.texto));
        EXPECT_EQ(p.acumulado.toStdString(), std::string(c.acumulado));
    }
    // The leading "2 - " is dropped and only the month names reach the reference.
    EXPECT_EQ(PeriodoAnexo::bimestre("2 - Março - Abril", "2012").referencia.toStdString(),
              "Referência: Março - Abril");
    // A blank item yields 0, which no real bimester uses.
    EXPECT_EQ(PeriodoAnexo::bimestre("  ", "2012").numero, 0);
}

TEST(JanelaAnexo, ArquivoTextoEmWindows1252ComCrLf) {
    QTemporaryDir d;
    ui::ScriptedResponder r;
    QFile antigo(d.filePath("AN01-560.TXT"));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    // Longer than the new content (49 bytes against 22), so a write that failed to truncate would
    // leave a visible tail.
    antigo.write("linha antiga que sobraria\r\nmais uma\r\nmais outra\r\n");
    antigo.close();
    // the folder as stored may lack its final separator
    const QString caminho = ExportacaoTexto::GravaArquivoTexto(d.path(), "AN01-560.TXT", {"00   SÃO JOSÉ", "01Rec"});
    EXPECT_EQ(caminho, d.filePath("AN01-560.TXT"));
    QFile f(caminho);
    // Opened without the Text flag so that CR LF reaches the comparison untranslated.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Ã and É take one byte each, where UTF-8 would take two, and the last line is terminated too.
    EXPECT_EQ(f.readAll(), QByteArray("00   S\xC3O JOS\xC9\r\n01Rec\r\n"));
    // Fatal on mismatch, because the checks below index the first box.
    ASSERT_EQ(r.caixas().size(), 1);
    EXPECT_EQ(r.caixas()[0].titulo.toStdString(), "Exportação de Arquivos");
    EXPECT_EQ(r.caixas()[0].texto, "Arquivo Gerado Com Sucesso!\r" + caminho);
    EXPECT_EQ(r.caixas()[0].icone, ui::Icone::Informacao);
}
