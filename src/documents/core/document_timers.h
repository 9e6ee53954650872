#pragma once
// The window timers of documents. Each runs on the native window of the
// document's main view with its kind as identifier; the toolkit side keeps the
// system timers behind a host and reports each tick back.

#include <cstdint>

class TTargetDocument;

class TDocumentTimerHost {
 public:
  virtual ~TDocumentTimerHost() = default;
  // Arms a repeating timer; answers its handle, 0 when it was refused.
  virtual uint32_t SetTimer(TTargetDocument* document, int16_t kind, int32_t intervalMs) = 0;
  // False when the timer could not be killed.
  virtual bool KillTimer(TTargetDocument* document, int16_t kind, uint32_t handle) = 0;
};

// Nil until the toolkit installs one: then no timer is ever started.
TDocumentTimerHost* DocumentTimerHost();
void SetDocumentTimerHost(TDocumentTimerHost* host);

// The document timer kinds, in the order the document keeps their handles.
inline constexpr int16_t kDocumentTimerKinds[8] = {15, 16, 17, 103, 18, 19, 20, 22};
// 0-based slot of a kind in that order; -1 for other kinds.
int32_t DocumentTimerSlot(int16_t kind);
// The interval of a kind for a document of docKind, with the settings read now.
int32_t DocumentTimerInterval(int16_t kind, int16_t docKind);

// Installs the toolkit's host (QTimer per document and kind); idempotent.
void InstallQtDocumentTimers();
