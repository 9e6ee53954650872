// The program object's link-zone and command-search operations, which the
// framework's callers reach through the application.

#include "app/commands/link_zones.h"
#include "app/commands/new_windows.h"
#include "app/core/proto_prog.h"

void TProtoProg::CloseLinkZones(TDocument* departing) { ::CloseLinkZones({}, departing); }

void TProtoProg::CloseOrphanLinkZones() { ::CloseOrphanLinkZones(nullptr, nullptr); }

bool TProtoProg::OpenCommandSearch(const std::string& moduleName, const std::u16string& text) {
  return ::OpenCommandSearch(moduleName, text);
}
