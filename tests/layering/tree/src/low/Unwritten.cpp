#include "high/NotYet.h"
