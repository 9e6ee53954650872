// Controls: a user text's drag carries the documents layer's drag formats.

#include "app/wiring/lower_layer_services.h"
#include "controls/user_text_controls.h"
#include "documents/drag/text_drag.h"

void InstallControlServices() { gAddTextDragDataHook = &AddTextDragData; }

void RemoveControlServices() { gAddTextDragDataHook = nullptr; }
