#include "app/game/shop_wiring.h"

#include "frontend/menus/scene_names.h"
#include "frontend/shop/hub_attack_points.h"
#include "frontend/shop/magasin_scene.h"
#include "frontend/shop/promotion_video.h"
#include "platform/engine/engine.h"
#include "platform/services/rewarded_videos.h"

namespace semailles::app {

void wireShop(platform::Engine& engine) {
    engine.state<platform::AdvertisingService>().videos = std::make_shared<frontend::PromotionVideo>(engine);
    frontend::registerMagasinScene(engine);
    // The hub is built by the menus; its attack points are added once it is.
    engine.registry().addPart(frontend::kSceneMap, frontend::kAttackPointsPart, frontend::addAttackPointsToHub);
}

} // namespace semailles::app
