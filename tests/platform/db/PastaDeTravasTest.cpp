// What a user whom the engine's lock folder refuses reads: the user, the
// group and the command that mends it, for each reason the folder refuses.
#include <QDir>
#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/db/PastaDeTravas.h"

using namespace Qt::StringLiterals;
using db::motor::interno::SituacaoTravas;

namespace {

TEST(PastaDeTravas, RecusaDizOQueFazerConformeOCaso) {
    struct Caso {
        const char* nome;
        bool grupoExiste, membro, processoNoGrupo;
        QStringList comandos;  // lines the text must hold
        QStringList ausentes;  // and must not
    };
    const Caso casos[] = {
        {"fora do grupo",
         true,
         false,
         false,
         {u"    sudo adduser ana firebird\r"_s, u"newgrp firebird"_s, u"entre de novo na sessão"_s},
         {u"chmod"_s, u"já faz parte"_s}},
        {"no grupo, sessão antiga",
         true,
         true,
         false,
         {u"já faz parte do grupo \"firebird\""_s, u"newgrp firebird"_s, u"entre de novo na sessão"_s},
         {u"adduser"_s, u"chmod"_s}},
        {"no grupo, pasta de outro grupo",
         true,
         true,
         true,
         {u"    sudo chgrp firebird /tmp/firebird\r"_s, u"    sudo chmod 0770 /tmp/firebird\r"_s},
         {u"adduser"_s, u"newgrp"_s}},
        {"sem o grupo na máquina",
         false,
         false,
         false,
         {u"    sudo apt-get install firebird3.0-server\r"_s, u"    sudo adduser ana firebird\r"_s},
         {u"chmod"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        SituacaoTravas s;
        s.pasta = u"/tmp/firebird"_s;
        s.motivo = u"permissão negada"_s;
        s.usuario = u"ana"_s;
        s.grupoExiste = c.grupoExiste;
        s.membro = c.membro;
        s.processoNoGrupo = c.processoNoGrupo;
        const QString texto = db::motor::interno::textoRecusa(s);
        EXPECT_TRUE(texto.startsWith(
            u"O usuário \"ana\" não tem acesso à pasta de travas do banco de dados \"/tmp/firebird\" (permissão negada)."_s))
            << texto.toStdString();
        for (const QString& comando : c.comandos) EXPECT_TRUE(texto.contains(comando)) << texto.toStdString();
        for (const QString& ausente : c.ausentes) EXPECT_FALSE(texto.contains(ausente)) << texto.toStdString();
    }
}

// The folder this process's engine uses is the machine's default (the
// program never sets one of its own), and root is never refused.
TEST(PastaDeTravas, AdoMotorEhAPadraoDaMaquina) {
    const QString esperada = qEnvironmentVariableIsSet("FIREBIRD_LOCK")
                                 ? QDir::cleanPath(qEnvironmentVariable("FIREBIRD_LOCK"))
                                 : u"/tmp/firebird"_s;
    EXPECT_EQ(db::motor::pastaDeTravas(), esperada);
    if (::geteuid() == 0) EXPECT_EQ(db::motor::recusaDaPastaDeTravas(), QString());
}

}  // namespace
