#pragma once

#include "SimulatedLink.h"

#include "application/support/StoredEventCode.h"

#include "Class/Composition/ModelDataAssembly.h"
#include "Class/Composition/ViewAssembly.h"
#include "Class/Composition/ViewModelAssembly.h"
#include "Class/Model/CurrentHistoryId.h"
#include "Class/Model/DataController.h"
#include "Class/Model/EventStack.h"
#include "Class/Model/ITransitionManager.h"
#include "Class/TolvaneIntegrationAppHelper.h"
#include "Class/UI/Base/View/BaseUINavigationController.h"
#include "Class/UI/Base/View/InteruptCustomAlertController.h"
#include "Class/UI/Warn/View/WarnViewController.h"

#include "ISlideViewModel.h"
#include "Internal/Model/IDisplayModel.h"
#include "Internal/Model/IUserOperationModel.h"
#include "TolvaneFramework.h"

#include "di/Assembly.h"
#include "ui/StoryboardRegistry.h"
#include "ui/Window.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace endtoend {

using namespace tolvane;
using namespace tolvane::app;
using K = UserOperationKind;

// The history store of this process lives in a folder of its own, never in the user's.
inline const QTemporaryDir& dataFolder()
{
    static const QTemporaryDir folder;
    setenv("TOLVANE_DATA_DIR", folder.path().toUtf8().constData(), 1);
    return folder;
}

// The whole application over the framework's own services, linked to the simulated unit: the
// screens follow the vehicle as they do on a phone.
class WarnEndToEndTest : public endtoend::SimulatedLink {
protected:
    explicit WarnEndToEndTest(int distance = vehiclesim::Manoeuvre::START_DISTANCE, foundation::Seconds sensing = 0)
        : SimulatedLink(distance, sensing)
    {
        dataFolder();
        di::Assembler({std::make_shared<ViewAssembly>(), std::make_shared<ViewModelAssembly>(), std::make_shared<ModelDataAssembly>()},
                      container);
        openLink();
        stack = std::make_shared<BaseUINavigationController>(ui::StoryboardRegistry::shared().instantiateInitialViewController("PreConfirmation"));
        TolvaneIntegrationAppHelper::shared().navigationController = stack;
        window->setRootViewController(stack);
        window->makeKeyAndVisible();
        time.runUntilIdle();
        historyId = DataController::shared().insertHistory();
        currentHistoryId().set(historyId);
        EventStack::shared().setStack({});
    }
    ~WarnEndToEndTest() override
    {
        currentHistoryId().set({});
        TolvaneIntegrationAppHelper::shared().navigationController.reset();
        window->setRootViewController(nullptr);
        time.runUntilIdle();
    }

    std::shared_ptr<WarnViewController> shownWarn() const
    {
        return std::dynamic_pointer_cast<WarnViewController>(stack->viewControllers().back());
    }

    // The pop-up the screen on top shows, if any.
    InteruptCustomAlertController* shownPopup() const
    {
        return dynamic_cast<InteruptCustomAlertController*>(stack->presentedViewController());
    }

    std::string historyEventCode() const { return testing_support::storedEventCode(historyId); }

    // Links and asks the car to start; `beforeTheStart` runs just before the user's start.
    void startParking(const std::function<void()>& beforeTheStart = {})
    {
        connect();
        di::resolveOrDie<ITransitionManager>(container)->showConnecting();
        di::resolveOrDie<IDisplayModel>(container)->notifyWaitingConnectConfirm();
        time.advance(0.5);
        if (beforeTheStart)
            beforeTheStart();
        user->notifyUserOperation(K::REQ_START_TOLVANE{});
        time.advance(0.5);
    }

    // Links, starts parking in to the left and holds the slider for a second.
    std::shared_ptr<ISlideViewModel> holdParkingIn()
    {
        auto slide = di::resolveOrDie<ISlideViewModel>(container);
        startParking();
        user->notifyUserOperation(K::NOTIFY_DECIDE_SELECTED_DIRECTION_PARK_IN{PlanParkInDirection::LEFT});
        time.advance(0.5);
        slide->onTap(true);
        time.advance(1.0);
        return slide;
    }

    TolvaneFramework framework;
    di::Container& container = di::Container::defaultContainer();
    std::shared_ptr<IUserOperationModel> user = di::resolveOrDie<IUserOperationModel>(container);
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>(ui::Rect{0, 0, 390, 844});
    std::shared_ptr<BaseUINavigationController> stack;
    std::string historyId;
};

} // namespace endtoend
