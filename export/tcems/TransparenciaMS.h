#pragma once
#include <QByteArray>
#include <QString>
#include <QSet>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>

#include "core/dados/DataSetConsulta.h"
#include "core/anexo/ChavesFonte.h"
#include "core/dados/UDmMs.h"
#include "export/tcems/CodigosAnexo.h"
#include "export/tcems/DocumentoLrf.h"
#include "platform/db/ErroBanco.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/text/Erro.h"

// The writing half of the TCE-MS export data module: the document being
// written, the line-template and work data sets, the annex writer
// `CRIAR_XML` and the two generation runs. The flags and the period live in
// `TDMMS` (core/dados/UDmMs.h), where the annex windows set them; this object
// reads them.
//
// How an annex is written (CRIAR_XML):
//   - a pair outside the code table writes nothing;
//   - a pair with a writer in `escritores` runs it (RREO II, IX, XIII, XVII
//     have writers of their own; tests install recording writers too);
//   - any other pair walks its line template: one `anexo` per top record,
//     one `grupo` per group, one `linha` per line with its `numero` and
//     `descricao`, and the `coluna` values that the pair's block in `blocos`
//     gives for the line (PREENCHER_COLUNAS).
// A pair of the table without its writer, or without its block, raises an
// error naming the annex: no document is reported as written while an annex
// would come out incomplete.
//
// A column map is a block: for one template line (the group's and the line's
// `numero` texts, unconverted: "07" stays "07") it returns the line's
// `coluna` texts, computed by the value rules (RegrasValor.h) from the rows
// it reads. It never writes into loaded rows, so nothing it computes reaches
// the next line. It may carry sums, counts and a filter from one line to the
// next in the held values of the call's frame, which start at zero for every
// annex.
namespace tcems {

// An error of the export itself, Portuguese, naming the file or the annex.
class ErroExportacaoMS : public Erro {
public:
    using Erro::Erro;
};

class TransparenciaMS;

// The frame of one CRIAR_XML call, shared by the column filler: the pair,
// the module, and the held values, zeroed at the start of every annex.
struct ChamadaAnexo {
    ChamadaAnexo(TransparenciaMS& modulo, const QString& tipo, const QString& anx)
        : DMMS(modulo), TIPO(tipo), ANX(anx) {}

    TransparenciaMS& DMMS;
    const QString TIPO;
    const QString ANX;
    double RETIDO1 = 0;
    double RETIDO2 = 0;
    double RETIDO3 = 0;
    double RETIDO4 = 0;
    int RETIDO_INTEIRO = 0;
    QString FILTRO_GRUPO;
    // What a map reads once for the whole annex (its data file, a table of
    // the database), under a name of the map's own; gone with the annex.
    std::map<QString, std::shared_ptr<void>> lidos;
};

using BlocoColunas = std::function<QStringList(ChamadaAnexo& chamada, const QString& GRUPO, const QString& LINHA)>;
using EscritorAnexo = std::function<void(ChamadaAnexo& chamada)>;

// The writers and blocks that the program ships (BlocosColunas.cpp): each
// column map adds its entry there.
std::map<ParAnexo, EscritorAnexo> escritoresDoPrograma();
std::map<ParAnexo, BlocoColunas> blocosDoPrograma();

// The run's text for a database error met while an annex reads the
// database: the program's Portuguese translation. A lost connection is
// closed and reopened, so the next run (or the next statement) can go on.
QString textoErroBancoMS(const db::ErroBanco& e);

class TransparenciaMS {
public:
    explicit TransparenciaMS(TDMMS& flags);
    TransparenciaMS(const TransparenciaMS&) = delete;
    TransparenciaMS& operator=(const TransparenciaMS&) = delete;

    // The flags, the period fields and `CAMINHOXML`.
    TDMMS& flags;

    // The document of the last run, and its newest `anexo`, `grupo` and
    // `linha`; every `coluna` goes to `z`.
    DocumentoLrf documento;
    ElementoXml* LRF = nullptr;
    ElementoXml* y = nullptr;
    ElementoXml* x = nullptr;
    ElementoXml* z = nullptr;

    // The line template: `CdsGrupo` and `CdsLinha` follow the current record
    // of the level above through the nested fields `grupo` and `linha`.
    ClientDataSet CdsID{u"CdsID"_s};
    ClientDataSet CdsGrupo{u"CdsGrupo"_s};
    ClientDataSet CdsLinha{u"CdsLinha"_s};
    // The annex data file being read; every close leaves it unfiltered and
    // unindexed. `CDSXML2` is a second one.
    ClientDataSet CdsXML{u"CdsXML"_s};
    ClientDataSet CDSXML2{u"CDSXML2"_s};
    // SQL of the annexes read from the database, on the current-year connection.
    DataSetConsulta CdsAux{u"CdsAux"_s};
    // RREO annex IX as computed from the database ("ANX9_MS.XML").
    ClientDataSet CDSANX9{u"CDSANX9"_s};

    std::map<ParAnexo, EscritorAnexo> escritores;
    std::map<ParAnexo, BlocoColunas> blocos;

    // Writes the file's bytes; arquivos::gravaAtomico, replaced by tests to
    // fail in the middle of a write.
    std::function<void(const QString& caminho, const QByteArray& conteudo)> gravaBytes;

    // A new, empty document replaces the current one.
    void novoDocumento();

    // Writes the annex named by the pair after the elements already there.
    // Errors leave it (the runs report them).
    void CRIAR_XML(const QString& TIPO, const QString& ANX);

    // The template walk of one annex: `modelo` from the table-definition
    // folder, line captions folded when `dobrado`, the line's columns from
    // PREENCHER_COLUNAS. For the writers of their own that walk a template.
    // `grupoProprio`, when given, sees each `grupo` once its element (`x`)
    // has its number and caption, with the grupo's `numero` text: true means
    // it wrote the grupo's lines itself, and the template's are not read.
    // With `grupoProprio` the template may have no line level at all.
    using EscritorGrupo = std::function<bool(ChamadaAnexo& chamada, const QString& GRUPO)>;
    void percorreModelo(ChamadaAnexo& chamada, const QString& modelo, bool dobrado,
                        const EscritorGrupo& grupoProprio = {});

    // The block of the call's pair appended to `z`; a pair without a block
    // appends nothing.
    void PREENCHER_COLUNAS(ChamadaAnexo& chamada, const QString& GRUPO, const QString& LINHA);

    // Loads the annex data file `arquivo` of the year's data folder into
    // `CdsXML`, unfiltered, indexed on `indice` (may be empty), at its first
    // row. Within a document run (or one CRIAR_XML call) the file is read
    // once and kept by its path: every later load gives the data set a
    // cursor on the kept rows, so a template of many lines over a large file
    // does not read it again for each line. The maps never write into loaded
    // rows; should a load find the kept rows changed, the file is read again,
    // so nothing one line does reaches the next.
    //
    // Every row must carry the key the file declares (chavesDaFonte: the
    // fields the map finds its rows by, the values it knows, whether a value
    // names one row); a file outside the declarations, the fields `chaves`,
    // or the index fields when `chaves` is empty. A row without its key,
    // with a value the map does not know or with a value repeated where it
    // names one row is a damaged file (ErroExportacaoMS naming the file, the
    // row, the field and the value): the reading stops at that row.
    ClientDataSet& carregaDados(const QString& arquivo, const QString& indice = QString(),
                                const QStringList& chaves = {});
    // The same into `destino` (`CDSXML2` for a map's second file).
    ClientDataSet& carregaDados(ClientDataSet& destino, const QString& arquivo, const QString& indice = QString(),
                                const QStringList& chaves = {});

    // The rows of `dados` (loaded by carregaDados from `caminho`) checked:
    // each carries `chaves` (TextoLinhaSemChave), and each amount of
    // `valores` is one the document can carry (else the refusal names the
    // file, the field and the row). Within a run each field of a kept file
    // is checked once.
    void confereFonte(ClientDataSet& dados, const QString& caminho, const QStringList& chaves,
                      const QStringList& valores);
    // Drops the kept copy of `arquivo`: the run has just written it anew.
    void esqueceDados(const QString& arquivo);

    // Reads an annex data file into a data set (ClientDataSet::LoadFromFile);
    // tests count the reads through it.
    std::function<void(ClientDataSet& destino, const QString& caminho)> leArquivo;

    // Writes `XML` (the document's lines) to `ARQUIVO`; `TIPOXML` "ISO" gives
    // the ISO-8859-1 declaration. Atomic: a failure leaves an earlier file
    // byte-identical and raises arquivos::ErroGravacao.
    void SALVA_ARQUIVO(const QStringList& XML, const QString& ARQUIVO, const QString& TIPOXML);

    // The RREO of bimester `NUM_BIM` (`BIM_3`: the 3rd or 6th), into
    // `CAMINHO` + "LRF_TRANSPARENCIA_BIM.XML". The flags are checked first;
    // every outcome is told in a message. True when the file was written.
    bool CRIAR_ATE_50_BIM(const QString& CAMINHO);

    // The RGF of period `QUAD` (`SEMESTRE`, `GERA_5_6`) for the power
    // `TIPOPODER` ("E" or "L"). True when the file was written.
    bool CRIAR_ATE_50_BIM_RGF(const QString& CAMINHO, const QString& TIPOPODER);

    // "Erro ao Gerar o XML!!!", CR, "Erro: " and the error's text.
    static QString mensagemErro(const QString& motivo);

private:
    // Steps 2 to 6 of a run that passed its checks, guarded as one.
    bool gera(const QString& CAMINHO, const QString& TIPO, const QStringList& anexos, const QString& arquivo);

    // While one is alive (they nest), the data files read are kept; the
    // outermost one's end forgets them, so a next run reads them again.
    class Execucao;
    // The kept rows of `caminho`, read now (by leComChaves) if they are not
    // kept or changed.
    ClientDataSet& copiaLida(const QString& caminho, const QList<anexo::ChaveFonte>& chaves);
    // "O arquivo ... não tem o campo ...".
    static QString campoAusente(const QString& caminho, const QString& campo);
    // Reads `caminho` into `destino` (leArquivo), stopping at the first row
    // without one of `chaves` (or at the first row of a file without one).
    void leComChaves(ClientDataSet& destino, const QString& caminho, const QList<anexo::ChaveFonte>& chaves);

    struct Lido {
        std::unique_ptr<ClientDataSet> copia;
        quint64 versao;            // of the rows when read
        QSet<QString> conferidos;  // the checks confereFonte made on them
    };
    std::map<QString, Lido> lidos_;
    int execucoes_ = 0;
};

class TransparenciaMS::Execucao {
public:
    explicit Execucao(TransparenciaMS& modulo) : m_(modulo) { ++m_.execucoes_; }
    ~Execucao() {
        if (--m_.execucoes_ == 0) m_.lidos_.clear();
    }
    Execucao(const Execucao&) = delete;
    Execucao& operator=(const Execucao&) = delete;

private:
    TransparenciaMS& m_;
};

}  // namespace tcems
