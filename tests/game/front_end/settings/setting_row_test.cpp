// The scene loader refuses a settings row whose key is no setting, so that a
// key misspelt in the settings page's generator fails every test that loads
// the menu instead of showing "?" on a row that does nothing.

#include <gtest/gtest.h>

#include <string>

#include "game/front_end/settings/SettingRow.h"
#include "tests/platform/scenes/content_fixture.h"

namespace {

class SettingRowScene : public av::test::ContentFixture {
protected:
    std::string load_row(const std::string& key) {
        write_scene("First", R"([{"name": "Row", "components": [{"class": "SettingRow", "fields": {"key": ")" + key +
                                 R"("}}]}])");
        return scenes->load_now("First");
    }
};

TEST_F(SettingRowScene, EveryKindOfSettingLoadsAndAnUnknownKeyIsASceneError) {
    for (const char* key : {"master_volume", "invert_pitch", "graphics_preset", "window_size"}) {
        EXPECT_EQ(load_row(key), "") << key;
    }
    for (const char* key : {"master_volum", "", "p_Cash"}) {
        SCOPED_TRACE(key);
        const std::string error = load_row(key);
        EXPECT_EQ(error.rfind("scenes/First.json: /objects/0/components/0: SettingRow: no setting is called \"", 0), 0u)
            << error;
        EXPECT_NE(error.find(std::string("\"") + key + "\""), std::string::npos) << error;
    }
}

}  // namespace
