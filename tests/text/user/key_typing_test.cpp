// Keys typed into user texts: letter forms in the script fonts, keyboard
// layouts, keys turned into the document's script, typographic quotes,
// input-method text into legacy texts, and Greek and Hebrew entry fields.

#include <gtest/gtest.h>

#include <string>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "platform/windows/cursors.h"
#include "support/string_list_fakes.h"
#include "text/layout/text_object.h"
#include "text/user/key_typing.h"
#include "text/user/user_document.h"
#include "text/user/user_text.h"
#include "../layout/fixed_metrics_render.h"

using namespace textlay;

namespace {

// Settings of the typing rules at their defaults again after each test.
class TypingSettingsScope {
 public:
  TypingSettingsScope() : fSavedInput(InputSystem()) {}
  ~TypingSettingsScope() {
    SetBoolSetting(kSettingUseIsraeliKeyboard, false, true);
    SetBoolSetting(kSettingUseGreekKeyboard, false, true);
    SetBoolSetting(kSettingAutoGkHebEnding, true, true);
    SetBoolSetting(kSettingAutoGkHebAccents, true, true);
    SetInputSystem(fSavedInput);
    gModuleLanguageHook = nullptr;
  }

 private:
  TInputSystem* fSavedInput;
};

// A system keyboard with the Greek layout.
class TGreekLayout : public TInputSystem {
 public:
  bool KeyDown(EKey) const override { return false; }
  bool CapsLockOn() const override { return false; }
  int32_t KeyboardLanguage() const override { return 8; }
  bool MouseButtonDown() const override { return false; }
  void CursorScreenPos(int32_t& x, int32_t& y) const override { x = y = 0; }
  void DoubleClickDistance(int32_t& dx, int32_t& dy) const override { dx = dy = 4; }
  void ProcessPendingInput(int32_t) override {}
  TCursorHandle MakeCursor(const void*, int32_t, int32_t, int32_t, int32_t) override { return 0; }
  void FreeCursor(TCursorHandle) override {}
  void SetCursor(EStandardCursor, TCursorHandle) override {}
};

class TTypingDoc : public TUserDocument {
 public:
  TTypingDoc() : TUserDocument(nullptr) {}
  int16_t GetDocKind() override { return fKind; }
  void GetLanguage(int16_t& language) override { language = fLanguage; }
  bool IsEntryDoc() override { return fEntry; }
  int16_t fKind = 0;
  int16_t fLanguage = 1;
  bool fEntry = false;
};

// A text in one font; bytes as typed, caret at the end unless moved.
struct TypingFixture {
  explicit TypingFixture(const std::string& font, const std::string& bytes = {}, bool unicode = false) {
    text.Init(&document, nullptr, BWRect{0, 400, 0, 100}, font, 10, RGBColor{}, false);
    text.fText->fRender = &render;
    text.fUnicode = unicode;
    text.fText->fUTF8 = unicode;
    text.fText->SetTextString(bytes, true);
    text.SetSelection(text.GetLength(), text.GetLength());
  }
  // Types each byte as a key; answers the last key as typed.
  int16_t Type(const std::string& keys, bool smartQuotes = false) {
    int16_t key = 0;
    for (const char ch : keys) {
      key = static_cast<uint8_t>(ch);
      int32_t count = 0;
      int16_t state = 0;
      std::string unicode;
      TypeKeyIntoUserText(&document, &text, key, count, state, false, smartQuotes, unicode);
    }
    return key;
  }
  std::string Raw() {
    std::string raw;
    text.GetRawText(raw);
    return raw;
  }
  TypingSettingsScope settings;
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  TTypingDoc document;
  TUserText text;
};

}  // namespace

TEST(KeyTyping, GreekSigmaKeepsItsFormAsWordsEndAndJoin) {
  TypingFixture f("Corvessa");
  f.Type("sas ");
  EXPECT_EQ(f.Raw(), "sa\xA7 ");  // medial inside the word, final before the blank

  // Deleting the blank before a letter makes the final sigma medial again.
  TypingFixture g("Corvessa", "\xA7 a");
  g.text.SetSelection(2, 2);
  g.Type("\x08");
  EXPECT_EQ(g.Raw(), "sa");

  // With the letter-form rule off the typed sigma stays medial.
  TypingFixture h("Corvessa");
  SetBoolSetting(kSettingAutoGkHebEnding, false, true);
  h.Type("s ");
  EXPECT_EQ(h.Raw(), "s ");
}

TEST(KeyTyping, HebrewFinalLettersAndOneLetterWords) {
  struct Case { const char* before; int32_t caret; const char* keys; const char* want; };
  const Case cases[] = {
      {"", 0, "ak ", "aK "},            // kaf takes its final form before a blank
      {"", 0, "mab", "mab"},            // medial inside a word
      {"aM", 2, "a", "ama"},            // a final letter followed by more becomes medial
      {"am  ", 3, "\x08", "aM "},       // deleting up to a break makes it final
      {" m  ", 3, "\x08", " m "},       // a one-letter word is left alone
      {"bO", 2, "a", "b\xBF" "a"},      // a holem before alef takes its other form
      {"wO", 2, "a", "wOa"},            // but not after vav
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TypingFixture f("Tamberin", c.before);
    f.text.SetSelection(c.caret, c.caret);
    f.Type(c.keys);
    EXPECT_EQ(f.Raw(), c.want);
  }
}

TEST(KeyTyping, SmartQuotesOpenAndClose) {
  TypingFixture legacy("Times");
  EXPECT_EQ(legacy.Type("'", true), 212);
  legacy.Type("a", true);
  EXPECT_EQ(legacy.Type("'", true), 213);
  EXPECT_EQ(legacy.Raw(), "\xD4" "a\xD5");

  // Without the flag the quote stays straight.
  TypingFixture plain("Times");
  EXPECT_EQ(plain.Type("'"), '\'');

  // Double quotes come from the string list; the key comes back 0 in Unicode text.
  TMapStrResource lists;
  lists.fTexts[{400, 122}] = "\xC2\xAB";  // a translation's own opening mark
  lists.fTexts[{400, 123}] = "\xC2\xBB";
  gLocalizableStrResource = &lists;
  TypingFixture unicode("Times", "", true);
  EXPECT_EQ(unicode.Type("\"", true), 0);
  unicode.Type("x", true);
  unicode.Type("\"", true);
  gLocalizableStrResource = nullptr;
  EXPECT_EQ(unicode.Raw(), "\xC2\xAB" "x\xC2\xBB");
}

TEST(KeyTyping, KeyboardLayoutsFollowTheScriptAtTheCaret) {
  {
    TypingFixture f("Tamberin");
    SetBoolSetting(kSettingUseIsraeliKeyboard, true, true);
    f.Type("t");  // the Israeli layout's alef key
    EXPECT_EQ(f.Raw(), "a");
  }
  {
    TypingFixture f("Corvessa");
    SetBoolSetting(kSettingUseGreekKeyboard, true, true);
    f.Type("c");
    EXPECT_EQ(f.Raw(), "y");
    // A system keyboard that is Greek already is not mapped again.
    TGreekLayout greek;
    SetInputSystem(&greek);
    f.Type("c");
    EXPECT_EQ(f.Raw(), "yc");
  }
  {
    // In an entry, "[name " switches the layout to that module's language.
    TypingFixture f("Times", "see [HebMod ");
    f.document.fEntry = true;
    SetBoolSetting(kSettingUseIsraeliKeyboard, true, true);
    gModuleLanguageHook = [](const std::string& name, int16_t& language) {
      language = 3;
      return name == "HebMod";
    };
    f.Type("t");
    EXPECT_EQ(f.Raw(), "see [HebMod a");
    int16_t language = 0;
    EXPECT_FALSE(GetBracketModuleLanguage(*f.text.fText, 3, language));
    EXPECT_EQ(language, 1);
  }
}

TEST(KeyTyping, UnicodeTextsTurnKeysIntoTheDocumentsScript) {
  // A Greek document of a kind that converts every key.
  TypingFixture f("Times", "", true);
  f.document.fKind = 20;
  f.document.fLanguage = 2;
  f.Type("sa");
  f.Type("s ");
  EXPECT_EQ(f.Raw(), "\xCF\x83\xCE\xB1\xCF\x82 ");  // σας: medial, then final before the blank

  // Elsewhere punctuation and bracket commands stay as typed.
  TypingFixture g("Times", "<", true);
  g.document.fLanguage = 2;
  g.Type("a,>a");
  EXPECT_EQ(g.Raw(), "<a,>\xCE\xB1");

  // A typing style that only forces Unicode does not convert.
  TypingFixture h("Times");
  h.document.fKind = 20;
  h.document.fLanguage = 2;
  h.text.fText->fTypingStyle->stForceUnicode = true;
  EXPECT_FALSE(ShouldConvertKey(&h.text, &h.document, 'a'));
}

TEST(KeyTyping, InputMethodTextIntoALegacyText) {
  TypingFixture f("Corvessa");
  int16_t key = 0, state = 0;
  int32_t count = 0;
  std::string alpha = "\xCE\xB1";
  TypeKeyIntoUserText(&f.document, &f.text, key, count, state, false, false, alpha);
  EXPECT_EQ(f.Raw(), "a");
  EXPECT_EQ(state, 2);  // Greek

  // Latin input is typed as its byte.
  std::string latin = "B";
  key = 0;
  TypeKeyIntoUserText(&f.document, &f.text, key, count, state, false, false, latin);
  EXPECT_EQ(key, 'B');
  EXPECT_EQ(state, 1);
  EXPECT_EQ(f.Raw(), "aB");
}

TEST(KeyTyping, ForwardDeleteKey) {
  TypingFixture f("Times", "abc");
  f.Type("\x7F");  // at the end: nothing
  EXPECT_EQ(f.Raw(), "abc");
  f.text.SetSelection(1, 1);
  f.Type("\x7F");
  EXPECT_EQ(f.Raw(), "ac");
  EXPECT_EQ(f.text.fText->fSelStart, 1);

  // In Greek the deleted blank lets the sigma before it join the next word.
  TypingFixture g("Corvessa", "\xA7 a");
  g.text.SetSelection(1, 1);
  g.Type("\x7F");
  EXPECT_EQ(g.Raw(), "sa");
}

TEST(KeyTyping, GreekAndHebrewEntryFields) {
  TypingFixture f("Times", "", true);
  std::string savedFont;
  int16_t savedSize = 0;
  std::u16string typed;
  f.text.ConvertTypedText(u'a', typed, 2, false, savedFont, savedSize);
  EXPECT_EQ(f.text.fText->fTypingStyle->stFontName, "Corvessa");
  EXPECT_EQ(savedFont, "Times");
  f.text.ConvertTypedText(u'a', typed, 2, true, savedFont, savedSize);
  EXPECT_EQ(typed, u"\u03B1");
  f.text.DoTyping(0, "\xCE\xB1");
  // A letter after a letter keeps the one before it.
  f.text.ConvertTypedText(u'b', typed, 2, true, savedFont, savedSize);
  EXPECT_EQ(typed, u"\u03B2");
  EXPECT_EQ(f.Raw(), "\xCE\xB1");
  // Backspace and other scripts convert nothing and give the font back.
  typed.clear();
  f.text.ConvertTypedText(8, typed, 2, true, savedFont, savedSize);
  EXPECT_TRUE(typed.empty());
  f.text.ConvertTypedText(u'a', typed, 1, false, savedFont, savedSize);
  EXPECT_EQ(f.text.fText->fTypingStyle->stFontName, "Times");
  EXPECT_TRUE(savedFont.empty());
}
