#include "platform/services/ad_sdk.h"

#include <spdlog/spdlog.h>

namespace holdout {

void AdSdk::set_metadata(const std::string& category, const std::string& entry, const std::string& value) {
    metadata_[category + "." + entry] = value;
    spdlog::info("Ad SDK metadata {}.{} = {}", category, entry, value);
}

std::string AdSdk::metadata(const std::string& category, const std::string& entry) const {
    auto it = metadata_.find(category + "." + entry);
    return it == metadata_.end() ? std::string{} : it->second;
}

}  // namespace holdout
