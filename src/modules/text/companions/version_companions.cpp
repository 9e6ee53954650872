// The companion modules of a text: finding its gloss, roots, syntax modules
// and diagram, and the verse walks over its syntax modules.

#include "modules/text/companion_modules.h"
#include "modules/text/version.h"

void TVersion::FindGlossAndRoots() {}

void TVersion::FindSyntaxModules() {}

void TVersion::OpenSyntaxModule(int32_t, const std::string&) {}

void TVersion::FindDiagram() {}

TSyntax* TVersion::SyntaxModule(int32_t syntaxNumber) const {
  return fSyntaxModules ? fSyntaxModules->GetSyntax(syntaxNumber) : nullptr;
}

void TVersion::SyntaxEntryOfVerse(int32_t, int32_t, int32_t& entry) const { entry = 0; }

bool TVersion::SyntaxOffsetOfVerse(int32_t, int32_t, int32_t& offset) const {
  offset = 0;
  return false;
}

bool TVersion::FindSyntaxNodeStart(int32_t, int32_t, bool, int32_t& position, int32_t& steps) const {
  position = steps = 0;
  return false;
}
