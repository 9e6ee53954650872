#include "modules/usertools/scripture_markup.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "foundation/text_convert.h"
#include "modules/text/proto_version.h"
#include "modules/utilities/import_references.h"
#include "text/user/error_record.h"

namespace {

std::atomic<TReferenceCandidateProc> gCandidateProc{nullptr};
std::atomic<TContinuationProc> gContinuationProc{nullptr};
std::atomic<bool> gLegacyBrowser{false};

constexpr const char* kImportOpen = "<$>";
constexpr const char* kImportClose = "</$>";
constexpr const char* kWebClose = "</span>";
constexpr const char* kLegacySpan =
    "<span onmouseover=\"\" onclick=\"\" onmouseout=\"\" id=\"Quorva,%@\" style=\"color:red; cursor:pointer;\">";
constexpr const char* kHoverSpan =
    "<span onmouseover=\"hovRef(%@)\" onclick=\"clkRef()\" onmouseout=\"clearRef()\" "
    "style=\"color:red; cursor:pointer;\">";
constexpr uint8_t kMarkupNoBreakSpace = 0xCA;

bool IsMarkupDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void ScriptureInfoRec::Clear() {
  ranges.CutToRanges(0);
  text1.clear();
  text2.clear();
  number = 0;
}

void SetReferenceCandidateProc(TReferenceCandidateProc proc) { gCandidateProc.store(proc); }
void SetContinuationProc(TContinuationProc proc) { gContinuationProc.store(proc); }
void SetLegacyBrowserMarkup(bool legacy) { gLegacyBrowser.store(legacy); }

bool IsNonReferenceWord(const std::string& text) {
  const size_t blank = text.find(' ');
  if (blank == std::string::npos || blank == 0) return false;
  const std::string word = text.substr(0, blank);
  static const char* const kShortWords[] = {"am", "be", "he", "hi", "is", "to", "gas", "let", "man"};
  bool listed = word.size() == 1;
  for (const char* w : kShortWords) listed = listed || word == w;
  if (!listed) return false;
  const size_t colon = text.find(':');
  const bool verseForm = colon != std::string::npos && colon > 0 && colon + 1 < text.size() &&
                         IsMarkupDigit(text[colon - 1]) && IsMarkupDigit(text[colon + 1]);
  return !verseForm;
}

bool TryParseToolReference(const TProtoVersion* module, const std::string& text, bool web, ScriptureInfoRec& info) {
  if (module == nullptr || IsNonReferenceWord(text)) return false;
  info.Clear();
  std::string work = text;
  bool err = false;
  // Reported nowhere; the book and chapter stay in info for a continuation.
  return ParseScriptureReference(module, work, nullptr, err, false, web, info, 0);
}

bool TryParseReferenceEither(const TProtoVersion* first, const TProtoVersion* second, bool convert,
                             std::string& text, ScriptureInfoRec& info, const TProtoVersion*& moduleUsed) {
  if (convert) text = AnsiToMacRoman(text);
  info.Clear();
  moduleUsed = first;
  if (IsNonReferenceWord(text)) return false;
  const std::string kept = text;
  bool ok = false;
  if (first != nullptr) {
    bool err = false;
    TError error(nullptr, 0, false);
    first->ParseReferences(text, info.ranges, err, false, true, error);
    ok = !err;
  }
  if (!ok && second != nullptr) {
    moduleUsed = second;
    text = kept;
    info.Clear();
    bool err = false;
    TError error(nullptr, 0, false);
    second->ParseReferences(text, info.ranges, err, false, true, error);
    ok = !err;
  }
  return ok;
}

void FindHTMLTagBoundary(const std::string& buffer, int32_t end, int32_t& pos, bool skipLinks, bool utf8,
                         int32_t& stretchStart) {
  (void)utf8;  // tags are ASCII in both encodings
  pos = std::clamp(pos, 0, std::min(end, static_cast<int32_t>(buffer.size())));
  auto lastBefore = [&](char c, int32_t before) {
    for (int32_t i = before - 1; i >= 0; --i)
      if (buffer[static_cast<size_t>(i)] == c) return i;
    return static_cast<int32_t>(0);
  };
  do {
    stretchStart = lastBefore('>', pos);
    if (pos - stretchStart > 3 || stretchStart <= 0) break;
    // Right after a tag: step over it to the text before it.
    const char before = buffer[static_cast<size_t>(stretchStart - 1)];
    const bool linkEnd = skipLinks && (before == 'a' || before == 'A');
    int32_t open = lastBefore('<', stretchStart);
    if (linkEnd) {
      // Back to the opening tag of the link element.
      while (open > 0) {
        const char next = open + 1 < static_cast<int32_t>(buffer.size()) ? buffer[static_cast<size_t>(open + 1)] : 0;
        if (next == 'a' || next == 'A') break;
        open = lastBefore('<', open);
      }
    }
    pos = open;
    stretchStart = lastBefore('>', pos);
  } while (pos - stretchStart <= 3 && stretchStart > 0);
}

std::string ReferenceOpening(bool web, int32_t moduleNumber, const ScriptureInfoRec& info) {
  if (!web) return kImportOpen;
  std::string span = gLegacyBrowser.load() ? kLegacySpan : kHoverSpan;
  const int32_t last = info.ranges.GetRangeCount();
  const int32_t firstVerse = last > 0 ? info.ranges.GetFirstVerse(last) : 0;
  const int32_t lastVerse = last > 0 ? info.ranges.GetLastVerse(last) : 0;
  const std::string value =
      std::to_string(moduleNumber) + "," + std::to_string(firstVerse) + "," + std::to_string(lastVerse);
  const size_t at = span.find("%@");
  if (at != std::string::npos) span.replace(at, 2, value);
  return span;
}

void WrapReferenceInHTML(const TProtoVersion* module, std::string& buffer, int32_t& end, bool web,
                         const ScriptureInfoRec& info, int32_t moduleNumber, const std::string& text, int32_t& start) {
  ScriptureInfoRec current;
  for (int32_t n = 1; n <= info.ranges.GetRangeCount(); ++n)
    current.ranges.AddRange(info.ranges.GetFirstVerse(n), info.ranges.GetLastVerse(n));
  current.text1 = info.text1;
  current.text2 = info.text2;
  current.number = info.number;
  std::string refText = text;
  int32_t refStart = start;
  const std::string close = web ? kWebClose : kImportClose;
  for (int guard = 0; guard < 10000; ++guard) {
    const std::string open = ReferenceOpening(web, moduleNumber, current);
    const auto at = static_cast<size_t>(refStart);
    const size_t after = std::min(at + refText.size(), static_cast<size_t>(end));
    buffer.insert(after, close);
    buffer.insert(at, open);
    end += static_cast<int32_t>(open.size() + close.size());
    const auto next = static_cast<int32_t>(after + open.size() + close.size());
    // A continuation after a list separator gets its own markup.
    const TContinuationProc continuation = gContinuationProc.load();
    int32_t contStart = 0;
    std::string contText;
    if (continuation == nullptr || !continuation(module, buffer, end, next, contStart, contText)) break;
    // "4:2" after "John 3:16;" takes its book (and a lone verse its chapter) from the reference before it.
    bool err = false;
    std::string parsed = contText;
    if (module == nullptr || !ParseScriptureReference(module, parsed, nullptr, err, false, web, current, contStart))
      break;
    refStart = contStart;
    refText = contText;
  }
}

void MarkScriptureRefsInHTML(const TProtoVersion* first, const TProtoVersion* second, const TProtoVersion* third,
                             bool& found, bool web, int32_t& end, std::string& buffer) {
  found = false;
  end = std::min(end, static_cast<int32_t>(buffer.size()));
  const TReferenceCandidateProc candidates = gCandidateProc.load();
  if (candidates == nullptr || end <= 0) return;
  int32_t pos = end;
  int32_t stretchStart = end;
  const TProtoVersion* modules[3] = {first, second, third};
  while (pos > 0) {
    if (stretchStart >= pos) FindHTMLTagBoundary(buffer, end, pos, !web, web, stretchStart);
    if (pos <= 0) break;
    int32_t start = 0;
    std::string text;
    const int32_t before = pos;
    if (!candidates(buffer, stretchStart, pos, web, start, text)) {
      pos = std::min(stretchStart, before - 1);
      stretchStart = pos;
      continue;
    }
    pos = std::min(pos, before - 1);  // the scan always moves back
    for (int32_t m = 0; m < 3; ++m) {
      ScriptureInfoRec info;
      if (!TryParseToolReference(modules[m], text, web, info)) continue;
      found = true;
      const int32_t oldEnd = end;
      int32_t at = start;
      WrapReferenceInHTML(modules[m], buffer, end, web, info, m + 1, text, at);
      if (!web) {
        // The no-break space of MacRoman text reads as a blank in a reference;
        // in UTF-8 the same byte leads a two-byte letter and stays.
        const auto stop = static_cast<size_t>(start + static_cast<int32_t>(text.size()) + (end - oldEnd));
        for (size_t i = static_cast<size_t>(start); i < stop && i < buffer.size(); ++i) {
          if (static_cast<uint8_t>(buffer[i]) != kMarkupNoBreakSpace) continue;
          const auto next = i + 1 < buffer.size() ? static_cast<uint8_t>(buffer[i + 1]) : 0;
          if (next < 0x80 || next > 0xBF) buffer[i] = ' ';
        }
      }
      break;
    }
  }
}
