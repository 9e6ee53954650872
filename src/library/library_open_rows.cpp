// Opening rows of the Library tree.

#include "library/library_open_rows.h"

void OpenLibraryRow(TOrganizeNode*, int32_t, int32_t, const TLibraryOpenSite&, const std::u16string&) {}

void OpenAllInFolder(TOrganizeNode*, const TLibraryOpenSite&) {}

void GetTargetDocument(const TLibraryOpenSite&, TDocument*& document, TWindow*& targetWindow) {
  document = nullptr;
  targetWindow = nullptr;
}
