#include "modules/imports/user_tool_import.h"

#include "modules/imports/import_source.h"
#include "modules/text/word_list.h"
#include "modules/tools/tool_fields.h"
#include "modules/usertools/scripture_markup.h"
#include "modules/usertools/user_tool_refs.h"
#include "modules/usertools/user_version.h"
#include "modules/utilities/import_build.h"

namespace {
constexpr int32_t kPictureLinkKind = 2000;
}  // namespace

TUserToolImport::TUserToolImport(TUserVersion* tool) : fTool(tool) {}

TUserToolImport::~TUserToolImport() {
  if (fFields != nullptr) FreeUserToolBuild(fInfo, fBuild, fUnits, fFields);
}

bool TUserToolImport::MarkScriptureRefs(std::string& text, bool unicode) {
  bool found = false;
  auto end = static_cast<int32_t>(text.size());
  MarkScriptureRefsInHTML(fTool, nullptr, nullptr, found, false, end, text);
  return found;
}

std::string TUserToolImport::GetToolName() const { return fTool->GetModuleName(); }

std::string TUserToolImport::GetFileBaseName() const { return fTool->GetModuleName(); }

void TUserToolImport::SetUnicode(bool unicode) {
  fUnicode = unicode;
  fTool->fUnicodeWords = unicode;
  fTool->fUnicodeTitles = unicode;
}

void TUserToolImport::BuildFromImportText(TImportText& prepared, TProgressDlg* progress, TFile*& toolFile,
                                          bool& error) {
  if (error) return;
  PrepareUserToolBuild(fTool, fFields, fUnits, error, nullptr, 0, fInfo, fBuild);
  fUnitsMade = false;
  fError = error;
  if (!fError) {
    switch (prepared.fKind) {
      case kImportPlainText:
        RunPlainTextPasses(prepared.fText, prepared.fUnicode, *this, progress, fError);
        break;
      case kImportHTML:
        RunHTMLPasses(prepared.fText, *this, progress, fError);
        break;
      case kImportPDF:
        if (prepared.fPDF != nullptr) RunPDFPasses(*prepared.fPDF, *this, progress, fError);
        else fError = true;
        break;
      case kImportByExtension:
        RunTLGPasses(prepared.fText, prepared.fLargeTLG, *this, progress, fError);
        break;
      default:
        fError = true;
        break;
    }
  }
  if (!fError) WriteUserToolFile(fTool, *fFields, fBuild, fError, toolFile, fInfo, fUnits);
  FreeUserToolBuild(fInfo, fBuild, fUnits, fFields);
  fFields.reset();
  error = fError;
}

TProtoWordList* TUserToolImport::FieldList(int16_t field, int16_t language) {
  if (fFields == nullptr || field < 1 || field > fFields->Count()) return nullptr;
  THelpWdListInfo* info = fFields->GetInfo(field);
  if (info == nullptr) return nullptr;
  if (info->wdGroupList == nullptr && info->wdGroupIndex == nullptr && !fError) {
    const bool scripture = field == kImportRefField;
    CreateFieldWordList(fTool, language, scripture, fError, info->wdGroupIndex, info->wdGroupList);
    if (scripture) info->wdGroupIsScripture = true;
    info->wdGroupLanguage = language;
  }
  return info->wdGroupList;
}

THelpsConcordUnit* TUserToolImport::FieldUnit(int16_t field) {
  if (field < 1 || field > kUserToolBuildFields || fFields == nullptr) return nullptr;
  // The word pass is over when the first hit comes: every field's list is
  // complete and gets its unit.
  if (!fUnitsMade) {
    MakeImportConcordUnits(fFields->Count(), kUserToolPositionsPerArticle, *fFields, fUnits);
    fUnitsMade = true;
  }
  return fUnits[static_cast<size_t>(field - 1)];
}

std::string TUserToolImport::Normalized(TProtoWordList* list, const std::string& word) const {
  std::string normal = word;
  list->NormalizeWord(normal, false, false);
  return normal;
}

void TUserToolImport::EnterWord(int16_t field, int16_t language, const std::string& word) {
  TProtoWordList* list = FieldList(field, language);
  if (list == nullptr) return;
  const std::string normal = Normalized(list, word);
  if (normal.empty()) return;
  int32_t index = 0;
  if (!list->FindWord(normal, index)) list->InsertWord(normal, index < 1 ? list->GetCount() + 1 : index);
}

bool TUserToolImport::EnterReference(const std::string& reference) {
  auto* list = static_cast<TScriptureList*>(FieldList(kImportRefField, 1));
  ScriptureInfoRec info;
  if (list == nullptr || !TryParseToolReference(fTool, reference, false, info)) return false;
  AddScriptureRefs(fTool, info, *list, true, 0, nullptr);
  return true;
}

void TUserToolImport::EnterTitle(const std::string& title) {
  if (fInfo.titleList == nullptr || title.empty()) return;
  int32_t index = 0;
  if (!fInfo.titleList->FindWord(title, index))
    fInfo.titleList->InsertWord(title, index < 1 ? fInfo.titleList->GetCount() + 1 : index);
}

void TUserToolImport::AddWordHit(int16_t field, const std::string& word, int32_t position, bool counting) {
  TProtoWordList* list = FieldList(field, 1);
  THelpsConcordUnit* unit = FieldUnit(field);
  if (list == nullptr || unit == nullptr) return;
  const std::string normal = Normalized(list, word);
  int32_t index = 0;
  if (!normal.empty() && list->FindWord(normal, index)) unit->AddOccurrence(index, position, counting);
}

bool TUserToolImport::AddReferenceHits(const std::string& reference, int32_t position, bool counting) {
  auto* list = static_cast<TScriptureList*>(FieldList(kImportRefField, 1));
  THelpsConcordUnit* unit = FieldUnit(kImportRefField);
  ScriptureInfoRec info;
  if (list == nullptr || unit == nullptr || !TryParseToolReference(fTool, reference, false, info)) return false;
  AddScriptureRefs(fTool, info, *list, counting, position, unit);
  return true;
}

void TUserToolImport::SetArticleTitle(int32_t article, const std::string& title) {
  int32_t index = 0;
  if (fInfo.titleList == nullptr || !fInfo.titleList->FindWord(title, index)) index = 0;
  SetArticleTitleIndex(fInfo, article, index);
}

void TUserToolImport::EndCounting() {
  for (THelpsConcordUnit* unit : fUnits) {
    if (unit == nullptr) continue;
    unit->ComputeStarts();
    unit->ResetCounts();
  }
}

void TUserToolImport::OpenParagraph() {
  if (fParagraphOpen) return;
  if (fBuild.articles == 0) fBuild.StartArticle(0);
  fBuild.StartParagraph();
  fParagraphOpen = true;
  fParagraphHasWord = false;
  if (fStylePending) {
    fStylePending = false;
    AddStyleRun(fPendingStyle);
  }
}

void TUserToolImport::StartArticle(int16_t level) {
  if (fParagraphOpen) EndParagraph(0, 0);
  fBuild.StartArticle(level);
}

void TUserToolImport::AddText(const std::string& bytes, bool wordStart) {
  OpenParagraph();
  int32_t offset = 0;
  if (!fBuild.AddText(bytes, offset)) {
    // Offsets inside a paragraph are 16-bit: a longer one goes on as the next.
    EndParagraph(0, 0);
    OpenParagraph();
    fBuild.AddText(bytes, offset);
    wordStart = true;
  }
  if (!wordStart) return;
  // Blanks and signs before a paragraph's first word belong to that word: the
  // concordance numbers words, and a word of its own here would put every
  // later hit of the article one word off.
  if (fParagraphHasWord && offset > 0) fBuild.AddWordStart(offset);
  fParagraphHasWord = true;
}

void TUserToolImport::EndParagraph(int32_t crCount, int16_t alignment) {
  OpenParagraph();
  int32_t offset = 0;
  if (crCount > 1) fBuild.AddText(std::string(static_cast<size_t>(crCount - 1), '\r'), offset);
  fBuild.EndParagraph(alignment);
  fParagraphOpen = false;
}

void TUserToolImport::AddStyleRun(const TImportStyle& style) {
  if (!fParagraphOpen) {
    fStylePending = true;
    fPendingStyle = style;
    return;
  }
  fBuild.styles.Add(fBuild.ParagraphOffset(), style.script < 0 ? 2 : style.script, style.size, style.superscript,
                    style.color, style.face, 0);
}

void TUserToolImport::AddAddressLink(const std::string& target, const std::string& linkText) {
  OpenParagraph();
  const int32_t start = fBuild.ParagraphOffset();
  ELinkTarget kind;
  bool linked = false;
  AddTargetHyperlink(fBuild, target, start, start + static_cast<int32_t>(linkText.size()), kind, linked);
}

bool TUserToolImport::AddReferenceLink(const std::string& reference) {
  OpenParagraph();
  const int32_t start = fBuild.ParagraphOffset();
  AddText(reference, true);
  auto* list = static_cast<TScriptureList*>(FieldList(kImportRefField, 1));
  ScriptureInfoRec info;
  if (list == nullptr || !TryParseToolReference(fTool, reference, false, info) || info.ranges.GetRangeCount() < 1)
    return true;  // the text stays; without a verse it links nowhere
  const int16_t first = info.ranges.GetFirstVerse(1);
  const int16_t last = info.ranges.GetLastVerse(1);
  // The first verse's place in the field's list, found by counting it alone.
  info.ranges.CutToRanges(1);
  info.ranges.PutLastVerse(first, 1);
  THelpsConcordUnit scratch(list->GetCount(), kUserToolPositionsPerArticle, kImportRefField);
  AddScriptureRefs(fTool, info, *list, true, kUserToolPositionsPerArticle + 1, &scratch);
  scratch.ComputeStarts();
  for (int32_t index = 1; index <= list->GetCount(); ++index) {
    if (scratch.GetStart(index) == 0) continue;
    fBuild.hypers.Add(start, start + static_cast<int32_t>(reference.size()), kImportRefField, last - first, index);
    break;
  }
  return true;
}

int32_t TUserToolImport::AddPicture(const std::string& jpeg, const std::string& thumbnail) {
  return fBuild.AddPicture(jpeg, thumbnail);
}

void TUserToolImport::AddPictureLink(int32_t picture) {
  OpenParagraph();
  const int32_t start = fBuild.ParagraphOffset();
  fBuild.hypers.Add(start, start + 1, kPictureLinkKind, 0, picture);
}
