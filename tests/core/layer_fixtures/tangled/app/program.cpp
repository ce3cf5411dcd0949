#include "pictures/lookup.h"
