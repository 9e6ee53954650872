#include "platform/text/search_operators.h"

#include <algorithm>
#include <limits>

#include "foundation/char_array.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/string_edit.h"
#include "foundation/text_convert.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"

TStrArray* gOperatorNames = nullptr;
TInstalledTextModuleTest gIsInstalledTextModuleHook = nullptr;

namespace {

std::string ListText(int16_t listId, int16_t index) {
  std::string text;
  GetListStringMac(listId, index, text);
  return text;
}

// The first length characters of entry (all of it when shorter) equal text,
// case and diacritics ignored. An empty entry (a missing string) matches
// nothing.
bool EntryStartMatches(const std::string& entry, const std::string& text, size_t length) {
  return !entry.empty() && EqualStrLoose(entry.substr(0, length), text);
}

// entry is a proper prefix of text (loosely); an empty entry is none.
bool IsNumberedTagPrefix(const std::string& entry, const std::string& text) {
  return !entry.empty() && entry.size() < text.size() &&
         EqualStrLoose(text.substr(0, entry.size()), entry);
}

int32_t ReadInt32(const std::string& text) {
  int32_t n = 0;
  StringToNum(text, n);
  return n;
}

size_t CountBlanks(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), ' '));
}

// value - kSyntax4CodeBase without leaving the 64-bit range.
int64_t Syntax4Code(int64_t value) {
  if (value < std::numeric_limits<int64_t>::min() + kSyntax4CodeBase) {
    return std::numeric_limits<int64_t>::min();
  }
  return value - kSyntax4CodeBase;
}

void ReadDepthSuffix(std::string& text, TSyntaxDepth& depth) {
  const size_t underscore = text.find('_');
  if (underscore == std::string::npos) return;
  const auto first = static_cast<int32_t>(underscore) + 1;  // 1-based
  for (int32_t level = 1; level <= kSyntaxDepthLevels; ++level) {
    // A level beyond the text reads as character 0.
    depth.Put(static_cast<int16_t>(CharAt(text, first + level) - 48), level);
  }
  text.erase(underscore);
}

bool ScanSyntaxKind0(const std::string& word, int64_t& code) {
  for (int16_t i = 1; i <= 2; ++i) {
    const std::string entry = ListText(kSyntaxTagsList, i);
    if (IsNumberedTagPrefix(entry, word)) {
      const int32_t n = ReadInt32(word.substr(entry.size()));
      code = static_cast<int64_t>(n) - (i == 1 ? 50000 : 5000);
      return true;
    }
  }
  std::string text = word;
  const size_t fullLength = text.size();
  int32_t suffix = 0;
  const size_t dash = text.find('-');
  if (dash != std::string::npos) {
    const char last = text.back();
    suffix = last == 'S' || last == 's' ? 1 : 2;
    text.erase(dash);
  }
  // Matching the full length makes a word with a suffix match whole names only.
  for (int16_t i = 3; i <= 16; ++i) {
    if (EntryStartMatches(ListText(kSyntaxTagsList, i), text, fullLength)) {
      code = -5000 - 10 * static_cast<int64_t>(i) - suffix;
      return true;
    }
  }
  return false;
}

bool ScanSyntaxKind3(const std::string& word, const TCharArray* source, int16_t& position,
                     int64_t& code) {
  const std::string whole = ListText(kSyntax3TagsList, 31);
  if (!whole.empty() && EqualStrLoose(word, whole)) {
    code = -131;
    return true;
  }
  std::string text = word;
  if (source != nullptr) {
    const int32_t size = source->GetSize();
    int32_t at = std::max<int32_t>(position, 0);
    const int32_t from = at;
    while (at < size && source->GetByte(at) != ']') ++at;
    if (at > from) text += source->GetStr(from, at - from);
    position = static_cast<int16_t>(std::min<int32_t>(at, std::numeric_limits<int16_t>::max()));
  }
  TrimSpaces(text);

  static const int64_t kOffsets[4] = {-40000, -1000000000, -20000, -30000};
  for (int16_t i = 1; i <= 4; ++i) {
    const std::string entry = ListText(kSyntax3PrefixesList, i);
    if (IsNumberedTagPrefix(entry, text)) {
      code = ReadInt32(text.substr(entry.size())) + kOffsets[i - 1];
      return true;
    }
  }
  const size_t blanks = CountBlanks(text);
  for (int16_t i = 1; i <= 30; ++i) {
    const std::string entry = ListText(kSyntax3TagsList, i);
    if (EntryStartMatches(entry, text, text.size()) && CountBlanks(entry) == blanks) {
      code = -100 - static_cast<int64_t>(i);
      return true;
    }
  }
  return false;
}

bool ScanSyntaxKind4(const std::string& text, int16_t skip, int64_t& code) {
  if (skip != 0) return false;
  for (int16_t i = 1; i < std::numeric_limits<int16_t>::max(); ++i) {
    bool found = false;
    std::string utf8;
    GetListStringUTF8(kSyntax4TagsList, i, found, utf8);
    if (!found) break;
    if (EntryStartMatches(AnsiToMacRoman(utf8), text, text.size())) {
      code = Syntax4Code(i <= 9 ? 70 + i : 700 + i);
      return true;
    }
  }
  int64_t n = 0;
  StringToInt64(text, n);
  code = Syntax4Code(n);
  return true;
}

bool ScanOperatorName(const std::string& text, int64_t& code) {
  if (gOperatorNames != nullptr) {
    for (int32_t n = 1; n <= kOperatorNameCount; ++n) {
      const std::string name = gOperatorNames->Get(n);
      // The name without its opening bracket, as far as the word goes.
      if (name.size() > 1 && EqualStrLoose(name.substr(1, text.size()), text)) {
        code = n;
        return true;
      }
    }
  }
  if (gIsInstalledTextModuleHook != nullptr && gIsInstalledTextModuleHook(text)) {
    code = kTextModuleOperatorCode;
    return true;
  }
  return false;
}

}  // namespace

// ---- Records and arrays ------------------------------------------------------------

TSyntaxDepth::TSyntaxDepth(int16_t fill) : TIntArray(kSyntaxDepthLevels) { Reset(fill); }

void TSyntaxDepth::Reset(int16_t value) {
  Clear();
  for (int32_t i = 0; i < kSyntaxDepthLevels; ++i) AddItem(value);
}

TOperatorRec::TOperatorRec() : fDepth(new TSyntaxDepth(0)) {}

TOperatorRec::~TOperatorRec() { FreeAndNil(fDepth); }

void TOperatorRec::Clear() {
  fCode = 0;
  fDepth->Reset(0);
}

void TOperatorRec::Assign(const TOperatorRec& other) {
  if (&other == this) return;
  fCode = other.fCode;
  for (int32_t level = 1; level <= kSyntaxDepthLevels; ++level) {
    fDepth->Put(other.fDepth->Get(level), level);
  }
}

// ---- Operator names ----------------------------------------------------------------

void LoadOperatorNames() {
  if (gOperatorNames == nullptr) gOperatorNames = new TStrArray();
  gOperatorNames->Clear();
  for (int16_t n = 1; n <= kOperatorNameCount; ++n) {
    const std::string text = ListText(kOperatorNamesList, n);
    std::string name;
    if (text != "-") name = n <= kLastOperatorName ? "<" + text + ">" : "[" + text + "]";
    gOperatorNames->Put(name, n);
  }
}

void FreeOperatorNames() { FreeAndNil(gOperatorNames); }

void GetOperatorName22(std::string& text) {
  text.clear();
  if (gOperatorNames == nullptr) return;
  const std::string name = gOperatorNames->Get(22);
  if (name.size() >= 2) text = name.substr(1, name.size() - 2);
}

// ---- Scanning ----------------------------------------------------------------------

void CleanOperatorText(std::string& text) {
  if (!text.empty() && (text.front() == '<' || text.front() == '[')) text.erase(0, 1);
  if (!text.empty() && (text.back() == '>' || text.back() == ']')) text.pop_back();
  TrimSpaces(text);
}

TOperatorRec* ScanOperator(const std::string& text, int16_t syntaxKind, int16_t skip,
                           const TCharArray* source, int16_t& position) {
  auto* rec = new TOperatorRec();
  if (text.empty()) return rec;
  std::string word = text;
  bool recognised = false;
  int64_t code = 0;
  switch (syntaxKind) {
    case 0:
      ReadDepthSuffix(word, *rec->fDepth);
      recognised = ScanSyntaxKind0(word, code);
      break;
    case 3:
      ReadDepthSuffix(word, *rec->fDepth);
      recognised = ScanSyntaxKind3(word, source, position, code);
      break;
    case 4:
      ReadDepthSuffix(word, *rec->fDepth);
      recognised = ScanSyntaxKind4(word, skip, code);
      break;
    default:
      recognised = ScanOperatorName(word, code);
      break;
  }
  if (recognised) {
    rec->fCode = code;
  } else {
    rec->Clear();
  }
  return rec;
}
