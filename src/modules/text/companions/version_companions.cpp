// The companion modules of a text: finding its gloss, roots, syntax modules
// and diagram, and the verse walks over its syntax modules.

#include <algorithm>
#include <filesystem>
#include <vector>

#include "foundation/char_array.h"
#include "foundation/text_convert.h"
#include "modules/text/companion_modules.h"
#include "modules/text/companions/companion_files.h"
#include "modules/text/text_list.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "platform/files/file.h"
#include "platform/files/file_types.h"
#include "settings/records/analysis_display_rec.h"
#include "settings/records/syntax_module_headers.h"
#include "settings/texts/syntax_records.h"

namespace {

// Tagged Greek New Testament editions that share the diagrams of the base edition.
constexpr const char* kDiagramBaseEdition = "QGNT";
constexpr const char* kDiagramSharingEditions[] = {"QNA28", "QTR", "QSBLGNT", "QBYZ", "QWH"};
constexpr uint32_t kSyntaxFileType = 26;

bool SharesBaseDiagram(const std::string& moduleName) {
  return std::any_of(std::begin(kDiagramSharingEditions), std::end(kDiagramSharingEditions),
                     [&](const char* code) { return moduleName == code; });
}

// The plain file names of the companion folder, in name order.
std::vector<std::string> CompanionFolderNames() {
  std::vector<std::string> names;
  if (gSyntaxModulesFolder.empty()) return names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(NativePath(gSyntaxModulesFolder), ec)) {
    if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

void TVersion::FindCompanionModules() {
  if (fTagged || (fLang > 1 && fKeyNumbers)) FindGlossAndRoots();
  if (fTagged) FindSyntaxModules();
  if (!HasSyntaxModules()) fParseDisplay->suppresssyntax = true;
}

void TVersion::FindGlossAndRoots() {
  // The module name comes from the module file and becomes part of a path.
  if (IsSafeModuleName(fModuleName)) {
    const std::string base = fModuleName.substr(0, 4) + CompanionSuffix(kGlossSuffixItem);
    fGloss = OpenGloss(base, true);
  }
  if (fLang != 2 && fLang != 3) return;
  if (!fGloss) SharedWordGloss(fLang);
  SharedRoots(fLang);
}

void TVersion::FindSyntaxModules() {
  const std::string suffix = CompanionSuffix(kModuleFileSuffixItem);
  for (const std::string& native : CompanionFolderNames()) {
    uint32_t type = 0;
    const std::u16string uname = UStrFromNativePath(native);
    if (!GetUFileTypeOK(uname, type) || type != kSyntaxFileType) continue;
    std::string name = UStrToMacRoman(uname);
    if (!suffix.empty() && name.size() > suffix.size() && name.ends_with(suffix))
      name.resize(name.size() - suffix.size());
    TTextHeader header;
    if (!ReadModuleHeaderByNameOK(name, header)) continue;
    const int32_t number = header.hebrewDatabase;
    if (number < 0 || SyntaxModule(number) != nullptr || header.morphTextName != fModuleName) continue;
    OpenSyntaxModule(number, name);
  }
}

void TVersion::OpenSyntaxModule(int32_t syntaxNumber, const std::string& fileName) {
  std::unique_ptr<TSyntax> syntax;
  TFile* file = nullptr;
  if (OpenCompanionFile(fileName + CompanionSuffix(kModuleFileSuffixItem), file)) {
    bool err = false;
    syntax = std::make_unique<TSyntax>(file, err, this);
    if (err) syntax.reset();
  }
  fSyntaxModules->PutSyntax(syntaxNumber, std::move(syntax));
}

void TVersion::FindDiagram() {
  fDiagram.reset();
  if (!IsSafeModuleName(fModuleName)) return;
  const std::string suffix = CompanionSuffix(kDiagramSuffixItem);
  TFile* file = nullptr;
  if (!OpenCompanionFile(fModuleName + suffix, file) && SharesBaseDiagram(fModuleName))
    OpenCompanionFile(kDiagramBaseEdition + suffix, file);
  if (file == nullptr) return;
  bool err = false;
  auto diagram = std::make_unique<TDiagram>(file, err, this);
  if (!err) fDiagram = std::move(diagram);
}

TSyntax* TVersion::SyntaxModule(int32_t syntaxNumber) const {
  return fSyntaxModules ? fSyntaxModules->GetSyntax(syntaxNumber) : nullptr;
}

bool TVersion::HasSyntaxModules() const {
  for (int32_t n = 0; fSyntaxModules && n < fSyntaxModules->Count(); ++n)
    if (fSyntaxModules->GetSyntax(n) != nullptr) return true;
  return false;
}

void TVersion::SyntaxEntryOfVerse(int32_t syntaxNumber, int32_t verse, int32_t& entry) const {
  entry = 0;
  const TSyntax* syntax = SyntaxModule(syntaxNumber);
  if (syntax == nullptr || !fVsTable) return;
  int32_t book = 0;
  fVsTable->GetBookOfVerse(static_cast<int16_t>(verse), book);
  for (int32_t n = 1; n <= syntax->fBookEntryCount; ++n) {
    const int32_t first = syntax->fBookEntries.GetBaseBook(n);
    if (first < book && first + syntax->fBookEntries.GetBookCount(n) >= book) {
      entry = n;
      return;
    }
  }
}

bool TVersion::SyntaxOffsetOfVerse(int32_t syntaxNumber, int32_t verse, int32_t& offset) const {
  offset = 0;
  int32_t entry = 0;
  SyntaxEntryOfVerse(syntaxNumber, verse, entry);
  if (entry < 1 || entry > kMaxSyntaxBookEntries) return false;
  offset = SyntaxModule(syntaxNumber)->fVerseOffsets[static_cast<size_t>(entry - 1)];
  return true;
}

bool TVersion::FindSyntaxNodeStart(int32_t syntaxNumber, int32_t verse, bool forward,
                                   int32_t& position, int32_t& steps) const {
  position = steps = 0;
  if (SyntaxModule(syntaxNumber) == nullptr) syntaxNumber = 0;
  TSyntax* syntax = SyntaxModule(syntaxNumber);
  if (syntax == nullptr || !syntax->fTextList) return false;
  bool err = false;
  int32_t count = 0;
  syntax->fTextList->GetTable(true, err, count);
  int32_t offset = 0;
  if (err || !SyntaxOffsetOfVerse(syntaxNumber, verse, offset)) return false;
  for (int32_t current = verse;; current += forward ? 1 : -1, ++steps) {
    const int64_t moduleVerse = int64_t{current} - offset + 32767;
    if (moduleVerse < 1 || moduleVerse > count) return false;
    // The text is read from the module whose verse offsets were used.
    TCharArray text;
    int32_t length = 0;
    syntax->ReadVerseSyntaxText(static_cast<int32_t>(moduleVerse), text, err, length);
    if (err) return false;
    if (length <= 0) continue;
    std::string bytes;
    text.GetStr(0, length, bytes);
    const size_t open = bytes.find("[N");
    if (open == std::string::npos) continue;
    if (steps == 0) {
      if (open == 0 && length >= 4) return true;
      continue;
    }
    if (!forward) position = static_cast<int32_t>(open);
    return true;
  }
}
