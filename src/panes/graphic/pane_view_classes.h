#pragma once
// The view classes the application makes for pane models: a pane's view kind
// is 2000 plus its kind.

void InstallPaneViewClasses();
