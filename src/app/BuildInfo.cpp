#include "app/BuildInfo.h"

namespace app {
const char* buildName() { return "fernwick3"; }
} // namespace app
