#include "modules/imports/tlg_citation.h"

#include <memory>

namespace {

uint8_t ByteAt(const std::string& bytes, size_t pos) {
  return pos < bytes.size() ? static_cast<uint8_t>(bytes[pos]) : 0x80;
}

int16_t SevenBits(const std::string& bytes, size_t& pos) {
  int16_t v = static_cast<int16_t>(ByteAt(bytes, pos) & 0x7F);
  if (pos < bytes.size()) ++pos;
  return v;
}

// Bytes less 128 up to a 0xFF, which is passed over.
std::string StringField(const std::string& bytes, size_t& pos) {
  std::string s;
  while (pos < bytes.size() && static_cast<uint8_t>(bytes[pos]) != 0xFF) {
    s.push_back(static_cast<char>(static_cast<uint8_t>(bytes[pos]) & 0x7F));
    ++pos;
  }
  if (pos < bytes.size()) ++pos;
  return s;
}

std::string LevelText(const TRefTLGID& c, int level) {
  std::string s = c.fLevelNums[level] != 0 ? std::to_string(c.fLevelNums[level]) : std::string();
  return s + c.fLevelStrs[level];
}

bool EndsWith8(const std::string& s) { return !s.empty() && s.back() == '8'; }

}  // namespace

void TRefTLGID::Clear(bool withNames) {
  fLevelNums.fill(0);
  for (std::string& s : fLevelStrs) s.clear();
  if (withNames) {
    for (std::string& s : fNames) s.clear();
    fNamesUnshown = true;
  }
}

TRefTLGID* TRefTLGID::Duplicate() const {
  auto* copy = new TRefTLGID();
  copy->fNames = fNames;
  copy->fLevelNums = fLevelNums;
  copy->fLevelStrs = fLevelStrs;
  copy->fNamesUnshown = fNamesUnshown;
  return copy;
}

void DecodeTLGField(uint8_t nibble, const std::string& bytes, int16_t& number, size_t& pos,
                    std::string& str) {
  str.clear();
  switch (nibble & 0x0F) {
    case 0:
      number = static_cast<int16_t>(number + 1);
      break;
    case 8:
      number = SevenBits(bytes, pos);
      break;
    case 9:
      number = SevenBits(bytes, pos);
      str.assign(1, static_cast<char>(SevenBits(bytes, pos)));
      break;
    case 10:
      number = SevenBits(bytes, pos);
      str = StringField(bytes, pos);
      break;
    case 11:
    case 12:
    case 13: {
      int16_t high = SevenBits(bytes, pos);
      number = static_cast<int16_t>(high * 128 + SevenBits(bytes, pos));
      if (nibble == 12) str.assign(1, static_cast<char>(SevenBits(bytes, pos)));
      if (nibble == 13) str = StringField(bytes, pos);
      break;
    }
    case 14:
      number = 0;
      break;
    case 15:
      number = 0;
      str = StringField(bytes, pos);
      break;
    default:
      number = nibble;
      break;
  }
}

void DecodeTLGName(uint8_t nibble, const std::string& bytes, size_t& pos, TRefTLGID& citation) {
  int field = SevenBits(bytes, pos);
  int16_t number = 0;
  std::string str;
  DecodeTLGField(nibble, bytes, number, pos, str);
  if (field < 0 || field > 2) return;
  size_t zeros = str.find_first_not_of('0');
  str = zeros == std::string::npos ? std::string() : str.substr(zeros);
  citation.fNames[field] = (number != 0 ? std::to_string(number) : std::string()) + str;
  for (int later = field + 1; later < 3; ++later) citation.fNames[later].clear();
}

void FormatTLGCitation(TRefTLGID& citation, std::string& text, bool& endsIn8, bool& shortForm) {
  const std::string& author = citation.fNames[0];
  shortForm = author.size() > 3 && author.rfind("99", 0) != 0;
  endsIn8 = EndsWith8(author);
  std::string heading;
  if (shortForm) {
    heading = citation.fNames[2];
  } else {
    if (citation.fNamesUnshown) {
      heading = "Author " + author + ",  Work " + citation.fNames[1];
      citation.fNamesUnshown = false;
    } else {
      heading = citation.fNames[1];
    }
    if (!citation.fNames[2].empty()) heading += " \xD2" + citation.fNames[2] + "\xD3";
  }
  std::string levels;
  bool stringSeen = false;
  for (int level = kTLGLevels - 1; level >= 0; --level) {
    std::string part = LevelText(citation, level);
    if (part.empty() && level <= 3 && !stringSeen && !shortForm) {
      citation.fLevelNums[level] = 1;
      part = "1";
    }
    if (!citation.fLevelStrs[level].empty()) stringSeen = true;
    if (part.empty()) continue;
    if (!levels.empty()) levels += ".";
    levels += part;
  }
  text = heading;
  if (!levels.empty()) text += (shortForm ? " " : ", ") + levels;
}

bool CitationChanged(const TRefTLGID& citation, const TRefTLGID& previous) {
  if (citation.fNames[1] != previous.fNames[1]) return true;
  for (int level = 1; level <= 3; ++level) {
    if (citation.fLevelNums[level] != previous.fLevelNums[level] ||
        citation.fLevelStrs[level] != previous.fLevelStrs[level])
      return true;
  }
  return false;
}

void DecodeTLGIDBytes(const std::string& idBytes, TRefTLGID& citation, bool keep, std::string& text,
                      bool& endsIn8, bool& plain, bool& shortForm, int16_t& blankLines,
                      int16_t& indent) {
  const std::unique_ptr<TRefTLGID> before(citation.Duplicate());
  indent = 0;
  plain = true;
  text.clear();
  endsIn8 = EndsWith8(citation.fNames[0]);
  bool newSection = false;
  for (size_t pos = 0; pos < idBytes.size();) {
    uint8_t b = static_cast<uint8_t>(idBytes[pos++]);
    if (b == 0xF0 || b == 0xFE) {
      ++blankLines;
      return;
    }
    if (b == 0xFF || b < 0x80) continue;
    uint8_t high = b >> 4;
    uint8_t low = b & 0x0F;
    if (high == 0x0E) {
      citation.Clear(false);
      DecodeTLGName(low, idBytes, pos, citation);
      plain = false;
      newSection = true;
      continue;
    }
    int level = high - 8;
    if (level != 0) plain = false;
    int16_t number = level < kTLGLevels ? citation.fLevelNums[level] : 0;
    std::string str;
    DecodeTLGField(low, idBytes, number, pos, str);
    if (level >= kTLGLevels) continue;
    citation.fLevelNums[level] = number;
    citation.fLevelStrs[level] = str;
    if (!shortForm && (number != 0 || !str.empty())) {
      for (int lower = 0; lower < level; ++lower) {
        citation.fLevelNums[lower] = 0;
        citation.fLevelStrs[lower].clear();
      }
    }
  }
  const std::string levelZero = std::to_string(citation.fLevelNums[0]) + citation.fLevelStrs[0] + " ";
  if (shortForm) {
    if (newSection && !plain) plain = !CitationChanged(citation, *before);
    return;
  }
  if (plain) {
    text = levelZero;
  } else {
    if (!keep) indent = newSection ? 3 : 2;
    FormatTLGCitation(citation, text, endsIn8, shortForm);
    text += newSection ? "\r\r" : "\r";
  }
  if (!text.empty() && text != "\r") {
    if (CitationChanged(citation, *before)) {
      blankLines = 0;
    } else if (blankLines < 2) {
      text = std::to_string(citation.fLevelNums[0]) + citation.fLevelStrs[0] + " ";
      indent = 0;
    } else {
      blankLines = 0;
    }
  }
}
