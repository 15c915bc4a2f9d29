// Two users of the group firebird share one installation folder (the
// group's, 0770, no set-group bit), one with the umask 077, the other with
// 022. Each saves, after the other, a typed file as a window does, the RGF
// summary as an annex does and the INI as the annex list does; one dies
// holding the typed file's lock, and the other saves after it. Every file
// and folder either makes is the group's, readable and writable by it, and
// every save of the one goes through after the other's. Needs root to make
// the users: skipped with the reason otherwise.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <grp.h>
#include <iostream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/digitacao/ArquivoEmEdicao.h"
#include "core/digitacao/ArquivosDigitacaoRREO.h"
#include "core/rcl/DadosResumoRGF.h"
#include "core/rotinas/Caminhos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/PastaDeTravas.h"
#include "platform/text/Arquivos.h"
#include "platform/text/Erro.h"
#include "platform/text/GravacaoAtomica.h"
#include "platform/text/TravaArquivo.h"
#include "tests/ImprimeQString.h"
#include "tests/comum/OutraCopia.h"
#include "tests/comum/UsuarioDeTeste.h"

using namespace Qt::StringLiterals;

namespace {

const QString kDigitado = u"ANX7_RP_P441.XML"_s;

// The other copy's roles, as a user the test made, in the installation
// whose executable folder (gorv.ini) is <gorv8>:
//   "salva|<gorv8>|<umask>|<valor>"  saves the three files with <valor>;
//   "trava|<gorv8>|<umask>"          holds the typed file's lock until killed.
// Each says "feito", or "erro|<message>".
bool fazPapelDeOutraCopia() {
    const QStringList papel = teste::papelDeOutraCopia().split(u'|');
    if (papel.first().isEmpty()) return false;
    ::umask(static_cast<mode_t>(papel[2].toInt(nullptr, 8)));
    qputenv("LC101_EXE_DIR", QFile::encodeName(papel[1]));
    try {
        const QString pasta = BuscaCaminho(u"D"_s);
        BuscaCaminho(u"TPD"_s);  // the year's TEMP folder
        const QString digitado = arquivos::junta(pasta, kDigitado);
        if (papel[0] == u"trava"_s) {
            const arquivos::TravaArquivo trava(digitado);
            teste::dizAoTeste(u"travado"_s);
            teste::ouveDoTeste();
            return true;
        }
        const double valor = papel[3].toDouble();
        ClientDataSet cds(u"cdsDigitado"_s);
        Cria_Tabela_Anx7_RP_P441(cds, pasta);
        digitacao::ArquivoEmEdicao edicao;
        edicao.carrega(cds, digitado);
        cds.First();
        cds.Edit();
        cds.FieldByName(u"VALOR01"_s).SetAsCurrency(valor);
        cds.Post();
        if (!edicao.grava(cds)) throw std::runtime_error("o arquivo digitado mudou desde a leitura");
        dadosrgf::PostaResumoRGF({{6, {valor}}});
        ArquivoGorvIni().grava(u"EXPORTACAO"_s, u"PUBLICA"_s, papel[3]);
        teste::dizAoTeste(u"feito"_s);
    } catch (const Erro& e) {
        teste::dizAoTeste(u"erro|"_s + e.mensagem());
    } catch (const std::exception& e) {
        teste::dizAoTeste(u"erro|"_s + QString::fromUtf8(e.what()));
    }
    return true;
}

struct Dono {
    QString usuario, grupo;
    mode_t modo = 0;
};

Dono donoDe(const QString& caminho) {
    struct stat st {};
    if (::lstat(QFile::encodeName(caminho).constData(), &st) != 0) return {};
    const passwd* u = ::getpwuid(st.st_uid);
    const group* g = ::getgrgid(st.st_gid);
    return {u ? QString::fromLocal8Bit(u->pw_name) : QString::number(st.st_uid),
            g ? QString::fromLocal8Bit(g->gr_name) : QString::number(st.st_gid), st.st_mode & 07777};
}

std::ostream& operator<<(std::ostream& o, const Dono& d) {
    return o << d.usuario.toStdString() << ':' << d.grupo.toStdString() << " 0" << std::oct << d.modo << std::dec;
}

double valorDigitado(const QString& arquivo) {
    ClientDataSet cds;
    cds.LoadFromFile(arquivo);
    cds.First();
    return cds.FieldByName(u"VALOR01"_s).AsFloat();
}

double valorResumo(const QString& arquivo) {
    ClientDataSet cds;
    cds.LoadFromFile(arquivo);
    return cds.Locate(u"ORDEM"_s, 6) ? cds.FieldByName(u"VALOR01"_s).AsFloat() : -1;
}

}  // namespace

TEST(InstalacaoCompartilhada, DoisUsuariosDoGrupoGravamUmDepoisDoOutroQualquerQueSejaAUmask) {
    if (fazPapelDeOutraCopia()) return;
    if (const QString falta = teste::UsuarioDeTeste::semSuporte(); !falta.isEmpty())
        GTEST_SKIP() << "two users of the group firebird are made for this test: " << falta.toStdString();
    teste::UsuarioDeTeste privado;  // umask 077
    teste::UsuarioDeTeste aberto;   // umask 022
    for (const teste::UsuarioDeTeste* u : {&privado, &aberto}) {
        ASSERT_TRUE(u->pronto()) << u->erro().toStdString();
        ASSERT_TRUE(u->entraNoGrupoFirebird());
    }
    const QString grupo = QString::fromLatin1(db::motor::kGrupoFirebird);

    // The installation: the group's folders, made by root, no set-group bit.
    QTemporaryDir temporaria;
    ASSERT_TRUE(QFile::setPermissions(temporaria.path(), QFileDevice::Permissions(0x7755)));
    const QString gorv8 = temporaria.filePath(u"GORV_8"_s);
    const QString ano = arquivos::junta(gorv8, u"ARQ2012"_s);
    ASSERT_TRUE(QDir().mkpath(ano));
    const QString ini = arquivos::junta(gorv8, u"gorv.ini"_s);
    arquivos::gravaAtomico(ini, u"[GORV]\r\nAno=2012\r\nCaminho_Base_Dados=%1/\r\n"_s.arg(gorv8).toUtf8());
    const group* firebird = ::getgrnam(db::motor::kGrupoFirebird);
    ASSERT_NE(firebird, nullptr);
    for (const QString& c : {gorv8, ano, ini}) {
        ASSERT_EQ(::chown(QFile::encodeName(c).constData(), 0, firebird->gr_gid), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(c).constData(), c == ini ? 0660 : 0770), 0);
    }
    const QString digitado = arquivos::junta(ano, kDigitado);
    const QString resumo = arquivos::junta(ano, QString::fromLatin1(kArquivoResumoRGF));
    const QString temp = arquivos::junta(ano, u"TEMP"_s);
    const QString trava = arquivos::TravaArquivo::arquivoDaTrava(digitado);

    auto como = [](const teste::UsuarioDeTeste& u) {
        return [&u](QProcess& p, const QString& programa, const QStringList& args) {
            u.prepara(p, u.programa(programa), args);
        };
    };
    const struct {
        const teste::UsuarioDeTeste* usuario;
        const char* umask;
        const char* valor;
    } vezes[] = {{&privado, "077", "100"}, {&aberto, "022", "200"}, {&privado, "077", "300"}};
    auto salva = [&](const teste::UsuarioDeTeste& u, const char* umask, const char* valor) {
        teste::OutraCopia copia(u"salva|%1|%2|%3"_s.arg(gorv8, QString::fromLatin1(umask), QString::fromLatin1(valor)),
                                como(u));
        EXPECT_FALSE(copia.espera(u"feito"_s).isEmpty())
            << u.nome().toStdString() << " umask " << umask << ": " << copia.relato();
        EXPECT_TRUE(copia.termina()) << copia.relato();
        // What the one saved is what the next reads.
        EXPECT_DOUBLE_EQ(valorDigitado(digitado), QByteArray(valor).toDouble());
        EXPECT_DOUBLE_EQ(valorResumo(resumo), QByteArray(valor).toDouble());
        EXPECT_EQ(arquivos::leArquivo(ini).contains("PUBLICA=" + QByteArray(valor)), true);
        std::cout << u.nome().toStdString() << " (umask " << umask << ") saved " << valor << ":\n";
        for (const QString& c : {temp, digitado, resumo, ini}) {
            const Dono d = donoDe(c);
            std::cout << "  " << QFileInfo(c).fileName().toStdString() << "  " << d << '\n';
            EXPECT_EQ(d.grupo, grupo) << c.toStdString();
            EXPECT_EQ(d.modo & 0070, c == temp ? 0070u : 0060u) << c.toStdString();
        }
    };
    for (const auto& v : vezes) salva(*v.usuario, v.umask, v.valor);
    EXPECT_EQ(donoDe(temp).usuario, privado.nome()) << "made by the first save";
    EXPECT_EQ(donoDe(temp).modo, 0770u);

    // The first dies holding the typed file's lock; its lock file stays,
    // open to the other, who saves at once.
    {
        teste::OutraCopia copia(u"trava|%1|077"_s.arg(gorv8), como(privado));
        ASSERT_FALSE(copia.espera(u"travado"_s).isEmpty()) << copia.relato();
        copia.mata();
    }
    const Dono deixada = donoDe(trava);
    std::cout << privado.nome().toStdString() << " died holding the lock: " << QFileInfo(trava).fileName().toStdString()
              << "  " << deixada << '\n';
    EXPECT_EQ(deixada.usuario, privado.nome());
    EXPECT_EQ(deixada.modo, 0666u);
    salva(aberto, "022", "400");
    EXPECT_FALSE(QFile::exists(trava)) << "the next holder removes it as it lets go";
}
