#pragma once
// Downloads into the photo cache: the engine's writable folder, one file per URL named by the
// URL's MD5 digest (32 lowercase hexadecimal digits, no extension). A file is only ever put in
// place whole: it is written beside its final name and renamed once the write has succeeded.
//
// Each download is one NetTools, made by create(); it lives until its request ends, then goes.

#include "engine/platform/HttpClient.h"

#include <functional>
#include <memory>
#include <string>

class NetTools : public std::enable_shared_from_this<NetTools> {
public:
    // onError codes.
    static constexpr int kNoResponse = 1;
    static constexpr int kRequestFailed = 2;
    static constexpr int kNotStored = 3; // the cache file could not be written

    std::function<void(const char* url)> onSuccess;
    std::function<void(const char* url, int code)> onError;
    std::function<void(const char* url)> onParseError;

    static std::shared_ptr<NetTools> create();
    ~NetTools();

    // done(path) with the cache path, or done(nullptr) when there is no picture. Without
    // forceDownload a cached file is reported at once.
    static void asyncLoadImageFromUrl(const char* url, std::function<void(const char*)> done,
                                      bool forceDownload);
    // GET url (the request tag is the URL); checkImage refuses a body that is not a picture.
    void download(const char* url, bool checkImage);
    static std::string getLocalFullFileNameByUrl(const char* url);

    // The web client's answer: reports and stores as described above. Public so the cache rules
    // can be checked without a network.
    void handleResponse(const std::string& url, const eng::HttpResponse& response, bool checkImage);
    // Writes data to path through a temporary file; false leaves no file at path's temporary name
    // and path as it was.
    static bool storeWhole(const std::string& path, const std::vector<char>& data);

    // Downloads alive now.
    static int liveCount();

private:
    NetTools();
};
