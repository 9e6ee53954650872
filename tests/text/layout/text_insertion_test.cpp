// Styled and Unicode insertion, pasting, appending, the selection's style and
// the paragraph entries that follow typed and deleted returns.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/char_array.h"
#include "foundation/pair_arrays.h"
#include "platform/data/style_records.h"
#include "platform/fonts/system_font.h"
#include "platform/services/alerts.h"
#include "platform/services/clipboard.h"
#include "platform/text/text_services.h"
#include "support/recording_alert_sink.h"
#include "support/string_list_fakes.h"
#include "text/layout/text_object.h"
#include "text/layout/text_paste.h"
#include "text/user/user_document.h"
#include "fixed_metrics_render.h"

using namespace textlay;

namespace {

int gBeeps = 0;
void CountBeep() { ++gBeeps; }

// Alerts and beeps recorded for the life of a test.
class AlertScope {
 public:
  AlertScope() : fSavedBeep(gErrorBeepHook) {
    gBeeps = 0;
    gErrorBeepHook = CountBeep;
    fLists.fTexts[{kTextLengthAlertList, 13}] = "The text would pass 256000 characters.";
    fLists.fTexts[{kRefusedActionAlertList, 210}] = "Delete from the other end.";
    gLocalizableStrResource = &fLists;
    SetAlertSink(&fSink);
  }
  ~AlertScope() {
    gErrorBeepHook = fSavedBeep;
    gLocalizableStrResource = nullptr;
    SetAlertSink(nullptr);
  }
  size_t Alerts() const { return fSink.fShown.size(); }

 private:
  TErrorBeepHook fSavedBeep;
  TMapStrResource fLists;
  TRecordingAlertSink fSink;
};

// A document with a length limit that records what it was asked.
class TLimitDoc : public TUserDocument {
 public:
  TLimitDoc() : TUserDocument(nullptr) {}
  bool AllowTextLength(int32_t newLength, int16_t alertIndex) override {
    fAsked.push_back({newLength, alertIndex});
    return newLength <= fLimit;
  }
  bool KeepsTypedStyles() override { return fKeepStyles; }
  int32_t fLimit = 1000;
  bool fKeepStyles = true;
  std::vector<std::pair<int32_t, int16_t>> fAsked;
};

// The runs as (end, font name) pairs.
std::vector<std::pair<int32_t, std::string>> RunFonts(const TText& text) {
  std::vector<std::pair<int32_t, std::string>> out;
  for (const TRunPair& r : text.fRuns) out.push_back({r.fEnd, text.Style(r.fStyle)->stFontName});
  return out;
}

const TStyleElem& StyleAt(const TText& text, int32_t pos) {
  return *text.Style(text.fRuns[static_cast<size_t>(text.RunOfChar(pos + 1) - 1)].fStyle);
}

// A legacy (not UTF-8) text.
std::unique_ptr<TText> MakeLegacyText(TRender* render, const std::string& bytes) {
  auto text = std::make_unique<TText>();
  text->Init(nullptr, render, BWRect{0, 400, 0, 1000}, "Test", 12, RGBColor{}, false);
  text->SetText(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()), true);
  return text;
}

TStyleInfoRec* NewStyleRec(int32_t start, const std::string& font, int16_t size, uint8_t face,
                           const RGBColor& color) {
  auto* rec = new TStyleInfoRec();
  rec->stStartChar = start;
  rec->stFontName = font;
  rec->stSize = size;
  rec->stFace = face;
  rec->stColor = color;
  return rec;
}

}  // namespace

TEST(TextInsertion, StyledCharsStyleTheTextBetweenOuterBlanks) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "ab");
  text->SetSelection(2, 2);
  const RGBColor red{0xFFFF, 0, 0};
  ASSERT_TRUE(text->InsertStyledString(" xy ", red, 14, kFaceBold, "Corvessa", false));
  EXPECT_EQ(text->GetText(), "ab xy ");
  EXPECT_EQ(RunFonts(*text), (std::vector<std::pair<int32_t, std::string>>{{3, "Test"}, {5, "Corvessa"}, {6, "Test"}}));
  const TStyleElem& s = StyleAt(*text, 3);
  EXPECT_EQ(s.stSize, 14);
  EXPECT_EQ(s.stFace, kFaceBold);
  EXPECT_EQ(s.stFontCode, 1);
  EXPECT_EQ(s.stColor.red, 0xFFFF);
  EXPECT_EQ(text->fSelStart, 6);
  EXPECT_EQ(text->fSelEnd, 6);
  // Without a font the bytes go in unstyled; an empty string does nothing.
  EXPECT_FALSE(text->InsertStyledString("", red, 14, 0, "Corvessa", false));
  const uint8_t z[] = {'z'};
  EXPECT_TRUE(text->InsertStyledChars(z, 1, "", 0, 0, false, red));
  EXPECT_EQ(text->GetText(), "ab xy z");
  EXPECT_EQ(text->fRuns.back().fEnd, 7);
}

TEST(TextInsertion, StyledCharsStopAtTheLengthLimitWithAnAlert) {
  AlertScope alerts;
  auto text = std::make_unique<TText>();
  text->Init(nullptr, nullptr, BWRect{0, 400, 0, 1000}, "Test", 10, RGBColor{}, false);
  std::string big(255990, 'a');
  text->SetTextString(big, false);
  text->SetSelection(0, 0);
  const std::string eleven(11, 'b');
  EXPECT_FALSE(text->InsertStyledChars(reinterpret_cast<const uint8_t*>(eleven.data()), 11, "", 0, 0, false, RGBColor{}));
  EXPECT_EQ(text->fLength, 255990);
  EXPECT_EQ(alerts.Alerts(), 1u);
  // Over a selected byte the same eleven make exactly 256000, which is allowed.
  text->SetSelection(0, 1);
  EXPECT_TRUE(text->InsertStyledChars(reinterpret_cast<const uint8_t*>(eleven.data()), 11, "", 0, 0, false, RGBColor{}));
  EXPECT_EQ(text->fLength, 256000);
  EXPECT_EQ(alerts.Alerts(), 1u);
}

TEST(TextInsertion, UnicodeStringIsConvertedToTheTextsEncoding) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  // A UTF-8 text takes UTF-8.
  auto utf8 = MakeText(&render, 400, "ab");
  utf8->SetSelection(1, 1);
  ASSERT_TRUE(utf8->InsertUnicodeString(u"\u03B1\u00E9"));
  EXPECT_EQ(utf8->GetText(), "a\xCE\xB1\xC3\xA9" "b");
  EXPECT_EQ(utf8->fSelStart, 5);
  EXPECT_FALSE(utf8->InsertUnicodeString(u""));

  // A legacy text takes legacy bytes, the Greek in the Greek font and the
  // Latin before it in the system font.
  auto legacy = MakeLegacyText(&render, "xy");
  legacy->SetSelection(2, 2);
  ASSERT_TRUE(legacy->InsertUnicodeString(u"k \u03B1\u03B2\u03B3"));
  EXPECT_GT(legacy->fLength, 4);
  std::string system;
  GetSystemFontName(system);
  EXPECT_EQ(StyleAt(*legacy, 0).stFontName, "Test");  // what was there keeps its style
  EXPECT_EQ(StyleAt(*legacy, 2).stFontName, system);
  EXPECT_EQ(StyleAt(*legacy, 2).stFontCode, 1);
  const TStyleElem& greek = StyleAt(*legacy, legacy->fLength - 1);
  EXPECT_EQ(greek.stFontName, "Corvessa");
  EXPECT_EQ(greek.stFontCode, 2);
  EXPECT_FALSE(greek.stRev);
  EXPECT_EQ(legacy->fSelStart, legacy->fLength);
  EXPECT_EQ(legacy->fRuns.back().fEnd, legacy->fLength);
}

TEST(TextInsertion, LanguageFontsMoveTheSizeUpTheLadder) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  // "ab" then two bytes of Hebrew and two of Latin again.
  auto text = MakeLegacyText(&render, "abcdef");
  TLongPairArray ranges;
  ranges.AddPair(1, 3);  // Hebrew from offset + 1
  ranges.AddPair(3, 1);  // Latin again
  text->ApplyLanguageFonts(ranges, 1, 5);
  std::string system;
  GetSystemFontName(system);
  EXPECT_EQ(RunFonts(*text), (std::vector<std::pair<int32_t, std::string>>{
                                 {1, "Test"}, {2, system}, {4, "Tamberin"}, {5, system}, {6, "Test"}}));
  const TStyleElem& hebrew = StyleAt(*text, 2);
  EXPECT_TRUE(hebrew.stRev);
  EXPECT_EQ(hebrew.stFontCode, 3);
  EXPECT_GT(hebrew.stSize, 12);
  EXPECT_GT(hebrew.stHeight, StyleAt(*text, 0).stHeight);  // metrics follow the size
  EXPECT_EQ(StyleAt(*text, 4).stSize, 12);
}

TEST(TextInsertion, AppendTextBringsRunsAndParagraphFormats) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "ab\r");
  const int32_t first[] = {5};
  text->SetParagraphs(first, 1, 0, nullptr);
  auto other = MakeText(&render, 400, "c\rde");
  const int32_t formats[] = {1, -1};
  other->SetParagraphs(formats, 2, 0, nullptr);
  TStyleElem bold;
  bold.CopyFrom(*other->Style(1));
  bold.stFace = kFaceBold;
  other->SetStyleForRange(3, 4, bold);
  text->AppendText(*other);
  EXPECT_EQ(text->GetText(), "ab\rc\rde");
  EXPECT_EQ(text->fRuns.back().fEnd, 7);
  EXPECT_EQ(StyleAt(*text, 5).stFace, 0);
  EXPECT_EQ(StyleAt(*text, 6).stFace, kFaceBold);
  EXPECT_EQ(text->fParaCount, 3);
  EXPECT_EQ(text->fParaFormats->Get(2), 1);
  EXPECT_EQ(text->fParaFormats->Get(3), -1);
  text->UpdateLayout();
  EXPECT_EQ(text->fLines->fLines.back().cEndPos, 7);
  EXPECT_EQ(other->GetText(), "c\rde");  // the source is untouched
}

TEST(TextEditing, ReturnsAddAndRemoveParagraphEntries) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "ab\rcd");
  const int32_t formats[] = {1, -1};
  text->SetParagraphs(formats, 2, 0, nullptr);
  auto values = [&] {
    std::vector<int32_t> v;
    for (int32_t n = 1; n <= text->fParaCount; ++n) v.push_back(text->fParaFormats->Get(n));
    return v;
  };
  // A return typed inside the second paragraph copies its format, before or
  // after any layout.
  text->SetSelection(4, 4);
  text->TypeChar(13);
  EXPECT_EQ(values(), (std::vector<int32_t>{1, -1, -1}));
  text->SetSelection(1, 1);
  text->TypeChar(13);
  EXPECT_EQ(values(), (std::vector<int32_t>{1, 1, -1, -1}));
  EXPECT_EQ(text->GetText(), "a\rb\rc\rd");
  text->UpdateLayout();
  // Backspace over a return: the paragraph after it goes, the one before keeps its format.
  text->SetSelection(2, 2);
  text->TypeChar(8);
  EXPECT_EQ(values(), (std::vector<int32_t>{1, -1, -1}));
  // Deleting several returns at once.
  text->SetSelection(0, text->fLength);
  text->Clear();
  EXPECT_EQ(values(), (std::vector<int32_t>{1}));
  text->UpdateLayout();
  EXPECT_EQ(text->fLineCount, 1);
}

TEST(TextEditing, RefusedBackspaceBeepsThroughTheDocument) {
  AlertScope alerts;
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  TUserDocument document{nullptr};
  auto text = MakeText(&render, 400, "ab \xD7\x90\xD7\x91\xD7\x92 cd");
  TStyleElem rtl;
  rtl.CopyFrom(*text->Style(1));
  rtl.stRev = true;
  text->SetStyleForRange(3, 9, rtl);
  text->fDocument = &document;
  text->SetSelection(3, 3);
  EXPECT_FALSE(text->Backspace(false));
  EXPECT_EQ(gBeeps, 1);
  text->TypeChar(8);
  text->TypeChar(8);
  EXPECT_EQ(gBeeps, 2);
  EXPECT_EQ(alerts.Alerts(), 1u);  // the third refusal alerts
  EXPECT_EQ(text->fLength, 12);
}

TEST(TextSelectionStyle, CaretRunAndAlignment) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  auto text = MakeText(&render, 400, "ab\rcd\ref");
  TStyleElem big;
  big.CopyFrom(*text->Style(1));
  big.stSize = 20;
  big.stUseSmallCaps = true;
  text->SetStyleForRange(3, 5, big);
  std::string font;
  int16_t size = 0, raise = 0;
  uint8_t face = 0;
  RGBColor color;
  bool same = false, smallCaps = false;
  int32_t alignment = -1;
  struct Case {
    int32_t from, to;
    int16_t size;
    bool same, smallCaps;
    int32_t alignment;
  };
  // No paragraph tables: alignment 1 throughout.
  const Case plain[] = {{3, 5, 20, true, true, 1}, {1, 4, 0, false, false, 1}};
  for (const Case& c : plain) {
    SCOPED_TRACE(c.from);
    text->SetSelection(c.from, c.to);
    text->GetSelectionStyle(font, size, face, color, raise, same, smallCaps, alignment);
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(same, c.same);
    EXPECT_EQ(smallCaps, c.smallCaps);
    EXPECT_EQ(alignment, c.alignment);
  }
  const int32_t formats[] = {1, -1, 0};
  text->SetParagraphs(formats, 3, 0, nullptr);
  const Case aligned[] = {{0, 1, 10, true, false, 2}, {3, 5, 20, true, true, 3}, {6, 7, 10, true, false, 0},
                          {1, 4, 0, false, false, 0}};
  for (const Case& c : aligned) {
    SCOPED_TRACE(c.from);
    text->SetSelection(c.from, c.to);
    text->GetSelectionStyle(font, size, face, color, raise, same, smallCaps, alignment);
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(same, c.same);
    EXPECT_EQ(alignment, c.alignment);
  }
  // A caret shows the typing style.
  text->SetSelection(4, 4);
  text->fTypingStyle->stSize = 33;
  text->GetSelectionStyle(font, size, face, color, raise, same, smallCaps, alignment);
  EXPECT_EQ(size, 33);
  EXPECT_TRUE(same);
}

namespace {

// Pasted content of one format.
std::unique_ptr<TPasteContent> Content(int16_t format, const std::string& bytes) {
  auto content = std::make_unique<TPasteContent>();
  content->fFormat = format;
  content->fChars->SetStr(bytes);
  return content;
}

std::unique_ptr<TPasteContent> UnicodeContent(const std::u16string& text) {
  auto content = std::make_unique<TPasteContent>();
  content->fFormat = kClipFormatUnicodeText;
  content->fChars->SetUStr(text);
  return content;
}

}  // namespace

TEST(TextPaste, LineEndsAndEncodingsPerFormat) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  struct Case {
    const char* name;
    std::unique_ptr<TPasteContent> content;
    bool utf8Text;
    std::string want;
    bool keepPlain = false;
  };
  Case cases[] = {
      {"plain text", Content(kClipFormatText, "a\nb\vc\r\nd"), true, "a\rb\rc\rd"},
      // MacRoman a-umlaut (0x8A) must not land as a stray byte in UTF-8.
      {"MacRoman into UTF-8", Content(kClipFormatText, "\x8A"), true, "\xC3\xA4"},
      {"MacRoman into legacy", Content(kClipFormatText, "\x8A"), false, "\x8A"},
      {"Unicode text", UnicodeContent(u"\u00E9\n\u03B1"), true, "\xC3\xA9\r\xCE\xB1"},
      // Kept plain, the program's styled text still needs converting.
      {"styled kept plain", Content(kClipFormatStyledMacRoman, "\x8A\n"), true, "\xC3\xA4\r", true},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto text = c.utf8Text ? MakeText(&render, 400, "") : MakeLegacyText(&render, "");
    int32_t length = -1;
    text->PasteContent(*c.content, c.keepPlain, length);
    if (c.utf8Text) EXPECT_EQ(text->GetText(), c.want);
    else EXPECT_EQ(text->GetText().substr(0, c.want.size()), c.want);
    EXPECT_EQ(length, text->fLength);
    EXPECT_EQ(text->fSelStart, text->fLength);
  }
}

TEST(TextPaste, TheDocumentLimitsTheLengthTwice) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  TLimitDoc document;
  auto text = MakeText(&render, 400, "abcd");
  text->fDocument = &document;
  text->SetSelection(1, 3);
  // Four bytes read, then "bc" replaced by them: 6, allowed at 6.
  document.fLimit = 6;
  int32_t length = 0;
  text->PasteContent(*Content(kClipFormatText, "w\nxy"), false, length);
  EXPECT_EQ(text->GetText(), "aw\rxyd");
  EXPECT_EQ(length, 4);
  EXPECT_EQ(document.fAsked, (std::vector<std::pair<int32_t, int16_t>>{{4, 6}, {6, 6}}));
  // One more byte passes the limit: nothing changes.
  document.fAsked.clear();
  text->SetSelection(0, 0);
  text->PasteContent(*Content(kClipFormatText, "z"), false, length);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(text->GetText(), "aw\rxyd");
  EXPECT_EQ(document.fAsked.size(), 2u);
}

TEST(TextPaste, StyledRecordsStyleThePastedText) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  const RGBColor blue{0, 0, 0xFFFF};
  auto styled = [&] {
    auto content = Content(kClipFormatStyledMacRoman, "abc\nde");
    content->fStyles->Add(NewStyleRec(0, "Georgia", 14, kFaceItalic, blue));
    content->fStyles->Add(NewStyleRec(4, "Lato", 9, kFaceBold, blue));  // after the line feed
    return content;
  };
  auto text = MakeLegacyText(&render, "xy");
  text->SetSelection(1, 1);
  int32_t length = 0;
  auto content = styled();
  text->PasteContent(*content, false, length);
  EXPECT_EQ(text->GetText(), "xabc\rdey");
  EXPECT_EQ(RunFonts(*text), (std::vector<std::pair<int32_t, std::string>>{
                                 {1, "Test"}, {5, "Georgia"}, {7, "Lato"}, {8, "Test"}}));
  EXPECT_EQ(StyleAt(*text, 1).stFace, kFaceItalic);
  EXPECT_EQ(StyleAt(*text, 1).stColor.blue, 0xFFFF);  // the program's own styled text keeps its colour
  EXPECT_EQ(text->fTypingStyle->stFontName, "Lato");

  // Kept plain, or in a document that does not keep typed styles, the text
  // takes no styles.
  TLimitDoc document;
  document.fKeepStyles = false;
  for (bool keepPlain : {true, false}) {
    auto plain = MakeLegacyText(&render, "xy");
    if (!keepPlain) plain->fDocument = &document;
    plain->SetSelection(1, 1);
    auto again = styled();
    plain->PasteContent(*again, keepPlain, length);
    EXPECT_EQ(plain->GetText(), "xabc\rdey");
    EXPECT_EQ(plain->fRunCount, 1) << keepPlain;
  }
}

namespace {

// A clipboard of blocks by format number.
class TMapClipboard : public TClipboardAccess {
 public:
  bool Open() override { return true; }
  void Close() override {}
  int32_t LastError() override { return 0; }
  bool Empty() override {
    fBlocks.clear();
    fOrder.clear();
    return true;
  }
  std::vector<uint32_t> Formats() override { return fOrder; }
  bool GetBlock(uint32_t format, std::string& block) override {
    auto it = fBlocks.find(format);
    if (it == fBlocks.end()) return false;
    block = it->second;
    return true;
  }
  bool SetBlock(uint32_t format, const std::string& block) override {
    if (!fBlocks.count(format)) fOrder.push_back(format);
    fBlocks[format] = block;
    return true;
  }
  std::map<uint32_t, std::string> fBlocks;
  std::vector<uint32_t> fOrder;
};

class ClipboardScope {
 public:
  ClipboardScope() {
    RegisterClipboardFormats();
    SetClipboardAccess(&fClipboard);
  }
  ~ClipboardScope() { SetClipboardAccess(nullptr); }
  TMapClipboard fClipboard;
};

}  // namespace

TEST(TextPaste, TheClipboardsRichestTextIsTaken) {
  FixedMetricsScope metrics;
  TFixedMetricsRender render;
  ClipboardScope clipboard;
  clipboard.fClipboard.SetBlock(GetClipboardFormatID(kClipFormatText), std::string("plain\0", 6));
  clipboard.fClipboard.SetBlock(GetClipboardFormatID(kClipFormatUnicodeText),
                                UTF16ToLEBytes(u"uni\u00E9\r\nx") + std::string(2, '\0'));
  auto text = MakeText(&render, 400, "");
  int32_t length = 0;
  text->Paste(nullptr, false, length);
  EXPECT_EQ(text->GetText(), "uni\xC3\xA9\rx");
  EXPECT_EQ(length, 7);

  // Nothing offered: nothing happens.
  clipboard.fClipboard.Empty();
  text->Paste(nullptr, false, length);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(text->fLength, 7);
}
