#pragma once
// The notification panel: a white rounded label with one line of text,
// centred on a screen rectangle, in a borderless window that takes no
// activation. The application object fades it in and out
// (notification_fade.h); a click closes it at the next turn.

#include <cstdint>
#include <string>

#include "documents/core/text_documents.h"
#include "controls/target_custom_view.h"
#include "foundation/rect_record.h"

class TWindow;

inline constexpr int16_t kNotificationDocKind = 109;
inline constexpr int16_t kNotificationWindowKind = 330;
inline constexpr const char* kNotificationFont = "LatoPS-400/FMT";
inline constexpr float kNotificationFontSize = 12;

// The panel's frame for a message textWidth wide: 24 wider than the text and
// 24 high, centred on the reference rectangle (screen coordinates).
Rect NotificationPanelFrame(const Rect& reference, int32_t textWidth);

class TNotificationDoc : public TProtoGraphDoc {
 public:
  // The message: entry index of string list list with the insert filled in.
  TNotificationDoc(TQuorvaModel* owner, int16_t list, int16_t index, const std::u16string& insert);
  // Stops the fade and makes the application forget the panel when it is the
  // one it shows.
  ~TNotificationDoc() override;
  int16_t GetDocKind() override { return kNotificationDocKind; }
  int16_t GetMinWindowExtent(bool vertical) override { return 0; }
  // The window's paint draws the panel through its view.
  void RedrawNow() override;
  std::string ClassName() const override { return "TNotificationDoc"; }

  std::u16string fMessage;
  // fOpacity (TProtoGraphDoc) starts at 0 here.
};

// Drawn on a view window of its own, as every document view of a window is.
class TNotificationDocView : public TTargetCustomView {
 public:
  using TTargetCustomView::TTargetCustomView;
  void Draw(bool& drawn) override;
  void Click(const QuorvaEvent& event, bool& handled, Point p) override;
  std::string ClassName() const override { return "TNotificationDocView"; }
};

// The panel's window for the fader, made with its document: a no-keyboard
// overlay, transparent at first, sized and placed for the message and shown;
// nil when the window system made none.
TWindow* OpenNotificationWindow(int16_t list, int16_t index, const Rect& reference, const std::u16string& insert);

// Registers the panel's view and installs the notification members of the
// fade hooks with the application timers; the remove routine takes them back.
void InstallNotificationPanel();
void RemoveNotificationPanel();
