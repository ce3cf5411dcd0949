#include "app/values.h"
#include "app/qt/codepage.h"
