#pragma once
// The picture links of a tool or user tool: its entries' hyperlinks read
// through the tool's display list, its pictures by number. Entries are
// numbered as the picture window keeps them (entry value - 32767).

#include <memory>
#include <string>

#include "windows/picture/picture_navigation.h"

class THelpsVersion;

class TToolPictureLinks : public TPictureLinkSource {
 public:
  // The tool stays the module list's; it is not freed here.
  explicit TToolPictureLinks(THelpsVersion* tool) : fTool(tool) {}
  std::string ClassName() const override { return "TToolPictureLinks"; }
  int32_t FirstEntry() override;
  int32_t EntryCount() override;
  bool ReadEntryLinks(int32_t entry, std::vector<TPictureLink>& links) override;
  // A picture refused for lack of memory alerts (7008 #15).
  TQuorvaPic* ReadPicture(int32_t number) override;

 private:
  THelpsVersion* fTool;
};

// The picture links of the tool or user tool of that name (nil when neither
// opens). The answer stays valid until the next call.
TPictureLinkSource* ToolPictureLinksFor(const std::string& moduleName);
// Installs the tools' and the user-notes files' picture links as the
// picture windows' link sources.
void InstallPictureLinkSources();
