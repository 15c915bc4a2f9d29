#pragma once
// What the tests read of a radio group (platform/ui/GrupoRadio.h): its
// buttons as the user sees them.
#include <QStringList>

class GrupoRadio;

// The items' captions, in order.
QStringList itensDoGrupo(const GrupoRadio& grupo);

// Clicks item `item` (0 for the first) as the user does: the group's
// clicado signal follows, and whatever the program connected to it.
void clicaItem(GrupoRadio& grupo, int item);
