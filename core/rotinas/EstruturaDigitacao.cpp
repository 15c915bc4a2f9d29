#include "core/rotinas/EstruturaDigitacao.h"

#include <QDir>
#include <QFileInfo>

#include "core/rotinas/FormulaLinhas.h"
#include "core/rotinas/OperacaoCancelada.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetErrors.h"
#include "platform/dataset/FieldValues.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/text/TravaArquivo.h"
#include "platform/text/GrupoDaPasta.h"

using namespace Qt::StringLiterals;

namespace digitacao {

QString TextoErroEstrutura(const QString& Arquivo) {
    return u"Ocorreram erros na estrutura do arquivo XML usados para emitir esse relatório.\r\n"
           "Exclua o arquivo:\r\n"_s +
           Arquivo + u"\r\nSe necessário Digite as informações novamente."_s;
}

ArquivoSemEstrutura::ArquivoSemEstrutura(const QString& Arquivo)
    : Erro(TextoErroEstrutura(Arquivo)), arquivo_(Arquivo) {}

void RecusaLeitura(const QString& Arquivo) {
    try {
        throw;
    } catch (const arquivos::ErroGravacao&) {
        // The disk or the folder is at fault and the file is whole: deleting
        // it, as the structure message asks, would lose what was typed.
        throw;
    } catch (const OperacaoCancelada&) {
        throw;
    } catch (const ArquivoSemEstrutura&) {
        throw;
    } catch (...) {
        // The reader's own refusal names the file and says why.
        if (arquivos::naoEArquivoComum(Arquivo) || arquivos::semPermissaoDeLeitura(Arquivo)) throw;
        throw ArquivoSemEstrutura(Arquivo);
    }
}

void FalhaNaEstrutura(ClientDataSet& Cds, const QString& Arquivo) {
    FechaSemGravar(Cds);
    RecusaLeitura(Arquivo);
}

void Add_Campo_XML(ClientDataSet& Cds, const QString& Campo, FieldType Tipo, const QVariant& Tamanho,
                   const QString& Arquivo) {
    ClientDataSet novo(u"cdsNovo"_s);
    for (const FieldDef& d : Cds.FieldDefs()) novo.AddFieldDef(d);
    novo.AddFieldDef(Campo, Tipo, Tamanho.toInt());
    novo.CreateDataSet();

    // Every row counts: a filter of the caller must not drop rows from the
    // rewritten file.
    const bool filtrado = Cds.Filtered();
    Cds.SetFiltered(false);
    try {
        const QStringList campos = Cds.FieldNames();
        for (Cds.First(); !Cds.Eof(); Cds.Next()) {
            novo.Append();
            for (const QString& c : campos) novo.FieldByName(c).SetValue(Cds.FieldByName(c).Value());
            novo.Post();
        }
    } catch (...) {
        Cds.SetFiltered(filtrado);
        throw;
    }
    Cds.SetFiltered(filtrado);
    Cds.Last();
    novo.SaveToFile(Arquivo);
    novo.Close();
}

void VerificaEstrutura(ClientDataSet& Cds, const QList<FieldDef>& Esperados) {
    for (const FieldDef& d : Esperados) {
        const Field f = Cds.FindField(d.name);
        if (!f.IsValid()) throw DataSetError(dataset_errors::fieldNotFound(Cds.Name(), d.name));
        // A number kept as text would be read as whatever its text parses
        // to ("8e+06", "1.234,5" refused or misread): the file does not fit.
        if (field_values::isNumeric(d.type) && !field_values::isNumeric(f.DataType()))
            throw DataSetError(dataset_errors::fieldWrongType(Cds.Name(), d.name));
    }
}

void VerificaNumeros(ClientDataSet& Cds, const QString& Arquivo, const QStringList& Campos) {
    for (const QString& c : Campos) {
        const Field f = Cds.FindField(c);
        if (f.IsValid() && !field_values::isNumeric(f.DataType())) throw ArquivoSemEstrutura(Arquivo);
    }
}

bool CriaArquivoVazio(ClientDataSet& Cds, const QString& Arquivo, const QList<FieldDef>& Campos) {
    if (QFileInfo::exists(Arquivo)) return false;
    arquivos::criaPastas(QFileInfo(Arquivo).absolutePath());
    // Two copies creating it at once: the second finds it made and leaves
    // the first one's file (and what it wrote since) alone.
    const arquivos::TravaArquivo trava(Arquivo);
    if (QFileInfo::exists(Arquivo)) return false;
    Cds.Close();
    Cds.SetFieldDefs(Campos);
    Cds.CreateDataSet();
    Cds.SaveToFile(Arquivo);
    FechaSemGravar(Cds);
    return true;
}

namespace {

// Whether the current row of Cds already holds what storing `l` into Campos
// would leave there.
bool jaGravada(ClientDataSet& Cds, const QStringList& Campos, const Linha& l) {
    for (int i = 0; i < Campos.size(); ++i) {
        const Field f = Cds.FieldByName(Campos[i]);
        if (!field_values::equal(f.Value(), field_values::toStored(l.value(i), f.Def()), f.DataType())) return false;
    }
    return true;
}

}  // namespace

void GravaLinhas(ClientDataSet& Cds, const QString& Chave, const QStringList& Campos, const QList<Linha>& Linhas) {
    const int iChave = static_cast<int>(Campos.indexOf(Chave));
    for (const Linha& l : Linhas) {
        // A row that already reads as its default is left alone: the file
        // is then not changed, and a caller may skip writing it again.
        if (Cds.Locate(Chave, l.value(iChave))) {
            if (jaGravada(Cds, Campos, l)) continue;
            Cds.Edit();
        } else {
            Cds.Append();
        }
        try {
            for (int i = 0; i < Campos.size(); ++i) Cds.FieldByName(Campos[i]).SetValue(l.value(i));
            Cds.Post();
        } catch (...) {
            Cds.Cancel();
            throw;
        }
    }
}

MarcaPreenchendo::MarcaPreenchendo(ClientDataSet& Cds) : cds_(Cds) { cds_.SetTag(1); }
MarcaPreenchendo::~MarcaPreenchendo() { cds_.SetTag(0); }

void FechaSemGravar(ClientDataSet& Cds) {
    if (Cds.GetState() == ClientDataSet::State::Edit || Cds.GetState() == ClientDataSet::State::Insert) Cds.Cancel();
    const QString arquivo = Cds.FileName();
    Cds.SetFileName(QString());
    Cds.Close();
    Cds.SetFileName(arquivo);
}

void PasseFormula(const QString& Arquivo, const QString& Filtro, int NColunas, bool Titulos) {
    const arquivos::TravaArquivo trava(Arquivo);
    ClientDataSet leitor(u"cdsLeitor"_s);
    leitor.LoadFromFile(Arquivo);
    // Each term is a search by SEQ: on the index, not a walk of the file.
    leitor.SetIndexFieldNames(u"SEQ"_s);
    if (!Filtro.isEmpty()) {
        leitor.SetFilter(Filtro);
        leitor.SetFiltered(true);
    }
    ClientDataSet escritor(u"cdsEscritor"_s);
    escritor.LoadFromFile(Arquivo);
    escritor.SetIndexFieldNames(Titulos ? u"SEQ;TPEM"_s : u"SEQ"_s);
    escritor.SetFilter(Filtro.isEmpty() ? u"CALCULO<>''"_s : u"(%1) AND CALCULO<>''"_s.arg(Filtro));
    escritor.SetFiltered(true);
    const QStringList colunas = formula::ColunasValor(NColunas);
    const auto termo = Titulos ? formula::TermoDigitacao::Inteiro : formula::TermoDigitacao::Decimal;
    try {
        for (escritor.First(); !escritor.Eof(); escritor.Next()) {
            const bool total = escritor.FieldByName(u"TPEM"_s).AsString().trimmed() == QLatin1String("TI");
            if (total != Titulos) continue;
            const std::vector<double> totais =
                formula::TotaisFormulaDigitacao(leitor, u"SEQ"_s, escritor.FieldByName(u"CALCULO"_s).AsString(),
                                                colunas, termo, escritor.FieldByName(u"SEQ"_s).Value(), true);
            escritor.Edit();
            for (int k = 0; k < colunas.size(); ++k) escritor.FieldByName(colunas[k]).SetAsCurrency(totais[k]);
            escritor.Post();
        }
    } catch (...) {
        if (escritor.GetState() != ClientDataSet::State::Browse) escritor.Cancel();
        escritor.SaveToFile(Arquivo);
        throw;
    }
    escritor.SaveToFile(Arquivo);
}

}  // namespace digitacao
