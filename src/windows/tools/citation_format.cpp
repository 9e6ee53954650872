// Citations of a module: a bibliography entry laid out by a template of the
// styles file, appended as styled text.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "documents/export/single_verse.h"
#include "foundation/char_array.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "modules/tools/article_lookup.h"
#include "modules/tools/helps_version.h"
#include "panes/text/tool_field_lookups.h"
#include "platform/text/text_services.h"
#include "windows/tools/bibliography.h"

namespace {

std::string Folded(std::string s) {
  NormalizeMacText(s, false);
  return s;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

int16_t LadderSize(int32_t points) {
  int32_t step = 0, size = 12;
  GetStepForFontSize(points, step);
  GetFontSizeForStep(step, size);
  return static_cast<int16_t>(size);
}

struct TLanguageFont {
  std::string name;
  int16_t size = 12;
  bool rightToLeft = false;
};

TLanguageFont FontOfLanguage(int16_t language, const std::string& callerFont) {
  switch (language) {
    case 2: return {"Corvessa", LadderSize(13), false};
    case 3: return {"Tamberin", LadderSize(18), true};
    case 6: return {"Qubrith", LadderSize(18), true};
    case 7: return {"Fennari", LadderSize(21), true};
    case 8: return {"Tobrenn", LadderSize(18), true};
    default: return {callerFont, LadderSize(12), false};
  }
}

// The page number of a page-reference text: its last character with the
// digits, lower-case letters and commas before it.
std::string PageNumber(const std::string& reference) {
  if (reference.empty()) return {};
  size_t from = reference.size() - 1;
  while (from > 0) {
    const unsigned char c = static_cast<unsigned char>(reference[from - 1]);
    if (!std::isdigit(c) && !(c >= 'a' && c <= 'z') && c != ',') break;
    --from;
  }
  return reference.substr(from);
}

// The word before position at (back to the blank before it, or the start).
std::string WordBefore(const std::string& text, size_t at) {
  const size_t blank = text.rfind(' ', at == 0 ? 0 : at - 1);
  const size_t from = blank == std::string::npos || blank >= at ? 0 : blank + 1;
  return text.substr(from, at - from);
}

std::string VolumeOf(const std::string& reference) {
  const size_t colon = reference.find(':');
  if (colon != std::string::npos) return WordBefore(reference, colon);
  const size_t vol = Folded(reference).find("VOL");
  if (vol == std::string::npos) return {};
  const size_t blank = reference.find(' ', vol + 4);
  if (blank == std::string::npos) return {};
  const size_t from = blank + 1;
  const size_t to = reference.find_first_of(" ,", from);
  return reference.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

std::string YearOf(const std::string& reference) {
  const size_t close = reference.find(')');
  if (close == std::string::npos) return {};
  std::string year = WordBefore(reference, close);
  if (!year.empty() && year[0] == '(') year.erase(0, 1);
  if (year.size() == 2) year = "19" + year;
  return year;
}

// The names of a list, joined for the template.
std::string JoinNames(const std::string& value, bool lastOnly, bool footnote, bool& namesWritten, bool& oneName) {
  std::vector<std::string> names;
  size_t at = 0;
  while (at <= value.size()) {
    size_t end = value.find(';', at);
    if (end == std::string::npos) end = value.size();
    std::string name = value.substr(at, end - at);
    if (!name.empty() && name[0] == ' ') name.erase(0, 1);
    if (!name.empty()) names.push_back(name);
    at = end + 1;
  }
  for (size_t k = 0; k < names.size(); ++k) {
    const size_t comma = names[k].find(", ");
    if (comma == std::string::npos) continue;
    if (lastOnly) {
      names[k] = names[k].substr(0, comma);
    } else if (footnote || k > 0 || namesWritten) {
      names[k] = names[k].substr(comma + 2) + " " + names[k].substr(0, comma);
    }
  }
  std::string joined;
  if (footnote && names.size() > 3) {
    joined = names[0] + " et al.";
  } else if (names.size() == 2) {
    joined = names[0] + " and " + names[1];
  } else {
    for (size_t k = 0; k < names.size(); ++k) {
      if (k > 0) joined += k + 1 == names.size() ? ", and " : ", ";
      joined += names[k];
    }
  }
  namesWritten = true;
  oneName = names.size() == 1;
  return joined;
}

// The value of a tag: the rest of the first field that begins with it.
std::string TagValue(const std::string& entry, const std::string& tag) {
  int32_t next = 0;
  const int32_t end = static_cast<int32_t>(entry.size());
  for (int32_t start = 0; start <= end;) {
    std::string field;
    TBibliography::GetField(1, entry, next, field, end, start);
    if (field.size() > tag.size() && StartsWith(field, tag)) return field.substr(tag.size());
    start = next;
  }
  return {};
}

}  // namespace

bool TBibliography::PageReference(THelpsVersion* tool, int32_t paragraph, std::string& text, int32_t& offset) const {
  text.clear();
  offset = 0;
  if (tool == nullptr || !ToolHasPageField(tool)) return false;
  return ReadPageLabel(tool, paragraph, text, 0, 1);
}

void TBibliography::CiteModule(TSingleVerse& output, TProtoVersion* module, const std::string& fontName,
                               bool pageFlag, const TPassageRange& range, int32_t& titleLength,
                               int32_t& titlePosition) {
  titleLength = titlePosition = 0;
  if (module == nullptr) return;
  std::string entry;
  int32_t position = 0, phase = 0;
  if (!FindEntry(module, module->GetModuleName(), entry, position, phase, range) || entry.empty()) {
    if (fStyleNames.empty()) return;
    const size_t chosen = static_cast<size_t>(
        std::clamp<int64_t>(GetIntSetting(kSettingCitToolCitationFormat), 1, static_cast<int64_t>(fStyleNames.size())));
    if (Folded(fStyleNames[chosen - 1].substr(0, 6)) != "SIMPLE") return;
    const int32_t start = output.fNumChars;
    output.AppendString(module->fLongName);
    output.ApplyStyle(0, output.fNumChars - start, fontName, LadderSize(12), 0, false, false, RGBColor{}, 0, 0, false,
                      false, false);
    titleLength = output.fNumChars;
    return;
  }
  FormatCitation(entry, "", ' ', fontName, pageFlag, range, titleLength, titlePosition, module, output);
}

void TBibliography::FormatCitation(const std::string& entry, const std::string& styleName, char kind,
                                   const std::string& fontName, bool pageFlag, const TPassageRange& range,
                                   int32_t& titleLength, int32_t& titlePosition, TProtoVersion* module,
                                   TSingleVerse& output) {
  titleLength = titlePosition = 0;
  // 1. The style and kind.
  std::string style = styleName;
  if (style.empty()) {
    if (fStyleNames.empty()) return;
    const size_t chosen = static_cast<size_t>(
        std::clamp<int64_t>(GetIntSetting(kSettingCitToolCitationFormat), 1, static_cast<int64_t>(fStyleNames.size())));
    const std::string& full = fStyleNames[chosen - 1];
    const size_t blank = full.find(' ');
    style = full.substr(0, blank);
    kind = blank != std::string::npos && blank + 1 < full.size() ? full[blank + 1] : ' ';
  }
  // 2. The template.
  std::string sourceType;
  int32_t next = 0;
  GetField(2, entry, next, sourceType, static_cast<int32_t>(entry.size()), 0);
  const std::string wantStyle = Folded(style), wantType = Folded(sourceType);
  const char wantKind = static_cast<char>(std::toupper(static_cast<unsigned char>(kind)));
  std::string templ;
  for (int32_t e = 1; e <= GetNumStyleEntries() && templ.empty(); ++e) {
    const std::string line = GetEntryText(e, fStylesText, fStyleStarts);
    std::string name, type, letter;
    const int32_t end = static_cast<int32_t>(line.size());
    GetField(1, line, next, name, end, 0);
    GetField(2, line, next, type, end, 0);
    GetField(3, line, next, letter, end, 0);
    if (letter.empty() || std::toupper(static_cast<unsigned char>(letter[0])) != wantKind) continue;
    if (Folded(name) != wantStyle || (!type.empty() && Folded(type) != wantType)) continue;
    templ = line;
  }
  if (templ.empty()) return;
  const bool footnote = wantKind == 'F';
  // 3. The heading level.
  int32_t level = 0;
  StringToNum(TagValue(entry, "<Level>"), level);
  level = std::max(level - 1, 0);
  // 4. Unicode modules get UTF-8 text.
  if (module != nullptr && module->IsUnicode()) output.fHasUTF8Chars = true;
  auto* tool = dynamic_cast<THelpsVersion*>(module);

  std::string pending;
  bool previousEmpty = false, namesWritten = false, oneName = false, first = true;
  int32_t emptyRun = 0;
  uint8_t currentStyle = 0;
  int16_t currentLanguage = 1;

  auto lastNonBlank = [&]() -> char {
    for (int32_t i = output.fNumChars - 1; i >= 0; --i)
      if (output.fChars[static_cast<size_t>(i)] != ' ') return output.fChars[static_cast<size_t>(i)];
    return 0;
  };
  auto append = [&](std::string text, uint8_t face, int16_t language) {
    if (output.fHasUTF8Chars && language != 0) text = MacRomanToUTF8(text);
    const bool held = output.fNumChars > 0;
    output.AppendString(text);
    const int32_t count = static_cast<int32_t>(text.size());
    if (first || face != currentStyle || language != currentLanguage) {
      TStyleInfoRec* last = output.RunCount() > 0 ? output.Run(output.RunCount()) : nullptr;
      if (language != currentLanguage || (first && held) || last == nullptr) {
        const TLanguageFont font = FontOfLanguage(language, fontName);
        const RGBColor colour = last != nullptr ? last->stColor : RGBColor{};
        output.ApplyStyle(0, count, font.name, font.size, face, font.rightToLeft, false, colour, 0, 0, false, false,
                          false);
      } else {
        TStyleInfoRec like;
        like.CopyFrom(*last);
        like.stFace = face;
        output.ApplyRunStyle(output.fNumChars - count, output.fNumChars, like);
      }
    }
    currentStyle = face;
    currentLanguage = language;
    first = false;
  };
  auto pageRef = [&](int32_t paragraph, std::string& text, int32_t& offset) {
    return pageFlag && tool != nullptr && PageReference(tool, paragraph, text, offset);
  };
  // Page number at a position: the page of the paragraph, or the one before
  // when the position lies before the page's start in it.
  auto pageAt = [&](int32_t paragraph, int32_t position) {
    std::string text;
    int32_t offset = 0;
    pageRef(paragraph, text, offset);
    if (position < offset && paragraph > 1) pageRef(paragraph - 1, text, offset);
    return PageNumber(text);
  };
  auto pageSpan = [&](int32_t from, int32_t fromPos, int32_t to, int32_t toPos) {
    const std::string a = pageAt(from, fromPos), b = pageAt(to, toPos);
    return a == b ? a : a + "-" + b;
  };
  auto defaultLevel = [&](int32_t wanted) {
    if (level != 0) return level;
    if (tool != nullptr && tool->fLang <= 2 && !tool->fIndexByTitle) --wanted;
    level = wanted;
    return level;
  };

  const int32_t end = static_cast<int32_t>(templ.size());
  int32_t at = 0;
  for (int32_t skip = 1; skip <= 3; ++skip) {
    std::string ignored;
    GetField(1, templ, next, ignored, end, at);
    at = next;
  }
  while (at <= end) {
    std::string element;
    GetField(1, templ, next, element, end, at);
    at = next;
    if (element.empty()) continue;
    uint8_t face = 0;
    for (auto [marker, bit] : {std::pair<const char*, uint8_t>{"<i>", 2}, {"<b>", 1}, {"<u>", 4}}) {
      if (element.find(marker) != std::string::npos) {
        element.erase(0, 3);
        face |= bit;
      }
    }
    if (element.empty()) continue;
    int16_t language = 1;
    if (element[0] != '<') {
      // A literal.
      for (size_t e = element.find("ed(s)."); e != std::string::npos; e = element.find("ed(s).", e + 1))
        element.replace(e, 6, oneName ? "ed." : "eds.");
      if (element[0] == '*') {
        pending = element.substr(1);
      } else if (element[0] == '+') {
        if (emptyRun < 2 && element.size() > 1) {
          append(element.substr(1), face, language);
          pending.clear();
        }
      } else if (element == " (") {
        pending = output.fNumChars > 0 && output.fChars[static_cast<size_t>(output.fNumChars - 1)] == ' ' ? "(" : " (";
      } else if (!previousEmpty) {
        if (element[0] == '.' && lastNonBlank() == '.') element.erase(0, 1);
        if (!element.empty()) {
          append(element, face, language);
          pending.clear();
        }
      }
      oneName = false;
      continue;
    }
    std::string value;
    bool titleLike = false;
    if (element.size() == 3 && element[2] == '>') {
      // A value of the module and the passage.
      const int32_t r1 = range.firstPara;
      std::string reference;
      int32_t offset = 0;
      switch (element[1]) {
        case '#':
          if (module != nullptr && module->fInfoText) {
            const int32_t size = module->fInfoText->GetSize();
            const std::string tail = module->fInfoText->GetStr(std::max(size - 31, 0), std::min(size, 31));
            const size_t v = tail.find("Version ");
            if (v != std::string::npos) {
              for (char c : tail.substr(v + 8))
                if (c != ' ' && c != '\t' && c != '\r' && c != '\0') value += c;
            }
          }
          break;
        case 'e':
        case 'a':
          if (module != nullptr)
            GetSectionTitle(module, r1, defaultLevel(element[1] == 'e' ? 1 : 2), language, value, false);
          break;
        case 'n':
          if (tool != nullptr) value = GetArticleAuthor(tool, r1, defaultLevel(2), footnote ? 0 : 1);
          break;
        case 'p':
          if (pageRef(r1, reference, offset)) {
            value = pageSpan(r1, range.firstOffset, range.lastPara, range.lastOffset);
          } else if (module != nullptr) {
            value = "paragraph " + std::to_string(r1);
          }
          break;
        case 'r':
          if (tool != nullptr && pageRef(r1, reference, offset) && tool->fArticleStart) {
            const int32_t sectionLevel = std::max(level, 1);
            const bool levels = tool->fHasArticleLevels && tool->fArticleLevel != nullptr;
            auto levelOf = [&](int32_t a) { return levels ? tool->fArticleLevel->Get(a) : sectionLevel; };
            const int32_t holding = std::clamp<int32_t>(tool->FindArticle(r1), 1, tool->fArticleCount);
            int32_t firstArticle = holding;
            while (levels && firstArticle > 1 && levelOf(firstArticle) > sectionLevel) --firstArticle;
            int32_t after = holding + 1;
            while (levels && after <= tool->fArticleCount && levelOf(after) > sectionLevel) ++after;
            const int32_t firstPara = tool->fArticleStart->Get(firstArticle);
            int32_t lastPara = after <= tool->fArticleCount ? tool->fArticleStart->Get(after) - 1 : tool->GetNumUnits();
            // Deeper sections end two paragraphs earlier, but never before they begin.
            if (sectionLevel > 1) lastPara = std::max(lastPara - 2, firstPara);
            value = pageSpan(firstPara, INT32_MAX, lastPara, INT32_MAX);
          } else if (module != nullptr) {
            value = "n.p";
          }
          break;
        case 'm':
          if (pageRef(r1, reference, offset)) {
            const size_t open = reference.find('('), close = reference.find(')');
            if (open != std::string::npos && close != std::string::npos && close > open)
              value = reference.substr(open + 1, close - open - 1);
          }
          break;
        case 's':
          if (pageRef(r1, reference, offset)) {
            const size_t colon = reference.find(':');
            const size_t blank = colon == std::string::npos ? std::string::npos : reference.find(' ', colon + 1);
            if (blank != std::string::npos) value = reference.substr(colon + 1, blank - colon - 1);
          }
          break;
        case 'v':
          if (pageRef(r1, reference, offset)) value = VolumeOf(reference);
          break;
        case 'y':
          if (pageRef(r1, reference, offset)) value = YearOf(reference);
          break;
        default:
          break;
      }
    } else {
      // A tag of the entry.
      std::string tag = element;
      bool lastOnly = false;
      if (tag == "<authorLast>" || tag == "<editorLast>") {
        tag = tag == "<authorLast>" ? "<author>" : "<editor>";
        lastOnly = true;
      }
      titleLike = tag == "<title>" || tag == "<series title>" || tag == "<series abbrev>";
      value = TagValue(entry, tag);
      if (value.empty() && tag == "<series abbrev>") value = TagValue(entry, "<series title>");
      emptyRun = value.empty() ? emptyRun + 1 : 0;
      if (!value.empty() && (tag == "<author>" || tag == "<editor>" || tag == "<translator>"))
        value = JoinNames(value, lastOnly, footnote, namesWritten, oneName);
    }
    previousEmpty = value.empty();
    if (!value.empty()) {
      if (titleLike) {
        titlePosition = output.fNumChars + static_cast<int32_t>(pending.size());
        titleLength = static_cast<int32_t>(value.size());
      }
      append(pending + value, face, language);
    }
    pending.clear();
  }
}
