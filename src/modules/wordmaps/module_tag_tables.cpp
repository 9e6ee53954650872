#include "modules/wordmaps/module_tag_tables.h"

#include <atomic>
#include <mutex>

#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "modules/text/proto_version.h"
#include "modules/text/references/name_rules.h"
#include "modules/text/word_group.h"
#include "platform/data/dictionary.h"
#include "platform/images/icon_measure.h"
#include "platform/text/string_lists.h"
#include "text/user/error_record.h"

namespace {

// Codes of the program's own module catalogue that the rules test.
constexpr const char* kOwnKeyedTranslationCode = "QKJ";   // lexicons share its code
constexpr const char* kKeyLexiconWordTextCode = "QNS";    // lexicons named with the key word
constexpr const char* kKeyLexiconPrefixTextCode = "QNK";  // lexicons beginning with it
constexpr const char* kGKTextCodes[] = {"QGK", "QGL", "QGM", "QGN", "QGP", "QGR", "QGS"};
constexpr const char* kGKTranslationCode = "QNI";
constexpr const char* kOwnKeyedEdition = "QKJV2";
constexpr const char* kGKEditions[] = {"QGKNT", "QGKOT"};
constexpr const char* kGreekGKDictionary = "GKLexG";
constexpr const char* kHebrewGKDictionary = "GKLexH";
constexpr const char* kGreekGKWord = "GKLexG";  // six characters
constexpr const char* kKeyLexiconWord = "KeyLex";
// Special editions and their script codes, in the order the rules try them.
constexpr struct {
  const char* code;
  int16_t script;
} kSpecialScripts[] = {{"QCA", -11}, {"QCB", -11}, {"QCC", -11}, {"QCD", -11},
                       {"QSY", -12}, {"QCP", -13}, {"QET", -14}};
constexpr const char* kSeptuagintTexts[] = {"QLXX", "QLXA"};
constexpr const char* kHebrewTexts[] = {"QHMT", "QBHS", "QHWT"};
constexpr const char* kHebrewPrefix = "QHM";
constexpr int16_t kPairingKey1 = 15;
constexpr int16_t kPairingKey2 = 16;

std::mutex gGKLock;
std::vector<std::u16string> gGKNames;
bool gGKPresent = false;
std::atomic<TBooleanSettingHook> gSettingHook{nullptr};

std::string First3(const std::string& name) { return name.substr(0, 3); }

bool BeginsWith(const std::string& name, const std::string& prefix) {
  return name.compare(0, prefix.size(), prefix) == 0;
}

template <size_t N>
bool InGroup(const std::string& code, const char* const (&group)[N]) {
  for (const char* c : group)
    if (code == c) return true;
  return false;
}

// The field search of the value-list routines.
bool SearchField(int16_t listId, int32_t count, const std::string& abbreviation, int16_t& valueListId) {
  for (int32_t i = 1; i <= count; ++i) {
    std::string field;
    GetListStringMac(listId, static_cast<int16_t>(i), field);
    if (field == abbreviation) {
      valueListId = static_cast<int16_t>(listId + i);
      return true;
    }
  }
  valueListId = static_cast<int16_t>(listId + count);
  return false;
}

}  // namespace

void SetGKKeyedModuleNames(std::vector<std::u16string> names, bool present) {
  std::lock_guard<std::mutex> lock(gGKLock);
  gGKNames = std::move(names);
  gGKPresent = present;
}

void SetTagTableSettingHook(TBooleanSettingHook hook) { gSettingHook = hook; }

void FillStrArrayFromList(int16_t listId, TStrArray& strings, int32_t& count) {
  strings.Clear();
  count = CountListStrings(listId);
  for (int32_t i = 1; i <= count; ++i) {
    std::string text;
    GetListStringMac(listId, static_cast<int16_t>(i), text);
    strings.Add(text);
  }
}

void HasNonWildcardFrom(const std::string& text, int32_t start, bool& found) {
  found = false;
  for (int64_t i = std::max<int32_t>(start, 1); i <= static_cast<int64_t>(text.size()); ++i) {
    char c = text[i - 1];
    if (c != '*' && c != '?') {
      found = true;
      return;
    }
  }
}

void SkipBlanks(const std::string& text, int32_t& position, bool& pastEnd) {
  if (position < 1) position = 1;
  while (position <= static_cast<int32_t>(text.size()) && text[position - 1] == ' ') ++position;
  pastEnd = position > static_cast<int32_t>(text.size());
}

bool GetTagValueListID(int16_t wordKind, int16_t listId, int32_t count, int16_t& valueListId,
                       const std::string& abbreviation) {
  if (wordKind == 5 || wordKind == 9) {
    valueListId = 5214;
    return true;
  }
  bool found = SearchField(listId, count, abbreviation, valueListId);
  int16_t& id = valueListId;
  switch (wordKind) {
    case 1:
      if (id == 5209 || id == 5210) id = 5215;
      else if (id == 5211) id = 5218;
      break;
    case 2:
      id = id == 5211 ? 5218 : 5217;
      break;
    case 11:
      if (id == 5211) id = 5218;
      break;
    default:
      if (id == 5203) {
        if (wordKind == 3) id = 5220;
        else if (wordKind == 7) id = 5219;
      } else if (id == 5209 || id == 5210) {
        if (wordKind == 4) id = static_cast<int16_t>(id + 1);
        else if (wordKind == 7) id = 5216;
        else if (wordKind == 10) id = static_cast<int16_t>(id + 3);
      } else if (id == 5211 && wordKind == 7) {
        id = 5218;
      }
      break;
  }
  return found;
}

bool GetTagValueListIDEx(int16_t wordKind, int16_t listId, int32_t count, int16_t& valueListId,
                         const std::string& abbreviation, bool optionA, bool optionB, bool optionC, bool optionD) {
  bool found = SearchField(listId, count, abbreviation, valueListId);
  int16_t& id = valueListId;
  const int16_t k = wordKind;
  switch (id) {
    case 6201:
      if (k == 2) id = 6210;
      else if (k == 4 || k == 6 || k == 7) id = 6215;
      break;
    case 6202:
      if (k == 5) id = 6216;
      break;
    case 6203:
      if (k == 6) id = 6214;
      break;
    case 6204:
      if (k == 1 && optionD) id = 6225;
      break;
    case 6205:
      if (k == 1) id = 6217;
      else if (k == 4) id = 6212;
      else if (k == 5) id = 6211;
      else if (k == 6) id = 6213;
      break;
    case 6206:
      if (optionC) id = 6221;
      break;
    case 6207: {
      TBooleanSettingHook hook = gSettingHook;
      bool modern = hook != nullptr && hook(u"usemodernverbaspectlabels");
      if (optionA) id = 6719;
      else if (modern != optionB) id = 6219;
      break;
    }
    case 6209:
      if (k == 6) id = 6218;
      else if (optionC) id = 6222;
      break;
    case 6210:
      id = 6220;
      break;
    case 6211:
      id = 6223;
      break;
    default:
      break;
  }
  return found;
}

bool GetTagKindListID(int16_t tagType, int16_t kind, int16_t& listId) {
  listId = 0;
  auto range = [&](int16_t low, int16_t high, int16_t base) {
    if (kind >= low && kind <= high) listId = static_cast<int16_t>(base + kind - low);
  };
  switch (tagType) {
    case 1: range(1, 6, 4610); break;
    case 2:
      if (kind == 1) listId = 4620;
      else if (kind == 2) listId = 4621;
      else if (kind == 3) listId = 4601;
      else if (kind == 4) listId = 4602;
      break;
    case 3: range(1, 3, 4630); break;
    case 4: range(1, 1, 4640); break;
    case 5: range(1, 3, 4650); break;
    case 6:
      range(1, 4, 4660);
      if (kind == 5) listId = 4601;
      else if (kind == 6) listId = 4602;
      else if (kind == 7) listId = 4664;
      else if (kind == 8) listId = 4665;
      break;
    case 7: range(1, 2, 4670); break;
    default: break;
  }
  return listId != 0;
}

bool LexiconMatchesTextKeys(const std::string& textName, const std::string& lexiconName,
                            const TDictionary* settings) {
  if (settings != nullptr) {
    for (int16_t key : {kPairingKey1, kPairingKey2}) {
      std::string paired;
      if (GetDictionaryStringOK(settings, ModuleInfoKey(key), paired) && paired == lexiconName) return true;
    }
  }
  const std::string code = First3(textName);
  if (code == kOwnKeyedTranslationCode || textName == kOwnKeyedEdition) return First3(lexiconName) == code;
  if (code == kKeyLexiconWordTextCode) return lexiconName.find(kKeyLexiconWord) != std::string::npos;
  if (code == kKeyLexiconPrefixTextCode) return BeginsWith(lexiconName, kKeyLexiconWord);
  if (InGroup(code, kGKTextCodes) || InGroup(textName, kGKEditions)) {
    return BeginsWith(lexiconName, kGreekGKDictionary) || BeginsWith(lexiconName, kHebrewGKDictionary);
  }
  return false;
}

bool UsesGKKeyNumbers(const std::string& moduleName) {
  if (moduleName.size() > 2 && BeginsWith(moduleName, kGKTranslationCode)) return true;
  if (moduleName.size() > 5 && EqualStrLoose(moduleName.substr(0, 6), kGreekGKWord)) return true;
  std::lock_guard<std::mutex> lock(gGKLock);
  if (!gGKPresent) return false;
  const std::u16string wide = MacRomanToUStr(moduleName);
  for (const std::u16string& name : gGKNames)
    if (name == wide) return true;
  return false;
}

int16_t GetSpecialScriptOfText(const std::string& textName) {
  if (textName.size() < 3) return 1;
  const std::string code = First3(textName);
  for (const auto& special : kSpecialScripts)
    if (EqualStrLoose(code, special.code)) return special.script;
  return 1;
}

bool FindOriginalLanguageText(std::string& textName, const TProtoVersion* text, bool greek) {
  const TSortedStringArray* installed = GetModuleNameList(1);
  int32_t index = 0;
  if (greek) {
    if (text != nullptr && IsGreekOldTestamentName(text->GetModuleName())) {
      textName = text->GetModuleName();
      FindModuleIndex(installed, textName, false, index);
    } else {
      for (const char* code : kSeptuagintTexts) {
        FindModuleIndex(installed, code, false, index);
        if (index > 0) {
          textName = code;
          break;
        }
      }
    }
    return index > 0;
  }
  textName.clear();
  if (text != nullptr && IsHebrewOldTestamentName(text->GetModuleName())) {
    textName = text->GetModuleName();
    FindModuleIndex(installed, textName, false, index);
  }
  if (textName.empty()) {
    for (const char* code : kHebrewTexts) {
      FindModuleIndex(installed, code, false, index);
      if (index > 0) {
        textName = code;
        break;
      }
    }
  }
  if (textName.empty() && installed != nullptr) {
    const std::string prefix = kHebrewPrefix;
    for (int32_t i = 1; i <= installed->Count(); ++i) {
      std::string name = installed->Get(i);
      size_t shorter = std::min(name.size(), prefix.size());
      if (shorter > 0 && name.compare(0, shorter, prefix, 0, shorter) == 0) {
        textName = name;
        index = i;
        break;
      }
    }
  }
  return index > 0;
}

void EnsureVerseRangeList(const std::string& references, const TProtoVersion* text, bool keep, bool& error,
                          std::unique_ptr<TVsGroupArray>& list) {
  if (list == nullptr) list = std::make_unique<TVsGroupArray>();
  if (error || text == nullptr) return;
  std::string work = references;
  TError record(nullptr, 0, false);
  text->ParseReferences(work, *list, error, keep, false, record);
}
