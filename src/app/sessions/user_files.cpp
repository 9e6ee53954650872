#include "app/sessions/user_files.h"

#include "app/core/proto_prog.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "framework/documents/document.h"
#include "platform/files/file.h"
#include "platform/services/alert_utils.h"

TUserFileHooks gUserFileHooks;

namespace {

constexpr int16_t kUserNotesDocKind = 9;
constexpr char16_t kSampleNotesPrefix[] = u"Sample notes";

}  // namespace

bool IsSampleNotesName(const std::u16string& name) {
  const std::u16string prefix(kSampleNotesPrefix);
  return name.size() >= prefix.size() && EqualUStr(name.substr(0, prefix.size()), prefix, true, false);
}

void TProtoProg::OpenUserNotesFile(TDocument* document, const std::u16string& fileName, int32_t) {
  if (IsSampleNotesName(fileName)) {
    ShowListCautionAlertDetailMac(kSampleNotesAlertList, kSampleNotesAlert, kSampleNotesDetail,
                                  UStrToMacRoman(fileName));
    return;
  }
  if (!fileName.empty()) fLastUserNotesName = UStrToMacRoman(fileName);
  const TUserFileHooks& h = gUserFileHooks;
  if (document != nullptr && document->GetDocKind() == kUserNotesDocKind) {
    if (h.editNotesWindowSelection != nullptr) h.editNotesWindowSelection(document, fileName);
    return;
  }
  if (document != nullptr && h.editPaneSelection != nullptr && h.editPaneSelection(document, fileName)) return;
  if (h.chooseNoteVerse != nullptr) h.chooseNoteVerse(document, fileName);
}

void TProtoProg::EditToolEntry(TDocument* document, TObj* entry, int32_t value, bool flag) {
  if (gUserFileHooks.editPaneNote != nullptr)
    gUserFileHooks.editPaneNote(document, entry, static_cast<char16_t>(value), flag);
}

void TProtoProg::SuspendModuleFile(const std::string& moduleName, bool suspend, bool& wasOpen) {
  wasOpen = false;
  TFile* file = gUserFileHooks.loadedModuleFile != nullptr ? gUserFileHooks.loadedModuleFile(moduleName) : nullptr;
  if (file == nullptr) return;
  if (!suspend) {
    bool error = false;
    if (!IsTFileOpen(file)) OpenFileWithOptions(file, kOpenReadOnly, error);
    return;
  }
  if (IsTFileOpen(file)) {
    CloseTFile(file, true);
    wasOpen = true;
  }
}
