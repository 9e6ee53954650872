#pragma once
// The partner edition's branding file beside the program: when it names the
// partner edition, the program runs as that edition.

#include <string>
#include <vector>

// The name of the one partner edition the branding file can select.
inline constexpr const char* kWhiteLabelEditionName = "Quorvandel Partner";

// The branding file's records: each a length byte and that many bytes,
// scrambled by their position in the record. Reading stops at the first
// record that does not fit in the data.
std::vector<std::string> ReadBrandRecords(const std::string& data);
// The edition the branding file at path names: empty when the file is
// missing, unreadable, does not start with the record "Whitelabel", or names
// no edition.
std::string ReadWhiteLabelFile(const std::string& path);
// Reads the branding file from the Resources folder (named by string 41 of
// list 500 followed by "Whitelabel") and sets the white-label edition when it
// names the partner edition; the regular program otherwise.
void ReadWhiteLabelBranding();
