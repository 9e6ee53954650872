#pragma once
// Command numbers to menu choices: the 16-bit command identifiers of toolbar
// buttons and command items become (menu, item) pairs for the application's
// menu dispatch, a few of them actions of their own; and the choices of the
// menu bar reach the application, the application menu's bar form (232)
// renumbered as menu 128.

#include <cstdint>

// The toolbar's fixed command identifiers.
enum : uint16_t {
  kCmdLibrary = 4500,
  kCmdDailyReading = 4501,
  kCmdHighlight = 4502,
  kCmdSearchAll = 4503,
  kCmdCharacterPalette = 4504,
  kCmdInstantDetails = 4505,
  kCmdConstruct = 4506,
  kCmdReadyLoad = 4507,
  kCmdUpdates = 4508,
  kCmdSync = 4509,
  kCmdNone = 4510,
  kCmdTimeline = 4511,
  kCmdPreferences = 4512,
  kCmdWindowHelp = 4513,
  kCmdSlideShow = 4514,
  kCmdPrint = 4515,
  kCmdContext = 4516,
  kCmdParsing = 4517,
  kCmdDiagram = 4518,
  kCmdSpeech = 4519,
  kCmdWordChart = 4520,
  kCmdSearchSelection = 4521,
  kCmdStack = 4522,
  kCmdInfoPane = 4523,
  kCmdTextBrowser = 4524,
  kCmdWebBrowser = 4525,
  kCmdDarkMode = 4526,
};

// The application menu as the bar shows it, and as the dispatch knows it.
constexpr int32_t kBarApplicationMenu = 232;
constexpr int32_t kApplicationMenu = 128;

// The menu item a command identifier chooses, as the dispatch below picks
// it (menu 232 already as 128); false for the identifiers that run an
// action of their own instead.
bool CommandMenuChoice(uint16_t commandId, int32_t& menuNumber, int32_t& item);

// Turns a command identifier into the application's command.
void DispatchCommandId(uint16_t commandId);

// A choice from a menu of the bar (or any menu not being tracked): menu 232
// counts as menu 128 with its items renumbered; its items 8 and 10 move the
// support files and install the revised fonts.
void MenuBarChoice(int32_t menuNumber, int32_t item);

// Operations of other parts of the desktop layer, installed by them.
struct TCommandDispatchHooks {
  // Lets the user choose a new location for the support files.
  void (*selectModuleLocation)() = nullptr;
  // Installs the revised program fonts.
  void (*installFontRevision)() = nullptr;
};
extern TCommandDispatchHooks gCommandDispatchHooks;

// Switches between the light and dark appearance; the preferences dialog fills it.
extern void (*gDarkModeSwitchProc)();
