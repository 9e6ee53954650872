#include "search/construct/gram_syntax_insert.h"

#include "app/menus/document_menus.h"
#include "app/menus/search_entry_insertion.h"
#include "documents/views/text_view_controller.h"
#include "foundation/text_convert.h"
#include "panes/tagparse/syntax_labels.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_syntax_dialogs.h"
#include "search/construct/gram_syntax_text.h"

namespace {

constexpr int16_t kTellwickElementList = 5507;
constexpr int16_t kETCBCElementList = 5605;
// The menu's syntax section follows a separator and its heading.
constexpr int16_t kSyntaxSectionLead = 2;

}  // namespace

int16_t SyntaxElementListEntry(int16_t syntaxKind, int16_t position, int16_t& list) {
  switch (syntaxKind) {
    case kSyntaxEtcbc: list = kETCBCElementList; return position;
    case kSyntaxAF: list = kAFElementList; return position;
    default: list = kTellwickElementList; return static_cast<int16_t>(position + 2);
  }
}

void InsertSyntaxElement(int16_t position, int16_t syntaxKind, TDocument* searchDoc, TWindow* window) {
  if (searchDoc == nullptr || position < 1) return;
  if (syntaxKind == kSyntaxAF && position == kAFTextElementPosition) {
    OpenAFSyntaxTextElementDlg(nullptr, searchDoc, true);
    return;
  }
  int16_t list = 0;
  const int16_t entry = SyntaxElementListEntry(syntaxKind, position, list);
  std::u16string name;
  GetListString(list, entry, name);
  if (name.empty()) return;
  UpperCaseW(name);
  TMenuEntryInsertion insertion;
  insertion.text = u"[" + name + u"]";
  insertion.flags = kInsertTag;
  if (gEntryInsertionHooks.insertIntoEntry != nullptr) {
    gEntryInsertionHooks.insertIntoEntry(searchDoc, window, insertion);
  } else if (auto* entryText = dynamic_cast<TTextViewController*>(searchDoc)) {
    entryText->InsertIntoEntry(UStrToAnsi(insertion.text), 0);
  }
}

void InstallSyntaxElementInsertion() {
  if (gSyntaxDatabaseKindProc == nullptr) {
    gSyntaxDatabaseKindProc = [](const std::string& name, bool greek) -> int16_t {
      return GetSyntaxDatabaseKind(nullptr, name, greek);
    };
  }
  gEntryInsertionHooks.syntaxItem = [](TDocument* document, TWindow* window, int16_t item,
                                       const std::string& moduleName) {
    const int16_t position = static_cast<int16_t>(item - TagMenuLastFixedItem() - kSyntaxSectionLead);
    const int16_t kind = gSyntaxDatabaseKindProc != nullptr ? gSyntaxDatabaseKindProc(moduleName, false) : 0;
    InsertSyntaxElement(position, kind, document, window);
  };
}
