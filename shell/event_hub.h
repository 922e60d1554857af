#pragma once
// Moved to shell/base/ (below the player's state); this path is kept for code written against it.
#include "shell/base/event_hub.h"
