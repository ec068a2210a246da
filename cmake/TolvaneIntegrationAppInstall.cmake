# The application's public headers, and the install of the library with them, the platform
# libraries it adds to the framework's and a package configuration, so that a host program can
# find_package(TolvaneIntegrationApp) and embed the feature through Tolvane::TolvaneIntegrationApp.

include(${PROJECT_SOURCE_DIR}/cmake/TolvanePackage.cmake)

# What a host program sees: the embedding entry with the types of its fields, the closed logger, and
# the link store with its two thread centres, which a host must end before its Qt application object
# goes. The screens, the router and the rest of the model stay inside the library.
set(application_public_headers
  Class/TolvaneIntegrationAppHelper.h
  Class/UI/Base/View/BaseUINavigationController.h
  Class/SharedObject/CustomUIWindowDelegate.h
  Class/SharedObject/TapEventReceiver.h
  Class/Model/Utility/MEKELCLoger.h
  Class/Model/Terminal/TerminalStore.h
  Class/Model/Terminal/DataReceiveCenter.h
  Class/Model/Terminal/DataTransmissionCenter.h
  Class/Model/Terminal/TaskCenter.h
  Class/Model/Terminal/Terminal.h
  Class/Model/Terminal/TerminalDelegate.h
  Class/Model/Terminal/TerminalProtocol.h
  Class/Model/Terminal/TerminalStoreBase.h
  Class/Model/Terminal/TerminalStorePeriodicSendTaskDataSource.h)
tolvane_public_headers(TolvaneIntegrationApp ${PROJECT_SOURCE_DIR}/application TOLVANE_APP_EXPORT
  ${application_public_headers})

# The platform areas the application library reaches beyond the framework's.
tolvane_install_package(TolvaneIntegrationApp
  LIBRARIES TolvaneIntegrationApp
  PLATFORM_AREAS elclog accessory network location
  BELOW TolvaneFramework)
