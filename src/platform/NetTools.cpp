/*
 * Fetches URLs into the photo cache and reports the outcome through callbacks.
 * asyncLoadImageFromUrl() answers from the cache when it may; otherwise it makes a NetTools, sets
 * its callbacks and starts download(). The answer goes to handleResponse(), which checks it, has
 * storeWhole() write it, and calls at most one callback. The pending request's callback keeps the
 * object alive meanwhile.
 */
#include "platform/NetTools.h"

#include "platform/Md5.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

#include <atomic>
#include <cstdio>

namespace {
// Counts objects from constructor to destructor; atomic, so the count holds even if they are made
// and destroyed on different threads.
std::atomic<int> gLive{0};
}

NetTools::NetTools() { ++gLive; }
NetTools::~NetTools() { --gLive; }

int NetTools::liveCount() { return gLive.load(); }

std::shared_ptr<NetTools> NetTools::create() { return std::shared_ptr<NetTools>(new NetTools()); }

std::string NetTools::getLocalFullFileNameByUrl(const char* url)
{
    return eng::FileUtils::getInstance().getWritablePath() + Md5::hex(url ? url : "");
}

void NetTools::asyncLoadImageFromUrl(const char* url, std::function<void(const char*)> done,
                                     bool forceDownload)
{
    // A null url is hashed as the empty string, here and in download().
    const std::string path = getLocalFullFileNameByUrl(url);
    // On a cache hit done runs before this function returns, so a caller must be ready for it at
    // once. The path is valid only during the call, because it points into a local string.
    if (!forceDownload && eng::FileUtils::getInstance().isFileExist(path)) {
        if (done)
            done(path.c_str());
        return;
    }
    auto tools = create();
    tools->onSuccess = [done](const char* u) {
        const std::string cached = getLocalFullFileNameByUrl(u);
        if (done)
            done(cached.c_str());
    };
    // All failures reach done as nullptr, even when a forced download fails while an older cached
    // file is still in place.
    tools->onError = [done](const char*, int) {
        if (done)
            done(nullptr);
    };
    tools->onParseError = [done](const char*) {
        if (done)
            done(nullptr);
    };
    tools->download(url, true);
}

void NetTools::download(const char* url, bool checkImage)
{
    // Copied because the answer may come after the caller's url pointer has gone.
    const std::string target = url ? url : "";
    eng::HttpRequest request;
    request.url = target;
    request.tag = target;
    // The request holds the only reference, in a holder that the answer empties: this download
    // goes as soon as its answer has been handled (whoever still keeps a copy of the callback),
    // or with the last copy when the answer is dropped.
    auto holder = std::make_shared<std::shared_ptr<NetTools>>(shared_from_this());
    request.callback = [holder, target, checkImage](const eng::HttpResponse& response) {
        // Copies of the callback share one holder, so emptying it here counts for all of them; a
        // second call finds self null and does nothing.
        std::shared_ptr<NetTools> self = std::move(*holder);
        if (self)
            self->handleResponse(target, response, checkImage);
    };
    eng::HttpClient::getInstance().send(std::move(request));
}

// The checks run from transport to content to disk and each failure returns, so a body is stored
// only after passing them all, and onSuccess means the file is in place.
void NetTools::handleResponse(const std::string& url, const eng::HttpResponse& response, bool checkImage)
{
    if (!response.gotResponse) {
        if (onError)
            onError(url.c_str(), kNoResponse);
        return;
    }
    if (!response.succeeded) {
        if (onError)
            onError(url.c_str(), kRequestFailed);
        return;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(response.body.data());
    if (checkImage && !eng::Image::isImage(bytes, response.body.size())) {
        if (onParseError)
            onParseError(url.c_str());
        return;
    }
    if (!storeWhole(getLocalFullFileNameByUrl(url.c_str()), response.body)) {
        eng::log("download of %s could not be stored", url.c_str());
        if (onError)
            onError(url.c_str(), kNotStored);
        return;
    }
    if (onSuccess)
        onSuccess(url.c_str());
}

bool NetTools::storeWhole(const std::string& path, const std::vector<char>& data)
{
    const std::string temp = path + ".part";
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file)
        return false;
    const size_t written = data.empty() ? 0 : std::fwrite(data.data(), 1, data.size(), file);
    const bool closed = std::fclose(file) == 0;
    // Closing flushes buffered data and can fail even when fwrite reported every byte, so its
    // result counts too. The rename comes last; until then the old file at path is untouched.
    if (written != data.size() || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}
