#pragma once
// Moved to battle/theme/ (below the dress-up screens that read it); this path is kept for code
// written against it.
#include "battle/theme/custom_theme_data.h"
