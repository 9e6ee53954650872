// The word pick list without its window: the go-to field, clicks and
// shift-clicks that pick words, the picked text's final rules, variant pairs,
// the remembered equals box, and a switch to a text of another language.

#include "documents/word_tools/word_pick_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "documents/word_tools/word_sources.h"
#include "framework/services/ditl_resources.h"
#include "framework/strings_file.h"
#include "platform/text/string_lists.h"
#include "platform/windows/view.h"
#include "support/string_list_fakes.h"

namespace {

class TVectorWordList : public TPickWordList {
 public:
  explicit TVectorWordList(std::vector<std::string> words) : fWords(std::move(words)) {}
  int32_t GetCount() override { return static_cast<int32_t>(fWords.size()); }
  void GetWord(int32_t index, bool, std::string& text) override { text = fWords[index - 1]; }
  bool FindWord(const std::string& word, int32_t& index) override {
    auto it = std::lower_bound(fWords.begin(), fWords.end(), word);
    index = static_cast<int32_t>(it - fWords.begin()) + 1;
    return it != fWords.end() && *it == word;
  }
  std::vector<std::string> fWords;
};

class TFakeText : public TPickModule {
 public:
  TFakeText(std::string name, int16_t language, bool tagged, TPickWordList* words)
      : fName(std::move(name)), fLanguage(language), fTagged(tagged), fWords(words) {}
  std::string GetName() override { return fName; }
  int16_t GetLanguage() override { return fLanguage; }
  bool IsTagged() override { return fTagged; }
  bool IsUnicode() override { return fUnicode; }
  TPickWordList* GetWordList(int16_t) override { return fWords; }
  std::string fName;
  int16_t fLanguage;
  bool fTagged;
  bool fUnicode = false;
  TPickWordList* fWords;
};

class TTestPickList : public TWdPickList {
 public:
  using TWdPickList::TWdPickList;
  // The list as Open makes it, in a 30-row rectangle of 16-unit rows.
  void MakeList(TPickWordList* words) {
    list->Init(this, kPickListItem, listRightToLeft, 0, words, listLanguage);
    list->fRowHeight = 16;
    list->fListRect = Rect{0, 0, 480, 200};
    list->CalcVisibleRows();
  }
  std::string GetFieldText(int16_t item) override { return fFields[item]; }
  void SetFieldText(int16_t item, const std::string& text) override { fFields[item] = text; }
  bool IsEqualsHidden() override { return fEqualsHidden; }
  bool IsEqualsOn() override { return fEqualsOn; }
  void FocusField(int16_t item) override { fFocusItem = item; }
  TPickModule* OpenText(const std::string& name) override { return name == "Hebrew" ? fHebrew : nullptr; }
  void RestoreTextPopup() override { ++fPopupRestored; }
  void ApplyFieldFonts() override {}
  std::map<int16_t, std::string> fFields;
  bool fEqualsHidden = false;
  bool fEqualsOn = false;
  int fPopupRestored = 0;
  TPickModule* fHebrew = nullptr;
};

QuorvaEvent ClickOnRow(int32_t offset, bool shift, int16_t clicks = 1) {
  QuorvaEvent event;
  InitEventRecord(event);
  event.where = Point{static_cast<int16_t>((offset - 1) * 16 + 4), 20};
  event.shift = shift;
  event.clickCount = clicks;
  return event;
}

std::vector<std::string> Numbered(int n) {
  std::vector<std::string> words;
  for (int i = 1; i <= n; ++i) words.push_back("w" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  return words;
}

}  // namespace

TEST(WordPickList, TypingInTheGoToFieldSelectsTheNearestWordAndScrollsItToTheTop) {
  TVectorWordList words({"a", "ab", "b", "c"});
  TFakeText text("KJV", 1, false, &words);
  TWdPickListArgs args;
  args.module = &text;
  TTestPickList dialog(args);
  dialog.MakeList(&words);

  dialog.fFields[kPickGoToItem] = "  b ";
  dialog.SelectFromGoToText(false);
  EXPECT_EQ(dialog.list->fSelectedRow, 3);
  EXPECT_EQ(dialog.list->fTop, 2);

  // After every word: the place after the last one, with the last two words on top.
  dialog.fFields[kPickGoToItem] = "zz";
  dialog.SelectFromGoToText(false);
  EXPECT_EQ(dialog.list->fSelectedRow, 5);
  EXPECT_EQ(dialog.list->fTop, 2);

  // A cleared field leaves the list; forced (a module switch) it goes to row 1.
  dialog.fFields[kPickGoToItem] = "";
  dialog.SelectFromGoToText(false);
  EXPECT_EQ(dialog.list->fSelectedRow, 5);
  dialog.SelectFromGoToText(true);
  EXPECT_EQ(dialog.list->fSelectedRow, 1);
  EXPECT_EQ(dialog.list->fTop, 0);
}

TEST(WordPickList, ShiftClicksAppendEachRowOnceAndAtMostTwentyRows) {
  TVectorWordList words(Numbered(40));
  TFakeText text("KJV", 1, false, &words);
  TWdPickListArgs args;
  args.module = &text;
  TTestPickList dialog(args);
  dialog.MakeList(&words);

  ASSERT_TRUE(dialog.TrackScrollClick(ClickOnRow(2, false)));
  ASSERT_TRUE(dialog.TrackScrollClick(ClickOnRow(5, true)));
  EXPECT_EQ(dialog.fFields[kPickPickedItem], "w02, w03, w04, w05");
  // The next shift-click starts below the row the previous one added.
  ASSERT_TRUE(dialog.TrackScrollClick(ClickOnRow(7, true)));
  EXPECT_EQ(dialog.fFields[kPickPickedItem], "w02, w03, w04, w05, w06, w07");
  EXPECT_EQ(dialog.fFocusItem, kPickListItem);
  EXPECT_EQ(dialog.lastClickedRow, 7);

  // A first shift-click takes the selected row too; far away, only the 20 rows next to the click.
  TTestPickList far(args);
  far.MakeList(&words);
  far.list->fSelectedRow = 1;
  ASSERT_TRUE(far.TrackScrollClick(ClickOnRow(3, true)));
  EXPECT_EQ(far.fFields[kPickPickedItem], "w01, w02, w03");
  far.fFields[kPickPickedItem].clear();
  far.lastClickedRow = 0;
  far.list->fSelectedRow = 1;
  ASSERT_TRUE(far.TrackScrollClick(ClickOnRow(28, true)));
  const std::string& picked = far.fFields[kPickPickedItem];
  EXPECT_EQ(std::count(picked.begin(), picked.end(), ',') + 1, 21);
  EXPECT_EQ(picked.substr(0, 3), "w08");
  EXPECT_EQ(picked.substr(picked.size() - 3), "w28");

  // A click below the last word picks nothing.
  TVectorWordList few({"a", "b"});
  TTestPickList shortList(args);
  shortList.MakeList(&few);
  EXPECT_FALSE(shortList.TrackScrollClick(ClickOnRow(5, false)));
  EXPECT_EQ(shortList.fFields[kPickPickedItem], "");
}

TEST(WordPickList, HeadwordsAreJoinedBySemicolons) {
  TVectorWordList words({"Aaron", "Abel", "Abraham"});
  TFakeText text("KJV", 1, false, &words);
  TWdPickListArgs args;
  args.module = &text;
  args.headwordMode = true;
  TTestPickList headwords(args);
  headwords.MakeList(&words);
  headwords.AppendRow(1);
  headwords.AppendRow(3);
  EXPECT_EQ(headwords.fFields[kPickPickedItem], "Aaron; Abraham");
  EXPECT_EQ(headwords.fFocusItem, kPickGoToItem);

  args.headwordMode = false;
  TTestPickList plain(args);
  plain.MakeList(&words);
  plain.AppendRow(1);
  plain.AppendRow(2);
  EXPECT_EQ(plain.fFields[kPickPickedItem], "Aaron, Abel");
}

TEST(WordPickList, PickedTextTakesFinalLettersOnlyForTaggedLegacyTextsWithoutEquals) {
  TVectorWordList words({"agapes", "logos"});
  struct Case {
    const char* what;
    bool tagged, unicode, equals;
    std::string picked;
    std::string want;
  };
  const Case cases[] = {
      {"tagged Greek", true, false, false, "logos, agapes", "logo\xA7, agape\xA7"},
      {"equals checked", true, false, true, "logos, agapes", "logos, agapes"},
      {"untagged", false, false, false, "logos", "logos"},
      {"Unicode", true, true, false, "logos", "logos"},
      {"empty field: the selected row", true, false, false, "", "logo\xA7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFakeText text("GNT", kModuleLanguageGreek, c.tagged, &words);
    text.fUnicode = c.unicode;
    TWdPickListArgs args;
    args.module = &text;
    TTestPickList dialog(args);
    dialog.MakeList(&words);
    dialog.list->fSelectedRow = 2;
    dialog.fEqualsOn = c.equals;
    dialog.fFields[kPickPickedItem] = c.picked;
    std::string picked;
    dialog.GetPickedText(picked);
    EXPECT_EQ(picked, c.want);
  }
}

TEST(WordPickList, VariantPairsOfTheLexicalGreekListAreMarkedAndPickedTogether) {
  TMapStrResource lists;
  lists.fTexts[{kVariantPairsList, 1}] = "Dauid, Dabid";
  gInternalStrResource = &lists;
  TVectorWordList words({"Dabid", "Dauid", "logos"});
  TFakeText text(kVariantPairsModule, kModuleLanguageGreek, true, &words);
  TWdPickListArgs args;
  args.module = &text;
  args.lexicalMode = true;
  TTestPickList dialog(args);
  dialog.MakeList(&words);
  gInternalStrResource = nullptr;

  ASSERT_EQ(dialog.list->variantCount, 1);
  std::u16string row = u"Dabid";
  dialog.list->DecorateRowText(row);
  EXPECT_EQ(row, u"Dabid +");
  row = u"logos";
  dialog.list->DecorateRowText(row);
  EXPECT_EQ(row, u"logos");
  dialog.AppendRow(1);
  EXPECT_EQ(dialog.fFields[kPickPickedItem], "Dabid, Dauid");

  // Another module has no pairs.
  TFakeText other("Other", kModuleLanguageGreek, true, &words);
  args.module = &other;
  TTestPickList plain(args);
  plain.MakeList(&words);
  EXPECT_EQ(plain.list->variantCount, 0);
}

TEST(WordPickList, SwitchingToATextOfAnotherLanguageTakesItsLanguageAndFinalLetters) {
  TVectorWordList greekWords({"logos"});
  TVectorWordList hebrewWords({"melek", "ras"});
  TFakeText greek("GNT", kModuleLanguageGreek, true, &greekWords);
  TFakeText hebrew("Hebrew", kModuleLanguageHebrew, true, &hebrewWords);
  TWdPickListArgs args;
  args.module = &greek;
  TTestPickList dialog(args);
  dialog.fHebrew = &hebrew;
  dialog.MakeList(&greekWords);
  const std::string greekFont = dialog.fontName;
  dialog.fFields[kPickPickedItem] = "logos";

  ASSERT_TRUE(dialog.SwitchModule("Hebrew"));
  EXPECT_EQ(dialog.module, &hebrew);
  EXPECT_EQ(dialog.listLanguage, kModuleLanguageHebrew);
  EXPECT_EQ(dialog.list->listLanguage, kModuleLanguageHebrew);
  EXPECT_EQ(dialog.list->wordList, &hebrewWords);
  EXPECT_EQ(dialog.fFields[kPickPickedItem], "");  // words of the old language go
  EXPECT_EQ(dialog.list->fSelectedRow, 1);
  int16_t language = 0;
  dialog.GetLanguage(language);
  EXPECT_EQ(language, kModuleLanguageHebrew);

  dialog.fFields[kPickPickedItem] = "melek, ras";
  std::string picked;
  dialog.GetPickedText(picked);
  EXPECT_EQ(picked, "meleK, ras");  // the Hebrew rule, not the Greek sigma

  // A text that cannot be opened leaves everything as it was.
  EXPECT_FALSE(dialog.SwitchModule("Missing"));
  EXPECT_EQ(dialog.fPopupRestored, 1);
  EXPECT_EQ(dialog.module, &hebrew);
  EXPECT_EQ(dialog.list->wordList, &hebrewWords);
}

TEST(WordPickList, TheEqualsBoxIsRememberedPerKindOnlyWhenAccepted) {
  TVectorWordList words({"a"});
  TFakeText tagged("GNT", kModuleLanguageGreek, true, &words);
  TFakeText untagged("KJV", kPlainLanguage, false, &words);
  gPickEqualsTagged = true;
  gPickEqualsUntagged = false;
  {
    TWdPickListArgs args;
    args.module = &tagged;
    TTestPickList dialog(args);
    dialog.fEqualsOn = false;
    dialog.Close();
  }
  EXPECT_FALSE(gPickEqualsTagged);
  {
    TWdPickListArgs args;
    args.module = &untagged;
    args.startCancelled = true;  // opened on a row chosen for the user, never accepted
    TTestPickList dialog(args);
    dialog.fEqualsOn = true;
    dialog.Close();
  }
  EXPECT_FALSE(gPickEqualsUntagged);
  {
    TWdPickListArgs args;
    args.module = &untagged;
    TTestPickList dialog(args);
    dialog.fEqualsHidden = true;
    dialog.fEqualsOn = true;
    dialog.Close();
  }
  EXPECT_FALSE(gPickEqualsUntagged);
  {
    TWdPickListArgs args;
    args.module = &untagged;
    TTestPickList dialog(args);
    dialog.fEqualsOn = true;
    dialog.Close();
  }
  EXPECT_TRUE(gPickEqualsUntagged);
  gPickEqualsUntagged = false;
  gPickEqualsTagged = true;
}

TEST(WordPickList, ItsShippedLayoutAndTextsLoad) {
  SetStringsResourcesFolder(QVN_RESOURCES_DIR);
  TStrResource internal("Internal.strings");
  TStrResource local("MyLocalizable.strings");
  gInternalStrResource = &internal;
  gLocalizableStrResource = &local;
  ASSERT_TRUE(LoadDitlResources());

  int32_t count = 0;
  int16_t width = 0;
  int16_t height = 0;
  TDitlResource* layout = nullptr;
  ASSERT_TRUE(GetDitlInfo(kWordPickDitl, count, width, height, layout));
  EXPECT_EQ(count, 11);
  for (int16_t index : {2, 6, 7, 8, 34, 36, 72, 154, 175}) {
    SCOPED_TRACE(index);
    std::u16string title;
    GetListString(500, index, title);
    EXPECT_FALSE(title.empty());
  }
  TStrArray forms;
  TStrArray partners;
  LoadVariantPairs(kVariantPairsList, forms, partners);
  ASSERT_GT(forms.GetCount(), 0);
  for (int32_t i = 1; i <= forms.GetCount(); ++i) {
    EXPECT_FALSE(forms.Get(i).empty());
    EXPECT_FALSE(partners.Get(i).empty());
  }

  ReleaseDitlResources();
  gInternalStrResource = nullptr;
  gLocalizableStrResource = nullptr;
  SetStringsResourcesFolder("");
}
