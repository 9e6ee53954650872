#pragma once
// The browser window's rows and printout drawn with Qt: each text of the
// list as a row widget of the clip view, row heights measured by laying the
// row out, and every text printed one after another.

#include <vector>

#include "windows/browser/text_browser_view_qt.h"

class QFont;
class QPrinter;
class TTextBrowserDoc;
class TTextBrowserWidget;

// Every text of the list as a row shows it (a text lacking the passage: its
// title only).
std::vector<TBrowserRowContent> BrowserRowContents(TTextBrowserDoc& doc);
// Rows are measured at the list area's width in the font.
void InstallBrowserRowMeasure(TTextBrowserDoc& doc, int width, const QFont& font);
// The widget shows the browser's texts.
void ShowBrowserRows(TTextBrowserDoc& doc, TTextBrowserWidget& widget);
// Prints every text; with "printwindowwidth" on, a page narrower than the
// list area less the title column prints nothing and shows alert 7500/31.
TBrowserPrintResult PrintTextBrowser(TTextBrowserDoc& doc, QPrinter& printer, int clipWidth);
