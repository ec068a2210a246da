// The storyboards of the tutorials' pages: pictures, controls and texts stacked on a page.

#include "Class/UI/Tutorial/View/TutorialScenes.h"

#include "Class/UI/Base/View/DesignScale.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Tutorial/View/FirstTutorialMovieViewController.h"
#include "Class/UI/Tutorial/View/FirstTutorialPageViewControllers.h"
#include "Class/UI/Tutorial/View/TutorialDemoPageViewControllers.h"
#include "Class/UI/Tutorial/View/TutorialMovieViewController.h"
#include "Class/UI/Tutorial/View/TutorialOverrideViewController.h"
#include "Class/UI/Tutorial/View/TutorialPageView.h"
#include "Class/UI/Tutorial/View/TutorialPalette.h"
#include "Class/UI/Tutorial/View/TutorialTextPageViewControllers.h"

#include "Class/UI/Operating/View/Slider/SliderControlView.h"
#include "Class/UI/PlanConfirmation/View/FrontBackPreview.h"
#include "Class/UI/PlanConfirmation/View/InPreview.h"

#include "R.h"

#include "foundation/WhileAlive.h"
#include "ui/AffineTransform.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ScreenMetrics.h"

#include <functional>

namespace tolvane::app {
namespace {

using Style = TutorialPageView::TextStyle;
namespace text = R::string::localizable;
namespace image = R::image;

// Heights of the pictures, the slider and the plan previews on the design screen.
constexpr double PICTURE_HEIGHT = 250;
// The slider's and the previews' design heights are passed unscaled to addControl, while the areas
// built for them are scaled by DesignScale::vertical().
constexpr double SLIDER_HEIGHT = 360;
// A preview is shrunk by this height, scaled, over PLAN_SCREEN_PREVIEW_HEIGHT: at a vertical scale
// of 1 that is 400 / 452, about 0.885.
constexpr double PREVIEW_HEIGHT = 400;
// A plan preview's height on the plan confirmation screen, in points.
constexpr double PLAN_SCREEN_PREVIEW_HEIGHT = 452;
// Design height of each of the three link buttons on a link page.
constexpr double LINK_HEIGHT = 30;

// Every build below starts here: a fresh TutorialPageView as large as the main screen becomes the
// page's view. The builder then adds pictures, texts and controls to the returned pointer, in
// top-to-bottom order.
std::shared_ptr<TutorialPageView> makePage(ui::ViewController& page)
{
    auto view = std::make_shared<TutorialPageView>();
    const ui::ScreenMetrics& metrics = ui::ScreenMetrics::shared();
    // The frame is set from the screen's bounds before the page becomes the controller's view and
    // before any item is added.
    view->setFrame({0, 0, metrics.mainBounds().width(), metrics.mainBounds().height()});
    page.setView(view);
    return view;
}

// A page's storyboard texts come in the selected language, as a localised storyboard's would.
std::vector<std::string> languages()
{
    // Called once per text, so each accessor gets the language list as it is at build time.
    return textLanguages();
}

// One helper serves all three links: the member function pointer picks which of the page's
// handlers a tap calls.
std::shared_ptr<ui::Button> makeLink(TutorialPageView& view, TutorialLinkPageViewController& page,
                                     void (TutorialLinkPageViewController::*action)())
{
    auto link = std::make_shared<ui::Button>();
    // Only the font and the normal-state colour are set here; the button gets no title in this
    // builder.
    link->titleLabel().setFont(ui::Font::systemFont(16));
    link->setTitleColor(TutorialPalette::accent(), ui::ControlState::normal);
    // The page is handed over through foundation::whileAlive, which passes it to the lambda as
    // `self`; the lambda captures only the member pointer.
    link->addTarget(ui::ControlEvent::touchUpInside,
        foundation::whileAlive(
            &page, [action](TutorialLinkPageViewController& self, ui::Control&) { (self.*action)(); }));
    // Appended below whatever the page already holds, at LINK_HEIGHT.
    view.addControl(link, LINK_HEIGHT);
    return link;
}

// The movie picture first, then what `addTexts` adds, then the three links.
void buildLinkPage(TutorialPageView& view, TutorialLinkPageViewController& page, const std::function<void()>& addTexts)
{
    // Kept on the page as movieImageView, unlike the other builders' pictures, which are not
    // stored.
    page.movieImageView = view.addPicture(image::TutorialMovieStill(), PICTURE_HEIGHT);
    // Runs between the picture and the links so the caller's texts land between them; it must add
    // to the same view.
    addTexts();
    page.linkButton1 = makeLink(view, page, &TutorialLinkPageViewController::didTouchUpLink);
    page.linkButton2 = makeLink(view, page, &TutorialLinkPageViewController::didTouchUpLink2);
    page.linkButton3 = makeLink(view, page, &TutorialLinkPageViewController::didTouchUpLink3);
}

// The operating screen's slider, set up as its storyboard would, filling an area of its own as it
// fills the operating screen's control area.
std::shared_ptr<SliderControlView> addSlider(TutorialPageView& view)
{
    // For example, at a vertical scale of 0.9 the area is 324 points tall and as wide as the
    // page's content.
    const ui::Rect area{0, 0, view.contentWidth(), SLIDER_HEIGHT * DesignScale::vertical()};
    auto controlArea = std::make_shared<ui::View>(area);
    // The slider gets the same rect as its area, so it fills it from the origin.
    auto slider = std::make_shared<SliderControlView>(area);
    controlArea->addSubview(slider);
    // The container, not the slider, goes on the page; the caller keeps the returned slider to
    // drive it.
    view.addControl(controlArea, SLIDER_HEIGHT);
    return slider;
}

// A plan preview draws at the size it has on the plan confirmation screen; a page shows it scaled
// down into an area of its own.
template <class Preview>
std::shared_ptr<Preview> addPreview(TutorialPageView& view)
{
    const ui::Rect area{0, 0, view.contentWidth(), PREVIEW_HEIGHT * DesignScale::vertical()};
    // The scale makes 452 design points fit the area's height; for example, a 400-point area gives
    // 400 / 452 ≈ 0.885.
    const double scale = area.height() / PLAN_SCREEN_PREVIEW_HEIGHT;
    auto previewArea = std::make_shared<ui::View>(area);
    // Width is divided by the scale so that after shrinking it matches the area: a 398-point-wide
    // area at 0.885 gives a preview about 450 wide, drawn back to 398.
    auto preview = std::make_shared<Preview>(ui::Rect{0, 0, area.width() / scale, PLAN_SCREEN_PREVIEW_HEIGHT});
    // Centred on the area's middle before the transform shrinks it to the area's size.
    preview->setCenter({area.midX(), area.midY()});
    preview->setTransform(ui::AffineTransform::scale(scale, scale));
    previewArea->addSubview(preview);
    // Only the area goes on the page, at the unscaled PREVIEW_HEIGHT.
    view.addControl(previewArea, PREVIEW_HEIGHT);
    return preview;
}

} // namespace

// Welcome page: a picture that is not stored, then the welcome, brand and main texts in the
// selected language.
void TutorialScenes::build(FirstTutorialTitleViewController& page)
{
    auto view = makePage(page);
    view->addPicture(image::FirstTutorialWelcome(), PICTURE_HEIGHT);
    page.titleWelcome = view->addText(Style::body, text::FirstTutorialTitle_Welcome(languages()));
    page.titleTolvane = view->addText(Style::brand, text::FirstTutorialTitle_Tolvane(languages()));
    page.titleMain = view->addText(Style::body, text::FirstTutorialTitle_Main(languages()));
}

void TutorialScenes::build(FirstTutorialDisclaimerViewController& page)
{
    auto view = makePage(page);
    view->addPicture(image::FirstTutorialCaution(), PICTURE_HEIGHT);
    page.disclaimerTitle = view->addText(Style::heading, text::FirstTutorialDisclaimer_Title(languages()));
    page.disclaimerDescription = view->addText(Style::body, text::FirstTutorialDisclaimer_Description(languages()));
}

void TutorialScenes::build(FirstTutorialConnectingViewController& page)
{
    auto view = makePage(page);
    view->addPicture(image::FirstTutorialLinked(), PICTURE_HEIGHT);
    page.connectingTitle = view->addText(Style::heading, text::FirstTutorialConnecting_Title(languages()));
    page.connectingMain = view->addText(Style::body, text::FirstTutorialConnecting_Main(languages()));
    page.connectingMain2 = view->addText(Style::body, text::FirstTutorialConnecting_Main2(languages()));
}

// The five texts use three styles below the picture: a header, a heading and three list items.
void TutorialScenes::build(FirstTutorialInsideVehicleViewController& page)
{
    auto view = makePage(page);
    view->addPicture(image::FirstTutorialInside(), PICTURE_HEIGHT);
    page.insideVehicleTitle1 = view->addText(Style::header, text::FirstTutorialInsideVehicle_Title1(languages()));
    page.insideVehicleTitle2 = view->addText(Style::heading, text::FirstTutorialInsideVehicle_Title2(languages()));
    page.insideVehicleMain1 = view->addText(Style::list, text::FirstTutorialInsideVehicle_Main1(languages()));
    page.insideVehicleMain2 = view->addText(Style::list, text::FirstTutorialInsideVehicle_Main2(languages()));
    page.insideVehicleMain3 = view->addText(Style::list, text::FirstTutorialInsideVehicle_Main3(languages()));
}

// No picture here: the header text and the guide come first, then the plan preview, then the texts
// below it.
void TutorialScenes::build(FirstTutorialPlanConfirmationViewController& page)
{
    auto view = makePage(page);
    page.firstTutorialPlanConfirmationHeaderTitle = view->addText(Style::header, text::FirstTutorialPlanConfirmation_HeaderTitle(languages()));
    page.firstTutorialPlanConfirmationGuide = view->addText(Style::note, text::FirstTutorialPlanConfirmation_Guide(languages()));
    // The page runs no code of its own; its storyboard shows the park-in path the menu's tutorial plays,
    // as an empty preview would leave a hole in the page.
    page.inPlanPreview = addPreview<InPreview>(*view);
    page.inPlanPreview->playBackToLeftParallelAnimation();
    page.firstTutorialPlanConfirmationTitle = view->addText(Style::heading, text::FirstTutorialPlanConfirmation_Title(languages()));
    page.firstTutorialPlanConfirmationDescription = view->addText(Style::body, text::FirstTutorialPlanConfirmation_Description(languages()));
    page.firstTutorialPlanConfirmationSupplementation =
        view->addText(Style::note, text::FirstTutorialPlanConfirmation_Supplementation(languages()));
}

// Like the plan page, the header comes above the slider and the texts come below it.
void TutorialScenes::build(FirstTutorialControllingViewController& page)
{
    auto view = makePage(page);
    page.firstTutorialControllingHeaderTitle = view->addText(Style::header, text::FirstTutorialControlling_HeaderTitle(languages()));
    // The page runs no code of its own, so no demonstration: its storyboard shows the slider at rest.
    page.sliderControl = addSlider(*view);
    page.sliderControl->showAtRestInOwnArea();
    page.firstTutorialControllingTitle = view->addText(Style::heading, text::FirstTutorialControlling_Title(languages()));
    page.firstTutorialControllingDescription = view->addText(Style::body, text::FirstTutorialControlling_Description(languages()));
    page.firstTutorialControllingSupplementation = view->addText(Style::note, text::FirstTutorialControlling_Supplementation(languages()));
}

// Here the header text comes before the picture.
void TutorialScenes::build(FirstTutorialOutsideVehicleViewController& page)
{
    auto view = makePage(page);
    page.firstTutorialOutsideVehicleHeaderTitle = view->addText(Style::header, text::FirstTutorialOutsideVehicle_HeaderTitle(languages()));
    view->addPicture(image::FirstTutorialOutside(), PICTURE_HEIGHT);
    page.firstTutorialOutsideVehicleTitle = view->addText(Style::heading, text::FirstTutorialOutsideVehicle_Title(languages()));
    page.firstTutorialOutsideVehicleDescription = view->addText(Style::body, text::FirstTutorialOutsideVehicle_Description(languages()));
    page.firstTutorialOutsideVehicleSupplementation =
        view->addText(Style::note, text::FirstTutorialOutsideVehicle_Supplementation(languages()));
}

// The five labels are added with no text and kept on the page as its fields; this is the menu's
// override layout plus a header label.
void TutorialScenes::build(FirstTutorialOverrideViewController& page)
{
    auto view = makePage(page);
    page.tutorialLabel = view->addText(Style::header);
    page.titleLabel = view->addText(Style::heading);
    page.messageLabel = view->addText(Style::body);
    page.openDoorLabel = view->addText(Style::list);
    page.phoneLabel = view->addText(Style::list);
}

// The override page of the menu's tutorials: the first tutorial's override layout without its
// header label.
void TutorialScenes::build(TutorialOverrideViewController& page)
{
    auto view = makePage(page);
    page.titleLabel = view->addText(Style::heading);
    page.messageLabel = view->addText(Style::body);
    page.openDoorLabel = view->addText(Style::list);
    page.phoneLabel = view->addText(Style::list);
}

void TutorialScenes::build(FirstTutorialMovieViewController& page)
{
    auto view = makePage(page);
    // The lambda captures by reference, which holds because buildLinkPage calls it before
    // returning.
    buildLinkPage(*view, page, [&] {
        page.start = view->addText(Style::heading);
        page.tolvane = view->addText(Style::brand);
        page.firstTutorialMovieDescription = view->addText(Style::body);
        page.supplementation = view->addText(Style::note);
    });
    // Built here rather than by makeLink, as it has no link styling and calls its own handler; it
    // sits below the three links at 28 design points.
    page.checkBox = std::make_shared<ui::Button>();
    page.checkBox->addTarget(ui::ControlEvent::touchUpInside,
        foundation::whileAlive(
            &page, [](FirstTutorialMovieViewController& self, ui::Control&) { self.tapCheckBox(); }));
    view->addControl(page.checkBox, 28);
    page.hiddenLabel = view->addText(Style::note);
}

void TutorialScenes::build(TutorialMovieViewController& page)
{
    auto view = makePage(page);
    // The menu's movie page: one body text between the picture and the links.
    buildLinkPage(*view, page, [&] { page.tutorialMovieText = view->addText(Style::body); });
}

// The menu's pages from here on add their texts without content, unlike the first tutorial's
// pages, which pass localised texts.
void TutorialScenes::build(TutorialConnectingViewController& page)
{
    auto view = makePage(page);
    // The same picture as the first tutorial's connecting page.
    view->addPicture(image::FirstTutorialLinked(), PICTURE_HEIGHT);
    page.tutorialConnectingTitle = view->addText(Style::heading);
    page.tutorialConnectingText = view->addText(Style::body);
    page.tutorialConnectingText2 = view->addText(Style::body);
}

void TutorialScenes::build(TutorialParkInStartViewController& page)
{
    auto view = makePage(page);
    // Reuses the first tutorial's inside-vehicle picture.
    view->addPicture(image::FirstTutorialInside(), PICTURE_HEIGHT);
    page.tutorialInStartTitle = view->addText(Style::heading);
    page.tutorialInStartText = view->addText(Style::body);
    page.tutorialInStartText2 = view->addText(Style::list);
    page.tutorialInStartText3 = view->addText(Style::list);
}

void TutorialScenes::build(TutorialParkOutStartViewController& page)
{
    auto view = makePage(page);
    // Reuses the first tutorial's outside-vehicle picture.
    view->addPicture(image::FirstTutorialOutside(), PICTURE_HEIGHT);
    page.tutorialOutStartTitle = view->addText(Style::heading);
    page.tutorialOutStartText = view->addText(Style::body);
}

void TutorialScenes::build(TutorialParkInSelectViewController& page)
{
    auto view = makePage(page);
    // Unlike the first tutorial's plan page, the preview is not set playing here.
    page.inPlanPreview = addPreview<InPreview>(*view);
    page.tutorialInSelecetTitle = view->addText(Style::heading);
    page.tutorialInSelecetText = view->addText(Style::body);
    page.tutorialInSelecetText2 = view->addText(Style::note);
}

void TutorialScenes::build(TutorialParkOutSelectViewController& page)
{
    auto view = makePage(page);
    // A front-and-back preview, sized and scaled by addPreview like the park-in one.
    page.frontBackPreview = addPreview<FrontBackPreview>(*view);
    page.tutorialOutSelectTitle = view->addText(Style::heading);
    page.tutorialOutSelectText = view->addText(Style::body);
    page.tutorialOutSelectText2 = view->addText(Style::note);
}

void TutorialScenes::build(TutorialParkInControlViewController& page)
{
    auto view = makePage(page);
    // The slider is not put at rest here, unlike on the first tutorial's controlling page.
    page.sliderControl = addSlider(*view);
    page.tutorialInControlTitle = view->addText(Style::heading);
    page.tutorialInControlText = view->addText(Style::body);
    page.tutorialInControlText2 = view->addText(Style::note);
}

void TutorialScenes::build(TutorialParkOutControlViewController& page)
{
    auto view = makePage(page);
    page.sliderControl = addSlider(*view);
    page.tutorialOutControlTitle = view->addText(Style::heading);
    page.tutorialOutControlText = view->addText(Style::body);
    page.tutorialOutControlText2 = view->addText(Style::note);
}

void TutorialScenes::build(TutorialParkOutDetailViewController& page)
{
    auto view = makePage(page);
    // A button with only the power picture for its normal state; no tap target is added in this
    // builder.
    page.powerButton = std::make_shared<ui::Button>();
    page.powerButton->setImage(image::powerButton(), ui::ControlState::normal);
    // 96 design points tall, above the texts.
    view->addControl(page.powerButton, 96);
    page.tutorialOutDetailTitle = view->addText(Style::heading);
    page.tutorialOutDetailText = view->addText(Style::body);
    page.tutorialOutDetailText2 = view->addText(Style::note);
}

} // namespace tolvane::app
