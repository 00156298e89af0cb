#pragma once
// The tags the engine itself gives a meaning to.

#include <string_view>

namespace holdout::tags {

inline constexpr std::string_view kUntagged = "Untagged";      // an object's tag until one is set
inline constexpr std::string_view kMainCamera = "MainCamera";  // the eye the world is drawn from

}  // namespace holdout::tags
