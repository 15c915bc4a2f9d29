// The column maps and writers the program ships, by annex pair. A pair of the
// code table that has neither here is refused by CRIAR_XML with a message
// naming the annex, so that no document goes out with an annex half written.
#include "export/tcems/MapaAnexo1RGF.h"
#include "export/tcems/MapasRGF.h"
#include "export/tcems/MapasRREO.h"
#include "export/tcems/TransparenciaMS.h"

namespace tcems {

std::map<ParAnexo, EscritorAnexo> escritoresDoPrograma() {
    return {
        {{u"RREO"_s, u"2"_s}, escreveAnexo2RREO},
        {{u"RREO"_s, u"9"_s}, escreveAnexo9RREO},
        {{u"RREO"_s, u"13"_s}, escreveAnexo13RREO},
        {{u"RREO"_s, u"17"_s}, escreveAnexo17RREO},
    };
}

std::map<ParAnexo, BlocoColunas> blocosDoPrograma() {
    return {
        {{u"RREO"_s, u"1"_s}, colunasAnexo1RREO},   {{u"RREO"_s, u"3"_s}, colunasAnexo3RREO},
        {{u"RREO"_s, u"5"_s}, colunasAnexo5RREO},   {{u"RREO"_s, u"6"_s}, colunasAnexo6RREO},
        {{u"RREO"_s, u"7"_s}, colunasAnexo7RREO},   {{u"RREO"_s, u"9"_s}, colunasAnexo9RREO},
        {{u"RREO"_s, u"10"_s}, colunasAnexo10RREO}, {{u"RREO"_s, u"14"_s}, colunasAnexo14RREO},
        {{u"RREO"_s, u"11"_s}, colunasAnexo11RREO}, {{u"RREO"_s, u"16"_s}, colunasAnexo16RREO},
        {{u"RREO"_s, u"17"_s}, colunasAnexo17RREO}, {{u"RREO"_s, u"18"_s}, colunasAnexo18RREO},
        {{u"RGF"_s, u"1E"_s}, colunasAnexo1RGF},    {{u"RGF"_s, u"1L"_s}, colunasAnexo1RGF},
        {{u"RGF"_s, u"2"_s}, colunasAnexo2RGF},     {{u"RGF"_s, u"3"_s}, colunasAnexo3RGF},
        {{u"RGF"_s, u"4"_s}, colunasAnexo4RGF},     {{u"RGF"_s, u"5E"_s}, colunasAnexo5RGF},
        {{u"RGF"_s, u"5L"_s}, colunasAnexo5RGF},    {{u"RGF"_s, u"6E"_s}, colunasAnexo6RGF},
        {{u"RGF"_s, u"6L"_s}, colunasAnexo6RGF},    {{u"RGF"_s, u"7"_s}, colunasAnexo7RGF},
    };
}

}  // namespace tcems
