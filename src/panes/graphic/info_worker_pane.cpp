#include "panes/graphic/info_worker_pane.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "foundation/obj.h"
#include "foundation/program_entry.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/graphic/info_job.h"
#include "panes/graphic/info_pane.h"
#include "panes/graphic/info_rows.h"
#include "panes/graphic/info_worker.h"
#include "platform/data/dictionary.h"
#include "platform/text/string_lists.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"
#include "settings/records/pane_display_rec.h"

namespace {

// Main thread only: panes start, poll and end their workers there.
std::map<TInfoPane*, std::unique_ptr<TInfoPaneWorker>>& Workers() {
  static auto* workers = new std::map<TInfoPane*, std::unique_ptr<TInfoPaneWorker>>();
  return *workers;
}

// The pane measures its rows in their fonts once it draws; until then a
// row is 7 pixels a character.
int32_t EstimateRowWidth(const TInfoDataRec& row) {
  size_t chars = row.GetText().size();
  if (const auto* word = dynamic_cast<const TWordListRec*>(&row))
    chars = word->fWord.size() + word->fLemma.size() + word->fThirdText.size() + 2;
  return static_cast<int32_t>(std::max<size_t>(chars, 1) * 7);
}

void Take(TGraphicPane* pane, TInfoPaneThreadData& job) {
  if (auto* info = dynamic_cast<TInfoPane*>(pane)) TakeInfoJobResults(info, job);
}

std::string PaneName(TInfoPane* pane) {
  std::string name, title, detail;
  pane->GetPaneTitle(name, title, detail);
  return name.empty() ? std::string("Info") : name;
}

// Type codes of the module sections 1..6 (0: none).
constexpr int16_t kSectionTypes[6] = {kInfoReferenceType, kInfoStudyBibleType, kInfoToolListType,
                                      kInfoCommentaryType, kInfoTextsType, kInfoTextsType};
constexpr int16_t kFolderEntries[3] = {2, 9, 16};
constexpr int16_t kTopicCategoryList = 430;
constexpr int16_t kTopicCategoryCount = 22;
constexpr int16_t kTopicHeadingList = 1900;
constexpr int16_t kModuleTypeCrossRefs = 11;

// The module lists of sections 1..6, built once per pane on the main thread:
// a module belongs to the first of sections 1..5 whose list names it;
// section 6 keeps every name of its type.
void BuildSectionModuleLists(TInfoPane* pane) {
  auto& states = pane->SectionStates();
  for (int16_t s = 1; s <= 6; ++s) {
    if (states[s - 1].typeList.has_value()) continue;
    std::unique_ptr<TStrArray> names(GetModuleNamesOfType(kSectionTypes[s - 1]));
    std::vector<std::string> list;
    for (int32_t i = 1; names != nullptr && i <= names->GetCount(); ++i) {
      const std::string name = names->Get(i);
      bool elsewhere = false;
      for (int16_t other = 1; s <= 5 && other <= 6 && !elsewhere; ++other) {
        const auto& taken = states[other - 1].typeList;
        elsewhere = other != s && taken.has_value() &&
                    std::find(taken->begin(), taken->end(), name) != taken->end();
      }
      if (!elsewhere) list.push_back(name);
    }
    std::sort(list.begin(), list.end());
    states[s - 1].typeList = std::move(list);
  }
}

void CopyLibrary(int32_t kind, std::vector<TInfoLibraryEntry>& out) {
  out.clear();
  const TSortedStringArray* names = GetModuleNameList(kind);
  const TFolderArray* folders = GetLibraryFolderList(kind);
  const TVInfoArray* infos = GetVersionInfoList(kind);
  if (names == nullptr) return;
  out.reserve(static_cast<size_t>(names->Count()));
  for (int32_t i = 1; i <= names->Count(); ++i) {
    TInfoLibraryEntry e;
    e.name = names->Get(i);
    const TFolderRec* rec = folders != nullptr ? folders->GetFolderRec(i) : nullptr;
    e.module = rec == nullptr || rec->IsModule();
    e.folder = rec != nullptr && rec->isFolder;
    e.level = rec != nullptr ? rec->level : 0;
    if (const TVersionTypeRec* info = infos != nullptr ? infos->GetInfo(i) : nullptr) {
      e.corpus = info->fVCorpus;
      e.language = info->fVLang;
    }
    std::string title;
    if (e.module && GetModuleTitle(e.name, title) && !title.empty()) e.title = MacRomanToUStr(title);
    out.push_back(std::move(e));
  }
}

// The verse label, through the application for a text whose native book
// names are in its script's 8-bit form.
std::u16string VerseLabel(TVersion* text, int32_t verse) {
  TPaneDisplayRec fallback;
  const TPaneDisplayRec& display = text->fVerseDisplay ? *text->fVerseDisplay : fallback;
  int32_t width = 0;
  std::string label;
  text->MakeVerseLabel(static_cast<int16_t>(verse), true, true, display, width, label);
  if (!(display.nativebookname && text->fHasAltBookNames)) return MacRomanToUStr(label);
  if (gApplication == nullptr) return {};
  std::unique_ptr<TDictionary> params(new TDictionary());
  SetDictionaryLongInt(params.get(), u"utf.language LONGINT", text->fLang);
  SetDictionaryString(params.get(), u"utf.string Str", label);
  const TActionResult result =
      gApplication->HandleActionResponse(knGetUTF16Value, TActionArgs{static_cast<TObj*>(params.get())});
  if (result == 0 || result == reinterpret_cast<TActionResult>(gObjectTrue)) return {};
  TDictionary* answer = dynamic_cast<TDictionary*>(reinterpret_cast<TObj*>(result));
  std::u16string unicode;
  if (answer != nullptr) {
    GetDictionaryUnicodeStringOK(answer, u"utf.unicodestring UStr", unicode);
    FreeDictionary(answer);
  }
  return unicode;
}

// Everything the job reads, fixed now: the worker never touches the pane,
// its document or the program's lists.
void SnapshotInputs(TInfoPane* pane, TInfoJobInputs& in, int32_t& index) {
  index = std::max<int32_t>(pane->fCurrentIndex, 1);
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  auto* text = list != nullptr ? dynamic_cast<TVersion*>(list->fModule) : nullptr;
  if (text != nullptr && list->GetCount() > 0 && index <= list->GetCount()) {
    const int64_t ref = list->GetRef(index, false);
    in.hasVerse = ref > -32768 && ref < 32767;
    in.verse = static_cast<int32_t>(std::clamp<int64_t>(ref, -32768, 32767));
    in.textName = text->GetModuleName();
    in.corpus = text->fCorpus;
    if (in.hasVerse) in.verseLabel = VerseLabel(text, in.verse);
  }
  BuildSectionModuleLists(pane);
  for (int16_t s = 1; s <= kInfoSectionCount; ++s) {
    const TInfoSectionExtra& state = pane->SectionStates()[s - 1];
    if (state.typeList.has_value()) in.typeLists[s - 1] = *state.typeList;
    in.limits[s - 1] = state.limit;
  }
  CopyLibrary(kTextModuleKind, in.texts);
  CopyLibrary(kToolModuleKind, in.tools);
  CopyLibrary(kParallelModuleKind, in.parallels);
  in.ownTools = pane->fOwnTools;
  in.crossRefTool = pane->fCrossRefTool;
  if (in.crossRefTool.empty()) {
    // The first installed cross-reference tool of the Bible.
    std::unique_ptr<TStrArray> names(GetModuleNamesOfType(kModuleTypeCrossRefs));
    for (const TInfoLibraryEntry& e : in.tools) {
      if (names == nullptr || !e.module || e.language != 3 || e.corpus != 0 || !names->Contains(e.name, true)) continue;
      in.crossRefTool = e.name;
      break;
    }
  }
  if (const TPaneDisplayRec* display = pane->GetDisplayRec()) {
    in.defaultLink = display->defaulthypername;
    in.secondDefaultLink = display->seconddefaulthypername;
  }
  in.wordListSort = pane->fWordListSort;
  in.wordListType = pane->fWordListType;
  in.europeanNotation = GetBoolSetting(kSettingUseEuropeanVerseNotation);
  for (size_t i = 0; i < in.folderNames.size(); ++i) GetListStringMac(kInfoFolderList, kFolderEntries[i], in.folderNames[i]);
  for (int16_t n = 1; n <= kTopicCategoryCount; ++n) {
    std::u16string translated;
    std::string stored;
    GetListString(kTopicCategoryList, n, translated);
    GetListStringMac(kTopicCategoryList, n, stored);
    in.topicCategories.push_back(translated);
    in.storedCategories.push_back(stored);
  }
  GetListString(kTopicHeadingList, 10, in.placesHeading);
  GetListString(kTopicHeadingList, 11, in.eventsHeading);
  GetListString(kInfoTextList, 80, in.notFoundNote);
}

void StartJob(TInfoPane* pane, int16_t firstSection) {
  if (pane == nullptr) return;
  std::unique_ptr<TInfoPaneWorker>& worker = Workers()[pane];
  const std::string name = PaneName(pane);
  if (worker == nullptr) worker = std::make_unique<TInfoPaneWorker>(pane, "UpdateAllInfo " + name, &Take);
  auto* job = new TInfoPaneThreadData(pane, firstSection);
  SnapshotInputs(pane, job->fIn, job->fIndex);
  job->fVerse = job->fIn.verse;
  job->fPaneName = name;
  worker->Start(job);
}

// The pane goes (or gives up its worker): the running job is cancelled and
// waited for, the worker's module cache freed on its thread and the thread
// joined. A later refresh starts a new worker.
void EndWorker(TInfoPane* pane) {
  auto& workers = Workers();
  auto it = workers.find(pane);
  if (it == workers.end()) return;
  std::unique_ptr<TInfoPaneWorker> worker = std::move(it->second);
  workers.erase(it);
  worker.reset();
}

}  // namespace

void InstallInfoPaneWorker() {
  gInfoJobStarter = &StartJob;
  gInfoJobCanceller = &EndWorker;
}

TInfoPaneWorker* InfoPaneWorkerOf(TInfoPane* pane) {
  auto& workers = Workers();
  auto it = workers.find(pane);
  return it != workers.end() ? it->second.get() : nullptr;
}

void TakeInfoJobResults(TInfoPane* pane, TInfoPaneThreadData& job) {
  if (pane == nullptr) return;
  for (int16_t n = 1; n <= kInfoSectionCount; ++n) {
    if (!job.Refreshes(n)) continue;
    TInfoSectionBox& section = pane->WorkerSections()[n - 1];
    std::vector<std::string>& used = pane->WorkerStates()[n - 1].usedModules;
    section.rows.clear();
    used = job.fContributing[n - 1];
    std::vector<TInfoDataRec*>& rows = job.fSections[n - 1];
    for (size_t i = 0; i < rows.size(); ++i) {
      TInfoDataRec* row = rows[i];
      rows[i] = nullptr;
      const std::string module = row->GetModuleName();
      TInfoRowBox box = MakeInfoRowBox(std::shared_ptr<TInfoDataRec>(row));
      box.width = EstimateRowWidth(*box.rec);
      if (!module.empty() && std::find(used.begin(), used.end(), module) == used.end()) used.push_back(module);
      section.rows.push_back(std::move(box));
    }
    rows.clear();
    // The own-tools section always shows (its customise link); the others
    // only with rows.
    section.visible = n == kInfoSectionCount || !section.rows.empty();
  }
  if (job.Refreshes(1)) pane->SetFirstSectionTitle(job.fAlternativeFirstTitle);
  pane->fTitleLabel = job.fTitleLabel;
  pane->fSecondTitle = job.fSecondTitle;
  pane->fHeadingFromText = job.fHeadingFromText;
  pane->fModulesInUse = job.fModulesInUse;
  pane->fCurrentIndex = std::max<int32_t>(job.fCurrentIndex, 1);
  if (job.fResetVertOffset) pane->fVertOffset = 0;
  pane->TakeInfoPaneResults(job.fFirstSection);
}
