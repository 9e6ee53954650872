#include "modules/imports/import_text.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "foundation/string_access.h"
#include "foundation/utf8_chars.h"

TMarkScriptureRefsHook gMarkScriptureRefsHook = nullptr;

namespace {

bool IsBlankOrTab(uint8_t c) { return c == ' ' || c == '\t'; }

// Letters and digits as the tag clean-up sees them; bytes of UTF-8 letters count.
bool IsAlnumByte(uint8_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}

// First position after the run of tags that starts at pos.
size_t SkipTagRun(const std::string& text, size_t pos) {
  while (pos < text.size() && text[pos] == '<') {
    size_t close = text.find('>', pos);
    if (close == std::string::npos) return text.size();
    pos = close + 1;
  }
  return pos;
}

void SwapUTF16Bytes(std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); i += 2) std::swap(text[i], text[i + 1]);
}

}  // namespace

bool DetectTextEncoding(std::string& text) {
  auto at = [&](size_t i) { return i < text.size() ? static_cast<uint8_t>(text[i]) : 0; };
  if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) return true;
  bool bigEndian = at(0) == 0xFE && at(1) == 0xFF;
  bool littleEndian = at(0) == 0xFF && at(1) == 0xFE;
  if (bigEndian || littleEndian) {
    if (text.size() % 2 != 0) text.pop_back();  // half a unit at the end
    if (bigEndian) SwapUTF16Bytes(text);
    ConvertCodePage(text, kCodePageUTF16, kCodePageUTF8);
    return true;
  }
  // Strict: no overlong forms, surrogates, code points past U+10FFFF or
  // sequences cut by the end; such text is not UTF-8 but an 8-bit code page.
  if (IsValidUTF8(text)) return true;
  ConvertCodePage(text, kCodePageWindowsLatin1, kCodePageMacRoman);
  return false;
}

void NormalizeImportLineEnds(std::string& text, bool plainText, bool macRomanText) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint8_t c = static_cast<uint8_t>(text[i]);
    if (c == '\n') {
      if (i > 0 && text[i - 1] == '\r') continue;
      out.push_back('\r');
    } else if (c < 32 && c != '\t' && c != '\r') {
      continue;
    } else if (c == 202 && macRomanText) {
      out.push_back(' ');
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  text = std::move(out);
  CollapseImportWhitespace(text, plainText, false);
}

void CollapseImportWhitespace(std::string& text, bool plainText, bool tagRules) {
  const bool htmlSource = !plainText && !tagRules;
  const size_t n = text.size();
  std::string out;
  out.reserve(n + n / 16);
  for (size_t i = 0; i < n;) {
    if (text[i] == '\r' && i + 1 < n) {
      size_t j = i + 1;
      while (j < n && IsBlankOrTab(static_cast<uint8_t>(text[j]))) ++j;
      if (j > i + 1 && j < n && text[j] == '\r') {
        out.push_back('\r');
        i = j;
        continue;
      }
      if (htmlSource && j > i + 1 && j < n && text[j] != '<') {
        out.push_back(' ');
        i = j;
        continue;
      }
    }
    out.push_back(text[i]);
    ++i;
  }
  if (htmlSource) {
    std::string shorter;
    shorter.reserve(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
      // The first CR of every run of two or more goes.
      if (out[i] == '\r' && i + 1 < out.size() && out[i + 1] == '\r' && (i == 0 || out[i - 1] != '\r'))
        continue;
      shorter.push_back(out[i]);
    }
    out = std::move(shorter);
  }
  if (tagRules) {
    size_t first = out.find('<');
    if (first != std::string::npos) out.erase(0, first);
    std::string spaced;
    spaced.reserve(out.size() + out.size() / 16);
    for (size_t i = 0; i < out.size();) {
      if (out[i] != '<') {
        spaced.push_back(out[i++]);
        continue;
      }
      if (i > 0 && IsAlnumByte(static_cast<uint8_t>(out[i - 1]))) {
        size_t end = SkipTagRun(out, i);
        spaced.append(out, i, end - i);
        if (end < out.size() && IsAlnumByte(static_cast<uint8_t>(out[end]))) spaced.push_back(' ');
        i = end;
        continue;
      }
      std::string_view name(out.data() + i + 1, std::min<size_t>(2, out.size() - i - 1));
      if (name == "DL" || name == "OL" || name == "UL") {
        size_t from = std::min(i + 4, out.size());
        spaced.append(out, i, from - i);
        i = from;
        while (i < out.size()) {
          uint8_t c = static_cast<uint8_t>(out[i]);
          if (c == '<') {
            size_t end = SkipTagRun(out, i);
            spaced.append(out, i, end - i);
            i = end;
          } else if (IsBlankOrTab(c) || c == '\r') {
            ++i;
          } else {
            break;
          }
        }
        continue;
      }
      spaced.push_back(out[i++]);
    }
    // A line of nothing but blanks, tabs and tags is emptied.
    out.clear();
    for (char ch : spaced) {
      if (ch == '\r' && !out.empty() && (IsBlankOrTab(static_cast<uint8_t>(out.back())) || out.back() == '>')) {
        size_t k = out.size();
        while (k > 0) {
          char b = out[k - 1];
          if (b == ' ' || b == '\t') {
            --k;
          } else if (b == '>') {
            size_t open = out.rfind('<', k - 1);
            if (open == std::string::npos) break;
            k = open;
          } else {
            break;
          }
        }
        if (k > 0 && out[k - 1] == '\r') out.resize(k);
      }
      out.push_back(ch);
    }
  }
  text = std::move(out);
}

void EscapeLiteralLess(std::string& text) {
  for (char& c : text)
    if (c == '<') c = static_cast<char>(kImportLiteralLess);
}

bool MarkImportScriptureRefs(std::string& text, bool unicode, TImportRefMarker* marker) {
  if (marker != nullptr) return marker->MarkScriptureRefs(text, unicode);
  return gMarkScriptureRefsHook != nullptr && gMarkScriptureRefsHook(text, unicode);
}

bool MarkTextTitles(std::string& text, const std::string& title, const std::string& fallbackTitle,
                    bool unicode, bool& error, TImportRefMarker* marker) {
  NormalizeImportLineEnds(text, true, !unicode);
  EscapeLiteralLess(text);
  bool hasRefs = false;
  if (!error) hasRefs = MarkImportScriptureRefs(text, unicode, marker);
  const std::string firstTitle = title.empty() ? fallbackTitle : title;
  const std::string head = "<T>" + firstTitle + "</T>\r\r";
  text.insert(0, head);

  constexpr size_t kUnsearchedTail = 1000;
  constexpr size_t kMaxTitleLength = 80;
  constexpr size_t kForcedBreakDistance = 40000;
  constexpr size_t kAfterTitleGap = 160;
  // Positions below are those of the text with the title tags put in so far
  // (as if inserted in place); the tags go into a new text as the search
  // moves on, which never looks back before its last insertion.
  const std::string src = std::move(text);
  std::string out;
  out.reserve(src.size() + src.size() / 16);
  size_t shift = 0;   // bytes put in so far
  size_t copied = 0;  // source bytes already in out
  auto at = [&](size_t cur) { return src[cur - shift]; };
  size_t pos = head.size() - 2;
  size_t lastTitleEnd = pos;
  while (!error && pos + kUnsearchedTail < src.size() + shift) {
    const size_t n = src.size() + shift;
    while (pos < n && at(pos) != '\r') ++pos;
    while (pos < n && at(pos) == '\r') ++pos;
    const size_t lineStart = pos;
    size_t stop = lineStart;
    while (stop < n && at(stop) != '\r' && at(stop) != '.' && at(stop) != ':' && at(stop) != '<') ++stop;
    size_t partEnd = 0;
    size_t breakAt = std::string::npos;
    if (stop < n && at(stop) == '\r' && stop - lineStart <= kMaxTitleLength && stop > lineStart) {
      partEnd = stop;
    } else if (stop < n && stop > lastTitleEnd + kForcedBreakDistance) {
      if (at(stop) == '<') {
        if (stop >= lineStart + 2) {
          partEnd = stop - 1;
          breakAt = stop;
        }
      } else {
        // No blank before the line ends: nothing sensible to cut at.
        size_t blank = stop;
        while (blank < n && at(blank) != ' ' && at(blank) != '\r') ++blank;
        if (blank < n && at(blank) == ' ') {
          partEnd = blank;
          breakAt = blank + 1;
        }
      }
      if (breakAt == std::string::npos) {
        pos = stop;
        continue;
      }
    } else {
      pos = stop;
      continue;
    }
    out.append(src, copied, lineStart - shift - copied);
    out += "<T>";
    out.append(src, lineStart - shift, partEnd - lineStart);
    out += "</T>";
    copied = partEnd - shift;
    size_t added = 7;
    if (breakAt != std::string::npos) {
      out.append(src, copied, breakAt - partEnd);
      out.push_back('\r');
      copied = breakAt - shift;
      added = 8;
    }
    shift += added;
    lastTitleEnd = partEnd;
    pos = partEnd + kAfterTitleGap;
  }
  out.append(src, copied, std::string::npos);
  text = std::move(out);
  return hasRefs;
}

int32_t ImportHitPosition(int32_t article, int32_t word, bool& error) {
  if (word < 0 || word >= kImportPositionStride || article < 0 ||
      article > (INT32_MAX - word) / kImportPositionStride) {
    error = true;
    return 0;
  }
  return article * kImportPositionStride + word;
}

void ForceImportArticleBreaks(std::string& text, int32_t wordLimit) {
  std::string out;
  out.reserve(text.size() + text.size() / 64);
  std::string title;
  int32_t titleWords = 0;
  int32_t articleWords = 0;
  int32_t paragraphWords = 0;
  size_t paragraphStart = 0;  // in out
  bool inTitle = false;
  bool inWord = false;
  // Counts a word or reference that is about to be written; an article that
  // grows past the limit is broken before it.
  auto countUnit = [&]() {
    ++articleWords;
    if (inTitle) {
      ++titleWords;
      return;
    }
    ++paragraphWords;
    if (articleWords <= wordLimit) return;
    const std::string head = "<T>" + title + "</T>\r";
    if (articleWords - titleWords - paragraphWords > 0) {
      // Earlier paragraphs stay in the article; this one opens the next.
      out.insert(paragraphStart, head);
      paragraphStart += head.size();
      articleWords = titleWords + paragraphWords;
    } else {
      // One paragraph holds too many words: it is cut before this one.
      out += "\r" + head;
      paragraphStart = out.size();
      paragraphWords = 1;
      articleWords = titleWords + 1;
    }
  };
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, 3, "<T>") == 0) {
      inTitle = true;
      inWord = false;
      title.clear();
      titleWords = 0;
      articleWords = 0;
      out += "<T>";
      i += 3;
      continue;
    }
    if (text.compare(i, 4, "</T>") == 0) {
      inTitle = false;
      inWord = false;
      out += "</T>";
      i += 4;
      continue;
    }
    if (text.compare(i, 3, "<$>") == 0) {
      size_t end = text.find("</$>", i);
      end = end == std::string::npos ? text.size() : end + 4;
      inWord = false;
      countUnit();
      out.append(text, i, end - i);
      i = end;
      continue;
    }
    const uint8_t c = static_cast<uint8_t>(text[i]);
    if (c == '\r') {
      while (i < text.size() && text[i] == '\r') out.push_back(text[i++]);
      paragraphStart = out.size();
      paragraphWords = 0;
      inWord = false;
      continue;
    }
    const bool letter = IsAlnumByte(c);
    if (letter && !inWord) countUnit();
    inWord = letter;
    if (inTitle) title.push_back(static_cast<char>(c));
    out.push_back(static_cast<char>(c));
    ++i;
  }
  text = std::move(out);
}
