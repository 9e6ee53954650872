// The term a word study starts from: the selection as the search engine
// reads it, cleaned of the lemma's decorations.

#include <string>

#include "foundation/text_convert.h"
#include "modules/text/proto_version.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "panes/document/pane_commands.h"
#include "text/user/text_group.h"

namespace {

bool IsQuote(char c) { return c == '"' || c == '\''; }

void CutAt(std::string& term, const std::string& what) {
  size_t at = term.find(what);
  if (at != std::string::npos) term.erase(at);
}

void TrimBlanks(std::string& term) {
  size_t first = term.find_first_not_of(' ');
  if (first == std::string::npos) {
    term.clear();
    return;
  }
  term.erase(0, first);
  term.erase(term.find_last_not_of(' ') + 1);
}

// Removes the shorter of the first two words (the first on a tie).
void DropShorterOfFirstTwoWords(std::string& term) {
  size_t firstEnd = term.find(' ');
  if (firstEnd == std::string::npos) return;
  size_t secondStart = term.find_first_not_of(' ', firstEnd);
  if (secondStart == std::string::npos) return;
  size_t secondEnd = term.find(' ', secondStart);
  if (secondEnd == std::string::npos) secondEnd = term.size();
  if (secondEnd - secondStart < firstEnd)
    term.erase(firstEnd, secondEnd - firstEnd);
  else
    term.erase(0, secondStart);
}

}  // namespace

void TrimLemma(std::string& term) {
  if (!term.empty() && term[0] == '(') {
    size_t close = term.find(')');
    if (close != std::string::npos) term.erase(close + 1);
    size_t plus = term.find('+');
    if (plus != std::string::npos) {
      term.erase(0, plus + 1);
      size_t next = term.find('+');
      if (next != std::string::npos) term.erase(0, next);
    }
    if (term.find(',') != std::string::npos)
      CutAt(term, ",");
    else
      CutAt(term, ")");
    return;
  }
  std::erase(term, '=');
  bool quoted = !term.empty() && IsQuote(term[0]);
  size_t blank = term.find(' ');
  if (blank == std::string::npos) return;
  term.erase(blank);
  if (quoted) term += '"';
}

void TrimHebrewLemma(std::string& term) {
  // Each bracketed part goes with the character before it; one at the very
  // start has none, so only the brackets and what they hold go.
  for (size_t open = term.find('['); open != std::string::npos; open = term.find('[')) {
    size_t from = open > 0 ? open - 1 : 0;
    size_t close = term.find(']', open);
    term.erase(from, close == std::string::npos ? std::string::npos : close + 1 - from);
  }
  std::erase(term, '=');
  for (int pass = 0; pass < 2; ++pass) DropShorterOfFirstTwoWords(term);
  CutAt(term, " ");
  if (!term.empty() && IsQuote(term[0])) {
    if (term[0] != '"') term.insert(term.begin(), '"');
    if (term.size() < 2 || term.back() != '"') term += '"';
  }
  size_t underscore = term.find('_');
  if (underscore != std::string::npos) {
    term.erase(underscore, 2);
    if (underscore < term.size() && term[underscore] >= '0' && term[underscore] <= '9') term.erase(underscore, 1);
  }
}

bool GetWordStudyTerm(TProtoPaneDoc* document, TProtoVersion* module, std::string& term, int16_t kind) {
  term.clear();
  if (document == nullptr || module == nullptr || kind < 1 || kind > 3) return false;
  auto searchText = [&](bool formA, bool formB, std::string& text) {
    return gPaneCommandHooks.selectionSearchText != nullptr &&
           gPaneCommandHooks.selectionSearchText(document, module, formA, formB, text) && !text.empty();
  };
  if (module->fTagged) {
    if (!searchText(kind == 3, kind >= 2, term)) return false;
    TrimBlanks(term);
    if (module->fLang == 3)
      TrimHebrewLemma(term);
    else
      TrimLemma(term);
    return !term.empty();
  }
  if (kind == 1) {
    TProtoPane* pane = document->GetCurrentPane();
    TUserTextGrp* text = pane != nullptr ? pane->GetPaneText() : nullptr;
    if (text == nullptr) return false;
    std::u16string selected;
    text->GetSelectedText(selected);
    term = UStrToMacRoman(selected);
    TrimBlanks(term);
    CutAt(term, " ");
    return !term.empty();
  }
  if (kind == 2 && searchText(false, true, term)) {
    CutAt(term, " [");
    return !term.empty();
  }
  term.clear();
  return false;
}
