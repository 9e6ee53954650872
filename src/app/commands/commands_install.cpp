#include "app/commands/commands_install.h"

#include "app/commands/companion_windows.h"
#include "app/commands/full_screen.h"
#include "app/commands/slide_show.h"
#include "app/core/app_core.h"
#include "framework/application/application.h"

void InstallCoreCommandServices() {
  TAppLayerHooks& h = gAppLayerHooks;
  h.toggleLibraryWindow = [](bool show) { ToggleLibraryWindow(TheApplication(), show); };
  h.toggleKeyCharPalette = &ToggleKeyCharPalette;
  h.toggleHilitePalette = &ToggleHilitePalette;
  h.toggleInstantDetailsWindow = [](bool show) { ToggleInstantDetailsWindow(TheApplication(), show); };
  if (gSlideShowHooks.setFullScreen == nullptr) gSlideShowHooks.setFullScreen = &SetFullScreen;
}
