#pragma once
// What the search tests share: a fake searching document that records what
// it was asked to show, text modules written from verses of words, and the
// operator names of the shipped string lists.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modules/text/ref_list.h"
#include "modules/text/word_group.h"
#include "search/search_context.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"

class TVersion;
struct TSearchResult;

// What a search found as plain numbers (verses, words, or a negative error
// code), to compare with a braced list.
using V = std::vector<int32_t>;

class TFakeSearchDoc : public TSearchDocument {
 public:
  TFakeSearchDoc() : fError(nullptr, 0, false) {}
  int16_t GetDocKind() const override { return fKind; }
  int32_t GetSearchType() const override { return fSearchType; }
  int16_t GetScope() const override { return fScope; }
  int16_t GetOptionMode() const override { return fOptionMode; }
  bool UsesVerseUnits() const override { return fVerseUnits; }
  bool FlexTypeChanged() const override { return fFlexChanged; }
  std::string GetName() const override { return "Search 1"; }
  const TVsGroupArray* GetSearchRange() const override { return fRange.GetRangeCount() > 0 ? &fRange : nullptr; }
  TError& GetError() override { return fError; }
  void ShowEntryError(bool runFlag, bool equalsFlag, int16_t field) override { ++fShown; }
  void ShowAlert(int16_t list, int16_t index, const std::string& insert) override {
    fAlertList = list;
    fAlertIndex = index;
    fAlertInsert = insert;
  }
  void Beep() override { ++fBeeps; }
  TSearchDocument* FindDocumentForSearch(const std::string& name) override {
    for (const auto& [windowName, window] : fWindows)
      if (windowName == name) return window;
    return nullptr;
  }
  const TRefList* GetResultRefs() const override { return fResultRefs; }
  TProtoVersion* GetVersion() const override { return fVersion; }
  bool UsesModuleLanguage(const TProtoVersion* module) const override { return fUsesModuleLanguage; }

  int16_t fKind = kSearchTabKind;
  int32_t fSearchType = kSearchWords;
  int16_t fScope = 0;
  int16_t fOptionMode = 1;
  bool fVerseUnits = true;
  bool fFlexChanged = false;
  TVsGroupArray fRange;
  TError fError;
  // Other open windows by name, and this window's result.
  std::vector<std::pair<std::string, TSearchDocument*>> fWindows;
  const TRefList* fResultRefs = nullptr;
  TProtoVersion* fVersion = nullptr;
  bool fUsesModuleLanguage = true;
  int fShown = 0;
  int fBeeps = 0;
  int16_t fAlertList = 0;
  int16_t fAlertIndex = 0;
  std::string fAlertInsert;
};

// The verses of a text as words; verse n of the writers' nine (Genesis 1: 3,
// Genesis 2: 2, Exodus 1: 4) unless chapters are given.
struct TVerseWords {
  std::vector<std::vector<std::string>> verses;
  std::vector<std::vector<int32_t>> chapterVerses = {{3, 2}, {4}};
  std::vector<std::string> bookNames = {"Genesis", "Exodus"};
  std::vector<std::string> bookAbbrevs = {"Gen", "Exod"};
  // The text's language; Greek and Hebrew lists are sorted in their letter order
  // as real modules store them.
  int16_t language = 1;
  // Key numbers beside the words ("" for none); a key-numbered text when given.
  std::vector<std::vector<std::string>> keys;
  bool writeIndex = true;
};

// Nine English verses (Genesis 1: 3, Genesis 2: 2, Exodus 1: 4).
TVerseWords EnglishVerses();

// The description of an untagged (or key-numbered) text: sorted word lists, one code
// per word, the word index and display entries of the words.
TTextModuleSpec MakeWordsSpec(const TVerseWords& words);
// A tagged text of the verses whose words are key-numbered ("god" keyed
// "KGOD") and lexically formed by their own spelling.
TTextModuleSpec SpellingTaggedSpec(const std::vector<std::vector<std::string>>& verses);
// The English verses as another text has them: verse 3 lacks "god".
std::vector<std::vector<std::string>> OtherEnglishVerses();
// A Greek text "GNT" of nine one-word verses: "agapa", "agaph", "logos",
// then "agapa" in the other six,
// with the lexical forms "agapao", "agape" and "logos".
TTextModuleSpec GreekLexicalSpec();
// Writes and opens a text in the folder.
std::unique_ptr<TVersion> OpenSpec(const TTextModuleSpec& spec, const std::string& folder,
                                   const std::string& name = "text.qvt");

// Runs the entry over the whole text for the document: the verses (1-based)
// that hit, or {-error} when the run fails; result is the run's own.
std::vector<int32_t> SearchVerses(TFakeSearchDoc& doc, TVersion* text, const std::string& entry,
                                  TSearchResult& result);

// Evaluates a parsed entry's tree over the text and runs its final parse:
// the verses (1-based) its terms matched. Failures are test failures.
std::vector<int32_t> FinalHitVerses(class TParseUnit* root, TVersion* text);

// Installs the English operator and command names (list 10800) for a test.
void LoadEnglishOperatorNames();
// The entry's tree as an S-expression: terms by their words, "(AND a b)".
std::string TreeText(const class TParseUnit* unit, const TVersion* text);
