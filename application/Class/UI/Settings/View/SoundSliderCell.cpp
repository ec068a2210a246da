/*
 * A settings row with a label and a volume slider whose ends show small and large volume images.
 * setup subscribes to the view model's actions, where only updateSoundSliderCell moves and enables
 * the slider, then asks for the stored volume. Each move of the slider goes back through
 * onChangeSoundVolume.
 */
#include "Class/UI/Settings/View/SoundSliderCell.h"

#include "Class/UI/Base/View/ColorCode.h"
#include "Class/UI/Base/View/DesignScale.h"
#include "Class/UI/Base/View/TextLanguages.h"
#include "Class/UI/Settings/View/MenuStyle.h"
#include "Class/UI/Settings/ViewModel/ISettingsViewModel.h"

#include "R.h"

#include "foundation/FatalError.h"
#include "foundation/WhileAlive.h"
#include "ui/Label.h"
#include "ui/Slider.h"

namespace tolvane::app {
namespace {

constexpr double VOLUME_IMAGE_SIZE = 24.0;
constexpr double LABEL_WIDTH = 88.0;

// Scales an end image to a square of VOLUME_IMAGE_SIZE times the vertical design scale, for
// instance 24 × 1.5 = 36 points. A missing image gives no end image.
std::optional<ui::Image> sliderEnd(std::optional<ui::Image> image)
{
    const double size = VOLUME_IMAGE_SIZE * DesignScale::vertical();
    if (!image)
        return std::nullopt;
    return image->resized({size, size});
}

} // namespace

SoundSliderCell::SoundSliderCell() : label(std::make_shared<ui::Label>()), soundVolume(std::make_shared<ui::Slider>())
{
    label->setFont(MenuStyle::rowFont());
    label->setTextColor(MenuStyle::text());
    soundVolume->setTintColor(ColorCode::buttonTintColor());
    soundVolume->addTarget(ui::ControlEvent::valueChanged, [this](ui::Control&) { sondVolumeChanged(); });
    contentView().addSubview(label);
    contentView().addSubview(soundVolume);
}

void SoundSliderCell::setup(std::shared_ptr<ISettingsViewModel> settingsViewModel)
{
    viewModel = std::move(settingsViewModel);
    soundVolume->setMaximumValueImage(sliderEnd(R::image::Volume_max()));
    soundVolume->setMinimumValueImage(sliderEnd(R::image::Volume_min()));
    cancellables.insert(viewModel->actionPublisher().sink(
        foundation::whileAlive(this, [](SoundSliderCell& self, const SettingsAction& action) {
            const auto* update = std::get_if<SettingsAction::updateSoundSliderCell>(&action.value);
            if (!update)
                return;
            // A missing volume, as sent after the mute switch changes, leaves the slider where it
            // is and changes only whether it can be moved.
            if (update->volume)
                self.soundVolume->setValue(*update->volume);
            self.soundVolume->setEnabled(update->isEnabled);
            // The slider is marked for layout and laid out at once, not on the next layout pass.
            self.soundVolume->setNeedsLayout();
            self.soundVolume->layoutIfNeeded();
        })));
    viewModel->showStoredSoundVolume();
    label->setText(R::string::localizable::Settings_Volume(textLanguages()));
}

void SoundSliderCell::sondVolumeChanged()
{
    // A move before setup has no model to tell, and it ends the program.
    if (!viewModel)
        foundation::fatalError("SoundSliderCell has no view model");
    viewModel->onChangeSoundVolume(soundVolume->value());
}

void SoundSliderCell::layoutSubviews()
{
    ui::TableViewCell::layoutSubviews();
    const ui::Rect bounds = contentView().bounds();
    // The label has a fixed width of 88. With a width of 375 and a margin of 16, the label spans
    // 16 to 104 and the slider spans 104 to 359, 255 wide.
    label->setFrame({MenuStyle::margin, 0, LABEL_WIDTH, bounds.height()});
    const double sliderX = label->frame().maxX();
    soundVolume->setFrame({sliderX, 0, bounds.width() - sliderX - MenuStyle::margin, bounds.height()});
}

} // namespace tolvane::app
