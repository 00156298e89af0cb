#pragma once
// The maker's publishing accounts. Each has a folder code, which names the account in analytics
// events, and may have a folder on the promotion site; an account without one downloads nothing.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace holdout {

enum class account {
    amber,
    basalt,
    cobalt,
    dune,
    ember,
    fjord,
    granite,
    harbor,
    iris,
    juniper,
    kestrel,
    lumen,
    marble,
    nimbus,
    onyx,
    pebble,
    quartz,
    rook,
    sable,
    talon,
    umber,
    vesper,
    willow,
    xenon,
    yarrow,
    zephyr,
    alder,
    birch,
    cedar,
    drift,
    echo,
    flint,
    glade,
    heron,
    ivy,
    jasper,
    kiln,
    larch,
    moss,
    north,
    oak,
    pine,
    quill,
    reed,
    slate,
};

inline constexpr int kAccountCount = static_cast<int>(account::slate) + 1;
static_assert(kAccountCount == 45);

struct AccountRow {
    std::string_view folder_code;
    // The account's folder under the promotion site, ending in "/"; "" for an account without one.
    std::string_view site_folder;
};

// The row of `a`; nullopt for a value outside the table (the scene data then stays as it is).
std::optional<AccountRow> account_row(account a);

// The base address of an account's downloads: the promotion site followed by the account's
// folder. "" when either is missing, which makes every download fail.
std::string account_web_address(const AccountRow& row, std::string_view promotion_site);

}  // namespace holdout
