#include "platform/services/clipboard.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/char_array.h"
#include "platform/data/byte_buffer.h"
#include "platform/text/rtf_reader.h"
#include "platform/data/style_records.h"

namespace {

// A Windows-like clipboard: held by another program until a time on a fake
// clock that the open pauses advance.
class FakeClipboard : public TClipboardAccess {
 public:
  std::string ClassName() const override { return "FakeClipboard"; }
  bool Open() override {
    ++opens;
    if (now < heldUntil) return false;
    isOpen = true;
    return true;
  }
  void Close() override { isOpen = false; }
  int32_t LastError() override { return kClipErrorAccessDenied; }
  bool Empty() override {
    blocks.clear();
    return true;
  }
  std::vector<uint32_t> Formats() override {
    std::vector<uint32_t> formats;
    for (const auto& b : blocks) formats.push_back(b.first);
    return formats;
  }
  bool GetBlock(uint32_t format, std::string& block) override {
    for (const auto& b : blocks) {
      if (b.first == format) {
        block = b.second;
        return true;
      }
    }
    return false;
  }
  bool SetBlock(uint32_t format, const std::string& block) override {
    EXPECT_TRUE(isOpen);
    if (refuse) return false;
    for (auto& b : blocks) {
      if (b.first == format) {
        b.second = block;
        return true;
      }
    }
    blocks.emplace_back(format, block);
    return true;
  }
  std::string Block(uint32_t format) {
    std::string block;
    GetBlock(format, block);
    return block;
  }

  std::vector<std::pair<uint32_t, std::string>> blocks;
  int32_t now = 0;
  int32_t heldUntil = 0;
  int32_t opens = 0;
  bool isOpen = false;
  bool refuse = false;
};

FakeClipboard* gFake = nullptr;
std::vector<int32_t> gPauses;

void RecordPause(int32_t ms) {
  gPauses.push_back(ms);
  if (gFake != nullptr) gFake->now += ms;
}

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gFake = &fake;
    gPauses.clear();
    savedSleep = gClipboardSleep;
    gClipboardSleep = &RecordPause;
    SetClipboardAccess(&fake);
    RegisterClipboardFormats();
    ForgetClipboardWindow();
  }
  void TearDown() override {
    SetClipboardAccess(nullptr);
    gClipboardSleep = savedSleep;
    gFake = nullptr;
  }
  FakeClipboard fake;
  TClipboardSleepHook savedSleep = nullptr;
};

std::string ClipBytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

TEST_F(ClipboardTest, OpenRetriesWithDoublingPauses) {
  struct Case {
    int32_t heldFor;
    bool opens;
    int32_t tries;
  };
  const Case cases[] = {{0, true, 1}, {10, true, 3}, {100, true, 6}, {124, true, 6}, {200, false, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heldFor);
    fake.now = 0;
    fake.opens = 0;
    fake.heldUntil = c.heldFor;
    gPauses.clear();
    EXPECT_EQ(BWOpenClipboard(), c.opens);
    BWCloseClipboard();
    EXPECT_EQ(fake.opens, c.tries);
  }
  // The failed open paused 4, 8, 16, 32 and 64 ms and no more.
  EXPECT_EQ(gPauses, (std::vector<int32_t>{4, 8, 16, 32, 64}));
}

TEST_F(ClipboardTest, FormatNumbersAndTerminators) {
  EXPECT_EQ(GetClipboardFormatID(kClipFormatText), kCF_TEXT);
  EXPECT_EQ(GetClipboardFormatID(kClipFormatBitmap), kCF_BITMAP);
  EXPECT_EQ(GetClipboardFormatID(kClipFormatTIFF), kCF_TIFF);
  EXPECT_EQ(GetClipboardFormatID(kClipFormatUnicodeText), kCF_UNICODETEXT);
  EXPECT_EQ(GetClipboardFormatID(kClipFormatDIBV5), kCF_DIBV5);
  EXPECT_EQ(GetClipboardFormatID(0), 0u);
  EXPECT_EQ(GetClipboardFormatID(13), 0u);
  struct Named {
    int16_t index;
    const char* name;
  };
  const Named named[] = {{kClipFormatRTF, "Rich Text Format"},
                         {kClipFormatRTFNoObjects, "Rich Text Format Without Objects"},
                         {kClipFormatHTML, "HTML"},
                         {kClipFormatStyledMacRoman, "QuorvaStyledMacRoman"},
                         {kClipFormatPaper, "QuorvaPaper"},
                         {kClipFormatPaperBiblio, "QuorvaPaperBiblio"},
                         {kClipFormatDiagram, "QuorvaDiagram"}};
  for (const Named& n : named) {
    SCOPED_TRACE(n.name);
    uint32_t id = GetClipboardFormatID(n.index);
    EXPECT_GE(id, kFirstRegisteredClipFormat);
    EXPECT_EQ(GetClipboardFormatName(id), n.name);
    EXPECT_EQ(RegisterClipboardFormatName(n.name), id);  // the same number again
  }
  const int32_t terminators[] = {0, 1, 2, 2, 1, 1, 2, 2, 2, 2, 0, 0, 0, 0};
  for (int16_t i = 0; i <= 13; ++i) EXPECT_EQ(GetClipboardTerminatorLength(i), terminators[i]) << i;

  // Before registration the named formats have no number and puts fail
  // without touching the clipboard.
  ResetClipboardFormats();
  EXPECT_EQ(GetClipboardFormatID(kClipFormatRTF), 0u);
  fake.opens = 0;
  EXPECT_FALSE(PutDataOnClipboardOK(nullptr, "x", kClipFormatRTF, 1));
  EXPECT_FALSE(PutDataOnClipboardOK(nullptr, "x", 13, 1));
  EXPECT_EQ(fake.opens, 0);
}

TEST_F(ClipboardTest, EightBitTextPutsAsWindowsTextWithCRLF) {
  struct Case {
    std::string mac;
    std::string block;
  };
  const Case cases[] = {
      {"a\rb", ClipBytes({0x61, 0x0D, 0x0A, 0x62, 0x00})},
      // A CR LF already there stays one line end (no CR LF LF).
      {"a\r\nb", ClipBytes({0x61, 0x0D, 0x0A, 0x62, 0x00})},
      {"a\r\rb\r", ClipBytes({0x61, 0x0D, 0x0A, 0x0D, 0x0A, 0x62, 0x0D, 0x0A, 0x00})},
      // MacRoman e-acute (0x8E) is 0xE9 in Windows-1252.
      {"\x8E", ClipBytes({0xE9, 0x00})},
      {"", ClipBytes({0x00})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mac);
    ASSERT_TRUE(PutDataOnClipboardOK(nullptr, c.mac.data(), kClipFormatText,
                                     static_cast<int32_t>(c.mac.size())));
    EXPECT_EQ(fake.Block(kCF_TEXT), c.block);
    TCharArray array(c.mac);
    ASSERT_TRUE(PutCharArrayOnClipboardOK(nullptr, &array, kClipFormatText, array.GetSize()));
    EXPECT_EQ(fake.Block(kCF_TEXT), c.block);
  }
  // Mixed line ends are all made CR LF, not only when none is there yet.
  TCharArray mixed(std::string("a\rb\r\nc"));
  ASSERT_TRUE(PutCharArrayOnClipboardOK(nullptr, &mixed, kClipFormatText, mixed.GetSize()));
  EXPECT_EQ(fake.Block(kCF_TEXT), std::string("a\r\nb\r\nc\0", 8));
  // ClearAndPutTextOK empties first and puts the part of the block asked for.
  fake.blocks.emplace_back(kCF_DIBV5, "x");
  const char* block = "xxa\rbyy";
  ASSERT_TRUE(ClearAndPutTextOK(nullptr, block, 2, 3));
  ASSERT_EQ(fake.blocks.size(), 1u);
  EXPECT_EQ(fake.Block(kCF_TEXT), ClipBytes({0x61, 0x0D, 0x0A, 0x62, 0x00}));
}

TEST_F(ClipboardTest, UnicodeTextLineEndsWorkOnCodeUnits) {
  struct Case {
    std::u16string text;
    std::string block;
  };
  const Case cases[] = {
      {u"a\rb", ClipBytes({0x61, 0, 0x0D, 0, 0x0A, 0, 0x62, 0, 0, 0})},
      {u"a\r\nb", ClipBytes({0x61, 0, 0x0D, 0, 0x0A, 0, 0x62, 0, 0, 0})},
      // U+0D41 U+2000 hold the bytes 0D 00 across two code units: no line end.
      {u"\u0D41\u2000", ClipBytes({0x41, 0x0D, 0x00, 0x20, 0, 0})},
  };
  for (const Case& c : cases) {
    std::string bytes = UTF16ToLEBytes(c.text);
    ASSERT_TRUE(PutDataOnClipboardOK(nullptr, bytes.data(), kClipFormatUnicodeText,
                                     static_cast<int32_t>(bytes.size())));
    EXPECT_EQ(fake.Block(kCF_UNICODETEXT), c.block);
    ASSERT_TRUE(PutUTF16OnClipboardOK(nullptr, c.text.data(), kClipFormatUnicodeText,
                                      static_cast<int32_t>(c.text.size() * 2)));
    EXPECT_EQ(fake.Block(kCF_UNICODETEXT), c.block);
  }
  EXPECT_FALSE(PutUTF16OnClipboardOK(nullptr, u"a", kClipFormatText, 2));
}

TEST_F(ClipboardTest, FetchedTextTakesInsideForm) {
  fake.blocks = {{kCF_TEXT, ClipBytes({0x61, 0x0D, 0x0A, 0x62, 0xE9, 0x00})},
                 {kCF_UNICODETEXT, ClipBytes({0x61, 0, 0x0D, 0, 0x0A, 0, 0x62, 0, 0, 0, 0, 0})}};
  TCharArray data;
  ASSERT_TRUE(GetDataFromClipboardOK(nullptr, &data, kClipFormatText));
  // CR LF becomes CR, e-acute becomes MacRoman 0x8E, the zero byte stays.
  EXPECT_EQ(data.GetStr(0, data.GetSize()), std::string("a\rb\x8E\0", 5));
  ASSERT_TRUE(GetDataFromClipboardOK(nullptr, &data, kClipFormatUnicodeText));
  // Two of the four zero bytes go; the other two stay as one U+0000.
  std::u16string units;
  data.GetUStr(0, data.GetSize(), units);
  EXPECT_EQ(units, std::u16string(u"a\rb\0", 4));

  // Other formats come back byte for byte, and a missing one fails.
  fake.blocks.emplace_back(GetClipboardFormatID(kClipFormatHTML), std::string("<b>\r\n</b>\0\0", 11));
  ASSERT_TRUE(GetDataFromClipboardOK(nullptr, &data, kClipFormatHTML));
  EXPECT_EQ(data.GetSize(), 11);
  TByteBuffer buffer;
  EXPECT_FALSE(GetBytesFromClipboardOK(nullptr, &buffer, kClipFormatPaper));
  EXPECT_FALSE(GetBytesFromClipboardOK(nullptr, nullptr, kClipFormatHTML));
}

TEST_F(ClipboardTest, ReadinessAndRank) {
  fake.blocks = {{kCF_DIBV5, "bits"}};
  EXPECT_TRUE(IsClipboardFormatReady(nullptr, kClipFormatBitmap));
  EXPECT_TRUE(IsClipboardFormatReady(nullptr, kClipFormatDIBV5));
  EXPECT_FALSE(IsClipboardFormatReady(nullptr, kClipFormatText));

  fake.blocks = {{kCF_TEXT, "a"}, {GetClipboardFormatID(kClipFormatRTF), "b"}, {kCF_UNICODETEXT, "c"}};
  int32_t rank = -1;
  EXPECT_TRUE(GetClipboardFormatRankOK(nullptr, kClipFormatUnicodeText, rank));
  EXPECT_EQ(rank, 3);
  EXPECT_TRUE(GetClipboardFormatRankOK(nullptr, kClipFormatText, rank));
  EXPECT_EQ(rank, 1);
  EXPECT_FALSE(GetClipboardFormatRankOK(nullptr, kClipFormatHTML, rank));
  EXPECT_EQ(rank, 0);
}

TEST_F(ClipboardTest, ClearingAndTheClipboardWindow) {
  fake.blocks = {{kCF_TEXT, "a"}};
  EXPECT_TRUE(ClearClipboardOK());
  EXPECT_TRUE(fake.blocks.empty());
  TNativeWindow* window = nullptr;
  EXPECT_TRUE(CanUseClipboardOK(window));
  // Held by another program: access denied, which is not shown.
  fake.heldUntil = 1000000;
  EXPECT_FALSE(ClearClipboardOK());
  EXPECT_FALSE(ClearAndGetCurrentClipboardOK());
  EXPECT_EQ(GetClipboardWindowOK(window), kClipErrorAccessDenied);
  EXPECT_EQ(window, nullptr);
  EXPECT_FALSE(CanUseClipboardOK(window));
  EXPECT_FALSE(PutDataOnClipboardOK(nullptr, "a", kClipFormatText, 1));
  std::u16string find = u"x";
  EXPECT_FALSE(GetSharedFindTextOK(find));
  EXPECT_TRUE(find.empty());
}

TEST_F(ClipboardTest, RefusedBlockAnswersFalse) {
  fake.refuse = true;
  EXPECT_FALSE(PutDataOnClipboardOK(nullptr, "a", kClipFormatText, 1));
  TByteBuffer buffer(4);
  EXPECT_FALSE(PutBufferOnClipboardOK(nullptr, &buffer, kClipFormatPaper));
  EXPECT_TRUE(fake.blocks.empty());
}

TEST_F(ClipboardTest, OwnFormatsMoveAsOpaqueBytes) {
  // The program's own blocks: the buffer puts add nothing, the data puts their
  // table terminator.
  TByteBuffer paper(5);
  for (int i = 0; i < 5; ++i) paper.PutByte(i, static_cast<uint8_t>(i + 1));
  ASSERT_TRUE(PutBufferOnClipboardOK(nullptr, &paper, kClipFormatPaper));
  ASSERT_TRUE(PutDataOnClipboardOK(nullptr, "dg", kClipFormatDiagram, 2));
  ASSERT_TRUE(PutDataOnClipboardOK(nullptr, "{\\rtf1 x}", kClipFormatRTF, 9));
  EXPECT_EQ(fake.Block(GetClipboardFormatID(kClipFormatPaper)), ClipBytes({1, 2, 3, 4, 5}));
  EXPECT_EQ(fake.Block(GetClipboardFormatID(kClipFormatDiagram)), "dg");
  EXPECT_EQ(fake.Block(GetClipboardFormatID(kClipFormatRTF)), std::string("{\\rtf1 x}\0", 10));
  TByteBuffer back;
  ASSERT_TRUE(GetBytesFromClipboardOK(nullptr, &back, kClipFormatPaper));
  ASSERT_EQ(back.GetSize(), 5);
  EXPECT_EQ(back.GetByte(4), 5);
}

// ---- The MIME side -------------------------------------------------------------------------

class FakeMimeStore : public TMimeStore {
 public:
  std::string ClassName() const override { return "FakeMimeStore"; }
  std::vector<std::string> Types() override {
    std::vector<std::string> types;
    for (const auto& item : items) types.push_back(item.first);
    return types;
  }
  bool Get(const std::string& type, std::string& bytes) override {
    for (const auto& item : items) {
      if (item.first == type) {
        bytes = item.second;
        return true;
      }
    }
    return false;
  }
  bool Publish(const std::vector<std::pair<std::string, std::string>>& newItems) override {
    items = newItems;
    own = true;
    return true;
  }
  void Clear() override {
    items.clear();
    own = false;
  }
  bool HoldsOwnContent() override { return own; }
  // Another program puts its content.
  void Foreign(std::vector<std::pair<std::string, std::string>> newItems) {
    items = std::move(newItems);
    own = false;
  }
  std::string Item(const std::string& type) {
    std::string bytes;
    Get(type, bytes);
    return bytes;
  }

  std::vector<std::pair<std::string, std::string>> items;
  bool own = false;
};

class ClipboardMimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetClipboardAccess(&access);
    RegisterClipboardFormats();
  }
  void TearDown() override { SetClipboardAccess(nullptr); }
  FakeMimeStore store;
  TMimeClipboardAccess access{&store};
};

TEST_F(ClipboardMimeTest, ProgramFormatsPublishAsMimeTypes) {
  ASSERT_TRUE(ClearClipboardOK());
  std::string mac = "one\rtwo \x8E";
  ASSERT_TRUE(PutDataOnClipboardOK(nullptr, mac.data(), kClipFormatText, static_cast<int32_t>(mac.size())));
  std::u16string wide = u"one\rtwo \u00E9\u03A9";
  ASSERT_TRUE(PutUTF16OnClipboardOK(nullptr, wide.data(), kClipFormatUnicodeText,
                                    static_cast<int32_t>(wide.size() * 2)));
  ASSERT_TRUE(PutDataOnClipboardOK(nullptr, "{\\rtf1 x}", kClipFormatRTF, 9));
  ASSERT_TRUE(PutDataOnClipboardOK(nullptr, "{\\rtf1 x}", kClipFormatRTFNoObjects, 9));
  ASSERT_TRUE(PutDataOnClipboardOK(nullptr, "<p>x</p>", kClipFormatHTML, 8));
  for (int16_t index : {kClipFormatStyledMacRoman, kClipFormatPaper, kClipFormatPaperBiblio, kClipFormatDiagram}) {
    ASSERT_TRUE(PutDataOnClipboardOK(nullptr, "ab", index, 2));
  }
  // Desktop text comes from the UTF-16 text, LF line ends, UTF-8.
  EXPECT_EQ(store.Item(kMimePlainText), "one\ntwo \xC3\xA9\xCE\xA9");
  EXPECT_EQ(store.Item(kMimeRTF), "{\\rtf1 x}");
  EXPECT_EQ(store.Item(kMimeRTFNoObjects), "{\\rtf1 x}");
  EXPECT_EQ(store.Item(kMimeHTML), "<p>x</p>");
  EXPECT_EQ(store.Item(kMimeStyledMacRoman), std::string("ab\0\0", 4));
  EXPECT_EQ(store.Item(kMimePaper), "ab");
  EXPECT_EQ(store.Item(kMimePaperBiblio), "ab");
  EXPECT_EQ(store.Item(kMimeDiagram), "ab");
  // Our own set comes back as it was put, in put order.
  int32_t rank = 0;
  EXPECT_TRUE(GetClipboardFormatRankOK(nullptr, kClipFormatUnicodeText, rank));
  EXPECT_EQ(rank, 2);
  TCharArray data;
  ASSERT_TRUE(GetDataFromClipboardOK(nullptr, &data, kClipFormatText));
  EXPECT_EQ(data.GetStr(0, data.GetSize()), std::string("one\rtwo \x8E\0", 10));
}

TEST_F(ClipboardMimeTest, EightBitTextAloneGivesDesktopText) {
  ASSERT_TRUE(ClearClipboardOK());
  std::string mac = "a\rb\x8E";
  ASSERT_TRUE(PutDataOnClipboardOK(nullptr, mac.data(), kClipFormatText, 4));
  EXPECT_EQ(store.Item(kMimePlainText), "a\nb\xC3\xA9");
}

TEST_F(ClipboardMimeTest, ForeignContentReadsBack) {
  store.Foreign({{"text/plain", "l1\nl2\r\nl3 \xC3\xA9"}, {"text/html", "<i>x</i>"}, {"text/rtf", "{\\rtf1 {\\b B}}"}});
  for (int16_t index : {kClipFormatText, kClipFormatUnicodeText, kClipFormatHTML, kClipFormatRTF,
                        kClipFormatRTFNoObjects}) {
    EXPECT_TRUE(IsClipboardFormatReady(nullptr, index)) << index;
  }
  EXPECT_FALSE(IsClipboardFormatReady(nullptr, kClipFormatPaper));
  TCharArray data;
  ASSERT_TRUE(GetDataFromClipboardOK(nullptr, &data, kClipFormatUnicodeText));
  std::u16string units;
  data.GetUStr(0, data.GetSize(), units);
  EXPECT_EQ(units, u"l1\rl2\rl3 \u00E9");
  ASSERT_TRUE(GetDataFromClipboardOK(nullptr, &data, kClipFormatText));
  EXPECT_EQ(data.GetStr(0, data.GetSize()), std::string("l1\rl2\rl3 \x8E\0", 11));
  TByteBuffer html;
  ASSERT_TRUE(GetBytesFromClipboardOK(nullptr, &html, kClipFormatHTML));
  EXPECT_EQ(html.GetSize(), 10);  // the text and its two terminator bytes

  TCharArray chars;
  TStyleInfoArray runs;
  ASSERT_TRUE(GetStyledTextFromClipboardOK(nullptr, &chars, &runs, kClipFormatRTF));
  chars.GetUStr(0, chars.GetSize(), units);
  EXPECT_EQ(units, u"B");
  ASSERT_GE(runs.Count(), 1);
  EXPECT_EQ(runs.GetRec(1)->stFace, kFaceBold);
  runs.FreeAll();
  ASSERT_TRUE(GetStyledTextFromClipboardOK(nullptr, &chars, &runs, kClipFormatRTFNoObjects));
  runs.FreeAll();

  // A put after another program took the clipboard starts a new set.
  ASSERT_TRUE(PutDataOnClipboardOK(nullptr, "x", kClipFormatDiagram, 1));
  EXPECT_EQ(store.items.size(), 1u);
}

TEST_F(ClipboardMimeTest, StyledMacRomanBlockRoundTrips) {
  TCharArray text(std::string("In the beginning\r\x8E"));
  TStyleInfoArray runs;
  auto* first = new TStyleInfoRec();
  auto* second = new TStyleInfoRec();
  second->stStartChar = 7;
  second->stFace = kFaceBold;
  second->stSize = 18;
  runs.Add(first);
  runs.Add(second);
  std::unique_ptr<TByteBuffer> block(FlattenStyledText(&text, &runs, false, 2, text.GetSize()));
  ASSERT_GT(block->GetSize(), 0);
  ASSERT_TRUE(ClearClipboardOK());
  ASSERT_TRUE(PutBufferOnClipboardOK(nullptr, block.get(), kClipFormatStyledMacRoman));
  TByteBuffer back;
  ASSERT_TRUE(GetBytesFromClipboardOK(nullptr, &back, kClipFormatStyledMacRoman));
  ASSERT_EQ(back.GetSize(), block->GetSize());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(back.GetData()), back.GetSize()),
            std::string(reinterpret_cast<const char*>(block->GetData()), block->GetSize()));
  TCharArray textBack;
  TStyleInfoArray runsBack;
  ASSERT_TRUE(UnflattenStyledText(&back, false, &textBack, &runsBack));
  EXPECT_EQ(textBack.GetStr(0, textBack.GetSize()), text.GetStr(0, text.GetSize()));
  ASSERT_EQ(runsBack.Count(), 2);
  EXPECT_EQ(runsBack.GetRec(2)->stStartChar, 7);
  EXPECT_EQ(runsBack.GetRec(2)->stFace, kFaceBold);
  runs.FreeAll();
  runsBack.FreeAll();
}

}  // namespace
