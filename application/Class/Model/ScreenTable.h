#pragma once

// Every screen the router shows, described once. A row gives the display type the router records
// when it shows the screen, the screen's storyboard (its accessor in R::storyboard and its name), the
// controller the storyboard makes, the view model the controller is handed (its protocol and its
// class), how the view model is registered: its `scope`, whether the container keeps one view model
// for its life (`shared`) or makes one for each screen (`graph`), and its `injectionLine`, the line a
// missing service of the view model is reported at, and the services the view model takes after the
// injection all view models share, in order. The resource accessors make
// each row's storyboard reference, the assemblies register each row (a screen's own pop-ups, cells
// and pages are registered beside), the screen gallery shows each row, and the router shows each
// row's screen, names it in its log lines by its storyboard accessor and records its display type.

// The screens with a display type of their own: the first column names the case, which the router
// records when it shows them and its guards test. The rows are in the order of the display types.
#define TOLVANE_SCREENS_WITH_DISPLAY(X) \
    X(firstRegistration, firstRegistration, FirstRegistration, \
      FirstRegistrationViewController, IFirstRegistrationViewModel, FirstRegistrationViewModel, \
      (.scope = graph, .injectionLine = 44)) \
    X(connectionConfirmation, connectionConfirmation, ConnectionConfirmation, \
      ConnectionConfirmationViewController, IConnectionConfirmationViewModel, ConnectionConfirmationViewModel, \
      (.scope = graph, .injectionLine = 74)) \
    X(settings, settings, Settings, \
      SettingsViewController, ISettingsViewModel, SettingsViewModel, \
      (.scope = graph, .injectionLine = 152), ISdkStateData, ISoundModel) \
    X(warn, warn, Warn, \
      WarnViewController, IWarnViewModel, WarnViewModel, \
      (.scope = graph, .injectionLine = 222)) \
    X(IGOnWarn, igonWarn, IGONWarn, \
      IGONWarnViewController, IIGONWarnViewModel, IGONWarnViewModel, \
      (.scope = graph, .injectionLine = 216)) \
    X(activation, activation, Activation, \
      ActivationViewController, IActivationViewModel, ActivationViewModel, \
      (.scope = graph, .injectionLine = 106)) \
    X(parkOutCompleted, parkOutCompleted, ParkOutCompleted, \
      ParkOutCompletedViewController, IParkOutCompletedViewModel, ParkOutCompletedViewModel, \
      (.scope = graph, .injectionLine = 146)) \
    X(parkInCompleted, parkInCompleted, ParkInCompleted, \
      ParkInCompletedViewController, IParkInCompletedViewModel, ParkInCompletedViewModel, \
      (.scope = graph, .injectionLine = 140)) \
    X(connectionCompletionForRegistration, connectionCompletionForRegistration, ConnectionCompletionForRegistration, \
      ConnectionCompletionForRegistrationViewController, IConnectionCompletionForRegistrationViewModel, \
      ConnectionCompletionForRegistrationViewModel, \
      (.scope = graph, .injectionLine = 62)) \
    X(arrival, arrival, Arrival, \
      ArrivalViewController, IArrivalViewModel, ArrivalViewModel, \
      (.scope = graph, .injectionLine = 134)) \
    X(planConfirmation, planConfirmation, PlanConfirmation, \
      PlanConfirmationViewController, IPlanConfirmationViewModel, PlanConfirmationViewModel, \
      (.scope = graph, .injectionLine = 118), \
      IVehicleStateData, IUserOperationModel) \
    X(operating, operating, Operating, \
      OperatingViewController, IOperatingViewModel, OperatingViewModel, \
      (.scope = shared, .injectionLine = 126), IVehicleStateData, IUserOperationModel) \
    X(requestIdWaiting, requestIdWaiting, RequestIdWaiting, \
      RequestIdWaitingViewController, IRequestIdWaitingViewModel, RequestIdWaitingViewModel, \
      (.scope = graph, .injectionLine = 112)) \
    X(blank, blank, Blank, \
      BlankViewController, IBlankViewModel, BlankViewModel, \
      (.scope = graph, .injectionLine = 209), ISdkStateData) \
    X(firstTutorialFlow, firstTutorialFlow, FirstTutorialFlow, \
      FirstTutorialFlowViewController, IFirstTutorialFlowViewModel, FirstTutorialFlowViewModel, \
      (.scope = graph, .injectionLine = 38)) \
    X(registrationDevices, registrationDevices, RegistrationDevices, \
      RegistrationDevicesViewController, IRegistrationDevicesViewModel, RegistrationDevicesViewModel, \
      (.scope = graph, .injectionLine = 50)) \
    X(connectingForRetistration, connectingForRegistration, ConnectingForRegistration, \
      ConnectingForRegistrationViewController, IConnectingForRegistrationViewModel, ConnectingForRegistrationViewModel, \
      (.scope = graph, .injectionLine = 56)) \
    X(registration, registration, Registration, \
      RegistrationViewController, IRegistrationViewModel, RegistrationViewModel, \
      (.scope = graph, .injectionLine = 68)) \
    X(connecting, connecting, Connecting, \
      ConnectingViewController, IConnectingViewModel, ConnectingViewModel, \
      (.scope = shared, .injectionLine = 100)) \
    X(disclaimer, disclaimer, Disclaimer, \
      DisclaimerViewController, IDisclaimerViewModel, DisclaimerViewModel, \
      (.scope = shared, .injectionLine = 80)) \
    X(geofence, geofence, Geofence, \
      GeofenceViewController, IGeofenceViewModel, GeofenceViewModel, \
      (.scope = graph, .injectionLine = 86)) \
    X(touchPreConfirmation, touchPreConfirmation, TouchPreConfirmation, \
      TouchPreConfirmationViewController, ITouchPreConfirmationViewModel, TouchPreConfirmationViewModel, \
      (.scope = shared, .injectionLine = 92), \
      IDisplayModel, ISlideViewModel)

// The feature's first screen, the stack's root that the router never shows, and the screens opened
// from the settings menu, which the router shows under the settings display.
#define TOLVANE_SCREENS_WITHOUT_DISPLAY(X) \
    X(none, preConfirmation, PreConfirmation, \
      PreConfirmationViewController, IPreConfirmationViewModel, PreConfirmationViewModel, \
      (.scope = graph, .injectionLine = 30), IBatteryModel, ISdkStateData) \
    X(settings, deleteDevices, DeleteDevices, \
      DeleteDevicesViewController, IDeleteDevicesViewModel, DeleteDevicesViewModel, \
      (.scope = graph, .injectionLine = 173), IDataController) \
    X(settings, editDevices, EditDevices, \
      EditDevicesViewController, IEditDevicesViewModel, EditDevicesViewModel, \
      (.scope = graph, .injectionLine = 166), ISdkStateData, IDataController) \
    X(settings, operationHistory, OperationHistory, \
      OperationHistoryViewController, IOperationHistoryViewModel, OperationHistoryViewModel, \
      (.scope = graph, .injectionLine = 160), IDataController) \
    X(settings, tutorialMenu, TutorialMenu, \
      TutorialMenuViewController, ITutorialMenuViewModel, TutorialMenuViewModel, \
      (.scope = graph, .injectionLine = 179)) \
    X(settings, tutorialConnectionFlow, TutorialConnectionFlow, \
      TutorialConnectionFlowViewController, ITutorialConnectionFlowViewModel, TutorialConnectionFlowViewModel, \
      (.scope = graph, .injectionLine = 185)) \
    X(settings, tutorialParkInFlow, TutorialParkInFlow, \
      TutorialParkInFlowViewController, ITutorialParkInFlowViewModel, TutorialParkInFlowViewModel, \
      (.scope = graph, .injectionLine = 191)) \
    X(settings, tutorialParkOutFlow, TutorialParkOutFlow, \
      TutorialParkOutFlowViewController, ITutorialParkOutFlowViewModel, TutorialParkOutFlowViewModel, \
      (.scope = graph, .injectionLine = 197)) \
    X(settings, tutorialMovieFlow, TutorialMovieFlow, \
      TutorialMovieFlowViewController, ITutorialMovieFlowViewModel, TutorialMovieFlowViewModel, \
      (.scope = graph, .injectionLine = 203))

// A row's named columns, without their parentheses: `ViewModelRegistration{TOLVANE_COLUMNS registration}`.
#define TOLVANE_COLUMNS(...) __VA_ARGS__

// Every row of both.
#define TOLVANE_SCREENS(X) TOLVANE_SCREENS_WITH_DISPLAY(X) TOLVANE_SCREENS_WITHOUT_DISPLAY(X)
