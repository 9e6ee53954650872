// The word pick list's text rules and the scrolling of fast lists in dialogs.

#include "documents/word_tools/pick_words.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/fast_list.h"
#include "controls/scroll_control.h"
#include "documents/word_tools/word_sources.h"
#include "foundation/string_arrays.h"
#include "platform/windows/view.h"
#include "support/string_list_fakes.h"

TEST(PrefixWordsWithEquals, MarksEachWordButNotNumbersOrTrailingCommas) {
  struct Case {
    const char* in;
    const char* want;
  };
  const Case cases[] = {
      {"  a, b,c", "=a, =b,=c"},
      {"1,000, a", "=1,000, =a"},
      {"", ""},
      {"a,", "=a,"},         // the last character is never a separator
      {"a,,b", "=a,,=b"},    // of two adjacent commas only the later one
      {"a,  ", "=a,  ="},    // only blanks after the comma: "=" at the end
      {"x, 2,5, y", "=x, =2,5, =y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string text = c.in;
    PrefixWordsWithEquals(text);
    EXPECT_EQ(text, c.want);
  }
}

TEST(ApplyFinalLetters, GreekSigmaAndHebrewFinalFormsAtEachWordEnd) {
  struct Case {
    int16_t kind;
    const char* in;
    std::string want;
  };
  const Case cases[] = {
      {kModuleLanguageGreek, "logos, agapes", "logo\xA7, agape\xA7"},
      {kModuleLanguageGreek, "logos,agapes", "logo\xA7,agape\xA7"},
      {kModuleLanguageGreek, "s", "\xA7"},
      {kModuleLanguageHebrew, "k", "k"},
      {kModuleLanguageHebrew, "kk", "kk"},
      {kModuleLanguageHebrew, "melek, shalom, ras", "meleK, shaloM, ras"},
      {kModuleLanguageHebrew, "ap, ex, ben", "aP, eX, beN"},
      {kPlainLanguage, "logos", "logos"},
      {kModuleLanguageSyriac, "melek", "melek"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string text = c.in;
    ApplyFinalLetters(text, c.kind);
    EXPECT_EQ(text, c.want);
  }
}

TEST(KeepLettersOnly, DropsVowelsMarksBlanksAndCommas) {
  std::string syriac = "ab\x85, c;";
  KeepLettersOnly(syriac, kModuleLanguageSyriac);
  EXPECT_EQ(syriac, "abc");
  std::string arabic = "ab, c";
  KeepLettersOnly(arabic, kModuleLanguageArabic);
  EXPECT_EQ(arabic, "abc");
}

TEST(VariantPairs, LoadedFromTheListAndAddedFromEitherSide) {
  TMapStrResource lists;
  lists.fTexts[{12500, 1}] = "Iesous, Iesou";
  lists.fTexts[{12500, 2}] = "Dauid, Dabid";
  gInternalStrResource = &lists;
  TStrArray forms;
  TStrArray partners;
  LoadVariantPairs(12500, forms, partners);
  gInternalStrResource = nullptr;
  ASSERT_EQ(forms.GetCount(), 2);
  EXPECT_EQ(partners.Get(2), "Dabid");

  struct Case {
    const char* in;
    const char* want;
  };
  const Case cases[] = {{"Iesous", "Iesous, Iesou"}, {"Dabid", "Dabid, Dauid"}, {"logos", "logos"}};
  for (const Case& c : cases) {
    std::string text = c.in;
    AddVariantPartner(forms, partners, text);
    EXPECT_EQ(text, c.want);
  }
}

namespace {
class TUnicodeModule : public TPickModule {
 public:
  std::string GetName() override { return "Uni"; }
  int16_t GetLanguage() override { return 1; }
  bool IsUnicode() override { return true; }
  std::string GetDisplayFont() override { return "Ezra SIL"; }
  TPickWordList* GetWordList(int16_t) override { return nullptr; }
};
}  // namespace

TEST(GetPickListFont, UnicodeTextsUseTheirDisplayFontAtTheScriptsSize) {
  TUnicodeModule module;
  struct Case {
    int16_t kind;
    int16_t size;
    bool rightToLeft;
  };
  const Case cases[] = {{kModuleLanguageGreek, 14, false}, {kModuleLanguageSecondGreek, 14, false}, {kModuleLanguageHebrew, 20, true},
                        {kModuleLanguageSyriac, 20, true}, {kModuleLanguagePaleoHebrew, 20, true}, {kModuleLanguageArabic, 24, true},
                        {4, 12, false},          {5, 12, false},          {kPlainLanguage, 14, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    bool rtl = false;
    int16_t size = 0;
    std::string name;
    GetPickListFont(&module, c.kind, false, rtl, size, name);
    EXPECT_EQ(name, "Ezra SIL");
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(rtl, c.rightToLeft);
  }
}

TEST(PickMenuTakesText, KeyListsTakeKeyNumberedTextsAndLexicalListsTaggedOnes) {
  constexpr int32_t kTagged = 1;
  constexpr int32_t kKeyNumbered = 1 << 10;
  struct Case {
    const char* what;
    bool lexical, tagged;
    int16_t k, textLanguage;
    int32_t flags;
    bool want;
  };
  const Case cases[] = {
      {"key list: key-numbered English", true, false, 1, 1, kKeyNumbered, true},
      {"key list: plain English", true, false, 1, 1, kTagged, false},
      {"tagged Greek list: English text", false, true, 2, 1, 0, true},
      {"tagged Greek list: Hebrew text", false, true, 2, 3, 0, false},
      {"Hebrew list: Syriac text", false, true, 3, 6, 0, true},
      {"lexical Hebrew: untagged Hebrew", true, true, 3, 3, 0, false},
      {"lexical Hebrew: tagged Hebrew", true, true, 3, 3, kTagged, true},
      {"untagged Greek: other language", false, false, 2, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPickListMode mode;
    mode.lexical = c.lexical;
    mode.tagged = c.tagged;
    EXPECT_EQ(PickMenuTakesText(mode, c.k, c.k, c.textLanguage, c.flags), c.want);
  }
}

TEST(FastListScrolling, WheelAmountsPartsAndClamping) {
  struct Case {
    int32_t request;
    int16_t amount;
    int32_t rows;
  };
  const Case cases[] = {{kScrollWheel, 120, 8}, {kScrollWheel, 7, 1},  {kScrollWheel, -7, -1},
                        {kScrollWheel, -120, -8}, {kScrollLineDown, 3, 3}, {kScrollLineDown, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    QuorvaEvent event;
    InitEventRecord(event);
    event.request = c.request;
    event.reserved1 = c.amount;
    EXPECT_EQ(FastListEventRows(event), c.rows);
  }

  TFastList list;
  list.fLastRow = 50;
  list.fFirstRow = 1;
  list.fVisibleRows = 10;
  list.fRowHeight = 16;
  list.fListRect = Rect{0, 0, 160, 200};
  EXPECT_EQ(FastListScrollDelta(&list, nullptr, -1), 0);
  EXPECT_EQ(FastListScrollDelta(&list, nullptr, kScrollLineUp), -1);
  EXPECT_EQ(FastListScrollDelta(&list, nullptr, kScrollPageDown), 9);
  EXPECT_EQ(FastListScrollDelta(&list, nullptr, kScrollPageUp), -9);
  EXPECT_EQ(FastListPageSize(&list), 10);

  list.fTop = 45;
  int32_t delta = 10;
  int32_t value = 0;
  EXPECT_TRUE(ClampFastListScroll(&list, delta, value));
  EXPECT_EQ(delta, 4);  // not past row count - first-row limit
  EXPECT_EQ(value, 49);
  list.fTop = 0;
  delta = -3;
  EXPECT_FALSE(ClampFastListScroll(&list, delta, value));
  EXPECT_EQ(delta, 0);

  // The wheel moves the list itself; it stops with the last two words at the top.
  QuorvaEvent wheel;
  InitEventRecord(wheel);
  wheel.request = kScrollWheel;
  wheel.reserved1 = 120;
  TrackFastListScroll(&list, nullptr, wheel);
  EXPECT_EQ(list.fTop, 8);
  list.fTop = 45;
  TrackFastListScroll(&list, nullptr, wheel);
  EXPECT_EQ(list.fTop, 48);
}
