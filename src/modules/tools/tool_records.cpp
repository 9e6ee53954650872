#include "modules/tools/tool_records.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "foundation/utf8_chars.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"

namespace {

void ReadBufferValues(TByteBuffer* buffer, int32_t* values, int32_t count, int32_t& pos, bool swap) {
  for (int32_t i = 0; i < count; ++i) {
    int32_t value = 0;
    if (BufGetInt32(buffer, swap, value, pos)) values[i] = value;
  }
}

void WriteValues(TByteBuffer* buffer, const int32_t* values, int32_t count, int32_t& pos, bool swap) {
  for (int32_t i = 0; i < count; ++i) BufPutInt32(buffer, values[i], swap, pos);
}

std::string Trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

TRecord* THelpFormatRec::Clone() const {
  auto* copy = new THelpFormatRec();
  std::copy(std::begin(values), std::end(values), copy->values);
  copy->flagA = flagA;
  copy->flagB = flagB;
  copy->extraListMode = extraListMode;
  return copy;
}

void THelpFormatRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  ReadBufferValues(buffer, values, 7, pos, swap);
  int16_t value = 0;
  if (BufGetInt16(buffer, swap, value, pos)) flagA = value;
  if (BufGetInt16(buffer, swap, value, pos)) flagB = value;
  int32_t mode = 0;
  if (BufGetInt32(buffer, swap, mode, pos)) extraListMode = mode;
}

void THelpFormatRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  WriteValues(buffer, values, 7, pos, swap);
  BufPutInt16(buffer, flagA, swap, pos);
  BufPutInt16(buffer, flagB, swap, pos);
  BufPutInt32(buffer, extraListMode, swap, pos);
}

TRecord* TUserModuleFormatRec::Clone() const {
  auto* copy = new TUserModuleFormatRec();
  std::copy(std::begin(values), std::end(values), copy->values);
  return copy;
}

void TUserModuleFormatRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  ReadBufferValues(buffer, values, 7, pos, swap);
}

void TUserModuleFormatRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  WriteValues(buffer, values, 7, pos, swap);
}

int32_t FindArticleOfEntry(const TLongIntArray& articleStart, int32_t entry) {
  const int32_t count = articleStart.Count();
  if (count == 0) return 0;
  int32_t low = 1;
  int32_t high = count;
  // The last article whose start is at or before the entry.
  while (low < high) {
    int32_t mid = low + (high - low + 1) / 2;
    if (articleStart.Get(mid) <= entry) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  return low;
}

std::vector<TCombinedField> CombinedFieldsFor(const std::vector<TFieldLanguage>& stored) {
  static constexpr int16_t kGroups[] = {1, 2, 3, 6, 7};
  std::vector<TCombinedField> combined;
  for (int16_t g = 0; g < 5; ++g) {
    const int16_t group = kGroups[g];
    int members = 0;
    for (const TFieldLanguage& field : stored) {
      if (field.isScripture) continue;
      const bool inGroup = group == 1 ? (field.language == 1 || field.language == 4 || field.language == 5)
                                      : field.language == group;
      if (inGroup) ++members;
    }
    if (members >= 2) combined.push_back({group, static_cast<int16_t>(74 + g)});
  }
  return combined;
}

int32_t ParseBibliographyLevel(const std::string& text) {
  static constexpr char kTag[] = "<Level>";
  size_t at = text.find(kTag);
  if (at == std::string::npos) return 0;
  at += sizeof(kTag) - 1;
  size_t end = text.find('\t', at);
  std::string number = Trimmed(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
  int32_t level = 0;
  auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), level);
  if (ec != std::errc() || ptr != number.data() + number.size()) return 0;
  return level;
}

void SplitToolLinkTarget(const std::string& target, std::string& tool, std::string& field, std::string& rest) {
  tool.clear();
  field.clear();
  rest.clear();
  std::string text = target;
  const bool bracketed = !text.empty() && text.front() == '[';
  if (bracketed) text.erase(0, 1);
  const size_t comma = text.find(',');
  if (comma == std::string::npos) {
    tool = text;
    return;
  }
  tool = Trimmed(text.substr(0, comma));
  if (IsValidUTF8(tool)) tool = AnsiToMacRoman(tool);
  const std::string after = text.substr(comma + 1);
  const size_t second = after.find(',');
  if (second == std::string::npos) {
    field = after;
    return;
  }
  field = Trimmed(after.substr(0, second));
  rest = Trimmed(after.substr(second + 1));
  if (bracketed && !rest.empty() && rest.back() == ']') rest = Trimmed(rest.substr(0, rest.size() - 1));
}
