#include "app/wiring/sets_settings_files.h"

#include <memory>

#include "settings/lists/combined_texts.h"
#include "settings/lists/interlinear_sets.h"

TNewSettingsFile* NewSetsSettingsFile(bool interlinear) {
  std::unique_ptr<TOwnFolderSettingsFile> file;
  if (interlinear) file = std::make_unique<TInterlinearsFile>();
  else file = std::make_unique<TCombinedTextSettingsFile>();
  return file->ConstructionFailed() ? nullptr : file.release();
}
