#pragma once
// What the build is called, for logs and the window title fallback.

namespace app {
const char* buildName();
}
