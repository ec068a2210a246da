/*
 * Base for the operating screen's views. It loads a nib's content as a full-size subview and
 * resolves the operating view model. On each layout it drops all subscriptions and makes them
 * again: the subclass's own, through subscribe, and one that drops them all when the model
 * announces willDisappear.
 */
#include "Class/UI/Operating/View/OperatingModelView.h"

#include "Class/UI/Operating/View/ResolveOrStop.h"

#include "foundation/WhileAlive.h"
#include "ui/NibRegistry.h"

namespace tolvane::app {

std::shared_ptr<ui::View> OperatingModelView::loadContent(const char* nibName)
{
    auto content = ui::NibRegistry::shared().instantiate(nibName);
    // Without content no view model is resolved, so layoutSubviews subscribes nothing.
    if (!content)
        return nullptr;
    content->setFrame({0, 0, bounds().width(), bounds().height()});
    addSubview(content);
    content_ = content;
    viewModel_ = resolveOrStop<IOperatingViewModel>();
    return content;
}

void OperatingModelView::layoutSubviews()
{
    loopChecker_.check(typeid(*this));
    if (content_)
        content_->setFrame({0, 0, bounds().width(), bounds().height()});
    // Clearing first keeps repeated layouts from stacking duplicate subscriptions.
    cancellables_.removeAll();
    if (!viewModel_)
        return;
    subscribe(viewModel_, cancellables_);
    // dropFirst skips the first control action the stream delivers; only later ones can clear the
    // subscriptions.
    cancellables_.insert(viewModel_->controlAction().dropFirst().sink(
        foundation::whileAlive(this, [](OperatingModelView& self, const IOperatingViewModel::ControlAction& action) {
            if (std::holds_alternative<IOperatingViewModel::ControlAction::willDisappear>(action.value))
                self.cancellables_.removeAll();
        })));
}

} // namespace tolvane::app
