#pragma once
// The toolkit's side of dragging: drags run as QDrag with the program's own
// MIME types, windows registered for drops get a drop filter, and the end of
// a drag reaches the window that started it.

#include <QMimeData>
#include <QString>
#include <functional>
#include <memory>

#include "qvnutils/drag_drop.h"

class QDrag;
class QWidget;

// The program's private formats.
inline const QString kQuorvaDataObjectMime = QStringLiteral("application/x-quorva-data-object");
inline const QString kQuorvaDataDictionaryMime =
    QStringLiteral("application/x-quorva-data-dictionary");
inline const QString kRichTextMime = QStringLiteral("text/rtf");

// The MIME data a drag of these formats carries.
std::unique_ptr<QMimeData> NewDragMimeData(const QvnDragFormat* formats, int32_t count);

// Runs a prepared QDrag; tests replace it so no modal loop runs. Nil: exec
// with the allowed actions.
extern std::function<Qt::DropAction(QDrag& drag, Qt::DropActions allowed)> gQtDragExec;

// Runs the drag (through gQtDragExec when set) and lets it go afterwards. A
// drop may rebuild the widget the drag hangs on, which frees the drag with
// it, so the drag is not touched again once it is gone.
Qt::DropAction ExecQtDrag(QDrag* drag, Qt::DropActions allowed);

// The library's provider on the toolkit (what InstallQtDragAndDrop hands in).
QvnDragProvider QtDragProvider();

// Hands the provider to the utility library, points the models' drag data at
// the store and the selection colour at the toolkit's highlight; idempotent.
void InstallQtDragAndDrop();
