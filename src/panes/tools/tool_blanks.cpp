#include "panes/tools/tool_blanks.h"

#include <algorithm>
#include <fstream>
#include <optional>

#include "documents/export/single_verse.h"
#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "framework/services/alert_routing.h"
#include "modules/tools/article_titles.h"
#include "modules/tools/helps_version.h"
#include "modules/text/ref_list.h"
#include "modules/tools/tool_answers.h"
#include "panes/export/pane_export.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/fonts/system_font.h"
#include "platform/services/program_links.h"
#include "foundation/rect_record.h"
#include "text/layout/text_object.h"
#include "text/records/text_records.h"
#include "text/user/user_text.h"
#include "text/user/text_rows.h"

namespace {

// The unit (1-based in the row) whose text holds the position: the last one
// starting at or before it.
size_t UnitIndexAt(const TRowUnits& row, int32_t position) {
  size_t i = 1;
  while (i < row.starts.size() && row.starts[i] <= position) ++i;
  return i;
}

int32_t StartOf(const TRowUnits& row, size_t i) {
  return i >= 1 && i <= row.starts.size() ? row.starts[i - 1] : 0;
}

}  // namespace

TRowUnits RowUnitsOf(const TMultiText& row) {
  TRowUnits units;
  units.firstUnit = row.fFirstVerse;
  for (int32_t i = 1; i <= row.fVerseCount; ++i)
    units.starts.push_back(row.fIndex != nullptr && i <= row.fIndex->GetPairCount() ? row.fIndex->VerseStartChar(i)
                                                                                     : 0);
  if (units.starts.empty()) units.starts.push_back(0);
  return units;
}

TBlankKey BlankKeyInRow(const TRowUnits& row, int32_t position) {
  const size_t i = UnitIndexAt(row, position);
  return {row.firstUnit + static_cast<int32_t>(i) - 1, position - StartOf(row, i)};
}

TBlankKey EarlierBlankKeyInRow(const TRowUnits& row, int32_t position) {
  // The walk stopped one unit after the position's unit, or at the last unit.
  const size_t count = row.starts.size();
  size_t i = 0;
  bool passed = false;
  while (i < count && !passed) {
    ++i;
    passed = position < StartOf(row, i);
  }
  return {row.firstUnit + static_cast<int32_t>(i) - 1, position - StartOf(row, i - 1)};
}

TBlankKey KeyThroughRefList(TBlankKey key, const TProtoRefList* refs) {
  if (refs != nullptr) key.unit = static_cast<int32_t>(refs->GetRef(key.unit, true));
  return key;
}

bool ReadBlankAnswer(TToolBlanks& store, const TRowUnits& row, int32_t position, std::string& answer,
                     const TProtoRefList* refs) {
  const TBlankKey key = KeyThroughRefList(BlankKeyInRow(row, position), refs);
  if (store.GetAnswer(key.unit, key.position, answer)) return true;
  const TBlankKey earlier = KeyThroughRefList(EarlierBlankKeyInRow(row, position), refs);
  if (earlier == key || !store.GetAnswer(earlier.unit, earlier.position, answer)) return false;
  store.SetAnswer(key.unit, key.position, false, answer);
  store.RemoveAnswer(earlier.unit, earlier.position, true);
  return true;
}

void StoreBlankAnswer(TToolBlanks& store, const TBlankKey& key, const std::string& answer) {
  store.SetAnswer(key.unit, key.position, true, answer);
}

void ResetBlankText(TUserText* field) {
  TText* text = field != nullptr ? field->fText.get() : nullptr;
  if (text == nullptr) return;
  text->SetSelection(0, text->fLength);
  int32_t change = 0;
  text->DeleteSelection(change);
  if (text->fStyles.size() > 1) text->fStyles.resize(1);
  text->fStyleCount = static_cast<int32_t>(text->fStyles.size());
  text->fRuns.assign(1, TRunPair{text->fLength, 1});
  text->fRunCount = 1;
  text->InvalidateAll();
}

void OpenBlankAnswer(TOpenBlank& open, TToolBlanks& store, const TRowUnits& row, int32_t position, float fontSize,
                     TUserText* field, const TProtoRefList* refs) {
  open.key = KeyThroughRefList(BlankKeyInRow(row, position), refs);
  open.fontSize = RoundSingleToInt(fontSize);
  ResetBlankText(field);
  std::string answer;
  if (field == nullptr || field->fText == nullptr || !ReadBlankAnswer(store, row, position, answer, refs) ||
      answer.empty())
    return;
  field->fText->SetTextString(answer, false);
  field->fText->InvalidateAll();
}

bool CloseBlankAnswer(TOpenBlank& open, TToolBlanks* store, TUserText* field) {
  if (open.key.unit == 0 || field == nullptr || field->fText == nullptr) return false;
  const TText& text = *field->fText;
  // The store keeps UTF-8; a field typing legacy bytes is converted.
  const std::string chars = text.GetText();
  const std::string answer = text.fUTF8 ? chars : MacRomanToUTF8(chars);
  if (store != nullptr) StoreBlankAnswer(*store, open.key, answer);
  ResetBlankText(field);
  open = TOpenBlank{};
  return true;
}

TBlankExportSource ToolBlankExportSource(THelpsVersion* tool) {
  TBlankExportSource source;
  if (tool == nullptr) return source;
  source.moduleName = MacRomanToUTF8(tool->GetModuleName());
  source.firstUnit = 1;
  source.lastUnit = tool->fDisplayList ? tool->GetNumUnits() : 0;
  source.articleOf = [tool](int32_t unit) { return tool->FindArticle(unit); };
  source.articleTitle = [tool](int32_t article) {
    std::string title;
    bool err = false;
    int16_t language = 0;
    GetArticleTitle(tool, article, title, err, language);
    return err ? std::string() : (tool->fUnicodeTitles ? title : MacRomanToUTF8(title));
  };
  return source;
}

std::string BlankUnitLink(const std::string& moduleName, int32_t unit, bool programLink) {
  std::string name = moduleName;
  std::replace(name.begin(), name.end(), ' ', '_');
  const std::string prefix = programLink ? std::string(kProgramLinkScheme) : "https://" + std::string(kMainWebLinkForm);
  return " [" + prefix + "read/" + name + "#" + std::to_string(unit) + "]";
}

bool BuildBlankAnswersExport(TToolBlanks& store, const TBlankExportSource& source, bool programLinks,
                             TSingleVerse& out) {
  const std::vector<int32_t> groups = store.GetGroups();
  if (groups.empty()) return false;
  std::string font;
  GetSystemFontName(font);
  auto append = [&out, &font](const std::string& text) { out.AppendStyledStringMarked(text, font, true, false, false, 0, 12); };
  // Only the units the pane shows are exported, in its order.
  auto first = std::lower_bound(groups.begin(), groups.end(), source.firstUnit);
  int32_t previousArticle = -1;
  for (auto it = first; it != groups.end() && *it <= source.lastUnit; ++it) {
    const int32_t unit = *it;
    const int32_t article = source.articleOf ? source.articleOf(unit) : 0;
    if (article != previousArticle && source.articleTitle) append(source.articleTitle(article) + "\r");
    previousArticle = article;
    append("\t" + BlankUnitLink(source.moduleName, unit, programLinks) + "\r");
    const std::vector<std::optional<std::string>> answers = store.GetGroupAnswers(unit);
    for (size_t i = 0; i < answers.size(); ++i)
      if (answers[i]) append("\t\t" + std::to_string(i + 1) + ": " + *answers[i] + "\r");
  }
  return true;
}

bool WriteBlankAnswers(TToolBlanks& store, const TBlankExportSource& source, const std::string& toolName,
                       TFile* file, bool& error) {
  TSingleVerse verse;
  if (!BuildBlankAnswersExport(store, source, GetBoolSetting(kSettingExportAsQuorva), verse)) {
    ShowAlertMac(kBlankAlertList, kNoAnswersAlert, toolName);
    return false;
  }
  verse.ConvertToUnicode(false);
  WriteVerseAsRTF(file, nullptr, verse, error);
  return !error;
}

bool ExportBlankAnswers(TToolBlanks& store, const TBlankExportSource& source, const std::string& toolName,
                        const std::string& path, bool& error) {
  error = false;
  TSingleVerse verse;
  if (!BuildBlankAnswersExport(store, source, GetBoolSetting(kSettingExportAsQuorva), verse)) {
    ShowAlertMac(kBlankAlertList, kNoAnswersAlert, toolName);
    return false;
  }
  verse.ConvertToUnicode(false);
  // A fresh file: an older export of the name is replaced.
  std::ofstream(path, std::ios::binary | std::ios::trunc).close();
  auto* file = new TFile();
  InitTFile(file, UStrFromNativePath(path));
  OpenTFile(file, error);
  WriteVerseAsRTF(file, nullptr, verse, error);
  CloseTFile(file, true);
  DisposeTFile(file);
  if (error) WriteDebugLog("The answers of " + toolName + " could not be written to " + path);
  return !error;
}
