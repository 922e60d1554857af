#include "shell/base/global.h"
