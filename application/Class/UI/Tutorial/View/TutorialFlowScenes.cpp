// The tutorial flows' and the menu's storyboards, and the registration of the page storyboards.

#include "Class/UI/Tutorial/View/TutorialScenes.h"

#include "Class/UI/Base/View/DesignScale.h"
#include "Class/UI/Tutorial/View/FirstTutorialFlowViewController.h"
#include "Class/UI/Tutorial/View/FirstTutorialMovieViewController.h"
#include "Class/UI/Tutorial/View/FirstTutorialPageViewControllers.h"
#include "Class/UI/Tutorial/View/TutorialDemoPageViewControllers.h"
#include "Class/UI/Tutorial/View/TutorialFlowView.h"
#include "Class/UI/Tutorial/View/TutorialMenuCell.h"
#include "Class/UI/Tutorial/View/TutorialMenuView.h"
#include "Class/UI/Tutorial/View/TutorialMenuViewController.h"
#include "Class/UI/Tutorial/View/TutorialMovieViewController.h"
#include "Class/UI/Tutorial/View/TutorialOverrideViewController.h"
#include "Class/UI/Tutorial/View/TutorialPages.h"
#include "Class/UI/Tutorial/View/TutorialPalette.h"
#include "Class/UI/Tutorial/View/TutorialStepIndicator.h"
#include "Class/UI/Tutorial/View/TutorialTextPageViewControllers.h"

#include "R.h"

#include "foundation/WhileAlive.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Layer.h"
#include "ui/NibRegistry.h"
#include "ui/ScreenMetrics.h"
#include "ui/ScrollView.h"
#include "ui/StoryboardRegistry.h"
#include "ui/TableView.h"

namespace tolvane::app {
namespace {

namespace storyboard = R::storyboard;

// The area under the navigation bar that the screen's root view is given at first.
ui::Rect contentBounds()
{
    // Takes the screen height minus the top safe-area inset and the 44-point bar. For example, 926
    // - 47 - 44 gives 835.
    const ui::ScreenMetrics& metrics = ui::ScreenMetrics::shared();
    const ui::Rect screen = metrics.mainBounds();
    return {0, 0, screen.width(), screen.height() - metrics.deviceSafeAreaInsets().top - 44};
}

template <class Page>
void registerPage(const ui::StoryboardReference<ui::ViewController>& reference)
{
    // Registers a factory under the storyboard's name that makes a new Page on every request.
    ui::StoryboardRegistry::shared().registerStoryboard(reference.name, [] { return std::make_shared<Page>(); });
}

void buildFlow(TutorialStoryboardFlowViewController& flow, std::shared_ptr<ui::Button> startButton,
               std::shared_ptr<ui::Button> skipButton)
{
    // Paging makes the carousel stop on whole pages, which matches scrollViewDidScroll turning the
    // offset into a page index.
    flow.carouselView = std::make_shared<ui::ScrollView>();
    flow.carouselView->setPagingEnabled(true);
    flow.carouselView->setClipsToBounds(true);
    flow.stepIndicatorView = std::make_shared<TutorialStepIndicator>();
    flow.stepIndicatorView->setTintColor(TutorialPalette::muted().withAlpha(0.5));
    // The flow keeps the carousel and the indicator. The buttons are null for flows that have
    // none.
    auto root = std::make_shared<TutorialFlowView>(flow.carouselView, flow.stepIndicatorView, std::move(startButton), std::move(skipButton));
    // Gives the root a frame and lays it out now, so the carousel already has the size that
    // setupPages reads at viewDidLoad.
    root->setFrame(contentBounds());
    root->layoutIfNeeded();
    flow.setView(root);
}

template <class Controller>
std::shared_ptr<ui::Button> makeButton(Controller& controller, void (Controller::*action)())
{
    auto button = std::make_shared<ui::Button>();
    // Captures the member pointer, so each touch-up-inside calls that member on the controller.
    button->addTarget(ui::ControlEvent::touchUpInside,
        foundation::whileAlive(&controller, [action](Controller& self, ui::Control&) { (self.*action)(); }));
    return button;
}

} // namespace

// Each specialisation lists the page storyboards of one flow type.
template <>
std::vector<std::string> TutorialScenes::pageStoryboards<TutorialConnectionFlow>()
{
    return {storyboard::tutorialConnecting.name};
}

template <>
std::vector<std::string> TutorialScenes::pageStoryboards<TutorialParkInFlow>()
{
    return {storyboard::tutorialParkInStart.name, storyboard::tutorialParkInSelect.name, storyboard::tutorialParkInControl.name,
            storyboard::tutorialParkInOverrideView.name};
}

template <>
std::vector<std::string> TutorialScenes::pageStoryboards<TutorialParkOutFlow>()
{
    return {storyboard::tutorialParkOutStart.name, storyboard::tutorialParkOutSelect.name, storyboard::tutorialParkOutControl.name,
            storyboard::tutorialParkOutOverrideView.name, storyboard::tutorialParkOutDetail.name};
}

template <>
std::vector<std::string> TutorialScenes::pageStoryboards<TutorialMovieFlow>()
{
    return {storyboard::tutorialMovie.name};
}

void TutorialScenes::registerPagesAndCells()
{
// Expands once per entry of TOLVANE_TUTORIAL_PAGES into a registerPage call for that page class.
// The name argument is not used here.
#define TOLVANE_PAGE(accessor, name, Page) registerPage<Page>(storyboard::accessor);
    TOLVANE_TUTORIAL_PAGES(TOLVANE_PAGE)
#undef TOLVANE_PAGE
    ui::NibRegistry::shared().registerNib("TutorialMenuCell", [] { return std::make_shared<TutorialMenuCell>(); });
}

void TutorialScenes::build(TutorialStoryboardFlowViewController& flow)
{
    // Plain flows get null start and skip buttons.
    buildFlow(flow, nullptr, nullptr);
}

void TutorialScenes::build(FirstTutorialFlowViewController& flow)
{
    // The buttons are stored on the flow before the view is built, so the flow's outlets can reach
    // them later.
    flow.startButton = makeButton(flow, &FirstTutorialFlowViewController::tapStartButton);
    flow.startButton->setBackgroundColor(TutorialPalette::accent());
    flow.startButton->layer().setCornerRadius(14);
    flow.startButton->titleLabel().setFont(ui::Font::systemFont(18, ui::FontWeight::semibold));
    flow.startButton->setTitleColor(ui::Color::white(1.0), ui::ControlState::normal);
    flow.skipButton = makeButton(flow, &FirstTutorialFlowViewController::tapSkipButton);
    flow.skipButton->titleLabel().setFont(ui::Font::systemFont(16, ui::FontWeight::medium));
    flow.skipButton->setTitleColor(TutorialPalette::accent(), ui::ControlState::normal);
    // The flow's own fields keep the buttons, and the root view receives the same shared pointers.
    buildFlow(flow, flow.startButton, flow.skipButton);
}

void TutorialScenes::build(TutorialMenuViewController& menu)
{
    // Stores the title label and the table on the menu so its outlets can find them. The root view
    // is sized the same way as a flow's root.
    menu.tutorialTitle = std::make_shared<ui::Label>();
    menu.tutorialTitle->setFont(ui::Font::systemFont(24, ui::FontWeight::bold));
    menu.tutorialTitle->setTextColor(TutorialPalette::text());
    menu.tutorialMenuList = std::make_shared<ui::TableView>();
    menu.tutorialMenuList->setBackgroundColor(TutorialPalette::background());
    auto root = std::make_shared<TutorialMenuView>(menu.tutorialTitle, menu.tutorialMenuList);
    root->setFrame(contentBounds());
    root->layoutIfNeeded();
    menu.setView(root);
}

} // namespace tolvane::app
