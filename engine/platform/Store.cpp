#include "engine/platform/Store.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/SqliteStore.h"

#include <mutex>

namespace eng {

namespace {
std::mutex gStoreMutex;
std::unique_ptr<Store> gStore;
} // namespace

Store& Store::getInstance()
{
    std::lock_guard<std::mutex> lock(gStoreMutex);
    if (!gStore)
        gStore = SqliteStore::open(FileUtils::getInstance().getWritablePath() + "UserDefault.sqlite");
    return *gStore;
}

void Store::setInstance(std::unique_ptr<Store> store)
{
    std::lock_guard<std::mutex> lock(gStoreMutex);
    gStore = std::move(store);
}

} // namespace eng
