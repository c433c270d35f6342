#pragma once

// The glyph quad of a laid-out run lives with the glyph atlas's other glyph records.
#include "qelt2/text/glyph.h"
