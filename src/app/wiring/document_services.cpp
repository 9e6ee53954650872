// Entry documents and dialogs: alerts and menu commands of the entry
// documents, the modules layer's language rules for the find worker, the
// range dialog's texts by name, and the progress dialogs' polling timer.

#include <string>

#include "app/menus/window_menu.h"
#include "app/sessions/session_reopen.h"
#include "app/sessions/session_save.h"
#include "app/wiring/lower_layer_services.h"
#include "documents/dialog_kinds/naming_dialogs.h"
#include "documents/dialog_kinds/progress_dialogs.h"
#include "documents/dialog_kinds/range_dialog.h"
#include "documents/entry/entry_doc.h"
#include "documents/speech/speech.h"
#include "documents/entry/find_worker.h"
#include "foundation/text_convert.h"
#include "framework/application/application.h"
#include "framework/documents/window.h"
#include "framework/jobs/thread_jobs.h"
#include "framework/modules/module_icons.h"
#include "framework/modules/proto_module.h"
#include "framework/services/alert_routing.h"
#include "framework/target/message_pump_progress.h"
#include "modules/text/language_rules.h"
#include "modules/tools/loaded_modules.h"
#include "text/scripts/arabic_chars.h"
#include "text/scripts/syriac_chars.h"
#include "text/speech/phonemes.h"

namespace {

bool ConvertFindChar(int16_t language, uint8_t& ch) { return ConvertCharForLanguage(language, ch, false, false); }

bool IsFindStrippedChar(int16_t language, uint8_t ch) { return IsStrippedChar(language, nullptr, ch, false, true); }

TObj* OpenRangeText(const std::u16string& displayName) {
  TLoadedModulesList* texts = GetLoadedModulesList(kTextModuleKind);
  TProtoModule* module = nullptr;
  if (texts == nullptr || !texts->FindModule(UStrToAnsi(displayName), module)) return nullptr;
  return module;
}

std::string RangeTextName(TObj* textModule) {
  auto* module = dynamic_cast<TProtoModule*>(textModule);
  return module != nullptr ? module->GetModuleName() : std::string();
}

void EntryAlert(int16_t list, int16_t index, int16_t detail, const std::string& insert) {
  if (detail != 0) ShowAlertDetailMac(list, index, detail, insert);
  else ShowAlertMac(list, index, insert);
}

void EntryMenuCommand(int16_t menu, int16_t item) {
  if (TApplication* app = TheApplication()) app->DoMenuCommand(menu, item);
}

// Greek and Hebrew words go to the voice as phoneme strings; the Hebrew
// word reports the pauses around it (a linking word before, a pausal one after).
std::string GreekSpeechText(const std::string& word, bool last) {
  std::string text = word;
  GreekPhonemes(text, last);
  return text;
}

std::string HebrewSpeechText(const std::string& word, bool& pauseBefore, bool& pauseAfter, bool last) {
  pauseBefore = false;
  pauseAfter = false;
  std::string text = word;
  HebrewPhonemes(text, pauseBefore, pauseAfter, last);
  return text;
}

// After a run the window shows the entry document, in front when the user ran it.
void SelectEntryDocument(TEntryDoc* document, bool interactive) {
  TWindow* window = document != nullptr ? document->GetWindow() : nullptr;
  if (window == nullptr) return;
  window->SelectDocument(document, true, true);
  if (interactive) window->Select();
}

// Progress dialogs poll their worker on the main thread's progress timer.
intptr_t StartProgressPoll(TProtoThreadManager* manager, int32_t intervalMs) {
  StartProgressTimer(kProgressTimerKind, intervalMs, manager);
  return manager != nullptr ? manager->fTimerID : 0;
}

// The voice reads Arabic (7) and Syriac words letter by letter in the plain
// transliteration: its alaph and e (bytes 212, 213) are read as "a".
std::string SpeechLatinLetters(int16_t language, uint8_t letter, uint8_t next) {
  uint8_t first = letter;
  uint8_t second = 0;
  if (language == 7)
    ArabicTransliterateChar(first, second, next, true);
  else
    SyriacTransliterateChar(first, second, next, true);
  std::string latin;
  if (first != 0) latin.push_back(static_cast<char>(first));
  if (second != 0) latin.push_back(static_cast<char>(second));
  return latin;
}

// A Syriac byte folded as word lists compare it: its plain letter, which the
// Hebrew voice reads as the Hebrew letter of the same byte.
uint8_t FoldSyriacSpeechChar(uint8_t letter) {
  std::string one(1, static_cast<char>(letter));
  SyriacCanonicalForm(one);
  return one.size() == 1 ? static_cast<uint8_t>(one[0]) : letter;
}
}  // namespace

void InstallDocumentServices() {
  gFindScriptHooks.convertCharForLanguage = &ConvertFindChar;
  gFindScriptHooks.isStrippedChar = &IsFindStrippedChar;
  gOpenRangeTextModuleHook = &OpenRangeText;
  gRangeModuleNameHook = &RangeTextName;
  gProgressPollTimerHook = &StartProgressPoll;
  gEntryDocHooks.showAlert = &EntryAlert;
  gEntryDocHooks.doMenuCommand = &EntryMenuCommand;
  gEntryDocHooks.selectDocument = &SelectEntryDocument;
  gGreekToSpeechTextProc = &GreekSpeechText;
  gHebrewToSpeechTextProc = &HebrewSpeechText;
  gSpeechLetterProc = &SpeechLatinLetters;
  gFoldSyriacCharProc = &FoldSyriacSpeechChar;
  // Linked tabs: listed in the tab menu, written with the session and tied
  // again when it is reopened (without following each other meanwhile).
  gDocumentLinkHooks.linkedDocuments = &LinkedEntryDocuments;
  gSessionLinkHooks.linkId = &EntryLinkId;
  gSessionLinkHooks.tiedDocuments = &LinkedEntryDocuments;
  gSessionLinkHooks.tie = &TieEntryDocuments;
  gEntryDocHooks.reopeningSession = &IsReopeningSession;
}

void RemoveDocumentServices() {
  gFindScriptHooks = TFindScriptHooks();
  gOpenRangeTextModuleHook = nullptr;
  gRangeModuleNameHook = nullptr;
  gProgressPollTimerHook = nullptr;
  gEntryDocHooks.showAlert = nullptr;
  gEntryDocHooks.doMenuCommand = nullptr;
  gEntryDocHooks.selectDocument = nullptr;
  gGreekToSpeechTextProc = nullptr;
  gHebrewToSpeechTextProc = nullptr;
  gSpeechLetterProc = nullptr;
  gFoldSyriacCharProc = nullptr;
  gDocumentLinkHooks = TDocumentLinkHooks();
  gSessionLinkHooks = TSessionLinkHooks();
  gEntryDocHooks.reopeningSession = nullptr;
}
