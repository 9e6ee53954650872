#include "app/wiring/lower_layer_services.h"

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
}

void RemoveLowerLayerServices() {
  if (!gInstalled) return;
  gInstalled = false;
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
