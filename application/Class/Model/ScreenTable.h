#pragma once

// Every screen the router shows, described once. A row gives the screen's storyboard (its accessor
// in R::storyboard), the controller the storyboard makes, the view model the controller is handed
// (its protocol and its class), whether the container keeps one view model for its life (`shared`)
// or makes one for each screen (`graph`), the line a missing service of the view model is reported
// at, and the services the view model takes after the injection all view models share, in order.
// The assemblies register each row (a screen's own pop-ups, cells and pages are registered beside),
// and the router's log lines name a screen by its storyboard accessor.

// The screens with a display type of their own, the case the router records when it shows them and
// its guards test; the first column names it. The rows are in the order of the display types.
#define TOLVANE_SCREENS_WITH_DISPLAY(X) \
    X(firstRegistration, firstRegistration, FirstRegistrationViewController, IFirstRegistrationViewModel, FirstRegistrationViewModel, graph, 44) \
    X(connectionConfirmation, connectionConfirmation, ConnectionConfirmationViewController, IConnectionConfirmationViewModel, ConnectionConfirmationViewModel, graph, 74) \
    X(settings, settings, SettingsViewController, ISettingsViewModel, SettingsViewModel, graph, 152, ISdkStateData, ISoundModel) \
    X(warn, warn, WarnViewController, IWarnViewModel, WarnViewModel, graph, 222) \
    X(IGOnWarn, igonWarn, IGONWarnViewController, IIGONWarnViewModel, IGONWarnViewModel, graph, 216) \
    X(activation, activation, ActivationViewController, IActivationViewModel, ActivationViewModel, graph, 106) \
    X(parkOutCompleted, parkOutCompleted, ParkOutCompletedViewController, IParkOutCompletedViewModel, ParkOutCompletedViewModel, graph, 146) \
    X(parkInCompleted, parkInCompleted, ParkInCompletedViewController, IParkInCompletedViewModel, ParkInCompletedViewModel, graph, 140) \
    X(connectionCompletionForRegistration, connectionCompletionForRegistration, ConnectionCompletionForRegistrationViewController, \
      IConnectionCompletionForRegistrationViewModel, ConnectionCompletionForRegistrationViewModel, graph, 62) \
    X(arrival, arrival, ArrivalViewController, IArrivalViewModel, ArrivalViewModel, graph, 134) \
    X(planConfirmation, planConfirmation, PlanConfirmationViewController, IPlanConfirmationViewModel, PlanConfirmationViewModel, graph, 118, \
      IVehicleStateData, IUserOperationModel) \
    X(operating, operating, OperatingViewController, IOperatingViewModel, OperatingViewModel, shared, 126, IVehicleStateData, IUserOperationModel) \
    X(requestIdWaiting, requestIdWaiting, RequestIdWaitingViewController, IRequestIdWaitingViewModel, RequestIdWaitingViewModel, graph, 112) \
    X(blank, blank, BlankViewController, IBlankViewModel, BlankViewModel, graph, 209, ISdkStateData) \
    X(firstTutorialFlow, firstTutorialFlow, FirstTutorialFlowViewController, IFirstTutorialFlowViewModel, FirstTutorialFlowViewModel, graph, 38) \
    X(registrationDevices, registrationDevices, RegistrationDevicesViewController, IRegistrationDevicesViewModel, RegistrationDevicesViewModel, graph, 50) \
    X(connectingForRetistration, connectingForRegistration, ConnectingForRegistrationViewController, IConnectingForRegistrationViewModel, \
      ConnectingForRegistrationViewModel, graph, 56) \
    X(registration, registration, RegistrationViewController, IRegistrationViewModel, RegistrationViewModel, graph, 68) \
    X(connecting, connecting, ConnectingViewController, IConnectingViewModel, ConnectingViewModel, shared, 100) \
    X(disclaimer, disclaimer, DisclaimerViewController, IDisclaimerViewModel, DisclaimerViewModel, shared, 80) \
    X(geofence, geofence, GeofenceViewController, IGeofenceViewModel, GeofenceViewModel, graph, 86) \
    X(touchPreConfirmation, touchPreConfirmation, TouchPreConfirmationViewController, ITouchPreConfirmationViewModel, TouchPreConfirmationViewModel, \
      shared, 92, IDisplayModel, ISlideViewModel)

// The feature's first screen and the screens opened from the settings menu, which the router shows
// under the display of the screen below them.
#define TOLVANE_SCREENS_WITHOUT_DISPLAY(X) \
    X(preConfirmation, PreConfirmationViewController, IPreConfirmationViewModel, PreConfirmationViewModel, graph, 30, IBatteryModel, ISdkStateData) \
    X(deleteDevices, DeleteDevicesViewController, IDeleteDevicesViewModel, DeleteDevicesViewModel, graph, 173, IDataController) \
    X(editDevices, EditDevicesViewController, IEditDevicesViewModel, EditDevicesViewModel, graph, 166, ISdkStateData, IDataController) \
    X(operationHistory, OperationHistoryViewController, IOperationHistoryViewModel, OperationHistoryViewModel, graph, 160, IDataController) \
    X(tutorialMenu, TutorialMenuViewController, ITutorialMenuViewModel, TutorialMenuViewModel, graph, 179) \
    X(tutorialConnectionFlow, TutorialConnectionFlowViewController, ITutorialConnectionFlowViewModel, TutorialConnectionFlowViewModel, graph, 185) \
    X(tutorialParkInFlow, TutorialParkInFlowViewController, ITutorialParkInFlowViewModel, TutorialParkInFlowViewModel, graph, 191) \
    X(tutorialParkOutFlow, TutorialParkOutFlowViewController, ITutorialParkOutFlowViewModel, TutorialParkOutFlowViewModel, graph, 197) \
    X(tutorialMovieFlow, TutorialMovieFlowViewController, ITutorialMovieFlowViewModel, TutorialMovieFlowViewModel, graph, 203)
