#include "modules/utilities/import_references.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "modules/text/references/reference_fixture.h"
#include "modules/usertools/scripture_markup.h"
#include "text/user/error_record.h"

namespace {

using TRefRange = std::pair<int16_t, int16_t>;

std::vector<TRefRange> Ranges(const ScriptureInfoRec& info) {
  std::vector<TRefRange> ranges;
  for (int32_t n = 1; n <= info.ranges.GetRangeCount(); ++n)
    ranges.emplace_back(info.ranges.GetFirstVerse(n), info.ranges.GetLastVerse(n));
  return ranges;
}

class EuropeanNotation {
 public:
  explicit EuropeanNotation(bool on) { SetBoolSetting(kSettingUseEuropeanVerseNotation, on, true); }
  ~EuropeanNotation() { SetBoolSetting(kSettingUseEuropeanVerseNotation, false, true); }
};

TEST(ImportReferences, ReferencesAreFoundScanningBackwards) {
  const struct {
    const char* buffer;
    const char* from;  // the scan starts right after this text
    bool found;
    const char* text;
    const char* startsAt;
  } cases[] = {
      {"See John 3:16 there", "3:16", true, "John 3:16", "John"},
      {"as in 1 John 2:1-4, later", "2:1-4", true, "1 John 2:1-4", "1 John"},
      {"read Gen. 1:2 now", "1:2", true, "Gen. 1:2", "Gen."},
      {"(Gen 1:1)", "1:1", true, "Gen 1:1", "Gen"},
      {"verse 12", "12", true, "verse 12", "verse"},  // a candidate; the parser decides
      {"12:5", "12:5", false, "", ""},                 // nothing before the numbers
      {"abc12 more", "12", false, "", ""},  // digits glued to a word
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buffer);
    const std::string buffer = c.buffer;
    int32_t position = static_cast<int32_t>(buffer.find(c.from) + std::string(c.from).size());
    int32_t refStart = -1;
    std::string text;
    const bool found = FindScriptureReference(buffer, static_cast<int32_t>(buffer.size()), 0, text, refStart,
                                              position, false, false);
    EXPECT_EQ(found, c.found);
    if (!found) {
      EXPECT_EQ(position, 0);
      continue;
    }
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(refStart, static_cast<int32_t>(buffer.find(c.startsAt)));
    EXPECT_EQ(position, refStart);
  }
}

TEST(ImportReferences, TheScanStaysInsideItsStretch) {
  const std::string buffer = "John 3:16";
  int32_t position = static_cast<int32_t>(buffer.size());
  int32_t refStart = -1;
  std::string text;
  // The stretch starts inside the book name: only its tail is taken.
  ASSERT_TRUE(FindScriptureReference(buffer, 9, 2, text, refStart, position, false, false));
  EXPECT_EQ(text, "hn 3:16");
  EXPECT_EQ(refStart, 2);
  position = 3;
  EXPECT_FALSE(FindScriptureReference(buffer, 9, 3, text, refStart, position, false, false));
  EXPECT_EQ(position, 3);
}

TEST(ImportReferences, UTF8BookNamesAndDashes) {
  const std::string buffer = "voir \xC3\x89z\xC3\xA9" "chiel 3:1\xE2\x80\x93" "4 ici";
  int32_t position = static_cast<int32_t>(buffer.find(" ici"));
  int32_t refStart = -1;
  std::string text;
  ASSERT_TRUE(FindScriptureReference(buffer, static_cast<int32_t>(buffer.size()), 0, text, refStart, position,
                                     false, true));
  EXPECT_EQ(text, "\xC3\x89z\xC3\xA9" "chiel 3:1\xE2\x80\x93" "4");
  EXPECT_EQ(refStart, 5);
}

class ImportReferenceParse : public ::testing::Test {
 protected:
  TRefRange R(int32_t b1, int32_t c1, int32_t v1, int32_t b2, int32_t c2, int32_t v2) const {
    return {fText.V(b1, c1, v1), fText.V(b2, c2, v2)};
  }
  TReferenceTestText fText;
};

TEST_F(ImportReferenceParse, AContinuationTakesTheBookOfTheReferenceBeforeIt) {
  ASSERT_TRUE(fText.fLoadedOK);
  const std::string buffer = "See John 3:1; 2:4 and more";
  ScriptureInfoRec info;
  std::string first = "John 3:1";
  bool err = false;
  ASSERT_TRUE(ParseScriptureReference(&fText, first, nullptr, err, false, false, info, 4));
  EXPECT_EQ(Ranges(info), std::vector<TRefRange>{R(5, 3, 1, 5, 3, 1)});
  EXPECT_EQ(info.text1, "John");
  EXPECT_EQ(info.text2, "3");

  int32_t position = static_cast<int32_t>(buffer.find("; "));
  int32_t refStart = -1;
  std::string text;
  ASSERT_TRUE(FindFollowingReference(&fText, buffer, static_cast<int32_t>(buffer.size()), text, info, position,
                                     refStart, false));
  EXPECT_EQ(text, "2:4");
  EXPECT_EQ(refStart, static_cast<int32_t>(buffer.find("2:4")));
  EXPECT_EQ(position, refStart + 3);
  EXPECT_EQ(Ranges(info), std::vector<TRefRange>{R(5, 2, 4, 5, 2, 4)});

  // A bare verse after a chapter-and-verse reference stays in that chapter.
  std::string verse = "5";
  ASSERT_TRUE(ParseScriptureReference(&fText, verse, nullptr, err, false, false, info, 0));
  EXPECT_EQ(Ranges(info), std::vector<TRefRange>{R(5, 2, 5, 5, 2, 5)});
}

TEST_F(ImportReferenceParse, FollowingReferencesNeedASeparatorAndADigit) {
  const struct {
    const char* after;
    bool european;
    bool found;
    const char* text;
  } cases[] = {
      {" ; 4:2 x", false, true, "4:2"},  {", 4 x", false, true, "4"},     {" and 4:2", false, false, ""},
      {"; x", false, false, ""},         {". 4,2 x", true, true, "4,2"}, {", 4", true, false, ""},
      {"; 4:2- x", false, true, "4:2"},  // a dash with no digit after it ends the text
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    EuropeanNotation notation(c.european);
    const std::string buffer = std::string("Gen 1:1") + c.after;
    ScriptureInfoRec info;
    int32_t position = 7, refStart = -1;
    std::string text;
    EXPECT_EQ(FindFollowingReference(nullptr, buffer, static_cast<int32_t>(buffer.size()), text, info, position,
                                     refStart, false),
              c.found);
    if (c.found) {
      EXPECT_EQ(text, c.text);
    }
  }
}

TEST_F(ImportReferenceParse, BookNumbersJoinTheirNamesAndEuropeanCommasSeparateVerses) {
  ASSERT_TRUE(fText.fLoadedOK);
  ScriptureInfoRec info;
  bool err = false;
  std::string text = "1 John 2:1";
  ASSERT_TRUE(ParseScriptureReference(&fText, text, nullptr, err, false, false, info, 0));
  EXPECT_EQ(Ranges(info), std::vector<TRefRange>{R(8, 2, 1, 8, 2, 1)});
  {
    EuropeanNotation notation(true);
    ScriptureInfoRec european;
    std::string typed = "John 3,2";
    ASSERT_TRUE(ParseScriptureReference(&fText, typed, nullptr, err, false, false, european, 0));
    EXPECT_EQ(Ranges(european), std::vector<TRefRange>{R(5, 3, 2, 5, 3, 2)});
  }
}

TEST_F(ImportReferenceParse, SeveralRangesAreAnErrorOnlyWhenReported) {
  ASSERT_TRUE(fText.fLoadedOK);
  ScriptureInfoRec info;
  bool err = false;
  std::string text = "Gen 1:1-3, 5";
  EXPECT_TRUE(ParseScriptureReference(&fText, text, nullptr, err, false, false, info, 0));
  TError error(nullptr, 0, false);
  ScriptureInfoRec reported;
  text = "Gen 1:1-3, 5";
  EXPECT_FALSE(ParseScriptureReference(&fText, text, &error, err, true, false, reported, 10));
  EXPECT_TRUE(err);
  EXPECT_EQ(error.fListID, 7001);
  EXPECT_EQ(error.fIndex, 18);
  EXPECT_EQ(error.fStart, 10);
  EXPECT_EQ(error.fEnd, 22);
}

TEST(ImportReferences, InstalledFindersLetTheMarkupFindReferences) {
  InstallReferenceFinders();
  TReferenceTestText text;
  ASSERT_TRUE(text.fLoadedOK);
  std::string buffer = "See John 3:1; 2:4 now";
  auto end = static_cast<int32_t>(buffer.size());
  bool found = false;
  MarkScriptureRefsInHTML(&text, nullptr, nullptr, found, false, end, buffer);
  SetReferenceCandidateProc(nullptr);
  SetContinuationProc(nullptr);
  EXPECT_TRUE(found);
  EXPECT_EQ(buffer, "See <$>John 3:1</$>; <$>2:4</$> now");
  // In a web page each reference carries its verses: the continuation is John's.
  std::string page = "See John 3:1; 2:4 now";
  end = static_cast<int32_t>(page.size());
  InstallReferenceFinders();
  MarkScriptureRefsInHTML(&text, nullptr, nullptr, found, true, end, page);
  SetReferenceCandidateProc(nullptr);
  SetContinuationProc(nullptr);
  const std::string john24 = "1," + std::to_string(text.V(5, 2, 4)) + "," + std::to_string(text.V(5, 2, 4));
  EXPECT_NE(page.find(john24), std::string::npos) << page;
}

}  // namespace
