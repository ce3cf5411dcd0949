#pragma once
// The shell on Win32 (app/shell.h).

#include "app/fatal_error.h"
#include "app/shell.h"
