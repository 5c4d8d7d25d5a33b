/*
 * Keeps the process-wide store and the bookkeeping of nested groups. A Group gets a serial from
 * openGroup and hands it to closeGroup, which turns its place in _openGroups into the level given
 * to the virtual hooks. gStoreMutex guards only the global pointer, not the group list.
 */
#include "engine/platform/Store.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/SqliteStore.h"

#include <algorithm>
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

// Destroys the previous store, so references obtained earlier from getInstance() must no longer be
// used.
void Store::setInstance(std::unique_ptr<Store> store)
{
    std::lock_guard<std::mutex> lock(gStoreMutex);
    gStore = std::move(store);
}

// ---- groups -----------------------------------------------------------------------------------

unsigned Store::openGroup()
{
    // Serials tell a group that an outer one already ended from a newer group at its level.
    if (++_lastGroupSerial == 0)
        ++_lastGroupSerial;
    _openGroups.push_back(_lastGroupSerial);
    beginGroupLevel(static_cast<int>(_openGroups.size()));
    return _lastGroupSerial;
}

void Store::closeGroup(unsigned serial, bool keep)
{
    const auto it = std::find(_openGroups.begin(), _openGroups.end(), serial);
    // An outer group that ended first took this one with it.
    if (it == _openGroups.end())
        return;
    const int level = static_cast<int>(it - _openGroups.begin()) + 1;
    // With serials {4, 5, 6} open, closing 4 ends levels 3 and 2 first, then level 1 with the
    // caller's keep.
    for (int inner = static_cast<int>(_openGroups.size()); inner > level; --inner)
        endGroupLevel(inner, true);
    endGroupLevel(level, keep);
    _openGroups.erase(it, _openGroups.end());
}

Store::Group::Group(Store& store) : _store(store), _serial(store.openGroup()) {}

Store::Group::~Group() { end(true); }

void Store::Group::commit() { end(true); }

void Store::Group::cancel() { end(false); }

void Store::Group::end(bool keep)
{
    if (_serial == 0)
        return;
    _store.closeGroup(_serial, keep);
    // openGroup never issues 0, so later end() calls, including the destructor's, do nothing.
    _serial = 0;
}

} // namespace eng
