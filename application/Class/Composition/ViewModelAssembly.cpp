/*
 * Registers factories for every screen's view model, for the interruption alert's model, and for
 * the BaseViewModelInjection that each screen view model takes first. Each dependency is resolved
 * through this file's AssemblyResolution together with a line value. The screen table supplies
 * that value for each row, along with the object scope. The screen macro turns each row into a
 * registerViewModel call. The resulting factory resolves the injection, then any extra services
 * the row lists, and passes them to the view model's constructor in that order.
 */
#include "Class/Composition/ViewModelAssembly.h"

#include "Class/Composition/AssemblyResolution.h"
#include "Class/Model/IDataController.h"
#include "Class/Model/ITransitionManager.h"
#include "Class/Model/ScreenTable.h"
#include "Class/Run/RunEnd.h"
#include "Class/Run/RunProgress.h"
#include "Class/UI/Base/ViewModel/InteruptCustomAlertViewModel.h"

#include "ISlideViewModel.h"
#include "ISoundModel.h"
#include "Internal/Model/IBatteryModel.h"
#include "Internal/Model/ICautionData.h"
#include "Internal/Model/IDisplayData.h"
#include "Internal/Model/IDisplayModel.h"
#include "Internal/Model/ISdkModel.h"
#include "Internal/Model/ISdkStateData.h"
#include "Internal/Model/IUserOperationModel.h"
#include "Internal/Model/IVehicleStateData.h"
#include "ScreenHeaders.h"

#include <tuple>
#include <utility>

namespace tolvane::app {
namespace {

// Every resolution in this file goes through this one object, which carries the assembly's label.
constexpr AssemblyResolution resolution{"TolvaneIntegrationApp/ViewModelAssembley"};

// A screen table row's named columns: how the container keeps the view model, and the line its
// injection is resolved at.
struct ViewModelRegistration {
    di::ObjectScope scope;
    unsigned injectionLine;
};

template <class ViewModel, class... Extra, size_t... I>
std::shared_ptr<ViewModel> makeViewModel(di::Resolver& resolver, unsigned injectionLine, std::index_sequence<I...>)
{
    auto injection = resolution.resolve<BaseViewModelInjection>(resolver, injectionLine);
    // A braced list resolves in the order written.
    std::tuple<std::shared_ptr<Extra>...> extras{resolution.resolve<Extra>(resolver, injectionLine + 1 + I)...};
    // The extras are all resolved into the tuple before construction, then unpacked after the
    // injection in the order the row lists them.
    return std::make_shared<ViewModel>(*injection, std::get<I>(extras)...);
}

// Registers `ViewModel` as `Protocol`: the injection first, resolved at the registration's line,
// then the extra services in order, each at the next line.
template <class Protocol, class ViewModel, class... Extra>
void registerViewModel(di::Container& container, ViewModelRegistration registration)
{
    // The row's scope is set on the returned registration and decides how the container keeps each
    // view model.
    container
        .registerService<Protocol>([line = registration.injectionLine](di::Resolver& resolver) -> std::shared_ptr<Protocol> {
            return makeViewModel<ViewModel, Extra...>(resolver, line, std::index_sequence_for<Extra...>{});
        })
        .inObjectScope(registration.scope);
}

} // namespace

void ViewModelAssembly::assemble(di::Container& container)
{
    // Short names that the macro rows below can use as their scope; shared also sets how the
    // injection is kept.
    constexpr auto graph = di::ObjectScope::graph;
    constexpr auto shared = di::ObjectScope::container;
    container
        .registerService<BaseViewModelInjection>([](di::Resolver& resolver) {
            // The eight models are resolved at consecutive line values, and the one injection made
            // under container scope is handed to every screen view model.
            return std::make_shared<BaseViewModelInjection>(BaseViewModelInjection{
                .transitionManager = resolution.resolve<ITransitionManager>(resolver, 19),
                .displayData = resolution.resolve<IDisplayData>(resolver, 20),
                .cautionData = resolution.resolve<ICautionData>(resolver, 21),
                .userOperationModel = resolution.resolve<IUserOperationModel>(resolver, 22),
                .sdkModel = resolution.resolve<ISdkModel>(resolver, 23),
                .displayModel = resolution.resolve<IDisplayModel>(resolver, 24),
                .runProgress = resolution.resolve<RunProgress>(resolver, 25),
                .runEnd = resolution.resolve<RunEnd>(resolver, 26),
            });
        })
        .inObjectScope(shared);

// Each screen row expands to one registration. The row's registration column, passed through
// TOLVANE_COLUMNS, fills the struct's scope and then its line. __VA_OPT__ adds the comma only when
// the row lists extra services.
#define TOLVANE_VIEW_MODEL(display, accessor, name, Controller, Protocol, ViewModel, registration, ...) \
    registerViewModel<Protocol, ViewModel __VA_OPT__(, ) __VA_ARGS__>(container, ViewModelRegistration{TOLVANE_COLUMNS registration});
    TOLVANE_SCREENS(TOLVANE_VIEW_MODEL)
#undef TOLVANE_VIEW_MODEL

    container.registerService<IInteruptCustomAlertViewModel>([](di::Resolver& resolver) -> std::shared_ptr<IInteruptCustomAlertViewModel> {
        // The alert's model takes no injection, only the display model and the run end.
        return std::make_shared<InteruptCustomAlertViewModel>(resolution.resolve<IDisplayModel>(resolver, 228),
                                                              resolution.resolve<RunEnd>(resolver, 228));
    });
}

} // namespace tolvane::app
