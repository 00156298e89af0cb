/*
 * Maps an account to its fixed table row and builds the base address its downloads start from.
 * account_row uses the enum value as an index into a constexpr table, so the rows must stay in the
 * order of the enum. The row's site_folder then goes to account_web_address, where an empty folder
 * gives an empty address.
 */
#include "ads/account.h"

namespace holdout {

namespace {

// Indexed by the account's ordinal.
constexpr std::array<AccountRow, kAccountCount> kAccounts{{
    {"AMB_Amber", "amber/"},
    {"BAS_Basalt", "basalt/"},
    {"COB_Cobalt", "cobalt/"},
    {"DUN_Dune", "dune/"},
    {"EMB_Ember", "ember/"},
    {"FJO_Fjord", "fjord/"},
    {"GRA_Granite", "granite/"},
    {"HAR_Harbor", "harbor/"},
    {"IRI_Iris", "iris/"},
    {"JUN_Juniper", "juniper/"},
    {"KES_Kestrel", "kestrel/"},
    {"LUM_Lumen", "lumen/"},
    {"MAR_Marble", "marble/"},
    {"NIM_Nimbus", "nimbus/"},
    {"ONY_Onyx", "onyx/"},
    {"PEB_Pebble", "pebble/"},
    {"QUA_Quartz", "quartz/"},
    {"ROO_Rook", "rook/"},
    {"SAB_Sable", "sable/"},
    {"TAL_Talon", "talon/"},
    {"UMB_Umber", "umber/"},
    {"VES_Vesper", "vesper/"},
    {"WIL_Willow", "willow/"},
    {"XEN_Xenon", "xenon/"},
    {"YAR_Yarrow", "yarrow/"},
    {"ZEP_Zephyr", "zephyr/"},
    {"ALD_Alder", "alder/"},
    {"BIR_Birch", "birch/"},
    {"CED_Cedar", "cedar/"},
    {"DRI_Drift", "drift/"},
    {"ECH_Echo", "echo/"},
    {"FLI_Flint", "flint/"},
    {"GLA_Glade", "glade/"},
    {"HER_Heron", "heron/"},
    {"IVY_Ivy", "ivy/"},
    {"JAS_Jasper", "jasper/"},
    {"KIL_Kiln", "kiln/"},
    {"LAR_Larch", "larch/"},
    {"MOS_Moss", "moss/"},
    {"NOR_North", "north/"},
    {"OAK_Oak", ""},
    {"PIN_Pine", ""},
    {"QUI_Quill", ""},
    {"REE_Reed", ""},
    {"SLA_Slate", ""},
}};

}  // namespace

// A row left off the end of the table would still compile, as the array fills the rest with empty
// views. The returned copy stays valid, since its views point at string literals.
std::optional<AccountRow> account_row(account a) {
    const int ordinal = static_cast<int>(a);
    if (ordinal < 0 || ordinal >= kAccountCount) return std::nullopt;
    return kAccounts[static_cast<size_t>(ordinal)];
}

std::string account_web_address(const AccountRow& row, std::string_view promotion_site) {
    if (row.site_folder.empty() || promotion_site.empty()) return "";
    std::string address(promotion_site);
    // Adds the slash only when it is missing: both "site" and "site/" with "cobalt/" give
    // "site/cobalt/".
    if (!address.ends_with('/')) address += '/';
    return address.append(row.site_folder);
}

}  // namespace holdout
