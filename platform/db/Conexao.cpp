#include "platform/db/Conexao.h"

#include <QByteArray>

#include "platform/db/Consulta.h"
#include "platform/db/MotorEmbutido.h"
#include "platform/db/StatusFirebird.h"
#include "platform/db/TerminoPorSinal.h"
#include "platform/db/Transacao.h"

using namespace Qt::StringLiterals;

namespace db {

namespace {

void poeTexto(QByteArray& dpb, char item, const QByteArray& valor) {
    dpb.append(item);
    dpb.append(static_cast<char>(valor.size()));
    dpb.append(valor);
}

}  // namespace

Conexao::Conexao() = default;

Conexao::Conexao(ParametrosConexao parametros) : parametros_(std::move(parametros)) {}

Conexao::~Conexao() { fecha(); }

void Conexao::abre() {
    if (conectada()) return;
    // The process's first attachment starts the engine in its mode; in
    // SuperClassic each attachment asks for its own page cache.
    motor::prepara();
    if (antesDeConectar) antesDeConectar(*this);

    // The database's path goes in UTF-8, as the file system names it, with
    // the mark that says so: without it the client library takes the path
    // (and every text of this block) as text of the connection's character
    // set, and a folder with accents ("São José") is another folder or no
    // folder at all. The mark is for the whole block: the user's name, the
    // password and the role go in UTF-8 too. The connection's own texts
    // (statements, values) stay WIN1252 (isc_dpb_lc_ctype).
    QByteArray dpb;
    dpb.append(static_cast<char>(isc_dpb_version1));
    dpb.append(static_cast<char>(isc_dpb_utf8_filename));
    dpb.append(static_cast<char>(0));
    poeTexto(dpb, isc_dpb_user_name, parametros_.usuario.toUtf8());
    poeTexto(dpb, isc_dpb_password, parametros_.senha.toUtf8());
    if (!parametros_.papel.isEmpty()) poeTexto(dpb, isc_dpb_sql_role_name, parametros_.papel.toUtf8());
    poeTexto(dpb, isc_dpb_lc_ctype, QByteArrayLiteral("WIN1252"));
    dpb.append(static_cast<char>(isc_dpb_sql_dialect));
    dpb.append(static_cast<char>(1));
    dpb.append(static_cast<char>(parametros_.dialeto));
    if (const int paginas = motor::paginasCache(); paginas > 0) {
        dpb.append(static_cast<char>(isc_dpb_num_buffers));
        dpb.append(static_cast<char>(4));
        for (int i = 0; i < 4; ++i) dpb.append(static_cast<char>((static_cast<quint32>(paginas) >> (8 * i)) & 0xFF));
    }

    const QByteArray caminho = parametros_.banco.toUtf8();
    ISC_STATUS_ARRAY status;
    isc_db_handle h = 0;
    isc_attach_database(status, static_cast<short>(caminho.size()), caminho.constData(), &h,
                        static_cast<short>(dpb.size()), dpb.constData());
    interno::conexaoTentada();
    interno::verifica(status);
    handle_ = h;

    if (depoisDeConectar) {
        try {
            depoisDeConectar(*this);
        } catch (...) {
            fecha();
            throw;
        }
    }
}

void Conexao::fecha() {
    if (!conectada()) return;
    const auto abertas = consultas_;
    for (Consulta* c : abertas) c->liberaRecursos();
    ISC_STATUS_ARRAY status;
    if (transacao_) {
        isc_rollback_transaction(status, &transacao_);
        transacao_ = 0;
    }
    if (dona_) dona_->solta();
    isc_detach_database(status, &handle_);
    handle_ = 0;  // a detach that fails leaves nothing worth keeping
}

void Conexao::iniciaTransacao(unsigned int* tr) {
    if (!conectada()) throw ErroUso(u"A conexão com o banco de dados não está aberta."_s);
    QByteArray tpb;
    tpb.append(static_cast<char>(isc_tpb_version3));
    tpb.append(static_cast<char>(isc_tpb_write));
    tpb.append(static_cast<char>(isc_tpb_read_committed));
    tpb.append(static_cast<char>(isc_tpb_rec_version));
    if (parametros_.esperaBloqueio == 0) {
        tpb.append(static_cast<char>(isc_tpb_nowait));
    } else {
        tpb.append(static_cast<char>(isc_tpb_wait));
        if (parametros_.esperaBloqueio > 0) {
            tpb.append(static_cast<char>(isc_tpb_lock_timeout));
            tpb.append(static_cast<char>(4));
            const quint32 s = static_cast<quint32>(parametros_.esperaBloqueio);
            for (int i = 0; i < 4; ++i) tpb.append(static_cast<char>((s >> (8 * i)) & 0xFF));
        }
    }
    ISC_STATUS_ARRAY status;
    *tr = 0;
    isc_start_transaction(status, tr, 1, &handle_, static_cast<unsigned short>(tpb.size()), tpb.constData());
    interno::verifica(status);
}

}  // namespace db
