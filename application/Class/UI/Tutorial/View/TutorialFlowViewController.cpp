/*
 * Drives a paged carousel. viewDidLoad sizes a background view that holds every page side by side,
 * makes one slot per page and loads the current page and its neighbours. scrollViewDidScroll turns
 * the offset into a page index, loads the page ahead, unloads one behind, refreshes the indicator
 * and calls pageDidChange for subclasses. viewDidLayoutSubviews resizes the content and re-places
 * pages when the carousel size changes. carousel and stepIndicator must be overridden, because the
 * base versions stop the process.
 */
#include "Class/UI/Tutorial/View/TutorialFlowViewController.h"

#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Tutorial/View/TutorialStepIndicator.h"

#include "R.h"

#include "foundation/FatalError.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ScreenMetrics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvane::app {
namespace {

// The guidance images' side: 40 points of the design height, the screen measured once.
double guidanceSize()
{
    // Measured on the first call only. A 926-point-high screen gives 40; an 844-point-high screen
    // gives about 36.5.
    static const double size = ui::ScreenMetrics::shared().mainBounds().height() * 40 / 926;
    return size;
}

} // namespace

ui::ScrollView& TutorialFlowViewController::carousel() const
{
    loopChecker_.check(typeid(*this));
    // A flow must override this. Reaching the base version stops the process.
    foundation::fatalError("must override TutorialFlowViewController#carousel", "TutorialFlowViewController", 56);
}

TutorialStepIndicator& TutorialFlowViewController::stepIndicator() const
{
    loopChecker_.check(typeid(*this));
    foundation::fatalError("must override TutorialFlowViewController#stepIndicator", "TutorialFlowViewController", 62);
}

void TutorialFlowViewController::viewDidLoad()
{
    loopChecker_.check(typeid(*this));
    TolvaneBaseViewController::viewDidLoad();
    setupNavigationBar();
    // Pages are set up before the indicator is given its page count. The guidance images are added
    // before updateStepIndicator(-1, 0) runs, where -1 means there was no earlier page.
    setupPages();
    stepIndicator().setPageNum(static_cast<int>(pageControllers.size()));
    layoutScrollGuidance();
    updateStepIndicator(-1, 0);
}

void TutorialFlowViewController::viewWillAppear(bool animated)
{
    loopChecker_.check(typeid(*this));
    TolvaneBaseViewController::viewWillAppear(animated);
    auto title = std::make_shared<ui::Label>();
    title->setText(R::string::localizable::TutorialFlow_Title(textLanguages()));
    // On the dark bar the title takes the bar's light title style, as every screen's does.
    title->setFont(ui::Font::systemFont(18, ui::FontWeight::medium));
    title->setTextColor(ui::Color::white(1.0));
    title->sizeToFit();
    navigationItem().setTitleView(title);
}

void TutorialFlowViewController::setupPages()
{
    loopChecker_.check(typeid(*this));
    ui::ScrollView& scroll = carousel();
    const ui::Rect frame = scroll.frame();
    // The width is the carousel width times the number of pages. For example, 390 × 9 = 3510.
    backGroundView = std::make_shared<ui::View>(ui::Rect{0, 0, frame.width() * numberOfPages(), frame.height()});
    scroll.addSubview(backGroundView);
    scroll.setContentSize(backGroundView->frame().size);
    // shared_from_this requires that the controller is owned by a shared_ptr when its view loads.
    scroll.setDelegate(std::dynamic_pointer_cast<ui::IScrollViewDelegate>(shared_from_this()));
    // Empties every slot. The loop loads at most three pages around currentPageNum; with
    // currentPageNum 0 and nine pages it loads pages 0 and 1.
    pageControllers.assign(static_cast<size_t>(numberOfPages()), nullptr);
    for (int i = std::max(currentPageNum - 1, 0); i <= std::min(currentPageNum + 1, numberOfPages() - 1); ++i)
        loadPage(i);
}

void TutorialFlowViewController::checkSlot(int index) const
{
    if (index < 0 || index >= static_cast<int>(pageControllers.size()))
        foundation::fatalError("Index out of range");
}

void TutorialFlowViewController::loadPage(int index)
{
    loopChecker_.check(typeid(*this));
    checkSlot(index);
    // The local shared pointer keeps the page alive through the calls that follow.
    const std::shared_ptr<ui::ViewController> page = pageControllers[static_cast<size_t>(index)];
    if (!page)
        return;
    // Order: adopt the child, set its frame, add its view, then announce the move.
    addChild(page);
    placePage(*page, index);
    backGroundView->addSubview(page->viewPointer());
    page->didMoveToParent(this);
}

void TutorialFlowViewController::placePage(ui::ViewController& page, int index)
{
    const ui::Rect bounds = carousel().bounds();
    // Page i sits at x = carousel width × i.
    page.view().setFrame({bounds.width() * index, 0, bounds.width(), bounds.height()});
}

void TutorialFlowViewController::unloadPage(int index)
{
    loopChecker_.check(typeid(*this));
    checkSlot(index);
    const std::shared_ptr<ui::ViewController> page = pageControllers[static_cast<size_t>(index)];
    if (!page)
        return;
    // Undoes loadPage in reverse order. Clearing the slot lets a later scroll test it as empty.
    page->willMoveToParent(nullptr);
    page->view().removeFromSuperview();
    page->removeFromParent();
    pageControllers[static_cast<size_t>(index)] = nullptr;
}

void TutorialFlowViewController::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    loopChecker_.check(typeid(*this));
    const int old = currentPageNum;
    const int count = static_cast<int>(pageControllers.size());
    // Adding 0.5 before truncating rounds to the nearest page. For example, offset 500 / 390 + 0.5
    // = 1.78 gives page 1, and 585 / 390 + 0.5 = 2.0 gives page 2.
    const double quotient = carousel().contentOffset().x / scrollView.frame().width() + 0.5;
    // A carousel without width has no page to show yet.
    if (!std::isfinite(quotient) || count == 0)
        return;
    // Clamping before the cast keeps huge values in int range. A bounce to -0.3 truncates to 0.
    const double raw = std::trunc(std::clamp(quotient, -1.0, static_cast<double>(count)));
    const int now = std::clamp(static_cast<int>(raw), 0, count - 1);
    // Stored even when the page is unchanged.
    currentPageNum = now;
    if (now == old)
        return;
    // Forward example with old 2, now 3 and nine pages: page 4 is loaded if empty, and page 1 is
    // unloaded because it is not now - 1 = 2. Going from 0 to 1, behind is 0, which equals now -
    // 1, so page 0 stays.
    if (now > old) {
        const int ahead = std::min(now + 1, count - 1);
        if (!pageControllers[static_cast<size_t>(ahead)])
            loadPage(ahead);
        const int behind = std::max(old - 1, 0);
        if (behind != now - 1)
            unloadPage(behind);
    } else {
        // Backward example with old 3 and now 2: page 1 is loaded if empty, and page 4 is unloaded
        // because it differs from min(now + 1, last) = 3.
        const int ahead = std::max(now - 1, 0);
        if (!pageControllers[static_cast<size_t>(ahead)])
            loadPage(ahead);
        const int behind = std::min(old + 1, count - 1);
        if (behind != std::min(now + 1, count - 1))
            unloadPage(behind);
    }
    updateStepIndicator(old, now);
}

void TutorialFlowViewController::updateStepIndicator(int from, int to)
{
    loopChecker_.check(typeid(*this));
    // The indicator reads currentPageNum, not to.
    stepIndicator().setCurrentPageNum(currentPageNum);
    stepIndicator().setNeedsDisplay();
    // Every call hides both guidance images, including the first call from viewDidLoad. Nothing in
    // this class shows them again.
    if (rightScrollGuidanceImageView)
        rightScrollGuidanceImageView->setHidden(true);
    if (leftScrollGuidanceImageView)
        leftScrollGuidanceImageView->setHidden(true);
    pageDidChange(from, to);
}

// The default hook does nothing. Flows override it to react to page changes.
void TutorialFlowViewController::pageDidChange(int, int) {}

void TutorialFlowViewController::layoutScrollGuidance()
{
    loopChecker_.check(typeid(*this));
    rightScrollGuidanceImageView = std::make_shared<ui::ImageView>(R::image::FirstSlideRight());
    view().addSubview(rightScrollGuidanceImageView);
    layoutGuidance(*rightScrollGuidanceImageView, true);
    leftScrollGuidanceImageView = std::make_shared<ui::ImageView>(R::image::FirstSlideLeft());
    view().addSubview(leftScrollGuidanceImageView);
    layoutGuidance(*leftScrollGuidanceImageView, false);
}

void TutorialFlowViewController::layoutGuidance(ui::ImageView& image, bool atRightEdge)
{
    const double s = guidanceSize();
    const ui::Rect edge = carousel().frame();
    // The right image's right edge meets the carousel's right edge, and both images are centred
    // vertically. For example, on a carousel spanning 0 to 390 with midY 400 and size 40, the
    // right image lands at (350, 380).
    image.setFrame({atRightEdge ? edge.maxX() - s : edge.minX(), edge.midY() - s / 2, s, s});
}

void TutorialFlowViewController::viewDidLayoutSubviews()
{
    loopChecker_.check(typeid(*this));
    TolvaneBaseViewController::viewDidLayoutSubviews();
    // Until setupPages has made the background view, there are no pages to place.
    if (!backGroundView)
        return;
    ui::ScrollView& scroll = carousel();
    const ui::Size page = scroll.bounds().size;
    const ui::Rect content{0, 0, page.width * numberOfPages(), page.height};
    // Only a new carousel size moves the pages; a pass during a drag leaves the offset alone.
    if (backGroundView->frame() != content) {
        backGroundView->setFrame(content);
        scroll.setContentSize(content.size);
        for (int i = 0; i < static_cast<int>(pageControllers.size()); ++i)
            if (const auto& controller = pageControllers[static_cast<size_t>(i)])
                placePage(*controller, i);
        // Keeps the current page in view at the new width.
        scroll.setContentOffset({page.width * currentPageNum, 0});
    }
    if (rightScrollGuidanceImageView)
        layoutGuidance(*rightScrollGuidanceImageView, true);
    if (leftScrollGuidanceImageView)
        layoutGuidance(*leftScrollGuidanceImageView, false);
}

void TutorialFlowViewController::tapNavigationButtonLeave()
{
    loopChecker_.check(typeid(*this));
    ui::NavigationController* navigation = navigationController();
    // With fewer than two controllers on the stack there is no target to pop to.
    if (!navigation || navigation->viewControllers().size() < 2)
        return;
    navigation->popToViewController(navigation->viewControllers()[1].get(), true);
}

} // namespace tolvane::app
