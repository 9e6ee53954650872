#include "panes/graphic/info_job.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <unordered_set>

#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/modules/proto_module.h"
#include "modules/text/text_records.h"
#include "modules/text/verse_match.h"
#include "modules/text/version.h"
#include "modules/tools/article_titles.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/parallel_version.h"
#include "modules/tools/tool_fields.h"
#include "panes/graphic/graphic_services.h"
#include "panes/graphic/info_fill.h"
#include "panes/graphic/info_rows.h"
#include "panes/tagparse/tool_services.h"
#include "framework/services/help_records.h"
#include "foundation/char_array.h"

namespace {

std::atomic<TInfoModuleSource> gModuleSource{nullptr};

constexpr int16_t kPictureSection = 6;
constexpr int16_t kOwnToolsInfoSection = 11;
constexpr int16_t kTextsSection = 5;
// Hyperlink types of pictures.
constexpr int32_t kFirstPictureLink = 2000;
constexpr int32_t kLastPictureLink = 2011;

bool FitsKind(TProtoModule* module, int16_t kind) {
  switch (kind) {
    case 1: return dynamic_cast<TVersion*>(module) != nullptr;
    case 2: return dynamic_cast<THelpsVersion*>(module) != nullptr;
    case 3: return dynamic_cast<TParallelVersion*>(module) != nullptr;
    default: return module != nullptr;
  }
}

// Folded names for look-ups that ignore case and diacritics.
std::unordered_set<std::string> FoldedSet(const std::vector<std::string>& names) {
  std::unordered_set<std::string> set;
  set.reserve(names.size());
  for (const std::string& name : names) set.insert(FoldInfoName(name));
  return set;
}

std::u16string ToolText(const THelpsVersion* tool, const std::string& bytes) {
  return tool != nullptr && tool->IsUnicode() ? AnsiToUStr(bytes) : MacRomanToUStr(bytes);
}

void AddRefsRow(TInfoFill& fill, int16_t section, const TInfoLibraryEntry& module, const std::u16string& heading) {
  auto* row = new TRefsRec(fill.job.fOwnerPane, section);
  row->fModuleName = module.name;
  row->fDisplayName = module.title.empty() ? MacRomanToUStr(module.name) : module.title;
  row->fSecondText = heading;
  fill.job.AddRow(section, row);
}

// The first non-empty heading of the entry: its title, else the titles of
// the articles above it.
std::u16string GetEntryHeading(THelpsVersion* tool, int32_t entry) {
  for (int32_t a = entry; a >= 1; --a) {
    std::string title;
    bool err = false;
    int16_t language = 1;
    GetArticleTitle(tool, a, title, err, language);
    if (err) return {};
    if (!title.empty()) return ToolText(tool, title);
    if (!tool->fArticleLevel || tool->fArticleLevel->Count() < a || tool->fArticleLevel->Get(a) <= 1) break;
  }
  return {};
}

// A tool candidate of the module sections: opened, its verse converted,
// its first field a Scripture field with entries at the verse.
bool ToolHasVerse(TInfoFill& fill, THelpsVersion* tool, std::vector<int32_t>& entries) {
  return InfoScriptureList(tool, 1) != nullptr && InfoToolEntriesAtVerse(fill, tool, 1, entries);
}

// Sections 1, 2 and 4.
void FillReferenceToolSection(TInfoFill& fill, int16_t section, const std::string& folderName) {
  const std::vector<std::string>& typeList = fill.in.typeLists[section - 1];
  if (typeList.empty()) return;
  const std::unordered_set<std::string> types = FoldedSet(typeList);
  const std::string folder = FoldInfoName(folderName);
  const int32_t limit = fill.in.limits[section - 1];
  std::vector<TInfoDataRec*>& rows = fill.job.Rows(section);
  bool inFolder = false;
  for (const TInfoLibraryEntry& e : fill.in.tools) {
    if (static_cast<int32_t>(rows.size()) >= limit || fill.Cancelled()) return;
    if (e.folder && e.level == 0) inFolder = !folder.empty() && FoldInfoName(e.name) == folder;
    if (!e.module || e.language != 3 || e.corpus != fill.in.corpus) continue;
    if (fill.in.corpus == 0 && !inFolder && types.count(FoldInfoName(e.name)) == 0) continue;
    if (fill.Used(e.name)) continue;
    auto* tool = dynamic_cast<THelpsVersion*>(fill.Open(2, e.name));
    if (tool == nullptr) continue;
    fill.Contribute(section, e.name);
    std::vector<int32_t> entries;
    if (!ToolHasVerse(fill, tool, entries)) continue;
    AddRefsRow(fill, section, e, GetEntryHeading(tool, entries.front()));
  }
}

// Section 3 (its type list) and 11 (the own tools).
void FillToolListSection(TInfoFill& fill, int16_t section) {
  const bool own = section == kOwnToolsInfoSection;
  const std::unordered_set<std::string> names = FoldedSet(own ? fill.in.ownTools : fill.in.typeLists[section - 1]);
  if (names.empty()) return;
  for (const TInfoLibraryEntry& e : fill.in.tools) {
    if (fill.Cancelled()) return;
    if (!e.module || names.count(FoldInfoName(e.name)) == 0) continue;
    auto* tool = dynamic_cast<THelpsVersion*>(fill.Open(2, e.name));
    if (tool == nullptr) continue;
    fill.Use(e.name);
    const int32_t field = FirstScriptureField(tool);
    TScriptureList* list = InfoScriptureList(tool, field);
    if (list == nullptr || list->fScriptureKind != fill.in.corpus) continue;
    std::vector<int32_t> entries;
    if (!InfoToolEntriesAtVerse(fill, tool, field, entries)) continue;
    fill.Contribute(section, e.name);
    AddRefsRow(fill, section, e, {});
  }
}

// Section 5: the texts of the corpus that the verse converts into.
void FillTextsSection(TInfoFill& fill) {
  const std::unordered_set<std::string> names = FoldedSet(fill.in.typeLists[kTextsSection - 1]);
  if (names.empty() || fill.text == nullptr) return;
  for (const TInfoLibraryEntry& e : fill.in.texts) {
    if (fill.Cancelled()) return;
    if (!e.module || e.corpus != fill.in.corpus || names.count(FoldInfoName(e.name)) == 0) continue;
    auto* other = dynamic_cast<TVersion*>(fill.Open(1, e.name));
    if (other == nullptr) continue;
    fill.Contribute(kTextsSection, e.name);
    int32_t converted = fill.verse;
    bool ok = false;
    TVersion::ConvertVerseBetweenTexts(fill.text, other, converted, ok);
    if (ok) AddRefsRow(fill, kTextsSection, e, {});
  }
}

// The first picture link of the entries' paragraphs: its picture number.
int32_t FindEntryPicture(THelpsVersion* tool, const std::vector<int32_t>& entries) {
  if (!tool->fDisplayList) return 0;
  std::unique_ptr<THyperArray> hypers(new THyperArray());
  for (int32_t entry : entries) {
    int32_t start = 0, end = 0;
    if (!ToolEntryParagraphs(tool, entry, false, start, end)) continue;
    for (int32_t p = start; p <= end; ++p) {
      bool err = false;
      THyperArray* h = hypers.get();
      tool->fDisplayList->ReadEntryHypers(h, p, err);
      if (err) return 0;
      for (int32_t n = 1; n <= hypers->GetCount(); ++n) {
        int32_t first = 0, stop = 0, type = 0, range = 0, index = 0;
        hypers->GetRecord(n, first, stop, type, range, index);
        if (std::abs(type) >= kFirstPictureLink && std::abs(type) <= kLastPictureLink) return range;
      }
    }
  }
  return 0;
}

// Section 6: one picture per tool of the corpus.
void FillPictureSection(TInfoFill& fill) {
  const std::unordered_set<std::string> types = FoldedSet(fill.in.typeLists[kPictureSection - 1]);
  if (types.empty()) return;
  for (const TInfoLibraryEntry& e : fill.in.tools) {
    if (fill.Cancelled()) return;
    if (!e.module || e.language != 3 || e.corpus != fill.in.corpus || types.count(FoldInfoName(e.name)) == 0)
      continue;
    auto* tool = dynamic_cast<THelpsVersion*>(fill.Open(2, e.name));
    if (tool == nullptr) continue;
    fill.Contribute(kPictureSection, e.name);
    std::vector<int32_t> entries;
    if (!ToolHasVerse(fill, tool, entries)) continue;
    const int32_t picture = FindEntryPicture(tool, entries);
    // Only a picture the tool holds.
    if (picture < 1 || picture > tool->fDisplayList->fPictureCount) continue;
    AddRefsRow(fill, kPictureSection, e, {});
    auto* row = static_cast<TRefsRec*>(fill.job.Rows(kPictureSection).back());
    row->fPictureNumber = picture;
    row->fHasPicture = true;
  }
}

// The text's own pericope title, else the outline tool's entry at the verse.
void FindOutlineTitle(TInfoFill& fill) {
  std::string title;
  if (fill.text->fPericopeList) fill.text->fPericopeList->GetPericopeTitle(fill.verse, title);
  if (!title.empty()) {
    fill.job.fSecondTitle = fill.text->IsUnicode() ? AnsiToUStr(title) : MacRomanToUStr(title);
    fill.job.fHeadingFromText = true;
    return;
  }
  const bool installed = std::any_of(fill.in.tools.begin(), fill.in.tools.end(), [](const TInfoLibraryEntry& e) {
    return e.module && e.name == kOutlineToolName;
  });
  auto* tool = installed ? dynamic_cast<THelpsVersion*>(fill.Open(2, kOutlineToolName)) : nullptr;
  if (tool == nullptr) return;
  fill.Use(kOutlineToolName);
  std::vector<int32_t> entries;
  if (!ToolHasVerse(fill, tool, entries)) return;
  std::string text;
  if (!GetToolEntryText(tool, entries.front(), text, true)) return;
  // The outline point ("3. ") goes.
  const size_t dot = text.find('.');
  if (dot != std::string::npos) text.erase(0, std::min(text.size(), dot + 2));
  auto blank = [](char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || static_cast<unsigned char>(c) == 202;
  };
  while (!text.empty() && blank(text.back())) text.pop_back();
  size_t from = 0;
  while (from < text.size() && blank(text[from])) ++from;
  fill.job.fSecondTitle = ToolText(tool, text.substr(from));
}

}  // namespace

// ---- shared by the fillers ----

std::string FoldInfoName(const std::string& name) {
  std::string folded(name);
  for (char& c : folded) {
    auto b = FoldMacRomanDiacritic(static_cast<uint8_t>(c));
    if (b >= 'a' && b <= 'z') b = static_cast<uint8_t>(b - 'a' + 'A');
    c = static_cast<char>(b);
  }
  return folded;
}

TProtoModule* TInfoFill::Open(int16_t kind, const std::string& name) {
  if (name.empty()) return nullptr;
  const TInfoModuleSource source = gModuleSource.load();
  if (source == nullptr) return FindOrOpenModule(kind, context.moduleCache, name);
  for (int32_t n = 1; n <= context.moduleCache->Count(); ++n) {
    auto* module = dynamic_cast<TProtoModule*>(context.moduleCache->Get(n));
    if (module != nullptr && module->GetModuleName() == name && FitsKind(module, kind)) return module;
  }
  TProtoModule* module = source(kind, name);
  if (module == nullptr) return nullptr;
  if (!FitsKind(module, kind)) {
    delete module;
    return nullptr;
  }
  context.moduleCache->Add(module);
  return module;
}

void TInfoFill::Use(const std::string& name) {
  std::vector<std::string>& used = job.fModulesInUse;
  if (std::find(used.begin(), used.end(), name) == used.end()) used.push_back(name);
}

bool TInfoFill::Used(const std::string& name) const {
  const std::vector<std::string>& used = job.fModulesInUse;
  if (std::find(used.begin(), used.end(), name) != used.end()) return true;
  for (const auto& list : job.fContributing)
    if (std::find(list.begin(), list.end(), name) != list.end()) return true;
  return false;
}

void TInfoFill::Contribute(int16_t section, const std::string& name) {
  std::vector<std::string>& list = job.fContributing[section - 1];
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

TScriptureList* InfoScriptureList(THelpsVersion* tool, int32_t field) {
  if (tool == nullptr || !tool->fFields || field < 1 || field > tool->fFields->Count()) return nullptr;
  const THelpWdListInfo* info = tool->fFields->GetInfo(field);
  if (info == nullptr || !info->wdGroupIsScripture) return nullptr;
  return dynamic_cast<TScriptureList*>(info->wdGroupList);
}

bool InfoToolVerse(const TInfoFill& fill, THelpsVersion* tool, TScriptureList* list, int32_t& toolVerse) {
  toolVerse = fill.verse;
  if (fill.text == nullptr || tool == nullptr || list == nullptr) return false;
  const bool second = list->fScriptureKind != 0 && tool->fVsTable2 != nullptr;
  const TVsTable* table = second ? tool->fVsTable2.get() : tool->fVsTable.get();
  const TVsMatch* match = second ? tool->fVsMatch2.get() : tool->fVsMatch.get();
  if (table == nullptr) return false;
  bool ok = false;
  ConvertVerse(fill.text->fVsMatch.get(), toolVerse, table, match, ok);
  return ok && toolVerse != 0 && toolVerse >= -32768 && toolVerse <= 32767;
}

bool InfoToolEntriesAtVerse(const TInfoFill& fill, THelpsVersion* tool, int32_t field, std::vector<int32_t>& entries) {
  entries.clear();
  TScriptureList* list = InfoScriptureList(tool, field);
  int32_t toolVerse = 0;
  if (!InfoToolVerse(fill, tool, list, toolVerse)) return false;
  bool err = false;
  list->EnsureLoaded(err);
  if (err) return false;
  int32_t index = 0;
  bool found = false;
  list->FindVerse(static_cast<int16_t>(toolVerse), index, found);
  if (!found) return false;
  // A damaged index reads as no entries.
  return ToolIndexEntries(tool, field, index, entries);
}

// ---- the job ----

bool UpdateAllInfoData(TInfoPaneThreadData& job, TInfoWorkerContext& context) {
  const TInfoJobInputs& in = job.fIn;
  const int16_t first = job.fFirstSection == 0 ? 1 : job.fFirstSection;
  const int16_t last = job.fFirstSection == 0 ? static_cast<int16_t>(kInfoSectionCount) : job.fFirstSection;
  // ClearWorkSections: a job record starts empty.
  job.fModulesInUse.clear();
  job.fCurrentIndex = job.fIndex;
  job.fTitleLabel = in.hasVerse ? in.verseLabel : std::u16string();
  job.fAlternativeFirstTitle = in.corpus != 0;

  TInfoFill fill{job, context, in};
  fill.verse = in.verse;
  bool ok = in.hasVerse && in.verse < 32767;
  if (ok) {
    fill.text = dynamic_cast<TVersion*>(fill.Open(1, in.textName));
    ok = fill.text != nullptr;
  }
  if (!ok) {
    job.fTitleLabel.clear();
    return false;
  }
  if (in.corpus == 0) FindOutlineTitle(fill);
  if (job.fFirstSection == 0) job.fResetVertOffset = true;
  const bool bible = in.corpus == 0;
  for (int16_t s = first; s <= last && !job.Cancelled(); ++s) {
    switch (s) {
      case 1: FillReferenceToolSection(fill, 1, in.folderNames[0]); break;
      case 2: if (bible) FillReferenceToolSection(fill, 2, in.folderNames[1]); break;
      case 3: FillToolListSection(fill, 3); break;
      case 4: if (bible) FillReferenceToolSection(fill, 4, in.folderNames[2]); break;
      case 5: FillTextsSection(fill); break;
      case 6: FillPictureSection(fill); break;
      case 7: if (bible) FillCrossRefSection(fill); break;
      case 8: if (bible) FillTopicsSection(fill); break;
      case 9: if (bible) FillParallelsSection(fill); break;
      case 10: FillWordListSection(fill); break;
      case 11: FillToolListSection(fill, kOwnToolsInfoSection); break;
      default: break;
    }
  }
  return true;
}

void InstallInfoJob() { SetInfoJobProcedure(&UpdateAllInfoData); }

void SetInfoModuleSource(TInfoModuleSource source) { gModuleSource.store(source); }
