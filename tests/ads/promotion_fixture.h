#pragma once
// A headless world with the services the promotion components use: a table of web answers, a
// picture book, a forced network state and a link opener; and pictures as SDL_image writes them.

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/get_data_from_server.h"
#include "platform/engine/engine_fixture.h"
#include "platform/engine/log.h"
#include "platform/engine/picture_book.h"
#include "platform/services/background_image_decode.h"
#include "platform/services/memory_web_client.h"
#include "platform/services/reachability.h"
#include "platform/services/url_opener.h"

namespace holdout::test {

inline const std::string kSite = "https://promo.example.com/";
inline const std::string kPrefix = "https://store.example.com/apps/details?id=";
inline const std::string kOwnPackage = "com.holdout.game";

// A whole picture of `width` x `height`; a 4 x 4 grid of cells when `cells`, each cell's red
// channel its number (1-16, reading like text) times 10.
inline std::string encoded_picture(int width, int height, bool as_jpeg = false, bool cells = false) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 20, 80, 160, 255));
    if (cells)
        for (int k = 1; k <= 16; ++k) {
            SDL_Rect cell{((k - 1) % 4) * width / 4, ((k - 1) / 4) * height / 4, width / 4, height / 4};
            SDL_FillRect(surface, &cell, SDL_MapRGBA(surface->format, static_cast<Uint8>(k * 10), 0, 0, 255));
        }
    std::string bytes(static_cast<size_t>(width) * height * 4 + 64 * 1024, '\0');
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    if (as_jpeg)
        IMG_SaveJPG_RW(surface, out, 0, 95);
    else
        IMG_SavePNG_RW(surface, out, 0);
    bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

// A game list of `tokens` pieces: pairs "com.maker.gameK,Game K", the rest "com.maker.promoK".
inline std::string game_list(int tokens) {
    std::string text;
    for (int i = 0; i < tokens; ++i) {
        if (i < 32)
            text += i % 2 == 0 ? "com.maker.game" + std::to_string(i / 2 + 1)
                               : "Game " + std::to_string(i / 2 + 1);
        else
            text += "com.maker.promo" + std::to_string(i - 31);
        if (i + 1 < tokens) text += ",\n";
    }
    return text;
}

class PromotionTest : public EngineTest {
  protected:
    PromotionTest() {
        world().set_service(web);
        world().set_service<WebClient>(web);
        world().set_service(pictures);
        world().set_service(network);
        world().set_service(std::make_shared<UrlOpener>(kPrefix));
    }

    // The persistent ad object with its catalogue, created in an empty scene.
    Get_Data_From_Server& make_catalogue() {
        if (!world().scenes().active_scene()) empty_scene();
        SceneObject& ads = active_scene().create_object("ads");
        ads.set_active(false);  // the fields are set before it wakes
        auto& catalogue = ads.add_component<Get_Data_From_Server>();
        catalogue.MyWebLink = kSite;
        catalogue.own_package_id = kOwnPackage;
        catalogue.store_page_prefix = kPrefix;
        ads.set_active(true);
        return catalogue;
    }
    std::string list_url() const { return kSite + kOwnPackage + "/compaign.html"; }
    std::string atlas_url() const { return kSite + kOwnPackage + "/ads.jpg"; }
    // Every picture number answers with the same bytes.
    void serve_pictures(const std::string& bytes, int frames = 1) {
        for (int r = 1; r <= 5; ++r)
            web->serve_body(kSite + "inst/" + std::to_string(r) + ".jpg", bytes, frames);
    }
    // Each frame waits for the pictures it set decoding, so that they are there a frame later
    // however busy the machine is.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world().step(kFrame);
            while (BackgroundImageDecode::in_progress() > 0)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    std::shared_ptr<MemoryWebClient> web = std::make_shared<MemoryWebClient>();
    std::shared_ptr<PictureBook> pictures = std::make_shared<PictureBook>();
    std::shared_ptr<Reachability> network = std::make_shared<Reachability>(Reachability::Mode::Online);
    LogCapture logs;
};

}  // namespace holdout::test
