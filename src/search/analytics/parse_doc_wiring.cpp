// How the program reaches the parsing window: the application core's
// command opens or re-points one, and sessions and workspaces keep it
// (record kinds 18 and 118).

#include <memory>

#include "app/commands/new_windows.h"
#include "app/sessions/session_records.h"
#include "documents/workspace/workspace.h"
#include "foundation/debug_log.h"
#include "framework/application/application.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "foundation/text_convert.h"
#include "platform/services/alert_utils.h"
#include "platform/data/byte_buffer.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "search/analytics/parse_doc.h"
#include "search/analytics/parse_doc_rec.h"

namespace {

constexpr int16_t kOpenAlertList = 7500;
constexpr int16_t kOpenAlertIndex = 117;
constexpr int16_t kOpenAlertDetail = 118;

// Recycling parsing windows on the front pane's text take its selection;
// without one a new window opens.
void OpenParsingWindowHook(TDocument* front) {
  bool repointed = false;
  auto* paneDoc = dynamic_cast<TProtoPaneDoc*>(front);
  TProtoPane* pane = paneDoc != nullptr ? paneDoc->GetCurrentPane() : nullptr;
  TProtoVersion* text = pane != nullptr ? pane->fModule : nullptr;
  TDocumentList* all = nullptr;
  GetAllDocuments(all);
  std::unique_ptr<TDocumentList> owned(all);
  for (int32_t n = 1; all != nullptr && n <= all->Count(); ++n) {
    auto* parse = dynamic_cast<TParseLinkDoc*>(all->GetDoc(n));
    // Recycling windows on the same text take the new selection.
    if (parse == nullptr || !parse->IsRecycling() || text == nullptr || parse->fParseVersion != text) continue;
    if (parse->AnalysePane(front)) {
      repointed = true;
      if (parse->GetWindow() != nullptr) parse->GetWindow()->SelectDocument(parse, true, true);
    }
  }
  if (repointed) {
    WriteDebugLog("Parsing window re-pointed");
    return;
  }
  TParseLinkDoc::OpenFromSelection(front);
}

bool OpenParseRecord(int32_t code, TByteBuffer& buffer, int32_t& pos, bool swap, const TSessionOpenRequest& request,
                     bool& ok, TDocument*& made) {
  made = nullptr;
  ok = true;
  if (pos < 0 || int64_t{pos} + 4 > buffer.GetSize()) return false;
  int32_t at = pos + 4;
  TParseDocRec rec;
  TParseWindowBody body;
  const EParseRecordFault fault = ReadParseWindowRecord(buffer, at, swap, code, rec, body);
  if (fault == EParseRecordFault::kNewerVersion) {
    // Its layout is not known here, so neither is its end: nothing after
    // it can be read either.
    ShowListCautionAlertDetailMac(kOpenAlertList, kOpenAlertIndex, kOpenAlertDetail,
                                  AnsiToMacRoman(SessionFileTitle(request)));
    WriteDebugLog("Parsing window record of a newer version refused");
    return false;
  }
  if (fault != EParseRecordFault::kNone) {
    WriteDebugLog("Parsing window record " + std::to_string(code) + " damaged");
    return false;
  }
  pos = at;
  if (request.fMode == ESessionOpenMode::kSkip) return true;
  made = TParseLinkDoc::OpenFromRecord(rec, body, request.fInto);
  return true;
}

}  // namespace

void InstallParseDocWindows() {
  gNewWindowHooks.openParsingWindow = &OpenParsingWindowHook;
  SetSessionDocumentOpener(kParseOldRecordKind, &OpenParseRecord);
  SetSessionDocumentOpener(kParseRecordKind, &OpenParseRecord);
}
