#pragma once
// The procedures of overlay windows: borderless windows above the others that
// never take the activation. Keyboard overlays ("QuorvaOverlayWnd") take keys
// and clicks through the shared handlers; the others ("QuorvaOverlayNoKeyboard",
// among them the drag feedback) take no input at all.

// Registers the two procedures (false removes them).
void InstallOverlayProcedures(bool install = true);
