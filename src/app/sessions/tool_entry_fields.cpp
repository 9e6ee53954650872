#include "app/sessions/tool_entry_fields.h"

#include "foundation/string_access.h"
#include "platform/text/string_lists.h"

namespace {

constexpr int16_t kFieldNameList = 9015;

std::u16string FieldNameText(int16_t index) {
  std::u16string text;
  GetListString(kFieldNameList, index, text);
  return text;
}

bool SameName(const std::u16string& a, const std::u16string& b) { return !a.empty() && EqualUStr(a, b, true, true); }

}  // namespace

int16_t TextSearchFieldFor(const std::u16string& fieldName, int16_t language, bool tagged, bool& special) {
  std::u16string specialName;
  if (language == 1 && !tagged) specialName = FieldNameText(3);
  if (language == 3 && tagged) specialName = FieldNameText(4);
  special = SameName(specialName, fieldName);
  if (special || SameName(u"W", fieldName) || SameName(FieldNameText(1), fieldName)) return 1;
  return 8;
}

int32_t FindEntryField(const std::vector<std::u16string>& fields, const std::u16string& name) {
  std::u16string curly = name;
  for (char16_t& c : curly)
    if (c == u'\'') c = u'\u2019';
  for (size_t i = 0; i < fields.size(); ++i)
    if (SameName(fields[i], name) || SameName(fields[i], curly)) return static_cast<int32_t>(i + 1);
  return 0;
}

std::u16string MissingFieldInsert(const std::u16string& field, const std::u16string& title) {
  return u"\u201C" + field + u"\u201D in \u201C" + title + u"\u201D";
}
