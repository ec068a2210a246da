/*
 * Builds the sonar view's content in code and registers a factory for it under the nib name. The
 * constructor adds four hidden side frames, the car image, one hidden bar for each position and
 * distance that ClearSonerDetectionView::hasBar allows, and a hidden moving-objects banner, in
 * that drawing order. Every view it shows is kept in outlets, which ClearSonerDetectionView copies
 * after loading and then only toggles visibility. A position's bars are numbered by band in
 * ObstacleDistance's case order, skipping distances without a bar, so band 0 is the nearest bar
 * that exists.
 */
#include "Class/UI/Operating/View/Sonar/ClearSonerDetectionNib.h"

#include "Class/UI/Base/View/ScenePalette.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/Layer.h"
#include "ui/NibRegistry.h"

#include "R.h"

namespace tolvane::app {
namespace {

using enum ObstaclePosition;

// The car, and where the bars start round it.
const ui::Rect car{58, 76, 64, 128};
// Height of the front and rear bars.
constexpr double barThickness = 8;
// How far each band lies outside the previous one.
constexpr double bandStep = 12;
constexpr double bannerHeight = 20;

// Warning colour shared by the nearest bands, the side frames and the banner.
const ui::Color alert = ui::Color::rgb255(0xFF, 0x5A, 0x4E);

// Nearer bands warn, farther ones inform, fading outwards.
ui::Color bandColor(int band)
{
    // Bands 0 and 1 use the alert colour, bands 2 and 3 the accent colour, and every band from 4
    // on the faintest accent.
    switch (band) {
    case 0:
        return alert;
    case 1:
        return alert.withAlpha(0.75);
    case 2:
        return ScenePalette::accent();
    case 3:
        return ScenePalette::accent().withAlpha(0.7);
    default:
        return ScenePalette::accent().withAlpha(0.45);
    }
}

// The bar of `band` (0 nearest) at `position`.
ui::Rect barFrame(ObstaclePosition position, int band)
{
    // Worked example: FRONT_LEFT, band 2 gives x = 40 - 6 = 34 and y = 76 - 8 - 4 - 24 = 40, a 26
    // by 8 bar; REAR bars start at y = 204 + 4 = 208 for band 0.
    const double out = band * bandStep;
    switch (position) {
    // The outer front and rear bars also shift 3 outwards per band; the centre ones keep their x.
    case FRONT_LEFT:
        return {40 - band * 3.0, car.minY() - barThickness - 4 - out, 26, barThickness};
    case FRONT_LEFT_CENTER:
        return {68, car.minY() - barThickness - 4 - out, 21, barThickness};
    case FRONT_RIGHT_CENTER:
        return {91, car.minY() - barThickness - 4 - out, 21, barThickness};
    case FRONT_RIGHT:
        return {114 + band * 3.0, car.minY() - barThickness - 4 - out, 26, barThickness};
    case REAR_LEFT:
        return {40 - band * 3.0, car.maxY() + 4 + out, 26, barThickness};
    case REAR_LEFT_CENTER:
        return {68, car.maxY() + 4 + out, 21, barThickness};
    case REAR_RIGHT_CENTER:
        return {91, car.maxY() + 4 + out, 21, barThickness};
    case REAR_RIGHT:
        return {114 + band * 3.0, car.maxY() + 4 + out, 26, barThickness};
    case FRONT_LEFT_SIDE:
        // Side bars are vertical 6 by 46 strips that move 10 further out per band; e.g.
        // FRONT_LEFT_SIDE band 1 has x = 58 - 12 - 10 = 36.
        return {car.minX() - 12 - band * 10.0, 90, 6, 46};
    case REAR_LEFT_SIDE:
        return {car.minX() - 12 - band * 10.0, 142, 6, 46};
    case FRONT_RIGHT_SIDE:
        return {car.maxX() + 6 + band * 10.0, 90, 6, 46};
    case REAR_RIGHT_SIDE:
        return {car.maxX() + 6 + band * 10.0, 142, 6, 46};
    }
    // Reached only for a value outside the listed cases, which gets an empty rectangle.
    return {};
}

// A side's outline, hidden until an obstacle on that side shows it, and never taking touches.
std::shared_ptr<ui::View> sideFrame(const ui::Rect& frame)
{
    auto view = std::make_shared<ui::View>(frame);
    view->setBackgroundColor(alert.withAlpha(0.08));
    view->layer().setBorderColor(alert.withAlpha(0.6));
    view->layer().setBorderWidth(1.5);
    view->layer().setCornerRadius(10);
    view->setHidden(true);
    view->setUserInteractionEnabled(false);
    return view;
}

} // namespace

void ClearSonerDetectionNib::registerNib()
{
    // The factory builds a fresh nib for each load.
    ui::NibRegistry::shared().registerNib(name, [] { return std::make_shared<ClearSonerDetectionNib>(); });
}

ClearSonerDetectionNib::ClearSonerDetectionNib()
{
    setUserInteractionEnabled(false);
    // Each side's collection holds one frame, added before the car and the bars so they draw over
    // it.
    outlets.frontObstacleDetectionBarViewCollection = {sideFrame({34, 12, 112, 60})};
    outlets.rearObstacleDetectionBarViewCollection = {sideFrame({34, 208, 112, 60})};
    outlets.leftObstacleDetectionBarViewCollection = {sideFrame({10, 84, 44, 112})};
    outlets.rightObstacleDetectionBarViewCollection = {sideFrame({126, 84, 44, 112})};
    for (const auto* frames : {&outlets.frontObstacleDetectionBarViewCollection, &outlets.rearObstacleDetectionBarViewCollection,
                               &outlets.leftObstacleDetectionBarViewCollection, &outlets.rightObstacleDetectionBarViewCollection})
        for (const auto& frame : *frames)
            addSubview(frame);

    auto carView = std::make_shared<ui::ImageView>(car);
    carView->setImage(R::image::sonar_car());
    carView->setContentMode(ui::ContentMode::scaleAspectFit);
    addSubview(carView);

    // band counts only the distances that have a bar, so non-centre positions, which lack
    // MOST_LONG, have one band fewer.
    for (ObstaclePosition position : foundation::allCases<ObstaclePosition>()) {
        int band = 0;
        for (ObstacleDistance distance : foundation::allCases<ObstacleDistance>()) {
            if (!ClearSonerDetectionView::hasBar(position, distance))
                continue;
            auto bar = std::make_shared<ui::View>(barFrame(position, band));
            bar->setBackgroundColor(bandColor(band));
            bar->layer().setCornerRadius(3);
            bar->setHidden(true);
            addSubview(bar);
            // Bars are stored by position and distance, the key ClearSonerDetectionView looks them
            // up by.
            outlets.bars[{position, distance}] = bar;
            ++band;
        }
    }

    // Above the frame of the front obstacles, under the screen's direction title: the banner never
    // covers a bar, a side's frame, the car or the controls beside the sonar.
    auto label = std::make_shared<ui::Label>(ui::Rect{-60, -11, 300, bannerHeight});
    // The banner is 300 wide from x = -60, so it reaches past the content's left edge, and its top
    // sits 11 above the content.
    label->setFont(ui::Font::systemFont(12, ui::FontWeight::semibold));
    label->setTextColor(ui::Color::white(1));
    label->setBackgroundColor(alert);
    label->setTextAlignment(ui::TextAlignment::center);
    // A radius of half the height gives round ends; clipping makes the background follow them.
    label->layer().setCornerRadius(0.5 * bannerHeight);
    label->setClipsToBounds(true);
    label->setHidden(true);
    addSubview(label);
    // Its text is set by the view after loading.
    outlets.movingObjectsDetectionLabel = label;
}

} // namespace tolvane::app
