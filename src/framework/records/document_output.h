#pragma once
// Saving a document's output (an export format, a picture) to a file. The
// content is written into a temporary file beside the target, which replaces
// the target only once the whole write succeeded: a failed write leaves the
// file the user already had untouched and no partial file behind.

#include <cstdint>
#include <functional>

class TFile;

// Writes the content into the open file at its start; sets error on failure.
using TFileContentWriter = std::function<void(TFile* file, bool& error)>;

// Does nothing once error is set. The target may or may not exist yet; a
// target that existed keeps its permission bits, a new one gets those of any
// newly made file. Failures to make, write or
// move the temporary file set error and go through the file layer's alert.
void SaveThroughTemporaryFile(TFile* file, const TFileContentWriter& write, bool& error);
