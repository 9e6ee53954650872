#include "framework/application/application_qt.h"

#include <QClipboard>
#include <QGuiApplication>

#include <filesystem>

#include "foundation/debug_log.h"
#include "framework/application/application.h"
#include "framework/strings_file.h"
#include "framework/target/file_dialogs_qt.h"
#include "framework/target/message_pump_progress_qt.h"
#include "framework/target/message_pump_qt.h"
#include "framework/target/paste_out.h"
#include "framework/target/paste_out_qt.h"
#include "framework/target/print_setup_qt.h"
#include "framework/target/video_qt.h"
#include "platform/services/alerts.h"
#include "platform/services/alerts_qt.h"
#include "platform/services/clipboard.h"
#include "platform/services/clipboard_qt.h"
#include "platform/windows/cursors.h"
#include "platform/windows/dragging_qt.h"
#include "platform/drawing/graphics_factories_qt.h"
#include "platform/images/icon_cache_qt.h"
#include "platform/images/icon_measure.h"
#include "platform/images/icon_measure_qt.h"
#include "platform/menus/menus_qt.h"
#include "platform/windows/native_window.h"
#include "platform/drawing/palette_colours.h"
#include "platform/drawing/palette_colours_qt.h"
#include "platform/images/pictures.h"
#include "platform/images/pictures_qt.h"
#include "platform/drawing/rgb_colour_ops.h"
#include "platform/text/text_services.h"
#include "platform/drawing/themed_painting.h"
#include "platform/drawing/themed_painting_qt.h"
#include "platform/text/text_services_qt.h"
#include "platform/windows/window_qt.h"

void CopyAlertReport() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return;
  const QString text = QString::fromStdString(GetBuildDescription()) + QStringLiteral("\r\n") +
                       QString::fromStdU16String(LastAlertText);
  clipboard->setText(text);
}

void ToolkitStartUp() {
  int32_t failStep = 0;
  const int32_t result = CreateGraphicsFactories(failStep);
  if (failStep != 0) ReportGraphicsFactoryFailure(failStep, result);
  // The font table ships with the string lists.
  std::string error;
  const std::filesystem::path table =
      std::filesystem::path(GetStringsResourcesFolder()) / "fonts" / "font_families.json";
  if (!LoadProgramFonts(table.string(), error)) {
    WriteDebugLog("Program fonts not loaded: " + error);
  }
  InstallQtWindowSystem();  // with the input system
  InstallQtIconHandleOps();
  InstallQtPictureToolkit();
  InstallQtClipboard();
  // The utility library's drags, the drag data store and the highlight colour.
  InstallQtDragAndDrop();
  // Menus made from here on show on the toolkit.
  InstallQtMenus();
  InstallQtAlertSink();
  InstallErrorBeepHook();
  InstallQtColorChooser();
  InstallQtSystemControlColors();
  // File dialogs, page setup, event pumping, videos and the primary selection.
  InstallQtFileDialogHost();
  InstallQtPrintSetupHost();
  InstallQtMessagePumpHost();
  InstallQtProgressTimerHost();
  InstallDesktopVideoPlayer();
  InstallPrimarySelectionReader();
}

void ToolkitShutDown() {
  gPrimarySelectionHook = nullptr;
  SetVideoPlayer(nullptr);
  SetMessagePumpHost(nullptr);
  SetProgressTimerHost(nullptr);
  SetPrintSetupHost(nullptr);
  SetFileDialogHost(nullptr);
  gSystemControlColorsProc = nullptr;
  gChooseColorProc = nullptr;
  gErrorBeepHook = nullptr;
  SetAlertSink(nullptr);
  gMenuPeerFactory = nullptr;
  gSystemHighlightColorHook = nullptr;
  QvnUtilsSetDragProvider(nullptr);
  SetClipboardAccess(nullptr);
  SetPictureToolkit(nullptr);
  gIconHandleOps = TIconHandleOps();
  SetInputSystem(nullptr);
  SetNativeWindowSystem(nullptr);
}

void InstallApplicationQtHooks() {
  gCopyAlertReportHook = &CopyAlertReport;
  gApplicationToolkit.startUp = &ToolkitStartUp;
  gApplicationToolkit.shutDown = &ToolkitShutDown;
  gApplicationToolkit.iconToolkit = &QtIconToolkit;
}
