// Syntax modules: the settings layer reads their headers, and the text layer
// learns which annotation form a text's syntax data uses.

#include <memory>

#include "app/wiring/lower_layer_services.h"
#include "modules/text/version.h"
#include "modules/text/words/syntax_word_info.h"
#include "settings/files/module_version_info.h"
#include "settings/texts/syntax_records.h"

namespace {

std::unique_ptr<TRecord> ReadSyntaxHeader(TFile* file, bool& error) {
  TTextHeader* header = nullptr;
  ReadTextHeaderFromFile(file, header, error);
  std::unique_ptr<TRecord> owned(header);
  if (error) owned.reset();
  return owned;
}

// The two Hebrew syntax databases have their own forms; every other text
// uses the first.
int32_t SyntaxDialect(const TVersion& text) { return HebrewDatabaseOfModule(0, text.GetModuleName()); }

}  // namespace

void InstallSyntaxServices() {
  gSyntaxHeaderReader = &ReadSyntaxHeader;
  SetSyntaxDialectGetter(&SyntaxDialect);
}

void RemoveSyntaxServices() {
  gSyntaxHeaderReader = nullptr;
  SetSyntaxDialectGetter(nullptr);
}
