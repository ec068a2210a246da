/*
 * Collects the scenes that the static GalleryScenes tables register, then adds an initial-state
 * scene for each indexed storyboard that those tables leave out. Registration appends to a
 * function-local list that is created on first use, so tables in other files may register during
 * static initialisation in any order.
 */
#include "GalleryScene.h"

#include "Class/Model/ScreenTable.h"
#include "Class/UI/Tutorial/View/TutorialPages.h"

#include <set>

namespace screen_gallery {
namespace {

// The scenes the areas' tables write, in the order the tables register.
std::vector<GalleryScene>& registeredScenes()
{
    static std::vector<GalleryScene> scenes;
    return scenes;
}

} // namespace

std::vector<std::string> indexedStoryboards()
{
#define TOLVANE_STORYBOARD(accessor, name, ...) #name,
#define TOLVANE_SCREEN_STORYBOARD(display, ...) TOLVANE_STORYBOARD(__VA_ARGS__)
    return {TOLVANE_SCREENS(TOLVANE_SCREEN_STORYBOARD) TOLVANE_TUTORIAL_PAGES(TOLVANE_STORYBOARD)};
#undef TOLVANE_SCREEN_STORYBOARD
#undef TOLVANE_STORYBOARD
}

std::vector<GalleryScene> withInitialStates(std::vector<GalleryScene> written, const std::vector<std::string>& storyboards)
{
    std::set<std::string> shown;
    for (const GalleryScene& scene : written)
        shown.insert(scene.storyboard);
    for (const std::string& storyboard : storyboards)
        if (shown.insert(storyboard).second)
            written.push_back({storyboard, "initial"});
    return written;
}

std::vector<GalleryScene> galleryScenes()
{
    return withInitialStates(registeredScenes(), indexedStoryboards());
}

GalleryScenes::GalleryScenes(std::initializer_list<GalleryScene> scenes)
{
    registeredScenes().insert(registeredScenes().end(), scenes);
}

} // namespace screen_gallery
