#include "Class/UI/Arrival/ViewModel/ArrivalViewModel.h"

#include "Class/Run/RunEnd.h"
#include "Class/Run/RunProgress.h"

namespace tolvane::app {

ArrivalViewModel::ArrivalViewModel(BaseViewModelInjection injection) : BaseViewModel(std::move(injection)) {}

bool ArrivalViewModel::transition(RequiredDisplayId reqDisplayId, CauseId causeId)
{
    loopChecker_.check(typeid(*this));
    const bool finalScreen = BaseViewModel::transition(reqDisplayId, causeId);
    // Told again after a halt or an offer to resume (a link lost and back), the arrival says the car
    // is at its end point again: their pop-ups go.
    if (reqDisplayId == RequiredDisplayId::REACH_POINT && !runProgress->isEnding())
        baseAction.send(BaseAction::removeOtherStack{reqDisplayId, causeId});
    return finalScreen;
}

bool ArrivalViewModel::transitionEnabled(RequiredDisplayId reqDisplayId)
{
    // On show already: a repeated arrival pushes no second screen.
    return reqDisplayId != RequiredDisplayId::REACH_POINT;
}

void ArrivalViewModel::viewDidLoad()
{
    loopChecker_.check(typeid(*this));
    // The manoeuvre is over once the car stands at its end point: the history row says how, as the
    // completed screens' does, before the user gets in or leaves. Stopped where the user asked, it
    // ends as the user's own end; driven to the end, as a normal one.
    runEnd->currentRun().close(runProgress->isEndedHalfway() ? EventCode::E003 : EventCode::N001);
}

} // namespace tolvane::app
