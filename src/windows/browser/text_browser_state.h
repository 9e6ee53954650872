#pragma once
// What a text browser keeps between sessions and across navigation: its
// text group, main text, verse count, start verse, top text and per-text
// display sizes; saving it, restoring it from a possibly damaged file, and
// the go-to bar steps that keep its passage in range.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "windows/browser/text_browser_record.h"
#include "windows/browser/text_browser_scroll.h"

class TByteBuffer;

// Display sizes a row keeps for its text (steps 1..19).
struct TBrowserTextSizes {
  int32_t textSize = 4;
  int32_t referenceSize = 4;
};

// One stored per-text entry: a 64-byte name field and two 32-bit steps.
inline constexpr int32_t kBrowserSizeEntryBytes = 72;

// A text the list may hold: its corpus, language number, the standard
// books it contains.
struct TBrowserCandidate {
  std::string name;
  int16_t corpus = 0;
  int32_t language = 0;
  std::vector<int32_t> books;
};

class TTextBrowserState {
 public:
  std::string fGroupName;
  int32_t fGroupChoice = 1;  // 1 all texts, 2..4 by language, 6.. library groups
  std::string fMainTextName;
  int16_t fCorpus = 0;
  int32_t fNumVerses = 1;
  int32_t fStartVerse = -32768;
  int32_t fTopIndex = 1;
  int32_t fPendingTopIndex = 0;
  int32_t fTopOffset = 0;
  int32_t fSizeOffset = 0;
  int32_t fPendingSizeOffset = 0;
  int64_t fLinkID = 0;
  bool fRecycling = false;
  bool fAutoName = false;
  bool fCompare = false;
  std::string fCurrentTextName;
  std::vector<std::string> fTextNames;
  std::map<std::string, TBrowserTextSizes> fTextSizes;

  // The text list for the book holding the start verse (candidates in
  // installed order), keeping the top text where it can. A library group
  // (choice 5 and above) takes the installed texts among its names, in
  // their order.
  void RebuildTextList(const std::vector<TBrowserCandidate>& installed, int32_t targetBook, bool reset,
                       const std::vector<std::string>& groupTexts = {});

  // A go-to bar step from the start verse; beeps and changes nothing at
  // the ends.
  bool Step(const TBrowserVerseLayout& layout, EBrowserStep step, bool forward, bool shifted);

  // Save version, record, then the per-text sizes.
  void WriteDocState(TByteBuffer& buffer, int32_t& pos, bool swap) const;
  // Restores from a saved window. A record written by a newer version, or a
  // damaged one (counts that disagree or exceed the file), alerts and leaves
  // this state untouched: only that window stays closed.
  bool ReadDocState(TByteBuffer& buffer, int32_t& pos, bool swap);
};
