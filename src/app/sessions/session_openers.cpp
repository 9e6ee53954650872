#include "app/sessions/session_openers.h"

#include "app/sessions/session_records.h"
#include "foundation/debug_log.h"
#include "platform/data/byte_buffer.h"

TSessionModuleHooks gSessionModuleHooks;

int16_t SessionModuleKind(int32_t code) {
  switch (code) {
    case 1:
    case 2:
    case 5:
    case 26:
      return 1;
    case 3:
      return 2;
    default:
      return 0;
  }
}

std::string SearchDocumentLogLine(const std::string& stored, const std::string& actual) {
  if (actual != stored) return "OpenSearchDocument substitute:" + stored + " --> " + actual;
  return "OpenSearchDocument:" + stored;
}

TObj* ReadSessionModule(int32_t code, TByteBuffer& buffer, int32_t& pos, std::string& storedName) {
  const int16_t kind = SessionModuleKind(code);
  if (kind == 0 || !ReadSessionModuleName(buffer, pos, storedName)) return nullptr;
  const TSessionModuleHooks& h = gSessionModuleHooks;
  if (h.getModuleType == nullptr) return nullptr;
  // A missing module comes back as a placeholder of the stored name, so the
  // window opens and says what is missing.
  TObj* module = h.getModuleType(kind, storedName, true, true);
  if (module == nullptr || (h.isModuleOfKind != nullptr && !h.isModuleOfKind(module, kind))) return nullptr;
  if (code == 1) {
    const std::string actual = h.moduleName != nullptr ? h.moduleName(module) : storedName;
    WriteDebugLog(SearchDocumentLogLine(storedName, actual));
  }
  return module;
}

bool SessionRecordHasWindowRect(int32_t code, bool insideGroup) {
  return !insideGroup && code >= 14 && code <= 16;
}

bool ReadSessionWindowRect(TByteBuffer& buffer, int32_t& pos, bool swap, Rect& rect) {
  if (pos < 0 || buffer.GetSize() - pos < 8) return false;
  rect.top = buffer.GetInt16(pos, swap);
  rect.left = buffer.GetInt16(pos + 2, swap);
  rect.bottom = buffer.GetInt16(pos + 4, swap);
  rect.right = buffer.GetInt16(pos + 6, swap);
  pos += 8;
  return true;
}
