// A tool window opened from a Library row that matched an author goes to that
// author's works: the Library's author search runs in the window's AUTHOR
// field.

#include "app/wiring/library_author_search.h"

#include <string>

#include "foundation/debug_log.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "library/library_open_rows.h"
#include "library/library_opening.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"
#include "windows/tools/helps_search_doc.h"

namespace {

constexpr const char* kAuthorFieldName = "AUTHOR";

class TToolAuthorSearch : public TAuthorSearchSite {
 public:
  explicit TToolAuthorSearch(THelpsSearchDoc* window) : fWindow(window) {}

  bool HasAuthorField() override { return AuthorField() > 0; }

  bool SearchAuthorField(const std::string& text) override {
    const int16_t field = AuthorField();
    if (field <= 0 || text.empty()) return false;
    fWindow->SetSearchField(field, true);
    fWindow->SetEntryBytes(InEntryEncoding(text), true);
    fWindow->UpdateEntryLanguage(true);
    fWindow->EntryModified();
    // The attempts that find nothing are no faults to report.
    fWindow->fQuiet = true;
    bool ran = false;
    fWindow->DoOKButton(false, true, ran);
    fWindow->fQuiet = false;
    // A run that found something takes its entry as current.
    const bool found = !fWindow->IsEntryModified();
    WriteDebugLog("Author search \"" + MacRomanToUTF8(text) + "\" in " + fWindow->fTool->GetModuleName() +
                  (found ? ": found" : ": nothing"));
    return found;
  }

  void SaveFieldAndPosition() override {
    fSavedField = fWindow->fField;
    fSavedPosition = fWindow->GetCurrentVerse();
  }

  void RestoreFieldAndPosition() override {
    fWindow->SetSearchField(fSavedField, true);
    fWindow->SetEntryBytes(std::string(), true);
    fWindow->UpdateEntryLanguage(true);
    if (fSavedPosition > 0) fWindow->ScrollToPosition(fSavedPosition, true, false, false, true);
  }

 private:
  // The number of the tool's field named AUTHOR (case ignored); 0 when none.
  int16_t AuthorField() const {
    if (fWindow->fTool == nullptr) return 0;
    for (int16_t field = 1; field <= fWindow->GetNumFields(); ++field) {
      if (TStrArray::EqualItems(fWindow->FieldName(field), kAuthorFieldName, kFieldIgnoreCase)) return field;
    }
    return 0;
  }

  std::string InEntryEncoding(const std::string& macRoman) const {
    const TUserText* entry = fWindow->fEntryText.get();
    const bool utf8 = entry != nullptr && entry->fText && entry->fText->fUTF8;
    return utf8 ? MacRomanToUTF8(macRoman) : macRoman;
  }

  THelpsSearchDoc* fWindow;
  int16_t fSavedField = 1;
  int32_t fSavedPosition = 0;
};

TAuthorSearchSite* ToolAuthorSearch(TDocument* toolWindow) {
  THelpsSearchDoc* window = AsHelpsSearchDoc(toolWindow);
  if (window == nullptr || window->fTool == nullptr) return nullptr;
  return new TToolAuthorSearch(window);
}

}  // namespace

void InstallLibraryAuthorSearch() { gLibraryOpeningHooks.authorSearchSite = &ToolAuthorSearch; }

void RemoveLibraryAuthorSearch() {
  if (gLibraryOpeningHooks.authorSearchSite == &ToolAuthorSearch) gLibraryOpeningHooks.authorSearchSite = nullptr;
}
