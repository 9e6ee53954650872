#include "app/sessions/session_records.h"

#include <map>

#include "documents/workspace/zone.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/documents/document.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"

namespace {

std::map<int32_t, TSessionDocumentOpener>& Openers() {
  static std::map<int32_t, TSessionDocumentOpener> openers;
  return openers;
}

std::map<int16_t, TSessionDocumentWriter>& Writers() {
  static std::map<int16_t, TSessionDocumentWriter> writers;
  return writers;
}

const TSessionOpenRequest* gOpenContext = nullptr;
TDocument* gLastOpened = nullptr;
bool gLastRefused = false;
std::u16string gWithoutRecord;

constexpr int32_t kModuleNameField = 32;

}  // namespace

ESessionRecordKind ClassifySessionRecord(int32_t code) {
  if ((code >= 0 && code <= 18) || code == 20 || (code >= 23 && code <= 27) || code == 112 || code == 118)
    return ESessionRecordKind::kDocument;
  if (code == kSessionLibraryWindow || code == kSessionInstantDetails) return ESessionRecordKind::kShowWindow;
  if (code == kSessionWorkspaceStart || code == kSessionWorkspaceEnd || code == kSessionZoneTree ||
      code == kSessionZoneEnd)
    return ESessionRecordKind::kFrame;
  if (code >= 1 && code < kSessionRecordsEnd) return ESessionRecordKind::kNewer;
  return ESessionRecordKind::kEnd;
}

bool SessionCodeJoinsReopened(int32_t code, bool forLibrary) {
  switch (code) {
    case 10:
    case 12:
    case 112:
      return forLibrary;
    case 14:
    case 15:
    case 16:
    case 17:
    case 20:
    case 23:
    case 24:
    case 25:
    case 26:
      return false;
    default:
      return ClassifySessionRecord(code) == ESessionRecordKind::kDocument;
  }
}

void SetSessionDocumentOpener(int32_t code, TSessionDocumentOpener opener) { Openers()[code] = std::move(opener); }

const TSessionDocumentOpener* GetSessionDocumentOpener(int32_t code) {
  auto found = Openers().find(code);
  return found != Openers().end() && found->second ? &found->second : nullptr;
}

void SetSessionDocumentWriter(int16_t docKind, TSessionDocumentWriter writer) {
  Writers()[docKind] = std::move(writer);
}

void ClearSessionDocumentTables() {
  Openers().clear();
  Writers().clear();
}

void SetSessionOpenContext(const TSessionOpenRequest* request) { gOpenContext = request; }
TDocument* LastOpenedSessionDocument() { return gLastOpened; }
bool LastSessionOpenRefused() { return gLastRefused; }

const std::u16string& DocumentWithoutSessionRecord() { return gWithoutRecord; }
void ForgetDocumentWithoutSessionRecord() { gWithoutRecord.clear(); }

void InstallSessionDocumentRecords() {
  gWorkspaceDocumentRecords.write = [](TDocument* document, TByteBuffer& buffer, int32_t& pos, bool swap,
                                       bool& error) {
    auto found = Writers().find(document->GetDocKind());
    if (found == Writers().end() || !found->second) {
      // The whole save fails rather than lose the window without a word.
      gWithoutRecord = document->GetName();
      if (gWithoutRecord.empty()) gWithoutRecord = AnsiToUStr(document->ClassName());
      WriteDebugLog("No session record for " + document->ClassName() + " (kind " +
                    std::to_string(document->GetDocKind()) + ")");
      error = true;
      return;
    }
    found->second(document, buffer, pos, swap, error);
  };
  gWorkspaceDocumentRecords.read = [](TWorkspace* into, TByteBuffer& buffer, int32_t& pos, bool swap) {
    gLastOpened = nullptr;
    gLastRefused = false;
    if (buffer.GetSize() - pos < 4) return false;
    const int32_t code = buffer.GetInt32(pos, swap);
    const TSessionDocumentOpener* opener = GetSessionDocumentOpener(code);
    if (ClassifySessionRecord(code) != ESessionRecordKind::kDocument || opener == nullptr) return false;
    TSessionOpenRequest request;
    if (gOpenContext != nullptr) request = *gOpenContext;
    request.fInto = into;
    request.fMode = into != nullptr ? ESessionOpenMode::kIntoWorkspace : ESessionOpenMode::kSkip;
    bool ok = true;
    TDocument* made = nullptr;
    const bool read = (*opener)(code, buffer, pos, swap, request, ok, made);
    gLastOpened = made;
    gLastRefused = read && !ok;
    return read && ok;
  };
}

bool ReadSessionModuleName(TByteBuffer& buffer, int32_t& pos, std::string& name) {
  name.clear();
  if (pos < 0 || buffer.GetSize() - pos < kModuleNameField) return false;
  const uint8_t length = buffer.GetByte(pos);
  if (length >= kModuleNameField) return false;
  for (int32_t i = 1; i <= length; ++i) name += static_cast<char>(buffer.GetByte(pos + i));
  pos += kModuleNameField;
  return true;
}

void WriteSessionModuleName(TByteBuffer& buffer, int32_t& pos, const std::string& name) {
  if (buffer.GetSize() < pos + kModuleNameField) buffer.SetSize(pos + kModuleNameField);
  const size_t length = std::min<size_t>(name.size(), kModuleNameField - 1);
  for (int32_t i = 0; i < kModuleNameField; ++i) buffer.PutByte(pos + i, 0);
  buffer.PutByte(pos, static_cast<uint8_t>(length));
  for (size_t i = 0; i < length; ++i) buffer.PutByte(pos + 1 + static_cast<int32_t>(i), static_cast<uint8_t>(name[i]));
  pos += kModuleNameField;
}

std::string SessionFileTitle(const TSessionOpenRequest& request) {
  if (request.fFile == nullptr) return std::string();
  std::string name = UStrToAnsi(request.fFile->fName);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}
