// The two text exports of a hit graph over the nine English verses
// (Genesis 1: 10, 6, 7 words; Genesis 2: 8, 9; Exodus, one chapter, whose
// references name the verse alone: 5, 7, 8, 2): golden texts, word numbers
// counted from each book's first word.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../english_text_fixture.h"
#include "foundation/typed_arrays.h"
#include "modules/text/ref_list.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/scratch_file.h"
#include "search/analytics/graph/graph_export.h"
#include "search/analytics/search_results.h"

namespace {

class GraphExport : public EnglishTextTest {
 protected:
  template <class Write>
  std::string Exported(Write write, bool& error) {
    TByteBuffer buffer;
    int32_t end = 0;
    error = false;
    WriteScratchRecord("graph-export-test", false, buffer, end, error, write);
    std::string text;
    if (!error) buffer.GetStrBytes(0, end, text);
    return text;
  }
};

TEST_F(GraphExport, VerseWordRangesCountFromEachBooksFirstWord) {
  bool error = false;
  const std::string text =
      Exported([&](TFile* file, bool& failed) { WriteGraphVerseWords(file, fText.get(), failed); }, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(text,
            "Gen 1:1 1 10\rGen 1:2 11 16\rGen 1:3 17 23\rGen 2:1 24 31\rGen 2:2 32 40\r"
            "Exod 1 1 5\rExod 2 6 12\rExod 3 13 20\rExod 4 21 22\r");
}

TEST_F(GraphExport, HitWordNumbersListOnlyVersesWithHits) {
  TSearchResults results;
  results.fRefList = std::make_unique<TRefList>(fText.get());
  // Genesis 1:2 is listed without hits; a hit outside the listed verses
  // (word 3) is not written.
  for (int32_t entry : {2, 4, 7, 8}) results.fRefList->AddRef(entry - 32767);
  results.fHits = std::make_unique<TInt64Array>();
  for (int64_t hit : {57, 3, 25, 46, 55}) results.fHits->Add(hit);
  results.fNHits = 5;
  bool error = false;
  const std::string text = Exported(
      [&](TFile* file, bool& failed) { WriteGraphHitWords(file, fText.get(), results, failed); }, error);
  ASSERT_FALSE(error);
  EXPECT_EQ(text, "Gen 2:1 25\rExod 2 6\rExod 3 15 17\r");

  // Without a text there is nothing to count from.
  Exported([&](TFile* file, bool& failed) { WriteGraphHitWords(file, nullptr, results, failed); }, error);
  EXPECT_TRUE(error);
}

}  // namespace
