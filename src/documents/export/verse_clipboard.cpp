// A styled fragment on the clipboard in every format at once: the program's
// own styled bytes, RTF and plain text.

#include <algorithm>
#include <memory>

#include "documents/export/rtf_writer.h"
#include "documents/export/single_verse.h"
#include "documents/export/verse_builders.h"
#include "foundation/char_array.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_edit.h"
#include "platform/data/byte_buffer.h"
#include "platform/fonts/system_font.h"
#include "platform/services/clipboard.h"

bool gCopyingWithoutNotes = false;
bool gCopyingAsTransliteration = false;

namespace {

// Small-caps runs print as capitals outside the program. UTF-8 text keeps its
// multi-byte sequences: only its ASCII letters are raised.
void UpperCaseSmallCaps(TSingleVerse& v, bool utf8) {
  for (int32_t r = 1; r <= v.RunCount(); ++r) {
    if (!v.Run(r)->stUseSmallCaps) continue;
    const int32_t from = r == 1 ? 0 : v.Run(r)->stStartChar;
    for (int32_t p = std::max(0, from); p < std::min(v.RunEnd(r), v.fNumChars); ++p) {
      auto ch = static_cast<uint8_t>(v.fChars[static_cast<size_t>(p)]);
      if (utf8 && ch >= 0x80) continue;
      bool changed = false;
      UpperCaseMacRomanChar(ch, changed);
      v.fChars[static_cast<size_t>(p)] = static_cast<char>(ch);
    }
  }
}

TStyleInfoArray* RunArray(const TSingleVerse& v) {
  auto* runs = new TStyleInfoArray();
  for (int32_t r = 1; r <= v.RunCount(); ++r) runs->Add(v.Run(r)->Clone());
  return runs;
}

void FreeRunArray(TStyleInfoArray* runs) {
  for (int32_t i = 1; i <= runs->Count(); ++i) delete runs->Get(i);
  delete runs;
}

bool PutStyledBytes(TNativeWindow* clipboard, const TSingleVerse& v) {
  TCharArray text(v.Text());
  TStyleInfoArray* runs = RunArray(v);
  std::unique_ptr<TByteBuffer> block(FlattenStyledText(&text, runs, false, v.RunCount(), v.fNumChars));
  FreeRunArray(runs);
  return block->GetSize() > 0 && PutBufferOnClipboardOK(clipboard, block.get(), kClipFormatStyledMacRoman);
}

bool PutRTF(TNativeWindow* clipboard, const TSingleVerse& rtf, int16_t format) {
  const std::string bytes = rtf.Text();
  return PutDataOnClipboardOK(clipboard, bytes.data(), format, static_cast<int32_t>(bytes.size()));
}

}  // namespace

void TSingleVerse::CopyVersesToClipboard(TSingleVerse* second, bool asFootnote, int32_t wrapWidth) {
  if (!ClearClipboardOK()) return;
  TNativeWindow* clipboard = gMF_WindowHandle;
  if (second == nullptr || second->fNumChars == 0) {
    CopyToClipboard(clipboard, nullptr, true, wrapWidth);
  } else if (asFootnote) {
    CopyToClipboard(clipboard, second, true, wrapWidth);
  } else {
    AppendVerseWithBreaks(*second, 2);
    CopyToClipboard(clipboard, nullptr, true, wrapWidth);
  }
}

void TSingleVerse::CopyToClipboard(TNativeWindow* clipboard, TSingleVerse* second, bool justify,
                                   int32_t wrapWidth) {
  RemoveNulls();
  if (gCopyingWithoutNotes) DropNoteRuns();
  PrepareExport(wrapWidth, justify);
  // The styled bytes go first, before any conversion touches them.
  if (!gCopyingAsTransliteration && fNumChars > 0 && RunCount() > 0 && !fHasUTF8Chars)
    PutStyledBytes(clipboard, *this);
  ConvertForExport();
  // The footnote fragment is written by the same writer, so it needs the
  // same preparation; a UTF-8 one would otherwise have no Unicode text.
  if (second != nullptr) {
    second->RemoveNulls();
    if (gCopyingWithoutNotes) second->DropNoteRuns();
    second->PrepareExport(wrapWidth, justify);
    second->ConvertForExport();
  }

  std::string systemFont;
  GetSystemFontName(systemFont);
  if (fIsInterlinear) {
    std::unique_ptr<TSingleVerse> rtf;
    BuildInterlinearRTF(*this, rtf, systemFont);
    if (rtf) PutRTF(clipboard, *rtf, kClipFormatRTF);
  } else {
    CopyRTFToClipboard(clipboard, second, true, systemFont);
  }

  if (LinkCount() == 0) {
    std::vector<std::unique_ptr<TStyleInfoRec>> runs;
    for (int32_t r = 1; r <= RunCount(); ++r)
      runs.emplace_back(static_cast<TStyleInfoRec*>(Run(r)->Clone()));
    std::string bytes = Text();
    std::vector<int32_t> starts = fRunUnicodeStarts;
    std::u16string unicode = fUnicode.substr(0, static_cast<size_t>(fNumUnicode));
    int32_t unicodeCount = fNumUnicode;
    int32_t byteCount = fNumChars;
    PutTextOnClipboard(clipboard, bytes, runs, false, unicodeCount, byteCount, starts, unicode,
                       fHasUTF8Chars);
    return;
  }

  // Plain text shows each link's target on its own line at the link's place.
  std::string bytes = Text();
  std::vector<std::unique_ptr<TStyleInfoRec>> runs;
  for (int32_t r = 1; r <= RunCount(); ++r)
    runs.emplace_back(static_cast<TStyleInfoRec*>(Run(r)->Clone()));
  const bool withUnicode = fNumUnicode > 0;
  std::u16string unicode = withUnicode ? fUnicode.substr(0, static_cast<size_t>(fNumUnicode)) : u"";
  std::vector<int32_t> starts = withUnicode ? fRunUnicodeStarts : std::vector<int32_t>();
  for (int32_t k = LinkCount() - 1; k >= 0; --k) {
    const std::string insert = "\r" + fLinkTargets[static_cast<size_t>(k)];
    const auto len = static_cast<int32_t>(insert.size());
    const int32_t at = std::clamp(fLinkTextPositions[static_cast<size_t>(k)], 0,
                                  static_cast<int32_t>(bytes.size()));
    bytes.insert(static_cast<size_t>(at), insert);
    for (auto& run : runs) {
      if (run->stStartChar > at) run->stStartChar += len;
    }
    if (withUnicode && static_cast<size_t>(k) < fLinkUnicodeTextPositions.size()) {
      const int32_t uat = std::clamp(fLinkUnicodeTextPositions[static_cast<size_t>(k)], 0,
                                     static_cast<int32_t>(unicode.size()));
      std::u16string units;
      for (char c : insert) units += static_cast<char16_t>(static_cast<uint8_t>(c));
      unicode.insert(static_cast<size_t>(uat), units);
      for (int32_t& s : starts) {
        if (s >= uat) s += len;
      }
    }
  }
  int32_t unicodeCount = static_cast<int32_t>(unicode.size());
  int32_t byteCount = static_cast<int32_t>(bytes.size());
  PutTextOnClipboard(clipboard, bytes, runs, true, unicodeCount, byteCount, starts, unicode,
                     fHasUTF8Chars);
}

bool TSingleVerse::CopyRTFToClipboard(TNativeWindow* clipboard, TSingleVerse* second,
                                      bool mapFonts, const std::string& fontSpec) {
  UpperCaseSmallCaps(*this, fHasUTF8Chars);
  bool empty = true;
  std::unique_ptr<TSingleVerse> rtf;
  BuildRTF(*this, second, mapFonts, empty, rtf, nullptr, fontSpec, false);
  if (empty || !rtf) return false;
  if (!PutRTF(clipboard, *rtf, kClipFormatRTF)) return false;
  if (second != nullptr) {
    std::unique_ptr<TSingleVerse> alone;
    BuildRTF(*second, nullptr, mapFonts, empty, alone, nullptr, fontSpec, false);
    if (!empty && alone) PutRTF(clipboard, *alone, kClipFormatRTFNoObjects);
  }
  return true;
}

bool TSingleVerse::PutTextOnClipboard(TNativeWindow* clipboard, std::string& bytes,
                                      std::vector<std::unique_ptr<TStyleInfoRec>>& runs, bool clear,
                                      int32_t& unicodeCount, int32_t& byteCount,
                                      std::vector<int32_t>& runUnicodeStarts, std::u16string& utf16,
                                      bool bytesAreUTF8) {
  const bool withUnicode = !utf16.empty() && unicodeCount > 0;
  if (!runs.empty()) {
    // The run work is the fragment's own; borrow one for it.
    TSingleVerse scratch;
    scratch.fChars = bytes.substr(0, static_cast<size_t>(std::clamp<int32_t>(
                                         byteCount, 0, static_cast<int32_t>(bytes.size()))));
    scratch.fNumChars = static_cast<int32_t>(scratch.fChars.size());
    scratch.fStyleInfo = std::move(runs);
    scratch.fNumStyles = scratch.RunCount();
    UpperCaseSmallCaps(scratch, bytesAreUTF8);
    scratch.MergeEqualRunsLoose(withUnicode ? &runUnicodeStarts : nullptr);
    const bool keepDiacriticals = !GetBoolSetting(kSettingStripGreekExport) &&
                                  GetBoolSetting(kSettingPreserveOriginalGreekDiacriticals);
    if (!withUnicode && !keepDiacriticals && !bytesAreUTF8) {
      for (int32_t r = 1; r <= scratch.RunCount(); ++r) {
        if (FontFamilyOf(scratch.Run(r)->stFontName) != "Corvessa") continue;
        for (int32_t p = r == 1 ? 0 : scratch.Run(r)->stStartChar;
             p < std::min(scratch.RunEnd(r), scratch.fNumChars); ++p) {
          char& c = scratch.fChars[static_cast<size_t>(p)];
          switch (static_cast<uint8_t>(c)) {
            case 219: c = static_cast<char>(165); break;
            case 223: c = static_cast<char>(173); break;
            case 240: c = static_cast<char>(74); break;
            default: break;
          }
        }
      }
      scratch.MergeEqualRunsLoose(nullptr);
    }
    bytes = scratch.fChars;
    byteCount = scratch.fNumChars;
    runs = std::move(scratch.fStyleInfo);
  }

  bool ok = false;
  if (withUnicode) {
    const std::u16string text = utf16.substr(0, static_cast<size_t>(unicodeCount));
    ok = PutUTF16OnClipboardOK(clipboard, text.data(), kClipFormatUnicodeText,
                               static_cast<int32_t>(text.size() * 2));
    if (ok && clear) {
      utf16.clear();
      unicodeCount = 0;
    }
  } else {
    const int32_t n = std::clamp<int32_t>(byteCount, 0, static_cast<int32_t>(bytes.size()));
    ok = PutDataOnClipboardOK(clipboard, bytes.data(), kClipFormatText, n);
    if (ok && clear) {
      bytes.clear();
      byteCount = 0;
    }
  }
  return ok;
}
