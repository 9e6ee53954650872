#include "app/sessions/find_commands.h"

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "platform/text/text_services.h"

TFindPaletteHooks gFindPaletteHooks;
std::u16string gFindText;

namespace {

bool PaletteOpen() { return gFindPaletteHooks.isOpen != nullptr && gFindPaletteHooks.isOpen(); }

TDocument* FrontWindowDocument() {
  TApplication* app = TheApplication();
  return app != nullptr ? app->fWindows.GetFrontDocument() : nullptr;
}

}  // namespace

int32_t FindOptionsFromSettings() {
  int32_t options = 0;
  if (!GetBoolSetting(kSettingSearchReplacePartialWord)) options |= kFindWholeWords;
  if (!GetBoolSetting(kSettingSearchReplaceCaseSensitive)) options |= kFindIgnoreCase;
  if (GetBoolSetting(kSettingSearchReplaceIgnoreDiacritics)) options |= kFindIgnoreDiacritics;
  if (GetBoolSetting(kSettingSearchReplaceIgnoreSuperscripts)) options |= kFindIgnoreSuperscripts;
  return options;
}

std::u16string CurrentFindText() {
  return PaletteOpen() && gFindPaletteHooks.searchText != nullptr ? gFindPaletteHooks.searchText() : gFindText;
}

void FindAgain(bool backwards) {
  const bool palette = PaletteOpen();
  const std::u16string text = CurrentFindText();
  if (text.empty()) {
    ErrorBeep();
    return;
  }
  const int32_t options =
      palette && gFindPaletteHooks.options != nullptr ? gFindPaletteHooks.options() : FindOptionsFromSettings();
  if (TDocument* front = FrontWindowDocument()) {
    bool canFind = false;
    bool canReplace = false;
    front->GetFindReplaceSupport(canFind, canReplace);
    if (canFind) front->FindText(text, options, backwards);
  }
  if (palette && gFindPaletteHooks.updateButtons != nullptr) gFindPaletteHooks.updateButtons();
}

void UseSelectionForFind() {
  TDocument* front = FrontWindowDocument();
  if (front == nullptr) return;
  std::u16string text;
  bool found = false;
  front->GetFindText(text, found);
  if (!found) return;
  gFindText = text;
  if (PaletteOpen()) {
    if (gFindPaletteHooks.setSearchText != nullptr) gFindPaletteHooks.setSearchText(text);
    if (gFindPaletteHooks.updateButtons != nullptr) gFindPaletteHooks.updateButtons();
  }
}
