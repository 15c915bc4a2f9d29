/*
 * Creates, fills and updates the limits files and the summary file. Writes go through
 * preencheArquivo, which loads a file into the dataset, lets a callback append or edit rows and
 * saves once after the callback has returned. The creating routines make the empty file and then
 * fill it under one lock. That lock is taken again inside preencheArquivo, so TravaArquivo has to
 * let its holder lock the same file a second time.
 */
#include "core/rcl/DadosResumoRGF.h"

#include <QFileInfo>

#include "core/rotinas/Caminhos.h"
#include "core/rotinas/EstruturaDigitacao.h"
#include "core/rotinas/Rotinas.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Arquivos.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/text/TravaArquivo.h"

using namespace Qt::StringLiterals;

namespace {

QList<FieldDef> camposLimites() {
    return {FieldDef(u"SEQ"_s, FieldType::Integer),          FieldDef(u"TIPO"_s, FieldType::String, 3),
            FieldDef(u"DISCRICAO"_s, FieldType::String, 45), FieldDef(u"SALD_ANT"_s, FieldType::Float),
            FieldDef(u"QUAD1"_s, FieldType::Float),          FieldDef(u"QUAD2"_s, FieldType::Float),
            FieldDef(u"QUAD3"_s, FieldType::Float)};
}

// The longest default caption, that of ORDEM 11, takes 75 of the 80 characters. VALOR01 is a
// currency field, VALOR02 a plain float.
QList<FieldDef> camposResumo() {
    return {FieldDef(u"GRUPO"_s, FieldType::Integer),        FieldDef(u"ORDEM"_s, FieldType::Integer),
            FieldDef(u"DISCRICAO"_s, FieldType::String, 80), FieldDef(u"VALOR01"_s, FieldType::Currency),
            FieldDef(u"VALOR02"_s, FieldType::Float),        FieldDef(u"LINHAMA"_s, FieldType::Integer)};
}

// Runs `preenche` on the file loaded into Cds and saves it once at the end,
// holding the file's lock from the load to the save. A file that does not
// load, or a row that cannot be written, raises
// digitacao::ArquivoSemEstrutura; the file then stays as it was.
template <typename Preenche>
void preencheArquivo(ClientDataSet& Cds, const QString& Arquivo, Preenche preenche) {
    const arquivos::TravaArquivo trava(Arquivo);
    digitacao::MarcaPreenchendo marca(Cds);
    Cds.Close();
    Cds.SetFileName(QString());
    try {
        Cds.LoadFromFile(Arquivo);
        preenche();
        // Reached only when the callback has returned without an error, so a half-filled dataset
        // is not written.
        Cds.SaveToFile(Arquivo);
    } catch (...) {
        // Called inside the handler, while the exception is still in flight: a failed load, a
        // failed row and a failed save all arrive here, and the header promises a different error
        // for the last.
        digitacao::FalhaNaEstrutura(Cds, Arquivo);
    }
    digitacao::FechaSemGravar(Cds);
}

// Appends and posts one row in the open dataset, without saving. When a field is missing or
// refuses its value, the pending row is cancelled and the error passed on, which makes
// preencheArquivo give up the save.
void gravaLinha(ClientDataSet& Cds, const QList<std::pair<QString, QVariant>>& valores) {
    Cds.Append();
    try {
        for (const auto& [campo, valor] : valores) Cds.FieldByName(campo).SetValue(valor);
        Cds.Post();
    } catch (...) {
        Cds.Cancel();
        throw;
    }
}

}  // namespace

namespace dadosrgf {

// The names run crosswise: this routine builds a limits file from camposLimites, while
// AbreLimitesRGF builds the summary file from camposResumo.
void AbreResumoRGF(ClientDataSet& Cds, const QString& Arquivo) {
    const arquivos::TravaArquivo trava(Arquivo);
    digitacao::CriaArquivoVazio(Cds, Arquivo, camposLimites());
    PreencheResumoRGF(Cds, Arquivo);
}

void PreencheResumoRGF(ClientDataSet& Cds, const QString& Arquivo) {
    preencheArquivo(Cds, Arquivo, [&] {
        GravaLinhaResumoRGF(Cds, 1, u"DCL"_s, u"DÍVIDA CONSOLIDADA LÍQUIDA"_s, 0, 0, 0, 0);
        GravaLinhaResumoRGF(Cds, 2, u"DGC"_s, u"GARANTIAS E CONTRAGARANTIAS DE VALORES"_s, 0, 0, 0, 0);
        // SEQ 3 and 4 share the TIPO "OPE", so a reader that needs one of them cannot go by TIPO
        // alone.
        GravaLinhaResumoRGF(Cds, 3, u"OPE"_s, u"OPER. CRÉDITO INTERNAS E EXTERNAS"_s, 0, 0, 0, 0);
        GravaLinhaResumoRGF(Cds, 4, u"OPE"_s, u"OPER. CRÉDITO POR ANTECIPAÇÃO DA RECEITA"_s, 0, 0, 0, 0);
    });
}

void GravaLinhaResumoRGF(ClientDataSet& Cds, int SEQ, const QString& TIPO, const QString& DISCRICAO, double SALD_ANT,
                         double QUAD1, double QUAD2, double QUAD3) {
    // Amounts are rounded before they are stored, so 1.23456 goes in as 1.2346.
    gravaLinha(Cds, {{u"SEQ"_s, SEQ},
                     {u"TIPO"_s, TIPO},
                     {u"DISCRICAO"_s, DISCRICAO},
                     {u"SALD_ANT"_s, ArredondaValor(SALD_ANT, 4)},
                     {u"QUAD1"_s, ArredondaValor(QUAD1, 4)},
                     {u"QUAD2"_s, ArredondaValor(QUAD2, 4)},
                     {u"QUAD3"_s, ArredondaValor(QUAD3, 4)}});
}

QString PreparaArquivoLimites(ClientDataSet& Cds, const QString& nome) {
    const QString arquivo = arquivos::localiza(BuscaCaminho(u"D"_s), nome);
    // Two copies preparing a missing file: the second finds it made.
    const arquivos::TravaArquivo trava(arquivo);
    // A true result has to mean that the file is in place, since the path is then returned without
    // touching Cds.
    if (!trazDoAnoAnterior(nome)) AbreResumoRGF(Cds, arquivo);
    return arquivo;
}

void AbreLimitesRGF(ClientDataSet& Cds, const QString& Arquivo) {
    const arquivos::TravaArquivo trava(Arquivo);
    digitacao::CriaArquivoVazio(Cds, Arquivo, camposResumo());
    PreencheLimitesRGF(Cds, Arquivo);
}

void PreencheLimitesRGF(ClientDataSet& Cds, const QString& Arquivo) {
    struct Padrao {
        int grupo, ordem, linhama;
        const char16_t* discricao;
    };
    // ORDEM runs from 1 to 12 without repeats, because PostaResumoRGF finds its row by that number
    // alone. The values stand in the order of Padrao, not of the file: {2, 4, 16, ...} becomes
    // GRUPO 2, ORDEM 4 and LINHAMA 16.
    static const Padrao kLinhas[] = {
        {1, 1, 11, u"Total da Despesa com Pessoal para fins de apuração do Limite - DTP"},
        {1, 2, 12, u"Limite Máximo(Incisos I,II e III, art. 20 da LRF)"},
        {1, 3, 13, u"Limite Prudencial (§ único, art. 22 da LRF"},
        {2, 4, 16, u"Dívida Consolidada Líquida"},
        {2, 5, 17, u"Limite Definido por Resolução do Senado Federal"},
        {3, 6, 20, u"Total das Garantias"},
        {3, 7, 21, u"Limite Definido por Resolução do Senado Federal"},
        {4, 8, 24, u"Operações de Crédito Internas e Externas"},
        {4, 9, 25, u"Operações de Crédito por Antecipação da Receita"},
        {4, 10, 26, u"Limite Definido p/ Senado Federal para Op. de Crédito Internas e Externas"},
        {4, 11, 27, u"Limite Definido p/ Senado Federal para Op. de Crédito por Antec. da Receita"},
        {5, 12, 31, u"Valor Apurado nos Demonstrativos Respectivos"},
    };
    preencheArquivo(Cds, Arquivo, [&] {
        for (const Padrao& p : kLinhas)
            GravaLinhaLimitesRGF(Cds, p.grupo, p.ordem, QString::fromUtf16(p.discricao), 0, 0, p.linhama);
    });
}

void GravaLinhaLimitesRGF(ClientDataSet& Cds, int GRUPO, int ORDEM, const QString& DISCRICAO, double VALOR01,
                          double VALOR02, int LINHAMA) {
    gravaLinha(Cds, {{u"GRUPO"_s, GRUPO},
                     {u"ORDEM"_s, ORDEM},
                     {u"DISCRICAO"_s, DISCRICAO},
                     {u"VALOR01"_s, VALOR01},
                     {u"VALOR02"_s, VALOR02},
                     {u"LINHAMA"_s, LINHAMA}});
}

void PostaResumoRGF(const QMap<int, ValoresResumo>& linhas) {
    PostaResumoRGF([&](ClientDataSet&) { return linhas; });
}

void PostaResumoRGF(const std::function<QMap<int, ValoresResumo>(ClientDataSet&)>& calcula) {
    // Every annex of every copy of the program posts into this one file:
    // each reads it, changes its own rows and writes it back whole under the
    // file's lock, so that no copy writes over rows another posted meanwhile.
    ClientDataSet cds(u"cdsResumo"_s);
    const QString arquivo = arquivos::localiza(BuscaCaminho(u"D"_s), QString::fromLatin1(kArquivoResumoRGF));
    const arquivos::TravaArquivo trava(arquivo);
    if (!QFileInfo::exists(arquivo)) AbreLimitesRGF(cds, arquivo);
    preencheArquivo(cds, arquivo, [&] {
        // As annex VII reads them: an amount kept as text would take the
        // posted figure as text, and the reader would then refuse the file.
        digitacao::VerificaNumeros(cds, arquivo, {u"VALOR01"_s, u"VALOR02"_s});
        // Runs before the first edit, so it sees the figures as loaded. It has to leave the
        // dataset open, since the rows are located in it next.
        const QMap<int, ValoresResumo> linhas = calcula(cds);
        for (auto it = linhas.cbegin(); it != linhas.cend(); ++it) {
            if (!cds.Locate(u"ORDEM"_s, it.key())) continue;
            cds.Edit();
            try {
                cds.FieldByName(u"VALOR01"_s).SetAsCurrency(it->valor01);
                // Without a percentage the old VALOR02 stays: posting valor01 1000 with temValor02
                // false for ORDEM 4 changes VALOR01 of that row and nothing else.
                if (it->temValor02) cds.FieldByName(u"VALOR02"_s).SetAsFloat(it->valor02);
                cds.Post();
            } catch (...) {
                cds.Cancel();
                // One failing row abandons the whole post: rows edited earlier in the loop are not
                // saved, and the file keeps its old figures.
                throw;
            }
        }
    });
}

}  // namespace dadosrgf
