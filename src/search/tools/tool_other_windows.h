#pragma once
// Other windows' hits in a tool search: the tool entries that cite the verses
// another window shows, and the refinement of such a list by the tool's
// fields in the language of another search tab's text, through that tab's
// search words.

#include <cstdint>
#include <string>
#include <vector>

#include "search/tools/tool_term_eval.h"

class TObj;
class TVersion;

// What a tool search takes of another window: its text, the verses it shows
// (verse indexes of that text) and, for a search tab, its current search
// words (word numbers of the text's word list).
struct TToolOtherWindow {
  TVersion* fText = nullptr;
  std::vector<int32_t> fVerses;
  std::vector<int32_t> fSearchWords;
};

// A text window or search tab on screen as a tool search sees it; false for
// any other object.
bool ReadToolOtherWindow(TObj* doc, TToolOtherWindow& out);

// The entries of the window's tool whose first field (a scripture list)
// cites one of the verses of text, as positions of field 1's word index.
// False when the field is no loadable scripture list or the look-up fails.
bool MapVersesToToolEntries(TToolSearchWindow& window, const TVersion& text, const std::vector<int32_t>& verses,
                            TToolSlotList& list);

// The tool's fields by language: entry L (1 to 3) is the first field after
// field 1 in language L, entry L + 3 the second one (0: none).
int32_t ToolFieldForLanguageEntry(TToolSearchWindow& window, int32_t entry);

// The per-language fields of the window's tool and the other tab's words.
class TToolTabLanguageFields : public TToolLanguageFields {
 public:
  TToolTabLanguageFields(TToolSearchWindow& window, const TToolOtherWindow& other)
      : fWindow(window), fOther(other) {}
  int32_t FieldForEntry(int32_t entry) const override { return ToolFieldForLanguageEntry(fWindow, entry); }
  // Each search word's text looked up in the field's list (a Hebrew word not
  // found tries its consonant-class spellings); the words found, each once,
  // looked up in the field's index.
  bool FindFieldHits(int32_t field, TToolSlotList& found) override;

 private:
  TToolSearchWindow& fWindow;
  const TToolOtherWindow& fOther;
};
