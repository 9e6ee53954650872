#include "search/intertext/inter_text_command.h"

#include <cctype>
#include <memory>

#include "foundation/char_array.h"
#include "foundation/string_arrays.h"
#include "foundation/string_edit.h"
#include "framework/modules/module_icons.h"
#include "modules/text/proto_version.h"
#include "modules/text/word_group.h"
#include "platform/text/search_operators.h"
#include "search/intertext/interlinear_pair_map.h"
#include "search/search_term.h"
#include "search/tag_set.h"

TInterTextItem::TInterTextItem() = default;
TInterTextItem::~TInterTextItem() = default;

namespace {

std::string TrimmedCommandText(std::string text) {
  TrimSpaces(text);
  return text;
}

std::string AsciiLowered(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

TInterTextItem* InterTextItemOf(const TWdGroup* group) {
  if (group == nullptr || group->fInterTextInfo == nullptr) return nullptr;
  return dynamic_cast<TInterTextItem*>(group->fInterTextInfo->fObject1.get());
}

TInterTextItem* InterTextItemOf(const TTagCondition& condition) {
  return condition.code == kCondInterText ? InterTextItemOf(condition.group) : nullptr;
}

bool IsInterTextCommandName(const std::string& name) {
  if (name.empty()) return false;
  const TSortedStringArray* texts = GetModuleNameList(kTextModuleKind);
  if (texts != nullptr && texts->Contains(name)) return true;
  TCharArray chars(name);
  int16_t position = 0;
  std::unique_ptr<TOperatorRec> found(ScanOperator(name, 1, 0, &chars, position));
  return found != nullptr && found->fCode == kInterTextCommand;
}

void ReadInterTextCommand(TParseBuild& build, TWdSequence* term, int16_t joiner, int16_t itemStart, bool newSlot,
                          int16_t& error, int16_t& position) {
  error = 0;
  // The argument runs to the "]" that closes the command; inner pairs are its own.
  std::string argument;
  int32_t depth = 0;
  int32_t p = position;
  for (; p < build.fEntryLength; ++p) {
    const char c = static_cast<char>(build.At(p));
    if (c == '[') ++depth;
    if (c == ']' && depth-- == 0) break;
    argument += c;
  }
  const int32_t argumentStart = position;
  position = static_cast<int16_t>(p < build.fEntryLength ? p + 1 : p);
  // The other text is the command's name, between the "[" and the blank before the argument.
  std::string name;
  for (int32_t i = itemStart + 1; i <= argumentStart - 2 && i < build.fEntryLength; ++i)
    name += static_cast<char>(build.At(i));
  name = TrimmedCommandText(name);
  // The command typed by its own name takes the text's name as its first word.
  const TSortedStringArray* texts = GetModuleNameList(kTextModuleKind);
  if (!name.empty() && (texts == nullptr || !texts->Contains(name)) && IsInterTextCommandName(name)) {
    argument = TrimmedCommandText(argument);
    const size_t blank = argument.find(' ');
    name = argument.substr(0, blank);
    argument = blank == std::string::npos ? std::string() : argument.substr(blank + 1);
  }
  TInterTextLimits limits;
  error = ReadInterTextArgument(argument, limits, IsInterTextCommandName);
  if (error != 0) return;
  if (name.empty()) {
    error = 22;
    return;
  }
  if (build.fModule != nullptr && AsciiLowered(name) == AsciiLowered(build.fModule->fModuleName)) {
    error = 195;
    return;
  }
  auto* group = new TWdGroup();
  group->fInterTextInfo = std::make_unique<TInterTextInfoRec>();
  group->fInterTextInfo->fText1 = name;
  group->fInterTextInfo->fText2 = argument;
  auto item = std::make_unique<TInterTextItem>();
  item->fCache.fOtherModule = name;
  item->fCache.fEntry = argument;
  item->fLimits = limits;
  group->fInterTextInfo->fObject1 = std::move(item);
  build.AddCondition(group, term, error, newSlot, joiner, kCondInterText);
}
