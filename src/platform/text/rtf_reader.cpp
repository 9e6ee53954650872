#include "platform/text/rtf_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "foundation/char_array.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "platform/data/byte_buffer.h"
#include "platform/services/clipboard.h"
#include "platform/fonts/font_cache.h"
#include "platform/text/string_utils.h"
#include "platform/data/style_records.h"
#include "platform/fonts/system_font.h"

bool TRTFCharFormat::operator==(const TRTFCharFormat& o) const {
  return bold == o.bold && italic == o.italic && underline == o.underline && superscript == o.superscript &&
         subscript == o.subscript && smallCaps == o.smallCaps && hidden == o.hidden && link == o.link &&
         fontName == o.fontName && halfPoints == o.halfPoints && autoColor == o.autoColor &&
         color == o.color && yOffset == o.yOffset;
}

namespace {

const TRTFCharFormat kDefaultCharFormat;

int32_t Clamp(int64_t v, int32_t low, int32_t high) {
  return v < low ? low : (v > high ? high : static_cast<int32_t>(v));
}

bool IsAsciiLetter(uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsRtfDigit(uint8_t c) { return c >= '0' && c <= '9'; }
int RtfHexValue(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

int32_t CodePageOfCharset(int32_t charset) {
  switch (charset) {
    case 0: return 1252;  // the ANSI Latin charset, not the document's code page
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 0;  // 1 (the default charset) and others: the document's code page
  }
}

enum class EDest {
  kText,
  kSkip,
  kFontTable,
  kColorTable,
  kFieldInst,
  kFieldResult,
  kListText,
  kNumbering,  // {\pn ...}: keywords only
};

struct TParaProps {
  int32_t alignment = kParaAlignLeft;
  int32_t leftIndent = 0;
  int32_t firstIndent = 0;
  int32_t listId = 0;
  int32_t listLevel = 0;
  uint16_t numberKind = 0;  // from \pn keywords
};

struct TGroup {
  EDest dest = EDest::kText;
  TRTFCharFormat format;
  int32_t fontId = -1;
  TParaProps para;
  int32_t uc = 1;
  int32_t field = -1;      // field whose group this is
  int32_t linkField = -1;  // hyperlink result being read
  bool star = false;       // \* seen: an unknown destination is skipped
  bool listTextRoot = false;
  bool fontEntryRoot = false;
};

struct TField {
  std::u16string instruction;
  bool isLink = false;
  std::u16string target;
  bool emitted = false;
};

struct TFont {
  std::u16string name;
  int32_t codePage = 0;
};

constexpr int32_t kMaxColors = 4096;
constexpr int32_t kMaxFieldInstruction = 4096;
constexpr int32_t kMaxLabel = 64;
constexpr int32_t kMaxFontName = 256;

}  // namespace

// ---- The reader ------------------------------------------------------------------------------

class TRTFBuilder {
 public:
  TRTFBuilder(const std::string& input, TRTFDocument& doc) : fIn(input), fDoc(doc) {}

  void Run();

 private:
  TGroup& Top() { return fStack.back(); }
  void PushGroup();
  void PopGroup();
  void SkipGroupContent();
  void ControlWord(const std::string& word, bool hasParam, int32_t param);
  void ControlSymbol(uint8_t c);
  void TextByte(uint8_t c);
  void Char(char16_t c);
  void FlushBytes();
  void EmitText(char16_t c, const TRTFCharFormat& format);
  void Emit(char16_t c);
  void ParagraphEnd();
  void RecordParagraph(int32_t start);
  uint16_t NumberKindOfParagraph() const;
  void EmitLabel(const std::u16string& label, const TRTFCharFormat& format);
  void GenerateLabel();
  void StartFieldResult();
  int32_t CurrentCodePage();
  void SetFont(int32_t id);
  bool SkippingUnicode();

  const std::string& fIn;
  TRTFDocument& fDoc;
  size_t fPos = 0;
  std::vector<TGroup> fStack;
  std::string fPendingBytes;
  int32_t fDocCodePage = 1252;
  int32_t fDefaultFont = -1;
  std::map<int32_t, TFont> fFonts;
  int32_t fFontEntry = -1;
  std::vector<RGBColor> fColors;
  std::vector<bool> fColorAuto;
  RGBColor fColorNow;
  bool fColorSet = false;
  std::vector<TField> fFields;
  std::u16string fLabel;
  int32_t fUnicodeSkip = 0;
  int32_t fParaStart = 0;
  bool fParaLabel = false;    // the paragraph has its label
  bool fParaContent = false;  // text written into the paragraph
  std::map<std::pair<int32_t, int32_t>, int32_t> fListCounters;
  bool fFull = false;
};

void TRTFBuilder::Run() {
  fStack.clear();
  fStack.emplace_back();
  // The outermost group's brace opens the document.
  fPos = 1;
  while (fPos < fIn.size()) {
    uint8_t c = static_cast<uint8_t>(fIn[fPos]);
    if (c == '{') {
      FlushBytes();
      ++fPos;
      fUnicodeSkip = 0;
      if (static_cast<int32_t>(fStack.size()) >= kRTFMaxGroupDepth) {
        SkipGroupContent();
      } else {
        PushGroup();
      }
    } else if (c == '}') {
      FlushBytes();
      ++fPos;
      fUnicodeSkip = 0;
      if (fStack.size() <= 1) break;  // the document's closing brace
      PopGroup();
    } else if (c == '\\') {
      ++fPos;
      if (fPos >= fIn.size()) break;
      uint8_t next = static_cast<uint8_t>(fIn[fPos]);
      if (IsAsciiLetter(next)) {
        size_t start = fPos;
        while (fPos < fIn.size() && IsAsciiLetter(static_cast<uint8_t>(fIn[fPos])) && fPos - start < 32) ++fPos;
        std::string word = fIn.substr(start, fPos - start);
        // Overlong words are damaged input: the rest of the letters go too.
        while (fPos < fIn.size() && IsAsciiLetter(static_cast<uint8_t>(fIn[fPos]))) ++fPos;
        bool negative = false;
        bool hasParam = false;
        int64_t value = 0;
        if (fPos < fIn.size() && fIn[fPos] == '-' && fPos + 1 < fIn.size() &&
            IsRtfDigit(static_cast<uint8_t>(fIn[fPos + 1]))) {
          negative = true;
          ++fPos;
        }
        while (fPos < fIn.size() && IsRtfDigit(static_cast<uint8_t>(fIn[fPos]))) {
          hasParam = true;
          if (value < 100000000000LL) value = value * 10 + (fIn[fPos] - '0');
          ++fPos;
        }
        if (fPos < fIn.size() && fIn[fPos] == ' ') ++fPos;
        int32_t param = Clamp(negative ? -value : value, INT32_MIN + 1, INT32_MAX);
        if (word != "bin" && word != "u" && word != "uc" && SkippingUnicode()) continue;
        FlushBytes();
        ControlWord(word, hasParam, param);
      } else {
        ++fPos;
        if (next != '\'') FlushBytes();
        ControlSymbol(next);
      }
    } else if (c == '\r' || c == '\n' || c == 0) {
      ++fPos;
    } else {
      ++fPos;
      TextByte(c);
    }
    if (fFull) break;
  }
  FlushBytes();
  // Cut-off input: close what is open, so a pending label or link is finished.
  while (fStack.size() > 1) PopGroup();
  if (static_cast<int32_t>(fDoc.fText.size()) > fParaStart || fDoc.fParas.empty()) {
    if (!fDoc.fText.empty()) RecordParagraph(fParaStart);
  }
}

bool TRTFBuilder::SkippingUnicode() {
  if (fUnicodeSkip > 0) {
    --fUnicodeSkip;
    return true;
  }
  return false;
}

void TRTFBuilder::SkipGroupContent() {
  int32_t depth = 1;
  while (fPos < fIn.size() && depth > 0) {
    char c = fIn[fPos++];
    if (c == '\\') {
      if (fPos < fIn.size()) ++fPos;
    } else if (c == '{') {
      ++depth;
    } else if (c == '}') {
      --depth;
    }
  }
}

void TRTFBuilder::PushGroup() {
  TGroup group = Top();
  group.star = false;
  group.listTextRoot = false;
  group.fontEntryRoot = false;
  group.field = -1;
  fStack.push_back(std::move(group));
  if (Top().dest == EDest::kFontTable) Top().fontEntryRoot = true;
}

void TRTFBuilder::PopGroup() {
  TGroup closing = std::move(fStack.back());
  fStack.pop_back();
  if (closing.listTextRoot) {
    std::u16string label = fLabel;
    while (!label.empty() && (label.back() == u'\t' || label.back() == u' ')) label.pop_back();
    fLabel.clear();
    TRTFCharFormat format = closing.format;
    format.hidden = false;
    format.link = false;
    EmitLabel(label, format);
  }
  if (closing.fontEntryRoot && fFontEntry >= 0) fFontEntry = -1;
}

void TRTFBuilder::SetFont(int32_t id) {
  TGroup& g = Top();
  g.fontId = id;
  auto it = fFonts.find(id);
  g.format.fontName = it != fFonts.end() ? it->second.name : std::u16string();
}

int32_t TRTFBuilder::CurrentCodePage() {
  auto it = fFonts.find(Top().fontId);
  if (it != fFonts.end() && it->second.codePage != 0) return it->second.codePage;
  return fDocCodePage;
}

void TRTFBuilder::FlushBytes() {
  if (fPendingBytes.empty()) return;
  std::string bytes;
  bytes.swap(fPendingBytes);
  std::string wide = bytes;
  if (!ConvertCodePage(wide, CurrentCodePage(), kCodePageUTF16)) {
    wide = bytes;
    if (!ConvertCodePage(wide, kCodePageWindowsLatin1, kCodePageUTF16)) return;
  }
  for (char16_t c : LEBytesToUTF16(wide)) Char(c);
}

void TRTFBuilder::TextByte(uint8_t c) {
  if (SkippingUnicode()) return;
  if (c >= 0x80) {
    fPendingBytes += static_cast<char>(c);
    return;
  }
  FlushBytes();
  if (c == '\t') {
    Char(u'\t');
    return;
  }
  Char(static_cast<char16_t>(c));
}

void TRTFBuilder::Char(char16_t c) {
  TGroup& g = Top();
  switch (g.dest) {
    case EDest::kSkip:
    case EDest::kNumbering:
      return;
    case EDest::kFontTable:
      if (c == u';') {
        if (fFontEntry >= 0) {
          std::u16string& name = fFonts[fFontEntry].name;
          while (!name.empty() && name.back() == u' ') name.pop_back();
          while (!name.empty() && name.front() == u' ') name.erase(0, 1);
        }
        fFontEntry = -1;
      } else if (fFontEntry >= 0) {
        std::u16string& name = fFonts[fFontEntry].name;
        if (static_cast<int32_t>(name.size()) < kMaxFontName) name += c;
      }
      return;
    case EDest::kColorTable:
      if (c == u';' && static_cast<int32_t>(fColors.size()) < kMaxColors) {
        fColors.push_back(fColorNow);
        fColorAuto.push_back(!fColorSet);
        fColorNow = RGBColor();
        fColorSet = false;
      }
      return;
    case EDest::kFieldInst:
      if (g.field >= 0 || !fFields.empty()) {
        int32_t field = g.field >= 0 ? g.field : static_cast<int32_t>(fFields.size()) - 1;
        std::u16string& text = fFields[field].instruction;
        if (static_cast<int32_t>(text.size()) < kMaxFieldInstruction) text += c;
      }
      return;
    case EDest::kListText:
      if (static_cast<int32_t>(fLabel.size()) < kMaxLabel) fLabel += c;
      return;
    case EDest::kText:
    case EDest::kFieldResult:
      Emit(c);
      return;
  }
}

void TRTFBuilder::EmitText(char16_t c, const TRTFCharFormat& format) {
  if (static_cast<int32_t>(fDoc.fText.size()) >= kRTFMaxTextLength) {
    fFull = true;
    return;
  }
  fDoc.fText += c;
  fDoc.fCharFormat.push_back(fDoc.FormatIndex(format));
}

void TRTFBuilder::Emit(char16_t c) {
  TGroup& g = Top();
  if (g.format.hidden) return;  // hidden text is not shown, so not read
  if (c != u'\r' && !fParaContent) {
    fParaContent = true;
    if (!fParaLabel && (g.para.listId > 0 || g.para.numberKind != 0)) GenerateLabel();
  }
  TRTFCharFormat format = Top().format;
  if (format.fontName.empty()) {
    auto it = fFonts.find(Top().fontId >= 0 ? Top().fontId : fDefaultFont);
    if (it != fFonts.end()) format.fontName = it->second.name;
  }
  if (Top().linkField >= 0) {
    TField& field = fFields[Top().linkField];
    if (!field.emitted) {
      field.emitted = true;
      TRTFCharFormat hidden = format;
      hidden.hidden = true;
      hidden.link = true;
      for (char16_t u : u"HYPERLINK \"" + field.target + u"\"") EmitText(u, hidden);
    }
    format.link = true;
  }
  EmitText(c, format);
}

void TRTFBuilder::EmitLabel(const std::u16string& label, const TRTFCharFormat& format) {
  if (fParaLabel) return;
  fParaLabel = true;
  fParaContent = true;
  for (char16_t c : label) EmitText(c, format);
  EmitText(u'\v', format);
}

void TRTFBuilder::GenerateLabel() {
  const TParaProps& p = Top().para;
  uint16_t kind = p.numberKind != 0 ? p.numberKind : kParaNumberArabic;
  int32_t level = p.listLevel;
  int32_t& counter = fListCounters[{p.listId, level}];
  ++counter;
  // A new item of a level starts the deeper levels of its list again.
  for (auto& [key, value] : fListCounters) {
    if (key.first == p.listId && key.second > level) value = 0;
  }
  std::u16string label;
  if (kind == kParaNumberBullet) {
    label = u"\u2022";
  } else if (kind == kParaNumberLowerLetter || kind == kParaNumberUpperLetter) {
    char16_t base = kind == kParaNumberLowerLetter ? u'a' : u'A';
    label = std::u16string(1, static_cast<char16_t>(base + (counter - 1) % 26)) + u".";
  } else {
    label = AnsiToUStr(std::to_string(counter)) + u".";
  }
  TRTFCharFormat format = Top().format;
  format.link = false;
  EmitLabel(label, format);
}

uint16_t TRTFBuilder::NumberKindOfParagraph() const {
  const TParaProps& p = fStack.back().para;
  if (p.numberKind != 0) return p.numberKind;
  if (p.listId <= 0 && !fParaLabel) return 0;
  // Otherwise the kind shows in the label.
  if (fParaLabel) {
    char16_t first = fDoc.fText.size() > static_cast<size_t>(fParaStart) ? fDoc.fText[fParaStart] : u'\v';
    if (first >= u'0' && first <= u'9') return kParaNumberArabic;
    if (first >= u'a' && first <= u'z') return kParaNumberLowerLetter;
    if (first >= u'A' && first <= u'Z') return kParaNumberUpperLetter;
    return kParaNumberBullet;
  }
  return kParaNumberArabic;
}

void TRTFBuilder::RecordParagraph(int32_t start) {
  const TParaProps& p = Top().para;
  TRTFParaFormat format;
  format.alignment = p.alignment;
  format.numbering = NumberKindOfParagraph();
  int64_t indent = static_cast<int64_t>(p.leftIndent) + p.firstIndent;
  format.startIndent = Clamp(indent < 0 ? 0 : indent, 0, 1000000);
  if (format.numbering != 0 && format.startIndent == 0) format.startIndent = (p.listLevel + 1) * 360;
  fDoc.fParaStart.push_back(start);
  fDoc.fParas.push_back(format);
}

void TRTFBuilder::ParagraphEnd() {
  EDest dest = Top().dest;
  if (dest != EDest::kText && dest != EDest::kFieldResult) return;
  TRTFCharFormat format = Top().format;
  format.hidden = false;
  format.link = false;
  EmitText(u'\r', format);
  if (fFull) return;
  RecordParagraph(fParaStart);
  fParaStart = static_cast<int32_t>(fDoc.fText.size());
  fParaLabel = false;
  fParaContent = false;
}

void TRTFBuilder::StartFieldResult() {
  TGroup& g = Top();
  g.dest = EDest::kFieldResult;
  int32_t fieldIndex = -1;
  for (auto it = fStack.rbegin(); it != fStack.rend(); ++it) {
    if (it->field >= 0) {
      fieldIndex = it->field;
      break;
    }
  }
  if (fieldIndex < 0) return;
  TField& field = fFields[fieldIndex];
  // HYPERLINK, then the first argument that is not a switch.
  std::u16string inst = field.instruction;
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < inst.size() && (inst[i] == u' ' || inst[i] == u'\t')) ++i;
  };
  skipBlanks();
  std::u16string keyword;
  while (i < inst.size() && inst[i] != u' ' && inst[i] != u'\t') keyword += inst[i++];
  if (!EqualUStrLoose(keyword, u"HYPERLINK")) return;
  std::u16string target;
  std::u16string anchor;
  bool wantAnchor = false;
  while (i < inst.size()) {
    skipBlanks();
    if (i >= inst.size()) break;
    std::u16string arg;
    bool quoted = inst[i] == u'"';
    if (quoted) {
      ++i;
      while (i < inst.size() && inst[i] != u'"') arg += inst[i++];
      if (i < inst.size()) ++i;
    } else {
      while (i < inst.size() && inst[i] != u' ' && inst[i] != u'\t') arg += inst[i++];
    }
    if (!quoted && !arg.empty() && arg[0] == u'\\') {
      wantAnchor = arg == u"\\l";
      continue;
    }
    if (wantAnchor) {
      if (anchor.empty()) anchor = arg;
      wantAnchor = false;
    } else if (target.empty()) {
      target = arg;
    }
  }
  if (target.empty() && !anchor.empty()) target = u"#" + anchor;
  if (target.empty()) return;
  field.isLink = true;
  field.target = target;
  g.linkField = fieldIndex;
}

void TRTFBuilder::ControlSymbol(uint8_t c) {
  switch (c) {
    case '\'': {
      int hi = fPos < fIn.size() ? RtfHexValue(static_cast<uint8_t>(fIn[fPos])) : -1;
      int lo = fPos + 1 < fIn.size() ? RtfHexValue(static_cast<uint8_t>(fIn[fPos + 1])) : -1;
      if (hi < 0 || lo < 0) return;  // damaged escape: dropped
      fPos += 2;
      if (SkippingUnicode()) return;
      if (Top().dest == EDest::kText || Top().dest == EDest::kFieldResult || Top().dest == EDest::kListText ||
          Top().dest == EDest::kFontTable || Top().dest == EDest::kFieldInst) {
        fPendingBytes += static_cast<char>(hi * 16 + lo);
      }
      return;
    }
    case '*':
      Top().star = true;
      return;
    default:
      break;
  }
  if (SkippingUnicode()) return;
  switch (c) {
    case '\\':
    case '{':
    case '}': Char(static_cast<char16_t>(c)); return;
    case '~': Char(u'\u00A0'); return;
    case '_': Char(u'\u2011'); return;
    case '\r':
    case '\n': ParagraphEnd(); return;
    case '\t': Char(u'\t'); return;
    default: return;  // \- optional hyphen, \| and \: and unknown symbols
  }
}

void TRTFBuilder::ControlWord(const std::string& word, bool hasParam, int32_t param) {
  TGroup& g = Top();
  bool on = !hasParam || param != 0;

  // Unicode characters and their skip count.
  if (word == "u") {
    // A further \u ends the skipping of the one before.
    fUnicodeSkip = 0;
    int32_t value = param < 0 ? param + 65536 : param;
    if (hasParam && value >= 0 && value <= 0xFFFF) Char(static_cast<char16_t>(value));
    fUnicodeSkip = Top().uc;
    return;
  }
  if (word == "uc") {
    g.uc = Clamp(param, 0, 16);
    return;
  }
  if (word == "bin") {
    // Binary data: skipped, never more than there is.
    size_t count = hasParam && param > 0 ? static_cast<size_t>(param) : 0;
    fPos = std::min(fIn.size(), fPos + count);
    return;
  }

  // Destinations.
  static const char* const kSkipped[] = {
      "stylesheet", "info",     "pict",      "object",    "header",     "footer",      "headerl",
      "headerr",    "headerf",  "footerl",   "footerr",   "footerf",    "footnote",    "annotation",
      "xe",         "tc",       "txe",       "rxe",       "themedata",  "colorschememapping",
      "latentstyles", "datastore", "xmlnstbl", "listtable", "listoverridetable", "rsidtbl", "generator",
      "fldtype",    "pntxta",   "pntxtb",    "shppict",   "nonshppict", "bkmkstart",   "bkmkend",
      "template",   "revtbl",   "filetbl",   "mmathPr",   "userprops",  "docvar",      "pgdsctbl",
      "ftnsep",     "ftnsepc",  "ftncn",     "aftnsep",   "aftnsepc",   "aftncn",      "background",
      "shp",        "shpinst",  "sp",        "result",    "falt",       "panose",      "fontemb",
      "fontfile",   "objdata",  "blipuid",   "atnid",     "atnauthor",  "comment",     "title",
      "subject",    "author",   "operator",  "keywords",  "company",    "doccomm",     "listpicture"};
  for (const char* skipped : kSkipped) {
    if (word == skipped) {
      g.dest = EDest::kSkip;
      return;
    }
  }
  if (word == "fonttbl") {
    g.dest = EDest::kFontTable;
    return;
  }
  if (word == "colortbl") {
    g.dest = EDest::kColorTable;
    fColorNow = RGBColor();
    fColorSet = false;
    return;
  }
  if (word == "field") {
    fFields.emplace_back();
    g.field = static_cast<int32_t>(fFields.size()) - 1;
    return;
  }
  if (word == "fldinst") {
    if (g.dest != EDest::kSkip) g.dest = EDest::kFieldInst;
    return;
  }
  if (word == "fldrslt") {
    if (g.dest != EDest::kSkip) StartFieldResult();
    return;
  }
  if (word == "listtext" || word == "pntext") {
    if (g.dest == EDest::kText || g.dest == EDest::kFieldResult) {
      g.dest = EDest::kListText;
      g.listTextRoot = true;
      fLabel.clear();
    } else {
      g.dest = EDest::kSkip;
    }
    return;
  }
  if (word == "pn") {
    if (g.dest != EDest::kSkip) g.dest = EDest::kNumbering;
    return;
  }
  if (g.star) {
    // An unknown destination under \* is ignorable.
    g.star = false;
    static const char* const kKnownStarred[] = {"ulc", "pnseclvl"};
    bool known = false;
    for (const char* k : kKnownStarred) known = known || word == k;
    if (!known) {
      g.dest = EDest::kSkip;
      return;
    }
  }

  // Document.
  if (word == "ansicpg") {
    if (param > 0 && param < 70000) fDocCodePage = param;
    return;
  }
  if (word == "ansi") { fDocCodePage = 1252; return; }
  if (word == "mac") { fDocCodePage = 10000; return; }
  if (word == "pc") { fDocCodePage = 437; return; }
  if (word == "pca") { fDocCodePage = 850; return; }
  if (word == "deff") {
    fDefaultFont = param;
    if (g.fontId < 0) SetFont(param);
    return;
  }

  // Tables.
  if (g.dest == EDest::kFontTable) {
    if (word == "f") {
      fFontEntry = param;
      fFonts[param];  // one entry per number, whatever the number
    } else if (word == "fcharset" && fFontEntry >= 0) {
      int32_t page = CodePageOfCharset(param);
      if (page != 0) fFonts[fFontEntry].codePage = page;
    } else if (word == "cpg" && fFontEntry >= 0 && param > 0 && param < 70000) {
      fFonts[fFontEntry].codePage = param;
    }
    return;
  }
  if (g.dest == EDest::kColorTable) {
    uint16_t value = static_cast<uint16_t>(Clamp(param, 0, 255) * 257);
    if (word == "red") { fColorNow.red = value; fColorSet = true; }
    if (word == "green") { fColorNow.green = value; fColorSet = true; }
    if (word == "blue") { fColorNow.blue = value; fColorSet = true; }
    return;
  }

  // Special characters.
  struct Special {
    const char* word;
    char16_t c;
  };
  static const Special kSpecials[] = {
      {"tab", u'\t'},         {"line", u'\v'},         {"emdash", u'\u2014'},   {"endash", u'\u2013'},
      {"bullet", u'\u2022'},  {"lquote", u'\u2018'},   {"rquote", u'\u2019'},   {"ldblquote", u'\u201C'},
      {"rdblquote", u'\u201D'}, {"emspace", u'\u2003'}, {"enspace", u'\u2002'}, {"qmspace", u'\u2005'},
      {"zwj", u'\u200D'},     {"zwnj", u'\u200C'},     {"ltrmark", u'\u200E'},  {"rtlmark", u'\u200F'},
      {"cell", u'\t'},        {"nestcell", u'\t'}};
  for (const Special& s : kSpecials) {
    if (word == s.word) {
      Char(s.c);
      return;
    }
  }
  if (word == "par" || word == "sect" || word == "page" || word == "row" || word == "nestrow") {
    ParagraphEnd();
    return;
  }

  // Character format.
  TRTFCharFormat& f = g.format;
  if (word == "plain") {
    f = TRTFCharFormat();
    SetFont(fDefaultFont);
  } else if (word == "b") {
    f.bold = on;
  } else if (word == "i") {
    f.italic = on;
  } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "ulwave" ||
             word == "uldash" || word == "ulth" || word == "ulhwave" || word == "uldashd" ||
             word == "uldashdd" || word == "ulthd" || word == "ulldash") {
    f.underline = on;
  } else if (word == "ulnone") {
    f.underline = false;
  } else if (word == "super") {
    f.superscript = on;
    if (on) f.subscript = false;
  } else if (word == "sub") {
    f.subscript = on;
    if (on) f.superscript = false;
  } else if (word == "nosupersub") {
    f.superscript = false;
    f.subscript = false;
  } else if (word == "scaps") {
    f.smallCaps = on;
  } else if (word == "v") {
    f.hidden = on;
  } else if (word == "f") {
    SetFont(param);
  } else if (word == "fs") {
    f.halfPoints = hasParam ? Clamp(param, 1, 3276) : 24;
  } else if (word == "cf") {
    if (param >= 0 && param < static_cast<int32_t>(fColors.size()) && !fColorAuto[param]) {
      f.autoColor = false;
      f.color = RGBToColorRef(fColors[param]);
    } else {
      f.autoColor = true;
      f.color = 0;
    }
  } else if (word == "up") {
    f.yOffset = (hasParam ? Clamp(param, -3276, 3276) : 6) * 10;
  } else if (word == "dn") {
    f.yOffset = -(hasParam ? Clamp(param, -3276, 3276) : 6) * 10;
  }

  // Paragraph format.
  TParaProps& p = g.para;
  if (word == "pard") {
    p = TParaProps();
  } else if (word == "ql") {
    p.alignment = kParaAlignLeft;
  } else if (word == "qr") {
    p.alignment = kParaAlignRight;
  } else if (word == "qc") {
    p.alignment = kParaAlignCenter;
  } else if (word == "qj" || word == "qd") {
    p.alignment = kParaAlignJustify;
  } else if (word == "li") {
    p.leftIndent = Clamp(param, -1000000, 1000000);
  } else if (word == "fi") {
    p.firstIndent = Clamp(param, -1000000, 1000000);
  } else if (word == "ls") {
    p.listId = Clamp(param, 0, 1000000);
  } else if (word == "ilvl") {
    p.listLevel = Clamp(param, 0, 8);
  } else if (word == "pnlvl") {
    p.listLevel = Clamp(param - 1, 0, 8);
    if (p.numberKind == 0) p.numberKind = kParaNumberArabic;
  } else if (word == "pnlvlblt") {
    p.numberKind = kParaNumberBullet;
  } else if (word == "pnlvlbody") {
    if (p.numberKind == 0) p.numberKind = kParaNumberArabic;
  } else if (word == "pndec") {
    p.numberKind = kParaNumberArabic;
  } else if (word == "pnlcltr") {
    p.numberKind = kParaNumberLowerLetter;
  } else if (word == "pnucltr") {
    p.numberKind = kParaNumberUpperLetter;
  } else if (word == "pnlcrm") {
    p.numberKind = kParaNumberLowerRoman;
  } else if (word == "pnucrm") {
    p.numberKind = kParaNumberUpperRoman;
  }
  // {\pn ...} sets the numbering of the paragraph around it.
  if (g.dest == EDest::kNumbering && fStack.size() >= 2 && word.rfind("pn", 0) == 0) {
    TParaProps& outer = fStack[fStack.size() - 2].para;
    outer.numberKind = p.numberKind;
    outer.listLevel = p.listLevel;
  }
}

// ---- The document ------------------------------------------------------------------------------

int32_t TRTFDocument::FormatIndex(const TRTFCharFormat& format) {
  if (!fCharFormat.empty() && fPalette[fCharFormat.back()] == format) return fCharFormat.back();
  // Formats repeat close together; a format seen long ago is stored again,
  // which costs memory in step with the text only.
  for (int32_t i = static_cast<int32_t>(fPalette.size()) - 1, seen = 0; i >= 0 && seen < 8; --i, ++seen) {
    if (fPalette[i] == format) return i;
  }
  fPalette.push_back(format);
  return static_cast<int32_t>(fPalette.size()) - 1;
}

void TRTFDocument::Clear() {
  fText.clear();
  fCharFormat.clear();
  fPalette.clear();
  fParaStart.clear();
  fParas.clear();
}

namespace {

bool IsUrlChar(char16_t c) {
  return c > u' ' && c != u'"' && c != u'<' && c != u'>' && c != u'\u00A0' && c != u'\v' && c != u'\r';
}

bool StartsWithLoose(const std::u16string& text, size_t at, const char16_t* prefix) {
  size_t n = std::char_traits<char16_t>::length(prefix);
  if (at + n > text.size()) return false;
  for (size_t k = 0; k < n; ++k) {
    char16_t c = text[at + k];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    if (c != prefix[k]) return false;
  }
  return true;
}

}  // namespace

bool TRTFDocument::Load(const std::string& rtf) {
  Clear();
  size_t begin = 0;
  while (begin < rtf.size() && (rtf[begin] == ' ' || rtf[begin] == '\r' || rtf[begin] == '\n' || rtf[begin] == '\t'))
    ++begin;
  if (rtf.compare(begin, 5, "{\\rtf") != 0) return false;
  std::string body = rtf.substr(begin);
  TRTFBuilder builder(body, *this);
  builder.Run();

  // Bare addresses read as links, as an editor that detects them shows them.
  static const char16_t* const kSchemes[] = {u"https://", u"http://", u"ftp://", u"mailto:", u"www."};
  size_t i = 0;
  while (i < fText.size()) {
    bool atWordStart = i == 0 || !IsUrlChar(fText[i - 1]) || fText[i - 1] == u'(';
    const char16_t* scheme = nullptr;
    if (atWordStart) {
      for (const char16_t* s : kSchemes) {
        if (StartsWithLoose(fText, i, s)) {
          scheme = s;
          break;
        }
      }
    }
    if (scheme == nullptr || fPalette[fCharFormat[i]].link) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < fText.size() && IsUrlChar(fText[end]) && !fPalette[fCharFormat[end]].link &&
           !fPalette[fCharFormat[end]].hidden)
      ++end;
    while (end > i && std::u16string(u".,;:!?)]}'").find(fText[end - 1]) != std::u16string::npos) --end;
    if (end - i <= std::char_traits<char16_t>::length(scheme)) {
      i = std::max(end, i + 1);
      continue;
    }
    for (size_t k = i; k < end; ++k) {
      TRTFCharFormat f = fPalette[fCharFormat[k]];
      f.link = true;
      fCharFormat[k] = FormatIndex(f);
    }
    i = end;
  }
  return true;
}

const TRTFCharFormat& TRTFDocument::FormatAt(int32_t pos) const {
  if (fCharFormat.empty()) return kDefaultCharFormat;
  if (pos < 0) pos = 0;
  if (pos >= static_cast<int32_t>(fCharFormat.size())) pos = static_cast<int32_t>(fCharFormat.size()) - 1;
  return fPalette[fCharFormat[pos]];
}

TRTFParaFormat TRTFDocument::ParaFormatAt(int32_t pos) const {
  if (fParas.empty()) return TRTFParaFormat();
  auto it = std::upper_bound(fParaStart.begin(), fParaStart.end(), pos);
  size_t at = it == fParaStart.begin() ? 0 : static_cast<size_t>(it - fParaStart.begin()) - 1;
  return fParas[at];
}

// ---- Runs --------------------------------------------------------------------------------------

void RTFFaceNameToFontSpec(const std::string& faceName, std::string& spec) {
  spec = faceName;
  if (faceName.empty() || faceName.find("PS-") != std::string::npos ||
      faceName.find("PSMT") != std::string::npos)
    return;
  TFontBackend* backend = GetFontBackend();
  if (backend == nullptr) return;
  // The font system takes UTF-8 names.
  const std::string asked = MacRomanToUTF8(faceName);
  std::string family = asked;
  bool isPrivate = IsPrivateFontName(faceName);
  int32_t weight = kFontWeightRegular;
  bool italic = false;
  if (!backend->FindFont(family, std::string(), isPrivate, false, false, weight, italic)) return;
  // A family the system stood in for is not installed: the name stays.
  if (!EqualStr(family, asked, true, false)) return;
  MakeFontSpec(faceName, std::string(), spec);
}

int16_t SnapPointSizeToLadder(int32_t points) {
  int32_t size = 0;
  for (int32_t step = 1; step <= kFontSizeSteps; ++step) {
    GetFontSizeForStep(step, size);
    if (size >= points) return static_cast<int16_t>(size);
  }
  GetFontSizeForStep(kFontSizeSteps, size);
  return static_cast<int16_t>(size);
}

namespace {

struct TRunLook {
  uint8_t face = 0;
  int16_t superScript = 0;
  bool smallCaps = false;
  std::string fontName;
  int16_t size = 12;
  RGBColor color;
  int16_t height = 0;
  int16_t ascent = 0;
};

TRunLook LookOf(const TRTFCharFormat& f) {
  TRunLook look;
  look.face = static_cast<uint8_t>((f.bold ? kFaceBold : 0) | (f.italic ? kFaceItalic : 0) |
                                   (f.underline ? kFaceUnderline : 0));
  look.superScript = f.subscript ? -1 : (f.superscript ? 1 : 0);
  look.smallCaps = f.smallCaps;
  RTFFaceNameToFontSpec(UStrToMacRoman(f.fontName), look.fontName);
  if (look.fontName.empty()) look.fontName = kDefaultRunFontName;
  int32_t points = f.halfPoints / 2;
  look.size = SnapPointSizeToLadder(points);
  look.color = ColorRefToRGB(f.autoColor ? 0 : f.color);
  float ascent = 0;
  float descent = 0;
  float leading = 0;
  GetFontMetrics(look.fontName, look.face, ascent, descent, leading, static_cast<float>(points));
  look.height = static_cast<int16_t>(std::lround(ascent + descent + leading));
  look.ascent = static_cast<int16_t>(Clamp(f.yOffset, INT16_MIN, INT16_MAX));
  return look;
}

}  // namespace

bool AddRunFromCharFormat(const TRTFDocument& document, int32_t pos, int32_t byteStart,
                          TStyleInfoRec& current, TStyleInfoArray* runs) {
  if (runs == nullptr || pos < 0 || pos >= document.Length()) return true;
  TRunLook look = LookOf(document.FormatAt(pos));
  if (current.stAscent != look.ascent || RGBToColorRef(current.stColor) != RGBToColorRef(look.color) ||
      current.stFace != look.face || current.stFontName != look.fontName || current.stHeight != look.height ||
      current.stSize != look.size || current.stSuperScript != look.superScript ||
      current.stUseSmallCaps != look.smallCaps) {
    current.stAscent = look.ascent;
    current.stColor = look.color;
    current.stFace = look.face;
    current.stFontName = look.fontName;
    current.stHeight = look.height;
    current.stSize = look.size;
    current.stSuperScript = look.superScript;
    current.stUseSmallCaps = look.smallCaps;
    current.stStartChar = byteStart;
    runs->Add(current.Clone());
  }
  return false;
}

bool AddRunFromTextFont(const TRTFDocument& document, int32_t pos, int32_t byteStart, TStyleInfoArray* runs) {
  if (runs == nullptr || pos < 0 || pos >= document.Length()) return true;
  TRunLook look = LookOf(document.FormatAt(pos));
  auto* run = new TStyleInfoRec();
  run->stStartChar = byteStart;
  run->stHeight = look.height;
  run->stAscent = look.ascent;
  run->stColor = look.color;
  run->stFace = look.face;
  run->stFontName = look.fontName;
  run->stSize = look.size;
  runs->Add(run);
  return false;
}

void ShiftRunsAfter(int32_t position, int32_t delta, TStyleInfoArray* runs) {
  if (runs == nullptr) return;
  int32_t count = runs->Count();
  int32_t found = 0;
  for (int32_t k = 1; k <= count; ++k) {
    TStyleInfoRec* run = runs->GetRec(k);
    if (run != nullptr && run->stStartChar > 2 * position) {
      found = k;
      break;
    }
  }
  if (found == 0) return;
  for (int32_t k = found; k <= count; ++k) {
    TStyleInfoRec* run = runs->GetRec(k);
    if (run == nullptr) continue;
    run->stStartChar += 2 * delta;
    if (run->stStartChar < 0) run->stStartChar = 0;
  }
  if (delta < 0 && found > 1) {
    for (int32_t k = runs->Count() - 1; k >= found - 1 && k >= 1; --k) {
      TStyleInfoRec* earlier = runs->GetRec(k);
      TStyleInfoRec* later = runs->GetRec(k + 1);
      if (earlier != nullptr && later != nullptr && earlier->stStartChar >= later->stStartChar) {
        runs->Delete(k);
        TObj::Free(earlier);
      }
    }
  }
}

void ConvertRunTextLineEnds(TStyleInfoArray* runs, std::u16string& text) {
  if (text.size() < 2) return;
  // From the end, so positions still to visit are not moved.
  for (int32_t p = static_cast<int32_t>(text.size()) - 1; p >= 1; --p) {
    if (text[p - 1] == u'\r' && text[p] == u'\n') {
      ShiftRunsAfter(p, -1, runs);
      text.erase(static_cast<size_t>(p), 1);
    }
  }
}

// ---- The parser -------------------------------------------------------------------------------

TRTFParaParser::TRTFParaParser() : fDocument(new TRTFDocument()) {}

TRTFParaParser::~TRTFParaParser() { Release(); }

void TRTFParaParser::Release() {
  FreeAndNil(fDocument);
  FreeAndNil(fListLevels);
  FreeAndNil(fParaStarts);
  fTextBlock.clear();
  fHasTextBlock = false;
  fLoaded = false;
  fTextLength = 0;
}

int32_t TRTFParaParser::ReadText(std::u16string& block) {
  if (fDocument == nullptr) return 0;
  block = fDocument->Text();
  fHasTextBlock = true;
  fTextLength = static_cast<int32_t>(block.size());
  return fTextLength;
}

bool TRTFParaParser::LoadFromBytes(const TByteBuffer* buffer, std::u16string& text) {
  text.clear();
  if (fDocument == nullptr || buffer == nullptr) return false;
  std::string bytes(reinterpret_cast<const char*>(buffer->GetData()), static_cast<size_t>(buffer->GetSize()));
  // A zero byte ends the text, as the clipboard's terminator does.
  size_t end = bytes.find('\0');
  if (end != std::string::npos) bytes.resize(end);
  fLoaded = fDocument->Load(bytes);
  FreeAndNil(fListLevels);
  FreeAndNil(fParaStarts);
  fHasTextBlock = false;
  if (!fLoaded) return false;
  ReadText(fTextBlock);
  text = fTextBlock;
  return fTextLength != 0;
}

bool TRTFParaParser::LoadFromClipboard(TNativeWindow* window, int16_t formatIndex, std::u16string& text) {
  text.clear();
  if (fDocument == nullptr) return false;
  if (formatIndex != kClipFormatRTF && formatIndex != kClipFormatRTFNoObjects) return false;
  if (GetClipboardFormatID(formatIndex) == 0 || !IsClipboardFormatReady(window, formatIndex)) return false;
  TByteBuffer buffer;
  if (!GetBytesFromClipboardOK(window, &buffer, formatIndex)) return false;
  return LoadFromBytes(&buffer, text);
}

int32_t TRTFParaParser::ParagraphLength(int32_t from) const {
  const std::u16string& text = fTextBlock;
  if (from < 0) from = 0;
  size_t size = text.size();
  if (static_cast<size_t>(from) >= size) return 1;
  // The first CR ends the paragraph (a CR LF ends at its CR), so the walk over
  // all paragraphs stays in step with the text.
  size_t cr = text.find(u'\r', static_cast<size_t>(from));
  if (cr != std::u16string::npos) return static_cast<int32_t>(cr - from) + 1;
  return static_cast<int32_t>(size - from) + 1;
}

void TRTFParaParser::BuildParagraphStarts() {
  FreeAndNil(fParaStarts);
  fParaStarts = new TLongIntArray();
  if (!fHasTextBlock) ReadText(fTextBlock);
  fParaStarts->Add(0);
  int32_t sum = 0;
  while (true) {
    sum += ParagraphLength(sum);
    if (sum < fTextLength) {
      fParaStarts->Add(sum);
    } else {
      break;
    }
  }
}

int32_t TRTFParaParser::GetParagraphCount() const { return fParaStarts != nullptr ? fParaStarts->Count() : 0; }

TRTFParaFormat TRTFParaParser::GetParaFormat(int32_t, int32_t& start) const {
  int32_t from = start;
  start = ParagraphLength(from);
  return fDocument != nullptr ? fDocument->ParaFormatAt(from) : TRTFParaFormat();
}

void TRTFParaParser::BuildListLevels(int32_t baseLevel) {
  FreeAndNil(fListLevels);
  fListLevels = new TLongIntArray();
  for (int32_t k = 1; k < baseLevel && k <= 64; ++k) fListLevels->Add(-1);
  if (fDocument == nullptr) return;
  if (!fHasTextBlock) ReadText(fTextBlock);
  int32_t pos = 0;
  while (pos < fTextLength) {
    int32_t length = pos;
    TRTFParaFormat format = GetParaFormat(0, length);
    if (format.numbering != 0 && !fListLevels->Contains(format.startIndent)) fListLevels->Add(format.startIndent);
    pos += length;
  }
  fListLevels->SortAscending();
}

int32_t TRTFParaParser::GetParagraph(int32_t index, int32_t& alignment, int32_t& numbering, int32_t& level) {
  fListText.clear();
  if (fDocument == nullptr) return 0;
  if (!fHasTextBlock) ReadText(fTextBlock);
  if (fTextLength == 0 || fParaStarts == nullptr || index < 1 || index > fParaStarts->Count()) return 0;
  int32_t start = fParaStarts->Get(index);
  int32_t probe = start;
  TRTFParaFormat format = GetParaFormat(index, probe);
  numbering = format.numbering;
  int32_t length = index == fParaStarts->Count() ? fTextLength - start + 1 : fParaStarts->Get(index + 1) - start;
  std::u16string paragraph = fTextBlock.substr(static_cast<size_t>(start), static_cast<size_t>(std::max(length, 0)));
  if (numbering == 0) {
    fInList = false;
    fItemText = paragraph;
  } else {
    fInList = true;
    // Only a paragraph mark goes; the last paragraph may end without one.
    if (!paragraph.empty() && paragraph.back() == u'\r') paragraph.pop_back();
    size_t split = paragraph.find(u'\v');
    if (split == std::u16string::npos) {
      fListText = paragraph;
      fItemText.clear();
    } else {
      fItemText = paragraph.substr(split + 1);
      // The label and a tab in place of the separator: its length steps over both.
      fListText = paragraph.substr(0, split) + u"\t";
    }
  }
  alignment = format.alignment == kParaAlignRight ? -1 : (format.alignment == kParaAlignCenter ? 1 : 0);
  if (fListLevels != nullptr) {
    int32_t found = 0;
    if (fListLevels->Find(format.startIndent, 0, found) && found > 0) level = found;
  }
  return start;
}

int32_t TRTFParaParser::GetParagraphRuns(int32_t index, TStyleInfoArray* runs, TCharArray* chars, bool itemPart) {
  if (fDocument == nullptr || fParaStarts == nullptr) return 0;
  if (!fHasTextBlock) ReadText(fTextBlock);
  if (index < 1 || index > fParaStarts->Count()) return 0;
  int32_t start = fParaStarts->Get(index);
  std::u16string text = fItemText;
  if (fInList) {
    if (itemPart) {
      start += static_cast<int32_t>(fListText.size());
    } else {
      text = fListText;
    }
  }
  TStyleInfoRec current;
  int32_t read = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (AddRunFromCharFormat(*fDocument, start + static_cast<int32_t>(i), 2 * static_cast<int32_t>(i), current, runs))
      break;
    ++read;
  }
  if (chars != nullptr) chars->SetUStr(text);
  if (start + read >= fTextLength || itemPart || fItemText.empty()) return 0;
  return read;
}

void TRTFParaParser::ScanLinkAt(int32_t& a, TLongIntArray* positions) const {
  if (fDocument == nullptr || positions == nullptr || a < 0 || a >= fTextLength) return;
  const TRTFCharFormat& first = fDocument->FormatAt(a);
  if (!first.link) return;
  positions->Add(a);
  bool instruction = first.hidden;
  if (!instruction) positions->Add(a);
  while (a < fTextLength && fDocument->FormatAt(a).link && fDocument->FormatAt(a).hidden == instruction) ++a;
  if (instruction) {
    positions->Add(a);
    while (a < fTextLength && fDocument->FormatAt(a).link && !fDocument->FormatAt(a).hidden) ++a;
  }
  positions->Add(a);
  // The caller steps past the character it stands on.
  --a;
}

bool TRTFParaParser::ConvertAll(TCharArray* chars, TStyleInfoArray* runs, bool& nonEmpty,
                                TLongIntArray* linkRanges, TUStrArray* linkTexts) {
  nonEmpty = false;
  if (fDocument == nullptr || !fLoaded) return false;
  TLongIntArray positions;
  int32_t length = ReadText(fTextBlock);
  nonEmpty = length > 0;
  // Links are always found: their instructions never belong in the text,
  // whether or not the caller wants the links themselves.
  for (int32_t a = 0; a < length; ++a) ScanLinkAt(a, &positions);
  bool failed = false;
  int32_t cp = 0;
  while (cp < length && !failed) {
    int32_t runEnd = cp + 1;
    const TRTFCharFormat& format = fDocument->FormatAt(cp);
    while (runEnd < length && fDocument->FormatAt(runEnd) == format) ++runEnd;
    failed = AddRunFromTextFont(*fDocument, cp, 2 * cp, runs);
    cp = runEnd;
  }
  if (failed) return false;
  std::u16string text = fTextBlock;
  // A list label reads as label and tab in running text.
  bool labelSeen = false;
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] == u'\r') {
      labelSeen = false;
    } else if (text[k] == u'\v' && !labelSeen) {
      labelSeen = true;
      if (fDocument->ParaFormatAt(static_cast<int32_t>(k)).numbering != 0) text[k] = u'\t';
    }
  }
  // One pass drops the link instructions and the LF of every CR LF; each
  // position then maps to its place in the final text. (Dropping one piece at
  // a time would cost time in step with the text for every link.)
  std::vector<uint8_t> drop(static_cast<size_t>(length), 0);
  int32_t triples = positions.Count() / 3;
  for (int32_t k = 0; k < triples; ++k) {
    int32_t s = positions.Get(3 * k + 1);
    int32_t i = positions.Get(3 * k + 2);
    for (int32_t c = std::max(s, 0); c < i && c < length; ++c) drop[c] = 1;
  }
  for (int32_t c = 1; c < length; ++c) {
    if (text[c - 1] == u'\r' && text[c] == u'\n' && drop[c - 1] == 0) drop[c] = 1;
  }
  std::vector<int32_t> mapTo(static_cast<size_t>(length) + 1, 0);
  std::u16string kept;
  kept.reserve(text.size());
  for (int32_t c = 0; c < length; ++c) {
    mapTo[c] = static_cast<int32_t>(kept.size());
    if (drop[c] == 0) kept += text[c];
  }
  mapTo[length] = static_cast<int32_t>(kept.size());
  auto mapped = [&](int32_t c) { return mapTo[static_cast<size_t>(std::clamp(c, 0, length))]; };

  if (runs != nullptr && kept.size() != text.size()) {
    // A run whose text went entirely is overtaken by the one after it.
    std::vector<TStyleInfoRec*> all;
    for (int32_t k = 1; k <= runs->Count(); ++k) all.push_back(runs->GetRec(k));
    for (TStyleInfoRec* run : all) {
      if (run != nullptr) run->stStartChar = 2 * mapped(run->stStartChar / 2);
    }
    std::vector<TStyleInfoRec*> keep;
    for (size_t k = all.size(); k-- > 0;) {
      TStyleInfoRec* run = all[k];
      if (run == nullptr) continue;
      if (!keep.empty() && run->stStartChar >= keep.back()->stStartChar) {
        TObj::Free(run);
      } else {
        keep.push_back(run);
      }
    }
    runs->Clear();
    for (size_t k = keep.size(); k-- > 0;) runs->Add(keep[k]);
  }
  if (linkTexts != nullptr && linkRanges != nullptr) {
    for (int32_t k = 0; k < triples; ++k) {
      int32_t s = positions.Get(3 * k + 1);
      int32_t i = positions.Get(3 * k + 2);
      int32_t e = positions.Get(3 * k + 3);
      std::u16string linkText = s < i ? fTextBlock.substr(s, i - s) : fTextBlock.substr(s, e - s);
      if (linkText.size() >= 11 && EqualUStrLoose(linkText.substr(0, 11), u"HYPERLINK \"")) {
        linkText = linkText.substr(11, linkText.size() - 12);
      }
      linkTexts->Add(linkText);
      linkRanges->Add(2 * mapped(s));
      linkRanges->Add(2 * mapped(e));
    }
  }
  text = std::move(kept);
  if (chars != nullptr) chars->SetUStr(text);
  return true;
}

// ---- Entry points ------------------------------------------------------------------------------

void ConvertRTFBytes(const TByteBuffer* buffer, TCharArray* chars, TStyleInfoArray* runs,
                     TLongIntArray* linkRanges, TUStrArray* linkTexts) {
  if (linkRanges != nullptr) linkRanges->Clear();
  if (linkTexts != nullptr) linkTexts->Clear();
  SendClearData(runs);
  TRTFParaParser parser;
  std::u16string text;
  parser.LoadFromBytes(buffer, text);
  bool nonEmpty = false;
  parser.ConvertAll(chars, runs, nonEmpty, linkRanges, linkTexts);
  parser.Release();
}

bool GetStyledTextFromClipboardOK(TNativeWindow* window, TCharArray* chars, TStyleInfoArray* runs,
                                  int16_t formatIndex) {
  if (formatIndex == kClipFormatRTFNoObjects) {
    auto* buffer = new TByteBuffer();
    GetBytesFromClipboardOK(window, buffer, kClipFormatRTFNoObjects);
    ConvertRTFBytes(buffer, chars, runs, nullptr, nullptr);
    TObj::Free(buffer);
    return chars != nullptr && chars->GetSize() > 0;
  }
  TRTFParaParser parser;
  std::u16string text;
  bool nonEmpty = false;
  if (parser.LoadFromClipboard(window, kClipFormatRTF, text)) {
    parser.ConvertAll(chars, runs, nonEmpty, nullptr, nullptr);
  }
  parser.Release();
  return nonEmpty;
}
