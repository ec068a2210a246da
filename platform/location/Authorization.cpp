/*
 * Keeps the permission status and the configured answer to the prompt, both read from environment
 * settings whose accepted names come from the status cases. A prompt marks itself pending and
 * posts its answer to the main loop through whileAlive, so an object already destroyed is never
 * answered. The answer then goes through setStatus, which records a real change at once and posts
 * the notice to subscribers.
 */
#include "location/Authorization.h"

#include "foundation/RunLoop.h"
#include "foundation/WhileAlive.h"

namespace location {
namespace {

// With takesNotDetermined false, notDetermined is left out of the accepted names, so the answer
// variable cannot name it.
foundation::EnvironmentSetting<AuthorizationStatus> statusesNamed(std::string variable, bool takesNotDetermined)
{
    std::vector<foundation::EnvironmentSetting<AuthorizationStatus>::Name> names;
    for (const AuthorizationStatus status : foundation::allCases<AuthorizationStatus>())
        if (takesNotDetermined || status != AuthorizationStatus::notDetermined)
            names.push_back({caseName(status), status});
    return foundation::EnvironmentSetting<AuthorizationStatus>::oneOf(
        std::move(variable), AuthorizationStatus::authorizedWhenInUse, std::move(names));
}

} // namespace

Authorization::Authorization(AuthorizationStatus status, AuthorizationStatus answerToRequest)
    : status_(status),
      answer_(answerToRequest == AuthorizationStatus::notDetermined ? AuthorizationStatus::authorizedWhenInUse : answerToRequest)
{
}

const foundation::EnvironmentSetting<AuthorizationStatus>& Authorization::statusSetting()
{
    // A function-local static, so the setting is built once, on the first call.
    static const auto setting = statusesNamed(statusVariable, true);
    return setting;
}

const foundation::EnvironmentSetting<AuthorizationStatus>& Authorization::answerSetting()
{
    static const auto setting = statusesNamed(answerVariable, false);
    return setting;
}

std::shared_ptr<Authorization> Authorization::fromEnvironment()
{
    return std::make_shared<Authorization>(statusSetting().value(), answerSetting().value());
}

void Authorization::requestWhenInUse()
{
    loopChecker_.check(typeid(*this));
    // A second request while the first answer is pending changes nothing, so only one answer is
    // ever posted per prompt.
    if (status_ != AuthorizationStatus::notDetermined || prompting_)
        return;
    prompting_ = true;
    // whileAlive(this) needs this object owned by a shared_ptr; otherwise the answer never runs
    // and prompting_ stays true.
    foundation::RunLoop::main().post(foundation::whileAlive(this, [](Authorization& self) {
        self.prompting_ = false;
        self.setStatus(self.answer_);
    }));
}

void Authorization::setStatus(AuthorizationStatus status)
{
    loopChecker_.check(typeid(*this));
    if (status == status_)
        return;
    status_ = status;
    // Each notice carries the status captured at its own call, so two quick changes deliver both
    // values.
    foundation::RunLoop::main().post([changes = changes_, status] { changes.send(status); });
}

} // namespace location
