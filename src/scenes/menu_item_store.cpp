/*
 * Builds the coin store and the "not enough coins" window as two separate canvases, once for the
 * menu and once for a level. Both public builders take the same path: build_pair makes the two
 * roots and links them, the builder then sets what differs between menu and level, and finish
 * hides both. The store has three pages, and `store_selection` holds their tabs, page roots and
 * badges in parallel lists, so each list must be filled in page order. Buy buttons carry their own
 * pack data, and a click hands the button itself to the shop.
 */
#include "scenes/menu_item_store.h"
#include "audio_language/langauge_changer_ui_text.h"

#include <fmt/format.h>

#include "hud/show_values.h"
#include "menus/nec_selection.h"
#include "menus/purchase_meta.h"
#include "menus/store.h"
#include "menus/store1.h"
#include "platform/engine/world.h"
#include "progress/object_names.h"
#include "scenes/panel_animations.h"
#include "scenes/ui_builder.h"
#include "scenes/video_offer.h"

namespace holdout {

namespace {

using namespace ui;

// The coin window of the same pair is built at this order plus one, so 6 has to stay free as well.
constexpr int kMenuStoreOrder = 5;    // over the menu's panels, under the loading panel
// The coin window of this pair takes 71.
constexpr int kLevelStoreOrder = 70;  // over the level's result and pause panels
constexpr Vec2 kWindowSize{1200, 680};
constexpr Vec2 kCardSize{320, 270};
constexpr float kCardGap = 40.f;
constexpr Vec2 kTapTarget{240, 96};  // every button a thumb hits
// These numbers are also positions in the shop's lists: they name the page nodes, place the tabs
// and are what a tab passes on click. Renumbering one means reordering the calls in store_panel
// too.
constexpr int kMedKitPage = 0, kAirStrikePage = 1, kArmourPage = 2;

enum class Kind { MedKits, AirStrikes };

// A stored count shown as the store shows every count: a caption and the number.
void count_display(SceneObject& parent, const std::string& name, const std::string& caption, value_type type,
                   Vec2 anchor_point, Vec2 position, Vec2 size) {
    SceneObject& box = panel(parent, name, anchor_point, position, size, palette::shade);
    label(box, "caption", caption, anchor::left, {16, 0}, {size.x * 0.6f, 40}, 20, palette::muted,
          TextAlign::Left);
    // The component gets the label to write to and the kind of count to show; the "0" is only the
    // text the label is built with.
    show_values& value = box.add_component<show_values>();
    value.type = type;
    value.text = Ref<Text>(&label(box, "value", "0", anchor::right, {-16, 0}, {size.x * 0.4f, 44}, 30,
                                  palette::accent, TextAlign::Right));
    value.text->bold = true;
}

// One buy button with its pack size and price, on a card saying what it buys.
SceneObject& deal_card(SceneObject& page, int deal, int deals, const std::string& what,
                       const std::string& detail, int items, int price, std::function<void(ObjectRef)> buy) {
    // Cards are centred as a group around the page's middle, one step being 320 + 40 = 360. Three
    // deals stand at -360, 0 and 360, two at -180 and 180, a single one at 0. Four would span 4 *
    // 320 + 3 * 40 = 1400, wider than the 1200 window.
    const float step = kCardSize.x + kCardGap;
    const float x = (static_cast<float>(deal) - static_cast<float>(deals - 1) * 0.5f) * step;
    // best_value_badges finds the cards by the "deal_" prefix, so the name must keep it.
    SceneObject& card =
        panel(page, fmt::format("deal_{}", deal), anchor::center, {x, 0}, kCardSize, palette::panel_light);
    label(card, "what", what, anchor::top, {0, -16}, {kCardSize.x - 20, 56}, 40, palette::text).bold = true;
    label(card, "detail", detail, anchor::top, {0, -74}, {kCardSize.x - 20, 30}, 20, palette::muted);
    // Built empty: the label and the numeric price both go to `purchase_meta` below, and nothing
    // here writes the price into it.
    Text& price_text =
        label(card, "price", "", anchor::top, {-45, -104}, {150, 44}, 38, palette::accent, TextAlign::Right);
    price_text.bold = true;
    label(card, "coins", "coins", anchor::top, {90, -110}, {100, 36}, 24, palette::muted, TextAlign::Left);
    SceneObject* holder = nullptr;
    // The click handler needs a reference to the button's own object, which exists only once the
    // button is built, so it is created without one and the listener is added afterwards.
    Button& b = button(card, "buy", "BUY", anchor::bottom, {0, 20}, kTapTarget, nullptr);
    holder = &b.object();
    // The pack data sits on the button's object, the same one the listener passes to `buy`, so a
    // purchase method can reach it from its argument.
    purchase_meta& meta = holder->add_component<purchase_meta>();
    meta.text_label = Ref<Text>(&price_text);
    meta.number_of_items = items;
    meta.price = price;
    ObjectRef self(holder);
    b.on_click.add_listener([buy, self] { buy(self); });
    animate::pop_up(card);
    return card;
}

// Wraps a purchase method as a click handler. It holds a `Ref` and looks the shop up at each
// click, so a click does nothing once the shop can no longer be resolved.
std::function<void(ObjectRef)> buy_with(store_selection& shop, void (store_selection::*method)(ObjectRef)) {
    Ref<store_selection> ref(&shop);
    return [ref, method](ObjectRef button) {
        if (store_selection* s = ref.get()) (s->*method)(button);
    };
}

SceneObject& pack_page(SceneObject& window, store_selection& shop, int page_no, Kind kind,
                       const std::vector<StoreDeal>& deals) {
    // The tabs start 136 below the window's top and are 96 high, so they end at 232; starting the
    // page at 272 leaves 40 for the badge that rises above a card.
    SceneObject& page =
        node(window, fmt::format("page_{}", page_no), anchor::top, {0, -272}, {kWindowSize.x, 290});
    // An empty deal list gives a page without cards, which best_value_badges copes with.
    const int count = static_cast<int>(deals.size());
    const bool med = kind == Kind::MedKits;
    for (int i = 0; i < count; ++i) {
        const StoreDeal& d = deals[static_cast<size_t>(i)];
        // Singular and plural are separate patterns, chosen by pack size: one item picks "{} MED
        // KIT", five pick "{} MED KITS".
        const char* what = med ? (d.items == 1 ? "{} MED KIT" : "{} MED KITS")
                               : (d.items == 1 ? "{} AIR STRIKE" : "{} AIR STRIKES");
        const std::string detail = med ? "Each heals 50 health" : "Each clears the enemies near you";
        SceneObject& card = deal_card(
            page, i, count, "", detail, d.items, d.price,
            buy_with(shop, med ? &store_selection::buy_medic_pack : &store_selection::buy_air_strike_pack));
        // The card was made with an empty title; pattern and number are passed separately here.
        // The lookup is not checked for null, so it relies on deal_card naming that label "what".
        Langauge_Changer_UI_Text::show_line(*card.find("what")->get_component<Text>(), what,
                                            {std::to_string(d.items)});
    }
    return page;
}

SceneObject& armour_page(SceneObject& window, store_selection& shop, int price) {
    // The status line says what the plate does until one is fitted.
    SceneObject& page =
        node(window, fmt::format("page_{}", kArmourPage), anchor::top, {0, -272}, {kWindowSize.x, 290});
    // Deal 0 of 1 puts the only card in the centre. Its detail line starts empty because the shop
    // receives that label as its status line below.
    SceneObject& card = deal_card(page, 0, 1, "ARMOUR PLATE", "", 1, price,
                                  buy_with(shop, &store_selection::buy_armour_pack));
    // "label" is the caption inside the buy button; the shop keeps it so that the button's wording
    // can change later.
    if (SceneObject* caption = card.find("buy/label"))
        shop.armour_caption = Ref<Text>(caption->get_component<Text>());
    if (SceneObject* detail = card.child("detail"))
        shop.armour_status = Ref<Text>(detail->get_component<Text>());
    return page;
}

// The tab of a page: its button and the bar that marks it as the page shown.
void tab(SceneObject& window, store_selection& shop, int page_no, const std::string& caption) {
    // Page 1 is the middle tab: pages 0, 1 and 2 land at -330, 0 and 330, and a width of 310
    // leaves 20 between them.
    const float x = (static_cast<float>(page_no) - 1.f) * 330.f;
    Button& b = button(window, fmt::format("tab_{}", page_no), caption, anchor::top, {x, -136},
                       {310, kTapTarget.y}, ui::call(shop, &store_selection::panel_active_click, page_no),
                       palette::panel_light, palette::text);
    SceneObject& bar = node(b.object(), "highlight", anchor::bottom, {0, 0}, {310, 8});
    // The bar lies over the button's lower edge, so it is kept out of hit testing and the tap
    // reaches the button.
    image(bar, palette::accent).raycast_target = false;
    // Appended, not indexed: tab must be called once per page, in page order.
    shop.highlight_btn.emplace_back(&bar);
}

// A badge over the best-value card of each page.
void best_value_badges(store_selection& shop) {
    for (const ObjectRef& page_ref : shop.active_panel) {
        SceneObject* page = page_ref.get();
        SceneObject* best = nullptr;
        // The search does not stop at the first match, so the last card wins. Each configured deal
        // list therefore has to end with its best-value pack; no prices are compared.
        for (const auto& child : page->children())
            if (child->name().rfind("deal_", 0) == 0) best = child.get();
        // A page with fewer than two children, such as the armour page, has nothing to compare. It
        // still gets an empty entry, so that `highlight_panel` stays in step with `active_panel`.
        if (!best || page->children().size() < 2) {
            shop.highlight_panel.emplace_back();
            continue;
        }
        SceneObject& badge = panel(*best, "best_value", anchor::top, {0, 18}, {180, 36}, palette::accent);
        label(badge, "text", "BEST VALUE", anchor::center, {}, {170, 30}, 20, palette::text_dark).bold = true;
        shop.highlight_panel.emplace_back(&badge);
    }
}

// The two older stores, each opened by a button of the store window.
void development_stores(Scene& scene, SceneObject& window, const GameConfig& config, ObjectRef loading) {
    SceneObject& holder = scene.create_object("development_stores");
    store& first = holder.add_component<store>();
    store1& second = holder.add_component<store1>();
    // The casts to the shared base give the list one element type, so a single loop fills both
    // stores.
    for (immediate_store* s :
         {static_cast<immediate_store*>(&first), static_cast<immediate_store*>(&second)}) {
        // The lists are cleared first so that only the configured deals remain. Pack size and
        // price are pushed together and share an index.
        s->medi_prices.clear();
        s->medi_pack_deal.clear();
        for (const StoreDeal& d : config.store.medic_packs) {
            s->medi_pack_deal.push_back(d.items);
            s->medi_prices.push_back(d.price);
        }
        s->air_strike_prices.clear();
        s->air_strike_pack_deal.clear();
        for (const StoreDeal& d : config.store.air_strikes) {
            s->air_strike_pack_deal.push_back(d.items);
            s->air_strike_prices.push_back(d.price);
        }
        s->loading_panel = loading;
    }
    first.armour_price = config.store.armour_price;
    // The click handlers outlive this function, so they capture these references by value.
    Ref<store> a(&first);
    Ref<store1> b(&second);
    button(
        window, "old_store", "OLD STORE", anchor::top_right, {-490, -24}, {160, kTapTarget.y},
        [a] {
            if (store* s = a.get()) s->open_store();
        },
        palette::panel_light, palette::text);
    button(
        window, "old_store1", "OLD STORE 1", anchor::top_right, {-320, -24}, {160, kTapTarget.y},
        [b] {
            if (store1* s = b.get()) s->open_store();
        },
        palette::panel_light, palette::text);
    for (std::string_view name : {"old_store", "old_store1"})
        if (SceneObject* caption = window.find(std::string(name) + "/label"))
            caption->get_component<Text>()->font_size = 22;
}

store_selection& store_panel(Scene& scene, const GameConfig& config, int sort_order, ItemStorePanels& out) {
    SceneObject& root = canvas(scene, std::string(names::kStorePanel), sort_order);
    root.set_tag(std::string(tags::kStore));
    image(stretched(root, "shade"), palette::shade);
    SceneObject& window = panel(root, "window", anchor::center, {}, kWindowSize);
    // Added before any button, tab or page, because those bind their clicks to it or append to its
    // lists.
    store_selection& shop = root.add_component<store_selection>();

    button(window, "back", "BACK", anchor::top_left, {24, -24}, {180, kTapTarget.y},
           ui::call(shop, &store_selection::back_pressed), palette::panel_light, palette::text);
    Text& title = label(window, "title", "STORE", anchor::top_left, {230, -36}, {300, 70}, 54,
                        palette::accent, TextAlign::Left);
    title.bold = true;
    count_display(window, "coins", "COINS", value_type::coins, anchor::top_right, {-24, -30}, {280, 80});
    tab(window, shop, kMedKitPage, "MED KITS");
    tab(window, shop, kAirStrikePage, "AIR STRIKES");
    tab(window, shop, kArmourPage, "ARMOUR");
    shop.active_panel.emplace_back(
        &pack_page(window, shop, kMedKitPage, Kind::MedKits, config.store.medic_packs));
    shop.active_panel.emplace_back(
        &pack_page(window, shop, kAirStrikePage, Kind::AirStrikes, config.store.air_strikes));
    shop.active_panel.emplace_back(&armour_page(window, shop, config.store.armour_price));
    // Walks `active_panel`, so all three pages must already be in it.
    best_value_badges(shop);

    count_display(window, "med_kits", "MED KITS", value_type::medic, anchor::bottom_left, {24, 42},
                  {250, 60});
    count_display(window, "air_strikes", "AIR STRIKES", value_type::airstrike, anchor::bottom_left, {290, 42},
                  {250, 60});
    Text& note = label(window, "note", "", anchor::bottom, {130, 52}, {360, 40}, 28, palette::accent);
    note.bold = true;
    shop.purchase_note = Ref<Text>(&note);
    button(window, "play", "PLAY", anchor::bottom_right, {-24, 24}, {260, kTapTarget.y},
           ui::call(shop, &store_selection::play_btn_pressed));
    out.store = ObjectRef(&root);
    return shop;
}

constexpr int kCoinGift = 25;  // coins for one watched video

nec_selection& nec_panel(Scene& scene, int sort_order, ItemStorePanels& out) {
    SceneObject& root = canvas(scene, std::string(names::kNecPanel), sort_order);
    root.set_tag(std::string(tags::kNec));
    image(stretched(root, "shade"), palette::shade);
    SceneObject& window = panel(root, "window", anchor::center, {}, {680, 460});
    nec_selection& offer = root.add_component<nec_selection>();
    label(window, "title", "NOT ENOUGH COINS", anchor::top, {0, -50}, {640, 60}, 44, palette::accent).bold =
        true;
    count_display(window, "coins", "COINS", value_type::coins, anchor::top, {0, -120}, {280, 64});
    label(window, "hint", "Win missions to earn more coins.", anchor::center, {0, 10}, {620, 36}, 26,
          palette::text);
    // A coin gift for a watched video; the scene names the panel that announces it.
    reward_video_interface& gift =
        video_offer(window, "get_coins", "FREE COINS", anchor::bottom, {-150, 40}, {260, kTapTarget.y});
    gift.is_any_panel_to_enable = true;
    gift.how_much_coins_to_give = kCoinGift;
    button(window, "ok", "OK", anchor::bottom, {150, 40}, {260, kTapTarget.y},
           ui::call(offer, &nec_selection::ok_pressed));
    out.nec = ObjectRef(&root);
    return offer;
}

// `shop` is an output: it is set to the component on the store's root, which the scene owns, so
// callers must not delete it.
ItemStorePanels build_pair(Scene& scene, const GameConfig& config, int sort_order, store_selection*& shop) {
    ItemStorePanels panels;
    shop = &store_panel(scene, config, sort_order, panels);
    nec_panel(scene, sort_order + 1, panels);
    // Gives the shop its own coin window, so the menu's pair and the level's pair stay
    // independent.
    shop->nec_panel = panels.nec;
    panels.shop = Ref<store_selection>(shop);
    return panels;
}

// Runs last, after the caller has set its fields on the shop. The older stores are added only in a
// development build, and their buttons go into the store's window.
void finish(Scene& scene, const GameConfig& config, store_selection& shop, const ItemStorePanels& panels) {
    if (scene.world().development_build())
        if (SceneObject* window = panels.store->child("window"))
            development_stores(scene, *window, config, shop.loading_panel);
    panels.store->set_active(false);
    panels.nec->set_active(false);
}

}  // namespace

ItemStorePanels build_item_store_panel(Scene& scene, const GameConfig& config, main_menu_1& menu) {
    store_selection* shop = nullptr;
    ItemStorePanels panels = build_pair(scene, config, kMenuStoreOrder, shop);
    shop->home_panel = menu.main_menu_panel;
    finish(scene, config, *shop, panels);
    return panels;
}

store_selection& build_level_item_store(Scene& scene, const GameConfig& config, ObjectRef item_buttons) {
    store_selection* shop = nullptr;
    ItemStorePanels panels = build_pair(scene, config, kLevelStoreOrder, shop);
    shop->is_game_play = true;
    // Where the menu's store has the main menu as its home panel, the level's has the item
    // buttons.
    shop->home_panel = item_buttons;
    finish(scene, config, *shop, panels);
    // Only the shop is returned; the level reaches the coin window through the shop's `nec_panel`.
    return *shop;
}

}  // namespace holdout
