// SPDX-License-Identifier: GPL-3.0-or-later
// The program's fonts, handed to the runtime as it starts.
#pragma once

#include "runtime/definition.h"

const runtime::Fonts& programFonts();
