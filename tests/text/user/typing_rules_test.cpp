// Typing rules: Unicode word breaks and marks, final and medial letter forms
// kept right while typing and deleting, and forward delete.

#include <gtest/gtest.h>

#include <string>

#include "text/layout/text_object.h"
#include "text/user/typing_rules.h"
#include "text/user/user_document.h"
#include "text/user/user_text.h"
#include "../layout/fixed_metrics_render.h"

using namespace textlay;

namespace {

struct UnicodeText {
  explicit UnicodeText(const std::string& utf8) {
    text.Init(&document, nullptr, BWRect{0, 400, 0, 100}, "Test", 10, RGBColor{}, false);
    text.fText->fRender = &render;
    text.fUnicode = true;
    text.fText->fUTF8 = true;
    text.fText->SetTextString(utf8, true);
    text.SetSelection(text.GetLength(), text.GetLength());
  }
  // Types the UTF-8 character (or a backspace) through the rules.
  void Type(std::string utf8, uint8_t byte = 0) {
    ApplyUnicodeFinalForms(&text, byte, utf8);
    text.DoTyping(byte, utf8);
  }
  std::string Raw() {
    std::string raw;
    text.GetRawText(raw);
    return raw;
  }
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  TUserDocument document{nullptr};
  TUserText text;
};

}  // namespace

TEST(TypingRules, UnicodeBreaksAndMarks) {
  struct Case { const char* ch; bool brk, mark; };
  const Case cases[] = {{" ", true, false},           {"\r", true, false},
                        {"}", true, false},           {"a", false, false},
                        {"(", false, false},          {"\xE2\x80\x94", true, false},   // em dash
                        {"\xE2\x80\x9D", true, false}, {"\xCE\xB1", false, false},     // alpha
                        {"\xD6\xB8", false, true},     {"\xD7\x87", false, true},       // qamats, U+05C7
                        {"\xD7\xB3", false, true},     {"\xD7\x90", false, false}};     // geresh, alef
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ch);
    EXPECT_EQ(IsUnicodeWordBreak(std::string(c.ch)), c.brk);
    EXPECT_EQ(IsUnicodeCombiningMark(c.ch), c.mark);
  }
}

TEST(TypingRules, SigmaTakesItsFinalFormAtTheEndOfAWordAndBack) {
  const std::string lo = "\xCE\xBB\xCE\xBF";       // λο
  const std::string sigma = "\xCF\x83", finalSigma = "\xCF\x82", omicron = "\xCE\xBF";
  UnicodeText t(lo);
  t.Type(sigma);
  EXPECT_EQ(t.Raw(), lo + finalSigma);              // typed at the end of the word
  t.Type(omicron);
  EXPECT_EQ(t.Raw(), lo + sigma + omicron);         // no longer the last letter
  t.Type("", 8);
  EXPECT_EQ(t.Raw(), lo + finalSigma);              // the last letter again
  t.Type(" ");
  EXPECT_EQ(t.Raw(), lo + finalSigma + " ");
}

TEST(TypingRules, HebrewFinalLettersFollowTheCaret) {
  const std::string mem = "\xD7\x9E", finalMem = "\xD7\x9D", alef = "\xD7\x90";
  UnicodeText t(alef);
  t.Type(mem);
  EXPECT_EQ(t.Raw(), alef + finalMem);
  t.Type(alef);
  EXPECT_EQ(t.Raw(), alef + mem + alef);
}

TEST(TypingRules, ForwardDeleteTakesTheNextCharacter) {
  UnicodeText t("\xCE\xB1\xCE\xB2");                // αβ
  t.text.SetSelection(0, 0);
  ForwardDelete(&t.text);
  EXPECT_EQ(t.Raw(), "\xCE\xB2");
  t.text.SetSelection(t.text.GetLength(), t.text.GetLength());
  ForwardDelete(&t.text);                           // at the end: nothing
  EXPECT_EQ(t.Raw(), "\xCE\xB2");
  const TTypingContext context = GetTypingContext(&t.text);
  EXPECT_EQ(context.selStart, 2);
  EXPECT_EQ(context.atEnd, ' ');                    // outside the text
}
