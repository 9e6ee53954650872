#pragma once
// What the application reads in front of a document's own session record:
// the module the document shows (found under a replacement name, or as a
// placeholder of the stored name, when the module itself is gone) and, for
// an analysis window outside a workspace, its window rectangle. The
// document classes' openers call these before they make their documents.

#include <cstdint>
#include <string>

#include "foundation/rect_record.h"

class TByteBuffer;
class TObj;

struct TSessionModuleHooks {
  // The module of the kind (1 texts, 2 tools) and name; substitute tries
  // the module's replacement name, placeholder answers a stand-in module of
  // that name when it is still missing.
  TObj* (*getModuleType)(int16_t kind, const std::string& name, bool placeholder, bool substitute) = nullptr;
  std::string (*moduleName)(TObj* module) = nullptr;
  // The module is of the class the document wants (a text for kind 1, a
  // tool for kind 2).
  bool (*isModuleOfKind)(TObj* module, int16_t kind) = nullptr;
};
extern TSessionModuleHooks gSessionModuleHooks;

// The module kind whose name a document code stores first: 1 for search
// windows, reference and verse lists and text browsers, 2 for tool search
// windows; 0 for codes that store none here.
int16_t SessionModuleKind(int32_t code);

// Reads the stored name at pos (moving past it) and obtains the module of
// the code's kind; nil when the name is damaged or no module of the right
// class is there. A search window (code 1) logs what it opened.
TObj* ReadSessionModule(int32_t code, TByteBuffer& buffer, int32_t& pos, std::string& storedName);

// "OpenSearchDocument substitute:" stored " --> " actual, or
// "OpenSearchDocument:" stored when the names agree.
std::string SearchDocumentLogLine(const std::string& stored, const std::string& actual);

// Analysis windows 14 to 16 store their window rectangle, but only outside
// a workspace group; the graph (17) never does.
bool SessionRecordHasWindowRect(int32_t code, bool insideGroup);
// Four 16-bit values (top, left, bottom, right); false when cut short.
bool ReadSessionWindowRect(TByteBuffer& buffer, int32_t& pos, bool swap, Rect& rect);
