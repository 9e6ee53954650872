// Merging highlight and notes files: style ids that clash are renumbered for
// every highlight that uses them, and a source file goes only after the
// target holds everything.

#include "app/sessions/user_file_merges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/alerts.h"
#include "support/string_list_fakes.h"

namespace {

TEST(HighlightStyleMerge, EqualStylesJoinAndClashingIdsAreRenumbered) {
  // Target styles 1 (yellow) and 2 (green); source 1 (green), 2 (red), 7 (blue).
  std::vector<THiliteStyleInfo> target = {{1, 10.0}, {2, 20.0}};
  const std::vector<THiliteStyleInfo> source = {{1, 30.0}, {2, 5.0}, {7, 1.0}};
  auto equal = [](int32_t s, int32_t t) { return s == 1 && t == 2; };  // source green is target green
  const auto changed = MergeHighlightStyles(source, target, equal);
  EXPECT_EQ(changed, (std::map<int32_t, int32_t>{{1, 2}, {2, 3}}));
  ASSERT_EQ(target.size(), 4u);
  EXPECT_DOUBLE_EQ(target[1].fModified, 30.0);  // the newer time of the equal style
  EXPECT_EQ(target[2].fId, 3);
  EXPECT_EQ(target[3].fId, 7);

  // Paragraph highlights of a tool are remapped like verse highlights.
  std::vector<int32_t> paragraphStyles = {1, 2, 7, 9};
  RemapHighlightStyles(paragraphStyles, changed);
  EXPECT_EQ(paragraphStyles, (std::vector<int32_t>{2, 3, 7, 9}));
}

// Answers every question with its default button.
class TAgreeingSink : public TAlertSink {
 public:
  EAlertButton ShowAlertBox(const TAlertBoxSpec& spec) override { return spec.fDefaultButton; }
};

class FileMergeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAlertSink(&fAlerts);
    fStrings.fTexts[{151, 46}] = "Merge the highlights of %@ into %@?";
    fSaved = gInternalStrResource;
    gInternalStrResource = &fStrings;
    gLocalizableStrResource = &fStrings;
  }
  void TearDown() override {
    gInternalStrResource = fSaved;
    gLocalizableStrResource = fSavedLocal;
    SetAlertSink(nullptr);
    gHighlightMergeSteps = THighlightMergeSteps{};
    gNotesMergeSteps = TNotesMergeSteps{};
  }
  TAgreeingSink fAlerts;
  TMapStrResource fStrings;
  TProtoStrResource* fSaved = nullptr;
  TProtoStrResource* fSavedLocal = gLocalizableStrResource;
  std::vector<std::string> fSteps;
};

TEST_F(FileMergeTest, AHighlightSourceGoesOnlyAfterTheTargetIsWritten) {
  for (bool writes : {true, false}) {
    SCOPED_TRACE(writes);
    fSteps.clear();
    gHighlightMergeSteps.mergeAndWrite = [&](const std::u16string& s, const std::u16string& t) {
      fSteps.push_back("merge " + std::string(s.begin(), s.end()) + " into " + std::string(t.begin(), t.end()));
      return writes;
    };
    gHighlightMergeSteps.isCurrentFile = [](const std::u16string& n) { return n == u"Mine.hlt"; };
    gHighlightMergeSteps.makeCurrentFile = [&](const std::u16string&) { fSteps.push_back("current"); };
    gHighlightMergeSteps.deleteFile = [&](const std::u16string&) {
      fSteps.push_back("delete");
      return true;
    };
    EXPECT_EQ(MergeHighlightFilesOK(u"Mine", u"Shared.hlt"), writes);
    const std::vector<std::string> all = {"merge Mine.hlt into Shared.hlt", "current", "delete"};
    EXPECT_EQ(fSteps, writes ? all : std::vector<std::string>{all[0]});
  }
}

TEST_F(FileMergeTest, ANotesSourceStaysUntilEveryGroupIsMerged) {
  struct Case {
    const char* what;
    int failingGroup;
    bool ok;
    bool retired;
  };
  const Case cases[] = {{"all groups", 0, true, true}, {"second group fails", 2, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int merged = 0;
    bool retired = false;
    gNotesMergeSteps.archiveTarget = [](const std::u16string&) { return true; };
    gNotesMergeSteps.countGroups = [](const std::u16string&) { return 3; };
    gNotesMergeSteps.mergeGroup = [&](const std::u16string&, const std::u16string&, int32_t group) {
      if (group == c.failingGroup) return false;
      ++merged;
      return true;
    };
    gNotesMergeSteps.retireSource = [&](const std::u16string&) { return retired = true; };
    EXPECT_EQ(MergeNotesFilesOK(u"Old notes", u"Notes"), c.ok);
    EXPECT_EQ(retired, c.retired);
    EXPECT_EQ(merged, c.ok ? 3 : 1);
  }
  // Without an archived copy of the target nothing is merged.
  gNotesMergeSteps.archiveTarget = [](const std::u16string&) { return false; };
  EXPECT_FALSE(MergeNotesFilesOK(u"Old notes", u"Notes"));
}

}  // namespace
