#pragma once

#include "Class/UI/Base/ViewModel/BaseAction.h"

#include "Internal/Model/CauseId.h"
#include "Internal/Model/RequiredDisplayId.h"

#include <utility>

namespace tolvane::app {

class BaseViewModel;

// The base view model's pop-ups: the vehicle's RESUME and HALT pop-ups, the application's own
// warnings, and the answers to the stop confirmation and the override pop-up. Called on the main loop.
class BaseViewModelPopups {
public:
    BaseViewModelPopups() = delete;

    static void displayWarnConfirmation(BaseViewModel& viewModel, RequiredDisplayId reqDisplayId, CauseId causeId);
    static void displayWarnConfirmation(BaseViewModel& viewModel, InAppWarningKind appWarningKind);
    static void tapCancelConfirmationPopupButtonYes(BaseViewModel& viewModel);
    static void tapCancelConfirmationPopupButtonNo(BaseViewModel& viewModel);
    static void updateDisplayOutsideSdkControl(BaseViewModel& viewModel);
    static void tapOverridePopupButtonFinish(BaseViewModel& viewModel);
    // After a question the vehicle's pop-up led to was declined: while the vehicle still waits for an
    // answer to its resume offer or halt, its pop-up asks again, so the run never waits on nothing.
    static void askTheVehiclesQuestionAgain(BaseViewModel& viewModel);
    // A pop-up raised for Bluetooth's or the link's state goes once the vehicle's cause is another,
    // whatever the request that tells of it does to the screen: one the screen refuses (a start
    // request on the activation screen) would otherwise leave the pop-up, and its veil, for good.
    static void dropAlertOfStateGone(BaseViewModel& viewModel, CauseId causeId);
    // The last request the screen took in the run under way; none, if it took it in an earlier run.
    static std::pair<RequiredDisplayId, CauseId> latestOfThisRun(const BaseViewModel& viewModel);

private:
    static AlertActions resumePopupActions(BaseViewModel& viewModel);
    // The end-halfway question of the operating screen, asked over any other screen.
    static void askEndHalfway(BaseViewModel& viewModel);
    static void answerHaltResume(BaseViewModel& viewModel, RequiredDisplayId reqDisplayId, CauseId causeId);
    static void answerRequestIdTimeout(BaseViewModel& viewModel);
    static void endOverrideAnswer(BaseViewModel& viewModel);
    static void routeLatestAgain(BaseViewModel& viewModel);
};

} // namespace tolvane::app
