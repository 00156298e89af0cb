#pragma once
// libcurl, opened at run time by the first request that really goes out. Linked into the
// program, libcurl and the libraries it links (TLS, SSH, LDAP, Kerberos, IDN and more, about
// twenty-five) would all be loaded and bound before main(), in every run, while the shipped game
// fetches nothing until a promotion or remote-config address is set.

#include <curl/curl.h>

#include <string>

namespace holdout {

struct CurlLibrary {
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;

    // Opened and initialised once, whichever thread asks first, and kept to the end of the
    // program; null, with the reason in `error`, when the library or one of its functions is
    // missing or it would not initialise.
    static const CurlLibrary* load(std::string* error);
};

}  // namespace holdout
