#pragma once
#include "export/sigap/ArquivoPlano.h"
#include "export/sigap/ContextoSigap.h"

namespace sigap {

// The publication file "Publicidade.xml": the rows of "PublicacaoSIGAP.XML"
// (written by the SIGAP file generator, a separate program) of this entity
// and of the RREO bimester's last day. Entity codes compare zero-padded;
// DataRef compares as a date when the file stores a date, else as its
// trimmed text "dd/mm/yyyy". The file bar counts the selected rows.
RegistrosSigap Publicidade(const ContextoSigap& ctx);

}  // namespace sigap
