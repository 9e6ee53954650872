#include "platform/files/platform_services.h"

#include "foundation/record.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file_types.h"

#include <algorithm>
#include <iterator>

#include <unicode/unistr.h>

namespace {

// Kinds a folder walk matches by every name: their files have no extension of
// their own there.
constexpr int32_t kKindsWithoutWalkExtension[] = {8, 14, 20, 21, 22, 29, 32, 33};

std::u16string Utf8ToU(const std::string& s) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(s);
  return std::u16string(u.getBuffer(), static_cast<size_t>(u.length()));
}

}  // namespace

std::u16string FoldCaseUStr(const std::u16string& text) {
  icu::UnicodeString u(text.data(), static_cast<int32_t>(text.size()));
  u.foldCase();
  return std::u16string(u.getBuffer(), static_cast<size_t>(u.length()));
}

bool GetFileTypeFromName(const std::string& name, uint32_t& type) {
  type = 0;
  return GetUFileTypeOrGivenOK(Utf8ToU(name), type);
}

void GetExtensionOfFileType(int32_t kind, std::u16string& ext) {
  ext.clear();
  if (kind <= 0 || std::ranges::find(kKindsWithoutWalkExtension, kind) !=
                       std::end(kKindsWithoutWalkExtension)) {
    return;
  }
  GetFileTypeExtension(static_cast<uint32_t>(kind), ext);
}

bool IsModuleBundleUName(const std::u16string& name) { return IsModuleUFileName(name); }

bool IsModuleBundleName(const std::string& name) { return IsModuleBundleUName(Utf8ToU(name)); }

bool UStrEndsWith(const std::u16string& text, const std::u16string& suffix, bool caseSensitive) {
  if (suffix.empty()) return false;
  if (caseSensitive) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
  }
  const std::u16string t = FoldCaseUStr(text);
  const std::u16string s = FoldCaseUStr(suffix);
  return t.size() >= s.size() && t.compare(t.size() - s.size(), s.size(), s) == 0;
}

void ReplaceByteInStr(char find, char replacement, std::string& text) {
  for (char& c : text) {
    if (c == find) c = replacement;
  }
}

TByteBuffer* FlattenObjectToBuffer(TRecord* record, bool swap) {
  const int32_t size = record->GetFlattenedSize();
  auto* buffer = new TByteBuffer(size > 0 ? size : 0);
  int32_t pos = 0;
  record->WriteToBuffer(buffer, pos, swap);
  return buffer;
}
