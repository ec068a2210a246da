/*
 * A settings row with a label and a switch for the warning sound. setup stores the view model,
 * subscribes so that only updateSoundMuteCell actions move the switch, then asks for the stored
 * value. A tap sends the switch's new state back through onChangeSoundMute, so setup must run
 * before the first tap.
 */
#include "Class/UI/Settings/View/SoundMuteCell.h"

#include "Class/UI/Base/View/ColorCode.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Settings/View/MenuStyle.h"
#include "Class/UI/Settings/ViewModel/ISettingsViewModel.h"

#include "R.h"

#include "foundation/FatalError.h"
#include "foundation/WhileAlive.h"
#include "ui/Label.h"
#include "ui/Switch.h"

namespace tolvane::app {

SoundMuteCell::SoundMuteCell() : label(std::make_shared<ui::Label>()), soundMute(std::make_shared<ui::Switch>())
{
    label->setFont(MenuStyle::rowFont());
    label->setTextColor(MenuStyle::text());
    soundMute->setOnTintColor(ColorCode::buttonTintColor());
    soundMute->addTarget(ui::ControlEvent::valueChanged, [this](ui::Control&) { onTapSoundMute(); });
    contentView().addSubview(label);
    contentView().addSubview(soundMute);
}

void SoundMuteCell::setup(std::shared_ptr<ISettingsViewModel> settingsViewModel)
{
    viewModel = std::move(settingsViewModel);
    cancellables.insert(viewModel->actionPublisher().sink(
        foundation::whileAlive(this, [](SoundMuteCell& self, const SettingsAction& action) {
            if (const auto* update = std::get_if<SettingsAction::updateSoundMuteCell>(&action.value))
                self.soundMute->setOn(update->isOn, false);
        })));
    // This is asked only after the subscription exists, so the stored value it publishes reaches
    // this cell's switch.
    viewModel->showStoredSoundEnable();
    label->setText(R::string::localizable::Settings_Orvamel(textLanguages()));
}

void SoundMuteCell::onTapSoundMute()
{
    // A tap before setup has no model to tell, and it ends the program.
    if (!viewModel)
        foundation::fatalError("SoundMuteCell has no view model");
    viewModel->onChangeSoundMute(soundMute->isOn());
}

void SoundMuteCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const ui::Rect bounds = contentView().bounds();
    const ui::Size switchSize = soundMute->frame().size;
    // The switch is right-aligned and vertically centred, keeping its own size: with a width of
    // 375, a margin of 16 and a switch 51 wide, x is 375 - 16 - 51 = 308.
    soundMute->setFrame({bounds.width() - MenuStyle::margin - switchSize.width, (bounds.height() - switchSize.height) / 2,
                         switchSize.width, switchSize.height});
    // The label runs from the left margin to one margin short of the switch: 308 - 32 gives a
    // width of 276, so it ends at 292, 16 points before the switch.
    label->setFrame({MenuStyle::margin, 0, soundMute->frame().x() - 2 * MenuStyle::margin, bounds.height()});
}

} // namespace tolvane::app
