#pragma once
// What a passage report says of a pane window: the current pane's module and
// its version from the module file's header, the reference of the verses the
// pane shows (a tool's paragraph with its number), the selection and the
// program link to it. Installed as the application core's report parts.

#include <cstdint>

class TDocument;
struct TPassageReportParts;

void PaneReportParts(TDocument* document, int16_t kind, TPassageReportParts& parts);

void InstallPaneReportParts();
void RemovePaneReportParts();
