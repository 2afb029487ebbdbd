#include "low/Low.h"
#include <low/Low.h>
