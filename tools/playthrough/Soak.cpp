#include "Soak.h"

int runSoak(const FlowOptions&, const LineSink&) { return 2; }
