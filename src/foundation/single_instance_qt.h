#pragma once
// Connects the hand-over server to the Qt event loop.

class THandOverServer;

// From now on the event loop takes the server's connections as they arrive
// (needs a running QCoreApplication; the server must outlive the attachment).
void AttachHandOverServer(THandOverServer& server);
// Stops watching the server (before it is closed).
void DetachHandOverServer();
