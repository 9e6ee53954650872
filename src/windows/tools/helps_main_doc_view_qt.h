#pragma once
// The toolkit's side of a tool window's link drag: a QDrag with a picture of
// the pressed link at 0.6 opacity under the program's private link type.

#include <QString>

class QDrag;
class QMimeData;
class QWidget;
class THelpsMainDoc;
struct TToolLinkDrag;

inline const QString kToolLinkMime = QStringLiteral("application/x-quorva-tool-link");
inline constexpr double kToolLinkDragOpacity = 0.6;

// The drag of the link from the widget (nil: no picture).
QDrag* NewToolLinkDrag(QWidget* source, THelpsMainDoc* doc, const TToolLinkDrag& link);
// Decodes a link drag's data: false for any other data.
bool ToolLinkOf(const QMimeData* data, QString& tool, int& kind, int& number);

// Tool windows drag their range links as pictures; called once at start-up.
void InstallHelpsMainDocViewsQt();
