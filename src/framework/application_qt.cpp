#include "framework/application_qt.h"

#include <QClipboard>
#include <QGuiApplication>

#include "framework/application.h"
#include "platform/alerts.h"

void CopyAlertReport() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return;
  const QString text = QString::fromStdString(GetBuildDescription()) + QStringLiteral("\r\n") +
                       QString::fromStdU16String(LastAlertText);
  clipboard->setText(text);
}

void InstallApplicationQtHooks() { gCopyAlertReportHook = &CopyAlertReport; }
