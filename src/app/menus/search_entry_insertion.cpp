#include "app/menus/search_entry_insertion.h"

#include <memory>

#include "app/commands/menu_command.h"
#include "app/core/proto_prog.h"
#include "app/startup/version_info_lists.h"
#include "foundation/text_convert.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/target/menu_bar.h"
#include "app/menus/document_menus.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"

TEntryInsertionHooks gEntryInsertionHooks;

namespace {

constexpr int16_t kCommandWordsList = 10800;
constexpr int16_t kGeneratedNamesList = 10400;

void Insert(TDocument* document, TWindow* window, const TMenuEntryInsertion& insertion) {
  if (gEntryInsertionHooks.insertIntoEntry != nullptr) gEntryInsertionHooks.insertIntoEntry(document, window, insertion);
}

TMenuEntryInsertion Selecting(const std::u16string& text, int32_t fromEnd, int32_t length) {
  TMenuEntryInsertion insertion;
  insertion.text = text;
  insertion.selectFromEnd = fromEnd;
  insertion.selectLength = length;
  return insertion;
}

// Tags that need more than their name carry "…" in the tag menu.
bool TagItemOpensDialog(int16_t item) {
  std::u16string title;
  if (TMenu* tags = GetMenuByNumber(kTagSubmenu)) GetMenuItemTitle(tags, item, title);
  return !title.empty() && title.back() == u'\u2026';
}

bool IsToolWindowKind(int16_t kind) { return kind == 6 || kind == 17; }

// Kinds that fit, most fitting first; each inner list is one rank.
std::vector<std::vector<int16_t>> FittingKinds(TDocument* front, int16_t command) {
  const int16_t kind = front->GetDocKind();
  int16_t language = 0;
  front->GetLanguage(language);
  const bool hebrewTool = IsToolWindowKind(kind) && language == 3;
  if (IsToolWindowKind(kind)) {
    if (command == 9) return {{6, 17}, {1}};
    if (command == 10) return hebrewTool ? std::vector<std::vector<int16_t>>{{1}, {5, 8}} : std::vector<std::vector<int16_t>>{};
    if (command == 14) return hebrewTool ? std::vector<std::vector<int16_t>>{{6, 17}, {1}} : std::vector<std::vector<int16_t>>{{6, 17}};
    return {};
  }
  if (kind == 7) return {{7}};
  if (kind == 15) return {{6, 2}, {1}, {5, 8}};
  switch (command) {
    case 9: return {{1}, {2}};
    case 10:
    case 12: return {{1}, {5, 8}};
    case 11:
    case 14: return {{1}};
    default: return {};
  }
}

}  // namespace

std::u16string SearchCommandName(int16_t command) {
  return SearchCommandNameOf(command, ListText(kCommandWordsList, command));
}

std::u16string BeforeLastCharacter(const std::u16string& name, const std::u16string& text) {
  if (name.empty()) return text;
  return name.substr(0, name.size() - 1) + text + name.back();
}

std::vector<TDocument*> ArgumentDocuments(TDocument* front, int16_t command) {
  std::vector<TDocument*> found;
  if (front == nullptr) return found;
  TDocumentList* all = nullptr;
  GetAllDocuments(all);
  std::unique_ptr<TDocumentList> owned(all);
  if (all == nullptr) return found;
  for (const std::vector<int16_t>& rank : FittingKinds(front, command)) {
    for (int32_t i = 1; i <= all->Count(); ++i) {
      TDocument* doc = all->GetDoc(i);
      if (doc == nullptr || doc == front) continue;
      bool fits = false;
      for (int16_t k : rank) fits = fits || doc->GetDocKind() == k;
      // The module-language command takes only searches that follow their module.
      if (fits && command == 11 && front->GetDocKind() != 15 && !doc->UsesModuleLanguage()) fits = false;
      if (fits) found.push_back(doc);
    }
    if (!found.empty()) break;
  }
  return found;
}

void TProtoProg::InsertSearchCommandFor(int16_t command, TDocument* entry, bool toolbarField, TWindow* window) {
  std::u16string name = SearchCommandName(command);
  auto argumentCommand = [&](std::u16string text) {
    text = BeforeLastCharacter(text, u" ");
    if (command == 12) {
      if (gEntryInsertionHooks.linkDialog != nullptr) gEntryInsertionHooks.linkDialog(entry, text, command, window);
      return;
    }
    const std::vector<TDocument*> documents = toolbarField ? std::vector<TDocument*>() : ArgumentDocuments(entry, command);
    if (documents.size() > 1) {
      if (gEntryInsertionHooks.linkDialog != nullptr) gEntryInsertionHooks.linkDialog(entry, text, command, window);
    } else if (documents.size() == 1) {
      const std::u16string other = documents[0]->GetName();
      Insert(entry, window, Selecting(BeforeLastCharacter(text, other), static_cast<int32_t>(other.size()) + 1,
                                      static_cast<int32_t>(other.size())));
    } else {
      Insert(entry, window, Selecting(BeforeLastCharacter(text, u"?"), 2, 1));
    }
  };
  switch (command) {
    case 7:
    case 13: {
      const std::u16string extra = ListText(kGeneratedNamesList, command == 7 ? 3 : 20);
      Insert(entry, window, Selecting(BeforeLastCharacter(name, extra), static_cast<int32_t>(extra.size()), 1));
      break;
    }
    case 9:
    case 10:
    case 11:
    case 14: argumentCommand(name); break;
    case 12: argumentCommand(BeforeLastCharacter(name, ListText(kGeneratedNamesList, 19))); break;
    case 15:
    case 16:
    case 17:
    case 19:
    case 20: Insert(entry, window, Selecting(BeforeLastCharacter(name, u" ?"), 2, 1)); break;
    case 18:
      if (gEntryInsertionHooks.textFunctionDialog != nullptr) gEntryInsertionHooks.textFunctionDialog(entry, window);
      break;
    case 21:
      if (gEntryInsertionHooks.fieldDialog != nullptr) gEntryInsertionHooks.fieldDialog(entry, name, window);
      break;
    default: Insert(entry, window, Selecting(name, 0, 0)); break;
  }
}

void TProtoProg::InsertSearchTagFor(int16_t item, int16_t language, TWindow* window, TDocument* document,
                                    const std::string& moduleName) {
  const int16_t last = TagMenuLastFixedItem();
  if (last <= 0) return;
  if (item == last) {
    const std::u16string text = BeforeLastCharacter(SearchCommandName(23), u" ");
    TMenuEntryInsertion insertion = Selecting(text, static_cast<int32_t>(text.size()) - 1, static_cast<int32_t>(text.size()) - 2);
    insertion.flags = kInsertTag;
    Insert(document, window, insertion);
  } else if (item == last - 1) {
    Insert(document, window, Selecting(BeforeLastCharacter(SearchCommandName(22), u" ?"), 2, 1));
  } else if (item > last) {
    if (gEntryInsertionHooks.syntaxItem != nullptr) gEntryInsertionHooks.syntaxItem(document, window, item, moduleName);
  } else if (TagItemOpensDialog(item)) {
    if (gEntryInsertionHooks.tagDialog != nullptr) gEntryInsertionHooks.tagDialog(document, item, language);
  } else {
    const bool greek = language == 1 || language == 2;
    TMenuEntryInsertion insertion;
    insertion.text = u"[" + ListText(greek ? 5000 : 6000, item) + u"]";
    insertion.flags = kInsertTag;
    Insert(document, window, insertion);
  }
}
