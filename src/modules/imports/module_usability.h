#pragma once
// Whether a module reference still stands for a usable module: the rest of the
// program asks before it uses a module it was handed earlier.

class TProtoModule;

// True for a module that has been freed (no longer alive) or that stands in
// for one that failed to load; false for nil and for a module that loaded
// normally. Never touches a freed module.
bool IsErrorVersion(const TProtoModule* module);
