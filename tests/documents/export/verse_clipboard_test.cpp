#include <gtest/gtest.h>

#include "export_settings_scope.h"

#include <string>
#include <utility>
#include <vector>

#include "documents/export/rtf_writer.h"
#include "documents/export/single_verse.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "platform/fonts/system_font.h"
#include "platform/services/clipboard.h"
#include "support/temp_path_override.h"

namespace {

// Blocks by format number in the order they were put.
class RecordingClipboard : public TClipboardAccess {
 public:
  std::string ClassName() const override { return "RecordingClipboard"; }
  bool Open() override { return !locked; }
  void Close() override {}
  int32_t LastError() override { return locked ? kClipErrorAccessDenied : 0; }
  bool Empty() override {
    blocks.clear();
    return true;
  }
  std::vector<uint32_t> Formats() override {
    std::vector<uint32_t> out;
    for (const auto& b : blocks) out.push_back(b.first);
    return out;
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
    if (refuseRTF && format == GetClipboardFormatID(kClipFormatRTF)) return false;
    blocks.emplace_back(format, block);
    return true;
  }
  std::vector<int16_t> Indexes() const {
    std::vector<int16_t> out;
    for (const auto& b : blocks) {
      for (int16_t i = 1; i <= 12; ++i) {
        if (GetClipboardFormatID(i) == b.first) out.push_back(i);
      }
    }
    return out;
  }
  std::string Block(int16_t index) {
    std::string block;
    GetBlock(GetClipboardFormatID(index), block);
    return block;
  }

  std::vector<std::pair<uint32_t, std::string>> blocks;
  bool locked = false;
  bool refuseRTF = false;
};

void NoPause(int32_t) {}

std::string U16LE(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

class VerseClipboardTest : public testing::Test {
 protected:
  void SetUp() override {
    fSavedSleep = gClipboardSleep;
    gClipboardSleep = &NoPause;
    SetClipboardAccess(&fClip);
    RegisterClipboardFormats();
    ResetFontNumbers();
  }
  void TearDown() override {
    SetClipboardAccess(nullptr);
    gClipboardSleep = fSavedSleep;
    gCopyingAsTransliteration = false;
    gCopyingWithoutNotes = false;
    ResetFontNumbers();
  }
  // A run with fixed metrics, so its stored record is known byte for byte.
  static void Style(TSingleVerse& v, int32_t start, int32_t stop, const std::string& font,
                    int16_t super = 0, bool smallCaps = false) {
    v.ApplyStyle(start, stop, font, 12, 0, false, false, RGBColor{0, 0, 0}, super, 0, smallCaps,
                 false, false);
    for (int32_t r = 1; r <= v.RunCount(); ++r) {
      v.Run(r)->stHeight = 16;
      v.Run(r)->stAscent = 12;
    }
  }
  static std::string RTFOf(TSingleVerse& v) {
    bool empty = true;
    std::unique_ptr<TSingleVerse> out;
    std::string font;
    GetSystemFontName(font);
    BuildRTF(v, nullptr, true, empty, out, nullptr, font, false);
    return out ? out->Text() : std::string();
  }

  TTempPathOverride fPaths;
  TExportSettingsScope fSettings;
  RecordingClipboard fClip;
  TClipboardSleepHook fSavedSleep = nullptr;
};

// 60 bytes of one run: start, height, ascent, the name as a 32-byte Pascal
// string, size, face, rev, isRef, colour, superscript, style id, small caps,
// title, force Unicode.
std::string RunRecord(int32_t start, const std::string& font) {
  std::string r;
  auto le32 = [&](int32_t v) {
    for (int i = 0; i < 4; ++i) r += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto le16 = [&](int v) {
    r += static_cast<char>(v & 0xFF);
    r += static_cast<char>((v >> 8) & 0xFF);
  };
  le32(start);
  le16(16);
  le16(12);
  r += static_cast<char>(font.size());
  r += font;
  r += std::string(31 - font.size(), '\0');
  le16(12);
  r += std::string(3, '\0');      // face, rev, isRef
  r += std::string(6, '\0');      // black
  le16(0);
  le32(0);
  r += std::string(3, '\0');
  return r;
}

TEST_F(VerseClipboardTest, LegacyGreekPutsStyledBytesRTFAndUnicodeText) {
  TSingleVerse v;
  v.AppendString("abg");
  Style(v, 0, 3, "Corvessa");
  v.AppendString(" 1");
  Style(v, 0, 2, "Arial");
  TSingleVerse expected;
  expected.Assign(v);

  v.CopyVersesToClipboard(nullptr, false, 300);

  EXPECT_EQ(fClip.Indexes(), (std::vector<int16_t>{kClipFormatStyledMacRoman, kClipFormatRTF,
                                                    kClipFormatUnicodeText}));
  const std::string header = std::string("\0\0\0\0\0\0\0\0\x05\0\0\0\0\0\0\0\x02\0\0\0\0\0\0\0", 24);
  EXPECT_EQ(fClip.Block(kClipFormatStyledMacRoman),
            header + "abg 1" + RunRecord(0, "Corvessa") + RunRecord(3, "Arial"));
  // Greek small alpha, beta, gamma, then " 1" and the zero unit.
  EXPECT_EQ(fClip.Block(kClipFormatUnicodeText),
            U16LE(u"\u03B1\u03B2\u03B3 1") + std::string(2, '\0'));
  // The RTF as the writer makes it for the converted fragment, with its zero.
  expected.PrepareExport(300, true);
  expected.ConvertForExport();
  const std::string rtf = fClip.Block(kClipFormatRTF);
  EXPECT_EQ(rtf, RTFOf(expected) + std::string(1, '\0'));
  EXPECT_NE(rtf.find("\\u945"), std::string::npos) << rtf;
}

TEST_F(VerseClipboardTest, SecondFragmentAsFootnoteOrAppendedAfterTwoReturns) {
  TSingleVerse a, b, bAlone;
  a.AppendString("In");
  Style(a, 0, 2, "Arial");
  b.AppendString("note");
  Style(b, 0, 4, "Arial");
  bAlone.Assign(b);
  // The note is prepared for export as the main fragment is.
  bAlone.PrepareExport(300, true);
  bAlone.ConvertForExport();

  a.CopyVersesToClipboard(&b, true, 300);
  EXPECT_EQ(fClip.Indexes(),
            (std::vector<int16_t>{kClipFormatStyledMacRoman, kClipFormatRTF, kClipFormatRTFNoObjects,
                                  kClipFormatUnicodeText}));
  EXPECT_EQ(fClip.Block(kClipFormatRTFNoObjects), RTFOf(bAlone) + std::string(1, '\0'));
  EXPECT_EQ(fClip.Block(kClipFormatUnicodeText), U16LE(u"In") + std::string(2, '\0'));

  TSingleVerse c, d;
  c.AppendString("In");
  Style(c, 0, 2, "Arial");
  d.AppendString("note");
  Style(d, 0, 4, "Arial");
  c.CopyVersesToClipboard(&d, false, 300);
  EXPECT_EQ(fClip.Block(kClipFormatRTFNoObjects), "");
  EXPECT_EQ(fClip.Block(kClipFormatUnicodeText), U16LE(u"In\r\n\r\nnote") + std::string(2, '\0'));
}

TEST_F(VerseClipboardTest, AUTF8FootnoteFragmentKeepsItsText) {
  TSingleVerse a, b;
  a.AppendString("In");
  Style(a, 0, 2, "Arial");
  b.fHasUTF8Chars = true;
  b.AppendString("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D");  // Hebrew "shalom"
  Style(b, 0, b.fNumChars, "Arial");

  a.CopyVersesToClipboard(&b, true, 300);
  const std::string rtf = fClip.Block(kClipFormatRTF);
  const size_t note = rtf.find("\\footnote");
  ASSERT_NE(note, std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\u1513", note), std::string::npos) << rtf;  // shin
  EXPECT_NE(fClip.Block(kClipFormatRTFNoObjects).find("\\u1501"), std::string::npos);  // final mem
}

TEST_F(VerseClipboardTest, LockedClipboardIsLeftAlone) {
  fClip.blocks.emplace_back(GetClipboardFormatID(kClipFormatUnicodeText), "old");
  fClip.locked = true;
  TSingleVerse v;
  v.AppendString("x");
  Style(v, 0, 1, "Arial");
  v.CopyVersesToClipboard(nullptr, false, 300);
  ASSERT_EQ(fClip.blocks.size(), 1u);
  EXPECT_EQ(fClip.blocks[0].second, "old");
}

TEST_F(VerseClipboardTest, FailedRTFStillPutsTheText) {
  fClip.refuseRTF = true;
  TSingleVerse a, b;
  a.AppendString("x");
  Style(a, 0, 1, "Arial");
  b.AppendString("y");
  Style(b, 0, 1, "Arial");
  a.CopyVersesToClipboard(&b, true, 300);
  EXPECT_EQ(fClip.Indexes(), (std::vector<int16_t>{kClipFormatStyledMacRoman, kClipFormatUnicodeText}));
}

TEST_F(VerseClipboardTest, TransliterationCopyAndNotesCopyLeaveThingsOut) {
  gCopyingAsTransliteration = true;
  TSingleVerse v;
  v.AppendString("a");
  Style(v, 0, 1, "Arial");
  v.CopyVersesToClipboard(nullptr, false, 300);
  EXPECT_EQ(fClip.Indexes(), (std::vector<int16_t>{kClipFormatRTF, kClipFormatUnicodeText}));
  gCopyingAsTransliteration = false;

  // Without notes: the superscript note run and the double blank it leaves go.
  gCopyingWithoutNotes = true;
  TSingleVerse w;
  w.AppendString("word a note");
  Style(w, 0, 11, "Arial");
  Style(w, 5, 6, "Arial", 1);
  w.CopyVersesToClipboard(nullptr, false, 300);
  EXPECT_EQ(fClip.Block(kClipFormatUnicodeText), U16LE(u"word note") + std::string(2, '\0'));
}

TEST_F(VerseClipboardTest, LinkTargetsStandOnTheirOwnLineInPlainText) {
  TSingleVerse v;
  v.AppendString("see here now");
  Style(v, 0, 12, "Arial");
  v.AddHyperlink(4, 7, true, "qvn://John 3:16", 8);
  v.CopyVersesToClipboard(nullptr, false, 300);
  EXPECT_EQ(fClip.Block(kClipFormatUnicodeText),
            U16LE(u"see here\r\nqvn://John 3:16 now") + std::string(2, '\0'));
  EXPECT_NE(fClip.Block(kClipFormatRTF).find("HYPERLINK"), std::string::npos);
  // The fragment itself keeps its text.
  EXPECT_EQ(v.Text(), "see here now");
}

TEST_F(VerseClipboardTest, EightBitTextWhenUnicodeExportIsOff) {
  SetBoolSetting(kSettingExportUnicode, false, true);
  struct Case {
    bool preserve;
    std::string want;
  };
  // Corvessa 219, 223, 240 take their plain forms (165, 173, 74) unless the
  // original diacriticals are kept; then the bytes go to Windows-1252 (165 is
  // 95 there, 219 is 80, the rest have no form); small capitals are raised (e-acute too);
  // CR becomes CR LF.
  const Case cases[] = {{false, std::string("\x95?J\r\nAB\xC9\0", 9)},
                        {true, std::string("\x80??\r\nAB\xC9\0", 9)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preserve);
    SetBoolSetting(kSettingPreserveOriginalGreekDiacriticals, c.preserve, true);
    TSingleVerse v;
    v.AppendString(std::string("\xDB\xDF\xF0\rab\x8E", 7));
    Style(v, 0, 3, "Corvessa");
    Style(v, 4, 7, "Arial", 0, true);
    v.CopyVersesToClipboard(nullptr, false, 300);
    EXPECT_EQ(fClip.Block(kClipFormatUnicodeText), "");
    EXPECT_EQ(fClip.Block(kClipFormatText), c.want);
  }
}

TEST_F(VerseClipboardTest, TextWithLineFeedsGetsNoSecondLineFeed) {
  TSingleVerse v;
  v.AppendString("a\r\nb\rc");
  v.fHasUTF8Chars = true;
  Style(v, 0, 6, "Arial");
  v.CopyVersesToClipboard(nullptr, false, 300);
  const std::string text = fClip.Block(kClipFormatUnicodeText);
  EXPECT_EQ(text.find(U16LE(u"\r\n\n")), std::string::npos);
  EXPECT_EQ(text.substr(0, 8), U16LE(u"a\r\nb"));
}

}  // namespace
