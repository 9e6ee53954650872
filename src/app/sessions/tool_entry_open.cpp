#include "app/sessions/tool_entry_open.h"

#include <algorithm>

#include "app/commands/amplify_runs.h"
#include "app/core/proto_prog.h"
#include "app/sessions/tool_entry_fields.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/modules/proto_module.h"
#include "framework/services/alert_routing.h"
#include "framework/services/module_titles.h"
#include "modules/utilities/module_choice.h"
#include "text/user/text_chars.h"

TToolEntryHooks gToolEntryHooks;

namespace {

constexpr int16_t kMissingModuleButtons = 20;
constexpr int16_t kMissingModuleValue = 198;
constexpr int16_t kNothingFoundButtons = 27;
constexpr int16_t kNothingFoundValue = 18;
constexpr int16_t kNothingConvertedDetail = 12;
constexpr int16_t kWordField = 8;
constexpr int16_t kPlainField = 1;

std::vector<std::u16string> FieldNames(TProtoModule* module) {
  std::vector<std::u16string> names;
  if (gToolEntryHooks.fieldNames != nullptr) gToolEntryHooks.fieldNames(module, names);
  return names;
}

// A tool, parallel or user tool at one field; nil when nothing was found.
TDocument* OpenAtField(const TToolEntryRequest& request, TProtoModule* module, int16_t kind, int32_t field,
                       TTextChars* buffer, const std::u16string& text) {
  if (kind == kCodeKindParallel) {
    return gToolEntryHooks.openParallelColumn != nullptr ? gToolEntryHooks.openParallelColumn(module, field, text)
                                                         : nullptr;
  }
  bool ok = false;
  std::vector<TDocument*> made;
  TApplication* app = TheApplication();
  TWindow* front = app != nullptr ? app->fWindows.GetFrontWindow() : nullptr;
  AmplifyToTool(request.source, front, module->GetModuleName(), ok, kind == kCodeKindUserTool, &made, field, nullptr,
                buffer);
  return ok && !made.empty() ? made.front() : nullptr;
}

}  // namespace

TDocument* OpenToolEntry(const TToolEntryRequest& request) {
  TProtoUserNotes* notes = nullptr;
  TProtoModule* module = nullptr;
  int16_t kind = kCodeKindTool;
  const std::string field = UStrToMacRoman(request.fieldName);
  const std::string entry = UStrToMacRoman(request.word);
  const bool found = OpenModuleByCode(request.moduleName, field, entry, notes, module, kind) &&
                     (module != nullptr || notes != nullptr);
  const std::string name = module != nullptr ? module->GetModuleName() : request.moduleName;
  std::string title;
  if (!GetModuleTitle(name, title) || title.empty()) title = name;
  TApplication* app = TheApplication();
  if (!found) {
    if (request.alerts) {
      if (app != nullptr) app->fMissingModuleName = name;
      ShowAlertButtonsDetailMac(nullptr, kEntryAlertList, kMissingModuleAlert, kMissingModuleValue,
                                kMissingModuleButtons, title, "");
    }
    return nullptr;
  }
  std::u16string text = request.word;
  if (!text.empty() && request.convert && module != nullptr && gToolEntryHooks.convertWord != nullptr)
    text = gToolEntryHooks.convertWord(module, text);
  TTextChars buffer(false, false);
  TTextChars* words = nullptr;
  if (!text.empty()) {
    SetBufferText(buffer, text);
    words = &buffer;
  }

  TDocument* result = nullptr;
  bool fieldMissing = false;
  if (kind == kCodeKindUserNotes) {
    if (gToolEntryHooks.openNotesEntry != nullptr) result = gToolEntryHooks.openNotesEntry(notes, text, nullptr);
  } else if (kind == kCodeKindText) {
    int16_t language = 0;
    bool tagged = false;
    if (gToolEntryHooks.textFacts != nullptr) gToolEntryHooks.textFacts(module, language, tagged);
    std::vector<TDocument*> made;
    bool ok = false;
    if (!request.fieldName.empty()) {
      bool special = false;
      const int16_t searchField = TextSearchFieldFor(request.fieldName, language, tagged, special);
      AmplifyToText(request.source, name, ok, special, false, &made, searchField, u"", words);
    } else {
      AmplifyToText(request.source, name, ok, false, false, &made, kWordField, u"", words);
      if (!ok) AmplifyToText(request.source, name, ok, false, false, &made, kPlainField, u"", words);
    }
    if (ok && !made.empty()) result = made.front();
  } else {
    const std::vector<std::u16string> fields = FieldNames(module);
    if (!request.fieldName.empty()) {
      const int32_t at = FindEntryField(fields, request.fieldName);
      if (at > 0) {
        result = OpenAtField(request, module, kind, at, words, text);
      } else {
        fieldMissing = true;
        if (request.alerts)
          ShowAppAlertW(kEntryAlertList, kMissingFieldAlert, MissingFieldInsert(request.fieldName,
                                                                                 MacRomanToUStr(title)));
      }
    } else {
      // Each field in turn until one has the entry.
      for (int32_t at = 1; result == nullptr && at <= std::max<int32_t>(1, static_cast<int32_t>(fields.size())); ++at)
        result = OpenAtField(request, module, kind, at, words, text);
    }
  }
  if (result == nullptr && request.alerts && !fieldMissing) {
    if (request.convert)
      ShowAppAlertDetailMac(kNothingFoundList, kNothingConvertedAlert, kNothingConvertedDetail, "");
    else
      ShowAlertButtonsDetailMac(nullptr, kNothingFoundList, kNothingFoundAlert, kNothingFoundValue,
                                kNothingFoundButtons, title, "");
  }
  return result;
}

void EditUserToolEntry(TDocument* document) {
  if (document == nullptr) return;
  if (gToolEntryHooks.activeTextIsPaneText != nullptr && gToolEntryHooks.activeTextIsPaneText(document)) {
    if (gToolEntryHooks.editWholeModule != nullptr) gToolEntryHooks.editWholeModule(document);
  } else if (gToolEntryHooks.editFirstHitArticle != nullptr) {
    gToolEntryHooks.editFirstHitArticle(document);
  }
}

void TProtoProg::OpenToolEntry(int32_t value, const std::u16string& toolName, intptr_t& result,
                               const std::u16string& word, const std::u16string& fieldName, const std::u16string&) {
  TToolEntryRequest request;
  request.source = fWindows.GetFrontDocument();
  request.moduleName = UStrToMacRoman(toolName);
  request.word = word;
  request.fieldName = fieldName;
  request.alerts = (value & kToolEntryAlerts) != 0;
  request.convert = (value & kToolEntryConvert) != 0;
  result = reinterpret_cast<intptr_t>(::OpenToolEntry(request));
}

void TProtoProg::OpenUserToolEntry(int32_t notesIndex, TDocument* document, int32_t position,
                                   TProtoModule* module) {
  if (gToolEntryHooks.loadedNotes == nullptr || gToolEntryHooks.openNotesEntry == nullptr ||
      gToolEntryHooks.entryTextAt == nullptr)
    return;
  TProtoUserNotes* notes = gToolEntryHooks.loadedNotes(notesIndex);
  std::u16string text;
  TProtoModule* paneModule = nullptr;
  if (notes == nullptr || !gToolEntryHooks.entryTextAt(document, position, text, paneModule)) return;
  // The notes are read against the parallel's pane module, no module for a
  // tool, else the given one.
  TProtoModule* target = module;
  if (document != nullptr && document->GetDocKind() == 7) target = paneModule;
  else if (module != nullptr && module->IsToolModule()) target = nullptr;
  gToolEntryHooks.openNotesEntry(notes, text, target);
}
