#pragma once

// What the program sets up around Qt itself, before and after the
// application object exists.

// Before the application object: the attributes the embedded web browser
// needs, and (when the program runs as root, where the browser's sandbox
// cannot start) the browser without its sandbox.
void preparaAntesDaAplicacao();

// After the application object: Qt's own texts (file and print dialogs,
// standard buttons, the text fields' context menu) in Brazilian Portuguese.
// Returns false when Qt's translations are not installed; the program then
// goes on with Qt's English texts.
bool instalaTraducaoQt();
