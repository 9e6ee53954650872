#include "app/wiring/lower_layer_services.h"

#include "app/wiring/full_screen_services.h"
#include "app/wiring/library_author_search.h"
#include "app/wiring/module_info_services.h"
#include "app/wiring/tab_menu_services.h"
#include "app/wiring/window_zoom_services.h"

#include "framework/target/command_dispatch.h"
#include "framework/target/support_files.h"

namespace {
bool gInstalled = false;
}  // namespace

void InstallLowerLayerServices() {
  if (gInstalled) return;
  gInstalled = true;
  InstallWordToolServices();
  InstallDocumentServices();
  InstallControlServices();
  InstallSettingsListServices();
  InstallNotesServices();
  InstallProgramSettingsServices();
  InstallSyntaxServices();
  InstallToolServices();
  InstallImportServices();
  InstallModuleInstallServices();
  InstallModuleInfoServices();
  InstallWindowZoomServices();
  InstallTabMenuServices();
  InstallFullScreenServices();
  InstallModuleSessionServices();
  InstallToolEntryServices();
  InstallToolWindowHoverServices();
  InstallDocumentExportServices();
  InstallFormatServices();
  InstallEntryCommandServices();
  InstallLibraryItemServices();
  InstallLibraryAuthorSearch();
  // The application menu's Move Texts Folder… and Install Updated Fonts.
  gCommandDispatchHooks.selectModuleLocation = &DoSelectModuleLocation;
  gCommandDispatchHooks.installFontRevision = &InstallFontRevision;
}

void RemoveLowerLayerServices() {
  if (!gInstalled) return;
  gInstalled = false;
  gCommandDispatchHooks = TCommandDispatchHooks{};
  RemoveDocumentExportServices();
  RemoveToolEntryServices();
  RemoveModuleSessionServices();
  RemoveModuleInfoServices();
  RemoveWindowZoomServices();
  RemoveTabMenuServices();
  RemoveFullScreenServices();
  RemoveEntryCommandServices();
  RemoveLibraryAuthorSearch();
  RemoveLibraryItemServices();
  RemoveFormatServices();
  RemoveModuleInstallServices();
  RemoveImportServices();
  RemoveToolServices();
  RemoveSyntaxServices();
  RemoveProgramSettingsServices();
  RemoveNotesServices();
  RemoveSettingsListServices();
  RemoveControlServices();
  RemoveDocumentServices();
  RemoveWordToolServices();
}
