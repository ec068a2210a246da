/*
 * Builds the car-choice screen in code. loadView places the title, the hint, a clipped scroll
 * view, the page marks and the connect button. viewDidLoad fills in the texts and moves the hint
 * just above the carousel. viewWillAppear subscribes to the view model's actions and asks it to
 * load the cars. Actions rebuild the carousel or hide the hint, scrolling updates the current page
 * and the selected index, and the connect button confirms the car in view.
 */
#include "Class/UI/ConnectionConfirmation/View/ConnectionConfirmationViewController.h"

#include "Class/Model/UsageStatistics.h"
#include "Class/UI/Base/View/ScreenElements.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Base/ViewModel/IBaseViewModel.h"
#include "Class/UI/ConnectionConfirmation/View/ConnectionConfirmationPageControl.h"
#include "Class/UI/ConnectionConfirmation/View/ScrollContentView.h"

#include "R.h"

#include "foundation/WhileAlive.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

#include <algorithm>
#include <cmath>

namespace tolvane::app {
namespace {

constexpr double PAGE_CONTROL_HEIGHT = 20;

} // namespace

void ConnectionConfirmationViewController::loadView()
{
    loopChecker_.check(typeid(*this));
    const ui::Rect area = ScreenElements::contentArea();
    auto root = ScreenElements::groundView();
    // Leaves a 24-point margin on each side.
    const double width = area.size.width - 48;
    startLabel = ScreenElements::label({24, area.minY() + 20, width, 64}, 22, ui::FontWeight::semibold);
    slideOperationLabel = ScreenElements::label({24, 0, width, 28}, 15, ui::FontWeight::regular, ScreenElements::muted());
    scrollView = std::make_shared<ui::ScrollView>(ui::Rect{0, area.minY() + 136, area.size.width, 360});
    scrollView->setClipsToBounds(true);
    // The control starts at zero width at the horizontal centre; setScrollView gives it a width
    // once the car count is known.
    pageControl = std::make_shared<ConnectionConfirmationPageControl>(
        ui::Rect{area.midX(), scrollView->frame().maxY() + 16, 0, PAGE_CONTROL_HEIGHT});
    connectButton = ScreenElements::primaryButton({24, area.maxY() - 72, width, 52});
    connectButton->addTarget(ui::ControlEvent::touchUpInside, [this](ui::Control&) { onTapConnectButton(); });
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{startLabel, slideOperationLabel, scrollView, pageControl, connectButton})
        root->addSubview(view);
    setView(root);
}

void ConnectionConfirmationViewController::viewDidLoad()
{
    loopChecker_.check(typeid(*this));
    ScreenViewController::viewDidLoad();
    const auto languages = textLanguages();
    startLabel->setText(R::string::localizable::ConnectionConfirmation_Title(languages));
    slideOperationLabel->setText(R::string::localizable::ConnectionConfirmation_Explanation(languages));
    connectButton->setTitle(R::string::localizable::ConnectionConfirmation_Connect(languages), connectButton->state());
    const ui::Rect carousel = scrollView->frame();
    const double height = slideOperationLabel->frame().size.height;
    // The hint keeps its own height, takes the carousel's width and sits directly on top of it.
    // With the carousel 136 below the content top, a 28-high hint lands 108 below it.
    slideOperationLabel->setFrame({carousel.minX(), carousel.minY() - height, carousel.size.width, height});
}

void ConnectionConfirmationViewController::viewWillAppear(bool animated)
{
    loopChecker_.check(typeid(*this));
    ScreenViewController::viewWillAppear(animated);
    // Actions are routed to apply through whileAlive, and the subscription is kept in
    // cancellables.
    cancellables.insert(
        viewModel->actionPublisher().sink(foundation::whileAlive(this, &ConnectionConfirmationViewController::apply)));
    // The settings button stays when an earlier screen left it on the bar.
    viewModel->setHaveSettingButton(!navigationItem().rightBarButtonItems().empty());
    baseViewModel->setupNavigationBar();
    navigationItem().setTitleView(ScreenElements::navigationTitle(R::string::localizable::FirstRegistration_Register(textLanguages())));
    // Loading comes after the subscription, so apply is already listening for the actions it
    // sends.
    viewModel->loadCarRecords();
}

void ConnectionConfirmationViewController::apply(const IConnectionConfirmationViewModel::Action& action)
{
    // Any other case, such as none, is ignored.
    if (const auto* cars = std::get_if<ConnectionConfirmationAction::setScrollView>(&action))
        setScrollView(cars->carRecords);
    else if (const auto* hint = std::get_if<ConnectionConfirmationAction::setIsHiddenslideOperationLabel>(&action))
        slideOperationLabel->setHidden(hint->isHidden);
}

void ConnectionConfirmationViewController::setScrollView(const std::vector<CarRecord>& carRecords)
{
    loopChecker_.check(typeid(*this));
    // Iterates over a copy of the subview list, because each removal changes the original list.
    for (const auto& subview : std::vector<std::shared_ptr<ui::View>>(scrollView->subviews()))
        subview->removeFromSuperview();
    const ui::Size page = scrollView->bounds().size;
    const auto count = static_cast<double>(carRecords.size());
    // The content spans one page width per car, so 3 cars on a carousel 375 wide give 1125 points.
    scrollView->setContentSize({page.width * count, page.height});
    // Uses shared_from_this, so this controller must be owned by a shared_ptr.
    scrollView->setDelegate(std::static_pointer_cast<ConnectionConfirmationViewController>(shared_from_this()));
    scrollView->setPagingEnabled(true);
    auto content = std::make_shared<ui::View>(ui::Rect{0, 0, page.width * count, page.height});
    for (size_t i = 0; i < carRecords.size(); ++i) {
        auto card = std::make_shared<ScrollContentView>(ui::Rect{page.width * static_cast<double>(i), 0, page.width, page.height});
        card->deviceName->setText(carRecords[i].CarName);
        card->vehicleImage->setImage(ScreenElements::carPicture(carRecords[i].CarImagePath, "icon_vehicle", card->vehicleImage->bounds().size));
        content->addSubview(card);
    }
    scrollView->addSubview(content);
    scrollView->setContentSize(content->frame().size);

    // The marks take 35 points per page, centred under the carousel.
    const double marksWidth = PAGE_MARK_SPACING * count;
    const ui::Rect marks = pageControl->frame();
    // With 3 cars the marks take 105 points, starting 52.5 left of the view's centre.
    pageControl->setFrame({view().bounds().midX() - marksWidth / 2, marks.minY(), marksWidth, marks.size.height});
    // One car hides the marks, and zero cars is raised to one page by setPageNum.
    pageControl->setPageNum(static_cast<int>(carRecords.size()));
    view().addSubview(pageControl);
}

void ConnectionConfirmationViewController::scrollViewDidScroll(ui::ScrollView& scrolled)
{
    loopChecker_.check(typeid(*this));
    const double width = scrolled.frame().size.width;
    // Truncation picks the page whose left edge has been passed: an offset of 560 on a frame 375
    // wide gives page 1. A zero width gives page 0.
    const int page = width > 0 ? static_cast<int>(std::trunc(scrolled.contentOffset().x / width)) : 0;
    // Clamping keeps overscroll at either end within the existing pages.
    pageControl->setCurrentPageNum(std::clamp(page, 0, pageControl->pageNum() - 1));
    // The view model receives the control's value after its own clamping, so the index always lies
    // within the marks.
    viewModel->setSelectedCarRecordIndex(pageControl->currentPageNum());
}

void ConnectionConfirmationViewController::onTapConnectButton()
{
    loopChecker_.check(typeid(*this));
    sendStatisticsEvent("tirmalunesko/xuanzebangdingcheliang/lianjie");
    // The view model picks the car at the index last reported by scrolling.
    viewModel->confirmSelection();
}

} // namespace tolvane::app
