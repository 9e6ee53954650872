#include "controls/web_control_hooks.h"

TWebControlHooks gWebControlHooks;
