#pragma once
// Icon handles measured and released through the widget toolkit.

#include "platform/images/icon_measure.h"

// Makes GetIconSize and DestroyIconAndNil work on the toolkit's icons.
void InstallQtIconHandleOps();
