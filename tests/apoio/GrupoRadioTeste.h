#pragma once
// What the tests read of a radio group (platform/ui/GrupoRadio.h): its
// buttons as the user sees them.
#include <QStringList>

class GrupoRadio;

// The items' captions, in order.
QStringList itensDoGrupo(const GrupoRadio& grupo);
