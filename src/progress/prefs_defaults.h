#pragma once
// Writes a default only where a key is missing: the ensure step of every component.

#include <string_view>

#include "platform/engine/prefs_store.h"

namespace holdout {

inline void ensure_int(PrefsStore& prefs, std::string_view key, int value) {
    if (!prefs.has_key(key)) prefs.set_int(key, value);
}
inline void ensure_float(PrefsStore& prefs, std::string_view key, float value) {
    if (!prefs.has_key(key)) prefs.set_float(key, value);
}
inline void ensure_string(PrefsStore& prefs, std::string_view key, std::string_view value) {
    if (!prefs.has_key(key)) prefs.set_string(key, value);
}

}  // namespace holdout
