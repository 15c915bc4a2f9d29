// The column maps and writers the program ships, by annex pair. A pair of the
// code table that has neither here is refused by CRIAR_XML with a message
// naming the annex, so that no document goes out with an annex half written.
#include "export/tcems/TransparenciaMS.h"

namespace tcems {

std::map<ParAnexo, EscritorAnexo> escritoresDoPrograma() { return {}; }

std::map<ParAnexo, BlocoColunas> blocosDoPrograma() { return {}; }

}  // namespace tcems
