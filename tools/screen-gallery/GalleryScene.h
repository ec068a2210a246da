#pragma once

#include <functional>
#include <string>
#include <vector>

namespace screen_gallery {

class GalleryStage;

// One state of one storyboard as the gallery shows it: the storyboard's name, the state's name
// (both go into the file name "<storyboard>-<state>@<n>x.png") and how to bring the shown screen
// into that state. `feed` runs after the screen is on the window; it may replay recorded vehicle
// frames or set the view model, and the stage then advances virtual time by `settleSeconds`.
struct GalleryScene {
    std::string storyboard;
    std::string state;
    std::function<void(GalleryStage&)> feed = {};
    double settleSeconds = 1.0;
};

// Every storyboard the application registers from the screen table and from the tutorials' page
// list, in their order.
std::vector<std::string> indexedStoryboards();

// The written scenes in their order, then each of the storyboards that none of them shows, in its
// initial state.
std::vector<GalleryScene> withInitialStates(std::vector<GalleryScene> written, const std::vector<std::string>& storyboards);

// What the gallery draws: the scenes the areas' tables write, in the order the tables register, then
// every indexed storyboard with none in its initial state, so that a new screen appears without a
// row of its own.
std::vector<GalleryScene> galleryScenes();

// Adds a screen area's table of scenes; one static instance per area's file.
struct GalleryScenes {
    GalleryScenes(std::initializer_list<GalleryScene> scenes);
};

} // namespace screen_gallery
