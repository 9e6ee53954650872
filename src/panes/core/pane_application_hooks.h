#pragma once
// What the pane layer installs into the application level below it: the
// print-or-save sheet, the notes text element of horizontal notes panes and
// the current pane the new-window commands ask about;
// with them the pane texts' element makers and interlinear rows.
// The application core calls this once at start-up.
void InstallPaneApplicationHooks();
