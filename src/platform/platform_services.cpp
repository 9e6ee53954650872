#include "platform/platform_services.h"

#include "foundation/record.h"
#include "platform/byte_buffer.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace {

struct TTypeEntry {
  const char16_t* ext;
  uint32_t type;
};

// Extension of each file kind; the first entry of a kind is its own extension.
const TTypeEntry kFileTypes[] = {
    {u"txt", 1},      {u"jpg", 2},     {u"png", 3},     {u"tiff", 4},     {u"html", 5},
    {u"plist", 6},    {u"rtf", 7},     {u"json", 9},    {u"apref", 10},   {u"qvn1", 11},
    {u"atext", 12},   {u"atool", 12},  {u"quorva", 13}, {u"zazorovo", 15}, {u"amytool", 16},
    {u"qvn7", 17},    {u"amap", 18},   {u"adata", 19},  {u"aroots", 23},  {u"agloss", 24},
    {u"abiblio", 25}, {u"syntax", 26}, {u"diagram", 27}, {u"ainter", 28}, {u"qvn4", 30},
    {u"qvn2", 31},
};

std::u16string ExtensionOf(const std::u16string& name) {
  size_t dot = name.rfind(u'.');
  if (dot == std::u16string::npos) return std::u16string();
  return name.substr(dot + 1);
}

std::u16string Utf8ToU(const std::string& s) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(s);
  return std::u16string(u.getBuffer(), static_cast<size_t>(u.length()));
}

// Drops combining marks after canonical decomposition, then folds case.
std::u16string StripDiacriticsFold(const std::u16string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  icu::UnicodeString src(text.data(), static_cast<int32_t>(text.size()));
  icu::UnicodeString decomposed = U_SUCCESS(status) ? nfd->normalize(src, status) : src;
  if (U_FAILURE(status)) decomposed = src;
  icu::UnicodeString out;
  for (int32_t i = 0; i < decomposed.length();) {
    UChar32 c = decomposed.char32At(i);
    if (u_charType(c) != U_NON_SPACING_MARK) out.append(c);
    i += U16_LENGTH(c);
  }
  out.foldCase();
  return std::u16string(out.getBuffer(), static_cast<size_t>(out.length()));
}

}  // namespace

std::u16string FoldCaseUStr(const std::u16string& text) {
  icu::UnicodeString u(text.data(), static_cast<int32_t>(text.size()));
  u.foldCase();
  return std::u16string(u.getBuffer(), static_cast<size_t>(u.length()));
}

bool GetFileTypeFromName(const std::string& name, uint32_t& type) {
  type = 0;
  const std::u16string ext = FoldCaseUStr(ExtensionOf(Utf8ToU(name)));
  if (ext.empty()) return false;
  for (const TTypeEntry& entry : kFileTypes) {
    if (ext == entry.ext) {
      type = entry.type;
      return true;
    }
  }
  return false;
}

void GetExtensionOfFileType(int32_t kind, std::u16string& ext) {
  ext.clear();
  for (const TTypeEntry& entry : kFileTypes) {
    if (static_cast<int32_t>(entry.type) == kind) {
      ext = entry.ext;
      return;
    }
  }
}

bool IsModuleBundleUName(const std::u16string& name) {
  size_t dot = name.rfind(u'.');
  if (dot == std::u16string::npos) return false;
  const std::u16string ext = StripDiacriticsFold(name.substr(dot + 1));
  return ext == u"atext" || ext == u"atool";
}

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

void ReplaceAllUStr(const std::u16string& find, const std::u16string& replacement,
                    std::u16string& text) {
  if (find.empty()) return;
  std::u16string out;
  size_t from = 0;
  for (size_t at = text.find(find); at != std::u16string::npos; at = text.find(find, from)) {
    out.append(text, from, at - from);
    out += replacement;
    from = at + find.size();
  }
  out.append(text, from, std::u16string::npos);
  text = std::move(out);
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
