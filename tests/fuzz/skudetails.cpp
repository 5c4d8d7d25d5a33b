// The store's price list comes from the host: any text must give rows of plain texts, never crash
// (a member of the wrong type is skipped, not asserted on).
#include "platform/TesselBridge.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<BillingTableSet> rows = TesselBridge::parseSkuDetails(text);
    // Every row comes from one element of the array, so there are never more rows than bytes.
    if (rows.size() > size)
        std::abort();
    return 0;
}
