#include "app/values.h"
