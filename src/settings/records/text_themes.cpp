#include "settings/records/text_themes.h"

TextThemeRec gTextThemes[kTextThemeTableSize];
