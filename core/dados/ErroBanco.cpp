#include "core/dados/ErroBanco.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QWidget>

#include "core/dados/BaseDados.h"
#include "core/dados/EstadoExecucao.h"
#include "core/dados/TextosErro.h"
#include "platform/dataset/FieldDef.h"
#include "platform/db/Auxiliares.h"
#include "platform/text/ErroConversao.h"
#include "platform/ui/Mensagens.h"

using namespace Qt::StringLiterals;

namespace {

// Repaint what is behind the box before showing it.
void processaPendentes() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void caixaErro(const QString& texto) {
    processaPendentes();
    ui::mensagem(u"Erro"_s, texto, ui::Icone::Erro);
}

// The lock information of the current year's database, read on a connection
// of its own. False when it cannot be read.
struct Bloqueio {
    QString banco, nome, mensagem;
};
bool leBloqueio(Bloqueio& b) {
    if (!dm || dm->Conexao.banco().isEmpty()) return false;
    try {
        db::Conexao c(dm->Conexao.parametros());
        c.abre();
        db::Consulta q(c);
        q.setSql(u"SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"_s);
        q.abre();
        if (!q.eof()) {
            b.banco = q.valor(0).toString();
            b.nome = q.valor(1).toString();
            b.mensagem = q.valor(2).toString();
        }
        return true;  // the connection closes with c on every path
    } catch (...) {
        return false;
    }
}

const QString kFalhaConexao = u"FALHA DE CONEXÃO. TENTE NOVAMENTE!!"_s;

// Texts of Firebird's client for an attachment that is gone (upper-cased).
bool conexaoPerdidaPorTexto(const QString& M) {
    for (const char* t : {"UNABLE TO COMPLETE NETWORK REQUEST", "ERROR READING DATA FROM THE CONNECTION",
                          "ERROR WRITING DATA TO THE CONNECTION", "CONNECTION LOST TO DATABASE", "CONNECTION SHUTDOWN"})
        if (M.contains(QLatin1String(t))) return true;
    return false;
}

// Firebird's lines for a statement that gave up waiting for a row another
// transaction holds (upper-cased). When the connections' lock time
// (db::kEsperaMaximaBloqueio) runs out, Firebird 3 reports the conflict under
// a first line "deadlock", as it would a real one: the row conflict is what
// tells them apart from the deadlocks that end the program. The operation
// ends, nothing of it was written, and the program goes on.
bool registroEmUso(const QString& M) {
    return M.contains(QLatin1String("UPDATE CONFLICTS WITH CONCURRENT UPDATE")) ||
           M.contains(QLatin1String("LOCK TIME-OUT ON WAIT TRANSACTION"));
}

// Firebird's texts for a database that its administrator shut down for
// maintenance, or is shutting down (upper-cased): "database <file> shutdown".
// The attachment is gone as after a lost connection.
bool bancoEmManutencao(const QString& M) {
    static const QRegularExpression texto(u"DATABASE .* SHUTDOWN"_s);
    return texto.match(M).hasMatch();
}

// The message for an attachment that is gone: the database shut down for
// maintenance, or the connection lost.
QString textoConexaoPerdida(const QString& M, bool manutencao = false) {
    return (manutencao || bancoEmManutencao(textos::maiusculasAscii(M)) ? textos::kBancoEmManutencao : kFalhaConexao) +
           M;
}

// Reopens the shared connection after its attachment went away (`reabre`
// may throw: the operation is not repeated, and the next statement tries
// again) and gives the message. An administrator's forced shutdown ends
// the attachment with the same "connection shutdown" as other causes; only
// the refusal to reopen says that the database is in maintenance.
QString reabreAposConexaoPerdida(const QString& M, const std::function<void()>& reabre) {
    bool manutencao = false;
    if (reabre) {
        try {
            reabre();
        } catch (const db::ErroBanco& e) {
            manutencao = bancoEmManutencao(textos::maiusculasAscii(e.mensagem()));
        } catch (...) {
        }
    }
    return textoConexaoPerdida(M, manutencao);
}

void avisoDadosEmUso() {
    processaPendentes();
    ui::mensagem(u"Atenção"_s, textos::kDadosEmUso, ui::Icone::Aviso, ui::Botao::Ok, ui::Botao::Nenhum,
                 QApplication::activeWindow());
}

// The dataset texts of a missing or mistyped field (DataSetErrors.h).
bool erroEstruturaDataSet(const QString& M) {
    return M.contains(QLatin1String("Field '")) &&
           (M.endsWith(QLatin1String("' not found")) || M.endsWith(QLatin1String("' is not of the expected type")));
}

}  // namespace

bool BancoEmManutencao(const QString& Mensagem) { return bancoEmManutencao(textos::maiusculasAscii(Mensagem)); }

QString ExtraiRestricao(int P, const QString& M) {
    const qsizetype aspa = M.indexOf(QLatin1Char('"'), P);
    const QString trecho = aspa < 0 ? M.mid(P) : M.mid(P, aspa - P + 1);
    return u"\n"_s + trecho;
}

bool TrataErroBanco(const QString& Mensagem) {
    const QString M = textos::maiusculasAscii(Mensagem);
    if (registroEmUso(M)) {
        avisoDadosEmUso();
        return true;
    }
    bool tratado = false;

    if (M.contains(QLatin1String("DEADLOCK"))) {
        processaPendentes();
        ui::mensagem(u"Atenção"_s, textos::kDeadlock + Mensagem, ui::Icone::Aviso, ui::Botao::Ok, ui::Botao::Nenhum,
                     QApplication::activeWindow());
        TerminaAplicacao();
        tratado = true;
    }
    if (const qsizetype p = M.indexOf(QLatin1String("VALOR_MENOR_ANULADO")); p >= 0) {
        caixaErro(textos::kValorMenorAnulado + ExtraiRestricao(static_cast<int>(p), M));
        tratado = true;
    }
    if (const qsizetype p = M.indexOf(QLatin1String("FK_")); p >= 0) {
        caixaErro(textos::kChaveEstrangeira + ExtraiRestricao(static_cast<int>(p), M));
        tratado = true;
    }
    if (M.contains(QLatin1String("UNIQUE INDEX")) || M.contains(QLatin1String("PK_"))) {
        caixaErro(textos::kChavePrimaria + M);
        tratado = true;
    }
    if (M.contains(QLatin1String("MUST HAVE A VALUE"))) {
        caixaErro(textos::kObrigatorio);
        tratado = true;
    }
    if (M.contains(QLatin1String("COLUMN UNKNOWN"))) {
        caixaErro(textos::kCampoNaoEncontrado + M);
        tratado = true;
    }
    // Upper-casing leaves accented letters alone, hence the mixed case.
    if (M.contains(u"OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"_s) || M.contains(u"FALHA CATASTRóFICA"_s)) {
        Bloqueio b;
        if (leBloqueio(b)) {
            if (b.banco == QLatin1String("S"))
                caixaErro(textos::kBancoBloqueado + b.nome + "\r" + "Mensagem do usuário: " + b.mensagem + "\r" + "\r" +
                          "Erro:" + Mensagem);
            else
                caixaErro(Mensagem);
            tratado = true;
        }
    }
    // A data file that lacks a field the window reads (the dataset's own
    // text, "<file>: Field 'X' not found"): the structure message, naming
    // the file, rather than the English text.
    if (!tratado && erroEstruturaDataSet(Mensagem)) {
        TrataErroCamadaDados(Mensagem, {});
        tratado = true;
    }
    if (!tratado && M.contains(QLatin1String("I/O ERROR DURING"))) {
        caixaErro(textos::erroEntradaSaidaBanco(Mensagem));
        tratado = true;
    }
    if (!tratado && (conexaoPerdidaPorTexto(M) || bancoEmManutencao(M))) {
        // The server went away (stopped, network down) or the database was
        // shut down: reopen the shared connection at once, and say why.
        std::function<void()> reabre;
        if (dm)
            reabre = [] {
                dm->Conexao.fecha();
                dm->Conexao.abre();
            };
        caixaErro(reabreAposConexaoPerdida(Mensagem, reabre));
        tratado = true;
    }
    if (!tratado) caixaErro(u"Ocorreram Problemas...\r"_s + Mensagem);
    return true;
}

bool MensagemErroInterBase(const db::ErroBanco& E) {
    const QString texto = TextoErroInterBase(E.codigo(), E.mensagem());
    if (texto.isEmpty()) return false;
    processaPendentes();
    ui::mostraMensagem(texto);
    return true;
}

// ---- the program's exception handler --------------------------------------

namespace {

ManipuladorExcecao manipulador;

void mostraSimples(const QString& texto) {
    processaPendentes();
    ui::mostraMensagem(texto);
}

void mostraInformacao(const QString& texto) {
    processaPendentes();
    ui::dialogo(ui::Icone::Informacao, texto, ui::Botao::Ok);
}

void caixaEstrutura(const QString& texto) {
    processaPendentes();
    ui::mensagem(u"ERRO DE ESTRUTURA"_s, texto, ui::Icone::Informacao);
}

// Name that the database writes on the line after `marca` (found without
// regard to case), up to the next line feed.
QString linhaApos(const QString& M, const QString& marca) {
    const qsizetype p = textos::maiusculasAscii(M).indexOf(marca);
    if (p < 0) return QString();
    const qsizetype inicio = p + marca.size() + 1;
    const qsizetype fim = M.indexOf(QLatin1Char('\n'), inicio);
    return fim < 0 ? M.mid(inicio) : M.mid(inicio, fim - inicio);
}

// The structure text of a database error without a code of its own (a
// missing table or column); empty for any other.
QString textoEstrutura(const QString& M) {
    const QString U = textos::maiusculasAscii(M);
    if (U.contains(QLatin1String("TABLE UNKNOWN"))) return textos::estruturaTabela(linhaApos(M, u"TABLE UNKNOWN"_s));
    if (U.contains(QLatin1String("COLUMN UNKNOWN"))) return textos::estruturaColuna(linhaApos(M, u"UNKNOWN"_s));
    return {};
}

const QString kErroGenerico = u"O seguinte erro ocorreu.\rErro:"_s;

// Steps that key on the text of a database error without a code of its own.
bool estruturaPorTexto(const QString& M) {
    const QString texto = textoEstrutura(M);
    if (texto.isEmpty()) return false;
    caixaEstrutura(texto);
    return true;
}

void genericoOuEstrutura(const QString& M) {
    if (!estruturaPorTexto(M)) mostraSimples(kErroGenerico + M);
}

}  // namespace

void TrataErroCamadaDados(const QString& M, const std::function<void()>& reconecta) {
    const QString U = textos::maiusculasAscii(M);
    const qsizetype pField = M.indexOf(QLatin1String("Field"));
    if (pField >= 0 && U.contains(QLatin1String("NOT FOUND"))) {
        const qsizetype a = M.indexOf(QLatin1Char('\''), pField);
        const qsizetype b = a < 0 ? -1 : M.indexOf(QLatin1Char('\''), a + 1);
        const QString campo = (a >= 0 && b > a) ? M.mid(a + 1, b - a - 1) : QString();
        caixaEstrutura(textos::estruturaCampo(campo, M.left(std::max<qsizetype>(0, pField - 2))));
        return;
    }
    if (pField >= 0 && U.contains(QLatin1String("IS NOT OF THE EXPECTED TYPE"))) {
        const qsizetype a = M.indexOf(QLatin1Char('\''), pField);
        const qsizetype b = a < 0 ? -1 : M.indexOf(QLatin1Char('\''), a + 1);
        caixaEstrutura(textos::estruturaTipo((a >= 0 && b > a) ? M.mid(a + 1, b - a - 1) : QString()));
        return;
    }
    if (M == QLatin1String("Key violation"))
        return mostraInformacao(u"Não foi possível inserir este Registro. Violação de Chave!!"_s);
    if (M == QLatin1String("Master has detail records. Cannot delete or modify."))
        return mostraInformacao(
            u"Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\rVerifique e "
            "tente novamente..."_s);
    if (M.contains(QLatin1String("a valid date"))) return mostraInformacao(u"Data inválida, favor redigitá-la."_s);
    if (const qsizetype p = M.indexOf(QLatin1String("must have a value")); p >= 0)
        return mostraInformacao(u"O Campo "_s + M.mid(6, std::max<qsizetype>(0, p - 1 - 6)) +
                                u" deve ser preenchido!!"_s);
    if (M.contains(QLatin1String("Record locked by another user")))
        return mostraInformacao(
            u"Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou "
            "tente mais tarde."_s);
    if (M == QLatin1String("Record/Key deleted"))
        return mostraInformacao(u"Este registro foi excluído por outro usuário!!"_s);
    if (const qsizetype p = M.indexOf(QLatin1String("Field value required")); p >= 0) {
        const qsizetype f = M.indexOf(QLatin1String("Field:"), p);
        const QString campo = f < 0 ? QString() : M.mid(f + 6).trimmed();
        return mostraInformacao(u"O Campo "_s + campo + u" deve ser preenchido!!"_s);
    }
    if (M == QLatin1String("Cannot perform this operation on a closed dataset"))
        return mostraInformacao(u"Um Arquivo utilizado por esta janela não está Aberto!!"_s);
    if (M.contains(QLatin1String("There is no default printer currently selected")))
        return mostraInformacao(u"ATENÇÃO! Não existe impressora instala ou definida como padrão."_s);
    if (M.contains(QLatin1String("Table does not exist"))) {
        const qsizetype f = M.indexOf(QLatin1String("File:"));
        return mostraInformacao(u"O Arquivo não existe. -> "_s + (f < 0 ? QString() : M.mid(f + 5).trimmed()));
    }
    if (M.contains(QLatin1String("Dataset not in edit or insert mode")))
        return mostraInformacao(u"O Arquivo não está em modo edição ou inserção!!"_s);
    if (M.contains(QLatin1String("Cannot focus a disable")))
        return mostraInformacao(u"Não é possível focar uma janela invisível ou inexistente!!"_s);
    if (M.contains(QLatin1String("empty dataset")))
        return mostraInformacao(u"Operação inválida em uma tabela vazia!!"_s);
    if (M.contains(QLatin1String("Circular datalinks are not")))
        return mostraInformacao(u"Ocorreu um Circular Datalink!!"_s);
    if (M.contains(QLatin1String("is not a valid floating point")))
        return mostraInformacao(u"Número inválido favor redigitá-lo!"_s);
    if (M.contains(QLatin1String("Key violation")))
        return mostraInformacao(u"Violação de chave primária! Código já existe! Verifique! \r"_s + M);
    if (M.contains(QLatin1String("Invalid input value.")))
        return mostraInformacao(
            u"Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo anterior"_s);
    if (M.contains(QLatin1String("is not a valid value for field"))) return mostraInformacao(textos::mensagemFaixa(M));
    if (estruturaPorTexto(M)) return;
    if (U.contains(QLatin1String("UNABLE TO COMPLETE"))) return mostraSimples(reabreAposConexaoPerdida(M, reconecta));
    if (!M.isEmpty()) mostraInformacao(M);
}

QString TextoErroBanco(const db::ErroBanco& E) {
    const QString M = E.mensagem();
    if (E.conexaoPerdida()) return textoConexaoPerdida(M);
    if (registroEmUso(textos::maiusculasAscii(M))) return textos::kDadosEmUso;
    if (const QString texto = TextoErroInterBase(E.codigo(), M); !texto.isEmpty()) return texto;
    if (const QString texto = textoEstrutura(M); !texto.isEmpty()) return texto;
    return kErroGenerico + M;
}

void MostraExcecao(std::exception_ptr E, const std::function<void()>& reconecta) {
    try {
        std::rethrow_exception(E);
    } catch (const OperacaoCancelada&) {
    } catch (const db::ConexaoAbortada&) {
    } catch (const db::ErroBanco& e) {
        const QString M = e.mensagem();
        if (e.conexaoPerdida()) {
            // The attachment is gone: reopen it and say why, whatever the code.
            mostraSimples(reabreAposConexaoPerdida(M, reconecta));
        } else if (registroEmUso(textos::maiusculasAscii(M))) {
            avisoDadosEmUso();
        } else if (!MensagemErroInterBase(e)) {
            genericoOuEstrutura(M);
        }
    } catch (const ErroConversao& e) {
        mostraSimples(textos::kConversao + e.mensagem());
    } catch (const DataSetError& e) {
        // Dataset and field errors have their own texts (a missing field is a
        // structure problem, not a generic failure).
        TrataErroCamadaDados(e.mensagem(), reconecta);
    } catch (const std::exception& e) {
        genericoOuEstrutura(QString::fromUtf8(e.what()));
    } catch (...) {
        mostraSimples(u"O seguinte erro ocorreu.\rErro:"_s);
    }
}

void DefineManipuladorExcecao(ManipuladorExcecao m) { manipulador = std::move(m); }

void TrataExcecaoNaoTratada(QObject* sender, std::exception_ptr erro) {
    try {
        if (manipulador)
            manipulador(sender, erro);
        else
            MostraExcecao(erro, {});
    } catch (...) {
        // A handler that fails must not take the program down with it.
    }
}

AplicacaoLC101::AplicacaoLC101(int& argc, char** argv) : QApplication(argc, argv) {}

bool AplicacaoLC101::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        TrataExcecaoNaoTratada(receiver, std::current_exception());
        return true;
    }
}
