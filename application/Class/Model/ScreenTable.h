#pragma once

// Every screen the router shows, described once. A row gives the display type the router records
// when it shows the screen, the screen's storyboard (its accessor in R::storyboard and its name), the
// controller the storyboard makes, the view model the controller is handed (its protocol and its
// class), whether the container keeps one view model for its life (`shared`) or makes one for each
// screen (`graph`), the line a missing service of the view model is reported at, and the services the
// view model takes after the injection all view models share, in order. The resource accessors make
// each row's storyboard reference, the assemblies register each row (a screen's own pop-ups, cells
// and pages are registered beside), the screen gallery shows each row, and the router shows each
// row's screen, names it in its log lines by its storyboard accessor and records its display type.

// The screens with a display type of their own: the first column names the case, which the router
// records when it shows them and its guards test. The rows are in the order of the display types.
#define TOLVANE_SCREENS_WITH_DISPLAY(X) \
    X(firstRegistration, firstRegistration, FirstRegistration, \
      FirstRegistrationViewController, IFirstRegistrationViewModel, FirstRegistrationViewModel, graph, 44) \
    X(connectionConfirmation, connectionConfirmation, ConnectionConfirmation, \
      ConnectionConfirmationViewController, IConnectionConfirmationViewModel, ConnectionConfirmationViewModel, graph, 74) \
    X(settings, settings, Settings, \
      SettingsViewController, ISettingsViewModel, SettingsViewModel, graph, 152, ISdkStateData, ISoundModel) \
    X(warn, warn, Warn, \
      WarnViewController, IWarnViewModel, WarnViewModel, graph, 222) \
    X(IGOnWarn, igonWarn, IGONWarn, \
      IGONWarnViewController, IIGONWarnViewModel, IGONWarnViewModel, graph, 216) \
    X(activation, activation, Activation, \
      ActivationViewController, IActivationViewModel, ActivationViewModel, graph, 106) \
    X(parkOutCompleted, parkOutCompleted, ParkOutCompleted, \
      ParkOutCompletedViewController, IParkOutCompletedViewModel, ParkOutCompletedViewModel, graph, 146) \
    X(parkInCompleted, parkInCompleted, ParkInCompleted, \
      ParkInCompletedViewController, IParkInCompletedViewModel, ParkInCompletedViewModel, graph, 140) \
    X(connectionCompletionForRegistration, connectionCompletionForRegistration, ConnectionCompletionForRegistration, \
      ConnectionCompletionForRegistrationViewController, IConnectionCompletionForRegistrationViewModel, \
      ConnectionCompletionForRegistrationViewModel, graph, 62) \
    X(arrival, arrival, Arrival, \
      ArrivalViewController, IArrivalViewModel, ArrivalViewModel, graph, 134) \
    X(planConfirmation, planConfirmation, PlanConfirmation, \
      PlanConfirmationViewController, IPlanConfirmationViewModel, PlanConfirmationViewModel, graph, 118, \
      IVehicleStateData, IUserOperationModel) \
    X(operating, operating, Operating, \
      OperatingViewController, IOperatingViewModel, OperatingViewModel, shared, 126, IVehicleStateData, IUserOperationModel) \
    X(requestIdWaiting, requestIdWaiting, RequestIdWaiting, \
      RequestIdWaitingViewController, IRequestIdWaitingViewModel, RequestIdWaitingViewModel, graph, 112) \
    X(blank, blank, Blank, \
      BlankViewController, IBlankViewModel, BlankViewModel, graph, 209, ISdkStateData) \
    X(firstTutorialFlow, firstTutorialFlow, FirstTutorialFlow, \
      FirstTutorialFlowViewController, IFirstTutorialFlowViewModel, FirstTutorialFlowViewModel, graph, 38) \
    X(registrationDevices, registrationDevices, RegistrationDevices, \
      RegistrationDevicesViewController, IRegistrationDevicesViewModel, RegistrationDevicesViewModel, graph, 50) \
    X(connectingForRetistration, connectingForRegistration, ConnectingForRegistration, \
      ConnectingForRegistrationViewController, IConnectingForRegistrationViewModel, ConnectingForRegistrationViewModel, graph, 56) \
    X(registration, registration, Registration, \
      RegistrationViewController, IRegistrationViewModel, RegistrationViewModel, graph, 68) \
    X(connecting, connecting, Connecting, \
      ConnectingViewController, IConnectingViewModel, ConnectingViewModel, shared, 100) \
    X(disclaimer, disclaimer, Disclaimer, \
      DisclaimerViewController, IDisclaimerViewModel, DisclaimerViewModel, shared, 80) \
    X(geofence, geofence, Geofence, \
      GeofenceViewController, IGeofenceViewModel, GeofenceViewModel, graph, 86) \
    X(touchPreConfirmation, touchPreConfirmation, TouchPreConfirmation, \
      TouchPreConfirmationViewController, ITouchPreConfirmationViewModel, TouchPreConfirmationViewModel, shared, 92, \
      IDisplayModel, ISlideViewModel)

// The feature's first screen, the stack's root that the router never shows, and the screens opened
// from the settings menu, which the router shows under the settings display.
#define TOLVANE_SCREENS_WITHOUT_DISPLAY(X) \
    X(none, preConfirmation, PreConfirmation, \
      PreConfirmationViewController, IPreConfirmationViewModel, PreConfirmationViewModel, graph, 30, IBatteryModel, ISdkStateData) \
    X(settings, deleteDevices, DeleteDevices, \
      DeleteDevicesViewController, IDeleteDevicesViewModel, DeleteDevicesViewModel, graph, 173, IDataController) \
    X(settings, editDevices, EditDevices, \
      EditDevicesViewController, IEditDevicesViewModel, EditDevicesViewModel, graph, 166, ISdkStateData, IDataController) \
    X(settings, operationHistory, OperationHistory, \
      OperationHistoryViewController, IOperationHistoryViewModel, OperationHistoryViewModel, graph, 160, IDataController) \
    X(settings, tutorialMenu, TutorialMenu, \
      TutorialMenuViewController, ITutorialMenuViewModel, TutorialMenuViewModel, graph, 179) \
    X(settings, tutorialConnectionFlow, TutorialConnectionFlow, \
      TutorialConnectionFlowViewController, ITutorialConnectionFlowViewModel, TutorialConnectionFlowViewModel, graph, 185) \
    X(settings, tutorialParkInFlow, TutorialParkInFlow, \
      TutorialParkInFlowViewController, ITutorialParkInFlowViewModel, TutorialParkInFlowViewModel, graph, 191) \
    X(settings, tutorialParkOutFlow, TutorialParkOutFlow, \
      TutorialParkOutFlowViewController, ITutorialParkOutFlowViewModel, TutorialParkOutFlowViewModel, graph, 197) \
    X(settings, tutorialMovieFlow, TutorialMovieFlow, \
      TutorialMovieFlowViewController, ITutorialMovieFlowViewModel, TutorialMovieFlowViewModel, graph, 203)

// Every row of both.
#define TOLVANE_SCREENS(X) TOLVANE_SCREENS_WITH_DISPLAY(X) TOLVANE_SCREENS_WITHOUT_DISPLAY(X)
