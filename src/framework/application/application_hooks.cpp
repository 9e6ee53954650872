// The application object's own answers: command keys, the idle mouse event,
// the alerts the framework raises, and the window-list services.

#include <string>

#include "foundation/action_queue.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "foundation/threads.h"
#include "framework/application/application.h"
#include "framework/application/command_keys.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/modules/module_data_types.h"
#include "platform/services/alert_utils.h"
#include "platform/services/alerts.h"
#include "platform/services/program_links.h"
#include "platform/text/string_lists.h"
#include "platform/windows/cursors.h"
#include "settings/files/general_settings.h"

int32_t gLastRunVersion = -1;

namespace {

constexpr int16_t kMissingModuleURLList = 10617;
constexpr int16_t kMissingModuleURLIndex = 6;

}  // namespace

TQuorvaViewClass TApplication::GetViewClass(int16_t) { return ViewClassOf<TQuorvaView>(); }

TApplication::TDocumentMaker TApplication::GetDocumentClass(int32_t) {
  return [](TQuorvaModel* owner) -> TDocument* { return new TDocument(owner); };
}

void TApplication::FindLinkZone(TDocument*, TWindow*& window, TQuorvaHybrid*& zone) {
  window = nullptr;
  zone = nullptr;
}

TDocument* TApplication::FindDocumentByName(const std::u16string& name, const TDocument* excluded,
                                            bool wholeName) {
  return fWindows.FindDocumentByName(name, excluded, wholeName);
}

bool TApplication::HandleCommandKey(const QuorvaEvent& event) {
  CountUsageMinute();
  const QuorvaEvent copy = event;
  int32_t c = copy.character;
  if (copy.shift && c >= 97 && c <= 122) c -= 32;
  int32_t code = 0;
  GetShortcutCode(c, copy, code);
  if (code == 0) code = CommandKeyCode(c, copy.shift, copy.windowsKey, copy.alt);
  return code != 0 && DoCommandKey(code);
}

std::string FoldModuleNameLetters(const std::string& macRomanName) {
  std::string out = macRomanName;
  for (char& ch : out) {
    const auto b = static_cast<uint8_t>(ch);
    char folded = 0;
    if ((b >= 135 && b <= 140) || b == 190) folded = 'a';
    else if (b == 141) folded = 'c';
    else if (b >= 142 && b <= 145) folded = 'e';
    else if (b >= 146 && b <= 149) folded = 'i';
    else if (b == 150) folded = 'n';
    else if ((b >= 151 && b <= 155) || b == 191 || b == 207) folded = 'o';
    else if (b >= 156 && b <= 159) folded = 'u';
    else if (b == 167) folded = 's';
    else if (b == 216) folded = 'y';
    else if (b == 128 || b == 129 || b == 174 || b == 203 || b == 204 || b == 229 || b == 231) folded = 'A';
    else if (b == 130) folded = 'C';
    else if (b == 131 || b == 230 || b == 232 || b == 233) folded = 'E';
    else if (b >= 234 && b <= 237) folded = 'I';
    else if (b == 132) folded = 'N';
    else if (b == 133 || b == 175 || b == 205 || b == 206 || b == 238 || b == 239 || b == 241) folded = 'O';
    else if (b == 134 || (b >= 242 && b <= 244)) folded = 'U';
    else if (b == 217) folded = 'Y';
    if (folded != 0) ch = folded;
  }
  return out;
}

std::string MissingModuleURL(const std::string& macRomanName) {
  std::string name = macRomanName;
  for (char& ch : name) {
    if (static_cast<uint8_t>(ch) == 213) ch = '\'';
  }
  const std::string utf8 = MacRomanToUTF8(FoldModuleNameLetters(name));
  bool found = false;
  std::string url;
  GetListStringUTF8(kMissingModuleURLList, kMissingModuleURLIndex, found, url);
  if (!found || url.empty()) return std::string();
  // The name goes into the address as data: percent-encoded, so that its
  // blanks, ampersands or slashes cannot change the address.
  ReplaceFirstStr("%@", URLEncode(utf8), url);
  return url;
}

void TApplication::DoAlertAnswer(int16_t list, int16_t index, intptr_t, TQuorvaModel*, int16_t button) {
  if (list == 157 && (index == 1 || index == 2) && button == 1) {
    if (gActionQueue != nullptr) gActionQueue->QueueActionWithArgs(knRelaunchApp, {this}, {true});
  } else if (list == 161 && index == 24 && button == 2) {
    SetBoolSetting(kSettingDoNotAskAccessibility, true);
    SaveGeneralSettings(true);
  } else if (list == 7013 && index == 18 && (button == 1 || button == 2)) {
    Terminate();
  } else if (list == 7500 && (index == 129 || index == 197) && button == 1) {
    const std::string name = fMissingModuleName;
    fMissingModuleName.clear();
    const std::string url = MissingModuleURL(name);
    if (!url.empty() && gActionQueue != nullptr) {
      gActionQueue->QueueActionWithArgs(knOpenURLInWebTab, {this}, {url});
    }
  }
}

void TApplication::ClearDataTypeCache() {
  // The cache of module data types and its lookup lists; harmless twice.
  ::ClearDataTypeCache();
}

void TApplication::SelectBackmostWindow() {
  if (TWindow* w = fWindows.GetBackmostVisibleWindow()) w->Select();
}

void TApplication::NotifyPageSetupChanged() {
  TDocumentList* documents = nullptr;
  GetAllDocuments(documents);
  for (int32_t i = 1; i <= documents->Count(); ++i) documents->Get(i)->PageSetupChanged();
  delete documents;
}

void TApplication::SelectFirstModalWindow() {
  if (!IsMainThread()) return;
  for (int32_t i = 1; i <= fWindows.Count(); ++i) {
    TWindow* w = fWindows.GetWindow(i);
    if (w != nullptr && w->fModal && !w->HasModalChild() && !w->fClosing) {
      w->Select();
      return;
    }
  }
}

bool CheckMemoryOK(TApplication* app, TObj* keep, int32_t kilobytes) {
  if (app == nullptr || app->EnsureFreeMemory(keep, kilobytes)) return true;
  ShowErrorAlert7008(15);
  return false;
}
