/*
 * Registers the framework's model-data and view-model assemblies in the process-wide container,
 * then checks that it was made on the main loop.
 */
#include "TolvaneFramework.h"

#include "ModelDataAssembleySdk.h"
#include "ViewModelAssembleySdk.h"

#include "foundation/LoopChecker.h"

namespace tolvane {

TolvaneFramework::TolvaneFramework()
    : assember({std::make_shared<ModelDataAssembleySdk>(), std::make_shared<ViewModelAssembleySdk>()},
               di::Container::defaultContainer())
{
    foundation::LoopChecker::mainLoop().check(typeid(TolvaneFramework));
}

} // namespace tolvane
