#include "GalleryScene.h"

#include "Class/Model/ScreenTable.h"
#include "Class/UI/Tutorial/View/TutorialPages.h"

namespace screen_gallery {

std::vector<GalleryScene>& registeredScenes()
{
    static std::vector<GalleryScene> scenes;
    return scenes;
}

std::vector<std::string> indexedStoryboards()
{
#define TOLVANE_STORYBOARD(accessor, name, ...) #name,
#define TOLVANE_STORYBOARD_WITH_DISPLAY(display, ...) TOLVANE_STORYBOARD(__VA_ARGS__)
    return {TOLVANE_SCREENS_WITH_DISPLAY(TOLVANE_STORYBOARD_WITH_DISPLAY) TOLVANE_SCREENS_WITHOUT_DISPLAY(TOLVANE_STORYBOARD)
                TOLVANE_TUTORIAL_PAGES(TOLVANE_STORYBOARD)};
#undef TOLVANE_STORYBOARD_WITH_DISPLAY
#undef TOLVANE_STORYBOARD
}

GalleryScenes::GalleryScenes(std::initializer_list<GalleryScene> scenes)
{
    registeredScenes().insert(registeredScenes().end(), scenes);
}

} // namespace screen_gallery
