// The verse links of a web page: scripture in the page tagged for the web
// texts, the instant details of the link under the pointer (in the link's
// text, or expanded into the next text), and the page's right-click menu.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "documents/export/single_verse.h"
#include "foundation/char_array.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "modules/text/version.h"
#include "modules/tools/loaded_modules.h"
#include "modules/text/word_group.h"
#include "panes/tagparse/link_targets.h"
#include "panes/web/note_details_at_point.h"
#include "panes/web/note_links.h"
#include "panes/web/web_doc.h"
#include "panes/web/web_views.h"
#include "platform/data/dictionary.h"
#include "platform/menus/menus.h"
#include "support/module_writer.h"
#include "support/shipped_string_lists.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "text/user/error_record.h"
#include "web_test_support.h"

namespace {

class WebVersesTest : public ShippedStringListsTest {
 protected:
  void SetUp() override {
    ShippedStringListsTest::SetUp();
    SetLoadedModulesList(kLoadedTexts, &fLoaded);
    SetModuleNameList(1, &fInstalled);
    fFirst = Install("KJVT", "alpha");
    fSecond = Install("ASVT", "beta");
    SetStrSetting(kSettingWebHyperDefault, "KJVT", true);
    SetStrSetting(kSettingWebHyperFirstAlt, "ASVT", true);
    NewDictionary(fResults);
  }
  void TearDown() override {
    FreeDictionary(fResults);
    SetModuleNameList(1, nullptr);
    SetLoadedModulesList(kLoadedTexts, nullptr);
    FreeAllSettingsCaches();
    ShippedStringListsTest::TearDown();
  }
  TVersion* Install(const std::string& name, const std::string& word) {
    TTextModuleSpec spec = MakeOneWordTextSpec(word);
    spec.moduleName = name;
    const std::string path = fTemp.Path() + name + ".qvt";
    EXPECT_TRUE(WriteTextModule(spec).WriteFile(path));
    bool err = false;
    std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    EXPECT_FALSE(err);
    TVersion* kept = text.get();
    fLoaded.AddModule(text.release());
    fInstalled.Add(name);
    return kept;
  }
  static int16_t VerseOf(TVersion* text, const std::string& reference) {
    std::string prepared = reference;
    int16_t verse = 0;
    TError error(nullptr, 0, false);
    error.fContinue = true;
    text->ParseReference(prepared, verse, error);
    return verse;
  }
  static void PointAt(TWebDoc& doc, int32_t number, int32_t first, int32_t last) {
    TDictionary* dict = nullptr;
    NewDictionary(dict);
    SetDictionaryLongInt(dict, u"webview.hyper.versionNum LONGINT", number);
    SetDictionaryLongInt(dict, u"webview.hyper.firstVerse LONGINT", first);
    SetDictionaryLongInt(dict, u"webview.hyper.lastVerse LONGINT", last);
    doc.HandleActionResponseWithObject(kWebViewSetVerseUnderMouse, dict);
    FreeDictionary(dict);
  }
  std::string Details(TWebDoc& doc, bool expanded, TSingleVerse& verse) {
    TWebDocView view(nullptr, &doc, Rect{0, 0, 300, 300});
    TDictionary* params = nullptr;
    NewDictionary(params);
    SetDictionaryBoolean(params, u"instantDetails.expanded BOOLEAN", expanded);
    FreeDictionary(fResults);
    NewDictionary(fResults);
    view.UpdateInstantDetails(params, &verse, 0, fResults);
    FreeDictionary(params);
    return verse.Text();
  }
  bool DidUpdate() {
    bool updated = false;
    GetDictionaryBooleanOK(fResults, u"instantDetails.didUpdate BOOLEAN", updated);
    return updated;
  }

  TTempPathOverride fTemp;
  TLoadedModulesList fLoaded{kLoadedTexts};
  TSortedStringArray fInstalled;
  TVersion* fFirst = nullptr;
  TVersion* fSecond = nullptr;
  TDictionary* fResults = nullptr;
};

TEST_F(WebVersesTest, BrowserPagesGetTheirScriptureTaggedForTheWebTexts) {
  TLinkWorld world;
  const std::string page = "<p>Read Genesis 1:2 and more.</p>";
  for (bool browser : {true, false}) {
    SCOPED_TRACE(browser);
    TFakeWebDoc doc(browser);
    auto* chars = new TCharArray(page);
    TDictionary* dict = nullptr;
    NewDictionary(dict);
    SetDictionaryObject(dict, u"generic.charArray TCharArray", chars);
    doc.HandleActionResponseWithObject(kWebViewTagScripture, dict);
    const std::string tagged = chars->GetStr(0, chars->GetSize());
    FreeDictionary(dict);
    delete chars;
    if (!browser) {
      EXPECT_EQ(tagged, page);
      continue;
    }
    const int16_t verse = VerseOf(fFirst, "Genesis 1:2");
    EXPECT_EQ(tagged, "<p>Read <a id=\"Quorva,1," + std::to_string(verse) + "," + std::to_string(verse) +
                          "\" class=\"quorvaverse\">Genesis 1:2</a> and more.</p>");
  }
}

TEST_F(WebVersesTest, InstantDetailsShowTheLinkedVersesOrTheNextText) {
  TLinkWorld world;
  TFakeWebDoc doc(true);
  TSingleVerse verse;
  // No link under the pointer: cleared and reported.
  EXPECT_EQ(Details(doc, false, verse), "");
  EXPECT_TRUE(DidUpdate());

  const int16_t first = VerseOf(fFirst, "Genesis 1:2");
  PointAt(doc, 1, first, first + 1);
  const std::string plain = Details(doc, false, verse);
  EXPECT_NE(plain.find("KJVT"), std::string::npos) << plain;
  EXPECT_NE(plain.find("alpha"), std::string::npos) << plain;
  EXPECT_EQ(plain.find("beta"), std::string::npos) << plain;

  // Expanded: the same verses in the text after the link's.
  const std::string expanded = Details(doc, true, verse);
  EXPECT_NE(expanded.find("ASVT"), std::string::npos) << expanded;
  EXPECT_NE(expanded.find("beta"), std::string::npos) << expanded;

  // A verse the text does not hold shows nothing, and says so.
  PointAt(doc, 1, 500, 500);
  EXPECT_EQ(Details(doc, false, verse), "");
  EXPECT_TRUE(DidUpdate());
}

TEST_F(WebVersesTest, VerseRangesOfALinkShowTogetherAndOnlyWhileDetailsAreAsked) {
  TVsGroupArray ranges;
  ranges.AddRange(VerseOf(fFirst, "Genesis 1:1"), VerseOf(fFirst, "Genesis 1:1"));
  ranges.AddRange(VerseOf(fFirst, "Exodus 1:2"), VerseOf(fFirst, "Exodus 1:3"));
  TSingleVerse verse;
  bool nothingShown = true;
  EXPECT_TRUE(FillInstantDetailsVerses(fFirst, 0, 0, nothingShown, fResults, verse, &ranges, "Geneva"));
  EXPECT_FALSE(nothingShown);
  const std::string text = verse.Text();
  EXPECT_NE(text.find("Gen"), std::string::npos) << text;
  EXPECT_NE(text.find("Exod"), std::string::npos) << text;

  // The note links' default writer has nowhere to write outside a details request.
  const TNoteLinkHooks saved = gNoteLinkHooks;
  gNoteLinkHooks.fillVerses = nullptr;
  InstallNoteDetailsAtPoint();
  ASSERT_NE(gNoteLinkHooks.fillVerses, nullptr);
  EXPECT_FALSE(gNoteLinkHooks.fillVerses(fFirst, ranges));
  gNoteLinkHooks = saved;
}

TEST_F(WebVersesTest, RightClickMenuHasThePageEntriesAndAVerseLinkSearch) {
  TLinkWorld world;
  for (bool overVerse : {false, true}) {
    SCOPED_TRACE(overVerse);
    TFakeWebDoc doc(true);
    if (overVerse) PointAt(doc, 1, VerseOf(fFirst, "Genesis 1:1"), VerseOf(fFirst, "Genesis 1:1"));
    TMenu* menu = nullptr;
    TMenuRefArray* menus = nullptr;
    NewContextMenu(2420, menu, menus);
    ASSERT_NE(menu, nullptr);
    AppendMenuItem(menu, u"left over");
    TDictionary* dict = nullptr;
    NewDictionary(dict);
    SetDictionaryObject(dict, u"rightclick.web.menus TMenuRefArray", menus);
    doc.HandleActionResponseWithObject(kWebViewFixContextMenu, dict);
    int32_t start = -1;
    EXPECT_TRUE(GetDictionaryLongIntOK(dict, u"com.brackwyn.Quorvandel.rightclick.submenuStart", start));
    FreeDictionary(dict);

    ASSERT_EQ(menu->CountItems(), 5);
    std::string text;
    GetMenuItemTextMac(menu, 1, text);
    EXPECT_EQ(text, "Search Selection In");
    GetMenuItemTextMac(menu, 5, text);
    EXPECT_EQ(text, "Look Up in My Groups");
    TMenu* searches = menus->GetMenu(2);
    ASSERT_NE(searches, nullptr);
    // Entries 1, 2, 5 and 6, then the word-study search over a verse link.
    ASSERT_EQ(searches->CountItems(), overVerse ? 6 : 4);
    GetMenuItemTextMac(searches, 3, text);
    EXPECT_EQ(text, "Search Tools");
    if (overVerse) {
      GetMenuItemTextMac(searches, 6, text);
      EXPECT_EQ(text, "Search Word Studies");
    }
    FreeContextMenu(2420, menu, menus);
  }
}

}  // namespace
