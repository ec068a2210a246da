#include "Class/UI/Arrival/ViewModel/ArrivalViewModel.h"

#include "Class/Model/RunProgress.h"
#include "Class/UI/Base/ViewModel/RunExit.h"

namespace tolvane::app {

ArrivalViewModel::ArrivalViewModel(BaseViewModelInjection injection) : BaseViewModel(std::move(injection)) {}

bool ArrivalViewModel::transition(RequiredDisplayId reqDisplayId, CauseId causeId)
{
    loopChecker_.check(typeid(*this));
    if (reqDisplayId == RequiredDisplayId::REACH_POINT)
        return false;
    return BaseViewModel::transition(reqDisplayId, causeId);
}

void ArrivalViewModel::viewDidLoad()
{
    loopChecker_.check(typeid(*this));
    // The manoeuvre is over once the car stands at its end point: the history row says how, as the
    // completed screens' does, before the user gets in or leaves. Stopped where the user asked, it
    // ends as the user's own end; driven to the end, as a normal one.
    closeRun(runProgress->isEndedHalfway() ? EventCode::E003 : EventCode::N001);
}

} // namespace tolvane::app
