// Reference ranges found in the text the PDF reader extracts.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "modules/imports/pdf_reference_marking.h"

namespace {

// References are "Jn " and a chapter:verse; continuations "; chapter:verse".
// Chapter 99 does not exist in the tool.
class TFakeFinder : public TImportReferenceFinder {
 public:
  static int32_t NumberRun(const std::string& t, size_t at) {
    size_t p = at;
    while (p < t.size() && std::isdigit(static_cast<unsigned char>(t[p]))) ++p;
    if (p == at || p >= t.size() || t[p] != ':') return 0;
    size_t q = ++p;
    while (q < t.size() && std::isdigit(static_cast<unsigned char>(t[q]))) ++q;
    return q == p ? 0 : static_cast<int32_t>(q - at);
  }
  bool FindBackward(const std::string& text, int32_t lowLimit, int32_t position, int32_t& start,
                    int32_t& length) override {
    ++fBackwardCalls;
    for (int32_t p = position - 3; p >= lowLimit; --p) {
      if (text.compare(static_cast<size_t>(p), 3, "Jn ") != 0) continue;
      int32_t run = NumberRun(text, static_cast<size_t>(p) + 3);
      if (run == 0 || p + 3 + run > position) continue;
      start = p;
      length = 3 + run;
      return true;
    }
    return false;
  }
  bool FindFollowing(const std::string& text, int32_t from, int32_t limit, int32_t& start,
                     int32_t& length) override {
    if (text.compare(static_cast<size_t>(from), 2, "; ") != 0) return false;
    int32_t run = NumberRun(text, static_cast<size_t>(from) + 2);
    if (run == 0 || from + 2 + run > limit) return false;
    start = from + 2;
    length = run;
    return true;
  }
  bool ParsesForTool(const std::string& reference) override {
    return reference.find(" 99:") == std::string::npos;
  }
  int fBackwardCalls = 0;
};

using RangeList = std::vector<std::pair<int32_t, int32_t>>;

class PDFRefs : public ::testing::Test {
 protected:
  void Add(const std::string& paragraph) {
    fManager.fText += paragraph;
    fManager.fTextLen = static_cast<int32_t>(fManager.fText.size());
    fManager.ProcessNewText();
  }
  std::string At(const std::pair<int32_t, int32_t>& r) const {
    return fManager.fText.substr(static_cast<size_t>(r.first), static_cast<size_t>(r.second - r.first + 1));
  }
  TFakeFinder fFinder;
  TPDFManager fManager{&fFinder, nullptr};
};

TEST_F(PDFRefs, RangesInTextOrderWithContinuations) {
  Add("See Jn 3:16 and later Jn 4:2; 5:1 too.\r\r");
  ASSERT_EQ(fManager.fRefRanges.size(), 3u);
  EXPECT_EQ(At(fManager.fRefRanges[0]), "Jn 3:16");
  EXPECT_EQ(At(fManager.fRefRanges[1]), "Jn 4:2");
  EXPECT_EQ(At(fManager.fRefRanges[2]), "5:1");
  EXPECT_EQ(fManager.fScanPos, fManager.fTextLen);
}

TEST_F(PDFRefs, LaterParagraphsFollowAndOldTextIsNotScannedAgain) {
  Add("First Jn 1:1.\r\r");
  Add("Second Jn 2:2; 2:3 and Jn 99:1; 3:3.\r\r");
  RangeList want = {{6, 11}, {22, 27}, {30, 32}};
  EXPECT_EQ(fManager.fRefRanges, want);
  // A reference that does not parse keeps no range, and neither do its continuations.
  EXPECT_EQ(At(fManager.fRefRanges[2]), "2:3");
  int32_t scanned = fManager.fTextLen;
  int calls = fFinder.fBackwardCalls;
  fManager.ProcessNewText();
  EXPECT_EQ(fFinder.fBackwardCalls, calls);
  EXPECT_EQ(fManager.fScanPos, scanned);
}

TEST_F(PDFRefs, NoFinderMarksNothing) {
  TPDFManager bare(nullptr, nullptr);
  bare.fText = "Jn 1:1";
  bare.fTextLen = 6;
  bare.ProcessNewText();
  EXPECT_TRUE(bare.fRefRanges.empty());
  EXPECT_EQ(bare.fScanPos, 6);
}

}  // namespace
