/*
 * Opens libcurl with dlopen, looks up its functions by name into a table of pointers, and runs its
 * global initialisation. The first call of load() does all of this through open_library(); later
 * calls get the same outcome, success or failure, without another try. The table is handed out
 * only when every step has succeeded, and otherwise the stored reason is copied to each caller
 * that passes an error string.
 */
#include "platform/services/curl_library.h"

#include <dlfcn.h>

namespace holdout {
namespace {

#ifdef __ANDROID__
constexpr const char* kLibraryName = "libcurl.so";
#else
constexpr const char* kLibraryName = "libcurl.so.4";
#endif

std::string last_dl_error() {
    // dlerror() gives null when no error is pending, and a std::string must not be built from
    // null.
    const char* text = dlerror();
    return text ? text : "unknown error";
}

template <typename Function>
bool find(void* library, const char* name, Function& out, std::string& error) {
    out = reinterpret_cast<Function>(dlsym(library, name));
    if (!out) error = last_dl_error();
    return out != nullptr;
}

// Stops at the first name not found, so error tells of that one and c may be left partly filled.
bool find_all(void* library, CurlLibrary& c, std::string& error) {
    return find(library, "curl_easy_init", c.easy_init, error) &&
           find(library, "curl_easy_cleanup", c.easy_cleanup, error) &&
           find(library, "curl_easy_setopt", c.easy_setopt, error) &&
           find(library, "curl_easy_getinfo", c.easy_getinfo, error) &&
           find(library, "curl_easy_strerror", c.easy_strerror, error) &&
           find(library, "curl_multi_init", c.multi_init, error) &&
           find(library, "curl_multi_cleanup", c.multi_cleanup, error) &&
           find(library, "curl_multi_add_handle", c.multi_add_handle, error) &&
           find(library, "curl_multi_remove_handle", c.multi_remove_handle, error) &&
           find(library, "curl_multi_perform", c.multi_perform, error) &&
           find(library, "curl_multi_info_read", c.multi_info_read, error);
}

struct Opened {
    CurlLibrary curl;
    bool found = false;
    std::string reason;
};

Opened open_library() {
    Opened opened;
    // Never closed: TLS libraries under it register exit handlers of their own.
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        opened.reason = last_dl_error();
        return opened;
    }
    // decltype only takes the type from the header, so the program needs no link-time reference to
    // curl_global_init.
    decltype(&curl_global_init) global_init = nullptr;
    if (!find(library, "curl_global_init", global_init, opened.reason) ||
        !find_all(library, opened.curl, opened.reason))
        return opened;
    // Once, before the first handle. Nothing else in the program calls into libcurl, and the
    // static below is initialised by one thread while any other waits, so no call overlaps it.
    const CURLcode code = global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) {
        opened.reason = std::string("curl_global_init: ") + opened.curl.easy_strerror(code);
        return opened;
    }
    opened.found = true;
    return opened;
}

}  // namespace

const CurlLibrary* CurlLibrary::load(std::string* error) {
    static const Opened opened = open_library();
    if (!opened.found && error) *error = opened.reason;
    return opened.found ? &opened.curl : nullptr;
}

}  // namespace holdout
