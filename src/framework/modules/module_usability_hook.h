#pragma once
// Whether a module reference handed out earlier may still be used. The module
// entry installs the test at start-up; the layers below it ask here.

class TProtoModule;

// Answers true for a module that was freed or stands in for one that failed
// to load.
using TModuleUsabilityHook = bool (*)(const TProtoModule* module);
void SetModuleUsabilityHook(TModuleUsabilityHook hook);
TModuleUsabilityHook GetModuleUsabilityHook();

// The installed test's answer; without one every module counts as usable.
bool IsModuleUnusable(const TProtoModule* module);
