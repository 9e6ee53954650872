#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "framework/application/application.h"
#include "framework/application/application_qt.h"
#include "platform/services/alerts.h"

TEST(ApplicationQt, AlertReportGoesToTheClipboard) {
  const std::u16string saved = LastAlertText;
  LastAlertText = u"The file \u201CNotes\u201D could not be opened.";
  InstallApplicationQtHooks();
  ASSERT_NE(gCopyAlertReportHook, nullptr);
  gCopyAlertReportHook();
  const QString text = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(text.startsWith(QString::fromStdString(GetBuildDescription()) + "\r\n"));
  EXPECT_TRUE(text.endsWith(QString::fromStdU16String(LastAlertText)));
  LastAlertText = saved;
  gCopyAlertReportHook = nullptr;
}
