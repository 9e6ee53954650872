#pragma once
// Hebrew clusters (a consonant with the points and accents after it) rewritten
// into the visual-order layouts of three Hebrew fonts of other parties, and
// Hebrew typed in a visual-order layout brought into the program's layout.

#include <string>

// Byte 0 in a converted cluster marks a deleted character. swap is set for a
// cluster that was a single point: the exporter writes it before the
// preceding character. For SPTiberian the exporter has put a placeholder 0
// after every c, v and 0xD1.
void HebrewClusterToSPTiberian(std::string& cluster, bool& swap);
// Hebraica with hebraica true, SuperHebrew with it false.
void HebrewClusterToHebraica(std::string& cluster, bool hebraica, bool& swap);
void HebrewImportToLegacy(const std::string& source, std::string& result);
