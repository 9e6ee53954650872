// Text drag and drop: what a text drag puts into the drag data, the styled
// block read back from outside, and dropped text inserted, moved or refused.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "documents/core/document_hooks.h"
#include "documents/core/target_document.h"
#include "documents/core/verse_services.h"
#include "documents/drag/text_drag.h"
#include "documents/export/single_verse.h"
#include "platform/data/style_records.h"
#include "platform/windows/drag_store.h"
#include "platform/windows/dragging.h"
#include "text/layout/fixed_metrics_render.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

using namespace textlay;

namespace {

// The styled-text block of "abc" with one run of 12-point "Test" type, written
// out byte by byte.
std::string GoldenStyledBlock() {
  std::string b;
  auto int64 = [&b](int64_t v) {
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  int64(0);
  int64(3);
  int64(1);
  b += "abc";
  b += std::string("\x00\x00\x00\x00", 4);  // start
  b += std::string("\x00\x00\x00\x00", 4);  // height, ascent
  std::string font(32, '\0');                // Pascal string in a 32-byte field
  font[0] = 4;
  std::memcpy(&font[1], "Test", 4);
  b += font;
  b += std::string("\x0C\x00", 2);  // size 12
  b += std::string(3, '\0');         // face, reversed, reference
  b += std::string(6, '\0');         // colour
  b += std::string(2, '\0');         // superscript
  b += std::string(4, '\0');         // style id
  b += std::string(3, '\0');         // small caps, title, force Unicode
  return b;
}

std::string StoreBytes(uint32_t type) {
  int32_t size = 0;
  if (GetDragDataSize(0, kDropItem, type, size) != kDragDataOK) return "<none>";
  std::string bytes(static_cast<size_t>(size), '\0');
  GetDragData(0, kDropItem, type, bytes.data(), size, 0);
  return bytes;
}

// A document whose main user text lies under every point.
class TDropDoc : public TTargetDocument {
 public:
  TDropDoc() : TTargetDocument(nullptr, 2) {}
  bool GetActiveUserText(TUserText*& text, bool, const PointF&) override {
    text = fMainText;
    return true;
  }
  bool AllowTextLength(int32_t newLength, int16_t alertIndex) override {
    fAskedLength = newLength;
    return fAllow;
  }
  int32_t fAskedLength = -1;
  bool fAllow = true;
};

// "hello world" in 10-point type: characters 5 wide, one line 10 high.
class TextDragTest : public testing::Test {
 protected:
  void SetUp() override {
    fSavedServices = gVerseServices;
    gVerseServices.loadFromText = [](TSingleVerse& verse, TText& text, int32_t start, int32_t end) {
      verse.AppendString(text.GetTextRange(start, end - start));
      auto run = std::make_unique<TStyleInfoRec>();
      run->stFontName = "Test";
      verse.fStyleInfo.push_back(std::move(run));
      verse.fNumStyles = 1;
      return true;
    };
    fText.Init(&fDoc, nullptr, BWRect{0, 100, 0, 100}, "Test", 10, RGBColor{}, false);
    fText.fText->fRender = &fRender;
    fText.fText->SetTextString("hello world", true);
    fText.fText->UpdateLayout();
    fDoc.fMainText = &fText;
  }
  void TearDown() override {
    gVerseServices = fSavedServices;
    FreeCurrentDragData();
    fDoc.fMainText = nullptr;
  }
  std::string Text() { return fText.fText->GetText(); }
  void Select(int32_t start, int32_t end) { fText.fText->SetSelection(start, end); }
  // Drops chars at the character position (a point on the first line).
  void DropAt(int32_t position, const std::string& chars, bool sameWindow, bool move) {
    InsertDragUserText(&fDoc, &fText, chars, Point{5, static_cast<int16_t>(position * 5)},
                       static_cast<int32_t>(chars.size()), nullptr, nullptr, false, sameWindow, move);
  }

  TVerseServices fSavedServices;
  FixedMetricsScope fMetrics;
  TFixedMetricsRender fRender;
  TDropDoc fDoc;
  TUserText fText;
};

}  // namespace

TEST_F(TextDragTest, DragDataHoldsTheSelectionInEachFormat) {
  Select(0, 3);
  fText.fText->SetTextString("abc world", true);
  Select(0, 3);
  ASSERT_EQ(AddTextDragData(nullptr, &fText, 0), 0);
  EXPECT_EQ(StoreBytes(kDragTextType), "abc");
  const std::string block = StoreBytes(kDragStyledType);
  EXPECT_EQ(block, GoldenStyledBlock());
  const std::string rtf = StoreBytes(kDragRTFType);
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u) << rtf;
  EXPECT_NE(rtf.find("\\u97 \\u98 \\u99 "), std::string::npos) << rtf;
  EXPECT_EQ(StoreBytes(kDragRTFFootnoteType), "<none>");
  // The document keeps its own copy for a drop into the same window.
  ASSERT_NE(fDoc.fDragContents, nullptr);
  EXPECT_EQ(fDoc.fDragContents->Text(), "abc");
}

TEST_F(TextDragTest, NothingToDragWithoutASelection) {
  Select(4, 4);
  EXPECT_EQ(AddTextDragData(nullptr, &fText, 0), kNoSelectionToDrag);
  EXPECT_EQ(StoreBytes(kDragTextType), "<none>");
}

TEST(StyledDragBlock, ReadsTheGoldenBlockAndRefusesDamagedOnes) {
  const std::string good = GoldenStyledBlock();
  std::string chars;
  TStyleInfoArray runs;
  ASSERT_TRUE(ReadStyledDragBlock(reinterpret_cast<const uint8_t*>(good.data()),
                                  static_cast<int32_t>(good.size()), chars, &runs));
  EXPECT_EQ(chars, "abc");
  ASSERT_EQ(runs.Count(), 1);
  EXPECT_EQ(runs.GetRec(1)->stFontName, "Test");
  EXPECT_EQ(runs.GetRec(1)->stSize, 12);
  runs.FreeAll();

  auto patched = [&good](size_t at, const std::string& bytes) {
    std::string b = good;
    b.replace(at, bytes.size(), bytes);
    return b;
  };
  struct Case {
    const char* why;
    std::string bytes;
  };
  const Case cases[] = {
      {"run count past the block", patched(16, std::string("\xE8\x03\0\0\0\0\0\0", 8))},
      {"text length past the block", patched(8, std::string("\xFF\xFF\0\0\0\0\0\0", 8))},
      {"negative run count", patched(16, std::string(8, '\xFF'))},
      {"run starting after the text", patched(27, std::string("\x09\0\0\0", 4))},
      {"cut short", good.substr(0, good.size() - 10)},
      {"not a block", patched(0, "\x01")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_FALSE(ReadStyledDragBlock(reinterpret_cast<const uint8_t*>(c.bytes.data()),
                                     static_cast<int32_t>(c.bytes.size()), chars, &runs));
    EXPECT_EQ(runs.Count(), 0);
  }
}

TEST_F(TextDragTest, MovesLandWhereTheMouseWasCountedWithoutTheRemovedText) {
  struct Case {
    int32_t start, end, drop;
    const char* text;
    int32_t selStart, selEnd;
  };
  const Case cases[] = {
      {0, 6, 11, "worldhello ", 5, 11},  // forward: the drop point moves back
      {6, 11, 0, "worldhello ", 0, 5},   // backward
      {6, 11, 3, "helworldlo ", 3, 8},
      {0, 6, 3, "hello world", 0, 6},    // onto itself: nothing moves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    fText.fText->SetTextString("hello world", true);
    fText.fText->UpdateLayout();
    fDoc.fLastDropTicks = 0;
    Select(c.start, c.end);
    DropAt(c.drop, Text().substr(static_cast<size_t>(c.start), static_cast<size_t>(c.end - c.start)), true,
           true);
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(fText.fText->fSelStart, c.selStart);
    EXPECT_EQ(fText.fText->fSelEnd, c.selEnd);
  }
}

TEST_F(TextDragTest, AMoveWhoseInsertionFailsKeepsTheSource) {
  gVerseServices.copyToText = [](TSingleVerse&, TText&, int32_t) { return false; };
  Select(0, 6);
  DropAt(11, "hello ", true, true);
  EXPECT_EQ(Text(), "hello world");
}

TEST_F(TextDragTest, ACopyKeepsTheSourceAndAskesForTheNewLength) {
  Select(0, 5);
  DropAt(11, "abc", false, false);
  EXPECT_EQ(Text(), "hello worldabc");
  EXPECT_EQ(fDoc.fAskedLength, 14);
  EXPECT_EQ(fText.fText->fSelStart, 11);
  EXPECT_EQ(fText.fText->fSelEnd, 14);
}

TEST_F(TextDragTest, ARepeatedDropIsIgnoredAndARefusedOneChangesNothing) {
  Select(0, 0);
  DropAt(0, "x", false, false);
  DropAt(0, "y", false, false);  // the same drop delivered twice
  EXPECT_EQ(Text(), "xhello world");

  fDoc.fLastDropTicks = 0;
  fDoc.fAllow = false;
  fDoc.fDragContents = new TSingleVerse();
  DropAt(0, "z", false, false);
  EXPECT_EQ(Text(), "xhello world");
  EXPECT_EQ(fDoc.fDragContents, nullptr) << "the drag contents go in every case";
  EXPECT_NE(fDoc.fLastDropTicks, 0);
}

TEST_F(TextDragTest, ADropFromTheSameWindowInsertsTheKeptCopy) {
  Select(0, 5);
  fDoc.fDragContents = new TSingleVerse();
  fDoc.fDragContents->AppendString("kept");
  DropAt(11, "ignored", true, false);
  EXPECT_EQ(Text(), "hello worldkept");
  EXPECT_EQ(fDoc.fDragContents, nullptr);
}

TEST_F(TextDragTest, DroppingOntoTheDraggedSelectionDoesNothing) {
  Select(0, 6);
  fDoc.fDragSourceText = &fText;
  fDoc.DropTextData("hello ", true, true, false, nullptr, nullptr, 6, Point{5, 15});
  EXPECT_EQ(Text(), "hello world");
}

TEST_F(TextDragTest, DropsTakeStyledTextFirstThenRTFUnlessAltAsksForPlainText) {
  static bool alt;
  const TDocumentLayerHooks savedHooks = gDocumentLayerHooks;
  gDocumentLayerHooks.currentModifiers = [](bool& shift, bool& control, bool& option) {
    shift = control = false;
    option = alt;
  };
  const std::string styled = GoldenStyledBlock();
  const std::string rtf = "{\\rtf1\\ansi {\\fonttbl\\f0 Times;}\\f0 rich}";
  struct Case {
    bool withStyled, withRTF, withText, alt;
    const char* want;
  };
  const Case cases[] = {
      {true, true, true, false, "hello worldabc"},
      {false, true, true, false, "hello worldrich"},
      {false, true, true, true, "hello worldplain"},
      {false, false, true, false, "hello worldplain"},
      {false, false, false, false, "hello world"},
  };
  const int16_t savedKind = gCurrentDragKind;
  gCurrentDragKind = kTextDragKind;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    fText.fText->SetTextString("hello world", true);
    fText.fText->UpdateLayout();
    fDoc.fLastDropTicks = 0;
    FreeCurrentDragData();
    if (c.withStyled) PutDragData(0, kDropItem, kDragStyledType, styled.data(), int32_t(styled.size()));
    if (c.withRTF) PutDragData(0, kDropItem, kDragRTFType, rtf.data(), int32_t(rtf.size()));
    if (c.withText) PutDragData(0, kDropItem, kDragTextType, "plain", 5);
    alt = c.alt;
    fDoc.Drop(0, kDropItem, Point{5, 55});
    EXPECT_EQ(Text(), c.want);
  }
  gCurrentDragKind = savedKind;
  gDocumentLayerHooks = savedHooks;
}
