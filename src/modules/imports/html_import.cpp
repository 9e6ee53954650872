#include "modules/imports/html_import.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "documents/dialog_kinds/progress_dialogs.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "foundation/utf8_chars.h"
#include "modules/imports/import_text.h"
#include "platform/text/string_lists.h"

namespace {

constexpr int16_t kEntityNamesList = 11600;
constexpr int16_t kEntityCharsList = 11601;
constexpr size_t kMaxTagBytes = 255;
// A link's text is kept with its tag; past this it is cut.
constexpr size_t kMaxLinkTagBytes = 4096;
constexpr size_t kForcedTitleCount = 50000;

bool StartsWith(const std::string& s, std::string_view prefix) {
  return s.size() >= prefix.size() && std::string_view(s).substr(0, prefix.size()) == prefix;
}

std::string UpperASCII(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool IsBlockTag(const std::string& name) {
  return name == "P" || StartsWith(name, "P ") || StartsWith(name, "BLOCKQUOTE") ||
         StartsWith(name, "CITE") || StartsWith(name, "TABLE") ||
         (StartsWith(name, "LI") && (name.size() < 3 || name[2] != 'N'));
}

bool IsDroppedTag(const std::string& name) {
  static const char* const kDropped[] = {"!",     "HTML",     "HEAD",     "META", "BODY",
                                         "TD",    "TR",       "IMG",      "FRAME", "FRAMESET",
                                         "NOFRAMES", "SPAN",  "O:",       "LINK", "DIV"};
  for (const char* d : kDropped)
    if (StartsWith(name, d)) return true;
  return false;
}

// Web and mail addresses only: a file, script or other scheme stays plain text.
bool IsClickableTarget(const std::string& target) {
  std::string t = UpperASCII(target.substr(0, 8));
  bool scheme = StartsWith(t, "HTTP://") || StartsWith(t, "HTTPS://") || StartsWith(t, "MAILTO:");
  return scheme && target.find_first_of("<>\"\r") == std::string::npos;
}

void AppendUTF8(char32_t cp, std::string& out) {
  std::u16string unit;
  AppendCodePointToUStr(cp, unit);
  out += UStrToAnsi(unit);
}

// Code point of the UTF-8 character at pos and its length (a bad byte alone).
char32_t DecodeUTF8At(const std::string& s, size_t pos, size_t& length) {
  uint8_t lead = static_cast<uint8_t>(s[pos]);
  int32_t n = UTF8SequenceLength(lead);
  if (n <= 1 || pos + static_cast<size_t>(n) > s.size() ||
      ValidUTF8PrefixLength(reinterpret_cast<const uint8_t*>(s.data() + pos), n) != n) {
    length = 1;
    return lead;
  }
  length = static_cast<size_t>(n);
  char32_t cp = lead & (0xFF >> (n + 1));
  for (int32_t i = 1; i < n; ++i) cp = (cp << 6) | (static_cast<uint8_t>(s[pos + i]) & 0x3F);
  return cp;
}

bool IsRightToLeft(int16_t script) { return script == 3 || script == 6 || script == 7 || script == 8; }

class TEntityTable {
 public:
  // Name to the character (UTF-8); an empty answer for an unknown name.
  std::string Find(const std::string& name) {
    if (!fLoaded) Load();
    auto it = fChars.find(name);
    return it == fChars.end() ? std::string() : it->second;
  }

 private:
  void Load() {
    fLoaded = true;
    for (int16_t index = 1; index < 2000; ++index) {
      bool found = false;
      std::string name;
      GetListStringUTF8(kEntityNamesList, index, found, name);
      if (!found || name.empty()) break;
      std::string chars;
      GetListStringUTF8(kEntityCharsList, index, found, chars);
      if (!found || chars.empty()) continue;
      // The strings file keeps the backslash of an escaped quote or backslash.
      if (chars.size() > 1 && chars[0] == '\\') chars.erase(0, 1);
      size_t length = 0;
      DecodeUTF8At(chars, 0, length);
      fChars.emplace(name, chars.substr(0, length));
    }
  }
  bool fLoaded = false;
  std::map<std::string, std::string> fChars;
};

bool ShowBar(TProgressDlg* progress, int32_t percent, bool& error) {
  if (error) return false;
  if (progress != nullptr && !progress->ShowProgressOK(percent, 100, true)) error = true;
  return !error;
}

}  // namespace

std::string ReadImportTag(const std::string& text, size_t& pos) {
  std::string tag;
  while (pos < text.size() && text[pos] != '>') {
    if (tag.size() < kMaxTagBytes) tag.push_back(text[pos]);
    ++pos;
  }
  if (pos < text.size()) ++pos;  // the ">"
  if (tag == "/A" || tag == "/a") return "/A";
  if (tag.size() >= 2 && (tag[0] == 'A' || tag[0] == 'a') && tag[1] == ' ') {
    tag[0] = 'A';
    tag.push_back('>');
    while (pos < text.size() && text[pos] != '>') {
      if (tag.size() < kMaxLinkTagBytes) tag.push_back(text[pos]);
      ++pos;
    }
    if (pos < text.size()) ++pos;
    return tag;
  }
  return UpperASCII(tag);
}

bool IsImportHeadingTag(const std::string& tag, int16_t& level) {
  level = 0;
  if (StartsWith(tag, "TITLE")) return true;
  if (StartsWith(tag, "UL") || StartsWith(tag, "OL")) {
    level = 3;
    return true;
  }
  if (tag.size() >= 2 && tag[0] == 'H' && tag[1] >= '1' && tag[1] <= '9' &&
      (tag.size() == 2 || tag[2] == ' ')) {
    level = static_cast<int16_t>(tag[1] - '0');
    return true;
  }
  return false;
}

ImportTagInfo ParseImportTag(const std::string& text, size_t& pos) {
  ImportTagInfo info;
  if (pos < text.size() && text[pos] == '<') ++pos;
  std::string tag = ReadImportTag(text, pos);
  bool closing = !tag.empty() && tag[0] == '/';
  if (closing) tag.erase(0, 1);
  auto face = [&](uint8_t bits) {
    info.faceChange = true;
    info.faceBits = bits;
    info.faceOff = closing;
  };
  int16_t level = 0;
  if (tag == "B" || StartsWith(tag, "STRONG")) {
    face(1);
  } else if (tag == "EM" || tag == "I") {
    face(2);
  } else if (tag == "U") {
    face(4);
  } else if (tag == "$") {
    info.refStart = !closing;
    info.refEnd = closing;
  } else if (StartsWith(tag, "F") && !StartsWith(tag, "FONT")) {
    size_t comma = tag.find(',');
    char letter = comma != std::string::npos && comma > 0 ? tag[comma - 1] : 0;
    switch (letter | 0x20) {
      case 'a': info.script = 7; break;
      case 'g': info.script = 2; break;
      case 'h': info.script = 3; break;
      case 'p': info.script = 8; break;
      case 's': info.script = 6; break;
      case 't': info.script = 4; break;
      default: info.script = -1; break;
    }
    if (comma != std::string::npos) {
      int16_t step = 0;
      for (size_t i = comma + 1; i < tag.size() && tag[i] >= '0' && tag[i] <= '9'; ++i)
        step = static_cast<int16_t>(step * 10 + (tag[i] - '0'));
      info.sizeStep = step;
    }
  } else if (StartsWith(tag, "SIZE")) {
    info.sizeChange = true;
    if (!closing && !tag.empty()) {
      size_t last = tag.find_last_of("0123456789");
      if (last != std::string::npos) {
        info.sizeStep = static_cast<int16_t>(tag[last] - '0');
        if (last > 0 && tag[last - 1] == '-') info.sizeStep = static_cast<int16_t>(-info.sizeStep);
      }
    }
  } else if (StartsWith(tag, "ALIGN")) {
    info.alignChange = true;
    char last = tag.empty() ? 0 : tag.back();
    info.alignment = last == 'C' ? 1 : last == 'R' ? -1 : 0;
  } else if (StartsWith(tag, "SUP")) {
    info.supChange = true;
    info.sizeChange = true;
    info.superscript = closing ? 0 : 1;
    info.sizeStep = closing ? 0 : -1;
  } else if (StartsWith(tag, "A") && !closing) {
    info.linkStart = true;
  } else if (IsImportHeadingTag(tag, level)) {
    info.isHeading = true;
    info.faceChange = true;
    info.sizeChange = true;
    info.headingLevel = level;
    if (level <= 1) {
      info.faceBits = 1;
      info.sizeStep = 2;
      info.alignChange = true;
      info.alignment = 1;
    } else if (level == 2) {
      info.faceBits = 1;
      info.sizeStep = 1;
    } else if (level == 3) {
      info.faceBits = 1;
    } else {
      info.faceBits = 2;
    }
  }
  return info;
}

int16_t ImportCharScript(char32_t cp) {
  if (cp < 880) return -1;
  if (cp <= 1023 || (cp >= 7936 && cp <= 8191)) return 2;
  if ((cp >= 1424 && cp <= 1535) || (cp >= 64288 && cp <= 64335) || cp == 9702) return 3;
  if ((cp >= 1536 && cp <= 1791) || (cp >= 64336 && cp <= 65023)) return 7;
  if (cp >= 1792 && cp <= 1871) return 6;
  if (cp >= 11392 && cp <= 11519) return 10;
  return -1;
}

bool IsImportCharOfScript(char32_t cp, int16_t script) {
  switch (script) {
    case 2:
      return cp == 171 || cp == 182 || cp == 183 || cp == 187 || cp == 768 || cp == 769 ||
             cp == 774 || cp == 776 || cp == 787 || cp == 788 || cp == 834 || cp == 837;
    case 3: return cp == 183;
    case 6: return cp == 776;
    case 10: return cp == 171 || cp == 182 || cp == 183 || cp == 187;
    default: return false;
  }
}

char ImportScriptLetter(int16_t script) {
  switch (script) {
    case 2: return 'g';
    case 3: return 'h';
    case 4: return 't';
    case 6: return 's';
    case 7: return 'a';
    case 8: return 'p';
    default: return '0';
  }
}

int16_t ImportScriptSizeStep(int16_t script) {
  switch (script) {
    case 3: case 6: case 8: return 8;
    case 7: return 10;
    default: return 4;
  }
}

int16_t ImportScriptField(int16_t script) {
  switch (script) {
    case 2: return 5;
    case 10: return 6;
    case 3: case 8: return 7;
    case 6: return 8;
    case 7: return 9;
    case 4: return 10;
    case 5: return 11;
    default: return 3;
  }
}

void ForceHTMLTitles(std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 1000);
  size_t count = 0;
  uint8_t previousOutside = 0;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      size_t end = i + 1;
      std::string tag = ReadImportTag(text, end);
      int16_t level = 0;
      if (IsImportHeadingTag(tag, level)) count = 0;
      out.append(text, i, end - i);
      ++count;
      i = end;
      continue;
    }
    uint8_t c = static_cast<uint8_t>(text[i]);
    if (count > kForcedTitleCount && previousOutside == '\r' && c != '\r') {
      size_t stop = i;
      int blanks = 0;
      while (stop < text.size() && text[stop] != '<' && text[stop] != '\r') {
        if (text[stop] == ' ' && ++blanks == 5) break;
        ++stop;
      }
      if (stop < text.size() && (text[stop] == '<' || text[stop] == ' ')) {
        out += "<title>";
        out.append(text, i, stop - i);
        out += "</title>";
        count = 0;
        i = stop;
        previousOutside = 0;
        continue;
      }
    }
    out.push_back(static_cast<char>(c));
    previousOutside = c;
    ++count;
    ++i;
  }
  text = std::move(out);
}

void CollapseHTMLLineBreaks(std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '\r') {
      out.push_back(text[i++]);
      continue;
    }
    while (i < text.size() && text[i] == '\r') ++i;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    out.push_back(' ');
  }
  text = std::move(out);
}

void ConvertHTMLTags(std::string& text, EHTMLCharSet& charSet) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '<') {
      out.push_back(text[i++]);
      continue;
    }
    const size_t tagStart = i;
    size_t end = i + 1;
    const std::string tag = ReadImportTag(text, end);
    const std::string raw = text.substr(tagStart, end - tagStart);
    i = end;
    const bool closing = !tag.empty() && tag[0] == '/';
    const std::string name = closing ? tag.substr(1) : tag;
    int16_t level = 0;
    const bool heading = IsImportHeadingTag(name, level);
    if (closing && (IsBlockTag(name) || heading)) {
      out.push_back('\r');
    } else if (!closing && IsBlockTag(name)) {
      size_t keep = out.size();
      int crs = 0;
      while (keep > 0 && (out[keep - 1] == '\r' || out[keep - 1] == ' ')) {
        if (out[--keep] == '\r') ++crs;
      }
      if (crs > 2) {
        out.resize(keep);
        out.push_back('\r');
      } else if (crs < 2) {
        out.push_back('\r');
      }
      if (name == "LI") {
        out.push_back('\t');
        out.push_back(static_cast<char>(kImportBulletMark));
        out.push_back(' ');
      }
      const bool aligned = name.find("ALIGN=") != std::string::npos;
      if (aligned && name.find("CENTER") != std::string::npos) {
        out += "<ALIGN=C>";
      } else if (aligned && name.find("RIGHT") != std::string::npos) {
        out += "<ALIGN=R>";
      } else {
        out += "<ALIGN=L>";
        size_t margin = name.find("MARGIN-LEFT: ");
        if (margin != std::string::npos) {
          size_t from = margin + 13;
          size_t to = name.find_first_not_of("0123456789.", from);
          double value = std::atof(name.substr(from, to - from).c_str());
          if (value > 0.375) {
            long tabs = std::min(3L, std::lround((value - 0.375) / 0.75) + 1);
            out.append(static_cast<size_t>(tabs), '\t');
          }
        }
      }
    } else if (!closing && heading) {
      if (!out.empty()) {
        out.push_back('\r');
        if (StartsWith(name, "H")) out.push_back('\r');
      }
      out += raw;
    } else if (!closing && (StartsWith(name, "SCRIPT") || StartsWith(name, "MAP") ||
                            StartsWith(name, "CODE") || StartsWith(name, "XML") ||
                            StartsWith(name, "STYLE"))) {
      std::string kind = name.substr(0, StartsWith(name, "SCRIPT") ? 6 : StartsWith(name, "STYLE") ? 5
                                               : StartsWith(name, "CODE") ? 4 : 3);
      while (i < text.size()) {
        size_t open = text.find('<', i);
        if (open == std::string::npos) {
          i = text.size();
          break;
        }
        size_t after = open + 1;
        std::string inner = ReadImportTag(text, after);
        i = after;
        if (StartsWith(inner, "/" + kind)) break;
      }
    } else if (!closing && (StartsWith(name, "BR") || StartsWith(name, "HR"))) {
      out.push_back('\r');
    } else if (IsDroppedTag(name)) {
      if (!closing && StartsWith(name, "META")) {
        std::string bare = name;
        bare.erase(std::remove_if(bare.begin(), bare.end(), [](char ch) { return ch == '"' || ch == '\''; }),
                   bare.end());
        if (bare.find("CHARSET=MACINTOSH") != std::string::npos) charSet = kHTMLMacRoman;
        if (bare.find("CHARSET=UTF-8") != std::string::npos) charSet = kHTMLUTF8;
      }
      while (i < text.size() && text[i] == '\r') ++i;
    } else if (StartsWith(name, "A")) {
      if (closing) continue;
      const std::string upper = UpperASCII(tag);
      size_t closeAngle = tag.find('>');
      std::string linkText;
      if (closeAngle != std::string::npos) {
        size_t stop = tag.find('<', closeAngle + 1);
        linkText = tag.substr(closeAngle + 1, stop == std::string::npos ? std::string::npos : stop - closeAngle - 1);
      }
      size_t href = upper.find("HREF=");
      std::string target;
      if (href != std::string::npos) {
        size_t from = href + 5;
        char quote = from < tag.size() ? tag[from] : 0;
        if (quote == '"' || quote == '\'') {
          size_t close = tag.find(quote, from + 1);
          if (close != std::string::npos) target = tag.substr(from + 1, close - from - 1);
        } else {
          size_t close = tag.find_first_of(" >", from);
          target = tag.substr(from, close == std::string::npos ? std::string::npos : close - from);
        }
      }
      if (!target.empty() && IsClickableTarget(target)) {
        out += "<A>" + target + "\"" + linkText + "</A>";
      } else {
        out += linkText;
      }
    } else if (StartsWith(name, "FONT")) {
      if (closing) {
        out += "</SIZE>";
        continue;
      }
      size_t size = name.find("SIZE=");
      if (size == std::string::npos) continue;
      size_t at = size + 5;
      if (at < name.size() && (name[at] == '"' || name[at] == '\'')) ++at;
      static const char* const kSteps[] = {"0", "-2", "-1", "0", "1", "2", "3"};
      char digit = at < name.size() ? name[at] : 0;
      const char* step = digit >= '1' && digit <= '6' ? kSteps[digit - '0'] : "0";
      out += std::string("<SIZE=") + step + ">";
    } else {
      out += raw;
    }
  }
  text = std::move(out);
}

void DecodeHTMLText(std::string& text, EHTMLCharSet charSet) {
  if (charSet == kHTMLMacRoman) {
    // The MacRoman no-break space is a blank to the passes.
    std::replace(text.begin(), text.end(), '\xCA', ' ');
    text = MacRomanToUTF8(text);
  } else if (charSet == kHTMLWindowsLatin1) {
    ConvertCodePage(text, kCodePageWindowsLatin1, kCodePageUTF8);
  }
  TEntityTable entities;
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  std::vector<std::pair<size_t, int16_t>> changes;
  int16_t script = -1;
  for (size_t i = 0; i < text.size();) {
    const size_t before = out.size();
    uint8_t c = static_cast<uint8_t>(text[i]);
    if (c == '&') {
      size_t semi = text.find(';', i + 1);
      if (semi != std::string::npos && semi - i <= 15) {
        std::string name = text.substr(i + 1, semi - i - 1);
        std::string decoded;
        if (!name.empty() && name[0] == '#') {
          bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
          const std::string digits = name.substr(hex ? 2 : 1);
          char* endPtr = nullptr;
          unsigned long cp = digits.empty() ? 0 : std::strtoul(digits.c_str(), &endPtr, hex ? 16 : 10);
          bool valid = !digits.empty() && endPtr != nullptr && *endPtr == 0 && cp > 0 &&
                       cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
          if (valid) {
            AppendUTF8(static_cast<char32_t>(cp), decoded);
          } else {
            AppendUTF8(0xFFFD, decoded);
          }
        } else {
          decoded = entities.Find(name);
          if (decoded.empty()) decoded = " ";
        }
        if (decoded == "<" || decoded == ">") decoded = text.substr(i, semi - i + 1);
        out += decoded;
        i = semi + 1;
      } else {
        out.push_back('&');
        ++i;
      }
    } else if (c == kImportBulletMark) {
      AppendUTF8(0x2022, out);
      ++i;
    } else {
      size_t length = 1;
      DecodeUTF8At(text, i, length);
      out.append(text, i, length);
      i += length;
    }
    // The script of what was just written.
    size_t length = 0;
    if (before >= out.size()) continue;
    char32_t cp = DecodeUTF8At(out, before, length);
    int16_t charScript = ImportCharScript(cp);
    if (charScript == -1 && script != -1) {
      bool digitInRTL = cp >= '0' && cp <= '9' && IsRightToLeft(script);
      if (digitInRTL || IsImportCharOfScript(cp, script)) charScript = script;
    }
    if (charScript != script) {
      script = charScript;
      changes.emplace_back(before, script);
    }
  }
  if (!changes.empty()) {
    std::string tagged;
    tagged.reserve(out.size() + changes.size() * 8);
    size_t from = 0;
    for (const auto& [at, newScript] : changes) {
      tagged.append(out, from, at - from);
      tagged += std::string("<F=") + ImportScriptLetter(newScript) + "," +
                std::to_string(ImportScriptSizeStep(newScript)) + ">";
      from = at;
    }
    tagged.append(out, from, std::string::npos);
    out = std::move(tagged);
  }
  text = std::move(out);
}

bool PrepareHTMLText(std::string& text, bool& error, TProgressDlg* progress, TImportRefMarker* marker) {
  EHTMLCharSet charSet = kHTMLWindowsLatin1;
  bool hasRefs = false;
  if (!error) ForceHTMLTitles(text);
  ShowBar(progress, 4, error);
  if (!error) CollapseHTMLLineBreaks(text);
  ShowBar(progress, 5, error);
  if (!error) ConvertHTMLTags(text, charSet);
  ShowBar(progress, 7, error);
  if (!error) DecodeHTMLText(text, charSet);
  ShowBar(progress, 9, error);
  if (!error) CollapseImportWhitespace(text, false, true);
  ShowBar(progress, 11, error);
  if (!error) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == ' ' && !out.empty() && out.back() == '\r') continue;
      out.push_back(text[i]);
    }
    text = std::move(out);
  }
  ShowBar(progress, 13, error);
  if (!error) hasRefs = MarkImportScriptureRefs(text, true, marker);
  ShowBar(progress, 16, error);
  if (!error) {
    bool titled = false;
    if (!text.empty() && text[0] == '<') {
      size_t pos = 1;
      std::string tag = ReadImportTag(text, pos);
      int16_t level = 0;
      titled = IsImportHeadingTag(tag, level);
    }
    if (!titled) text.insert(0, "<TITLE>");
  }
  return hasRefs;
}
