#include "modules/text/references/error_version.h"

#include "foundation/char_array.h"
#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "modules/text/verse_match.h"
#include "modules/text/verse_table.h"
#include "settings/records/pane_display_rec.h"

namespace {
constexpr const char* kErrorText = "ERROR";
}

TVersionError::TVersionError(const std::string& moduleName, EModuleErrorType kind)
    : TVersion(nullptr) {
  SetModuleName(moduleName);
  fLoadError = kind;
  WriteDebugLog("Error loading \"" + moduleName + "\". errType = " + ModuleErrorName(kind));
  fLongName = fDocName = fVersionText = kErrorText;
  fInfoText = std::make_unique<TCharArray>(std::string(kErrorText));
  fInfoLength = 5;
  fListIndex = 0;
  fLang = 1;
  fUnicode = true;
  fBookNames = std::make_unique<TStrArray>();
  fBookNames->Add(kErrorText);
  fBookAbbrevs = std::make_unique<TStrArray>();
  fBookAbbrevs->Add(kErrorText);
  fVsTable.reset(TVsTable::CreateEmpty());
  fMatchFacts = TVsMatchModuleFacts{};
  fVsMatch.reset(TVsMatch::CreateEmpty(&fMatchFacts));
  fVsMatch->fVsTable = fVsTable.get();
  fVerseDisplay = std::make_unique<TVerseDisplayRec>();
}

TVersionError::~TVersionError() = default;
