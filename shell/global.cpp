#include "shell/global.h"
