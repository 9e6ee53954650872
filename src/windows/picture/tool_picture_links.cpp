#include "windows/picture/tool_picture_links.h"

#include "framework/services/help_records.h"
#include "modules/entry/module_entry.h"
#include "modules/tools/helps_display_list.h"
#include "modules/tools/helps_version.h"
#include "modules/usertools/user_version.h"
#include "platform/images/pictures.h"
#include "windows/picture/note_picture_links.h"
#include "windows/picture/picture_doc.h"

int32_t TToolPictureLinks::FirstEntry() { return 1 - kRelativeEntryBase; }

int32_t TToolPictureLinks::EntryCount() {
  return fTool != nullptr && fTool->fDisplayList != nullptr ? fTool->fDisplayList->GetEntryCount() : 0;
}

bool TToolPictureLinks::ReadEntryLinks(int32_t entry, std::vector<TPictureLink>& links) {
  links.clear();
  if (fTool == nullptr || fTool->fDisplayList == nullptr) return false;
  THyperArray* raw = nullptr;
  bool err = false;
  fTool->fDisplayList->ReadEntryHypers(raw, entry, err);
  std::unique_ptr<THyperArray> hypers(raw);
  if (err || hypers == nullptr) return false;
  for (int32_t n = 1; n <= hypers->GetCount(); ++n)
    links.push_back(TPictureLink{hypers->GetHyperType(n), hypers->GetNumRange(n)});
  return true;
}

TQuorvaPic* TToolPictureLinks::ReadPicture(int32_t number) {
  if (fTool == nullptr || fTool->fDisplayList == nullptr) return nullptr;
  bool err = false;
  std::unique_ptr<TQuorvaPic> picture = fTool->fDisplayList->ReadPicture(number, err, true);
  return err ? nullptr : picture.release();
}

TPictureLinkSource* ToolPictureLinksFor(const std::string& moduleName) {
  static std::unique_ptr<TToolPictureLinks> current;
  current.reset();
  if (moduleName.empty()) return nullptr;
  THelpsVersion* tool = GetToolModule(moduleName, 0);
  if (tool == nullptr) tool = GetUserToolModule(moduleName, 0);
  if (tool == nullptr || tool->fDisplayList == nullptr) return nullptr;
  current = std::make_unique<TToolPictureLinks>(tool);
  return current.get();
}

void InstallPictureLinkSources() {
  gPictureLinkSourceHook = &ToolPictureLinksFor;
  gNotePictureLinkSourceHook = &NotePictureLinksFor;
}
