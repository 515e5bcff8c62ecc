#pragma once
// The surface type lives in core/surface.h, below the platform that presents it.
#include "core/surface.h"
