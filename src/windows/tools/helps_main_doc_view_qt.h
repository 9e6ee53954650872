#pragma once
// The toolkit's side of a tool window's picture drag: a QDrag with the
// dragged picture, faded to 0.6 opacity, under the program's private link
// type.

#include <QString>

class QDrag;
class QMimeData;
class QWidget;
class THelpsMainDoc;
struct TToolLinkDrag;

inline const QString kToolLinkMime = QStringLiteral("application/x-quorva-tool-link");

// Puts the link's data and the image the window made for it on the drag.
void FillToolLinkDrag(QDrag& drag, THelpsMainDoc* doc, const TToolLinkDrag& link);
// The drag of the link from the widget, showing the image the window made for
// it (none when it made none).
QDrag* NewToolLinkDrag(QWidget* source, THelpsMainDoc* doc, const TToolLinkDrag& link);
// Decodes a link drag's data: false for any other data.
bool ToolLinkOf(const QMimeData* data, QString& tool, int& kind, int& number);

// Tool windows drag their range links as pictures; called once at start-up.
void InstallHelpsMainDocViewsQt();
