#include "windows/browser/text_browser_doc_qt.h"

#include <QFont>
#include <QPrinter>

#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/services/alert_routing.h"
#include "windows/browser/text_browser_doc.h"
#include "windows/browser/text_browser_widget_qt.h"

namespace {

TBrowserRowContent ContentOf(const TBrowserExportText& text) {
  TBrowserRowContent row;
  row.title = QString::fromUtf8(text.title.empty() ? text.name : text.title);
  if (text.canShow)
    for (const std::string& verse : text.verses) row.verses << QString::fromUtf8(verse);
  return row;
}

}  // namespace

std::vector<TBrowserRowContent> BrowserRowContents(TTextBrowserDoc& doc) {
  std::vector<TBrowserRowContent> rows;
  for (const TBrowserExportText& text : doc.AllRowTexts())
    if (text.opens) rows.push_back(ContentOf(text));
  return rows;
}

void InstallBrowserRowMeasure(TTextBrowserDoc& doc, int width, const QFont& font) {
  doc.fRowMeasure = [width, font](const TBrowserExportText& text, int32_t) {
    return MeasureBrowserRow(ContentOf(text), width, font);
  };
}

void ShowBrowserRows(TTextBrowserDoc& doc, TTextBrowserWidget& widget) { widget.SetTexts(BrowserRowContents(doc)); }

TBrowserPrintResult PrintTextBrowser(TTextBrowserDoc& doc, QPrinter& printer, int clipWidth) {
  const TBrowserPrintResult result =
      PrintBrowserTexts(printer, BrowserRowContents(doc), clipWidth, GetBoolSetting(kSettingPrintWindowWidth));
  if (!result.ok && result.alertList != 0)
    ShowAlertMac(static_cast<int16_t>(result.alertList), static_cast<int16_t>(result.alertIndex), "");
  return result;
}
