#include "search/tab/selected_word_text.h"

#include <algorithm>
#include <memory>

#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "modules/text/display_list.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "search/tab/selection_search_text.h"
#include "search/tab/selection_tag_texts.h"
#include "text/user/text_group.h"

namespace {

bool RightToLeftOrTransliterated(int16_t language) {
  return language == 3 || language == 4 || language == 6 || language == 7 || language == 8;
}

}  // namespace

bool JoinsSelectedWords(int16_t language, bool tagged, bool flagBit11, bool toolOrParallel, bool literal) {
  return !toolOrParallel && !literal && RightToLeftOrTransliterated(language) && (tagged || flagBit11);
}

std::vector<int32_t> BoundariesInSelection(const std::vector<int32_t>& wordStarts, int32_t selectionStart,
                                           int32_t selectionEnd) {
  std::vector<int32_t> out;
  for (int32_t start : wordStarts)
    if (start > selectionStart && start < selectionEnd) out.push_back(start - selectionStart);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::string StripSearchSyntax(std::string text, bool transliteration, bool utf8) {
  auto syntax = [transliteration](unsigned char c) {
    switch (c) {
      case '(': case ')': case '<': case '>': case '[': case ']': return true;
      case '{': case '}': return !transliteration;
      default: return false;
    }
  };
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (syntax(c)) continue;
    if (!utf8 && (c == 178 || c == 179)) continue;
    // U+2264 and U+2265 are E2 89 A4 and E2 89 A5.
    if (utf8 && c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x89 &&
        (static_cast<unsigned char>(text[i + 2]) == 0xA4 || static_cast<unsigned char>(text[i + 2]) == 0xA5)) {
      i += 2;
      continue;
    }
    out += text[i];
  }
  return out;
}

bool SelectedWordText(TProtoPaneDoc* document, bool literal, bool wildcard, std::string& text) {
  text.clear();
  TProtoPane* pane = document != nullptr ? document->GetCurrentPane() : nullptr;
  TProtoVersion* module = pane != nullptr ? pane->fModule : nullptr;
  TUserTextGrp* paneText = pane != nullptr ? pane->GetPaneText() : nullptr;
  if (module == nullptr || paneText == nullptr) return false;
  std::u16string selected;
  paneText->GetSelectedText(selected);
  auto* version = dynamic_cast<TVersion*>(module);
  const bool unicode = module->IsUnicode();
  if (selected.empty()) return false;
  text = unicode ? UStrToAnsi(selected) : UStrToMacRoman(selected);
  const int16_t language = module->fLang;
  const bool toolOrParallel = module->IsToolModule() || module->IsParallelModule();
  // The boundaries count 8-bit characters; a Unicode text keeps its blanks.
  if (!unicode && version != nullptr && version->fDisplayList != nullptr &&
      JoinsSelectedWords(language, module->fTagged, version->fFlagBit11, toolOrParallel, literal)) {
    int32_t firstVerse = 0, lastVerse = 0, firstOffset = 0, lastOffset = 0;
    pane->GetSelectionRange(firstVerse, lastVerse, firstOffset, lastOffset);
    auto* list = dynamic_cast<TProtoRefList*>(document->GetRefList());
    // Word boundaries are known within one verse only.
    if (list != nullptr && firstVerse >= 1 && firstVerse == lastVerse &&
        (list->fEntireModule || firstVerse <= list->GetCount())) {
      TIntArray* ends = nullptr;
      bool err = false;
      int32_t count = 0;
      version->fDisplayList->ReadEntryBytes(ends, version->fDisplayList->EntryOf(list->RefAt(firstVerse)), err, count);
      std::unique_ptr<TIntArray> owned(ends);
      if (!err && owned != nullptr) {
        // Word w + 1 begins one character before word w's stored end.
        std::vector<int32_t> starts;
        for (int32_t w = 1; w < owned->Count(); ++w) starts.push_back(owned->Get(w) - 1);
        // The pane counts right-to-left offsets from 1.
        const int32_t shift = language == 3 || language == 6 || language == 7 || language == 8 ? 1 : 0;
        const int32_t start = firstOffset - shift;
        text = JoinAtWordBoundaries(text, BoundariesInSelection(starts, start, start + static_cast<int32_t>(text.size())),
                                    language, false);
      }
    }
  }
  text = StripSearchSyntax(text, language == 4, unicode);
  if (!unicode && !CleanSearchWord(text, language, wildcard, literal)) return false;
  return !text.empty();
}
