#include "framework/target/focus_sharing.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "foundation/data_folders.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/single_instance.h"
#include "foundation/string_access.h"
#include "foundation/program_entry.h"
#include "framework/application/application.h"
#include "framework/services/focus_references.h"
#include "platform/data/dictionary.h"

namespace fs = std::filesystem;

TFocusAnnounceHook gFocusAnnounceHook = nullptr;

namespace {

constexpr size_t kFocusBufferBytes = 260;

bool WriteVerseFocus(const std::string& text) {
  const std::string path = FocusReferenceFilePath();
  if (path.empty()) return false;
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  if (ec) return false;
  const std::string temp = path + "." + std::to_string(::getpid()) + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) fs::remove(temp, ec);
  return !ec;
}

}  // namespace

std::string FocusReferenceFilePath() {
  std::string base = gPathOverride;
  if (base.empty()) {
    // The user's own runtime folder, or the private folder of the hand-over
    // socket: no other user can place anything there.
    const std::string socket = HandOverSocketPath();
    if (socket.empty()) return "";
    base = fs::path(socket).parent_path().string() + "/";
  }
  return base + "SantaFe/Focus/ScriptureReference";
}

void InitFocusSharing() { LoadFocusBookCodes(); }

void EndFocusSharing() { ReleaseFocusBookCodes(); }

void SendVerseFocus(int16_t book, int16_t chapter, int16_t verse) {
  if (!GetBoolSetting(kSettingScrollWithOtherApps)) return;
  std::string text;
  if (!FormatFocusReference(book, chapter, verse, text)) return;
  if (EqualStrLoose(text, gFocusLastSent)) return;
  if (!WriteVerseFocus(text)) return;
  gFocusLastSent = text;
  if (gFocusAnnounceHook != nullptr) {
    gFocusAnnounceHook(1, 1);
    gFocusAnnounceHook(0, 0);
  }
}

bool ReadVerseFocus(std::string& text) {
  const std::string path = FocusReferenceFilePath();
  if (path.empty()) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  char buffer[kFocusBufferBytes] = {};
  in.read(buffer, kFocusBufferBytes - 1);
  if (in.bad()) return false;
  text.assign(buffer, static_cast<size_t>(in.gcount()));
  // Writers may leave a line end or trailing zero bytes.
  while (!text.empty() && (text.back() == '\0' || text.back() == '\n' || text.back() == '\r')) {
    text.pop_back();
  }
  return true;
}

void ReceiveVerseFocus(int32_t wParam, int32_t lParam) {
  if (!GetBoolSetting(kSettingScrollWithOtherApps) || wParam != 1 || lParam == 1) return;
  std::string text;
  if (!ReadVerseFocus(text)) return;
  if (EqualStrLoose(text, gFocusLastSent) || EqualStrLoose(text, gFocusLastReceived)) return;
  gFocusLastReceived = text;
  int32_t book = 0, chapter = 0, verse = 0;
  auto* app = dynamic_cast<TApplication*>(gApplication);
  if (!ParseFocusReference(text, book, chapter, verse) || app == nullptr) return;
  TDictionary* parameters = nullptr;
  NewDictionary(parameters);
  SetDictionaryLongInt(parameters, u"scroll.stdBkNum LONGINT", book);
  SetDictionaryLongInt(parameters, u"scroll.stdChNum LONGINT", chapter);
  SetDictionaryLongInt(parameters, u"scroll.stdVsNum LONGINT", verse);
  app->HandleActionResponseWithObject(knScrollToAbsRef, parameters);
  FreeDictionary(parameters);
  app->ForceInstantDetailsUpdate();
}
