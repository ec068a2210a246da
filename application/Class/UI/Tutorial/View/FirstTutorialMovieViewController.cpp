/*
 * Shows the closing movie page of the first tutorial, with localised texts and a "do not show"
 * check box. setChecked keeps isChecked, the box image and a flag in user defaults in step, and
 * writes the flag on every change. Tapping the box or its label goes through toggle. viewDidLoad
 * checks the box and then hides both the box and its label.
 */
#include "Class/UI/Tutorial/View/FirstTutorialMovieViewController.h"

#include "Class/Model/UserDefaultsKey.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Tutorial/View/Outlet.h"
#include "Class/UI/Tutorial/View/TutorialScenes.h"

#include "R.h"

#include "foundation/UserDefaults.h"
#include "foundation/WhileAlive.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TapGestureRecognizer.h"

namespace tolvane::app {

void FirstTutorialMovieViewController::loadView()
{
    TutorialScenes::build(*this);
}

void FirstTutorialMovieViewController::viewDidLoad()
{
    // Calls ui::ViewController's viewDidLoad directly rather than going through an intermediate
    // base class.
    ui::ViewController::viewDidLoad();
    setupTexts();
    setupLinkButtons();
    // Runs before the box is hidden, so every load stores true under the key, even though the box
    // cannot be seen.
    check();
    ui::Button& box = outlet(checkBox);
    ui::Label& boxLabel = outlet(hiddenLabel);
    box.setHidden(true);
    boxLabel.setHidden(true);
    box.imageView().setContentMode(ui::ContentMode::scaleAspectFit);
    box.setContentHorizontalAlignment(ui::ContentAlignment::fill);
    box.setContentVerticalAlignment(ui::ContentAlignment::fill);
    // The tap recognizer on the label leads to the same toggle as the box itself.
    boxLabel.addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(foundation::whileAlive(
        this, [](FirstTutorialMovieViewController& self, ui::GestureRecognizer&) { self.tapHiddenLabel(); })));
    boxLabel.setUserInteractionEnabled(true);
}

void FirstTutorialMovieViewController::setupTexts()
{
    const auto languages = textLanguages();
    outlet(start).setText(R::string::localizable::FirstTutorialMovie_LetsStart(languages));
    outlet(tolvane).setText(R::string::localizable::FirstTutorialMovie_Tolvane(languages));
    outlet(firstTutorialMovieDescription).setText(R::string::localizable::FirstTutorialMovie_Description(languages));
    outlet(supplementation).setText(R::string::localizable::FirstTutorialMovie_Supplementation(languages));
    outlet(hiddenLabel).setText(R::string::localizable::FirstTutorialMovie_DoNotShow(languages));
}

void FirstTutorialMovieViewController::check()
{
    setChecked(true);
}

void FirstTutorialMovieViewController::uncheck()
{
    setChecked(false);
}

void FirstTutorialMovieViewController::setChecked(bool checked)
{
    // isChecked is set first so that the next toggle reads the new state. The image and the stored
    // flag then follow it.
    isChecked = checked;
    outlet(checkBox).setImage(checked ? R::image::FirstChecked() : R::image::FirstUnchecked(), ui::ControlState::normal);
    foundation::UserDefaults::standard()->setBool(rawValue(UserDefaultsKey::checkedNotShowFirstTutorial), checked);
}

void FirstTutorialMovieViewController::toggle()
{
    // Flips between the two states. Each branch rewrites the image and the stored flag.
    if (isChecked)
        uncheck();
    else
        check();
}

void FirstTutorialMovieViewController::tapCheckBox()
{
    toggle();
}

// The label is a second tap target for the same check box state.
void FirstTutorialMovieViewController::tapHiddenLabel()
{
    toggle();
}

} // namespace tolvane::app
