#include "windows/search/entry_routines.h"

#include <algorithm>
#include <set>

#include "documents/entry/entry_doc.h"
#include "foundation/text_convert.h"
#include "foundation/char_array.h"
#include "framework/application/application.h"
#include "framework/documents/item_operations.h"
#include "modules/entry/module_entry.h"
#include "modules/text/proto_version.h"
#include "modules/text/version.h"
#include "panes/core/proto_pane.h"
#include "panes/textwindow/pane_doc.h"

TFindDocumentByName gFindDocumentByName = nullptr;

namespace {

bool IsSearchChar(uint8_t c) {
  switch (c) {
    case '(': case ')': case '<': case '>': case '[': case ']': case '{': case '}':
    case '"': case '\'': case '=': case '*': case '+': case ',': case '-': case '.':
    case '?': case '@':
      return true;
    default:
      return false;
  }
}

TDocument* FindByName(const std::u16string& name, const TDocument* excluded, bool wholeName) {
  if (gFindDocumentByName != nullptr) return gFindDocumentByName(name, excluded, wholeName);
  TApplication* app = TheApplication();
  return app != nullptr ? app->FindDocumentByName(name, excluded, wholeName) : nullptr;
}

void TrimEntryBlanks(std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) {
    s.clear();
    return;
  }
  size_t e = s.find_last_not_of(' ');
  s = s.substr(b, e - b + 1);
}

}  // namespace

bool HasSearchSyntax(const std::string& chars) {
  for (size_t i = chars.size(); i > 0; --i)
    if (IsSearchChar(static_cast<uint8_t>(chars[i - 1]))) return true;
  return false;
}

bool HasSearchSyntax(const TCharArray& chars) {
  for (int32_t i = chars.GetSize() - 1; i >= 0; --i)
    if (IsSearchChar(chars.GetByte(i))) return true;
  return false;
}

bool ExpandWindowReferences(TDocument* document, std::string& entry, std::string* cycleName) {
  std::set<TDocument*> visited;
  for (;;) {
    TrimEntryBlanks(entry);
    if (entry.size() < 2 || entry[0] != '[' || (entry[1] != 'L' && entry[1] != 'l')) return true;
    size_t p = entry.find(' ');
    size_t q = entry.find(']');
    if (p == std::string::npos || q == std::string::npos || q <= p) return true;
    std::string name = entry.substr(p + 1, q - p - 1);
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    std::u16string uname = MacRomanToUStr(name);
    TDocument* found = FindByName(uname, document, true);
    if (found == nullptr) found = FindByName(uname, document, false);
    if (found == nullptr || found == document || found->GetDocKind() != 1 || found->UsesModuleLanguage())
      return true;
    auto* other = dynamic_cast<TEntryDoc*>(found);
    if (other == nullptr) return true;
    if (!visited.insert(found).second) {
      if (cycleName != nullptr) *cycleName = name;
      return false;
    }
    std::string text = other->EntryBytes();
    if (q + 1 >= entry.size())
      entry = text;
    else
      entry = text + entry.substr(q + 1);
  }
}

bool NormaliseFinalLetters(std::string& bytes, int16_t language) {
  bool changed = false;
  for (char& ch : bytes) {
    auto c = static_cast<uint8_t>(ch);
    if (language == 2 && c == 167) {
      ch = 's';
      changed = true;
    } else if (language == 3 && (c == 'K' || c == 'M' || c == 'N' || c == 'P' || c == 'X')) {
      ch = static_cast<char>(c + ('a' - 'A'));
      changed = true;
    }
  }
  return changed;
}

bool RetryAsSearchType3(TEntryDoc* document, int16_t code) {
  if (code != 1) return false;
  if (document != nullptr) {
    document->ChangeSearchType(3, false);
    bool ok = false;
    document->DoOKButton(false, true, ok);
  }
  return true;
}

bool SetMainTextByName(TPaneDoc* document, const std::string& name) {
  if (document == nullptr) return false;
  TProtoVersion* text = nullptr;
  if (gPaneDocHooks.openText != nullptr)
    text = gPaneDocHooks.openText(name);
  else
    text = GetTextModule(name, kOpenMayLocate);
  if (text == nullptr) return false;
  SetItemText(document->GetView(), kPaneDocModulePopupItem, name);
  TProtoVersion* old = document->MainText();
  document->fMainModule = text;
  document->SetMainModule(text, old);
  for (int32_t n = 1; n <= document->GetPaneCount(); ++n) {
    TProtoPane* pane = document->GetPane(n);
    if (pane != nullptr && pane->GetPaneKind() == kTextPane) InvalidateItem(pane->GetView(), kPaneTextItem);
  }
  return true;
}
