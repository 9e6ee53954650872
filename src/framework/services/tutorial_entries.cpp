#include "framework/services/tutorial_entries.h"

#include <fstream>
#include <iterator>

#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "platform/data/dictionary.h"
#include "platform/data/property_list.h"
#include "platform/services/program_services.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"

TTutorialInstalledHook gTutorialAtlasInstalledHook = nullptr;
TTutorialInstalledHook gTutorialTimelineInstalledHook = nullptr;
TTutorialCheckModeHook gTutorialCheckModeHook = nullptr;
TProgramVersionCodeHook gProgramVersionCodeHook = nullptr;

namespace {

constexpr std::streamsize kMaxTutorialBytes = 64 << 20;

int32_t ProgramVersionCode() {
  if (gProgramVersionCodeHook != nullptr) return gProgramVersionCodeHook();
  int32_t code = 0;
  int32_t build = 0;
  bool failed = false;
  GetVersionCode(code, build, failed);
  return failed ? 0 : code;
}

bool AnyTextInfo(bool (*test)(const TVersionTypeRec&, int32_t), int32_t value) {
  const TVInfoArray* infos = GetVersionInfoList(kTextModuleKind);
  for (int32_t i = 1; infos != nullptr && i <= infos->Count(); ++i) {
    const TVersionTypeRec* info = infos->GetInfo(i);
    if (info != nullptr && test(*info, value)) return true;
  }
  return false;
}

bool HasFlag(const TVersionTypeRec& info, int32_t flag) { return (info.fVFlags & flag) != 0; }
bool HasLanguage(const TVersionTypeRec& info, int32_t language) { return info.fVLang == language; }

bool RequirementMet(const std::string& word) {
  static const std::pair<const char*, int32_t> kLanguages[] = {
      {"englishText", 1}, {"greekText", 2},     {"hebrewText", 3},    {"translitText", 4}, {"mssText", 5},
      {"syriacText", 6},  {"arabicText", 7},    {"paleoHebrText", 8}, {"uncialText", 10}};
  if (word == "anyText") {
    const TFolderArray* texts = GetLibraryFolderList(kTextModuleKind);
    for (int32_t i = 1; texts != nullptr && i <= texts->Count(); ++i) {
      if (texts->GetFolderRec(i)->IsModule()) return true;
    }
    return false;
  }
  if (word == "tagText") return AnyTextInfo(&HasFlag, 1);
  if (word == "keyText") return AnyTextInfo(&HasFlag, 1024);
  if (word == "atlas") return gTutorialAtlasInstalledHook != nullptr && gTutorialAtlasInstalledHook(0);
  if (word == "timeline") return gTutorialTimelineInstalledHook != nullptr && gTutorialTimelineInstalledHook(0);
  if (word == "timeline3") return gTutorialTimelineInstalledHook != nullptr && gTutorialTimelineInstalledHook(3);
  for (const auto& [name, language] : kLanguages) {
    if (word == name) return AnyTextInfo(&HasLanguage, language);
  }
  return true;  // a word this version does not know asks for nothing
}

}  // namespace

TTutorial::TTutorial(const std::string& fileName, const std::string& folderPath, bool& loaded,
                     bool& requirementsMet) {
  requirementsMet = true;
  loaded = LoadFromFile(fileName, folderPath);
  const bool checking = gTutorialCheckModeHook != nullptr && gTutorialCheckModeHook();
  if (loaded && !checking) requirementsMet = RequirementsMet();
}

TTutorial::~TTutorial() {
  ReleaseArrays();
  if (fDictionary != nullptr) FreeDictionaryAndContents(fDictionary);
}

void TTutorial::ReleaseArrays() {
  delete fRequirements;
  delete fTags;
  fRequirements = nullptr;
  fTags = nullptr;
  if (fOwnsActions && fActions != nullptr) {
    fActions->FreeAll();
    delete fActions;
  }
  fActions = nullptr;
  fOwnsActions = false;
}

bool TTutorial::LoadFromFile(const std::string& fileName, const std::string& folderPath) {
  fFileName = AnsiToUStr(fileName);
  // The name must stay inside its folder.
  if (fileName.empty() || folderPath.empty() || fileName.find('/') != std::string::npos || fileName == "." ||
      fileName == "..") {
    return false;
  }
  std::string path = folderPath;
  if (path.back() != '/') path += '/';
  std::ifstream in(path + fileName, std::ios::binary);
  if (!in) return false;
  // Only what the file holds is read; a buffer of the limit's size would be
  // cleared for every file the tutorials menu reads.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxTutorialBytes) return false;
  in.seekg(0, std::ios::beg);
  std::string text(static_cast<size_t>(size), '\0');
  in.read(text.data(), size);
  if (in.gcount() != size) return false;
  std::erase(text, '\0');
  TObjectArray* dicts = nullptr;
  std::string error;
  if (!ParseJSONToDictionaries(text, dicts, error) || dicts == nullptr) return false;
  const bool one = dicts->Count() == 1;
  if (one) {
    fDictionary = dynamic_cast<TDictionary*>(dicts->Get(1));
    dicts->Delete(1);
  }
  dicts->FreeAll();
  delete dicts;
  return one && fDictionary != nullptr && ReadFields();
}

bool TTutorial::ReadFields() {
  ReleaseArrays();
  const std::pair<const char16_t*, std::u16string*> texts[] = {
      {u"name", &fName},           {u"sortName", &fSortName},       {u"difficulty", &fDifficulty},
      {u"summary", &fSummary},     {u"completion", &fCompletion}, {u"nextTutorial", &fNextTutorial}};
  for (const auto& [key, field] : texts) {
    if (!GetDictionaryUnicodeStringOK(fDictionary, key, *field)) field->clear();
  }
  if (fSortName.empty()) fSortName = fName;
  if (!GetDictionaryLongIntOK(fDictionary, u"qvnVersion", fMinVersion)) fMinVersion = 0;
  GetDictionaryStrArrayOK(fDictionary, u"requirements", fRequirements);
  GetDictionaryStrArrayOK(fDictionary, u"tags", fTags);
  TObjectArray* actions = nullptr;
  if (GetDictionaryDictArrayOK(fDictionary, u"actions", actions)) fActions = actions;
  if (fName.empty() || fDifficulty.empty() || fSummary.empty()) return false;
  if (ProgramVersionCode() < fMinVersion || fActions == nullptr) return false;
  fActionCount = fActions->Count();
  return fActionCount > 0;
}

TTutorial* TTutorial::Clone() const {
  bool loaded = false;
  bool met = false;
  auto* copy = new TTutorial(std::string(), std::string(), loaded, met);
  copy->fFileName = fFileName;
  if (fDictionary != nullptr) {
    copy->fDictionary = CopyDictionary(fDictionary);
    if (copy->ReadFields()) return copy;
  }
  copy->ReleaseArrays();
  copy->fMinVersion = fMinVersion;
  copy->fActionCount = fActionCount;
  copy->fName = fName;
  copy->fSortName = fSortName;
  copy->fDifficulty = fDifficulty;
  copy->fSummary = fSummary;
  copy->fCompletion = fCompletion;
  copy->fNextTutorial = fNextTutorial;
  if (fRequirements != nullptr) copy->fRequirements = fRequirements->Clone();
  if (fTags != nullptr) copy->fTags = fTags->Clone();
  if (fActions != nullptr) {
    copy->fActions = new TObjectArray();
    copy->fOwnsActions = true;
    for (int32_t i = 1; i <= fActionCount && i <= fActions->Count(); ++i) {
      copy->fActions->Add(CopyDictionary(dynamic_cast<TDictionary*>(fActions->Get(i))));
    }
  }
  return copy;
}

bool TTutorial::RequirementsMet() const {
  for (int32_t i = 1; fRequirements != nullptr && i <= fRequirements->Count(); ++i) {
    if (!RequirementMet(fRequirements->Get(i))) return false;
  }
  return true;
}
