#pragma once
// The settings files of the interlinear sets and the combined texts.

class TNewSettingsFile;

// A new file on the preferences folder (a new one gets its defaults); nil
// when it could not be made or read. The caller owns it.
TNewSettingsFile* NewSetsSettingsFile(bool interlinear);
