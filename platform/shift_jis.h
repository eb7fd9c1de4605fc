#pragma once

// The Shift-JIS helpers moved to text/; this name stays only until the name sort includes them
// from there.
#include "text/shift_jis.h"
