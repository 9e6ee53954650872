#include "text/conversion/legacy_to_utf8.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/char_array.h"
#include "foundation/utf8_chars.h"
#include "platform/data/style_records.h"
#include "platform/fonts/system_font.h"
#include "settings/appearance/theme_presets.h"
#include "text/conversion/legacy_convert.h"
#include "text/layout/text_object.h"
#include "text/scripts/arabic_chars.h"
#include "text/scripts/hebrew_chars.h"
#include "text/scripts/script_codes.h"
#include "text/scripts/syriac_chars.h"

namespace {

int16_t ScriptOfFont(const std::string& fontName) {
  std::string name = fontName;
  return FontNameToFontCode(name);
}

bool IsHebrewScriptCode(int16_t script) { return script == kScriptHebrew || script == kScriptPaleoHebrew; }

bool IsLegacyHebrewLetter(uint8_t b) {
  if (b >= 'a' && b <= 'z') return b != 'e' && b != 'i' && b != 'u';
  return b == 'C' || b == 'K' || b == 'M' || b == 'N' || b == 'P' || b == 'X';
}

bool IsLegacyHebrewMark(uint8_t b) { return IsHebrewPoint(b) || IsHebrewAccent(b); }

// Whether a byte of a right-to-left run is text of its script (returns and
// blanks are neither and are asked about by nobody).
bool IsRunText(int16_t script, uint8_t b) {
  if (IsHebrewScriptCode(script)) {
    return IsLegacyHebrewLetter(b) || b == ':' || b == '_' || IsLegacyHebrewMark(b);
  }
  if (script == kScriptSyriac) return IsSyriacLetter(b) || IsSyriacVowel(b) || IsSyriacMark(b);
  return IsArabicLetter(b) || IsArabicMark(b);
}

// The end (exclusive) of run index n of length bytes.
int32_t RunEnd(const TStyleInfoArray& runs, int32_t n, int32_t length) {
  if (n < runs.Count()) return std::min(runs.GetRec(n + 1)->stStartChar, length);
  return length;
}

TStyleInfoRec* CopyOfRun(const TStyleInfoRec& run, int32_t start) {
  auto* copy = static_cast<TStyleInfoRec*>(run.Clone());
  copy->stStartChar = start;
  return copy;
}

}  // namespace

void ReorderHebrewMarks(int32_t start, int32_t end, TCharArray& buffer) {
  end = std::min(end, buffer.GetSize());
  for (int32_t p = std::max(start, 0); p < end; ++p) {
    uint8_t mark = buffer.GetByte(p);
    if (mark != 149 && mark != 163 && mark != 183 && mark != 206 && mark != 207 && mark != 223) continue;
    int32_t q = p + 1;
    while (q < end && (IsLegacyHebrewLetter(buffer.GetByte(q)) || buffer.GetByte(q) == 202)) ++q;
    while (q < end && (IsLegacyHebrewMark(buffer.GetByte(q)) || buffer.GetByte(q) == 202)) ++q;
    if (q == p + 1) continue;
    for (int32_t k = p; k < q - 1; ++k) buffer.PutByte(buffer.GetByte(k + 1), k);
    buffer.PutByte(mark, q - 1);
    p = q - 1;  // the scan goes on behind the mark
  }
}

void ReorderRightToLeftRuns(TCharArray& buffer, int32_t length, TStyleInfoArray& runs, bool& bracketsSeen) {
  length = std::clamp(length, 0, buffer.GetSize());
  std::string latinFont;
  GetArialFontSpec(latinFont);
  for (int32_t n = 1; n <= runs.Count(); ++n) {
    TStyleInfoRec* run = runs.GetRec(n);
    if (run == nullptr) continue;
    int16_t script = ScriptOfFont(run->stFontName);
    int32_t start = std::max(run->stStartChar, 0);
    int32_t end = RunEnd(runs, n, length);
    if (!IsRightToLeftScript(script) || start >= end) continue;
    // The stretches of non-text: from a non-text byte up to the next text byte.
    std::vector<std::pair<int32_t, int32_t>> ranges;
    int32_t open = -1;
    for (int32_t p = start; p < end; ++p) {
      uint8_t b = buffer.GetByte(p);
      if (b == 13 || b == 32) continue;
      bool text = IsRunText(script, b);
      if (!text && open < 0) open = p;
      if (text && open >= 0) {
        ranges.emplace_back(open, p);
        open = -1;
      }
    }
    if (open >= 0) ranges.emplace_back(open, end);
    if (ranges.empty()) continue;
    while (start < end && buffer.GetByte(start) == 13) ++start;
    if (start >= end) continue;

    // The pieces in their new order, each with the record that styles it.
    struct Piece {
      std::string bytes;
      bool latin;
    };
    std::vector<Piece> pieces;
    int32_t upTo = end;
    for (size_t k = ranges.size(); k-- > 0;) {
      int32_t from = std::max(ranges[k].first, start), to = ranges[k].second;
      if (to > upTo) to = upTo;
      std::string after = buffer.GetStr(to, upTo - to);
      if (!after.empty()) pieces.push_back({after, false});
      if (from < to) {
        std::string piece = buffer.GetStr(from, to - from);
        if (IsHebrewScriptCode(script) && piece.find_first_of("\xB2\xB3") != std::string::npos) bracketsSeen = true;
        // Reversed, except that returns keep their places.
        std::vector<size_t> movable;
        for (size_t i = 0; i < piece.size(); ++i)
          if (piece[i] != '\r') movable.push_back(i);
        for (size_t i = 0, j = movable.size(); i + 1 < j; ++i, --j) std::swap(piece[movable[i]], piece[movable[j - 1]]);
        pieces.push_back({piece, true});
      }
      upTo = std::max(from, start);
    }
    std::string before = buffer.GetStr(start, upTo - start);
    if (!before.empty()) pieces.push_back({before, false});

    // Write the bytes back and give each piece its run: the pieces before the
    // last get copies inserted ahead of the run, the last keeps the run.
    int32_t at = start;
    int32_t inserted = 0;
    for (size_t k = 0; k < pieces.size(); ++k) {
      const Piece& piece = pieces[k];
      buffer.PutStr(piece.bytes, at, true);
      bool last = k + 1 == pieces.size();
      TStyleInfoRec* rec = last ? run : CopyOfRun(*run, at);
      rec->stStartChar = at;
      if (piece.latin) {
        rec->stFontName = latinFont;
        rec->stRev = false;
      }
      if (!last) {
        runs.Insert(rec, n + inserted);
        ++inserted;
      }
      at += static_cast<int32_t>(piece.bytes.size());
    }
    n += inserted;
  }
}

void ConvertLegacyTextToUTF8(TCharArray& buffer, int32_t& length, TStyleInfoArray* runs) {
  bool bracketsSeen = false;
  length = std::clamp(length, 0, buffer.GetSize());
  if (runs != nullptr) ReorderRightToLeftRuns(buffer, length, *runs, bracketsSeen);
  std::string out;
  out.reserve(static_cast<size_t>(length));
  std::vector<int32_t> newStarts;
  int32_t nextRun = 1;
  int32_t runCount = runs != nullptr ? runs->Count() : 0;
  int16_t script = 0;
  int32_t runEnd = length;
  std::string piece;
  for (int32_t p = 0; p < length; ++p) {
    while (nextRun <= runCount && runs->GetRec(nextRun)->stStartChar <= p) {
      const TStyleInfoRec* run = runs->GetRec(nextRun);
      script = ScriptOfFont(run->stFontName);
      newStarts.push_back(static_cast<int32_t>(out.size()));
      runEnd = RunEnd(*runs, nextRun, length);
      if (script == kScriptHebrew) ReorderHebrewMarks(p, runEnd, buffer);
      ++nextRun;
    }
    uint8_t b = buffer.GetByte(p);
    bool macRoman = script != kScriptGreek && !IsHebrewScriptCode(script) && script != kScriptTranslit &&
                    script != kScriptManuscript && script != kScriptSyriac && script != kScriptArabic &&
                    script != kScriptUncial && script != kScriptUTF8;
    if (bracketsSeen && macRoman && (b == 178 || b == 179)) {
      out += b == 178 ? "\xE2\x9F\xA6" : "\xE2\x9F\xA7";  // U+27E6, U+27E7
      continue;
    }
    DecodeLegacyChar(script, buffer, length, piece, p);
    out += piece;
  }
  // Runs starting at or past the end start at the new end.
  while (nextRun <= runCount) {
    newStarts.push_back(static_cast<int32_t>(out.size()));
    ++nextRun;
  }
  buffer.SetStr(out);
  length = static_cast<int32_t>(out.size());
  for (int32_t n = 1; n <= runCount; ++n) runs->GetRec(n)->stStartChar = newStarts[static_cast<size_t>(n - 1)];
}

namespace {

// The positions (0-based) after which a blank goes: the end of each
// character of two bytes or more that a CJK character follows, where
// unicodeAt says the text is Unicode.
template <class UnicodeAt>
std::vector<int32_t> BlankPlaces(const std::string& s, UnicodeAt unicodeAt) {
  std::vector<int32_t> places;
  int32_t size = static_cast<int32_t>(s.size());
  for (int32_t p = 0; p < size;) {
    int32_t len = std::min(UTF8CharLength(static_cast<uint8_t>(s[static_cast<size_t>(p)])), size - p);
    int32_t next = p + len;
    if (len >= 2 && next + 3 <= size && unicodeAt(p) &&
        IsCJKLeadAt(reinterpret_cast<const uint8_t*>(s.data()) + next))
      places.push_back(next);
    p = next;
  }
  return places;
}

std::string WithBlanks(const std::string& s, const std::vector<int32_t>& places) {
  std::string out;
  out.reserve(s.size() + places.size());
  size_t from = 0;
  for (int32_t at : places) {
    out.append(s, from, static_cast<size_t>(at) - from);
    out += ' ';
    from = static_cast<size_t>(at);
  }
  out.append(s, from, std::string::npos);
  return out;
}

}  // namespace

void InsertBlanksBeforeCJK(TCharArray& buffer, const TText& text) {
  std::string s = buffer.GetStr(0, buffer.GetSize());
  auto places = BlankPlaces(s, [&text](int32_t p) { return text.RunIsUTF8(text.RunOfChar(p + 1)); });
  if (!places.empty()) buffer.SetStr(WithBlanks(s, places));
}

void InsertBlanksBeforeCJKInString(std::string& utf8) {
  auto places = BlankPlaces(utf8, [](int32_t) { return true; });
  if (!places.empty()) utf8 = WithBlanks(utf8, places);
}
