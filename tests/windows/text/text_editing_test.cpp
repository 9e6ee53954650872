// The link look, the style of a return typed after a link and the clipboard's
// picture test.

#include "windows/text/text_editing.h"

#include <gtest/gtest.h>

#include "../../text/layout/fixed_metrics_render.h"
#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "platform/data/style_records.h"
#include "platform/fonts/script_fonts.h"
#include "text/layout/text_object.h"

using namespace textlay;

namespace {

constexpr RGBColor kBlue{0, 0, 40000};

void StyleLike(const TText& text, const RGBColor& colour, uint8_t face, TStyleElem& style) {
  style.CopyFrom(*text.Style(1));
  style.stColor = colour;
  style.stFace = face;
}

TEST(TextEditing, ApplyLinkStyleUnderlinesAndColoursOnlyTheSelection) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "see John 3:16 now");
  text->SetSelection(4, 13);
  ApplyLinkStyle(*text, kLinkColour);
  TStyleElem* link = text->Style(text->fRuns[static_cast<size_t>(text->RunOfChar(5) - 1)].fStyle);
  EXPECT_TRUE(IsLinkStyle(*link, kLinkColour));
  EXPECT_FALSE(IsLinkStyle(*text->Style(text->fRuns[0].fStyle), kLinkColour));
  EXPECT_EQ(text->RunOfChar(4), 1);  // offsets name the run of the character before
  EXPECT_EQ(text->RunOfChar(14), 3);
}

// A return typed at the end of a link continues neither the link nor a run
// chosen by paragraph number: it takes the run before the link's run.
TEST(TextEditing, AReturnAfterALinkTakesTheRunBeforeTheLink) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  struct Case {
    const char* name;
    const char* chars;
    int32_t linkStart;
    bool beforeIsLink;
    RGBColor wantColour;
    uint8_t wantFace;
  };
  const Case cases[] = {
      // Third paragraph: a paragraph-numbered pick would take the link itself.
      {"later paragraph", "a\rb\rc LINK\r", 6, false, kBlue, kFaceBold},
      {"first paragraph", "LINK\r", 0, false, RGBColor{}, 0},
      {"link after link", "x LINK\r", 2, true, RGBColor{}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto text = MakeText(&render, 400, c.chars);
    const int32_t length = text->fLength;
    TStyleElem link, before;
    StyleLike(*text, kLinkColour, kFaceUnderline, link);
    if (c.beforeIsLink) {
      StyleLike(*text, kLinkColour, kFaceUnderline | kFaceBold, before);
    } else {
      StyleLike(*text, kBlue, kFaceBold, before);
    }
    if (c.linkStart > 0) text->SetStyleForRange(0, c.linkStart, before);
    text->SetStyleForRange(c.linkStart, length, link);
    text->SetSelection(length, length);
    text->fTypingStyle = std::make_unique<TStyleElem>();
    text->fTypingStyle->CopyFrom(link);
    StyleTypedReturn(*text, kKeyboardNone, kLinkColour);
    const TStyleElem* got = text->Style(text->fRuns[static_cast<size_t>(text->RunOfChar(length) - 1)].fStyle);
    EXPECT_EQ(got->stColor.blue, c.wantColour.blue);
    EXPECT_EQ(got->stFace, c.wantFace);
    EXPECT_FALSE(IsLinkStyle(*text->fTypingStyle, kLinkColour));
  }
  // A return after plain text changes nothing.
  auto text = MakeText(&render, 400, "plain\r");
  text->SetSelection(6, 6);
  text->fTypingStyle = std::make_unique<TStyleElem>();
  StyleLike(*text, kBlue, 0, *text->fTypingStyle);
  TStyleElem style;
  EXPECT_FALSE(StyleReturnAfterLink(*text, kLinkColour, style));
}

TEST(TextEditing, ClipboardPictureComesBeforeText) {
  struct Case {
    std::vector<int16_t> formats;
    bool want;
  };
  const Case cases[] = {{{8}, true},        {{3, 1}, true},     {{8, 1}, true},   {{1, 8}, false},
                        {{1}, false},       {{}, false},        {{1, 3, 8}, false}, {{3, 1, 8}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.formats));
    EXPECT_EQ(ClipboardOffersPicture(c.formats), c.want);
  }
}

}  // namespace

namespace {

const TStyleElem& StyleOfChar(TText& text, int32_t offset) {
  return *text.Style(text.fRuns[static_cast<size_t>(text.RunOfChar(offset + 1) - 1)].fStyle);
}

TEST(TextEditing, GreekTypingTakesTheGreekFontAndSwitchingBackRestoresOnce) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "abcxyz");
  TStyleElem big;
  big.CopyFrom(*text->Style(1));
  big.stSize = 14;
  text->SetStyleForRange(0, 6, big);
  TTypingMemory memory;
  // "x" typed with the Greek keyboard.
  text->SetSelection(4, 4);
  StyleTypedChars(*text, kKeyboardGreek, 1, memory);
  int16_t greekSize = 0;
  std::string greekFont;
  bool rightToLeft = false;
  GetLanguageFontAndSize(kKeyboardGreek, 14, false, greekSize, greekFont, rightToLeft);
  ASSERT_NE(greekFont, "Test");
  EXPECT_EQ(StyleOfChar(*text, 3).stFontName, greekFont);
  EXPECT_EQ(StyleOfChar(*text, 3).stSize, greekSize);
  EXPECT_EQ(StyleOfChar(*text, 3).stFontCode, kKeyboardGreek);
  EXPECT_EQ(memory.fontName, "Test");
  EXPECT_EQ(memory.size, 14);
  // More Greek keeps the remembered font.
  text->SetSelection(5, 5);
  StyleTypedChars(*text, kKeyboardGreek, 1, memory);
  EXPECT_EQ(memory.fontName, "Test");
  // Back to no language: the next character gets the old font, once.
  text->SetSelection(6, 6);
  StyleTypedChars(*text, kKeyboardNone, 1, memory);
  EXPECT_EQ(StyleOfChar(*text, 5).stFontName, "Test");
  EXPECT_EQ(StyleOfChar(*text, 5).stSize, 14);
  EXPECT_TRUE(memory.fontName.empty());
  EXPECT_EQ(memory.size, 0);
  EXPECT_EQ(StyleOfChar(*text, 4).stFontName, greekFont);
}

class PastedReferences : public ::testing::Test {
 protected:
  void SetUp() override {
    fTools.Add("Lexicon");
    SetModuleNameList(2, &fTools);
  }
  void TearDown() override { SetModuleNameList(2, nullptr); }
  TSortedStringArray fTools;
};

struct TMadeTargets {
  std::vector<std::string> targets;
};

TEST_F(PastedReferences, TwoBracketedReferencesBecomeTwoLinksTheLaterFirst) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  const std::string pasted = "see [Lexicon, word, grace] and [Lexicon, word, faith] [Nothing, a, b]";
  auto text = MakeText(&render, 2000, "Note: " + pasted);
  const int32_t end = text->fLength;
  text->SetSelection(end, end);
  TStyleElem restore;
  restore.CopyFrom(*text->Style(1));
  TMadeTargets made;
  const std::vector<int32_t> starts = LinkPastedReferences(
      6, *text, &made,
      [](void* doc, TText& t, const std::string& target) {
        static_cast<TMadeTargets*>(doc)->targets.push_back(target);
        EXPECT_EQ(t.GetSelectedText(), target);
      },
      restore);
  EXPECT_EQ(made.targets,
            (std::vector<std::string>{"[Lexicon, word, faith]", "[Lexicon, word, grace]"}));
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_GT(starts[0], starts[1]);
  EXPECT_EQ(text->fSelStart, end);
  EXPECT_EQ(text->fSelEnd, end);
  // Without a document the references take the link look; text before the
  // paste start is left alone.
  auto plain = MakeText(&render, 2000, "[Lexicon, a, b] " + pasted);
  plain->SetSelection(plain->fLength, plain->fLength);
  LinkPastedReferences(16, *plain, nullptr, nullptr, restore);
  EXPECT_FALSE(IsLinkStyle(StyleOfChar(*plain, 1), kLinkColour));
  EXPECT_TRUE(IsLinkStyle(StyleOfChar(*plain, 16 + 5), kLinkColour));
  EXPECT_FALSE(IsLinkStyle(StyleOfChar(*plain, plain->fLength - 3), kLinkColour));
}

}  // namespace

#include "platform/images/pictures.h"
#include "platform/services/clipboard.h"

namespace {

// A clipboard offering blocks in a fixed order.
class TOrderedClipboard : public TClipboardAccess {
 public:
  bool Open() override { return true; }
  void Close() override {}
  int32_t LastError() override { return 0; }
  bool Empty() override {
    fFormats.clear();
    return true;
  }
  std::vector<uint32_t> Formats() override { return fFormats; }
  bool GetBlock(uint32_t, std::string& block) override {
    block = "x";
    return true;
  }
  bool SetBlock(uint32_t format, const std::string&) override {
    fFormats.push_back(format);
    return true;
  }
  std::vector<uint32_t> fFormats;
};

TEST(TextEditing, TextListedBeforeABitmapPastesAsText) {
  RegisterClipboardFormats();
  TOrderedClipboard clipboard;
  SetClipboardAccess(&clipboard);
  TPictureToolkit* savedToolkit = GetPictureToolkit();
  SetPictureToolkit(nullptr);
  std::shared_ptr<TBitmapSource> picture;
  clipboard.fFormats = {kCF_TEXT, kCF_DIBV5};
  EXPECT_FALSE(GetClipboardPicture(picture));
  clipboard.fFormats = {kCF_TEXT};
  EXPECT_FALSE(GetClipboardPicture(picture));
  // A bitmap first counts as a picture; without a picture reader it cannot be read.
  clipboard.fFormats = {kCF_DIBV5, kCF_TEXT};
  EXPECT_FALSE(GetClipboardPicture(picture));
  EXPECT_EQ(picture, nullptr);
  SetPictureToolkit(savedToolkit);
  SetClipboardAccess(nullptr);
}

}  // namespace
