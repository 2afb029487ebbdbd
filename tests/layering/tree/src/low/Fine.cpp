#include "Low.h"
#include "low/Low.h"
#include "../low/Low.h"
#include <low/Low.h>
#include <QString>
#include "moc_Fine.cpp"
