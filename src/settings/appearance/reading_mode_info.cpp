#include "settings/appearance/reading_mode_info.h"

#include "settings/records/pane_display_rec.h"

TReadingModeSaveInfo::TReadingModeSaveInfo() : savedDisplay(std::make_unique<TPaneDisplayRec>()) {}

TReadingModeSaveInfo::~TReadingModeSaveInfo() = default;
