// The verse the instant details take for a document under the mouse.

#include "app/commands/instant_details_verse.h"

#include <gtest/gtest.h>

#include "documents/export/single_verse.h"
#include "platform/drawing/geometry.h"
#include "framework/documents/document.h"
#include "platform/data/dictionary.h"
#include "platform/windows/view.h"

namespace {

class TDetailsDoc : public TDocument {
 public:
  explicit TDetailsDoc(int16_t kind) : TDocument(nullptr, kind), fKind(kind) {}
  int16_t GetDocKind() override { return fKind; }
  int16_t fKind;
};

// A pane view that writes its text into the verse and notes what it was asked.
class TPaneView : public TQuorvaView {
 public:
  TPaneView() : TQuorvaView(static_cast<TQuorvaView*>(nullptr), MakeRect(0, 0, 10, 10), nullptr) {}
  void UpdateInstantDetails(TDictionary* params, TObj* details, intptr_t arg, TDictionary*) override {
    bool expanded = false;
    GetDictionaryBooleanOK(params, u"instantDetails.expanded BOOLEAN", expanded);
    fExpanded = expanded;
    fArg = arg;
    if (auto* verse = dynamic_cast<TSingleVerse*>(details)) verse->AppendString(fText);
  }
  std::string fText = "logos";
  bool fExpanded = false;
  intptr_t fArg = 0;
};

TPaneView* gPaneView = nullptr;
TDocument* gOnScreen = nullptr;
TSingleVerse* gShown = nullptr;

class InstantDetailsVerseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gPaneView = &fPane;
    gOnScreen = nullptr;
    gShown = &fShown;
    gInstantDetailsVerseHooks.paneViewAt = [](TDocument*, const QuorvaEvent&, intptr_t& paneEvent) -> TQuorvaView* {
      paneEvent = 42;
      return gPaneView;
    };
    gInstantDetailsVerseHooks.detailsOnScreen = [] { return gOnScreen; };
    gInstantDetailsVerseHooks.detailsVerse = [](TDocument*) -> const TSingleVerse* { return gShown; };
  }
  void TearDown() override { gInstantDetailsVerseHooks = {}; }
  TPaneView fPane;
  TSingleVerse fShown;
};

TEST_F(InstantDetailsVerseTest, ToolWindowsFillTheVerseFromThePaneUnderTheMouse) {
  TDetailsDoc tool(6);
  QuorvaEvent event;
  event.control = true;
  EXPECT_TRUE(UpdateInstantDetailsFor(&tool, nullptr, true, event));
  EXPECT_TRUE(fPane.fExpanded);
  EXPECT_EQ(fPane.fArg, 42);
  ASSERT_NE(LastInstantDetailsVerse(), nullptr);
  EXPECT_EQ(LastInstantDetailsVerse()->Text(), "logos");

  // An empty verse is no result, and replaces the one kept.
  fPane.fText.clear();
  EXPECT_FALSE(UpdateInstantDetailsFor(&tool, nullptr, true, event));
  EXPECT_EQ(LastInstantDetailsVerse()->Text(), "");
}

TEST_F(InstantDetailsVerseTest, ADetailsWindowOnScreenIsExaminedNotFilled) {
  TDetailsDoc tool(6), details(81);
  QuorvaEvent event;
  gOnScreen = &details;
  EXPECT_FALSE(UpdateInstantDetailsFor(&tool, nullptr, false, event));
  fShown.AppendString("shown");
  EXPECT_TRUE(UpdateInstantDetailsFor(&tool, nullptr, false, event));
  EXPECT_EQ(fPane.fArg, 0);  // the pane was not asked
  // With no-search the window on screen is not looked for.
  EXPECT_TRUE(UpdateInstantDetailsFor(&tool, nullptr, true, event));
  EXPECT_EQ(fPane.fArg, 42);
  // Without a document or window nothing is obtained.
  gOnScreen = nullptr;
  EXPECT_FALSE(UpdateInstantDetailsFor(nullptr, nullptr, false, event));
}

}  // namespace
