#pragma once
// Window procedures: the handling of one window class of the program. A
// program window's widget (and a view's) offers each event to the procedure of
// its window's class first; what the procedure declines goes on to the
// widget's own handling.

#include <string>

class QEvent;
class TQtNativeWindow;

class TWindowProcedure {
 public:
  virtual ~TWindowProcedure() = default;
  // True when the event was taken.
  virtual bool Event(TQtNativeWindow* window, QEvent* event) = 0;
};

// Sets (borrowed) or, with nil, clears the procedure of a window class.
void SetWindowProcedure(const std::string& className, TWindowProcedure* procedure);
// The procedure of a window class, nil when it has none.
TWindowProcedure* WindowProcedureFor(const std::string& className);
