#pragma once
// The procedures of the dialogs built from dialog descriptions: modal dialogs
// ("QuorvaDialog", the top of the modal stack, never gated), modeless dialogs
// ("QuorvaModelessDialog") and sheets ("QuorvaSheet"). Each keeps the active
// dialog window, whose keyboard handling comes first.

class TTargetWindow;

// Registers the three procedures (false removes them).
void InstallDialogProcedures(bool install = true);

// The document kind of the setup assistant.
constexpr int kSetupAssistantKind = 60;
// The user closes the setup assistant: its window closes, and when no
// workspace window is left on screen the program ends, so that nothing keeps
// running unseen. True when the window was the setup assistant.
bool CloseSetupAssistant(TTargetWindow* window);
