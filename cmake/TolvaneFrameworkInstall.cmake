# The framework's public headers, and the install of the library with them, the platform libraries
# it needs and a package configuration, so that a host program can find_package(TolvaneFramework)
# and link Tolvane::TolvaneFramework.

include(${PROJECT_SOURCE_DIR}/cmake/TolvanePackage.cmake)

# What a host program and the application see: the facade, the protocols they resolve from the
# container, the value types these hand out and the names of their cases. The codec, records,
# stores, arbitration and detectors stay inside the library, although some share a folder with these.
set(framework_public_headers
  TolvaneFramework.h
  IRingViewModel.h
  ISlideViewModel.h
  ISoundModel.h
  Internal/Model/ISdkModel.h
  Internal/Model/IUserOperationModel.h
  Internal/Model/IDisplayModel.h
  Internal/Model/IBluetoothSocketModel.h
  Internal/Model/IBatteryModel.h
  Internal/Model/IDataCodingModel.h
  Internal/Model/ICautionData.h
  Internal/Model/IDisplayData.h
  Internal/Model/IVehicleStateData.h
  Internal/Model/ISdkStateData.h
  Internal/Model/CauseId.h
  Internal/Model/CaseName.h
  Internal/Model/SdkState.h
  Internal/Model/RequiredDisplayId.h
  Internal/Model/UserOperationKind.h
  Internal/Model/MoveParkInDirection.h
  Internal/Model/MoveParkOutDirection.h
  Internal/Model/MovesPosition.h
  Internal/Model/ObstacleDistance.h
  Internal/Model/ObstacleInfo.h
  Internal/Model/ObstaclePosition.h
  Internal/Model/OperateDirection.h
  Internal/Model/OperateInfo.h
  Internal/Model/OperateReq.h
  Internal/Model/PlanForwardBackwardDirection.h
  Internal/Model/PlanForwardBackwardInfo.h
  Internal/Model/PlanParkInDirection.h
  Internal/Model/PlanParkInInfo.h
  Internal/Model/PlanParkOutDirection.h
  Internal/Model/PlanParkOutInfo.h)
tolvane_public_headers(TolvaneFramework ${PROJECT_SOURCE_DIR}/framework TOLVANE_FRAMEWORK_EXPORT ${framework_public_headers})

# The platform areas the framework's interface reaches; a host gives the library its main run loop.
tolvane_install_package(TolvaneFramework
  LIBRARIES TolvaneFramework
  PLATFORM_AREAS rx foundation di bluetooth audio haptics ui device
  HOST_HEADERS foundation/QtRunLoop.h foundation/VirtualTime.h)
