#pragma once

// Every page storyboard of the tutorials, described once, in the order of the tutorials' pages: its
// accessor in R::storyboard, its name and the page controller it makes. The tutorials' scenes
// register each row, and the screen gallery shows each page on its own.
#define TOLVANE_TUTORIAL_PAGES(X) \
    X(firstTutorialTitle, FirstTutorialTitle, FirstTutorialTitleViewController) \
    X(firstTutorialDisclaimer, FirstTutorialDisclaimer, FirstTutorialDisclaimerViewController) \
    X(firstTutorialConnecting, FirstTutorialConnecting, FirstTutorialConnectingViewController) \
    X(firstTutorialInsideVehicle, FirstTutorialInsideVehicle, FirstTutorialInsideVehicleViewController) \
    X(firstTutorialPlanConfirmation, FirstTutorialPlanConfirmation, FirstTutorialPlanConfirmationViewController) \
    X(firstTutorialControlling, FirstTutorialControlling, FirstTutorialControllingViewController) \
    X(firstTutorialOutsideVehicle, FirstTutorialOutsideVehicle, FirstTutorialOutsideVehicleViewController) \
    X(firstTutorialOverrideView, FirstTutorialOverrideView, FirstTutorialOverrideViewController) \
    X(firstTutorialMovie, FirstTutorialMovie, FirstTutorialMovieViewController) \
    X(tutorialConnecting, TutorialConnecting, TutorialConnectingViewController) \
    X(tutorialParkInStart, TutorialParkInStart, TutorialParkInStartViewController) \
    X(tutorialParkInSelect, TutorialParkInSelect, TutorialParkInSelectViewController) \
    X(tutorialParkInControl, TutorialParkInControl, TutorialParkInControlViewController) \
    X(tutorialParkInOverrideView, TutorialParkInOverrideView, TutorialParkInOverrideViewController) \
    X(tutorialParkOutStart, TutorialParkOutStart, TutorialParkOutStartViewController) \
    X(tutorialParkOutSelect, TutorialParkOutSelect, TutorialParkOutSelectViewController) \
    X(tutorialParkOutControl, TutorialParkOutControl, TutorialParkOutControlViewController) \
    X(tutorialParkOutOverrideView, TutorialParkOutOverrideView, TutorialParkOutOverrideViewController) \
    X(tutorialParkOutDetail, TutorialParkOutDetail, TutorialParkOutDetailViewController) \
    X(tutorialMovie, TutorialMovie, TutorialMovieViewController)
