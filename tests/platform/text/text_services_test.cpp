#include "platform/text/text_services.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/crash_log.h"
#include "foundation/program_entry.h"
#include "foundation/text_convert.h"
#include "platform/menus/menus.h"
#include "platform/windows/native_window.h"
#include "platform/drawing/view_units.h"

namespace {

TEST(TextServicesTest, NumbersAreReadLikeTheRunTimeOrGiveZero) {
  struct Case {
    std::string text;
    int32_t want;
  };
  const Case cases[] = {
      {"12a", 0},
      {" 42", 42},
      {"", 0},
      {"   ", 0},
      {"-17", -17},
      {"+5", 5},
      {"42 ", 0},
      {"$1F", 31},
      {"0x10", 16},
      {"-$10", -16},
      {"$FFFFFFFF", -1},
      {"$100000000", 0},
      {"2147483647", 2147483647},
      {"2147483648", 0},
      {"-2147483648", INT32_MIN},
      {"-2147483649", 0},
      {"-", 0},
      {"$", 0},
      {std::string(255, '1').replace(0, 253, std::string(253, '0')), 11},
      {std::string(256, '0'), 0},  // 256 characters are never read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t n = 99;
    StringToNum(c.text, n);
    EXPECT_EQ(n, c.want);
  }

  int64_t big = 1;
  StringToInt64("9223372036854775807", big);
  EXPECT_EQ(big, INT64_MAX);
  StringToInt64("-9223372036854775808", big);
  EXPECT_EQ(big, INT64_MIN);
  StringToInt64("9223372036854775808", big);
  EXPECT_EQ(big, 0);
  StringToInt64("$FFFFFFFFFFFFFFFF", big);
  EXPECT_EQ(big, -1);
}

TEST(TextServicesTest, MacTextIsUpperCasedForMatching) {
  struct Case {
    std::string in;
    bool systemCase;
    std::string want;
  };
  const Case cases[] = {
      {"\x8Et", false, "ET"},          // é folds to E
      {"abc xyz", false, "ABC XYZ"},
      {"\x8A\x9A", false, "AO"},       // ä ö
      {"\x8E" "e", true, "\x83" "E"},     // é -> É, keeps its accent
      {"\x8A\x80", true, "\x80\x80"},  // ä -> Ä
      {"\xA7", true, "\xA7"},          // ß has no single capital
      {"\xD8", true, "\xD9"},          // ÿ -> Ÿ
      {"\xA5\xB0", true, "\xA5\xB0"},  // signs stay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string s = c.in;
    NormalizeMacText(s, c.systemCase);
    EXPECT_EQ(s, c.want);
  }

  std::string s = "ABC";
  bool changed = true;
  FoldAndUpperMacText(s, changed);
  EXPECT_FALSE(changed);
  s = "\x8Etude";
  FoldAndUpperMacText(s, changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(s, "ETUDE");
  s.clear();
  FoldAndUpperMacText(s, changed);
  EXPECT_FALSE(changed);
}

TEST(TextServicesTest, UnicodeCaseKeepsLengthsAndDiacriticsCanBeStripped) {
  std::u16string s = u"stra\u00DFe \u00E9t\u00E9 \U00010428";
  EXPECT_EQ(UpperCaseW(s), s.data());
  EXPECT_EQ(s, u"STRA\u00DFE \u00C9T\u00C9 \U00010400");
  std::u16string empty;
  EXPECT_EQ(UpperCaseW(empty), nullptr);
  LowerCaseUStr(s);
  EXPECT_EQ(s, u"stra\u00DFe \u00E9t\u00E9 \U00010428");

  std::string text = "Cr\xC3\xA8me BR\xC3\x9BL\xC3\x89" "E \xEF\xAC\x81";  // Crème BRÛLÉE ﬁ
  StripDiacriticsLower(text);
  EXPECT_EQ(text, "creme brulee fi");

  std::u16string composed;
  NormalizeNFC(u"e\u0301", composed);
  EXPECT_EQ(composed, u"\u00E9");
  std::u16string decomposed;
  NormalizeNFD(composed, decomposed);
  EXPECT_EQ(decomposed, u"e\u0301");
}

TEST(TextServicesTest, ComparisonsFollowCaseAndDiacriticOptions) {
  EXPECT_EQ(CompareUnicodeText(u"abc", u"abc", false), 0);
  EXPECT_EQ(CompareUnicodeText(u"abc", u"ABC", true), 0);
  EXPECT_NE(CompareUnicodeText(u"abc", u"ABC", false), 0);
  EXPECT_EQ(CompareUnicodeText(u"a", u"B", false), -1);
  EXPECT_EQ(CompareUnicodeText(u"b", u"A", true), 1);

  struct Case {
    const char16_t* a;
    const char16_t* b;
    bool ignoreCase;
    bool ignoreDiacritics;
    int32_t want;
  };
  const Case cases[] = {
      {u"resume", u"r\u00E9sum\u00E9", false, true, 0},
      {u"resume", u"r\u00E9sum\u00E9", true, false, -1},
      {u"R\u00E9sum\u00E9", u"r\u00E9sum\u00E9", true, false, 0},
      {u"resume", u"R\u00E9sum\u00E9", true, true, 0},
      {u"resume", u"R\u00E9sum\u00E9", false, true, -1},  // case still counts
      {u"apple", u"Banana", true, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ignoreCase) + std::to_string(c.ignoreDiacritics));
    EXPECT_EQ(CompareUStrLanguage(c.a, c.b, 0, c.ignoreCase, c.ignoreDiacritics), c.want);
  }
  // Arabic: vowel marks are diacritics; letters sort in their own order.
  EXPECT_EQ(CompareUStrLanguage(u"\u0643\u064E\u062A\u064E\u0628\u064E", u"\u0643\u062A\u0628",
                                kLanguageArabic, false, true),
            0);
  EXPECT_EQ(CompareUStrLanguage(u"\u0628", u"\u062A", kLanguageArabic, false, false), -1);
  EXPECT_EQ(CompareStrLanguage("caf\xC3\xA9", "CAFE", 0, true, true), 0);
}

TEST(TextServicesTest, FindTextAnswersBytePositionsAndLengths) {
  struct Case {
    std::string pattern;
    std::string text;
    bool matchCase;
    bool matchDiacritics;
    int32_t position;
    int32_t length;
  };
  const Case cases[] = {
      {"ABC", "xxabc", false, true, 3, 3},
      {"ABC", "xxabc", true, true, 0, 0},
      {"e", "caf\xC3\xA9x", true, false, 4, 2},  // é is two bytes
      {"e", "caf\xC3\xA9x", true, true, 0, 0},
      {"x", "\xC3\xA9x", true, true, 3, 1},
      {"", "abc", false, false, 0, 0},
      {"abc", "", false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern + " in " + c.text);
    int32_t length = -1;
    EXPECT_EQ(FindTextNLS(c.pattern, c.text, c.matchCase, c.matchDiacritics, length), c.position);
    EXPECT_EQ(length, c.length);
  }
}

TEST(TextServicesTest, PathsJoinWithOneSeparator) {
  struct Case {
    const char* base;
    const char* name;
    const char* want;
  };
  const Case cases[] = {
      {"/A/", "/b", "/A/b"}, {"/A", "b", "/A/b"}, {"", "b", "b"},
      {"/A/", "b", "/A/b"},  {"/A", "/b", "/A/b"}, {"/A", "", "/A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.base) + " + " + c.name);
    std::string path = "old";
    JoinPath(path, c.base, c.name);
    EXPECT_EQ(path, c.want);
    std::u16string wide;
    JoinPathU(wide, AnsiToUStr(c.base), AnsiToUStr(c.name));
    EXPECT_EQ(wide, AnsiToUStr(c.want));
  }
}

TEST(TextServicesTest, ZeroesAreRemovedAndCharactersReplaced) {
  std::string bytes("a\0b\0", 4);
  RemoveZeroBytes(bytes);
  EXPECT_EQ(bytes, "ab");
  std::u16string units(u"\0x\0y", 4);
  RemoveZeroUnits(units);
  EXPECT_EQ(units, u"xy");

  std::u16string out;
  ReplaceCharToUStr("a/b\x8E/", '/', ':', out);
  EXPECT_EQ(out, u"a:b\u00E9:");
  ReplaceCharU(u"caf\u00E9", 0xE9, 'e', out);  // é of the Latin-1 page
  EXPECT_EQ(out, u"cafe");
}

TEST(TextServicesTest, TicksAreSixtiethsOfTheMillisecondCount) {
  struct Case {
    uint32_t ms;
    uint32_t ticks;
  };
  const Case cases[] = {{0, 0}, {8, 0}, {9, 1}, {1000, 60}, {25, 2}, {4294967295u, 257698038u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    EXPECT_EQ(TicksFromMilliseconds(c.ms), c.ticks);
  }
  for (uint32_t start : {0u, 12345u, 99999999u}) {
    EXPECT_EQ(TicksFromMilliseconds(start + 1000) - TicksFromMilliseconds(start), 60u);
  }
  EXPECT_EQ(MillisecondsFromTicks(30), 500);
  EXPECT_EQ(MillisecondsFromTicks(1), 17);
  EXPECT_EQ(MillisecondsFromTicks(0), 0);
  EXPECT_EQ(MillisecondsFromTicks(-4), 0);

  const uint32_t before = TickCount60();
  uint32_t after = 0;
  DelayTicks(0, after);
  EXPECT_GE(after, before);
  EXPECT_LT(after - before, 60u);
}

int gBeeps = 0;

TEST(TextServicesTest, BeepQuitAndFullScreenReachTheirFlags) {
  gBeeps = 0;
  ErrorBeep();  // nothing installed: nothing happens
  gErrorBeepHook = [] { ++gBeeps; };
  ErrorBeep();
  gErrorBeepHook = nullptr;
  EXPECT_EQ(gBeeps, 1);

  QuitApplication();
  EXPECT_TRUE(gStartUpAbort);
  EXPECT_TRUE(gStopMessageLoop);
  gStartUpAbort = false;
  gStopMessageLoop = false;

  BeginFullScreenBounds();
  EXPECT_TRUE(gZoomedToFullScreen);
  EndFullScreenBounds();
  EXPECT_FALSE(gZoomedToFullScreen);
  EXPECT_NE(GetUserUILanguage(), 0);
}

// A window system whose cursor is at a fixed screen point.
class TFixedCursorSystem : public TNativeWindowSystem {
 public:
  TNativeWindow* CreateWindow(const TNativeWindowSpec&) override { return nullptr; }
  TNativeWindow* ActiveWindow() const override { return nullptr; }
  TNativeWindow* FocusWindow() const override { return nullptr; }
  TNativeWindow* WindowFromPoint(TNativePoint) const override { return nullptr; }
  TNativeWindow* ChildWindowFromPoint(TNativeWindow*, TNativePoint) const override {
    return nullptr;
  }
  TNativeWindow* WindowBelow(TNativeWindow*) const override { return nullptr; }
  TNativeWindow* TopWindow() const override { return nullptr; }
  TNativePoint CursorPos() const override { return {300, 150}; }
  TNativeRect MonitorRect(const TNativeRect&, bool) const override { return {0, 0, 1000, 800}; }
  int32_t MonitorDpi(const TNativeRect&) const override { return 96; }
  bool IsMainThread() const override { return true; }
};

TEST(TextServicesTest, MousePositionsWithoutAWindowUseTheScreenAndTheKeptFactor) {
  TNativeWindowSystem* saved = NativeWindowSystem();
  TFixedCursorSystem system;
  SetNativeWindowSystem(&system);
  const int32_t savedScale = gLastScaleFactor;

  Point p;
  GetMouseLocal(nullptr, p);
  EXPECT_EQ(p.h, 300);
  EXPECT_EQ(p.v, 150);
  gLastScaleFactor = 192;
  GetMouseInView(nullptr, p);
  EXPECT_EQ(p.h, 150);
  EXPECT_EQ(p.v, 75);
  GetMouseInWindow(nullptr, p);  // no window asked yet: factor 96
  EXPECT_EQ(p.h, 300);
  EXPECT_EQ(p.v, 150);

  gLastScaleFactor = savedScale;
  SetNativeWindowSystem(saved);
}

}  // namespace

namespace {

TEST(TextServicesTest, MenuCountsAndTheResetStyle) {
  EXPECT_EQ(CountMenuItems(nullptr), 0);
  TMenu* menu = NewPopupMenu(30901, "Test");
  ASSERT_NE(menu, nullptr);
  AppendMenuItem(menu, u"One");
  AppendMenuItem(menu, u"Two");
  EXPECT_EQ(CountMenuItems(menu), 2);
  EXPECT_EQ(CountMenuItemsByNumber(30901), 2);
  EXPECT_EQ(CountMenuItemsByNumber(30999), 0);

  TNativeMenuItem item = *menu->fTheHMenu->ItemAt(1);
  item.fState = kMenuItemGrayed | kMenuItemChecked;
  menu->fTheHMenu->SetItem(1, item);
  SetMenuItemStyle(menu, 2, 1);  // bold: nothing changes
  EXPECT_EQ(menu->fTheHMenu->ItemAt(1)->fState, kMenuItemGrayed | kMenuItemChecked);
  SetMenuItemStyle(menu, 2, 0);
  EXPECT_EQ(menu->fTheHMenu->ItemAt(1)->fState, 0u);
  EXPECT_EQ(menu->fTheHMenu->ItemAt(1)->fText, u"Two");
  SetMenuItemStyle(menu, 9, 0);  // outside the menu: nothing
  FreeMenu(menu);
}

}  // namespace
