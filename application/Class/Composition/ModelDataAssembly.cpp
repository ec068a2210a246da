/*
 * Registers four services in the container's object scope. Each factory resolves its dependencies
 * through an AssemblyResolution, so a dependency that is not registered ends the process instead
 * of yielding null. RunProgress feeds both TransitionManager and RunEnd. RunEnd also takes the
 * router, the SDK model and a ProgramRunHost over that same router. The data controller is not
 * built here; its existing instance is wrapped.
 */
#include "Class/Composition/ModelDataAssembly.h"

#include "Class/Composition/AssemblyResolution.h"
#include "Class/Composition/TransitionManager.h"
#include "Class/Model/DataController.h"
#include "Class/Run/RunEnd.h"
#include "Class/Run/RunProgress.h"
#include "Class/SharedObject/ProgramRunHost.h"

#include "Internal/Model/IDisplayModel.h"
#include "Internal/Model/ISdkModel.h"

namespace tolvane::app {

void ModelDataAssembly::assemble(di::Container& container)
{
    // The file string is what a failed resolution names. Each factory captures this value by copy,
    // so it stays valid after assemble() returns.
    constexpr AssemblyResolution resolution{"TolvaneIntegrationApp/ModelDataAssembly"};
    container.registerService<RunProgress>([](di::Resolver&) { return std::make_shared<RunProgress>(); })
        .inObjectScope(di::ObjectScope::container);
    container
        .registerService<ITransitionManager>([resolution](di::Resolver& resolver) -> std::shared_ptr<ITransitionManager> {
            return std::make_shared<TransitionManager>(resolution.resolve<IDisplayModel>(resolver, 20),
                                                       resolution.resolve<RunProgress>(resolver, 21));
        })
        .inObjectScope(di::ObjectScope::container);
    container
        .registerService<RunEnd>([resolution](di::Resolver& resolver) {
            // Resolved once, so RunEnd and its ProgramRunHost hold the same router pointer.
            auto router = resolution.resolve<ITransitionManager>(resolver, 26);
            return std::make_shared<RunEnd>(resolution.resolve<RunProgress>(resolver, 25), router,
                                            resolution.resolve<ISdkModel>(resolver, 27), std::make_shared<ProgramRunHost>(router));
        })
        .inObjectScope(di::ObjectScope::container);
    // The history store stays the program's one instance; the container only hands it out.
    container
        .registerService<IDataController>([](di::Resolver&) -> std::shared_ptr<IDataController> {
            // The deleter does nothing, so dropping every handle the container gave out never
            // destroys DataController::shared().
            return std::shared_ptr<IDataController>(&DataController::shared(), [](IDataController*) {});
        })
        .inObjectScope(di::ObjectScope::container);
}

} // namespace tolvane::app
