#include "panes/lookup/lookup_tools.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "documents/dialog_kinds/module_popups.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "modules/text/proto_version.h"
#include "modules/text/version.h"
#include "modules/wordmaps/module_tag_tables.h"
#include "platform/data/dictionary.h"
#include "platform/files/file_types.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"

namespace {

std::mutex gLatinLock;
std::vector<std::string> gLatinTexts;

bool IsHebrewScript(int16_t language) { return language == 3 || language == 6 || language == 7 || language == 8; }

int16_t KindOfLanguage(int16_t language) {
  if (language == 2) return kLookupGreekLexicon;
  if (language == 3 || language == 6 || language == 8) return kLookupHebrewLexicon;
  if (language == 7) return kLookupArabicLexicon;
  return kLookupDictionary;
}

bool ByLanguage(const TLookupSubject& subject) {
  return !subject.keyed || subject.preferLanguage || subject.shift;
}

// Keyed words looked up without Shift or the language preference must find
// a dictionary of the text's key numbers.
bool NeedsKeyDictionary(const TLookupSubject& subject) { return !subject.reference && !ByLanguage(subject); }

bool Qualifies(const TLookupTool& tool, int16_t kind, const TLookupSubject& subject) {
  if (!tool.usable || tool.kind != kind) return false;
  return kind != kLookupReferenceTool || tool.corpus == subject.corpus;
}

std::string InfoString(const TDictionary* info, int16_t key) {
  std::string value;
  if (info != nullptr) GetDictionaryStringOK(info, ModuleInfoKey(key), value);
  return value;
}

}  // namespace

int16_t WantedLookupKind(const TLookupSubject& subject, bool keyFallback) {
  if (subject.reference) {
    if (!subject.referenceByLanguage) return kLookupReferenceTool;
    if (subject.language == 2) return kLookupGreekLexicon;
    return subject.language == 3 ? kLookupHebrewLexicon : kLookupDictionary;
  }
  if (ByLanguage(subject)) return KindOfLanguage(subject.language);
  if (keyFallback) return kLookupDictionary;
  return subject.hebrewKey ? kLookupHebrewLexicon : kLookupGreekLexicon;
}

std::string PreferredLookupTool(const TLookupSubject& subject, bool keyFallback,
                                const std::vector<TLookupTool>& tools, int16_t& start) {
  if (subject.reference) return GetStrSetting(kSettingDefaultReferenceTool);
  if (ByLanguage(subject)) {
    if (!subject.amplifyOverride.empty()) return subject.amplifyOverride;
    if (subject.language == 2) return GetStrSetting(kSettingDefaultGreekTool);
    if (IsHebrewScript(subject.language)) return GetStrSetting(kSettingDefaultHebrewTool);
    return GetStrSetting(IsLatinText(subject.moduleName) ? kSettingDefaultLatinTool : kSettingDefaultEnglishTool);
  }
  if (keyFallback) return GetStrSetting(kSettingDefaultEnglishTool);
  if (!GetBoolSetting(kSettingDoNotOverrideKeyDictionaries))
    return GetStrSetting(subject.hebrewKey ? kSettingDefaultHebrewKeyTool : kSettingDefaultGreekKeyTool);
  // The text names its own key dictionary: the scan begins there.
  const std::string own = InfoString(
      subject.moduleInfo, subject.hebrewKey ? kHebrewKeyDictionaryInfoKey : kGreekKeyDictionaryInfoKey);
  for (size_t n = 0; n < tools.size() && !own.empty(); ++n) {
    if (tools[n].name == own) {
      start = static_cast<int16_t>(n);
      break;
    }
  }
  return own;
}

void ChooseLookupToolFrom(const TLookupSubject& subject, const std::vector<TLookupTool>& tools,
                          TLookupChoice& choice) {
  choice.found = false;
  choice.tool.clear();
  choice.toolIndex = 0;
  if (choice.start < 0) return;
  const int16_t kind = WantedLookupKind(subject, choice.keyFallback);
  std::string preferred;
  if (choice.start == 0) preferred = PreferredLookupTool(subject, choice.keyFallback, tools, choice.start);
  const bool keysMatter = NeedsKeyDictionary(subject) && !choice.keyFallback;
  const bool keepOwnChoice = GetBoolSetting(kSettingDoNotOverrideKeyDictionaries);

  const auto count = static_cast<int32_t>(tools.size());
  int32_t firstQualifying = 0;
  int32_t firstUnsuited = 0;
  int32_t index = choice.start;
  while (index < count) {
    ++index;
    const TLookupTool& tool = tools[static_cast<size_t>(index - 1)];
    if (!Qualifies(tool, kind, subject)) continue;
    if (firstQualifying == 0) firstQualifying = index;
    if (!preferred.empty() && tool.name != preferred) continue;
    if (keysMatter && !KeyDictionarySuits(subject.moduleName, tool.name, subject.moduleInfo)) {
      if (firstUnsuited == 0) firstUnsuited = index;
      continue;
    }
    choice.found = true;
    break;
  }
  if (!choice.found && firstUnsuited != 0 && !keepOwnChoice) {
    // Only dictionaries of other key numbers: the caller falls back to an
    // English dictionary.
    choice.found = true;
    choice.keyFallback = true;
    index = firstUnsuited;
  }
  if (choice.found) {
    choice.start = static_cast<int16_t>(index);
  } else {
    choice.start = -1;
    if (firstQualifying != 0) {
      choice.found = true;
      index = firstQualifying;
    }
  }
  if (!choice.found) return;
  choice.toolIndex = index;
  choice.tool = tools[static_cast<size_t>(index - 1)].name;
}

std::string LookUpInChosenTools(const TLookupSubject& subject, const std::vector<TLookupTool>& tools,
                                const std::function<bool(const std::string& tool)>& lookUp) {
  TLookupChoice choice;
  bool fellBack = false;
  for (size_t tries = 0; tries <= tools.size() + 1; ++tries) {
    const bool wasFallback = choice.keyFallback;
    ChooseLookupToolFrom(subject, tools, choice);
    if (!choice.found) return {};
    if (choice.keyFallback && !wasFallback) {
      if (fellBack) return {};
      // Retry among the dictionaries, beginning with the preferred one.
      fellBack = true;
      choice.start = 0;
      continue;
    }
    if (lookUp(choice.tool)) return choice.tool;
    // Go on after the tool just tried, without the preference.
    choice.start = static_cast<int16_t>(choice.toolIndex);
  }
  return {};
}

TFlatModuleLists InstalledModuleLists(int32_t kind) {
  TFlatModuleLists lists;
  lists.moduleNames = GetModuleNameList(kind);
  lists.count = lists.moduleNames != nullptr ? lists.moduleNames->Count() : 0;
  lists.library = GetLibraryFolderList(kind);
  lists.displayNames = GetDisplayNameListOfKind(kind);
  lists.types = GetVersionInfoList(kind);
  return lists;
}

std::vector<TLookupTool> InstalledLookupTools() {
  const TFlatModuleLists lists = InstalledModuleLists(kToolModuleKind);
  std::vector<TLookupTool> tools;
  tools.reserve(static_cast<size_t>(std::max(lists.count, 0)));
  for (int32_t n = 1; n <= lists.count; ++n) {
    TLookupTool tool;
    if (lists.moduleNames != nullptr) tool.name = lists.moduleNames->Get(n);
    const TVersionTypeRec* info = lists.types != nullptr ? lists.types->GetInfo(n) : nullptr;
    const TFolderRec* entry = lists.library != nullptr ? lists.library->GetFolderRec(n) : nullptr;
    if (info != nullptr) {
      tool.kind = info->fVLang;
      tool.corpus = info->fVCorpus;
    }
    tool.usable = info != nullptr && !tool.name.empty() && (entry == nullptr || entry->IsModule());
    tools.push_back(std::move(tool));
  }
  return tools;
}

TLookupSubject LookupSubjectOfText(const TProtoVersion* text, bool reference) {
  TLookupSubject subject;
  subject.reference = reference;
  if (text == nullptr) return subject;
  subject.moduleName = text->GetModuleName();
  subject.language = text->fLang;
  subject.corpus = text->fCorpus;
  const auto* version = dynamic_cast<const TVersion*>(text);
  subject.keyed = version != nullptr && version->fKeyNumbers;
  subject.moduleInfo = text->fInfoDict.get();
  return subject;
}

void SetLatinTextNames(std::vector<std::string> names) {
  std::lock_guard<std::mutex> guard(gLatinLock);
  gLatinTexts = std::move(names);
}

bool IsLatinText(const std::string& name) {
  std::lock_guard<std::mutex> guard(gLatinLock);
  for (const std::string& latin : gLatinTexts)
    if (EqualStr(latin, name, true, false)) return true;
  return false;
}

bool KeyDictionarySuits(const std::string& textName, const std::string& toolName, const TDictionary* moduleInfo) {
  return LexiconMatchesTextKeys(textName, toolName, moduleInfo);
}
