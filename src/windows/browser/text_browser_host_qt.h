#pragma once
// The browser's list area in a running program: a TTextBrowserWidget laid
// over each browser view's list area in the program window, filled with the
// browser's rows whenever the browser refreshes and freed with the browser.

class TTextBrowserDoc;
class TTextBrowserWidget;

// The widget showing a browser's rows (nil before its view is in a window).
TTextBrowserWidget* TextBrowserWidgetOf(TTextBrowserDoc* browser);

void InstallTextBrowserViewQt();
void RemoveTextBrowserViewQt();
