#pragma once
// One row of the settings screen: a setting of the preference store shown
// on a label and stepped by the row's arrows. Each step is stored and saved
// at once; the window, the renderer, the sound and the controls follow the
// store within the frame.
//
// A ranged setting moves by `step` and stops at its ends (a range of 0..1
// is a switch, shown ON / OFF); a choice cycles through its names.

#include <string>

#include "platform/core/registry.h"
#include "platform/ui/label.h"

class SettingRow : public av::Component {
public:
    std::string key;           // the setting's name in the preference store
    int step = 10;             // for ranged settings
    std::string unit = " %";   // after a ranged value that is no switch
    av::Ref<av::Label> value;  // where the value is shown

    void on_activated() override;
    /// A key that is no setting of game/common/pref_keys.h refuses the scene.
    std::string check_fields() const override;

    void next();
    void previous();
    /// The value as the row shows it.
    std::string shown() const;

    static void bind(av::Binder<SettingRow>& b);

private:
    void move(int direction);
};
