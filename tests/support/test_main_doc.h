#pragma once
// A search window for tests until the search tab exists: RunSearch fills
// the hit list with the positions it was given, or fails with a code and
// the word the failure names.

#include <cstdint>
#include <string>
#include <vector>

#include "panes/browse/word_stat_arrays.h"
#include "panes/core/proto_pane.h"
#include "text/user/error_record.h"
#include "windows/search/hit_list.h"
#include "windows/search/main_doc.h"

class TTestMainDocPane : public TProtoPane {
 public:
  TTestMainDocPane(TProtoPaneDoc* doc, int32_t kind) : TProtoPane(doc, kind) { fFollowsPosition = true; }
  bool ScrollToUnit(int32_t, bool, bool, bool, bool) override { return true; }
};

class TTestMainDoc : public TMainDoc {
 public:
  explicit TTestMainDoc(TProtoVersion* text, bool startWithContext1 = false)
      : TMainDoc(text, false, false, startWithContext1) {}
  void MakePane(int32_t kind, TProtoPane*& pane) override { pane = new TTestMainDocPane(this, kind); }
  bool RunSearch(bool flag, const std::string& entry, TDocument* other) override {
    fSearches.push_back({entry, fSearchType});
    if (fFail) {
      fError->fCode = fFailCode;
      fError->fInsert = fFailWord;
      return false;
    }
    fHitList->Reset(fHitList->fModule, fHitList->fDirectory);
    for (int64_t position : fPositions) fHitList->AddHitWord(TWdStatInfo{}, position);
    if (TProtoVersion* text = MainText()) fSearchedModuleName = text->GetModuleName();
    return true;
  }
  void ScrollToPosition(int32_t position, bool scroll, bool fromText, bool following, bool update) override {
    fScrolledTo.push_back(position);
    TMainDoc::ScrollToPosition(position, scroll, fromText, following, update);
  }

  struct Search {
    std::string entry;
    int32_t searchType;
  };
  std::vector<Search> fSearches;
  std::vector<int64_t> fPositions;
  std::vector<int32_t> fScrolledTo;
  bool fFail = false;
  int32_t fFailCode = 0;
  std::string fFailWord;
};
