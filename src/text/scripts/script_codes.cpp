#include "text/scripts/script_codes.h"

bool IsRightToLeftScript(int16_t code) {
  return code == kScriptHebrew || code == kScriptSyriac || code == kScriptArabic ||
         code == kScriptPaleoHebrew;
}

void GetGreekExportFontName(int16_t number, std::string& name) {
  switch (number) {
    case 2: name = "SPIonic"; break;
    case 3: name = "TekniaGreek"; break;
    case 4: name = "GraecaII"; break;
    default: name = "Corvessa"; break;
  }
}

void GetHebrewExportFontName(int16_t number, std::string& name) {
  switch (number) {
    case 2: name = "SPTiberian"; break;
    case 3: name = "Hebraica"; break;
    case 4: name = "SuperHebrew"; break;
    default: name = "Tamberin"; break;
  }
}
