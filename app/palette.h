#pragma once

// The program's colours live in core/, where every window's folder can reach them.
#include "core/program_colours.h"
