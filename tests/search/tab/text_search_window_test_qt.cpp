// A text opened in a window of its own, as the library and an import open
// one: a search tab at the text's start (or the user's bookmark in it),
// whose Return runs the reference typed into its entry.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "modules/text/ref_list.h"
#include "panes/bookmarks/bookmarks.h"
#include "platform/data/dictionary.h"
#include "search/search_context.h"
#include "search/tab/text_search_window.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "search_session_fixture.h"

namespace {

class TextSearchWindowTest : public searchsession::SearchSessionFixture {
 protected:
  void SetUp() override {
    SearchSessionFixture::SetUp();
    if (HasFatalFailure()) return;
    // A fresh settings folder: new tabs search verses.
    SetIntSetting(kSettingFieldTypeNum, -1, true);
    // Installed, so the tab gets its text pane.
    fNames.Add("KJVS");
    SetModuleNameList(1, &fNames);
  }
  void TearDown() override {
    CloseWindows();
    SetModuleNameList(1, nullptr);
    FreePrefDictArray(gBookmarks);
    SearchSessionFixture::TearDown();
  }
  static std::vector<int32_t> Listed(TSearchDoc* doc, int32_t upTo) {
    std::vector<int32_t> verses;
    auto* list = dynamic_cast<TProtoRefList*>(doc->GetRefList());
    for (int32_t n = 1; list != nullptr && n <= upTo && n <= list->GetCount(); ++n)
      verses.push_back(static_cast<int32_t>(list->RefAt(n) + kRefBase));
    return verses;
  }
  static void PressReturn(TSearchDoc* doc) {
    QuorvaEvent event;
    InitEventRecord(event);
    event.character = 13;
    doc->DoKeyDown(event);
  }
  TSortedStringArray fNames;
};

// KJVS: Genesis 1 (6 verses), Genesis 2 (3), Exodus 1 (4).
TEST_F(TextSearchWindowTest, TheTextOpensAtItsStartAndReturnGoesToTheTypedReference) {
  bool error = true;
  TSearchDoc* doc = NewSearchWindowForText("KJVS", error);
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(error);
  EXPECT_EQ(Open<TSearchDoc>(), std::vector<TSearchDoc*>{doc});
  EXPECT_EQ(doc->MainText(), fText);
  EXPECT_EQ(doc->fSearchType, kSearchVerses);
  int32_t listed = 0;
  doc->GetRefCount(listed);
  EXPECT_EQ(listed, 13) << "the whole text is listed";
  EXPECT_EQ(Listed(doc, 2), (std::vector<int32_t>{1, 2})) << "from Genesis 1:1";
  EXPECT_EQ(doc->GetCurrentVerse(), 1);

  ASSERT_TRUE(doc->ReturnIsDefault()) << "Return runs the entry";
  doc->SetEntryBytes("Genesis 2:2", false);
  PressReturn(doc);
  EXPECT_EQ(doc->GetCurrentVerse(), 8) << "at Genesis 2:2 of the whole text";

  // A text that is not there opens nothing; no name asks for nothing.
  EXPECT_EQ(NewSearchWindowForText("Missing", error), nullptr);
  EXPECT_TRUE(error);
  EXPECT_EQ(NewSearchWindowForText("", error), nullptr);
  EXPECT_FALSE(error);
  EXPECT_EQ(Open<TSearchDoc>().size(), 1u);
}

TEST_F(TextSearchWindowTest, ABookmarkedTextOpensAtItsBookmark) {
  gBookmarks = new TObjectArray();
  auto addMark = [](const std::string& module, int32_t verse) {
    auto* mark = new TDictionary();
    SetDictionaryString(mark, kBookmarkModuleNameKey, module);
    SetDictionaryLongInt(mark, kBookmarkIndexKey, verse);
    gBookmarks->Add(mark);
  };
  addMark("Other", 3);
  const auto genesis2v2 = static_cast<int32_t>(8 - kRefBase);
  addMark("KJVS", genesis2v2);
  int32_t index = 0;
  ASSERT_TRUE(GetModuleBookmarkIndex("KJVS", index));
  EXPECT_EQ(index, genesis2v2);
  EXPECT_FALSE(GetModuleBookmarkIndex("None", index));

  bool error = false;
  TSearchDoc* doc = NewSearchWindowForText("KJVS", error);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetCurrentVerse(), 8);

  // New tabs set to search words (any field type 0 to 6) open as a word
  // search, whatever the flexible-search default, and do not go to the
  // bookmark.
  SetBoolSetting(kSettingDefaultFlexSearch, true, true);
  for (const int32_t fieldType : {0, 6}) {
    SCOPED_TRACE(fieldType);
    SetIntSetting(kSettingFieldTypeNum, fieldType, true);
    TSearchDoc* words = NewSearchWindowForText("KJVS", error);
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->fSearchType, kSearchWords);
    EXPECT_NE(words->GetCurrentVerse(), 8);
  }

  // A bookmark past the text's end leaves a verse window at the start.
  SetIntSetting(kSettingFieldTypeNum, -1, true);
  FreePrefDictArray(gBookmarks);
  gBookmarks = new TObjectArray();
  addMark("KJVS", static_cast<int32_t>(500 - kRefBase));
  TSearchDoc* stale = NewSearchWindowForText("KJVS", error);
  ASSERT_NE(stale, nullptr);
  EXPECT_EQ(stale->fSearchType, kSearchVerses);
  EXPECT_EQ(stale->GetCurrentVerse(), 1);
}

}  // namespace
